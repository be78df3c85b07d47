/*
 * Checks the YLM device page through YlmTestPage, driven against MemoryProto, an in-memory device
 * whose bytes sit in proto.memory. The areas covered are the interframe-interval codec and its
 * rounding, identity and capabilities, the modified signal, reset, read, write, compare, config
 * files and serial numbers. Each test builds its own page and protocol. fill_device seeds a known
 * configuration, and editors_of flattens the editors so one QCOMPARE covers the whole page.
 * MessageBoxAnswerer captures the boxes the page raises, with their text, title and icon, so
 * failure reports can be checked.
 */
#include "kparamdesc.h"
#include "kwidgettreeitem.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "ylmtestpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The rates codecRoundTrip walks, written as the baud combo shows them, since the codec is keyed
// by that text.
const QStringList short_bauds = {"9600", "19200", "38400", "57600", "115200"};

// The window of the test page: addresses 1 to 11, the interval at 9-11.
constexpr int interval_address = 9;

// Each int is cut to one char, so 0x8B is stored as the single byte 0x8B.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// Encodes x for the given rate and packs it into a 24-bit word; a result above 0xFFFFFF means the
// encoder refused the value, as noBaudRateRefusesTheInterval expects when no rate can be read.
quint32 encoded(int x, const QString &baud)
{
    float value = float(x);
    TYLMDevice::encode_interframe(&value, baud);
    return raw24_word(value);
}

// The page's editors as one text, so a test sees at once whether any changed.
QString editors_of(YlmTestPage &page)
{
    // Field order: address, baud text, parity index, stop-bits index, interval, mode index,
    // filter, enable as 1 or 0; the defaults give "1|115200|0|0|4|1|2.5|1".
    return QStringList{QString::number(page.form->mb_address_spin->value()),
                       page.form->baud_rate_combo->currentText(),
                       QString::number(page.form->parity_combo->currentIndex()),
                       QString::number(page.form->stop_bits_combo->currentIndex()),
                       QString::number(page.form->mb_interval_spin->value()),
                       QString::number(page.mode_combo->currentIndex()),
                       QString::number(page.filter_spin->value()),
                       QString::number(page.enable_check->isChecked())}
        .join(QLatin1Char('|'));
}

// A device holding address 7, 9600 baud, odd parity, two stop bits, mode 2,
// filter 4.0 s, disabled, and the interval 10 as the device keeps it.
void fill_device(MemoryProto &proto)
{
    // Addresses 1 to 8: address 7, baud index 0 (9600), parity 1, stop bits 1, mode 2, filter 40
    // in tenths (4.0 s), 0 at address 7, and enable 0 at address 8.
    proto.memory.replace(1, 8, bytes({7, 0, 1, 1, 2, 40, 0, 0}));
    // 8B 02 00 is the 9600-baud pattern for the interval 10, the same as the first row of
    // codecImageBytes_data.
    proto.memory.replace(interval_address, 3, bytes({0x8B, 0x02, 0x00}));
}

// What editors_of shows after reading fill_device: baud index 0 shown as 9600, and the interval 10
// decoded with that rate.
const char *device_editors = "7|9600|1|1|10|2|4|0";

} // namespace

// Each private slot is a Qt Test case; a slot ending in _data supplies the rows for the slot of
// the same name.
class tst_YlmDevice : public QObject
{
    Q_OBJECT

private slots:
    void roundToInt_data();
    void roundToInt();
    void codecImageBytes_data();
    void codecImageBytes();
    void codecRoundTrip();
    void noBaudRateRefusesTheInterval_data();
    void noBaudRateRefusesTheInterval();
    void capabilitiesAndIdentity();
    void serialFaceTitle();
    void changeSlotsMarkModified();
    void upgradeReadingDoesNotMarkModified();
    void resetDefaults();
    void readFromDevice();
    void writeReportsTheBlockWrite();
    void failedDeviceAccessKeepsEditors_data();
    void failedDeviceAccessKeepsEditors();
    void compareToDevice();
    void filesHoldTheIntervalAsShown();
    void compareFile();
    void compareFileOfAnotherType();
    void setSerialNumber_data();
    void setSerialNumber();
};

// Exact halves round toward zero (2.5 to 2, -7.5 to -7), and anything past a half rounds away from
// zero (-7.6 to -8); +infinity saturates to INT_MAX and NaN gives 0.
void tst_YlmDevice::roundToInt_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<int>("expected");
    QTest::newRow("0.5") << 0.5f << 0;
    QTest::newRow("0.51") << 0.51f << 1;
    QTest::newRow("-0.51") << -0.51f << -1;
    QTest::newRow("-7.5") << -7.5f << -7;
    QTest::newRow("-7.6") << -7.6f << -8;
    QTest::newRow("2.5") << 2.5f << 2;
    QTest::newRow("-2.5") << -2.5f << -2;
    QTest::newRow("2.51") << 2.51f << 3;
    QTest::newRow("0") << 0.0f << 0;
    QTest::newRow("651.04") << 651.04166f << 651;
    QTest::newRow("infinity saturates") << std::numeric_limits<float>::infinity()
                                       << std::numeric_limits<int>::max();
    QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << 0;
}

void tst_YlmDevice::roundToInt()
{
    QFETCH(float, x);
    QFETCH(int, expected);
    QCOMPARE(TYLMDevice::round_to_int(x), expected);
}

// Each row holds a rate, an interval and the three bytes expected at addresses 9 to 11, low byte
// first; the last byte is signed, so FF is -1 and F7 is -9.
void tst_YlmDevice::codecImageBytes_data()
{
    QTest::addColumn<QString>("baud");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QByteArray>("image");
    QTest::newRow("9600 x 10") << "9600" << 10 << bytes({0x8B, 0x02, 0x00});
    QTest::newRow("9600 x 5") << "9600" << 5 << bytes({0x46, 0x01, 0xFF});
    QTest::newRow("115200 x 10") << "115200" << 10 << bytes({0x36, 0x00, 0x05});
    QTest::newRow("115200 x 100") << "115200" << 100 << bytes({0x1F, 0x02, 0xF7});
    QTest::newRow("115200 x 4") << "115200" << 4 << bytes({0x16, 0x00, 0xFA});
}

// Through the page: the editor's interval goes to the device as the pattern
// for the chosen rate, and a read of those bytes shows the interval again.
void tst_YlmDevice::codecImageBytes()
{
    QFETCH(QString, baud);
    QFETCH(int, interval);
    QFETCH(QByteArray, image);

    // The writer page's rate decides the pattern, so the rate is set before the write.
    YlmTestPage page;
    page.form->baud_rate_combo->setCurrentText(baud);
    page.form->mb_interval_spin->setValue(interval);
    MemoryProto proto;
    QVERIFY(page.run_write_eeprom(&proto));
    QCOMPARE(proto.memory.mid(interval_address, 3), image);

    // A fresh page, so the rate and interval it shows can come only from the written bytes, not
    // from the writer's editors.
    YlmTestPage reader;
    QVERIFY(reader.run_read_cfg_from_device(&proto));
    QCOMPARE(reader.form->baud_rate_combo->currentText(), baud);
    QCOMPARE(reader.form->mb_interval_spin->value(), interval);

    // Reassembles the three bytes low-first, so 8B 02 00 becomes 0x00028B; this checks the codec
    // directly, without the page.
    float value = raw24_value(quint32(quint8(image.at(0))) | quint32(quint8(image.at(1))) << 8
                              | quint32(quint8(image.at(2))) << 16);
    TYLMDevice::decode_interframe(&value, baud);
    QCOMPARE(value, float(interval));
}

void tst_YlmDevice::codecRoundTrip()
{
    // Every integer interval from 0 to 1006 at each rate must fit in 24 bits, keep a signed top
    // byte in -9..9 and decode back to exactly the same float.
    for (const QString &baud : short_bauds) {
        for (int x = 0; x <= 1006; ++x) {
            const quint32 word = encoded(x, baud);
            QVERIFY2(word <= 0xFFFFFF, qPrintable(QStringLiteral("%1 at %2").arg(x).arg(baud)));
            // The top byte is read through qint8 so that 0xF7 counts as -9 rather than 247.
            const int c = int(qint8(quint8(word >> 16)));
            QVERIFY2(c >= -9 && c <= 9, qPrintable(QStringLiteral("%1 at %2").arg(x).arg(baud)));
            float value = raw24_value(word);
            TYLMDevice::decode_interframe(&value, baud);
            if (value != float(x))
                QFAIL(qPrintable(QStringLiteral("%1 at %2 came back as %3").arg(x).arg(baud).arg(value)));
        }
    }
}

// Three ways the rate text gives no usable rate: no selection, text without a number, and zero.
void tst_YlmDevice::noBaudRateRefusesTheInterval_data()
{
    QTest::addColumn<QString>("baud");
    QTest::newRow("empty") << QString();
    QTest::newRow("no number") << QStringLiteral("fast");
    QTest::newRow("zero") << QStringLiteral("0");
}

// Without a rate the interval can't be worked out: its row keeps FF FF FF
// and the block still covers the whole window.
void tst_YlmDevice::noBaudRateRefusesTheInterval()
{
    QFETCH(QString, baud);
    QVERIFY(encoded(10, baud) > 0xFFFFFF);

    YlmTestPage page;
    page.form->mb_interval_spin->setValue(10);
    // The combo lacks these texts, so a nonempty one is added as an item before it is selected; an
    // empty rate means no current item at all.
    if (baud.isEmpty()) {
        page.form->baud_rate_combo->setCurrentIndex(-1);
    } else {
        page.form->baud_rate_combo->addItem(baud);
        page.form->baud_rate_combo->setCurrentText(baud);
    }
    // 0x100 bytes of 0x55, so any byte the write leaves alone is recognisable, as address 12, just
    // past the window, is at the end.
    MemoryProto proto(0x100, char(0x55));
    QVERIFY(page.run_write_eeprom(&proto));
    // The refusal does not shorten the write: there is still a single block at address 1 spanning
    // all 11 bytes.
    const QList<MemoryProto::Call> writes = proto.calls_of(MemoryProto::WriteCfgBlock);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first().address, quint16(1));
    QCOMPARE(writes.first().data.size(), 11);
    QCOMPARE(proto.memory.mid(interval_address, 3), bytes({0xFF, 0xFF, 0xFF}));
    QCOMPARE(proto.memory.at(12), char(0x55));
}

// Type id 10 and the model name agree with the model table that tst_ylmmodels checks.
void tst_YlmDevice::capabilitiesAndIdentity()
{
    YlmTestPage page;
    QCOMPARE(page.type_id, 10);
    QCOMPARE(page.model_name(), QStringLiteral("YLM-512-110-420-222-211"));
    QCOMPARE(page.display_name(), page.model_name());
    QVERIFY(page.ask_can_save_config() && page.ask_can_open_config() && page.ask_can_reset_defaults());
    QVERIFY(page.ask_can_compare_file() && page.ask_can_compare_device());
    QVERIFY(page.ask_can_write_device() && page.ask_can_read_device() && page.ask_can_upgrade());
    QVERIFY(page.ask_can_set_serial() && page.ask_can_write_dump() && page.ask_can_read_dump());
    QVERIFY(!page.ask_has_advanced());
    QCOMPARE(page.ask_tools_tab_index(), -1);
    QVERIFY(!page.config_text_mode);
    QVERIFY(!page.upgrade_reading);
    QCOMPARE(page.image_base, quint16(1));
    QCOMPARE(page.image_span, quint16(11));
    QCOMPARE(page.title, QStringLiteral("Communication"));
    // The program reaches the serial face by name.
    QCOMPARE(page.qt_metacast("KSerialDataFace"),
             static_cast<void *>(static_cast<KSerialDataFace *>(&page)));
    QCOMPARE(page.qt_metacast("TYLMDevice"), static_cast<void *>(&page));

    // A name outside the model table gets type id 0 and is shown exactly as given.
    YlmTestPage unknown(QStringLiteral("YLM-999"));
    QCOMPARE(unknown.type_id, 0);
    QCOMPARE(unknown.display_name(), QStringLiteral("YLM-999"));
}

void tst_YlmDevice::serialFaceTitle()
{
    // The second constructor argument replaces the default title and also names the first tab;
    // this model is type id 34.
    YlmTestPage page(QStringLiteral("YLM-308-100-000-100"), QStringLiteral("Communication with YLM"));
    QCOMPARE(page.type_id, 34);
    QCOMPARE(page.title, QStringLiteral("Communication with YLM"));
    QCOMPARE(page.tab_bar->tabText(0), QStringLiteral("Communication with YLM"));
}

// Each editor change, whichever slot handles it, raises modified exactly once, and so does a
// direct param_changed call.
void tst_YlmDevice::changeSlotsMarkModified()
{
    YlmTestPage page;
    QSignalSpy spy(&page, &KDevice::modified);
    page.mode_combo->setCurrentIndex(2);          // common slot
    QCOMPARE(spy.count(), 1);
    page.filter_spin->setValue(7.5);               // double slot
    QCOMPARE(spy.count(), 2);
    page.enable_check->setChecked(false);          // common slot
    QCOMPARE(spy.count(), 3);
    page.form->parity_combo->setCurrentIndex(2);   // serial slot
    QCOMPARE(spy.count(), 4);
    page.form->mb_interval_spin->setValue(20);     // serial slot
    QCOMPARE(spy.count(), 5);
    page.param_changed(5);                         // the index plays no part
    QCOMPARE(spy.count(), 6);
    page.param_changed(-1);
    QCOMPARE(spy.count(), 7);
}

// The flag is set before the editors change: while upgrade_reading is true, neither editor changes
// nor param_changed raise modified, and clearing it brings the signal back.
void tst_YlmDevice::upgradeReadingDoesNotMarkModified()
{
    YlmTestPage page;
    QSignalSpy spy(&page, &KDevice::modified);
    page.upgrade_reading = true;
    page.mode_combo->setCurrentIndex(0);
    page.form->baud_rate_combo->setCurrentIndex(1);
    page.param_changed(-1);
    QCOMPARE(spy.count(), 0);
    page.upgrade_reading = false;
    page.param_changed(-1);
    QCOMPARE(spy.count(), 1);
}

void tst_YlmDevice::resetDefaults()
{
    YlmTestPage page;
    const QString defaults = editors_of(page);
    QCOMPARE(defaults, QStringLiteral("1|115200|0|0|4|1|2.5|1"));

    MemoryProto proto;
    fill_device(proto);
    QVERIFY(page.run_read_cfg_from_device(&proto));
    QCOMPARE(editors_of(page), QString::fromLatin1(device_editors));

    QSignalSpy spy(&page, &KDevice::modified);
    // With true, the reset returns false and leaves both the read values and the modified signal
    // alone; with false, it restores the defaults and marks the page modified.
    QVERIFY(!page.run_reset_defaults(true));
    QCOMPARE(editors_of(page), QString::fromLatin1(device_editors));
    QCOMPARE(spy.count(), 0);

    QVERIFY(page.run_reset_defaults(false));
    QCOMPARE(editors_of(page), defaults);
    QVERIFY(spy.count() > 0);
}

// A read issues one block read of the 11-byte window at address 1 and sets every editor from it.
void tst_YlmDevice::readFromDevice()
{
    MemoryProto proto;
    fill_device(proto);
    YlmTestPage page;
    QSignalSpy spy(&page, &KDevice::modified);
    QVERIFY(page.run_read_cfg_from_device(&proto));
    QCOMPARE(editors_of(page), QString::fromLatin1(device_editors));
    QVERIFY(spy.count() > 0); // the page now differs from its file

    const QList<MemoryProto::Call> reads = proto.calls_of(MemoryProto::ReadCfgBlock);
    QCOMPARE(reads.size(), 1);
    QCOMPARE(reads.first().address, quint16(1));
    QCOMPARE(reads.first().size, 11);

    // Written back unchanged, the device gets its own bytes.
    MemoryProto copy;
    // Writing the read page to a blank device reproduces bytes 1 to 11 exactly, so decoding and
    // re-encoding, the interval pattern included, loses nothing.
    QVERIFY(page.run_write_eeprom(&copy));
    QCOMPARE(copy.memory.mid(1, 11), proto.memory.mid(1, 11));
}

void tst_YlmDevice::writeReportsTheBlockWrite()
{
    YlmTestPage page;
    MemoryProto proto;
    QVERIFY(page.run_write_eeprom(&proto));
    // Defaults: address 1, 115200, no parity, one stop bit, mode 1, 2.5 s,
    // enabled, interval 4 at 115200.
    QCOMPARE(proto.memory.mid(1, 11),
             bytes({1, 4, 0, 0, 1, 25, 0, 1, 0x16, 0x00, 0xFA}));

    // A refused write is reported the way the converter pages report it.
    MemoryProto refusing;
    // The refused block write yields a single untitled box; a null protocol is reported the same
    // way, as the second box.
    refusing.fail(MemoryProto::WriteCfgBlock);
    MessageBoxAnswerer boxes;
    QVERIFY(!page.run_write_eeprom(&refusing));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("Hardware fault or protocol error!"));
    QCOMPARE(boxes.last().title, QString());
    QVERIFY(!page.run_write_eeprom(nullptr));
    QCOMPARE(boxes.count(), 2);
}

// short_answer gives a device of 6 bytes, which ends before address 11; otherwise the memory is
// large but block reads fail.
void tst_YlmDevice::failedDeviceAccessKeepsEditors_data()
{
    QTest::addColumn<bool>("compare");
    QTest::addColumn<bool>("short_answer");
    QTest::newRow("read, no answer") << false << false;
    QTest::newRow("read, window past the device memory") << false << true;
    QTest::newRow("compare, no answer") << true << false;
}

void tst_YlmDevice::failedDeviceAccessKeepsEditors()
{
    QFETCH(bool, compare);
    QFETCH(bool, short_answer);

    YlmTestPage page;
    QProgressBar bar;
    page.set_progress_bar(&bar);
    page.mode_combo->setCurrentIndex(2);
    const QString before = editors_of(page);

    // A device whose memory ends inside the window refuses the read.
    MemoryProto proto(short_answer ? 6 : 0x10000);
    if (!short_answer)
        proto.fail(MemoryProto::ReadCfgBlock);

    MessageBoxAnswerer boxes;
    // Read and compare share one failure path: one critical box titled "Error", the same text on
    // the progress bar, unchanged editors, no compare mode and the compare widgets kept hidden.
    const bool ok = compare ? page.run_compare_to_device(&proto) : page.run_read_cfg_from_device(&proto);
    QVERIFY(!ok);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Error"));
    QCOMPARE(boxes.last().text, QStringLiteral("Read device failed!"));
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(bar.format(), QStringLiteral("Read device failed!"));
    QCOMPARE(editors_of(page), before);
    QVERIFY(!page.tree_root->compare_mode);
    QVERIFY(page.form->cmp_dest->isHidden());
    QVERIFY(page.form->mb_interval_cmp->isHidden());
}

void tst_YlmDevice::compareToDevice()
{
    MemoryProto proto;
    fill_device(proto);
    // The page keeps its defaults (115200, interval 4), while the device holds 9600 and the
    // interval 10 as bytes 8B 02 00.
    YlmTestPage page; // 115200 on the page, 9600 in the device
    page.page->show();

    QVERIFY(page.run_compare_to_device(&proto));
    QVERIFY(page.tree_root->compare_mode);
    QCOMPARE(page.form->cmp_dest->text(), QStringLiteral("Device settings"));
    QVERIFY(page.form->cmp_dest->isVisibleTo(page.page));
    QCOMPARE(page.form->baud_rate_cmp->text(), QStringLiteral("9600"));
    // The device's interval decoded with the device's own rate.
    QCOMPARE(page.form->mb_interval_cmp->text(), QStringLiteral("10"));
    QVERIFY(page.form->mb_interval_cmp->isVisibleTo(page.page));
    // The compare fills only the compare labels; the editors keep the page's own values.
    QCOMPARE(editors_of(page), QStringLiteral("1|115200|0|0|4|1|2.5|1"));

    // Ending the compare leaves compare mode and hides the destination label, the interval compare
    // label and the compare title.
    page.run_end_compare(true);
    QVERIFY(!page.tree_root->compare_mode);
    QVERIFY(page.form->cmp_dest->isHidden());
    QVERIFY(page.form->mb_interval_cmp->isHidden());
    QVERIFY(page.compare_title->isHidden());
}

void tst_YlmDevice::filesHoldTheIntervalAsShown()
{
    YlmTestPage page;
    QByteArray text;
    QVERIFY(page.run_save_config(text));
    QVERIFY(!page.config_text_mode);
    // Saved files use CRLF line ends and hold the interval as the number shown, not as the device
    // pattern.
    QVERIFY2(text.contains("Interframe interval = 4\r\n"), text.constData());
    QVERIFY(text.startsWith("[Device]\r\nid = 10\r\nname = YLM-512-110-420-222-211\r\n"));

    // The same interval goes to the device as its pattern.
    MemoryProto proto;
    QVERIFY(page.run_write_eeprom(&proto));
    QCOMPARE(proto.memory.mid(interval_address, 3), bytes({0x16, 0x00, 0xFA}));

    // A file at 9600 with the interval 10, loaded and written.
    QByteArray file = text;
    // The file stores the baud combo index, so 4 (115200) becomes 0 (9600).
    file.replace("Baud rate = 4", "Baud rate = 0");
    file.replace("Interframe interval = 4", "Interframe interval = 10");
    YlmTestPage loaded;
    QVERIFY(loaded.run_load_config(file));
    QVERIFY(!loaded.config_text_mode);
    QCOMPARE(loaded.form->mb_interval_spin->value(), 10);
    QVERIFY(loaded.run_write_eeprom(&proto));
    // Loaded at 9600 with the interval 10, the write gives 8B 02 00, the pattern that fill_device
    // uses.
    QCOMPARE(proto.memory.mid(interval_address, 3), bytes({0x8B, 0x02, 0x00}));

    QByteArray again;
    QVERIFY(loaded.run_save_config(again));
    // Saving the loaded page gives the edited file back byte for byte.
    QCOMPARE(again, file);
}

void tst_YlmDevice::compareFile()
{
    // Index 0 is 9600, so the saved file carries a rate and an interval that both differ from the
    // comparing page's defaults.
    YlmTestPage source;
    source.form->baud_rate_combo->setCurrentIndex(0);
    source.form->mb_interval_spin->setValue(10);
    QByteArray text;
    QVERIFY(source.run_save_config(text));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("saved.cfg")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    YlmTestPage page;
    page.page->show();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(page.run_compare_file(&file));
    QVERIFY(!page.config_text_mode);
    QVERIFY(page.tree_root->compare_mode);
    // The compare destination and title show the file name without its directory, and the interval
    // is decoded with the file's own rate.
    QCOMPARE(page.form->cmp_dest->text(), QStringLiteral("saved.cfg"));
    QCOMPARE(page.compare_title->text(), QStringLiteral("saved.cfg"));
    QCOMPARE(page.form->baud_rate_cmp->text(), QStringLiteral("9600"));
    QCOMPARE(page.form->mb_interval_cmp->text(), QStringLiteral("10"));
    QVERIFY(page.form->mb_interval_cmp->isVisibleTo(page.page));
}

void tst_YlmDevice::compareFileOfAnotherType()
{
    // YLM-523 is type id 17, so its file does not match the id-10 page.
    YlmTestPage other(QStringLiteral("YLM-523"));
    QByteArray text;
    QVERIFY(other.run_save_config(text));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("other.cfg")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    YlmTestPage page;
    QVERIFY(file.open(QIODevice::ReadOnly));
    MessageBoxAnswerer boxes;
    QVERIFY(!page.run_compare_file(&file));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("Incompatible config file!"));
    QVERIFY(!page.config_text_mode);
    QVERIFY(!page.tree_root->compare_mode);

    // Loading it changes nothing either.
    const QString before = editors_of(page);
    // Loading the same text is refused with a second box, and the editors are left as they were.
    QVERIFY(!page.run_load_config(text));
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(editors_of(page), before);
    QVERIFY(!page.config_text_mode);
}

void tst_YlmDevice::setSerialNumber_data()
{
    QTest::addColumn<QByteArray>("digits");
    QTest::addColumn<quint32>("number");
    // Leading blanks are skipped and reading stops at the first non-digit; values past 32 bits
    // saturate to 4294967295; a plus sign is accepted; a minus sign or no digit gives 0.
    QTest::newRow("blanks and letters") << QByteArray("  123abc") << quint32(123);
    QTest::newRow("above 32 bits") << QByteArray("99999999999") << quint32(4294967295u);
    QTest::newRow("largest") << QByteArray("4294967295") << quint32(4294967295u);
    QTest::newRow("plus sign") << QByteArray("+42") << quint32(42);
    QTest::newRow("minus sign") << QByteArray("-42") << quint32(0);
    QTest::newRow("eight digits") << QByteArray("00012345") << quint32(12345);
    QTest::newRow("no digit") << QByteArray("abc") << quint32(0);
}

void tst_YlmDevice::setSerialNumber()
{
    QFETCH(QByteArray, digits);
    QFETCH(quint32, number);
    YlmTestPage page;
    MemoryProto proto;
    // The parsed number must reach the device as mfg_number.
    QVERIFY(page.run_set_serial_number(&proto, digits.constData()));
    QCOMPARE(proto.mfg_number, number);

    MemoryProto fixed;
    // A device whose number can't be written, or no device at all, makes the call return false.
    fixed.mfg_writable = false;
    QVERIFY(!page.run_set_serial_number(&fixed, digits.constData()));
    QVERIFY(!page.run_set_serial_number(nullptr, digits.constData()));
}

// QTEST_MAIN provides the application object that the page's widgets need.
QTEST_MAIN(tst_YlmDevice)
#include "tst_ylmdevice.moc"
