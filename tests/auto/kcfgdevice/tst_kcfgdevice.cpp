// The table-driven page base: image window and device reads, configuration
// files written and read back, comparisons, and the test plug-ins as the
// program loads them.
#include "kbitwidget.h"
#include "kconfignode.h"
#include "kdeviceinterface.h"
#include "kfixablecombobox.h"
#include "kparamdesc.h"
#include "kparamwidgets.h"
#include "ktestpage.h"
#include "kwidgettreeitem.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "testcipher.h"

#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPluginLoader>
#include <QProgressBar>
#include <QSpinBox>
#include <QTextCodec>

namespace {

// Equals the "id = 120" the page writes in [Device] and the type_id the first plug-in gives
// TST-100; a file whose id is changed to 121 is refused as incompatible.
const int type_id = 120;
// Rows 0 to 14 of the test table; snapshot and marked_rows visit every one of them through its
// object name.
const int row_count = 15;

// The device image of a configured device, window 10..29.
QByteArray device_window()
{
    // Twenty bytes, one for each address 10 to 29. Multi-byte fields are low byte first, so the
    // Trim bytes 0x2C 0x01 read as 0x012C, which is 300.
    QByteArray w;
    w.append(char(2));                    // 10 Mode "Fast"
    w.append(char(0x85));                 // 11 Alarm | Level 2 | Enabled
    w.append(char(0xF6));                 // 12 Offset -10
    w.append("\x2C\x01", 2);              // 13 Trim 300
    w.append("\x10\x27", 2);              // 15 Period 10000
    w.append("\x00\x00\x20\xC1", 4);      // 17 Gain -10.0
    w.append("\x39\x30", 2);              // 21 Threshold 12345 / 1000
    w.append("\x21\x03", 2);              // 23 Temperature 801 / 10 - 50
    w.append("\x56\x34\x12", 3);          // 25 Pattern 0x123456
    w.append(char(0xA5));                 // 28 Flags
    w.append(char(2));                    // 29 Profile "C"
    return w;
}

// The exact text that run_save_config should produce after run_reset_defaults: CRLF line ends,
// "key = value" with spaces around the sign, and a blank line after each section, the last one
// included.
QString defaults_text()
{
    return QStringLiteral(
        "[Device]\r\nid = 120\r\nname = TST-100\r\n\r\n"
        "[Common]\r\nMode = 1\r\nLevel = 2\r\nEnabled = 1\r\nAlarm = 0\r\n\r\n"
        "[Channel 1]\r\nOffset = -5\r\nTrim = -300\r\nPeriod = 1000\r\nGain = 1.5\r\n\r\n"
        "[Channel 2]\r\nThreshold = 700\r\nTemperature = 750\r\n\r\n"
        "[Serial]\r\nPattern = 0\r\nFlags = 5\r\nProfile = 1\r\n\r\n"
        "[Extra]\r\nNote = 1\r\n\r\n");
}

template<typename T>
T *widget(KDevice *page, int row, const char *part)
{
    // Widgets are found by the object name "row<n>_<part>", so row 7's editor is "row7_editor" and
    // its compare label is "row7_cmp"; a name that is not found gives a null pointer.
    return page->page->findChild<T *>(QStringLiteral("row%1_%2").arg(row).arg(QLatin1String(part)));
}

QWidget *editor(KDevice *page, int row) { return widget<QWidget>(page, row, "editor"); }

// Every editor's value as text, to see that nothing changed.
QStringList snapshot(KDevice *page)
{
    // Reading each editor through widget_value into a float lets combo boxes, check boxes and spin
    // boxes share one list. Nine significant digits are enough to tell any two floats apart.
    QStringList out;
    for (int row = 0; row < row_count; ++row) {
        float v = 0;
        widget_value(editor(page, row), &v);
        out << QString::number(double(v), 'g', 9);
    }
    return out;
}

QList<int> marked_rows(KDevice *page)
{
    // A row counts as marked while its "h" label is shown. A compare shows it on rows that differ,
    // and run_end_compare hides it again.
    QList<int> out;
    for (int row = 0; row < row_count; ++row) {
        if (!widget<QLabel>(page, row, "h")->isHidden())
            out << row;
    }
    return out;
}

} // namespace

class tst_KCfgDevice : public QObject
{
    Q_OBJECT
private slots:
    void image_window_data();
    void image_window();
    void read_image_through_endpoint();
    void failed_read_keeps_image_blank();
    void device_read_write_round_trip();
    void device_failures_are_reported();
    void saved_text_is_exact();
    void save_load_round_trip();
    void numbers_in_six_digits_data();
    void numbers_in_six_digits();
    void device_name_in_local_encoding();
    void incompatible_file_changes_nothing();
    void spaced_sections_and_missing_keys();
    void check_before_write_refusal();
    void compare_with_file_marks_differing_rows();
    void compare_with_device_marks_differing_rows();
    void plugins_present_their_models();
};

// Row changes applied to the table for one case, then put back.
using RowChange = QPair<int, QPair<int, quint32>>; // row, (address, type)
Q_DECLARE_METATYPE(QList<RowChange>)

void tst_KCfgDevice::image_window_data()
{
    // A case may move rows before the page is built. base and span are the window that the page
    // must derive from the table.
    QTest::addColumn<QList<RowChange>>("changes");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("span");

    // With the table unchanged, the lowest row starts at 10 and the last byte is 29, so the span
    // is 29 - 10 + 1 = 20.
    QTest::newRow("test table") << QList<RowChange>() << 10 << 20;
    // Two rows at the highest address: the first in the table sets the end.
    QTest::newRow("shared highest address, 2-byte row first")
        << QList<RowChange>{{11, {40, PT_UINT16}}, {12, {40, PT_UINT8}}} << 10 << 32;
    // Worked ends: with the 2-byte row first at 40, the end is 42 and the span is 42 - 10 = 32.
    // With the 1-byte row first, the end is 41 and the span is 31.
    QTest::newRow("shared highest address, 1-byte row first")
        << QList<RowChange>{{11, {40, PT_UINT8}}, {12, {40, PT_UINT16}}} << 10 << 31;
    // Moving row 0 to address 1 lowers the base, while the end stays at 30, so the span is 30 - 1
    // = 29.
    QTest::newRow("lowest row moved to 1")
        << QList<RowChange>{{0, {1, PT_UINT8}}} << 1 << 29;
}

void tst_KCfgDevice::image_window()
{
    QFETCH(QList<RowChange>, changes);
    QFETCH(int, base);
    QFETCH(int, span);

    // param_table is global and every test uses it, so its rows are copied here and put back after
    // the page is constructed.
    QList<KParamDesc> saved;
    for (int i = 0; i < param_count; ++i)
        saved << param_table[i];
    for (const RowChange &c : changes) {
        param_table[c.first].address = quint16(c.second.first);
        param_table[c.first].type = c.second.second;
    }
    KTestPage page(QStringLiteral("TST-100"), type_id, QString());
    // The table is restored before any QCOMPARE, because a failing compare returns at once and
    // would leave the changed table for later tests. The checks can then pass only if the page
    // took its base and span when it was built.
    for (int i = 0; i < param_count; ++i)
        param_table[i] = saved.at(i);

    QCOMPARE(int(page.image_base), base);
    QCOMPARE(int(page.image_span), span);
}

void tst_KCfgDevice::read_image_through_endpoint()
{
    KTestPage page(QStringLiteral("TST-100"), type_id, QString());
    MemoryProto proto;
    // MemoryProto's memory plays the device. Placing the window at offset 10 puts each field at
    // its table address.
    proto.memory.replace(10, 20, device_window());

    QByteArray image;
    QVERIFY(page.read_cfg_image(&proto, image));
    // The image runs from address 0 to the window's end, 10 + 20 = 30 bytes. The ten bytes below
    // the base are never read and stay 0xFF.
    QCOMPARE(image.size(), 30);
    QCOMPARE(image.left(10), QByteArray(10, char(0xFF)));
    QCOMPARE(image.mid(10).toHex(), device_window().toHex());
    // One block for the whole window.
    QCOMPARE(proto.count(MemoryProto::ReadCfgBlock), 1);
    // The whole window is fetched in one ReadCfgBlock call from the base address, not once per
    // row.
    QCOMPARE(proto.calls_of(MemoryProto::ReadCfgBlock).first().address, quint16(10));
    QCOMPARE(proto.calls_of(MemoryProto::ReadCfgBlock).first().size, 20);
}

void tst_KCfgDevice::failed_read_keeps_image_blank()
{
    KTestPage page(QStringLiteral("TST-100"), type_id, QString());
    MemoryProto proto;
    proto.memory.replace(10, 20, device_window());
    proto.fail(MemoryProto::ReadCfgBlock);

    // The buffer starts with "junk" to show that a failed read still replaces it, here with 30
    // bytes of 0xFF.
    QByteArray image("junk");
    QVERIFY(!page.read_cfg_image(&proto, image));
    QCOMPARE(image, QByteArray(30, char(0xFF)));
    // A null endpoint is refused with false as well.
    QVERIFY(!page.read_cfg_image(nullptr, image));
}

void tst_KCfgDevice::device_read_write_round_trip()
{
    KTestPage page(QStringLiteral("TST-100"), type_id, QString());
    QSignalSpy modified(&page, &KDevice::modified);
    MemoryProto device;
    device.memory.replace(10, 20, device_window());

    // Editors take decoded values. Mode byte 2 selects combo index 2, Threshold shows 12345 / 1000
    // = 12.345, and Temperature shows 801 / 10 - 50 = 30.1.
    QVERIFY(page.run_read_cfg_from_device(&device));
    QVERIFY(modified.count() >= 1);
    QCOMPARE(qobject_cast<QComboBox *>(editor(&page, 0))->currentIndex(), 2);
    QVERIFY(qobject_cast<QCheckBox *>(editor(&page, 1))->isChecked());
    QCOMPARE(qobject_cast<QComboBox *>(editor(&page, 2))->currentIndex(), 2);
    QVERIFY(qobject_cast<QCheckBox *>(editor(&page, 3))->isChecked());
    QCOMPARE(qobject_cast<QSpinBox *>(editor(&page, 4))->value(), -10);
    QCOMPARE(qobject_cast<QSpinBox *>(editor(&page, 5))->value(), 300);
    QCOMPARE(qobject_cast<QSpinBox *>(editor(&page, 6))->value(), 10000);
    QCOMPARE(qobject_cast<QDoubleSpinBox *>(editor(&page, 7))->value(), -10.0);
    QCOMPARE(qobject_cast<QDoubleSpinBox *>(editor(&page, 8))->value(), 12.345);
    QCOMPARE(qobject_cast<QDoubleSpinBox *>(editor(&page, 9))->value(), 30.1);
    QCOMPARE(qobject_cast<QSpinBox *>(editor(&page, 10))->value(), 0x123456);
    KBitWidget *flags = qobject_cast<KBitWidget *>(editor(&page, 11));
    // Each of the eight bits of the Flags byte maps to one bit of the widget; 0xA5 sets bits 0, 2,
    // 5 and 7.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(flags->testBit(i), bool(0xA5 & (1 << i)));
    QCOMPARE(qobject_cast<KFixableComboBox *>(editor(&page, 12))->currentIndex(), 2);

    // Written back into a blank device, the window comes out byte for byte.
    MemoryProto blank;
    // Nothing is read first from this fresh MemoryProto. The page writes the whole window in one
    // block at address 10, and the bytes must equal the window read earlier, so encoding undoes
    // decoding for every row type.
    QVERIFY(page.run_write_eeprom(&blank));
    QCOMPARE(blank.count(MemoryProto::WriteCfgBlock), 1);
    const MemoryProto::Call write = blank.calls_of(MemoryProto::WriteCfgBlock).first();
    QCOMPARE(write.address, quint16(10));
    QCOMPARE(write.data.toHex(), device_window().toHex());
}

void tst_KCfgDevice::device_failures_are_reported()
{
    KTestPage page(QStringLiteral("TST-100"), type_id, QString());
    // Defaults are set first, so the snapshot holds known values to check after the failed read.
    page.run_reset_defaults(false);
    const QStringList before = snapshot(&page);
    MemoryProto device;
    device.memory.replace(10, 20, device_window());
    // MessageBoxAnswerer records each box the page raises; count() and last() tell how many came
    // and what the last one said.
    MessageBoxAnswerer boxes;

    device.fail(MemoryProto::ReadCfgBlock);
    QVERIFY(!page.run_read_cfg_from_device(&device));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(boxes.last().text, QStringLiteral("Unable to read the configuration data!"));
    // The failed read leaves every editor as it was.
    QCOMPARE(snapshot(&page), before);

    // With block reads still failing, the compare fails too and raises a second box.
    QVERIFY(!page.run_compare_to_device(&device));
    QCOMPARE(boxes.count(), 2);

    device.fail(MemoryProto::WriteCfgBlock);
    QVERIFY(!page.run_write_eeprom(&device));
    QCOMPARE(boxes.count(), 3);
    QCOMPARE(boxes.last().text, QStringLiteral("Hardware fault or protocol error!"));
    // After the failed write, the device window still holds its earlier bytes.
    QCOMPARE(device.memory.mid(10, 20), device_window());
}

void tst_KCfgDevice::saved_text_is_exact()
{
    KTestPage page(QStringLiteral("TST-100"), type_id, QString());
    QProgressBar bar;
    // The bar is attached so that its final format text can be checked after the save.
    page.set_progress_bar(&bar);
    page.run_reset_defaults(false);

    // The buffer is pre-filled to show that a save replaces it rather than appending to it.
    QByteArray out("old content");
    QVERIFY(page.run_save_config(out));
    QCOMPARE(QString::fromLatin1(out), defaults_text());
    QCOMPARE(bar.format(), QStringLiteral("Done"));
}

void tst_KCfgDevice::save_load_round_trip()
{
    KTestPage page(QStringLiteral("TST-100"), type_id, QString());
    MemoryProto device;
    device.memory.replace(10, 20, device_window());
    QVERIFY(page.run_read_cfg_from_device(&device));
    // Row 13 exists only in files ("Note" in [Extra]). Changing it and three numeric rows makes
    // the saved text differ from what the device read gave.
    qobject_cast<QComboBox *>(editor(&page, 13))->setCurrentIndex(0);
    qobject_cast<QDoubleSpinBox *>(editor(&page, 7))->setValue(123.456);
    qobject_cast<QDoubleSpinBox *>(editor(&page, 9))->setValue(-12.3);
    qobject_cast<QSpinBox *>(editor(&page, 10))->setValue(703710);
    const QStringList values = snapshot(&page);

    QByteArray text;
    QVERIFY(page.run_save_config(text));
    QVERIFY(text.contains("\r\nGain = 123.456\r\n"));
    // The file keeps the stored form (value + 50) * 10: -12.3 gives 37.7 * 10 = 377, the inverse
    // of the device reading 801 / 10 - 50.
    QVERIFY(text.contains("\r\nTemperature = 377\r\n"));
    // Threshold is saved as the raw 12345, not as the 12.345 its editor shows.
    QVERIFY(text.contains("\r\nThreshold = 12345\r\n"));
    QVERIFY(text.contains("\r\nPattern = 703710\r\n"));

    // Into a page of the same model that shows its defaults.
    KTestPage other(QStringLiteral("TST-100"), type_id, QString());
    // Defaults are set first, so every value the snapshot then holds must have come from the
    // loaded text.
    other.run_reset_defaults(false);
    QVERIFY(other.run_load_config(text));
    QCOMPARE(snapshot(&other), values);

    QByteArray again;
    QVERIFY(other.run_save_config(again));
    // A second save must give the same bytes, so the load and save together lose nothing, not even
    // the float Gain.
    QCOMPARE(again, text);
}

void tst_KCfgDevice::numbers_in_six_digits_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Floats are saved in 'g' form with six significant digits. 1250000 needs the exponent form,
    // 1234.567 rounds to 1234.57, and 0.00001 becomes 1e-05.
    QTest::newRow("1.25 million") << 1250000.0 << QStringLiteral("1.25e+06");
    QTest::newRow("seven digits") << 1234.567 << QStringLiteral("1234.57");
    QTest::newRow("0.1") << 0.1 << QStringLiteral("0.1");
    QTest::newRow("-40") << -40.0 << QStringLiteral("-40");
    QTest::newRow("25.5") << 25.5 << QStringLiteral("25.5");
    QTest::newRow("0.00001") << 0.00001 << QStringLiteral("1e-05");
}

void tst_KCfgDevice::numbers_in_six_digits()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    // The float row "Gain" takes any of them; widen its editor for the case.
    KTestPage page(QStringLiteral("TST-100"), type_id, QString());
    page.run_reset_defaults(false);
    auto gain = qobject_cast<QDoubleSpinBox *>(editor(&page, 7));
    // Without six decimals and a wider range, the spin box would round or clamp the value before
    // the save, and the file would not show the case's number.
    gain->setDecimals(6);
    gain->setRange(-1e7, 1e7);
    gain->setValue(value);
    QByteArray out;
    QVERIFY(page.run_save_config(out));
    // On failure, the whole saved text is printed.
    QVERIFY2(out.contains(QStringLiteral("\r\nGain = %1\r\n").arg(text).toLatin1()), out.constData());
}

void tst_KCfgDevice::device_name_in_local_encoding()
{
    // As on a system whose 8-bit code page is Windows-1251.
    QTextCodec *previous = QTextCodec::codecForLocale();
    QTextCodec *cp1251 = QTextCodec::codecForName("Windows-1251");
    // A null codec fails the test here, before the locale codec has been changed.
    QVERIFY(cp1251);
    QTextCodec::setCodecForLocale(cp1251);
    const QString name = QString::fromUtf8("ТСТ-100");
    // A Cyrillic model name, unlike the ASCII "TST-100" used everywhere else.
    KTestPage page(name, type_id, QString());
    page.run_reset_defaults(false);
    QByteArray out;
    // The result is kept and checked only after the locale codec is restored, since a failing
    // QVERIFY returns at once and would leave Windows-1251 in place for later tests.
    const bool saved = page.run_save_config(out);
    // The codec is set again so the parse runs under Windows-1251, whatever the save call left as
    // the locale codec.
    QTextCodec::setCodecForLocale(cp1251);
    QScopedPointer<KConfigNode> tree(parse_config(out));
    QTextCodec::setCodecForLocale(previous);

    QVERIFY(saved);
    // The name is written as locale bytes, one byte per letter, and not as UTF-8.
    QVERIFY(out.startsWith("[Device]\r\nid = 120\r\nname = \xD2\xD1\xD2-100\r\n\r\n[Common]\r\n"));
    // Everything but the name is plain ASCII.
    const QByteArray rest = out.mid(out.indexOf("[Common]"));
    for (char c : rest)
        QVERIFY(uchar(c) < 0x80);
    QVERIFY(tree);
    KConfigNode *key = tree->find_by_name(QStringLiteral("name"));
    QVERIFY(key);
    // Parsing through the same codec gives back the original name.
    QCOMPARE(key->value.toString(), name);
}

void tst_KCfgDevice::incompatible_file_changes_nothing()
{
    KTestPage page(QStringLiteral("TST-100"), type_id, QString());
    QProgressBar bar;
    page.set_progress_bar(&bar);
    page.run_reset_defaults(false);
    const QStringList before = snapshot(&page);

    QString other = defaults_text();
    other.replace(QStringLiteral("id = 120"), QStringLiteral("id = 121"));
    // Mode is changed as well, so that any partial load before the refusal would show up in the
    // snapshot.
    other.replace(QStringLiteral("Mode = 1"), QStringLiteral("Mode = 2"));
    MessageBoxAnswerer boxes;
    QVERIFY(!page.run_load_config(other.toLatin1()));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(boxes.last().title, QStringLiteral("Read config failed"));
    QCOMPARE(boxes.last().text, QStringLiteral("Incompatible config file!"));
    // The progress bar carries the same text as the box.
    QCOMPARE(bar.format(), QStringLiteral("Incompatible config file!"));
    QCOMPARE(snapshot(&page), before);

    // The same file offered for comparison is refused alike.
    QBuffer buffer;
    buffer.setData(other.toLatin1());
    buffer.open(QIODevice::ReadOnly);
    QVERIFY(!page.run_compare_file(&buffer));
    QCOMPARE(boxes.count(), 2);
    // The refused compare shows no compare labels.
    QVERIFY(widget<QLabel>(&page, 0, "cmp")->isHidden());

    // An empty file gives nothing to parse: refused in the same words, on
    // load and on compare alike.
    QVERIFY(!page.run_load_config(QByteArray()));
    QCOMPARE(boxes.count(), 3);
    QCOMPARE(boxes.last().title, QStringLiteral("Read config failed"));
    QCOMPARE(boxes.last().text, QStringLiteral("Incompatible config file!"));
    QCOMPARE(snapshot(&page), before);
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    QVERIFY(!page.run_compare_file(&empty));
    QCOMPARE(boxes.count(), 4);
    QCOMPARE(boxes.last().text, QStringLiteral("Incompatible config file!"));
    QVERIFY(widget<QLabel>(&page, 0, "cmp")->isHidden());
}

void tst_KCfgDevice::spaced_sections_and_missing_keys()
{
    KTestPage page(QStringLiteral("TST-100"), type_id, QString());
    page.run_reset_defaults(false);
    // Gain is moved off its default of 1.5, so the later check shows that the key missing from the
    // text reset it.
    qobject_cast<QDoubleSpinBox *>(editor(&page, 7))->setValue(9.0);

    // Spaced section lines, and "Gain" left out: it goes back to its default.
    QByteArray text = "[ Device ]\r\nid = 120\r\n[ Channel 1 ]\r\nOffset = 7\r\n"
                      "[ Common ]\r\nMode = 0\r\n";
    // Brackets with spaces inside are accepted, and the sections may come in any order.
    QVERIFY(page.run_load_config(text));
    QCOMPARE(qobject_cast<QSpinBox *>(editor(&page, 4))->value(), 7);
    QCOMPARE(qobject_cast<QComboBox *>(editor(&page, 0))->currentIndex(), 0);
    QCOMPARE(qobject_cast<QDoubleSpinBox *>(editor(&page, 7))->value(), 1.5);
    // Mode "Off" hides the level row.
    QVERIFY(editor(&page, 2)->isHidden());
    // Row 1 stays visible under Mode 0.
    QVERIFY(!editor(&page, 1)->isHidden());

    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    // The compare logs this debug line for the missing Gain. ignoreMessage also fails the test if
    // the line is never printed.
    QTest::ignoreMessage(QtDebugMsg, "[ccw_t::action] illegal config parameter name: \"Gain\"");
    QVERIFY(page.run_compare_file(&buffer));
    // The compare still succeeds, and row 4's label shows the file's Offset of 7.
    QCOMPARE(widget<QLabel>(&page, 4, "cmp")->text(), QStringLiteral("7"));
}

class RefusingPage : public KTestPage
{
public:
    using KTestPage::KTestPage;
    // The save calls this hook first; returning false stops it before the buffer is touched.
    bool check_before_write() override { return false; }
};

void tst_KCfgDevice::check_before_write_refusal()
{
    RefusingPage page(QStringLiteral("TST-100"), type_id, QString());
    QByteArray out("kept");
    QVERIFY(!page.run_save_config(out));
    // The refused save leaves the caller's buffer exactly as it was.
    QCOMPARE(out, QByteArray("kept"));
}

void tst_KCfgDevice::compare_with_file_marks_differing_rows()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    KTestPage page(QStringLiteral("TST-100"), type_id, QString());
    page.run_reset_defaults(false);

    QString text = defaults_text();
    // One value is changed in each of four sections, for rows 0 (Mode), 7 (Gain), 11 (Flags) and
    // 13 (Note); exactly these rows must come out marked.
    text.replace(QStringLiteral("Mode = 1"), QStringLiteral("Mode = 2"));
    text.replace(QStringLiteral("Gain = 1.5"), QStringLiteral("Gain = 2.5"));
    text.replace(QStringLiteral("Flags = 5"), QStringLiteral("Flags = 6"));
    text.replace(QStringLiteral("Note = 1"), QStringLiteral("Note = 0"));
    QFile file(dir.filePath(QStringLiteral("other.cfg")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toLatin1());
    file.close();
    // The file is reopened for reading; its name is what the compare shows in "cmp_dest".
    QVERIFY(file.open(QIODevice::ReadOnly));

    QVERIFY(page.run_compare_file(&file));
    // cmp_dest shows the file name without its directory.
    QCOMPARE(page.page->findChild<QLabel *>(QStringLiteral("cmp_dest"))->text(),
             QStringLiteral("other.cfg"));
    QCOMPARE(marked_rows(&page), (QList<int>{0, 7, 11, 13}));
    // Compare labels show the file's value the way the editor would: Mode 2 as its item text
    // "Fast", and Gain with three decimals.
    QCOMPARE(widget<QLabel>(&page, 0, "cmp")->text(), QStringLiteral("Fast"));
    QCOMPARE(widget<QLabel>(&page, 7, "cmp")->text(), QStringLiteral("2.500"));
    // Row 6 matches the file, yet its compare label is still shown; only the "h" mark depends on a
    // difference.
    QVERIFY(!widget<QWidget>(&page, 6, "cmp")->isHidden());
    // The keyless row has nothing to be compared with.
    QVERIFY(widget<QWidget>(&page, 14, "cmp")->isHidden());

    // run_end_compare clears every mark and hides both the compare labels and cmp_dest.
    page.run_end_compare(true);
    QCOMPARE(marked_rows(&page), QList<int>());
    QVERIFY(widget<QWidget>(&page, 0, "cmp")->isHidden());
    QVERIFY(page.page->findChild<QLabel *>(QStringLiteral("cmp_dest"))->isHidden());
}

void tst_KCfgDevice::compare_with_device_marks_differing_rows()
{
    KTestPage page(QStringLiteral("TST-100"), type_id, QString());
    MemoryProto device;
    device.memory.replace(10, 20, device_window());
    QVERIFY(page.run_read_cfg_from_device(&device));

    // Going from 0x85 to 0x05 clears only the top bit; of the rows read from byte 11, only row 3
    // changes.
    device.memory[11] = char(0x05);              // Alarm off
    device.memory[12] = char(0x01);              // Offset 1
    // The low byte goes from 0x56 to 0x57, so Pattern becomes 0x123457, shown in decimal in row
    // 10's label.
    device.memory.replace(25, 3, "\x57\x34\x12"); // Pattern + 1
    QVERIFY(page.run_compare_to_device(&device));
    QCOMPARE(page.page->findChild<QLabel *>(QStringLiteral("cmp_dest"))->text(),
             page.device_title);
    // The Offset byte 0x01 reads as 1 instead of -10, which marks row 4.
    QCOMPARE(marked_rows(&page), (QList<int>{3, 4, 10}));
    QCOMPARE(widget<QLabel>(&page, 10, "cmp")->text(), QString::number(0x123457));
    // Rows that live only in files are not compared with the device.
    QVERIFY(widget<QWidget>(&page, 13, "cmp")->isHidden());
}

void tst_KCfgDevice::plugins_present_their_models()
{
    MessageBoxAnswerer boxes;
    QPluginLoader first(QStringLiteral(TEST_DEVICE_PLUGIN_DIR "/fwtest_plug.so"));
    QPluginLoader second(QStringLiteral(TEST_DEVICE_PLUGIN_DIR "/fwtest2_plug.so"));
    // qobject_cast gives null if the library failed to load or does not implement
    // KDeviceInterface; errorString then tells why.
    auto a = qobject_cast<KDeviceInterface *>(first.instance());
    auto b = qobject_cast<KDeviceInterface *>(second.instance());
    QVERIFY2(a, qPrintable(first.errorString()));
    QVERIFY2(b, qPrintable(second.errorString()));

    QCOMPARE(a->device_list(), (QStringList{QStringLiteral("TST-100"), QStringLiteral("TST-200")}));
    QCOMPARE(b->device_list(), QStringList{QStringLiteral("TST-300")});
    QVERIFY(a->family_name() != b->family_name());
    QVERIFY(QFile::exists(a->group_picture()));
    QVERIFY(QFile::exists(b->group_picture()));
    // A plug-in creates only the models it lists, so the first one returns null for TST-300.
    QVERIFY(!a->create_device(QStringLiteral("TST-300")));

    // The scoped pointers own the created devices and delete them when the test ends.
    QScopedPointer<KDevice> d100(a->create_device(QStringLiteral("TST-100")));
    QScopedPointer<KDevice> d200(a->create_device(QStringLiteral("TST-200")));
    QScopedPointer<KDevice> d300(b->create_device(QStringLiteral("TST-300")));
    QCOMPARE(d100->type_id, 120);
    QCOMPARE(d200->type_id, 121);
    QCOMPARE(d300->type_id, 122);
    QVERIFY(QFile::exists(d300->model_picture()));

    // The first plug-in is built with the test key 00 01 ... 0F, the second
    // without a key.
    QByteArray plain = QByteArray("\x10") + char(120);
    for (int i = 0; i < 128; ++i)
        plain.append(char(i));
    quint32 key[4];
    testcipher::key_from_hex("000102030405060708090A0B0C0D0E0F", key);
    QByteArray file = testcipher::encipher_image(plain, key);
    MemoryProto proto;
    QVERIFY(d100->ask_can_upgrade());
    QVERIFY(d100->run_upgrade(&proto, file));
    // The upgrade sends two packets. After a 4-byte prefix, the second carries the last 64 bytes
    // of the plain image, from offset 66.
    QCOMPARE(proto.firmware_packets.size(), 2);
    QCOMPARE(proto.firmware_packets.at(1).mid(4), plain.mid(66));
    file = testcipher::encipher_image(plain, key);
    // The second plug-in has no key, so it refuses before sending any packet and raises one box.
    QVERIFY(!d300->run_upgrade(&proto, file));
    QCOMPARE(proto.firmware_packets.size(), 2);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("Firmware upgrade failed: this build of the program holds "
                                               "no firmware key for TST-300 devices!"));

    // Each plug-in writes its own table.
    d300->run_reset_defaults(false);
    QByteArray out;
    QVERIFY(d300->run_save_config(out));
    QCOMPARE(out, QByteArray("[Device]\r\nid = 122\r\nname = TST-300\r\n\r\n"
                             "[Serial]\r\nAddress = 8\r\nSpeed = 1\r\n\r\n"));

    // Their tables are sound: no box from the start-up check.
    QTest::qWait(1500);
    QCOMPARE(boxes.count(), 1);
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot in
// declaration order.
QTEST_MAIN(tst_KCfgDevice)
#include "tst_kcfgdevice.moc"
