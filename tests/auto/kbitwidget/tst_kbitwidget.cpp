/*
 * Checks a widget that shows a bit array as a grid of check boxes, row 1 with one column per bit,
 * and under them a row of labels showing "0" or "1" that appear only while show_bits is on. Layout
 * item 2·bit is the bit's box and 2·bit+1 its label; box() and label() rely on that order. Clicks
 * on a box flip its bit and emit bit_clicked; changes made by program update box and label
 * quietly. Other checks cover bit indexes outside the field, a mask of hidden bits, growing and
 * shrinking, the QBitArray-style operators and equality.
 */
#include <QtTest>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include "kbitwidget.h"

// The widgets stay children of a window that is never shown, so visibility is
// read with isHidden().
class tst_KBitWidget : public QObject
{
    Q_OBJECT
private slots:
    void construction_data();
    void construction();
    void showBits();
    void clickTogglesOneBit();
    void programChangesEmitNothing_data();
    void programChangesEmitNothing();
    void outsideBitsChangeNothing_data();
    void outsideBitsChangeNothing();
    void hiddenBitKeepsValue();
    void resizeKeepsGridInStep_data();
    void resizeKeepsGridInStep();
    void removedBoxesAreInert();
    void fillAndBitOperations();
    void equality_data();
    void equality();

private:
    static QCheckBox *box(const KBitWidget &w, int bit);
    static QLabel *label(const KBitWidget &w, int bit);
    static QBitArray bitsOf(const char *pattern);
    static QBitArray valueOf(const KBitWidget &w);
};

// Reads the box of a bit through layout item 2·bit; gives null when there is no such item or it
// isn't a check box.
QCheckBox *tst_KBitWidget::box(const KBitWidget &w, int bit)
{
    QLayoutItem *item = w.layout_item(2 * bit);
    return item ? qobject_cast<QCheckBox *>(item->widget()) : nullptr;
}

// The label of a bit is layout item 2·bit+1, the one right after its box.
QLabel *tst_KBitWidget::label(const KBitWidget &w, int bit)
{
    QLayoutItem *item = w.layout_item(2 * bit + 1);
    return item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
}

// Character i sets bit i, and anything but '1' clears it: "0110" gives a 4-bit array with bits 1
// and 2 set.
QBitArray tst_KBitWidget::bitsOf(const char *pattern)
{
    const int n = int(qstrlen(pattern));
    QBitArray bits(n);
    for (int i = 0; i < n; ++i)
        bits.setBit(i, pattern[i] == '1');
    return bits;
}

// Built through testBit only, so it checks the widget's own reading of its bits rather than the
// boxes.
QBitArray tst_KBitWidget::valueOf(const KBitWidget &w)
{
    QBitArray bits(w.size());
    for (int i = 0; i < w.size(); ++i)
        bits.setBit(i, w.testBit(i));
    return bits;
}

void tst_KBitWidget::construction_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("value");
    QTest::newRow("eight clear") << 8 << false;
    QTest::newRow("three set") << 3 << true;
    QTest::newRow("one set") << 1 << true;
    // A field of zero bits has an empty grid.
    QTest::newRow("none") << 0 << false;
}

void tst_KBitWidget::construction()
{
    QFETCH(int, size);
    QFETCH(bool, value);
    QWidget window;
    auto *w = new KBitWidget(size, value, &window);

    QCOMPARE(w->size(), size);
    // count(value) equal to size means every bit started at the constructor's value.
    QCOMPARE(w->count(value), size);
    QCOMPARE(w->show_bits(), false);
    auto *grid = qobject_cast<QGridLayout *>(w->layout());
    QVERIFY(grid);
    QCOMPARE(grid->count(), 2 * size);
    for (int i = 0; i < size; ++i) {
        QCheckBox *b = box(*w, i);
        QLabel *l = label(*w, i);
        QVERIFY2(b && l, qPrintable(QString("bit %1").arg(i)));
        QCOMPARE(b->isChecked(), value);
        QVERIFY(!b->isHidden());
        QVERIFY(l->isHidden());
        int row, column, rspan, cspan;
        grid->getItemPosition(2 * i, &row, &column, &rspan, &cspan);
        QCOMPARE(row, 1);
        QCOMPARE(column, i);
        grid->getItemPosition(2 * i + 1, &row, &column, &rspan, &cspan);
        QCOMPARE(row, 2);
        QCOMPARE(column, i);
    }
    // The widget takes its size policy from a default check box.
    QCOMPARE(w->sizePolicy(), QCheckBox().sizePolicy());
}

void tst_KBitWidget::showBits()
{
    QWidget window;
    auto *w = new KBitWidget(8, false, &window);
    QSignalSpy changed(w, &KBitWidget::show_bits_changed);

    w->set_show_bits(true);
    QCOMPARE(changed.count(), 1);
    // The signal carries the new value of show_bits.
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QCOMPARE(w->property("show_bits").toBool(), true);
    for (int i = 0; i < 8; ++i) {
        QVERIFY(!label(*w, i)->isHidden());
        QCOMPARE(label(*w, i)->text(), QString("0"));
    }
    w->set_show_bits(true); // unchanged: no second signal
    QCOMPARE(changed.count(), 1);

    // A bit hidden from the row keeps its label: the labels follow show_bits only.
    w->set_bit_shown(5, false);
    QVERIFY(box(*w, 5)->isHidden());
    QVERIFY(!label(*w, 5)->isHidden());

    // Set through the Qt property, which goes through the same setter: the signal fires again and
    // every label is hidden.
    w->setProperty("show_bits", false);
    QCOMPARE(changed.count(), 2);
    for (int i = 0; i < 8; ++i)
        QVERIFY(label(*w, i)->isHidden());
}

void tst_KBitWidget::clickTogglesOneBit()
{
    QWidget window;
    auto *w = new KBitWidget(8, false, &window);
    w->set_show_bits(true);
    QSignalSpy clicked(w, &KBitWidget::bit_clicked);

    // A click flips bit 2 from 0 to 1; the signal carries the bit index and its new value, and the
    // label follows.
    box(*w, 2)->click();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 2);
    QCOMPARE(clicked.at(0).at(1).toBool(), true);
    QVERIFY(w->testBit(2));
    QCOMPARE(label(*w, 2)->text(), QString("1"));
    QCOMPARE(w->count(true), 1);

    box(*w, 2)->click();
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(1).at(1).toBool(), false);
    QVERIFY(!w->testBit(2));
    QCOMPARE(label(*w, 2)->text(), QString("0"));
}

void tst_KBitWidget::programChangesEmitNothing_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("bit");
    QTest::addColumn<bool>("expected");
    QTest::newRow("setBit") << "setBit" << 3 << true;
    QTest::newRow("setBit false") << "setBit false" << 1 << false;
    QTest::newRow("set_bit_value") << "set_bit_value" << 7 << true;
    QTest::newRow("clearBit") << "clearBit" << 1 << false;
    QTest::newRow("toggleBit") << "toggleBit" << 0 << true;
}

// Maps the name in a data row to one call on the widget; a name not listed here does nothing.
static void run_op(KBitWidget &w, const QString &op, int bit)
{
    if (op == "setBit")
        w.setBit(bit);
    else if (op == "setBit false")
        w.setBit(bit, false);
    else if (op == "set_bit_value")
        w.set_bit_value(bit, true);
    else if (op == "clearBit")
        w.clearBit(bit);
    else if (op == "toggleBit")
        w.toggleBit(bit);
    else if (op == "set_bit_text")
        w.set_bit_text(bit, "x");
    else if (op == "set_bit_shown")
        w.set_bit_shown(bit, false);
}

void tst_KBitWidget::programChangesEmitNothing()
{
    QFETCH(QString, op);
    QFETCH(int, bit);
    QFETCH(bool, expected);
    QWidget window;
    // "01000000" sets only bit 1, so "setBit false" and "clearBit" on bit 1 clear a set bit, while
    // "toggleBit" on bit 0 sets a clear one.
    auto *w = new KBitWidget(bitsOf("01000000"), &window);
    w->set_show_bits(true);
    QSignalSpy clicked(w, &KBitWidget::bit_clicked);

    run_op(*w, op, bit);
    QCOMPARE(w->testBit(bit), expected);
    QCOMPARE(box(*w, bit)->isChecked(), expected);
    QCOMPARE(label(*w, bit)->text(), QString(expected ? "1" : "0"));
    // None of these calls counts as a click.
    QCOMPARE(clicked.count(), 0);
}

void tst_KBitWidget::outsideBitsChangeNothing_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("bit");
    // Bit 8 is the first index past the end of this 8-bit field and −1 the first below it;
    // out-of-range calls must neither resize the field nor touch another bit.
    QTest::newRow("setBit 9") << "setBit" << 9;
    QTest::newRow("setBit 8") << "setBit" << 8;
    QTest::newRow("setBit -1") << "setBit" << -1;
    QTest::newRow("set_bit_value 8") << "set_bit_value" << 8;
    QTest::newRow("clearBit 8") << "clearBit" << 8;
    QTest::newRow("clearBit -1") << "clearBit" << -1;
    QTest::newRow("set_bit_text 8") << "set_bit_text" << 8;
    QTest::newRow("set_bit_text -1") << "set_bit_text" << -1;
    QTest::newRow("toggleBit 8") << "toggleBit" << 8;
    QTest::newRow("toggleBit -1") << "toggleBit" << -1;
    QTest::newRow("set_bit_shown 8") << "set_bit_shown" << 8;
    QTest::newRow("set_bit_shown -1") << "set_bit_shown" << -1;
}

void tst_KBitWidget::outsideBitsChangeNothing()
{
    QFETCH(QString, op);
    QFETCH(int, bit);
    QWidget window;
    const QBitArray start = bitsOf("10110010");
    auto *w = new KBitWidget(start, &window);
    QSignalSpy clicked(w, &KBitWidget::bit_clicked);

    run_op(*w, op, bit);
    QCOMPARE(w->size(), 8);
    QCOMPARE(valueOf(*w), start);
    QCOMPARE(w->layout()->count(), 16);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(box(*w, i)->isChecked(), start.testBit(i));
        // Empty texts show that set_bit_text didn't land on some other box.
        QVERIFY(box(*w, i)->text().isEmpty());
    }
    QCOMPARE(clicked.count(), 0);

    // Nothing was kept for a bit the field did not have: when the field
    // grows, its new bits are shown.
    w->resize(10);
    for (int i = 0; i < 10; ++i)
        QVERIFY2(!box(*w, i)->isHidden(), qPrintable(QString::number(i)));
}

void tst_KBitWidget::hiddenBitKeepsValue()
{
    QWidget window;
    auto *w = new KBitWidget(8, true, &window);
    // The bit's text goes on its check box, not on the label.
    w->set_bit_text(3, "ch 4");
    QCOMPARE(box(*w, 3)->text(), QString("ch 4"));

    w->set_bit_shown(3, false);
    QVERIFY(box(*w, 3)->isHidden());
    QVERIFY(!box(*w, 2)->isHidden());
    QVERIFY(w->testBit(3));

    // Without a parent this widget lives on the stack and is compared with the parented one by
    // value.
    KBitWidget other(8, true);
    QVERIFY(*w == other);
    other.clearBit(3);
    QVERIFY(*w != other); // the hidden bit still counts

    // A hidden bit can still be set by program, and shown again.
    w->clearBit(3);
    QVERIFY(!w->testBit(3));
    QVERIFY(!box(*w, 3)->isChecked());
    w->set_bit_shown(3, true);
    QVERIFY(!box(*w, 3)->isHidden());

    // Bits added later have no flag in the mask yet and count as shown; the
    // flags of the old bits stay.
    w->set_bit_shown(7, false);
    // Growing from 8 to 10 bits.
    w->resize(10);
    QVERIFY(box(*w, 7)->isHidden());
    QVERIFY(!box(*w, 8)->isHidden());
    QVERIFY(!box(*w, 9)->isHidden());
    w->set_bit_shown(9, false);
    QVERIFY(!box(*w, 8)->isHidden());
    QVERIFY(box(*w, 9)->isHidden());
}

void tst_KBitWidget::resizeKeepsGridInStep_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("grow 1 to 3") << 1 << 3;
    QTest::newRow("shrink 8 to 4") << 8 << 4;
    QTest::newRow("shrink to none") << 4 << 0;
    QTest::newRow("grow from none") << 0 << 5;
    QTest::newRow("same") << 6 << 6;
}

void tst_KBitWidget::resizeKeepsGridInStep()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QWidget window;
    auto *w = new KBitWidget(from, true, &window);
    w->set_show_bits(true);

    w->resize(to);
    QCOMPARE(w->size(), to);
    auto *grid = qobject_cast<QGridLayout *>(w->layout());
    QCOMPARE(grid->count(), 2 * to);
    for (int i = 0; i < to; ++i) {
        int row, column, rspan, cspan;
        grid->getItemPosition(2 * i, &row, &column, &rspan, &cspan);
        QCOMPARE(row, 1);
        QCOMPARE(column, i);
        QVERIFY(!box(*w, i)->isHidden());
        QCOMPARE(box(*w, i)->isChecked(), i < from); // new bits come clear
        QVERIFY(!label(*w, i)->isHidden());
    }
    // Nothing stands beyond the last bit.
    for (int c = to; c < qMax(from, to) + 2; ++c) {
        QVERIFY(!grid->itemAtPosition(1, c));
        QVERIFY(!grid->itemAtPosition(2, c));
    }
}

void tst_KBitWidget::removedBoxesAreInert()
{
    QWidget window;
    auto *w = new KBitWidget(8, false, &window);
    w->set_show_bits(true);
    // QPointer turns null once the box is deleted, so the checks below can test whether it still
    // exists.
    QPointer<QCheckBox> removed_box = box(*w, 6);
    QPointer<QLabel> removed_label = label(*w, 6);
    QSignalSpy clicked(w, &KBitWidget::bit_clicked);

    // Truncating to 4 bits takes bits 4 to 7 out of the grid: 4 boxes and 4 labels remain.
    w->truncate(4);
    QCOMPARE(w->size(), 4);
    QCOMPARE(w->layout()->count(), 8);
    // If the removed box still exists it is hidden, and a click on it must neither emit
    // bit_clicked nor set a bit.
    if (removed_box) {
        QVERIFY(removed_box->isHidden());
        QVERIFY(removed_label->isHidden());
        removed_box->click();
    }
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(w->count(true), 0);
    // A removed box gives no bit back when the field grows again.
    w->resize(8);
    QCOMPARE(w->count(true), 0);
    QCOMPARE(w->layout()->count(), 16);
    // QTRY_VERIFY keeps processing events until the removed box has been deleted or the wait times
    // out.
    QTRY_VERIFY(removed_box.isNull());
}

void tst_KBitWidget::fillAndBitOperations()
{
    QWidget window;
    auto *w = new KBitWidget(bitsOf("0110"), &window);

    // Without a size, fill keeps the field's 4 bits and sets all of them.
    QVERIFY(w->fill(true));
    QCOMPARE(w->size(), 4);
    QCOMPARE(w->count(true), 4);
    for (int i = 0; i < 4; ++i)
        QVERIFY(box(*w, i)->isChecked());

    // Clears the range from bit 1 up to but not including bit 3: "1111" becomes "1001".
    w->fill(false, 1, 3);
    QCOMPARE(valueOf(*w), bitsOf("1001"));
    QVERIFY(!box(*w, 1)->isChecked());

    // With a size, fill also resizes: 6 bits, all clear, and a grid of 12 items.
    QVERIFY(w->fill(false, 6));
    QCOMPARE(valueOf(*w), bitsOf("000000"));
    QCOMPARE(w->layout()->count(), 12);

    *w = bitsOf("1100");
    // Assigning a 4-bit array shrinks the grid to 8 items.
    QCOMPARE(w->layout()->count(), 8);
    *w |= bitsOf("0011");
    // Traced: 1100 | 0011 = 1111, then & 1010 = 1010, then ^ 1111 = 0101.
    QCOMPARE(valueOf(*w), bitsOf("1111"));
    *w &= bitsOf("1010");
    QCOMPARE(valueOf(*w), bitsOf("1010"));
    *w ^= bitsOf("1111");
    QCOMPARE(valueOf(*w), bitsOf("0101"));
    // ~ returns the inverted bits without changing the widget; the boxes still show 0101.
    QCOMPARE(~*w, bitsOf("1010"));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(box(*w, i)->isChecked(), i % 2 == 1);

    QBitArray other = bitsOf("111");
    // Contents are exchanged both ways, and the grid follows the new length of 3 bits.
    w->swap(other);
    QCOMPARE(other, bitsOf("0101"));
    QCOMPARE(valueOf(*w), bitsOf("111"));
    QCOMPARE(w->layout()->count(), 6);

    KBitWidget copy_from(bitsOf("10"));
    *w = copy_from;
    QCOMPARE(valueOf(*w), bitsOf("10"));
    QCOMPARE(w->layout()->count(), 4);

    w->clear();
    QVERIFY(w->isEmpty());
    QCOMPARE(w->layout()->count(), 0);
}

void tst_KBitWidget::equality_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same") << "10110" << "10110" << true;
    QTest::newRow("one bit differs") << "10110" << "10111" << false;
    // Arrays of different lengths are unequal even when one is a prefix of the other or all bits
    // are clear.
    QTest::newRow("prefix of longer") << "1011" << "10110" << false;
    QTest::newRow("clear prefix of longer") << "0000" << "00000000" << false;
    QTest::newRow("both empty") << "" << "" << true;
}

void tst_KBitWidget::equality()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, equal);
    // bitsOf needs a nul-terminated pattern, which toLatin1().constData() gives.
    const QBitArray l = bitsOf(left.toLatin1().constData());
    const QBitArray r = bitsOf(right.toLatin1().constData());
    KBitWidget a(l);
    KBitWidget b(r);
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
    QCOMPARE(b == a, equal);
    // The widget also compares directly with a QBitArray, with the same result as two widgets.
    QCOMPARE(a == r, equal);
    QCOMPARE(a != r, !equal);
}

QTEST_MAIN(tst_KBitWidget)
#include "tst_kbitwidget.moc"
