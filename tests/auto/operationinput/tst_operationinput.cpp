// What a person clicks or scrolls while the window runs an operation is
// dropped: it acts neither inside the operation nor once the window gives
// its controls back. The input is queued through the window system, as real
// input is, at the operation's first event processing (a timer that fires
// inside it), on the real plug-in pages with simulated USB devices. A message
// box that a failing operation shows still takes its answer that way.
#include "core.h"
#include "ui_core.h"
#include "appglobals.h"
#include "kconndevinfotile.h"
#include "kdevice.h"
#include "queuedinput.h"
#include "shownvalue.h"
#include "simhidport.h"
#include "simpelmorydevice.h"
#include "simtarvodevice.h"
#include "simylmdevice.h"
#include "usbwindowtest.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The models and what their simulated devices identify themselves with.
QString zvr370_model()
{
    return QString::fromUtf8("\u0417\u0412\u0420-370-120");
}
const char *const zvr625_model = "ZVR-625-123";
const char *const ylm_model = "YLM-512-100-420-222-211";

// Where the device's memory changed: the first changed address with its
// bytes before and after, or nothing.
QString first_change(const QByteArray &before, const QByteArray &after)
{
    for (int address = 0; address < before.size() && address < after.size(); ++address) {
        if (before.at(address) != after.at(address))
            return QStringLiteral("byte %1: %2 -> %3")
                    .arg(address)
                    .arg(quint8(before.at(address)), 2, 16, QLatin1Char('0'))
                    .arg(quint8(after.at(address)), 2, 16, QLatin1Char('0'));
    }
    return QString();
}

// The page's editor of that name on the tab it shows (a converter page
// holds one such editor per channel).
QWidget *shown_editor(KDevice *page, const QString &name)
{
    const QList<QWidget *> editors = page->page->findChildren<QWidget *>(name);
    for (QWidget *editor : editors) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

} // namespace

class tst_operationinput : public UsbWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void input_during_operation_is_dropped_data();
    void input_during_operation_is_dropped();
    void error_box_of_an_operation_takes_input();

private:
    SimHidDevice *device_of(const QString &model);
    QByteArray memory_of(const QString &model) const;
    bool open_page(const QString &model);

    SimPelmoryDevice zvr370;
    SimTarvoDevice zvr625;
    SimYlmDevice ylm;
    QByteArray plugged;
    QTemporaryDir dir;
};

void tst_operationinput::initTestCase()
{
    register_resources();
    QVERIFY(dir.isValid());
    QVERIFY(start(UsbMainWindow::Settings()));

    QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    QVERIFY(codec);
    const QByteArray name370 = codec->fromUnicode(zvr370_model());
    zvr370.memory[104] = char(0x54);
    zvr370.set_text(175, name370 + QByteArray(32 - name370.size(), '\0'));

    // Both commutations through the ports, codings and UART settings set.
    zvr625.memory[104] = char(60);
    zvr625.set_text(175, QByteArray(zvr625_model) + QByteArray(32 - int(qstrlen(zvr625_model)), '\0'));
    zvr625.memory.replace(10, 29, hex("02 01 ff ff 02 03 00 00 01 ff 0f f0 ff ff ff ff ff ff ff 01"
                                      "ff ff ff 01 05 02 07 02 01"));

    // A YLM-512 with every setting away from its default.
    ylm.memory[104] = char(9);
    ylm.memory.replace(1, 44, hex("05 00 02 02 FF FF FF FF 02 03 04 01 01 02 00 01"
                                  "00 01 0A FF 01 C4 09 FF BC 02 FF 01 3B FF 8B 02"
                                  "00 FF FF FF FF FF FF FF 00 01 01 00"));
}

void tst_operationinput::cleanup()
{
    // Back to the catalogue without the device, for the next case.
    if (!plugged.isEmpty()) {
        hid->unplug(plugged);
        plugged.clear();
        QTRY_VERIFY_WITH_TIMEOUT(window->info_tiles.isEmpty(), 15000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!window->is_busy(), 15000);
    window->is_modified = false;
    if (window->current_device)
        window->back_btn_click();
    QVERIFY(!window->current_device);
}

SimHidDevice *tst_operationinput::device_of(const QString &model)
{
    if (model == zvr370_model())
        return &zvr370;
    if (model == QLatin1String(zvr625_model))
        return &zvr625;
    return &ylm;
}

QByteArray tst_operationinput::memory_of(const QString &model) const
{
    if (model == zvr370_model())
        return zvr370.memory;
    if (model == QLatin1String(zvr625_model))
        return zvr625.memory;
    return ylm.memory;
}

// The model's device plugged in and its page opened from the device's tile.
bool tst_operationinput::open_page(const QString &model)
{
    plugged = "/dev/hidraw-input-" + model.toUtf8().toHex();
    hid->plug(plugged, device_of(model));
    if (!QTest::qWaitFor([this]() { return window->info_tiles.size() == 1; }, 15000))
        return false;
    QTest::mouseClick(window->info_tiles.first(), Qt::LeftButton);
    return window->current_device && window->current_device->model_name() == model && window->current_proto;
}

void tst_operationinput::input_during_operation_is_dropped_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("operation");
    // The widget the input aims at: the window's "Write device" button, or
    // an editor of the page (by name) that a wheel turn would change.
    QTest::addColumn<QString>("target");
    // Whether the operation itself talks to the device.
    QTest::addColumn<bool>("talks");
    // An editor of the page and what it shows once the operation is over.
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("shown");

    // Reset took every event, so the click wrote the page half reset:
    // splitting Off reached the device while the page went on to show On.
    QTest::newRow("ZVR-370-120 Reset, click on Write")
            << zvr370_model() << "reset" << "write_eeprom_btn" << false << "splitting_combo" << "On";
    // The read excludes user input, so the click on the greyed-out button
    // waited and started a write right after the read.
    QTest::newRow("ZVR-625 read, click on the greyed-out Write")
            << zvr625_model << "read" << "write_eeprom_btn" << true << "optical_tx_comm_combo" << "Port 2";
    QTest::newRow("ZVR-625 file load, click on Write")
            << zvr625_model << "open file" << "write_eeprom_btn" << false << "" << "";
    QTest::newRow("YLM-5XX Reset, click on Write")
            << ylm_model << "reset" << "write_eeprom_btn" << false << "" << "";
    QTest::newRow("YLM-5XX Reset, wheel on a page editor")
            << ylm_model << "reset" << "ss_time_spin" << false << "" << "";
}

void tst_operationinput::input_during_operation_is_dropped()
{
    QFETCH(QString, model);
    QFETCH(QString, operation);
    QFETCH(QString, target);
    QFETCH(bool, talks);
    QFETCH(QString, editor);
    QFETCH(QString, shown);

    QVERIFY(open_page(model));
    KDevice *page = window->current_device;
    SimHidDevice *device = device_of(model);
    QWidget *aimed = target == QLatin1String("write_eeprom_btn")
            ? static_cast<QWidget *>(window->ui->write_eeprom_btn)
            : shown_editor(page, target);
    QVERIFY(aimed);
    QVERIFY(aimed->isVisible());
    QVERIFY(aimed->isEnabled());
    QVERIFY(!window->ui->write_eeprom_btn->isHidden());

    QString file;
    if (operation == QLatin1String("open file")) {
        QByteArray text;
        QVERIFY(page->run_save_config(text));
        file = dir.filePath(QStringLiteral("input.cfg"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(text), qint64(text.size()));
        window->file_chooser = [file](const KFileRequest &) {
            KFileAnswer answer;
            answer.accepted = true;
            answer.file = file;
            return answer;
        };
    }

    const QByteArray memory_before = memory_of(model);
    QSignalSpy write_clicks(window->ui->write_eeprom_btn, &QAbstractButton::clicked);
    bool in_operation = false;
    struct Seen
    {
        bool queued = false;
        bool during_operation = false;
        bool aimed_enabled = true;
    } seen;
    // The operation's first event processing runs this.
    QTimer::singleShot(0, this, [&]() {
        seen.queued = true;
        seen.during_operation = in_operation;
        seen.aimed_enabled = aimed->isEnabled();
        if (aimed == window->ui->write_eeprom_btn)
            queuedinput::click(aimed);
        else
            queuedinput::wheel(aimed, 1);
    });
    const int reports_before = device->received.size();

    in_operation = true;
    if (operation == QLatin1String("reset"))
        QTest::mouseClick(window->ui->reset_defaults_btn, Qt::LeftButton);
    else if (operation == QLatin1String("read"))
        QTest::mouseClick(window->ui->read_eeprom_btn, Qt::LeftButton);
    else
        QTest::mouseClick(window->ui->read_config_btn, Qt::LeftButton);
    in_operation = false;
    const int reports_after = device->received.size();
    const QString aimed_after = shown_value(aimed);

    // Whatever the window system still holds comes out now, and then some.
    QTRY_COMPARE_WITH_TIMEOUT(queuedinput::pending(), 0, 5000);
    QTest::qWait(100);

    QVERIFY(seen.queued);
    QVERIFY(seen.during_operation);
    QVERIFY(!window->is_busy());
    // Nothing reached the device meanwhile or afterwards.
    QCOMPARE(first_change(memory_before, memory_of(model)), QString());
    if (!talks)
        QCOMPARE(reports_after, reports_before);
    QCOMPARE(device->received.size(), reports_after);
    QCOMPARE(write_clicks.count(), 0);
    // The page is as the operation left it, and counts as saved.
    QCOMPARE(shown_value(aimed), aimed_after);
    if (!editor.isEmpty())
        QCOMPARE(shown_value(shown_editor(page, editor)), shown);
    QVERIFY(!window->is_modified);
    // The operation took no input: the button or editor was greyed out.
    QVERIFY(!seen.aimed_enabled);
    // The controls take input again.
    QVERIFY(window->ui->write_eeprom_btn->isEnabled());
    QVERIFY(aimed->isEnabled());
}

// A failing operation's message box is a window of its own: the answer given
// to it through the window system's queue closes it while the main window
// still drops its input.
void tst_operationinput::error_box_of_an_operation_takes_input()
{
    QVERIFY(open_page(zvr625_model));
    zvr625.set_fault(SimHidDevice::Silent);

    QPointer<QMessageBox> box;
    QString title, text;
    bool busy_meanwhile = false;
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, this, [&]() {
        auto *shown_box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!shown_box || !shown_box->isVisible() || shown_box == box)
            return;
        box = shown_box;
        title = box->windowTitle();
        text = box->text();
        busy_meanwhile = window->is_busy();
        queuedinput::click(box->button(QMessageBox::Ok));
    });
    watch.start();
    // Should the answer never arrive, the box is closed here so the test
    // ends; the test fails all the same.
    bool closed_by_test = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setInterval(20000);
    connect(&deadline, &QTimer::timeout, this, [&]() {
        if (box && box->isVisible()) {
            closed_by_test = true;
            box->done(QMessageBox::Ok);
        }
    });
    deadline.start();

    window->is_modified = true;
    QTest::mouseClick(window->ui->read_eeprom_btn, Qt::LeftButton);
    watch.stop();
    deadline.stop();
    zvr625.set_fault(SimHidDevice::Normal);

    QVERIFY(box.isNull() || !box->isVisible());
    QVERIFY(!closed_by_test);
    QVERIFY(busy_meanwhile);
    QCOMPARE(title, QStringLiteral("Error"));
    QCOMPARE(text, QStringLiteral("Read device failed!"));
    // A failed read leaves the page's changes unsaved.
    QVERIFY(window->is_modified);
    QVERIFY(!window->is_busy());
    QVERIFY(window->ui->read_eeprom_btn->isEnabled());
}

QTEST_MAIN(tst_operationinput)
#include "tst_operationinput.moc"
