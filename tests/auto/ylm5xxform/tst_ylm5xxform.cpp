// The "Input/Output settings" form: its editors as the device reads them
// (combo items in the order of the stored codes, ranges, steps, suffixes),
// the widgets of every row, and the tab order.
#include "ui_ylm_5xx_io.h"

#include <QTextDocument>
#include <QtTest>

namespace {

// Collects item texts in index order, so comparing the result checks both which items exist and
// that index n holds the item for stored code n.
QStringList items_of(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Shared lists reused by several rows below; every combo is expected to start on index 0 of its
// list.
const QStringList voltages{"24 V", "60 V", "110 V", "220 V"};
const QStringList sense{"High", "Normal"};
const QStringList relay{"Opened", "Closed", "No change"};

} // namespace

class tst_ylm5xxform : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void combo_items_data();
    void combo_items();
    void spin_ranges_data();
    void spin_ranges();
    void row_widgets_data();
    void row_widgets();
    void inversion_boxes();
    void titles_data();
    void titles();
    void tab_order();

private:
    QWidget *page = nullptr;
    Ui::ylm_5xx_io *form = nullptr;
    // Searches recursively under page by object name and type. It gives null for a wrong name or a
    // widget of another class, which each caller reports with the name.
    template <class T> T *find(const QString &name) const
    {
        return page->findChild<T *>(name);
    }
};

// QtTest calls init before every test function and every data row, so each check works on a
// freshly built form and no edits leak between cases.
void tst_ylm5xxform::init()
{
    page = new QWidget;
    form = new Ui::ylm_5xx_io;
    form->setupUi(page);
}

void tst_ylm5xxform::cleanup()
{
    // The Ui struct and the page are deleted and both pointers nulled; the next init replaces
    // them.
    delete form;
    delete page;
    form = nullptr;
    page = nullptr;
}

void tst_ylm5xxform::combo_items_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("current");
    // Two rows per input: i1_nominal, i1_sense, up to i4, eight in all. Each uses the shared
    // voltage or sensibility list.
    for (int i = 1; i <= 4; ++i) {
        QTest::newRow(qPrintable(QString("i%1_nominal").arg(i)))
            << QString("i%1_nominal_combo").arg(i) << voltages << 0;
        QTest::newRow(qPrintable(QString("i%1_sense").arg(i)))
            << QString("i%1_sense_combo").arg(i) << sense << 0;
    }
    // The two output state combos and the two safe-state combos all offer the same three relay
    // choices.
    for (const char *name : {"o1_state_combo", "o2_state_combo", "o1_ss_combo", "o2_ss_combo"})
        QTest::newRow(name) << QString(name) << relay << 0;
    QTest::newRow("o1_start_cc") << "o1_start_cc_combo" << QStringList{"Off", "On"} << 0;
    QTest::newRow("o2_start_cc") << "o2_start_cc_combo" << QStringList{"Off", "On"} << 0;
    QTest::newRow("coils") << "coils_when_cc_off_combo"
                           << QStringList{"0 - line ok", "1 - line fault"} << 0;
    QTest::newRow("management") << "cc_management_combo" << QStringList{"by self", "by master"}
                                << 0;
    QTest::newRow("cc1_sense") << "cc1_sense_combo" << sense << 0;
    QTest::newRow("cc2_sense") << "cc2_sense_combo" << sense << 0;
}

void tst_ylm5xxform::combo_items()
{
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    QFETCH(int, current);
    auto combo = find<QComboBox>(name);
    QVERIFY2(combo, qPrintable(name));
    QCOMPARE(items_of(combo), items);
    QCOMPARE(combo->currentIndex(), current);
    // A non-editable combo lets a user pick only listed items, so the chosen index always maps to
    // a known code.
    QVERIFY(!combo->isEditable());
}

void tst_ylm5xxform::spin_ranges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("safe state time") << "ss_time_spin" << 1.0 << 65.0 << 1.0 << 0 << " sec";
    QTest::newRow("output 1 activation") << "o1_cc_time_spin" << 0.2 << 10.0 << 0.1 << 1 << " sec";
    QTest::newRow("output 2 activation") << "o2_cc_time_spin" << 0.2 << 10.0 << 0.1 << 1 << " sec";
}

void tst_ylm5xxform::spin_ranges()
{
    QFETCH(QString, name);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, step);
    QFETCH(int, decimals);
    QFETCH(QString, suffix);
    // Decimals 0 selects an integer QSpinBox, and the double columns are truncated for it (65.0
    // becomes 65). Every other row expects a QDoubleSpinBox whose decimals, limits and 0.1 step
    // are compared as doubles.
    if (decimals == 0) {
        auto spin = find<QSpinBox>(name);
        QVERIFY2(spin, qPrintable(name));
        QCOMPARE(spin->minimum(), int(minimum));
        QCOMPARE(spin->maximum(), int(maximum));
        QCOMPARE(spin->singleStep(), int(step));
        QCOMPARE(spin->suffix(), suffix);
    } else {
        auto spin = find<QDoubleSpinBox>(name);
        QVERIFY2(spin, qPrintable(name));
        QCOMPARE(spin->decimals(), decimals);
        QCOMPARE(spin->minimum(), minimum);
        QCOMPARE(spin->maximum(), maximum);
        QCOMPARE(spin->singleStep(), step);
        QCOMPARE(spin->suffix(), suffix);
    }
}

void tst_ylm5xxform::row_widgets_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("caption");
    // Three kinds times four inputs give 12 rows, all captioned Input N. Only the inversion editor
    // is a check box; for example i2_inv maps to i2_inv_check and i3_sense to i3_sense_combo.
    const char *inputs[] = {"nominal", "inv", "sense"};
    for (const char *kind : inputs) {
        for (int i = 1; i <= 4; ++i) {
            const QString base = QString("i%1_%2").arg(i).arg(kind);
            // QLatin1String compares with the literal by content, not by pointer, so the kind test
            // works on the array's own strings.
            const QString editor = base + (QLatin1String(kind) == "inv" ? "_check" : "_combo");
            QTest::newRow(qPrintable(base)) << base << editor << QString("Input %1").arg(i);
        }
    }
    QTest::newRow("o1_state") << "o1_state" << "o1_state_combo" << "Output 1 relay";
    QTest::newRow("o2_state") << "o2_state" << "o2_state_combo" << "Output 2 relay";
    QTest::newRow("ss_time") << "ss_time" << "ss_time_spin" << "Time to safe state";
    QTest::newRow("o1_ss") << "o1_ss" << "o1_ss_combo" << "Output 1 relay";
    QTest::newRow("o2_ss") << "o2_ss" << "o2_ss_combo" << "Output 2 relay";
    QTest::newRow("o1_start_cc") << "o1_start_cc" << "o1_start_cc_combo"
                                 << "State on output 1 at power on";
    QTest::newRow("o2_start_cc") << "o2_start_cc" << "o2_start_cc_combo"
                                 << "State on output 2 at power on";
    QTest::newRow("o1_cc_time") << "o1_cc_time" << "o1_cc_time_spin"
                                << "Activation time on output 1";
    QTest::newRow("o2_cc_time") << "o2_cc_time" << "o2_cc_time_spin"
                                << "Activation time on output 2";
    QTest::newRow("coils") << "coils_when_cc_off" << "coils_when_cc_off_combo"
                           << "Modbus coils when CC is off";
    QTest::newRow("management") << "cc_management" << "cc_management_combo" << "Management";
    QTest::newRow("cc1_sense") << "cc1_sense" << "cc1_sense_combo" << "Sensibility on output 1";
    QTest::newRow("cc2_sense") << "cc2_sense" << "cc2_sense_combo" << "Sensibility on output 2";
}

// Every row has its caption, editor, "!!!" mark and compare field, the four
// in the columns the page's compare layout expects.
void tst_ylm5xxform::row_widgets()
{
    QFETCH(QString, base);
    QFETCH(QString, editor);
    QFETCH(QString, caption);
    // Each row is four widgets found by suffix on one base name: _label, the editor, _h and _cmp.
    auto label = find<QLabel>(base + "_label");
    QVERIFY(label);
    QCOMPARE(label->text(), caption);
    QWidget *edit = find<QWidget>(editor);
    QVERIFY2(edit, qPrintable(editor));
    auto mark = find<QLabel>(base + "_h");
    QVERIFY(mark);
    QCOMPARE(mark->text(), QString("!!!"));
    QWidget *compare = find<QWidget>(base + "_cmp");
    QVERIFY(compare);

    // Bases starting with 'i' are input rows and are looked up in in_config_lay; every other base
    // goes to out_config_lay. None of the output bases in the data start with 'i'.
    auto grid = qobject_cast<QGridLayout *>(base.startsWith('i') ? form->in_config_lay
                                                                   : form->out_config_lay);
    // Caption, editor, mark and compare field must sit in columns 0, 2, 4 and 6. The first
    // widget's row becomes the row the other three must share.
    const int columns[] = {0, 2, 4, 6};
    QWidget *widgets[] = {label, edit, mark, compare};
    int row = -1;
    for (int i = 0; i < 4; ++i) {
        const int at = grid->indexOf(widgets[i]);
        // indexOf gives -1 when the widget is not a direct item of this grid, for example when it
        // sits in the other grid.
        QVERIFY2(at >= 0, qPrintable(widgets[i]->objectName()));
        int r, c, rs, cs;
        grid->getItemPosition(at, &r, &c, &rs, &cs);
        QCOMPARE(c, columns[i]);
        if (row < 0)
            row = r;
        QCOMPARE(r, row);
    }
}

void tst_ylm5xxform::inversion_boxes()
{
    // Editors must be enabled while their compare twins are disabled, so the compare column can
    // show a value but never take input. Neither box carries its own text, since the row caption
    // labels it.
    for (int i = 1; i <= 4; ++i) {
        auto box = find<QCheckBox>(QString("i%1_inv_check").arg(i));
        QVERIFY(box);
        QVERIFY(box->text().isEmpty());
        QVERIFY(box->isEnabled());
        auto compare = find<QCheckBox>(QString("i%1_inv_cmp").arg(i));
        QVERIFY(compare);
        QVERIFY(compare->text().isEmpty());
        QVERIFY(!compare->isEnabled());
    }
}

void tst_ylm5xxform::titles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tip");
    QTest::newRow("nominal") << "nominal_title" << "Nominal voltage"
                             << "Nominal voltage of input signal";
    QTest::newRow("inversion") << "inv_title" << "Signal inversion" << "Invert the input signal";
    QTest::newRow("sense") << "sense_title" << "Sensibility" << "Sensibility of input channel";
    QTest::newRow("power on") << "power_on_title_label" << "State on power on"
                              << "Output signal state at device start";
    QTest::newRow("safe state") << "safe_state_title_label" << "Safe state"
                                << "The state of the output signal in case of loss of "
                                   "communication with the master node";
    QTest::newRow("circuit") << "cc_title_label" << "Circuit checking"
                             << "Checking of output circuit integrity";
}

void tst_ylm5xxform::titles()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, tip);
    auto label = find<QLabel>(name);
    QVERIFY(label);
    // Titles are rich text, so the markup is stripped through a QTextDocument before comparing
    // with the plain title. The raw text format is checked separately below.
    QTextDocument doc;
    doc.setHtml(label->text());
    QCOMPARE(doc.toPlainText(), title);
    QCOMPARE(label->toolTip(), tip);
    QCOMPARE(label->textFormat(), Qt::RichText);
}

void tst_ylm5xxform::tab_order()
{
    // Expected order: scrollArea, then the four nominal combos, the four inversion boxes, the four
    // sense combos and the four inversion compare boxes, 17 names in all.
    QStringList expected{"scrollArea"};
    for (const char *kind : {"i%1_nominal_combo", "i%1_inv_check", "i%1_sense_combo", "i%1_inv_cmp"})
        for (int i = 1; i <= 4; ++i)
            expected << QString(kind).arg(i);
    // The editors live inside the scroll area: from it, the first of them
    // reached is the first nominal voltage.
    QWidget *first = form->scrollArea->nextInFocusChain();
    // Walks the focus chain until it reaches a listed name. Stopping at page ends the walk once
    // the chain has wrapped without a match, and the comparison then fails.
    while (first != page && !expected.contains(first->objectName()))
        first = first->nextInFocusChain();
    QCOMPARE(first->objectName(), expected.at(1));
    // Checks each neighbouring pair from index 1 to 15, so the scrollArea entry is used only for
    // the first step above.
    for (int i = 1; i + 1 < expected.size(); ++i) {
        QWidget *from = find<QWidget>(expected.at(i));
        QVERIFY2(from, qPrintable(expected.at(i)));
        // Captions and marks take no focus; they sit in the chain unvisited.
        QWidget *next = from->nextInFocusChain();
        // Only widgets with the Qt::TabFocus bit are ones Tab visits, so captions, marks and other
        // non-focus widgets are skipped.
        while (!(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        QCOMPARE(next->objectName(), expected.at(i + 1));
    }
    // setupUi names the page after the form, ylm_5xx_io.
    QCOMPARE(page->objectName(), QString("ylm_5xx_io"));
}

QTEST_MAIN(tst_ylm5xxform)
#include "tst_ylm5xxform.moc"
