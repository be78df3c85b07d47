/*
 * Qt Test cases that drive the YLM-308 gateway page (TYLM308) through its defaults, its two serial
 * faces (PLC and master), the big-endian words and per-face interval patterns of its device image,
 * the slave address table and its validator, the checks made before writing, the `[YLM_Addr]` line
 * in saved files, and the list stored from byte 111 on. Each test builds a fresh page, either
 * `OpenedPage<TYLM308>` or a bare `TYLM308`, so no state carries from one test to the next. The
 * helpers in the anonymous namespace read the table's editors and compare labels, and seed a
 * device image with known values. `MemoryProto` stands in for the device: it records every call
 * and can fail a chosen call of a kind. `MessageBoxAnswerer` collects the dialogs the page raises.
 * The last test runs the same read, write, save and compare path over a simulated USB link.
 */
#include "kparamdesc.h"
#include "ktarvo.h"
#include "kusbhid.h"
#include "kwidgettreeitem.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "openedpage.h"
#include "simtarvodevice.h"
#include "simusblink.h"
#include "tylm308.h"
#include "ui_ylm_308.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Model name given to every page here. `fileOfAnotherTypeChangesNothing` uses a different name to
// produce a file the page must refuse, and saved files carry this text on their `name =` line.
const QString gateway = QStringLiteral("YLM-308-100-000-100");

// Narrows each int to one char, so `{0x0B, 0xB8}` gives two bytes that read as the big-endian word
// 3000 (11 * 256 + 184).
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// Row 0 of this table holds one address editor per column. Row 1 exists only while a compare is
// shown.
QTableWidget *table_of(TYLM308 &page)
{
    return page.master_form->slave_addrs_table;
}

// `qobject_cast` yields null for an empty cell or for a non-editor widget, such as a compare
// label. `addresses()` relies on that to print "-".
QLineEdit *editor_at(TYLM308 &page, int column)
{
    return qobject_cast<QLineEdit *>(table_of(page)->cellWidget(0, column));
}

// The texts of the address editors; "-" for a column without one.
QStringList addresses(TYLM308 &page)
{
    QStringList out;
    for (int i = 0; i < table_of(page)->columnCount(); ++i) {
        QLineEdit *editor = editor_at(page, i);
        out << (editor ? editor->text() : QStringLiteral("-"));
    }
    return out;
}

// Both ends are inclusive: `numbers(1, 16)` gives "1" to "16", sixteen entries. When `from` is
// greater than `to` the list is empty.
QStringList numbers(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

// The texts of the compare row; "-" for a column without a label.
QStringList compare_row(TYLM308 &page)
{
    QStringList out;
    // Without a second row the result is empty. A comparison against an expected row then fails
    // plainly instead of reading cells that do not exist.
    if (table_of(page)->rowCount() < 2)
        return out;
    for (int i = 0; i < table_of(page)->columnCount(); ++i) {
        auto label = qobject_cast<QLabel *>(table_of(page)->cellWidget(1, i));
        out << (label ? label->text() : QStringLiteral("-"));
    }
    return out;
}

// The exact rich text the page is expected to show for a compared value that differs from the
// page. It must match character for character, including the space that opens the style attribute.
QString red(const QString &text)
{
    return QStringLiteral("<html><body><p><span style=\" font-weight:600; color:red\">") + text
           + QStringLiteral("</span></p></body></html>");
}

// Sets the column count to the list's size and hands over the texts, so an empty list leaves a
// table of zero columns.
void set_addresses(TYLM308 &page, const QStringList &list)
{
    page.set_slave_columns(list.size(), &list);
}

// A gateway's configuration as the device holds it: PLC address 5 at 9600
// baud, interval 10; master at 115200, interval 10; polling 200 ms; breaks
// 3000 and 10000; the list at 111.
void fill_gateway(QByteArray &memory, const QList<int> &list, int quantity)
{
    // Byte 1 is the PLC address that `deviceList` reads back as 5.
    memory.replace(1, 4, bytes({5, 0, 2, 2}));
    memory.replace(31, 3, bytes({0x8B, 0x02, 0x00}));
    memory[35] = 0;
    memory.replace(52, 3, bytes({4, 1, 1}));
    // 0x00C8 is 200, the polling time in big-endian order, as `bigEndianWords` shows for the same
    // bytes 56 and 57.
    memory.replace(56, 2, bytes({0x00, 0xC8}));
    // Byte 59 is the quantity. Tests that pass a list shorter than it rely on the list's own 0xFF
    // or on the page's response to a short read.
    memory[59] = char(quantity);
    memory[60] = 0;
    // Byte 61 holds the PLC break, 0x0BB8 = 3000. Byte 63 holds the master break, 0x2710 = 39 *
    // 256 + 16 = 10000.
    memory.replace(61, 2, bytes({0x0B, 0xB8}));
    memory.replace(63, 2, bytes({0x27, 0x10}));
    // The same master pattern that a fresh page writes, so the master face here stands at 115200
    // with interval 10.
    memory.replace(71, 3, bytes({0x36, 0x00, 0x05}));
    // Only the given entries are written, one per byte from 111. Memory beyond them keeps what it
    // held.
    for (int i = 0; i < list.size(); ++i)
        memory[111 + i] = char(list.at(i));
    // Byte 104 gets 34, the value the page's `type_id` holds and the one `endToEnd` reads back as
    // the device type.
    memory[104] = 34;
}

// Writes text into a file of a real temporary folder and opens it for
// reading, as the program hands a file to a compare.
bool open_file(QTemporaryDir &dir, QFile &file, const QByteArray &text)
{
    // Compares are expected to show this file name ("gateway.cfg") as the compare source.
    file.setFileName(dir.filePath(QStringLiteral("gateway.cfg")));
    // A short write counts as failure, just as a failed open does.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    // Closed and reopened read-only, so the page gets an open readable file that also has a real
    // name on disk it can reopen.
    file.close();
    return file.open(QIODevice::ReadOnly);
}

} // namespace

// Each private slot is one test. A slot ending in `_data` supplies the rows for the slot of the
// same name, which reads them with `QFETCH`.
class tst_Ylm308 : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void faces();
    void bigEndianWords_data();
    void bigEndianWords();
    void wordsInFiles();
    void intervals_data();
    void intervals();
    void compareDecodesEachFaceWithItsRate();
    void quantityChangesColumns_data();
    void quantityChangesColumns();
    void tableTakesTheHeightOfItsRows_data();
    void tableTakesTheHeightOfItsRows();
    void validator_data();
    void validator();
    void typedAddressMarksModified();
    void checksBeforeWriting_data();
    void checksBeforeWriting();
    void saveAppendsTheList();
    void parseList_data();
    void parseList();
    void loadTakesTheList_data();
    void loadTakesTheList();
    void fileOfAnotherTypeChangesNothing();
    void deviceList_data();
    void deviceList();
    void failedListRead();
    void writeSendsTheList();
    void compareWithDevice_data();
    void compareWithDevice();
    void failedListCompare();
    void compareWithFile_data();
    void compareWithFile();
    void endCompareAfterShortList();
    void endCompareFalseOnlyMovesFocus();
    void endToEnd();
};

void tst_Ylm308::defaults()
{
    OpenedPage<TYLM308> page(gateway);
    // Type 34 spans image bytes 1 to 73: one block of 73 bytes written at address 1.
    QCOMPARE(page.type_id, 34);
    QCOMPARE(page.image_base, quint16(1));
    QCOMPARE(page.image_span, quint16(73));
    QCOMPARE(table_of(page)->rowCount(), 1);
    QCOMPARE(addresses(page), numbers(1, 16));
    QCOMPARE(page.master_form->slave_qnty_spin->value(), 16);
    QCOMPARE(page.master_form->polling_time_spin->value(), 80);
    Ui::KSerial *plc = page.plc_face->form;
    QCOMPARE(plc->mb_address_spin->value(), 1);
    QCOMPARE(plc->baud_rate_combo->currentText(), QStringLiteral("19200"));
    QCOMPARE(plc->parity_combo->currentIndex(), 0);
    QCOMPARE(plc->stop_bits_combo->currentText(), QStringLiteral("1"));
    QCOMPARE(plc->mb_interval_spin->value(), 4);
    QCOMPARE(plc->line_term_combo->currentIndex(), 1);
    QCOMPARE(plc->mb_break_spin->value(), 3000);
    QCOMPARE(page.form->baud_rate_combo->currentText(), QStringLiteral("115200"));
    QCOMPARE(page.form->mb_interval_spin->value(), 10);
    QCOMPARE(page.form->mb_break_spin->value(), 3000);
    QCOMPARE(page.form->line_term_combo->currentIndex(), 1);
    QVERIFY(page.master_form->slave_addrs_h->isHidden());
    QVERIFY(page.master_form->cmp_dest->isHidden());
    QCOMPARE(page.master_form->slave_addrs_table->toolTip(),
             QStringLiteral("The address table of slaves connected to the line"));

    // The defaults written: the image of a fresh gateway.
    MemoryProto proto;
    // `MemoryProto` starts with its own memory, so only bytes the page writes are checked
    // afterwards.
    QVERIFY(page.run_write_eeprom(&proto));
    QCOMPARE(proto.memory.mid(1, 4), bytes({1, 1, 0, 1}));
    QCOMPARE(proto.memory.mid(31, 3), bytes({0x82, 0x00, 0x01}));
    // Worked bytes: 0x0050 is polling 80 at 56–57, 0xFF at 58, quantity 16 at 59, 1 at 60, then
    // two 0x0BB8 words, the PLC break and master break of 3000 each.
    QCOMPARE(proto.memory.mid(56, 9), bytes({0x00, 0x50, 0xFF, 16, 1, 0x0B, 0xB8, 0x0B, 0xB8}));
    QCOMPARE(proto.memory.mid(71, 3), bytes({0x36, 0x00, 0x05}));
    // Byte 5 lies inside the 73-byte block written from 1, so the page itself writes 0xFF there.
    QCOMPARE(proto.memory.at(5), char(0xFF)); // no row there
    // The addresses come from a separate write at 111, one byte per column.
    QCOMPARE(proto.memory.mid(111, 16), bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));

    // A reset restores the positional addresses 1 to 16.
    QVERIFY(page.run_reset_defaults(false));
    QCOMPARE(addresses(page), numbers(1, 16));
}

void tst_Ylm308::faces()
{
    OpenedPage<TYLM308> page(gateway);
    page.page->show();
    Ui::KSerial *master = page.form;
    Ui::KSerial *plc = page.plc_face->form;

    // The master line has no address of its own.
    QVERIFY(master->mb_address_spin->isHidden());
    QVERIFY(master->mb_address_label->isHidden());
    // The master's address editor is absent from the tree, while the PLC's is present.
    QVERIFY(!page.tree_root->find_by_editor(master->mb_address_spin));
    QVERIFY(!plc->mb_address_spin->isHidden());
    QVERIFY(page.tree_root->find_by_editor(plc->mb_address_spin));

    for (Ui::KSerial *f : {master, plc}) {
        QVERIFY(!f->line_term_combo->isHidden());
        QVERIFY(!f->mb_break_spin->isHidden());
        QVERIFY(f->mb_crc_errors_reaction_combo->isHidden());
        QVERIFY(f->mb_link_check_combo->isHidden());
        QVERIFY(f->mb_fault_status_combo->isHidden());
        // The `_h` marks and `_cmp` labels appear only during a compare.
        QVERIFY(f->line_term_h->isHidden()); // marks only in compare mode
        QVERIFY(f->mb_break_cmp->isHidden());
        // Both faces offer the same five baud rates.
        QCOMPARE(f->baud_rate_combo->count(), 5);
    }
    QCOMPARE(master->mb_interval_spin->minimum(), 10);
    QCOMPARE(plc->mb_interval_spin->minimum(), 4);
    // 9 is below the master minimum, so the spin box clamps it to 10. Likewise the PLC break of
    // 400 becomes 410.
    master->mb_interval_spin->setValue(9);
    QCOMPARE(master->mb_interval_spin->value(), 10);
    QCOMPARE(master->mb_break_spin->minimum(), 100);
    QCOMPARE(master->mb_break_spin->maximum(), 10000);
    QCOMPARE(master->mb_break_spin->singleStep(), 10);
    QCOMPARE(plc->mb_break_spin->minimum(), 410);
    QCOMPARE(plc->mb_break_spin->singleStep(), 1);
    plc->mb_break_spin->setValue(400);
    QCOMPARE(plc->mb_break_spin->value(), 410);
}

void tst_Ylm308::bigEndianWords_data()
{
    QTest::addColumn<int>("plc_break");
    QTest::addColumn<int>("polling");
    QTest::addColumn<int>("master_break");
    QTest::addColumn<QByteArray>("at56"); // 56-57, then 61-62, 63-64
    QTest::addColumn<QByteArray>("at61");

    // Each row feeds three edited values and expects their big-endian words: polling at 56–57,
    // then the PLC break at 61–62 and the master break at 63–64.
    QTest::newRow("3000, 80, 3000") << 3000 << 80 << 3000 << bytes({0x00, 0x50})
                                    << bytes({0x0B, 0xB8, 0x0B, 0xB8});
    // Polling 1 gives 0x0001. The master break of 100 gives 0x0064.
    QTest::newRow("10000, 1, 100") << 10000 << 1 << 100 << bytes({0x00, 0x01})
                                   << bytes({0x27, 0x10, 0x00, 0x64});
    // The PLC break of 410 gives 0x019A (1 * 256 + 154). Both 10000 values give 0x2710.
    QTest::newRow("410, 10000, 10000") << 410 << 10000 << 10000 << bytes({0x27, 0x10})
                                       << bytes({0x01, 0x9A, 0x27, 0x10});
}

void tst_Ylm308::bigEndianWords()
{
    QFETCH(int, plc_break);
    QFETCH(int, polling);
    QFETCH(int, master_break);
    QFETCH(QByteArray, at56);
    QFETCH(QByteArray, at61);

    OpenedPage<TYLM308> page(gateway);
    page.plc_face->form->mb_break_spin->setValue(plc_break);
    page.form->mb_break_spin->setValue(master_break);
    page.master_form->polling_time_spin->setValue(polling);
    MemoryProto proto;
    QVERIFY(page.run_write_eeprom(&proto));
    QCOMPARE(proto.memory.mid(56, 2), at56);
    QCOMPARE(proto.memory.mid(61, 4), at61);

    // A bare page reads the same memory back, so the write and the read must agree on every word.
    TYLM308 reader(gateway);
    QVERIFY(reader.run_read_cfg_from_device(&proto));
    QCOMPARE(reader.plc_face->form->mb_break_spin->value(), plc_break);
    QCOMPARE(reader.form->mb_break_spin->value(), master_break);
    QCOMPARE(reader.master_form->polling_time_spin->value(), polling);
}

void tst_Ylm308::wordsInFiles()
{
    OpenedPage<TYLM308> page(gateway);
    QByteArray text;
    QVERIFY(page.run_save_config(text));
    // The saved text has a slave section. The PLC interval 4 and the master interval 10 each
    // appear on their own line.
    QVERIFY(text.contains("[Slave]\r\n"));
    QVERIFY(text.contains("Break timeout = 3000\r\n"));
    QVERIFY(text.contains("Polling time = 80\r\n"));
    QVERIFY(text.contains("Interframe interval = 4\r\n"));
    QVERIFY(text.contains("Interframe interval = 10\r\n"));
    QVERIFY(text.contains("Stop bit index = 1\r\n"));

    QByteArray changed = text;
    // Only the polling value is edited in the text. Loading it must reach the image as 0x00FA,
    // which is 250.
    changed.replace("Polling time = 80", "Polling time = 250");
    TYLM308 loaded(gateway);
    QVERIFY(loaded.run_load_config(changed));
    QCOMPARE(loaded.master_form->polling_time_spin->value(), 250);
    MemoryProto proto;
    QVERIFY(loaded.run_write_eeprom(&proto));
    QCOMPARE(proto.memory.mid(56, 2), bytes({0x00, 0xFA}));
}

void tst_Ylm308::intervals_data()
{
    QTest::addColumn<bool>("plc");
    QTest::addColumn<QString>("baud");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("image");
    // The PLC pattern sits at 31 and the master pattern at 71. Each row pairs a baud rate and
    // interval with the three bytes the page is expected to write.
    QTest::newRow("PLC 19200, 4") << true << "19200" << 4 << 31 << bytes({0x82, 0x00, 0x01});
    QTest::newRow("PLC 9600, 10") << true << "9600" << 10 << 31 << bytes({0x8B, 0x02, 0x00});
    QTest::newRow("master 115200, 10") << false << "115200" << 10 << 71 << bytes({0x36, 0x00, 0x05});
    QTest::newRow("master 115200, 100") << false << "115200" << 100 << 71 << bytes({0x1F, 0x02, 0xF7});
}

// Each face's interval goes with its own baud rate; the other face's
// pattern does not move.
void tst_Ylm308::intervals()
{
    QFETCH(bool, plc);
    QFETCH(QString, baud);
    QFETCH(int, interval);
    QFETCH(int, address);
    QFETCH(QByteArray, image);

    OpenedPage<TYLM308> page(gateway);
    Ui::KSerial *face = plc ? page.plc_face->form : page.form;
    face->baud_rate_combo->setCurrentText(baud);
    face->mb_interval_spin->setValue(interval);
    MemoryProto proto;
    QVERIFY(page.run_write_eeprom(&proto));
    QCOMPARE(proto.memory.mid(address, 3), image);
    // The face that was not edited must still hold its default pattern.
    const int other = plc ? 71 : 31;
    QCOMPARE(proto.memory.mid(other, 3), plc ? bytes({0x36, 0x00, 0x05}) : bytes({0x82, 0x00, 0x01}));

    TYLM308 reader(gateway);
    QVERIFY(reader.run_read_cfg_from_device(&proto));
    Ui::KSerial *read_face = plc ? reader.plc_face->form : reader.form;
    QCOMPARE(read_face->baud_rate_combo->currentText(), baud);
    QCOMPARE(read_face->mb_interval_spin->value(), interval);
}

void tst_Ylm308::compareDecodesEachFaceWithItsRate()
{
    MemoryProto proto;
    fill_gateway(proto.memory, {3, 4}, 2);
    // The device holds PLC 9600/10 and master 115200/10. The page's master is moved to 9600, so
    // neither face's rate on the page matches the device. The compare labels must still show the
    // device's own rate and interval for each face.
    OpenedPage<TYLM308> page(gateway); // PLC at 19200 and master at 115200 on the page
    page.form->baud_rate_combo->setCurrentText(QStringLiteral("9600"));
    page.page->show();

    QVERIFY(page.run_compare_to_device(&proto));
    QCOMPARE(page.plc_face->form->baud_rate_cmp->text(), QStringLiteral("9600"));
    QCOMPARE(page.plc_face->form->mb_interval_cmp->text(), QStringLiteral("10"));
    QCOMPARE(page.form->baud_rate_cmp->text(), QStringLiteral("115200"));
    QCOMPARE(page.form->mb_interval_cmp->text(), QStringLiteral("10"));
    QCOMPARE(page.plc_face->form->mb_break_cmp->text(), QStringLiteral("3000"));
    QCOMPARE(page.form->mb_break_cmp->text(), QStringLiteral("10000"));
    QCOMPARE(page.master_form->polling_time_cmp->text(), QStringLiteral("200"));
    QCOMPARE(page.master_form->cmp_dest->text(), QStringLiteral("Device settings"));
    QCOMPARE(page.form->cmp_dest->text(), QStringLiteral("Device settings"));
    QCOMPARE(page.plc_face->form->cmp_dest->text(), QStringLiteral("Device settings"));
    // The compare source is visible on the shown page, not just set.
    QVERIFY(page.master_form->cmp_dest->isVisibleTo(page.page));
    // The editors keep the page's own values.
    QCOMPARE(page.plc_face->form->baud_rate_combo->currentText(), QStringLiteral("19200"));
    QCOMPARE(page.plc_face->form->mb_interval_spin->value(), 4);
}

void tst_Ylm308::quantityChangesColumns_data()
{
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QStringList>("expected");
    // Growing to 18 keeps the edited "20" and "21" and numbers the new columns 17 and 18 by
    // position.
    QTest::newRow("16 to 18") << 18 << (QStringList{"20", "21"} + numbers(3, 16) + QStringList{"17", "18"});
    // Shrinking to 10 keeps the first ten columns.
    QTest::newRow("16 to 10") << 10 << (QStringList{"20", "21"} + numbers(3, 10));
    QTest::newRow("16 to 1") << 1 << QStringList{"20"};
}

// A growing quantity keeps the addresses and numbers the new columns by
// position; a shrinking one drops the last columns.
void tst_Ylm308::quantityChangesColumns()
{
    QFETCH(int, quantity);
    QFETCH(QStringList, expected);
    OpenedPage<TYLM308> page(gateway);
    editor_at(page, 0)->setText(QStringLiteral("20"));
    editor_at(page, 1)->setText(QStringLiteral("21"));
    page.master_form->slave_qnty_spin->setValue(quantity);
    QCOMPARE(addresses(page), expected);
    QCOMPARE(table_of(page)->columnCount(), quantity);
}

void tst_Ylm308::tableTakesTheHeightOfItsRows_data()
{
    QTest::addColumn<int>("quantity");
    // The compared rows use a device holding two entries while the page shows sixteen.
    QTest::addColumn<bool>("compare"); // with a device of two entries
    QTest::newRow("1 slave") << 1 << false;
    QTest::newRow("16 slaves") << 16 << false;
    QTest::newRow("60 slaves") << 60 << false;
    QTest::newRow("16 slaves, compared") << 16 << true;
}

// On a page far taller than its rows the address table is no taller than its
// header, rows and bars, and its label stands level with it.
void tst_Ylm308::tableTakesTheHeightOfItsRows()
{
    QFETCH(int, quantity);
    QFETCH(bool, compare);
    MemoryProto proto;
    fill_gateway(proto.memory, {7, 9}, 2);
    OpenedPage<TYLM308> page(gateway);
    // A page far taller than the table, so any extra height would have to come from the table
    // stretching.
    page.page->resize(1000, 700);
    page.page->show();
    // Geometry is only settled once the window is exposed. `processEvents` below lets the layout
    // catch up after the quantity change and the compare.
    QVERIFY(QTest::qWaitForWindowExposed(page.page));
    page.master_form->slave_qnty_spin->setValue(quantity);
    if (compare)
        QVERIFY(page.run_compare_to_device(&proto));
    QCoreApplication::processEvents();

    QTableWidget *table = table_of(page);
    QCOMPARE(table->rowCount(), compare ? 2 : 1);
    // The expected height is the header, both frame edges, every row, and the horizontal bar when
    // one is shown. No vertical bar may be needed.
    int height = table->horizontalHeader()->height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    if (table->horizontalScrollBar()->isVisible())
        height += table->horizontalScrollBar()->height();
    QVERIFY(!table->verticalScrollBar()->isVisible());
    QCOMPARE(table->height(), height);
    const QRect label = page.master_form->slave_addrs_label->geometry();
    // Label and table centres may differ by at most one pixel.
    QVERIFY(qAbs(label.center().y() - table->geometry().center().y()) <= 1);
}

void tst_Ylm308::validator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("emitted");
    // An empty text is Intermediate so the editor can be cleared while typing. It does not count
    // as an address.
    QTest::newRow("empty") << "" << int(QValidator::Intermediate) << false;
    // The range is 1 to 247. Zero, a sign, a blank, a leading zero, letters or a comma are all
    // refused outright.
    QTest::newRow("0") << "0" << int(QValidator::Invalid) << false;
    QTest::newRow("+5") << "+5" << int(QValidator::Invalid) << false;
    QTest::newRow("blank 7") << " 7" << int(QValidator::Invalid) << false;
    QTest::newRow("248") << "248" << int(QValidator::Invalid) << false;
    QTest::newRow("300") << "300" << int(QValidator::Invalid) << false;
    QTest::newRow("1000") << "1000" << int(QValidator::Invalid) << false;
    QTest::newRow("-5") << "-5" << int(QValidator::Invalid) << false;
    QTest::newRow("07") << "07" << int(QValidator::Invalid) << false;
    QTest::newRow("2a") << "2a" << int(QValidator::Invalid) << false;
    QTest::newRow("1,5") << "1,5" << int(QValidator::Invalid) << false;
    // Only Acceptable texts emit `accepted`, once per call.
    QTest::newRow("247") << "247" << int(QValidator::Acceptable) << true;
    QTest::newRow("1") << "1" << int(QValidator::Acceptable) << true;
    QTest::newRow("24") << "24" << int(QValidator::Acceptable) << true;
}

void tst_Ylm308::validator()
{
    QFETCH(QString, text);
    QFETCH(int, state);
    QFETCH(bool, emitted);
    TAddrValidator validator(1, 247);
    QSignalSpy spy(&validator, &TAddrValidator::accepted);
    // The cursor position is put at the end of the text, as after typing.
    int pos = text.size();
    QCOMPARE(int(validator.validate(text, pos)), state);
    QCOMPARE(spy.count(), emitted ? 1 : 0);
}

void tst_Ylm308::typedAddressMarksModified()
{
    OpenedPage<TYLM308> page(gateway);
    page.page->show();
    // Blocked signals would stop `accepted` from reaching `modified`.
    QVERIFY(!page.addr_validator.signalsBlocked());
    QSignalSpy modified(&page, &KDevice::modified);
    QLineEdit *editor = editor_at(page, 2);
    editor->clear();
    // Clearing may itself emit signals, so the spy is emptied after it.
    modified.clear();
    // "2" and "24" are acceptable, so each marks the page modified. "248" is invalid and the line
    // edit rejects the last key.
    QTest::keyClicks(editor, QStringLiteral("248"));
    QCOMPARE(editor->text(), QStringLiteral("24")); // the 8 is refused
    const int after_24 = modified.count();
    QVERIFY(after_24 > 0);
    editor->clear();
    modified.clear();
    // The key "0" is refused, so the text stays empty and nothing is marked.
    QTest::keyClicks(editor, QStringLiteral("0"));
    QCOMPARE(editor->text(), QString());
    QCOMPARE(modified.count(), 0);
    QTest::keyClicks(editor, QStringLiteral("247"));
    QCOMPARE(editor->text(), QStringLiteral("247"));
    QVERIFY(modified.count() > 0);
}

void tst_Ylm308::checksBeforeWriting_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("message");
    // Columns 2 and 5 both hold "9". The message names the pair by column number, lower first.
    QStringList equal = numbers(1, 8);
    equal[1] = "9";
    equal[4] = "9";
    QTest::newRow("columns 2 and 5 equal") << equal
        << "Slave addresses 2 and 5 is equal. Writing that data is not possible!";
    // Column 4 also empty: the empty column is reported instead of the pair, since 4 is reached
    // before the second 9 at column 5.
    QStringList empty_too = equal;
    empty_too[3] = "";
    QTest::newRow("column 4 empty comes first") << empty_too
        << "Slave address 4 is empty. Writing that data is not possible!";
    // Each text that the validator refuses, put into column 3, is reported as incorrect.
    for (const char *bad : {"300", "0", "abc", "248", "+5", " 7", "07"}) {
        QStringList list = numbers(1, 6);
        list[2] = QString::fromLatin1(bad);
        QTest::newRow(qPrintable(QStringLiteral("column 3 holds '%1'").arg(bad))) << list
            << "Slave address 3 is incorrect. Writing that data is not possible!";
    }
    // A duplicate is found against any earlier column, not just the neighbour: here columns 1 and
    // 4.
    QStringList fourth = {"7", "8", "9", "7"};
    QTest::newRow("fourth equal to the first") << fourth
        << "Slave addresses 1 and 4 is equal. Writing that data is not possible!";
}

// Writing and saving check the table first; a refusal writes nothing at all.
void tst_Ylm308::checksBeforeWriting()
{
    QFETCH(QStringList, list);
    QFETCH(QString, message);
    OpenedPage<TYLM308> page(gateway);
    set_addresses(page, list);
    QProgressBar bar;
    // The bar receives the refusal message as its format text.
    page.set_progress_bar(&bar);

    MessageBoxAnswerer boxes;
    MemoryProto proto;
    QVERIFY(!page.run_write_eeprom(&proto));
    // A refused write makes no device call at all.
    QVERIFY(proto.calls.isEmpty());
    QByteArray out = "kept";
    // A refused save leaves the caller's buffer untouched.
    QVERIFY(!page.run_save_config(out));
    QCOMPARE(out, QByteArray("kept"));

    // One critical box per refused attempt, the write and the save.
    QCOMPARE(boxes.count(), 2);
    for (const MessageBoxAnswerer::Box &box : qAsConst(boxes.boxes)) {
        QCOMPARE(box.title, QStringLiteral("Data is incorrect"));
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, QMessageBox::Critical);
    }
    QCOMPARE(bar.format(), message);
}

void tst_Ylm308::saveAppendsTheList()
{
    OpenedPage<TYLM308> page(gateway);
    set_addresses(page, {"1", "2", "120"});
    QByteArray text;
    QVERIFY(page.run_save_config(text));
    // Each address is right-justified in four characters ("   1", "   2", " 120"), and a blank
    // line precedes the section.
    QVERIFY2(text.endsWith("\r\n\r\n[YLM_Addr]\r\nYLM_Addr =   1   2 120\r\n"), text.constData());
    QVERIFY(text.startsWith("[Device]\r\nid = 34\r\nname = YLM-308-100-000-100\r\n"));

    TYLM308 loaded(gateway);
    QVERIFY(loaded.run_load_config(text));
    QCOMPARE(addresses(loaded), QStringList({"1", "2", "120"}));

    // No columns: the line without fields, loaded back as an empty table.
    set_addresses(page, {});
    QVERIFY(page.run_save_config(text));
    QVERIFY(text.endsWith("[YLM_Addr]\r\nYLM_Addr =\r\n"));
    QVERIFY(loaded.run_load_config(text));
    QCOMPARE(table_of(loaded)->columnCount(), 0);

    // Sixty addresses: a line of 10 + 240 characters.
    set_addresses(page, numbers(188, 247));
    QVERIFY(page.run_save_config(text));
    // The search starts from the last key so that only the address line is measured.
    const QByteArray line = text.mid(text.lastIndexOf("YLM_Addr ="));
    QCOMPARE(line.size(), 10 + 240 + 2);
    QVERIFY(loaded.run_load_config(text));
    QCOMPARE(addresses(loaded), numbers(188, 247));
}

void tst_Ylm308::parseList_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("CR LF") << QByteArray("[YLM_Addr]\r\nYLM_Addr =  12   3\r\n") << true
                           << QStringList{"12", "3"};
    QTest::newRow("LF alone") << QByteArray("[YLM_Addr]\nYLM_Addr =  12   3\n") << true
                              << QStringList{"12", "3"};
    QTest::newRow("end of text") << QByteArray("YLM_Addr =   1   2 120") << true
                                 << QStringList{"1", "2", "120"};
    QTest::newRow("other lines follow") << QByteArray("YLM_Addr =   7\r\n[Other]\r\nx = 1\r\n") << true
                                        << QStringList{"7"};
    // The value is cut into four-character fields after the equals sign and blanks are dropped
    // inside each. " 1 2 3  4" splits into " 1 2", " 3  " and "4", giving "12", "3" and "4".
    QTest::newRow("grid from the equals sign") << QByteArray("YLM_Addr = 1 2 3  4\r\n") << true
                                               << QStringList{"12", "3", "4"};
    // Fields are taken as text, not checked. Checking is left to writing.
    QTest::newRow("text in a field") << QByteArray("YLM_Addr = abc 300\r\n") << true
                                     << QStringList{"abc", "300"};
    QTest::newRow("nothing after the key") << QByteArray("YLM_Addr =\r\n") << true << QStringList{};
    // The explicit length 21 keeps the embedded NUL: 10 for the key, 4 for "   5", 1 for the NUL,
    // 4 for "   6", and 2 for CR LF. Parsing stops at the NUL.
    QTest::newRow("NUL ends the value") << QByteArray("YLM_Addr =   5\0   6\r\n", 21) << true
                                        << QStringList{"5"};
    // The device holds 60 addresses (111 to 170): a longer line, which only a
    // broken file has, gives its first 60, so that a write stays within them.
    QByteArray long_line("YLM_Addr =");
    QStringList first_60;
    for (int i = 1; i <= 62; ++i) {
        long_line += QByteArray::number(i).rightJustified(4, ' ');
        if (i <= 60)
            first_60 << QString::number(i);
    }
    QTest::newRow("more than the device holds") << long_line << true << first_60;
    // Without a space before the equals sign the key is not found.
    QTest::newRow("no key") << QByteArray("[YLM_Addr]\r\nYLM_Addr=1\r\n") << false << QStringList{};
    QTest::newRow("empty") << QByteArray() << false << QStringList{};
}

void tst_Ylm308::parseList()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, found);
    QFETCH(QStringList, list);
    // Output is seeded with "stale": the parse must replace it even when the key is missing.
    QStringList out{"stale"};
    QCOMPARE(TYLM308::parse_slave_addresses(text, out), found);
    QCOMPARE(out, list);
}

void tst_Ylm308::loadTakesTheList_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("line with CR LF") << QByteArray("[YLM_Addr]\r\nYLM_Addr =  12   3\r\n")
                                     << QStringList{"12", "3"};
    QTest::newRow("line with LF") << QByteArray("[YLM_Addr]\nYLM_Addr =  12   3\n")
                                  << QStringList{"12", "3"};
    // Without the line the quantity decides, and the addresses are those a
    // fresh page shows, not the one typed before the file.
    QTest::newRow("no line: the quantity decides") << QByteArray() << numbers(1, 5);
}

void tst_Ylm308::loadTakesTheList()
{
    QFETCH(QByteArray, tail);
    QFETCH(QStringList, expected);
    OpenedPage<TYLM308> source(gateway);
    source.master_form->slave_qnty_spin->setValue(5);
    QByteArray text;
    QVERIFY(source.run_save_config(text));
    // The source's own address section is cut off and replaced by each row's tail.
    text.truncate(text.indexOf("[YLM_Addr]"));
    text += tail;

    OpenedPage<TYLM308> page(gateway);
    // A typed "40" before loading must not survive. Without a list line the loaded quantity of 5
    // rebuilds positional addresses.
    editor_at(page, 0)->setText(QStringLiteral("40"));
    QVERIFY(page.run_load_config(text));
    QCOMPARE(addresses(page), expected);
    // The quantity comes from the file's settings even when its list holds only two entries.
    QCOMPARE(page.master_form->slave_qnty_spin->value(), 5);
}

void tst_Ylm308::fileOfAnotherTypeChangesNothing()
{
    // Same page class, different model name, so the saved file belongs to another type.
    OpenedPage<TYLM308> other(QStringLiteral("YLM-308-110-000-110"));
    other.master_form->slave_qnty_spin->setValue(3);
    set_addresses(other, {"7", "8", "9"});
    other.master_form->polling_time_spin->setValue(500);
    QByteArray text;
    QVERIFY(other.run_save_config(text));

    OpenedPage<TYLM308> page(gateway);
    MessageBoxAnswerer boxes;
    QSignalSpy modified(&page, &KDevice::modified);
    // The load is refused with one box, and the page keeps its addresses, its polling time and its
    // unmodified state.
    QVERIFY(!page.run_load_config(text));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("Incompatible config file!"));
    QCOMPARE(addresses(page), numbers(1, 16));
    QCOMPARE(page.master_form->polling_time_spin->value(), 80);
    QCOMPARE(modified.count(), 0);

    QTemporaryDir dir;
    QFile file;
    QVERIFY(open_file(dir, file, text));
    // A compare with the same file is refused too, and no compare row appears.
    QVERIFY(!page.run_compare_file(&file));
    QCOMPARE(table_of(page)->rowCount(), 1);
}

void tst_Ylm308::deviceList_data()
{
    QTest::addColumn<QList<int>>("stored"); // bytes at 111 on
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QStringList>("expected");
    // Reading stops at the first 0xFF, here after two entries.
    QTest::newRow("third byte FF") << QList<int>{10, 20, 0xFF, 30} << 16 << QStringList{"10", "20"};
    QTest::newRow("quantity ends it") << QList<int>{10, 20, 30, 40} << 3 << QStringList{"10", "20", "30"};
    QTest::newRow("first byte FF") << QList<int>{0xFF} << 16 << QStringList{};
    // An empty list here stands for 1 to 60, filled in by the test itself.
    QTest::newRow("sixty") << QList<int>{} << 60 << numbers(1, 60);
}

// The list runs as far as the quantity says, or to the first 0xFF; the
// quantity editor keeps what the device said.
void tst_Ylm308::deviceList()
{
    QFETCH(QList<int>, stored);
    QFETCH(int, quantity);
    QFETCH(QStringList, expected);
    if (stored.isEmpty()) {
        for (int i = 1; i <= 60; ++i)
            stored << i;
    }
    MemoryProto proto;
    fill_gateway(proto.memory, stored, quantity);
    OpenedPage<TYLM308> page(gateway);
    QVERIFY(page.run_read_cfg_from_device(&proto));
    QCOMPARE(addresses(page), expected);
    QCOMPARE(page.master_form->slave_qnty_spin->value(), quantity);
    QCOMPARE(page.plc_face->form->mb_address_spin->value(), 5);
    // Two reads: the image block first, then the list at 111. The list read is sized by the
    // device's quantity even when an early 0xFF ends the list.
    const QList<MemoryProto::Call> reads = proto.calls_of(MemoryProto::ReadCfgBlock);
    QCOMPARE(reads.size(), 2);
    QCOMPARE(reads.at(1).address, quint16(111));
    QCOMPARE(reads.at(1).size, quantity);
}

void tst_Ylm308::failedListRead()
{
    MemoryProto proto;
    fill_gateway(proto.memory, {10, 20}, 16);
    // `fail` with an index fails that call of the kind, counting from zero: here the second read.
    proto.fail(MemoryProto::ReadCfgBlock, 1); // the block comes, the list does not
    OpenedPage<TYLM308> page(gateway);
    QProgressBar bar;
    page.set_progress_bar(&bar);
    MessageBoxAnswerer boxes;
    QVERIFY(!page.run_read_cfg_from_device(&proto));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("Read device failed!"));
    QCOMPARE(boxes.last().title, QStringLiteral("Error"));
    // The list is read before the page takes the block: the page is as it
    // was, the block's values not half shown beside the old list.
    QCOMPARE(addresses(page), numbers(1, 16));
    QCOMPARE(page.plc_face->form->mb_address_spin->value(), 1);

    // A failed block read changes nothing at all and reads no list.
    MemoryProto silent;
    // Without an index the first read already fails.
    silent.fail(MemoryProto::ReadCfgBlock);
    TYLM308 other(gateway);
    QVERIFY(!other.run_read_cfg_from_device(&silent));
    QCOMPARE(boxes.count(), 2);
    // A failed block read is not followed by a list read.
    QCOMPARE(silent.count(MemoryProto::ReadCfgBlock), 1);
    QCOMPARE(other.plc_face->form->mb_address_spin->value(), 1);
    QCOMPARE(addresses(other), numbers(1, 16));
}

void tst_Ylm308::writeSendsTheList()
{
    OpenedPage<TYLM308> page(gateway);
    set_addresses(page, {"1", "2", "120", "247"});
    MemoryProto proto;
    // Byte 115 directly follows the four entries at 111 to 114. It must keep 0x42, proving the
    // page writes no terminator.
    proto.memory[115] = 0x42;
    QVERIFY(page.run_write_eeprom(&proto));
    const QList<MemoryProto::Call> writes = proto.calls_of(MemoryProto::WriteCfgBlock);
    QCOMPARE(writes.size(), 2);
    QCOMPARE(writes.at(0).address, quint16(1));
    // The first write carries the whole 73-byte image, the second only the addresses.
    QCOMPARE(writes.at(0).data.size(), 73);
    QCOMPARE(writes.at(1).address, quint16(111));
    QCOMPARE(writes.at(1).data, bytes({1, 2, 120, 247}));
    QCOMPARE(proto.memory.at(115), char(0x42)); // no end byte

    // A failed block write leaves the list unwritten; a failed list write
    // is the result. Each is reported once.
    MessageBoxAnswerer boxes;
    MemoryProto refusing;
    refusing.fail(MemoryProto::WriteCfgBlock);
    QVERIFY(!page.run_write_eeprom(&refusing));
    // When the block write fails, the list write is not attempted.
    QCOMPARE(refusing.count(MemoryProto::WriteCfgBlock), 1);
    QCOMPARE(boxes.count(), 1);
    MemoryProto list_refused;
    // The second write, the list, fails here after the block succeeds.
    list_refused.fail(MemoryProto::WriteCfgBlock, 1);
    QVERIFY(!page.run_write_eeprom(&list_refused));
    QCOMPARE(list_refused.count(MemoryProto::WriteCfgBlock), 2);
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.last().text, QStringLiteral("Hardware fault or protocol error!"));
}

void tst_Ylm308::compareWithDevice_data()
{
    QTest::addColumn<QList<int>>("device");
    QTest::addColumn<bool>("indicator");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<int>("columns");

    QList<int> same;
    QStringList same_row;
    for (int i = 1; i <= 16; ++i) {
        same << i;
        same_row << QString::number(i);
    }
    QTest::newRow("equal") << same << false << same_row << 16;
    QList<int> one_differs = same;
    one_differs[5] = 99;
    QStringList one_row = same_row;
    one_row[5] = red("99");
    QTest::newRow("one differs") << one_differs << true << one_row << 16;
    // The device holds ten entries while the page shows sixteen. Columns 11 to 16 get no compare
    // label and the mark is shown.
    QStringList ten_row = same_row.mid(0, 10);
    for (int i = 10; i < 16; ++i)
        ten_row << "-";
    QTest::newRow("ten equal of sixteen") << same.mid(0, 10) << true << ten_row << 16;
    // The device holds twenty entries: the table grows to twenty columns and the four extra
    // entries show red.
    QList<int> twenty = same;
    QStringList twenty_row = same_row;
    for (int i = 17; i <= 20; ++i) {
        twenty << i;
        twenty_row << red(QString::number(i));
    }
    QTest::newRow("twenty") << twenty << true << twenty_row << 20;
}

void tst_Ylm308::compareWithDevice()
{
    QFETCH(QList<int>, device);
    QFETCH(bool, indicator);
    QFETCH(QStringList, row);
    QFETCH(int, columns);

    MemoryProto proto;
    // The device's quantity is set to its list length, so the list read must ask for exactly that
    // many bytes.
    fill_gateway(proto.memory, device, device.size());
    OpenedPage<TYLM308> page(gateway);
    page.page->show();
    QVERIFY(page.run_compare_to_device(&proto));
    QCOMPARE(page.master_form->slave_qnty_cmp->text(), QString::number(device.size()));
    QCOMPARE(table_of(page)->rowCount(), 2);
    QCOMPARE(table_of(page)->columnCount(), columns);
    QCOMPARE(compare_row(page), row);
    QCOMPARE(page.master_form->slave_addrs_h->isVisibleTo(page.page), indicator);
    const QList<MemoryProto::Call> reads = proto.calls_of(MemoryProto::ReadCfgBlock);
    QCOMPARE(reads.last().address, quint16(111));
    QCOMPARE(reads.last().size, device.size());

    // Ending the compare with true drops the compare row, restores the page's sixteen addresses,
    // hides every compare mark and source, and clears compare mode.
    page.run_end_compare(true);
    QCOMPARE(table_of(page)->rowCount(), 1);
    QCOMPARE(addresses(page), numbers(1, 16));
    QVERIFY(page.master_form->slave_addrs_h->isHidden());
    QVERIFY(page.master_form->cmp_dest->isHidden());
    QVERIFY(page.form->cmp_dest->isHidden());
    QVERIFY(page.plc_face->form->cmp_dest->isHidden());
    QVERIFY(!page.tree_root->compare_mode);
}

void tst_Ylm308::failedListCompare()
{
    MemoryProto proto;
    fill_gateway(proto.memory, {1, 2}, 2);
    // The list read fails after the block read has succeeded.
    proto.fail(MemoryProto::ReadCfgBlock, 1);
    OpenedPage<TYLM308> page(gateway);
    MessageBoxAnswerer boxes;
    QVERIFY(!page.run_compare_to_device(&proto));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("Read device failed!"));
    // Both reads come first: the page is not left half compared.
    QVERIFY(!page.tree_root->compare_mode);
    QVERIFY(page.master_form->cmp_dest->isHidden());
    QCOMPARE(table_of(page)->rowCount(), 1);
    QCOMPARE(addresses(page), numbers(1, 16));
    const QList<MemoryProto::Call> reads = proto.calls_of(MemoryProto::ReadCfgBlock);
    QCOMPARE(reads.size(), 2);
    QCOMPARE(reads.last().address, quint16(111));
    // The list read uses the device's quantity of 2, not the page's 16.
    QCOMPARE(reads.last().size, 2); // the device's quantity

    // A compared quantity above sixty reads sixty entries.
    MemoryProto big;
    QList<int> many;
    for (int i = 1; i <= 60; ++i)
        many << i;
    // A quantity of 200 is limited to sixty entries, both for the read and for the columns shown.
    fill_gateway(big.memory, many, 200);
    TYLM308 other(gateway);
    QVERIFY(other.run_compare_to_device(&big));
    QCOMPARE(big.calls_of(MemoryProto::ReadCfgBlock).last().size, 60);
    QCOMPARE(table_of(other)->columnCount(), 60);
}

void tst_Ylm308::compareWithFile_data()
{
    QTest::addColumn<bool>("with_list");
    // The device compare is shown and then left without ending it, so the file compare must
    // replace what it left.
    QTest::addColumn<bool>("device_first"); // a device compare shown before, no Back
    QTest::newRow("with the address line") << true << false;
    QTest::newRow("without it") << false << false;
    QTest::newRow("with the address line, after a device compare") << true << true;
    QTest::newRow("without it, after a device compare") << false << true;
}

// The file compare reopens the file by its name to read the list. A device
// compare shown before leaves nothing of its own: a file without the list
// shows the table and its mark as after Back.
void tst_Ylm308::compareWithFile()
{
    QFETCH(bool, with_list);
    QFETCH(bool, device_first);
    OpenedPage<TYLM308> source(gateway);
    source.master_form->slave_qnty_spin->setValue(3);
    set_addresses(source, {"1", "9", "3"});
    source.master_form->polling_time_spin->setValue(120);
    QByteArray text;
    QVERIFY(source.run_save_config(text));
    if (!with_list)
        text.truncate(text.indexOf("[YLM_Addr]"));

    QTemporaryDir dir;
    QFile file;
    QVERIFY(open_file(dir, file, text));
    OpenedPage<TYLM308> page(gateway);
    page.page->show();
    // The page's addresses stay 1, 2, 3 while the file holds 1, 9, 3, so only column 2 differs.
    page.master_form->slave_qnty_spin->setValue(3);
    if (device_first) {
        MemoryProto proto;
        fill_gateway(proto.memory, {7, 8, 9, 10}, 4);
        QVERIFY(page.run_compare_to_device(&proto));
        QCOMPARE(table_of(page)->rowCount(), 2);
        QVERIFY(page.master_form->slave_addrs_h->isVisibleTo(page.page));
    }
    QVERIFY(page.run_compare_file(&file));
    QVERIFY(page.tree_root->compare_mode);
    QCOMPARE(page.master_form->cmp_dest->text(), QStringLiteral("gateway.cfg"));
    QCOMPARE(page.master_form->polling_time_cmp->text(), QStringLiteral("120"));
    if (with_list) {
        // Each compare label shows the file's value, red where it differs from the page.
        QCOMPARE(compare_row(page), QStringList({"1", red("9"), "3"}));
        QVERIFY(page.master_form->slave_addrs_h->isVisibleTo(page.page));
    } else {
        // Without a list line the table returns to one row of three editors and the mark is
        // hidden, even after a device compare left two rows.
        QCOMPARE(table_of(page)->rowCount(), 1);
        QCOMPARE(table_of(page)->columnCount(), 3);
        QVERIFY(page.master_form->slave_addrs_h->isHidden());
    }
    QCOMPARE(page.form->cmp_dest->text(), QStringLiteral("gateway.cfg"));
}

// A read that gave fewer entries than the quantity shows, then a compare
// and its end: the table is back to the quantity, an editor in every column.
void tst_Ylm308::endCompareAfterShortList()
{
    MemoryProto proto;
    // The list stops at the 0xFF after two entries while the quantity stays 16.
    fill_gateway(proto.memory, {30, 31, 0xFF}, 16);
    OpenedPage<TYLM308> page(gateway);
    QVERIFY(page.run_read_cfg_from_device(&proto));
    QCOMPARE(addresses(page), QStringList({"30", "31"}));
    QCOMPARE(page.master_form->slave_qnty_spin->value(), 16);

    QList<int> sixteen;
    for (int i = 1; i <= 16; ++i)
        sixteen << i;
    fill_gateway(proto.memory, sixteen, 16);
    // The compare shows sixteen columns because the device now holds sixteen entries.
    QVERIFY(page.run_compare_to_device(&proto));
    QCOMPARE(table_of(page)->columnCount(), 16);
    page.run_end_compare(true);
    QCOMPARE(table_of(page)->rowCount(), 1);
    // After the end, the read entries "30" and "31" stay, and columns 3 to 16 are numbered by
    // position.
    QCOMPARE(addresses(page), QStringList({"30", "31"}) + numbers(3, 16));
}

void tst_Ylm308::endCompareFalseOnlyMovesFocus()
{
    MemoryProto proto;
    fill_gateway(proto.memory, {1, 2}, 2);
    OpenedPage<TYLM308> page(gateway);
    page.page->show();
    QVERIFY(page.run_compare_to_device(&proto));
    // With false the compare row, its source label and compare mode all remain.
    page.run_end_compare(false);
    QVERIFY(page.tree_root->compare_mode);
    QCOMPARE(table_of(page)->rowCount(), 2);
    QVERIFY(page.master_form->cmp_dest->isVisibleTo(page.page));
}

// A byte-protocol USB device of type 34 holding its list: read, edited,
// written, saved and compared with the device and the file.
void tst_Ylm308::endToEnd()
{
    SimUsbLink link;
    SimTarvoDevice device;
    KTarvo proto;
    // The protocol runs over the simulated link's USB backend, so reads and writes reach
    // `device.memory`.
    proto.set_backend(link.usb());
    QVERIFY(link.connect_device(&device));
    QVERIFY(proto.is_attached);
    fill_gateway(device.memory, {11, 12, 13, 14}, 4);
    int type = 0;
    // The type the device reports must be 34 before the page uses it.
    QVERIFY(proto.read_id(&type));
    QCOMPARE(type, 34);

    OpenedPage<TYLM308> page(gateway);
    page.page->show();
    QVERIFY(page.run_read_cfg_from_device(&proto));
    QCOMPARE(addresses(page), QStringList({"11", "12", "13", "14"}));
    QCOMPARE(page.plc_face->form->baud_rate_combo->currentText(), QStringLiteral("9600"));
    QCOMPARE(page.master_form->polling_time_spin->value(), 200);

    // Edited: one more slave, a new address, another polling time.
    page.master_form->slave_qnty_spin->setValue(5);
    QCOMPARE(addresses(page), QStringList({"11", "12", "13", "14", "5"}));
    editor_at(page, 1)->setText(QStringLiteral("42"));
    page.master_form->polling_time_spin->setValue(300);
    // Snapshot of memory taken before writing, to show that unedited parts come back unchanged.
    const QByteArray before = device.memory;
    QVERIFY(page.run_write_eeprom(&proto));
    QCOMPARE(device.memory.mid(111, 5), bytes({11, 42, 13, 14, 5}));
    QCOMPARE(device.memory.at(59), char(5));
    // 300 is written as 0x012C (1 * 256 + 44).
    QCOMPARE(device.memory.mid(56, 2), bytes({0x01, 0x2C}));
    // The PLC pattern and both breaks were read and not edited, so the write reproduces them
    // exactly.
    QCOMPARE(device.memory.mid(31, 3), before.mid(31, 3));
    QCOMPARE(device.memory.mid(61, 4), before.mid(61, 4));

    QByteArray text;
    QVERIFY(page.run_save_config(text));
    QVERIFY(text.endsWith("[YLM_Addr]\r\nYLM_Addr =  11  42  13  14   5\r\n"));
    QVERIFY(text.contains("Polling time = 300\r\n"));

    QVERIFY(page.run_compare_to_device(&proto));
    QCOMPARE(compare_row(page), QStringList({"11", "42", "13", "14", "5"}));
    // Page and device now agree, so the mark stays hidden.
    QVERIFY(page.master_form->slave_addrs_h->isHidden());
    page.run_end_compare(true);

    QTemporaryDir dir;
    QFile file;
    QVERIFY(open_file(dir, file, text));
    // The page's fifth address becomes 6 while the file holds 5, so the file compare shows the
    // file's "5" in red.
    editor_at(page, 4)->setText(QStringLiteral("6"));
    QVERIFY(page.run_compare_file(&file));
    QCOMPARE(compare_row(page), QStringList({"11", "42", "13", "14", red("5")}));
    QVERIFY(page.master_form->slave_addrs_h->isVisibleTo(page.page));
    page.run_end_compare(true);
    link.disconnect_device();
}

// `QTEST_MAIN` supplies `main()`. It creates the application object and runs every private slot of
// `tst_Ylm308` in declaration order.
QTEST_MAIN(tst_Ylm308)
#include "tst_ylm308.moc"
