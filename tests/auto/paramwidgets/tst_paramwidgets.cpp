// Editor value routines: reading, setting (with the out-of-range mark) and
// mirroring a value into the compare column, for every editor kind.
#include "kbitwidget.h"
#include "kfixablecombobox.h"
#include "kparamdesc.h"
#include "kparamwidgets.h"

#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

// The routines tested here take only widgets and values, so the binding names no row table.
ZVR_NO_PARAM_TABLE()

class tst_ParamWidgets : public QObject
{
    Q_OBJECT
private slots:
    void combo_values_data();
    void combo_values();
    void spin_boxes_mark_out_of_range();
    void read_every_kind();
    void signals_blocked_on_request();
    void compare_column_forms();
    void compare_column_non_finite_data();
    void compare_column_non_finite();
    void bits_from_values_data();
    void bits_from_values();
    void other_widgets_refused();
};

// The mark every test expects; an editor without it has an empty style sheet.
static QString red()
{
    return QString::fromLatin1(out_of_range_style);
}

void tst_ParamWidgets::combo_values_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("marked");
    QTest::newRow("2.7 selects 2") << 2.7f << 2 << false;
    QTest::newRow("0") << 0.f << 0 << false;
    QTest::newRow("3 is past the end") << 3.f << -1 << true;
    QTest::newRow("-1 clears") << -1.f << -1 << true;
    QTest::newRow("NaN keeps the choice") << std::numeric_limits<float>::quiet_NaN() << 1 << true;
}

void tst_ParamWidgets::combo_values()
{
    QFETCH(float, value);
    QFETCH(int, index);
    QFETCH(bool, marked);
    QComboBox combo;
    combo.addItems({"a", "b", "c"});
    // Starting at item 1 lets the NaN row show that the choice is kept rather than reset.
    combo.setCurrentIndex(1);
    // The result stays true for every row; the refusal shows in the mark, not the return value.
    QVERIFY(set_widget_value(&combo, value, false));
    QCOMPARE(combo.currentIndex(), index);
    QCOMPARE(combo.styleSheet(), marked ? red() : QString());
    // 99 is no value any row expects, so a read that wrote nothing would fail.
    float back = 99;
    QVERIFY(widget_value(&combo, &back));
    // Reading gives the index back as a float, so a cleared combo reads -1.
    QCOMPARE(back, float(index));
}

void tst_ParamWidgets::spin_boxes_mark_out_of_range()
{
    QSpinBox spin;
    spin.setRange(0, 10);
    // 7.9 truncates to 7 within the range 0 to 10, so no mark.
    QVERIFY(set_widget_value(&spin, 7.9f, false));
    QCOMPARE(spin.value(), 7);
    QCOMPARE(spin.styleSheet(), QString());
    // 11 lies above the range of 0 to 10, which is what marks the box.
    QVERIFY(set_widget_value(&spin, 11, false));
    QCOMPARE(spin.styleSheet(), red());
    // The mark stays: the page clears it itself.
    QVERIFY(set_widget_value(&spin, 5, false));
    QCOMPARE(spin.styleSheet(), red());

    QDoubleSpinBox dspin;
    dspin.setRange(-1, 1);
    dspin.setDecimals(2);
    QVERIFY(set_widget_value(&dspin, 0.25f, false));
    QCOMPARE(dspin.value(), 0.25);
    QCOMPARE(dspin.styleSheet(), QString());
    // -1.5 lies below the range of -1 to 1 and marks the box as the integer one does.
    QVERIFY(set_widget_value(&dspin, -1.5f, false));
    QCOMPARE(dspin.styleSheet(), red());
}

void tst_ParamWidgets::read_every_kind()
{
    float v = 0;
    QSpinBox spin;
    spin.setRange(-100, 100);
    spin.setValue(-42);
    QVERIFY(widget_value(&spin, &v));
    QCOMPARE(v, -42.f);

    QDoubleSpinBox dspin;
    dspin.setValue(3.25);
    QVERIFY(widget_value(&dspin, &v));
    QCOMPARE(v, 3.25f);

    KFixableComboBox fixable;
    fixable.addItems({"x", "y"});
    fixable.setCurrentIndex(1);
    fixable.fix();
    QVERIFY(widget_value(&fixable, &v));
    QCOMPARE(v, 1.f);
    QString text;

    // Bits 0 and 9 set give 1 + 512 = 513.
    KBitWidget bits(10, false);
    bits.setBit(0);
    bits.setBit(9);
    QVERIFY(widget_value(&bits, &v));
    QCOMPARE(v, 513.f);
    // Setting replaces the whole field: 6 is binary 110, so bits 1 and 2 are set and bits 0 and 9
    // are cleared.
    QVERIFY(set_widget_value(&bits, 6, false));
    QCOMPARE(bits.testBit(0), false);
    QCOMPARE(bits.testBit(1), true);
    QCOMPARE(bits.testBit(2), true);
    QCOMPARE(bits.testBit(9), false);

    QCheckBox check;
    // The box checks only above one half: 0.6 checks it, 0.5 unchecks it, and a checked box reads
    // back as 1.
    QVERIFY(set_widget_value(&check, 0.6f, false));
    QVERIFY(check.isChecked());
    QVERIFY(widget_value(&check, &v));
    QCOMPARE(v, 1.f);
    QVERIFY(set_widget_value(&check, 0.5f, false));
    QVERIFY(!check.isChecked());

    // The suffix is left out of the editor text, which holds only the number.
    spin.setSuffix(QStringLiteral(" ms"));
    QVERIFY(widget_text(&spin, &text));
    QCOMPARE(text, QStringLiteral("-42"));
}

void tst_ParamWidgets::signals_blocked_on_request()
{
    QComboBox combo;
    combo.addItems({"a", "b", "c"});
    QSignalSpy changed(&combo, QOverload<int>::of(&QComboBox::currentIndexChanged));
    // Asked to block, the setter emits no change signal and lifts the blocking again afterwards.
    QVERIFY(set_widget_value(&combo, 2, true));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!combo.signalsBlocked());
    // Without the request the change signal goes out as usual.
    QVERIFY(set_widget_value(&combo, 1, false));
    QCOMPARE(changed.count(), 1);
}

void tst_ParamWidgets::compare_column_forms()
{
    QLabel label;
    QComboBox combo;
    combo.addItems({"Off", "On"});
    // 1.9 truncates to item 1, so the label shows that item's text.
    QVERIFY(show_compare_value(&combo, &label, 1.9f));
    QCOMPARE(label.text(), QStringLiteral("On"));

    QSpinBox spin;
    // -7.8 truncates toward zero to -7.
    QVERIFY(show_compare_value(&spin, &label, -7.8f));
    QCOMPARE(label.text(), QStringLiteral("-7"));

    QDoubleSpinBox dspin;
    dspin.setDecimals(3);
    // The label follows the editor's three decimals.
    QVERIFY(show_compare_value(&dspin, &label, 0.7f));
    QCOMPARE(label.text(), QStringLiteral("0.700"));

    KFixableComboBox fixable;
    fixable.addItems({"A", "B", "C"});
    QVERIFY(show_compare_value(&fixable, &label, 2));
    QCOMPARE(label.text(), QStringLiteral("C"));

    KBitWidget editor_bits(4, false);
    KBitWidget compare_bits(4, false);
    // 9 is binary 1001, so the compare bits get bits 0 and 3 only.
    QVERIFY(show_compare_value(&editor_bits, &compare_bits, 9));
    QVERIFY(compare_bits.testBit(0) && compare_bits.testBit(3));
    QVERIFY(!compare_bits.testBit(1) && !compare_bits.testBit(2));

    QCheckBox check, compare_check;
    QVERIFY(show_compare_value(&check, &compare_check, 1));
    QVERIFY(compare_check.isChecked());

    // A check box editor has no label form.
    QVERIFY(!show_compare_value(&check, &label, 1));
}

// The four label forms each get NaN and both infinities with the text expected; the bit and check
// forms have no text and are checked by their state instead.
void tst_ParamWidgets::compare_column_non_finite_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const char *kind : {"combo", "spin", "double spin", "fixable"}) {
        const QByteArray k(kind);
        QTest::newRow(k + ", nan") << kind << nan << "nan";
        QTest::newRow(k + ", inf") << kind << inf << "inf";
        QTest::newRow(k + ", -inf") << kind << -inf << "-inf";
    }
    QTest::newRow("bits, nan") << "bits" << nan << QString();
    QTest::newRow("check, inf") << "check" << inf << QString();
}

// A device value that is "nan" or "inf" is shown as read and marked out of
// range, never converted to an index or an integer; the next finite value
// takes the mark away.
void tst_ParamWidgets::compare_column_non_finite()
{
    QFETCH(QString, editor);
    QFETCH(float, value);
    QFETCH(QString, text);

    QComboBox combo;
    combo.addItems({"Off", "On"});
    QSpinBox spin;
    QDoubleSpinBox dspin;
    KFixableComboBox fixable;
    fixable.addItems({"A", "B"});
    KBitWidget editor_bits(4, false);
    QCheckBox check;
    QWidget *edit = nullptr;
    if (editor == "combo")
        edit = &combo;
    else if (editor == "spin")
        edit = &spin;
    else if (editor == "double spin")
        edit = &dspin;
    else if (editor == "fixable")
        edit = &fixable;
    else if (editor == "bits")
        edit = &editor_bits;
    else
        edit = &check;

    QLabel label;
    KBitWidget compare_bits(4, true);
    QCheckBox compare_check;
    // Starting checked lets the test see the non-finite value clear the box.
    compare_check.setChecked(true);
    QWidget *compare = editor == "bits" ? static_cast<QWidget *>(&compare_bits)
            : editor == "check"         ? static_cast<QWidget *>(&compare_check)
                                        : static_cast<QWidget *>(&label);

    // The call still succeeds; the value is marked, not refused.
    QVERIFY(show_compare_value(edit, compare, value));
    QCOMPARE(compare->styleSheet(), red());
    if (compare == &label)
        QCOMPARE(label.text(), text);
    if (compare == &compare_bits)
        QCOMPARE(compare_bits.count(true), 0);
    if (compare == &compare_check)
        QVERIFY(!compare_check.isChecked());

    // A finite value afterwards takes the mark away.
    QVERIFY(show_compare_value(edit, compare, 1));
    QCOMPARE(compare->styleSheet(), QString());
}

// The expected string lists bit 0 first: 5 is 101, giving 10100000; -2 keeps the low eight bits
// 11111110 of its two's complement, giving 01111111; 256 has no bit among the eight, so all are
// clear.
void tst_ParamWidgets::bits_from_values_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("bits"); // bit 0 first
    QTest::newRow("5") << 5.f << QStringLiteral("10100000");
    QTest::newRow("5.9 truncates") << 5.9f << QStringLiteral("10100000");
    QTest::newRow("-1 sets all") << -1.f << QStringLiteral("11111111");
    QTest::newRow("-2 two's complement") << -2.f << QStringLiteral("01111111");
    QTest::newRow("256 beyond the field") << 256.f << QStringLiteral("00000000");
}

void tst_ParamWidgets::bits_from_values()
{
    QFETCH(float, value);
    QFETCH(QString, bits);
    KBitWidget widget(8, true);
    bits_from_value(&widget, value);
    QString got;
    // Builds the same bit-0-first string from the widget to compare.
    for (int i = 0; i < widget.size(); ++i)
        got += widget.testBit(i) ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(got, bits);
}

void tst_ParamWidgets::other_widgets_refused()
{
    QLineEdit line;
    float v = 4;
    // A refused read leaves the value as it was.
    QVERIFY(!widget_value(&line, &v));
    QCOMPARE(v, 4.f);
    QVERIFY(!set_widget_value(&line, 1, false));
    QString text = QStringLiteral("x");
    QVERIFY(!widget_text(&line, &text));
    // A refused text read still empties the text it was given.
    QVERIFY(text.isEmpty());
    // The page sets a fixable combo box itself.
    KFixableComboBox fixable;
    fixable.addItems({"A", "B"});
    QVERIFY(!set_widget_value(&fixable, 1, false));
    // The refused set leaves the selection where it was.
    QCOMPARE(fixable.currentIndex(), 0);
    // Its text is no editor text either: the page reads it itself.
    text = QStringLiteral("x");
    QVERIFY(!widget_text(&fixable, &text));
    QVERIFY(text.isEmpty());
}

QTEST_MAIN(tst_ParamWidgets)
#include "tst_paramwidgets.moc"
