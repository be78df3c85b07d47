// End to end over the serial bus: the configurator with the real ZVR-460
// plug-in, and a simulated 8-place rack at bus address 9 on a pseudo-terminal.
// Its page is opened from the bus tile, read, one module changed and written
// back; the simulated rack's memory shows what was written. A click on the
// greyed-out "Write device" during the read's progress animation, queued as
// the window system queues a person's click, is dropped.
#include "core.h"
#include "ui_core.h"
#include "appglobals.h"
#include "kabstractdevicetile.h"
#include "kbitwidget.h"
#include "kconndevinfotile.h"
#include "kdevice.h"
#include "kmultidev.h"
#include "kmultidevmanager.h"
#include "kserial.h"
#include "kserialmonitor.h"
#include "kserialroottile.h"
#include "messageboxanswerer.h"
#include "queuedinput.h"
#include "simserialbus.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The rack's 26 bytes: address 9, 38400 baud, odd parity, 1 stop bit,
// interval 6; masks: M2 channel 2 and M8 channel 1 not counted; modules of
// M1 to M8 differ, M9 to M16 (not on this model) "2 channels monitored";
// fault status reset by cell reading.
const QByteArray device_image = QByteArray::fromHex(
    "0903020106" "4008FFFF" "0302060708030A09" "0303030303030303" "01");

} // namespace

class tst_zvr460bus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void read_change_write();
    void click_during_read_animation();

private:
    // The window, the rack at bus address 9 holding device_image, and the
    // rack's page opened from its tile.
    void open_rack_page();
    bool poll_bus_until(const std::function<bool()> &done);
    QWidget *rack_form() const;
    KBitWidget *channel_bits(int place) const;
    QComboBox *module_combo(int place) const;

    core *window = nullptr;
    std::unique_ptr<SimSerialBus> bus;
};

void tst_zvr460bus::initTestCase()
{
    register_resources();
}

void tst_zvr460bus::cleanup()
{
    if (window && window->serial)
        window->serial->close_port();
    bus.reset();
    delete window;
    window = nullptr;
}

bool tst_zvr460bus::poll_bus_until(const std::function<bool()> &done)
{
    for (int beat = 0; beat < 8 * 5; ++beat) {
        QCoreApplication::processEvents();
        if (done())
            return true;
        window->bus_manager->tick();
    }
    QCoreApplication::processEvents();
    return done();
}

QWidget *tst_zvr460bus::rack_form() const
{
    return window->current_device->page->findChild<QWidget *>(QStringLiteral("KZVR460"));
}

// The page makes the channel boxes itself: they sit in the rack grid one row
// below their place's module combo.
KBitWidget *tst_zvr460bus::channel_bits(int place) const
{
    auto *grid = rack_form()->findChild<QGridLayout *>(QStringLiteral("config_lay"));
    QLayoutItem *item = grid ? grid->itemAtPosition(21 + 3 * place, 1) : nullptr;
    return item ? qobject_cast<KBitWidget *>(item->widget()) : nullptr;
}

QComboBox *tst_zvr460bus::module_combo(int place) const
{
    return rack_form()->findChild<QComboBox *>(QStringLiteral("m%1_barrier_combo").arg(place + 1));
}

void tst_zvr460bus::open_rack_page()
{
    // The machine's own serial ports stay out of the window: a change of
    // their list refills the port chooser, which closes the line, and the
    // monitor's first look at them, half a second from now, could be on its
    // way before the simulated line opens. That line is opened by location.
    core::Links links;
    links.serial_ports = [] { return QList<KSerialMonitor::Port>(); };
    window = new core(QRect(0, 0, 1200, 900), nullptr, links);
    window->show();
    window->finalInit();
    QCoreApplication::processEvents();
    QCOMPARE(window->group_tiles.size(), 1);
    QCOMPARE(window->group_tiles.first()->name(), QStringLiteral("ZVR-460"));
    // The first model's type id makes the family a serial bus family.
    QVERIFY(qobject_cast<KSerialRootTile *>(window->group_tiles.first()));

    bus = std::make_unique<SimSerialBus>();
    bus->add_module(9);
    bus->configure(9, [](SimBusModule &m) {
        m.type_id = 70;
        m.name = "ZVR-460-102";
        m.memory.replace(0, device_image.size(), device_image);
    });
    QVERIFY(bus->start());
    QVERIFY(window->serial->open_location(bus->port_name(), bus->line_baud()));
    QVERIFY(poll_bus_until([this]() { return window->info_tiles.size() == 1; }));
    QCOMPARE(window->info_tiles.first()->model, QStringLiteral("ZVR-460-102"));

    // The page of the module, from its tile.
    QTest::mouseClick(window->info_tiles.first(), Qt::LeftButton);
    QVERIFY(window->current_device);
    QCOMPARE(window->current_device->model_name(), QStringLiteral("ZVR-460-102"));
    QCOMPARE(window->bus_manager->current_address(), 9);
    QCOMPARE(window->ui->device_conn->pixmap(Qt::ReturnByValue).toImage(),
             QPixmap(QStringLiteral(":/modbus")).toImage());
    QVERIFY(!window->ui->read_eeprom_btn->isHidden());
}

void tst_zvr460bus::read_change_write()
{
    MessageBoxAnswerer boxes(QMessageBox::No);
    open_rack_page();
    if (QTest::currentTestFailed())
        return;

    // Read: the 26 bytes show on the page.
    window->ui->read_eeprom_btn->click();
    QCOMPARE(window->ui->pbar->format(), QStringLiteral("Done"));
    QWidget *page = window->current_device->page;
    QCOMPARE(page->findChild<QSpinBox *>(QStringLiteral("mb_address_spin"))->value(), 9);
    QCOMPARE(page->findChild<QComboBox *>(QStringLiteral("baud_rate_combo"))->currentText(),
             QStringLiteral("38400"));
    QCOMPARE(page->findChild<QComboBox *>(QStringLiteral("parity_combo"))->currentIndex(), 1);
    QCOMPARE(page->findChild<QComboBox *>(QStringLiteral("stop_bits_combo"))->currentIndex(), 0);
    QCOMPARE(page->findChild<QSpinBox *>(QStringLiteral("mb_interval_spin"))->value(), 6);
    QCOMPARE(rack_form()->findChild<QComboBox *>(QStringLiteral("fault_status_combo"))->currentIndex(), 1);
    const int modules[8] = {3, 2, 6, 7, 8, 3, 10, 9};
    for (int place = 0; place < 8; ++place)
        QCOMPARE(module_combo(place)->currentIndex(), modules[place]);
    QCOMPARE(rack_form()->findChild<QComboBox *>(QStringLiteral("conf_type_combo"))->currentText(),
             QStringLiteral("Individual"));
    // Masks 40 08: M2 (bits 2, 3 of byte 6) channel 2 not counted; M8
    // (byte 5 bit 6) channel 1 not counted.
    QVERIFY(channel_bits(1)->testBit(0));
    QVERIFY(!channel_bits(1)->testBit(1));
    QVERIFY(!channel_bits(7)->testBit(0));
    QVERIFY(channel_bits(7)->testBit(1));
    QVERIFY(channel_bits(2)->testBit(0) && channel_bits(2)->testBit(1));

    // One module changes: M3 becomes a ZVR-809, which has no monitored
    // channels, so its two channel bits go to "not counted".
    module_combo(2)->setCurrentIndex(10);
    bus->clear_requests();
    window->ui->write_eeprom_btn->click();
    QCOMPARE(window->ui->pbar->format(), QStringLiteral("Done"));
    QByteArray expected = device_image;
    expected[11] = char(10);
    expected[6] = char(quint8(expected.at(6)) | 0x30);
    QCOMPARE(bus->module_memory(9, 0, 26).toHex(), expected.toHex());
    QCOMPARE(boxes.count(), 0);
}

// The read waits for the progress animation in an event loop that excludes
// user input. A click given meanwhile must not wait there for the buttons to
// come back: it would start a write of what the page showed before the read.
void tst_zvr460bus::click_during_read_animation()
{
    MessageBoxAnswerer boxes(QMessageBox::No);
    open_rack_page();
    if (QTest::currentTestFailed())
        return;
    // The page shows another module in M3 than the rack holds.
    module_combo(2)->setCurrentIndex(10);
    QPushButton *write = window->ui->write_eeprom_btn;
    QVERIFY(write->isVisible() && write->isEnabled());

    struct Seen
    {
        bool queued = false;
        bool write_enabled = true;
    } seen;
    QMetaObject::Connection hook = connect(&window->pbar_animation, &QVariantAnimation::valueChanged, this, [&]() {
        if (seen.queued)
            return;
        seen.queued = true;
        seen.write_enabled = write->isEnabled();
        queuedinput::click(write);
    });
    QSignalSpy write_clicks(write, &QAbstractButton::clicked);
    bus->clear_requests();
    QTest::mouseClick(window->ui->read_eeprom_btn, Qt::LeftButton);
    disconnect(hook);
    QCOMPARE(window->ui->pbar->format(), QStringLiteral("Done"));

    QTRY_COMPARE_WITH_TIMEOUT(queuedinput::pending(), 0, 5000);
    QTest::qWait(100);
    QVERIFY(seen.queued);
    QVERIFY(!seen.write_enabled);
    QCOMPARE(write_clicks.count(), 0);
    // The bus poller goes on asking who is there; nothing is written.
    int writes = 0;
    for (const QByteArray &request : bus->requests())
        writes += request.size() > 1 && quint8(request.at(1)) == KMultidev::WriteConfig;
    QCOMPARE(writes, 0);
    QCOMPARE(bus->module_memory(9, 0, 26).toHex(), device_image.toHex());
    QCOMPARE(module_combo(2)->currentIndex(), 6);
    QVERIFY(!window->is_modified);
    QVERIFY(write->isEnabled());
    QCOMPARE(boxes.count(), 0);
}

QTEST_MAIN(tst_zvr460bus)
#include "tst_zvr460bus.moc"
