// A YLM-512 module of type 9 on the USB transport, handled in the main window
// with the YLM-5XX plug-in as a user does it: the module is identified, its
// page opened and read, a few settings changed and written, the page
// compared with the module, and the module's firmware upgraded.
#include "core.h"
#include "ui_core.h"
#include "appglobals.h"
#include "kconndevinfotile.h"
#include "kdevice.h"
#include "shownvalue.h"
#include "simhidport.h"
#include "simylmdevice.h"
#include "usbwindowtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

const char *const model = "YLM-512-100-420-222-211";

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Addresses 1 to 44 of the module: every setting away from its default,
// 0xFF wherever no setting lives.
QByteArray module_settings()
{
    return hex("05 00 02 02 FF FF FF FF"  //  1- 8 address 5, 9600, even, 2 stop bits
               "02 03 04 01 01 02 00 01"  //  9-16 60/110/220/24 V, closed, no change, off, on
               "00 01 0A FF 01 C4 09 FF"  // 17-24 opened, closed, 10 s, by master, 2.5 s
               "BC 02 FF 01 3B FF 8B 02"  // 25-32 0.7 s, line fault, input 3 high, 10 at 9600
               "00 FF FF FF FF FF FF FF"  // 33-40
               "00 01 01 00");            // 41-44 inputs 1 and 4 inverted
}

// A firmware file for the YLM-512 modules: three records (one, three and one
// frame long), the kind tag at characters 132 to 135.
QByteArray firmware_records()
{
    QByteArray image;
    auto record = [&image](int length, char fill) {
        image.append(char(length >> 8));
        image.append(char(length & 0xFF));
        for (int i = 0; i < length; ++i)
            image.append(char(fill + i));
    };
    record(100, 0x10);
    image[66] = char(0xE8);
    image[67] = char(0xF2);
    record(130, 0x40);
    record(61, 0x70);
    return image;
}

// Whatever box the page shows is recorded and closed.
class Boxes : public QObject
{
public:
    Boxes()
    {
        connect(&timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts << box->text();
            box->done(QMessageBox::Ok);
        });
        timer.start(20);
    }
    QTimer timer;
    QStringList texts;
};

} // namespace

class tst_ylm5xxrun : public UsbWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void identified_and_read();
    void read_shows_module_data();
    void read_shows_module();
    void write_changes_only_edited_bytes();
    void compare_with_module();
    void upgrade();

private:
    template <class T> T *widget(const QString &name) const
    {
        return window->current_device->page->findChild<T *>(name);
    }
    QString shown(const QString &name) const;

    SimYlmDevice device;
    Boxes *boxes = nullptr;
    QTemporaryDir dir;
};

void tst_ylm5xxrun::initTestCase()
{
    register_resources();
    QVERIFY(dir.isValid());
    boxes = new Boxes;
    // Without the English setting, as a first start; no translation lies
    // beside the test, so the texts stay the source ones. The USB monitor
    // reads the device ids at start-up; the file is not needed after that.
    UsbMainWindow::Settings settings;
    settings.english = false;
    settings.geometry = QRect(0, 0, 1200, 900);
    QVERIFY(start(settings));
    UsbMainWindow::remove_settings();
    QCoreApplication::processEvents();

    device.memory[104] = char(9);
    device.memory.replace(1, 44, module_settings());
    hid->plug("/dev/hidraw-ylm", &device);
    QTRY_COMPARE_WITH_TIMEOUT(window->info_tiles.size(), 1, 10000);
}

void tst_ylm5xxrun::cleanupTestCase()
{
    delete boxes;
    program.stop();
    hid->unplug("/dev/hidraw-ylm");
}

QString tst_ylm5xxrun::shown(const QString &name) const
{
    QWidget *w = widget<QWidget>(name);
    return w ? shown_value(w) : QStringLiteral("<no widget %1>").arg(name);
}

void tst_ylm5xxrun::identified_and_read()
{
    QTest::mouseClick(window->info_tiles.first(), Qt::LeftButton);
    QVERIFY(window->current_device);
    QCOMPARE(window->current_device->model_name(), QString(model));
    QCOMPARE(window->ui->device_name->text(), QString(model));
    QCOMPARE(window->current_device->page->isVisible(), true);
    window->ui->read_eeprom_btn->click();
    QVERIFY(boxes->texts.isEmpty());
}

void tst_ylm5xxrun::read_shows_module_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("text");
    const char *const rows[][2] = {
        {"mb_address_spin", "5"},          {"baud_rate_combo", "9600"},
        {"parity_combo", "Even"},          {"stop_bits_combo", "2"},
        {"i1_nominal_combo", "60 V"},      {"i2_nominal_combo", "110 V"},
        {"i3_nominal_combo", "220 V"},     {"i4_nominal_combo", "24 V"},
        {"o1_state_combo", "Closed"},      {"o2_state_combo", "No change"},
        {"o1_start_cc_combo", "Off"},      {"o2_start_cc_combo", "On"},
        {"o1_ss_combo", "Opened"},         {"o2_ss_combo", "Closed"},
        {"ss_time_spin", "10"},            {"cc_management_combo", "by master"},
        {"o1_cc_time_spin", "2.5"},        {"o2_cc_time_spin", "0.7"},
        {"coils_when_cc_off_combo", "1 - line fault"},
        {"i1_sense_combo", "Normal"},      {"i2_sense_combo", "Normal"},
        {"i3_sense_combo", "High"},        {"i4_sense_combo", "Normal"},
        {"cc1_sense_combo", "Normal"},     {"cc2_sense_combo", "Normal"},
        {"mb_interval_spin", "10"},
        {"i1_inv_check", "checked"},       {"i2_inv_check", "unchecked"},
        {"i3_inv_check", "unchecked"},     {"i4_inv_check", "checked"},
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString(row[0]) << QString(row[1]);
}

void tst_ylm5xxrun::read_shows_module()
{
    QFETCH(QString, editor);
    QFETCH(QString, text);
    QCOMPARE(shown(editor), text);
}

void tst_ylm5xxrun::write_changes_only_edited_bytes()
{
    const QByteArray before = device.memory;
    // What was read goes back as it was.
    window->ui->write_eeprom_btn->click();
    QCOMPARE(device.memory.left(256).toHex(' '), before.left(256).toHex(' '));

    widget<QCheckBox>("i2_inv_check")->setChecked(true);
    widget<QDoubleSpinBox>("o2_cc_time_spin")->setValue(1.2);
    widget<QComboBox>("parity_combo")->setCurrentIndex(0);
    QVERIFY(window->is_modified);
    window->ui->write_eeprom_btn->click();
    QVERIFY(!window->is_modified);

    QByteArray expected = before;
    expected[3] = char(0x00);                  // no parity
    expected.replace(25, 2, hex("B0 04"));     // 1200 ms
    expected[42] = char(0x00);                 // input 2 inverted
    QCOMPARE(device.memory.left(256).toHex(' '), expected.left(256).toHex(' '));
    QVERIFY(boxes->texts.isEmpty());
}

void tst_ylm5xxrun::compare_with_module()
{
    // Someone else changed the module meanwhile.
    device.memory[9] = char(4);
    window->ui->compare_btn->click();
    window->ui->compare_to_device_btn->click();
    QVERIFY(window->compare_active);
    QVERIFY(!widget<QWidget>("in_cmp_dest")->isHidden());
    QCOMPARE(shown("in_cmp_dest"), QString("Device settings"));
    QCOMPARE(shown("i1_nominal_cmp"), QString("220 V"));
    QVERIFY(!widget<QWidget>("i1_nominal_h")->isHidden());
    QCOMPARE(shown("i2_nominal_cmp"), QString("110 V"));
    QVERIFY(widget<QWidget>("i2_nominal_h")->isHidden());
    QCOMPARE(shown("mb_interval_cmp"), QString("10"));
    QVERIFY(widget<QWidget>("mb_interval_h")->isHidden());
    QCOMPARE(shown("o2_cc_time_cmp"), QString("1.2"));
    // The page keeps its own values.
    QCOMPARE(shown("i1_nominal_combo"), QString("60 V"));

    // Back leaves the comparison and stays on the page.
    window->ui->back_btn->click();
    QVERIFY(!window->compare_active);
    for (const char *name : {"in_cmp_dest", "out_cmp_dest", "cmp_dest", "i1_nominal_cmp",
                             "i1_nominal_h", "mb_interval_cmp"})
        QVERIFY2(widget<QWidget>(name)->isHidden(), name);
    QVERIFY(window->current_device);
}

void tst_ylm5xxrun::upgrade()
{
    const QByteArray records = firmware_records();
    const QString path = dir.filePath("ylm512.fw");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(records.toHex().toUpper());
    }
    window->file_chooser = [path](const KFileRequest &) {
        KFileAnswer answer;
        answer.accepted = true;
        answer.file = path;
        return answer;
    };
    // The module forgets its settings with the new firmware; the page puts
    // back what it read before the upload.
    device.erase_on_end = true;
    const QByteArray settings = device.memory.mid(1, 44);

    window->ui->upgrade_btn->click();

    QCOMPARE(device.records.size(), 3);
    QCOMPARE(device.records.at(0), records.left(102));
    QCOMPARE(device.records.at(1), records.mid(102, 132));
    QCOMPARE(device.records.at(2), records.mid(234));
    QCOMPARE(device.end_frames, 1);
    QCOMPARE(window->ui->pbar->format(), QString("Firmware upgraded successfully"));
    QVERIFY2(boxes->texts.isEmpty(), qPrintable(boxes->texts.join('\n')));
    QCOMPARE(device.memory.mid(1, 44).toHex(' '), settings.toHex(' '));
    QCOMPARE(int(quint8(device.memory.at(104))), 9);
    QCOMPARE(shown("i1_nominal_combo"), QString("220 V"));
}

QTEST_MAIN(tst_ylm5xxrun)
#include "tst_ylm5xxrun.moc"
