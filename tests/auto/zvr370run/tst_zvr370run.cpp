// The ZVR-370 plug-in in the running program: a simulated block-protocol
// USB device of type 0x50 named "ЗВР-370-220" in Windows-1251, holding an
// image a ZVR-370 page wrote, is found through the transport, identified,
// read into the page, changed, written and compared; the simulator holds
// what reached the device. An edit made while a write runs does not reach
// the page.
#include "core.h"
#include "crc16.h"
#include "ui_core.h"
#include "kconndevinfotile.h"
#include "kdevice.h"
#include "kdevicetile.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "simhidport.h"
#include "simpelmorydevice.h"
#include "usbwindowtest.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTabBar>
#include <QTextCodec>
#include <QtTest>
#include <memory>

namespace {

const int image_base = 2000;
const int image_length = 1631;
const int high_threshold_1 = 2076; // channel 1's high threshold, 16 bits

QString model()
{
    return QString::fromUtf8("\u0417\u0412\u0420-370-220");
}

// The image's checksum after a change made on the device's side.
void put_crc(QByteArray &memory)
{
    const quint16 crc = crc16(memory.mid(image_base, image_length - 2), 0xFFFF, 0xA001);
    memory[image_base + image_length - 2] = char(crc & 0xFF);
    memory[image_base + image_length - 1] = char(crc >> 8);
}

} // namespace

class tst_zvr370run : public UsbWindowTest
{
    Q_OBJECT
private slots:
    void whole_run();
    void edit_during_write();

private:
    // A channel tab's editor: the page stacks Tools, channel 1, channel 2
    // and the serial tab, in the order of its tab bar.
    template <class T>
    T *editor(KDevice *page, int channel, const char *name)
    {
        auto *stack = qobject_cast<QStackedLayout *>(page->page->layout());
        return stack ? stack->widget(1 + channel)->findChild<T *>(QLatin1String(name)) : nullptr;
    }

    SimPelmoryDevice device;
};

void tst_zvr370run::whole_run()
{
    MessageBoxAnswerer boxes;

    // Start-up: the plug-in's ten pages, and no table-check box.
    QTRY_VERIFY_WITH_TIMEOUT(window->devices.size() >= 10, 15000);
    KDevice *page = nullptr;
    for (KDevice *d : qAsConst(window->devices))
        if (d->model_name() == model())
            page = d;
    QVERIFY(page);
    QCOMPARE(page->type_id, 0x50);
    QCOMPARE(boxes.count(), 0);
    // The test sets the editors before any device is met, as a user does
    // once the page is opened.
    page->ensure_built();

    // The device holds what a page wrote: channel 1 with a threshold mode
    // and thresholds, channel 2 a thermocouple.
    QComboBox *threshold = editor<QComboBox>(page, 0, "threshold_combo");
    QVERIFY(threshold);
    threshold->setCurrentIndex(1);
    QSpinBox *high = editor<QSpinBox>(page, 0, "high_threshold_spin");
    QSpinBox *low = editor<QSpinBox>(page, 0, "low_threshold_spin");
    high->setValue(120);
    low->setValue(20);
    editor<QComboBox>(page, 1, "sensorTypeCombo")->setCurrentIndex(1);
    MemoryProto written;
    QVERIFY(page->run_write_eeprom(&written));
    const QByteArray held = written.memory.mid(image_base, image_length);
    // A fresh page again, so the read has something to show.
    QVERIFY(page->run_reset_defaults(false));
    QCOMPARE(threshold->currentIndex(), 0);

    device.memory[104] = char(0x50);
    QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    QVERIFY(codec);
    const QByteArray name = codec->fromUnicode(model());
    device.set_text(175, name + QByteArray(32 - name.size(), '\0'));
    device.memory.replace(image_base, image_length, held);
    hid->plug("/dev/hidraw-sim370", &device);

    // Identified: the connected tile names the model of the plug-in.
    QTRY_COMPARE_WITH_TIMEOUT(window->info_tiles.size(), 1, 15000);
    KAbstractDeviceTile *tile = window->info_tiles.first()->model_tile;
    QVERIFY(tile);
    QCOMPARE(tile->model, model());
    QTest::mouseClick(window->info_tiles.first(), Qt::LeftButton);
    QCOMPARE(window->current_device, page);
    QVERIFY(window->current_proto);

    // Read: the device's settings show on the page.
    window->read_eeprom_click();
    QCOMPARE(threshold->currentIndex(), 1);
    QCOMPARE(high->value(), 120);
    QCOMPARE(low->value(), 20);
    QCOMPARE(editor<QComboBox>(page, 1, "sensorTypeCombo")->currentIndex(), 1);

    // Changed and written: only the changed threshold and the checksum differ.
    high->setValue(130);
    window->write_eeprom_click();
    const QByteArray now = device.memory.mid(image_base, image_length);
    QList<int> changed;
    for (int i = 0; i < image_length; ++i)
        if (now.at(i) != held.at(i))
            changed << image_base + i;
    for (int address : qAsConst(changed))
        QVERIFY2(address == high_threshold_1 || address == high_threshold_1 + 1 || address >= image_base + image_length - 2,
                 qPrintable(QString::number(address)));
    QCOMPARE(quint8(now.at(high_threshold_1 - image_base)), quint8(130));
    QCOMPARE(quint8(now.at(high_threshold_1 + 1 - image_base)), quint8(0));

    // Compared: the device now holds another high threshold.
    device.memory[high_threshold_1] = char(140);
    put_crc(device.memory);
    window->compare_device_click();
    QVERIFY(window->compare_active);
    QCOMPARE(editor<QLabel>(page, 0, "high_threshold_cmp")->text(), QString("140"));
    window->back_btn_click();
    QVERIFY(!window->compare_active);

    QCOMPARE(boxes.count(), 0);
    hid->unplug("/dev/hidraw-sim370");
    // Gone from the window too: a later test that waits for one device
    // would otherwise find this one's tile, and lose its endpoint when the
    // presence monitor reports the unplug.
    QTRY_COMPARE_WITH_TIMEOUT(window->info_tiles.size(), 0, 15000);
}

// The page builds the device's linearisation tables channel by channel and
// keeps the window alive meanwhile. A change of channel 2's range typed or
// queued during that time must not reach the page: the device would hold one
// range with a table built for another, and the window would count the page
// as saved.
void tst_zvr370run::edit_during_write()
{
    MessageBoxAnswerer boxes(QMessageBox::Yes);
    QTRY_VERIFY_WITH_TIMEOUT(window->devices.size() >= 10, 15000);
    if (window->current_device)
        window->back_btn_click();
    KDevice *page = nullptr;
    for (KDevice *d : qAsConst(window->devices))
        if (d->model_name() == model())
            page = d;
    QVERIFY(page);

    device.memory[104] = char(0x50);
    QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    const QByteArray name = codec->fromUnicode(model());
    device.set_text(175, name + QByteArray(32 - name.size(), '\0'));
    hid->plug("/dev/hidraw-sim370-edit", &device);
    QTRY_COMPARE_WITH_TIMEOUT(window->info_tiles.size(), 1, 15000);
    QTest::mouseClick(window->info_tiles.first(), Qt::LeftButton);
    QCOMPARE(window->current_device, page);
    QVERIFY(window->current_proto);

    // Channel 2: a thermocouple up to 700 °C, its tab on screen. The Tools
    // page's calculator works from the input value: its own rules keep the
    // temperature and output spins disabled.
    QVERIFY(page->run_reset_defaults(false));
    editor<QComboBox>(page, 1, "sensorTypeCombo")->setCurrentIndex(1);
    QComboBox *kind = editor<QComboBox>(page, 1, "sensorCharCombo");
    kind->setCurrentIndex(kind->findText(QStringLiteral("K")));
    QDoubleSpinBox *t_max = editor<QDoubleSpinBox>(page, 1, "t_max_spin");
    t_max->setValue(700);
    auto *stack = qobject_cast<QStackedLayout *>(page->page->layout());
    QWidget *tools = stack->widget(0);
    tools->findChild<QRadioButton *>(QStringLiteral("calc_input_radio"))->click();
    QWidget *calc_temp = tools->findChild<QWidget *>(QStringLiteral("calc_temp_spin"));
    QWidget *calc_input = tools->findChild<QWidget *>(QStringLiteral("calc_input_spin"));
    QVERIFY(!calc_temp->isEnabled() && calc_input->isEnabled());
    page->tab_bar->setCurrentIndex(2);
    QVERIFY(t_max->isVisible());

    MemoryProto expected;
    QVERIFY(page->run_write_eeprom(&expected));
    const QByteArray at_start = expected.memory.mid(image_base, image_length);
    QCOMPARE(boxes.count(), 0);

    // At the first step of the write's progress (the tables are being
    // built): one key queued for the page, one sent to it at once.
    bool enabled_meanwhile = true;
    int steps = 0;
    QMetaObject::Connection hook = connect(window->ui->pbar, &QProgressBar::valueChanged, this, [&]() {
        if (!window->is_busy() || steps++)
            return;
        enabled_meanwhile = t_max->isEnabled();
        QCoreApplication::postEvent(t_max, new QKeyEvent(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier));
        QTest::keyClick(t_max, Qt::Key_Up);
    });
    window->is_modified = true;
    QTest::mouseClick(window->ui->write_eeprom_btn, Qt::LeftButton);
    disconnect(hook);
    QCoreApplication::processEvents();

    QVERIFY(steps > 1);
    QVERIFY(!enabled_meanwhile);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(t_max->value(), 700.0);
    QCOMPARE(device.memory.mid(image_base, image_length).toHex(), at_start.toHex());
    QVERIFY(!window->is_modified);
    // The page is usable again, as its own rules left it.
    QVERIFY(t_max->isEnabled());
    QVERIFY(page->tab_bar->isEnabled());
    QVERIFY(!calc_temp->isEnabled());
    QVERIFY(calc_input->isEnabled());

    hid->unplug("/dev/hidraw-sim370-edit");
}

QTEST_MAIN(tst_zvr370run)
#include "tst_zvr370run.moc"
