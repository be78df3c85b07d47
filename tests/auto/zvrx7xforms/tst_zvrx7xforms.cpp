// The two forms of the converter pages: every object the pages and the
// visibility tree reach by name, with its class, place, texts, ranges and the
// keyboard order.
#include "ksvgwidget.h"
#include "kzvrx7xnodes.h"
#include "ui_ktools.h"
#include "ui_kzvrx7x.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTableWidget>
#include <QTranslator>
#include <QtTest>
#include <memory>

namespace {

// Holds one freshly built channel form, so every test row starts from the widget tree exactly as
// setupUi leaves it, and no state is shared between rows. The unique_ptr owns the parentless top
// widget, and deleting it deletes every child. The pointers in ui are left dangling after that,
// but the ui struct never touches them.
struct ChannelForm
{
    // setupUi runs in the body, after widget has been initialised, so the generated code always
    // receives a live parent to build into.
    ChannelForm() : widget(new QWidget) { ui.setupUi(widget.get()); }
    Ui::KZVRx7x ui;
    std::unique_ptr<QWidget> widget;
};

// Same holder for the tools form; its ui pointers are valid only while widget lives.
struct ToolsForm
{
    ToolsForm() : widget(new QWidget) { ui.setupUi(widget.get()); }
    Ui::KTOOLS ui;
    std::unique_ptr<QWidget> widget;
};

// Any form name other than "KZVRx7x" selects the tools form, so "KTOOLS" and an unknown name both
// land there. Callers construct both forms even though only one is inspected.
QWidget *root_of(const QString &form, ChannelForm &c, ToolsForm &t)
{
    return form == QLatin1String("KZVRx7x") ? c.widget.get() : t.widget.get();
}

// Texts are collected in index order, so comparing against an expected list checks the order as
// well as the content. A combo with no items yields an empty list, which matches the {} rows in
// the data tables.
QStringList items_of(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Grid place of a widget: row, column, column span; (-1, -1, 0) when absent.
QVector<int> place(QGridLayout *grid, QWidget *w)
{
    // indexOf returns -1 for a widget this grid does not manage directly, including one sitting in
    // a nested layout. The mismatching triple then shows up in the QCOMPARE output instead of a
    // crash. The row span is dropped because no row checks it; for example, a label at row 5,
    // column 0 with no span gives {5, 0, 1}.
    const int at = grid->indexOf(w);
    if (at < 0)
        return {-1, -1, 0};
    int row, column, row_span, column_span;
    grid->getItemPosition(at, &row, &column, &row_span, &column_span);
    return {row, column, column_span};
}

// The order in which the listed widgets follow each other in the focus chain.
QStringList focus_order(QWidget *root, const QStringList &names)
{
    // The walk starts at the first listed name, so the result always begins with it when that
    // widget is found.
    QWidget *first = root->findChild<QWidget *>(names.first());
    QStringList seen;
    QWidget *w = first;
    // A do-while is needed because the loop condition stops on reaching first again; a plain while
    // would stop before recording the start widget.
    do {
        // Unlisted widgets in the chain are skipped, and a name already seen is not added twice.
        // Only the relative order of the listed widgets is captured; for example, chain a, x, b, a
        // gives {a, b} for the list {a, b}.
        if (names.contains(w->objectName()) && !seen.contains(w->objectName()))
            seen << w->objectName();
        // The chain is circular, so the walk ends on returning to first. A null pointer also ends
        // it.
        w = w->nextInFocusChain();
    } while (w && w != first);
    return seen;
}

// Records every lookup as "context|source" and returns a null QString, so the source text stays on
// the widgets and the forms build unchanged.
class RecordingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // The disambiguation argument and the count are ignored, so two lookups that differ only
        // in those collapse into one key.
        asked.insert(QString::fromUtf8(context) + QLatin1Char('|') + QString::fromUtf8(source));
        return QString();
    }
    // A QTranslator with nothing loaded reports itself as empty, and this recorder loads no
    // catalogue, so it claims to be non-empty.
    bool isEmpty() const override { return false; }
    // mutable because translate() is const yet must record each lookup.
    mutable QSet<QString> asked;
};

} // namespace

// Each slot with a _data partner runs once per row that its data function adds; the other slots
// run once.
class tst_zvrx7xforms : public QObject
{
    Q_OBJECT

private slots:
    void channel_rows_data();
    void channel_rows();
    void spin_boxes_data();
    void spin_boxes();
    void combo_items_data();
    void combo_items();
    void tab_order_data();
    void tab_order();
    void channel_form_frame();
    void picture_column();
    void tools_grid_data();
    void tools_grid();
    void tools_form_frame();
    void translation_contexts();
    void tree_rows_name_form_objects();
};

// One setting row of the channel form: caption, editor, mark and compare
// field in columns 0, 2, 4 and 6 of config_lay.
void tst_zvrx7xforms::channel_rows_data()
{
    // The column order must match the order of the << chain in the row lambda, because QTest binds
    // the streamed values positionally.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("cmp");

    // Caption and tip go through fromUtf8, so non-ASCII bytes in those texts are read as UTF-8;
    // the other columns are plain names. Rows are tagged by editor name, so every editor may
    // appear only once.
    auto row = [](int r, const char *label, const char *caption, const char *editor, const char *cls,
                  const char *tip, const char *mark, const char *cmp) {
        QTest::newRow(editor) << r << label << QString::fromUtf8(caption) << editor << cls
                              << QString::fromUtf8(tip) << mark << cmp;
    };
    // Setting rows start at 1 because row 0 holds the column spacers and the "Compared" heading.
    // Rows 17, 21, 23, 25–27 and 38 are missing here; channel_form_frame checks the spacers,
    // remarks and advanced label that fill them.
    row(1, "inputLabel", "Input", "inputCombo", "QComboBox", "Input mode", "inputH", "inputCmp");
    row(2, "sensorTypeLabel", "Type", "sensorTypeCombo", "QComboBox", "Physical type of sensor connected",
        "sensorTypeH", "sensorTypeCmp");
    row(3, "sensorCharLabel", "Characteristic", "sensorCharCombo", "QComboBox",
        "Characteristic of temperature sensor", "sensorCharH", "sensorCharCmp");
    row(4, "sensor_base_label", "Base resistance", "sensor_base_combo", "QComboBox", "Sensor base resistance",
        "sensor_base_h", "sensor_base_cmp");
    row(5, "t_max_label", "T max", "t_max_spin", "QDoubleSpinBox", "Upper bound on temperature", "t_max_h",
        "t_max_cmp");
    row(6, "t_min_label", "T min", "t_min_spin", "QDoubleSpinBox", "Lower bound on temperature", "t_min_h",
        "t_min_cmp");
    row(7, "v_max_label", "U max", "v_max_spin", "QDoubleSpinBox", "Upper bound on voltage", "v_max_h",
        "v_max_cmp");
    row(8, "v_min_label", "U min", "v_min_spin", "QDoubleSpinBox", "Lower bound on voltage", "v_min_h",
        "v_min_cmp");
    row(9, "r_max_label", "R max", "r_max_spin", "QDoubleSpinBox", "Upper bound on resistance", "r_max_h",
        "r_max_cmp");
    row(10, "r_min_label", "R min", "r_min_spin", "QDoubleSpinBox", "Lower bound on resistance", "r_min_h",
        "r_min_cmp");
    row(11, "conn_label", "Connection type", "conn_combo", "QComboBox", "Type of sensor connection", "conn_h",
        "conn_cmp");
    row(12, "tc_comp_label", "Thermocouple base", "tc_comp_combo", "QComboBox",
        "Cold junction compensation type", "tc_comp_h", "tc_comp_cmp");
    row(13, "tc_temp_label", "Base temperature", "tc_temp_spin", "QDoubleSpinBox",
        "Set cold junction temperature", "tc_temp_h", "tc_temp_cmp");
    row(14, "wire_comp_label", "Wire compensation", "wire_comp_combo", "QComboBox",
        "Sensors wires compensation", "wire_comp_h", "wire_comp_cmp");
    // The empty mark and compare strings are what send channel_rows into its early return for this
    // row.
    row(15, "wire_temp_label", "Equivalent temperature", "wire_temp_spin", "QDoubleSpinBox",
        "Temperature equivalent to sensor wires resistance", "", "");
    row(16, "wire_res_label", "Wire resistance", "wire_res_spin", "QDoubleSpinBox", "Sensor wires resistance",
        "wire_res_h", "wire_res_cmp");
    // After the gap at row 17 the rows continue at 18; the threshold block ends at 20 and is
    // followed by another spacer at 21.
    row(18, "threshold_label", "Threshold mode", "threshold_combo", "QComboBox",
        "Threshold mode of input signal", "threshold_h", "threshold_cmp");
    row(19, "high_threshold_label", "High threshold", "high_threshold_spin", "QSpinBox",
        "High threshold of input signal", "high_threshold_h", "high_threshold_cmp");
    row(20, "low_threshold_label", "Low threshold", "low_threshold_spin", "QSpinBox",
        "Low threshold of input signal", "low_threshold_h", "low_threshold_cmp");
    row(22, "splitting_label", "Splitting to outputs", "splitting_combo", "QComboBox",
        "Use measured signal on both outputs", "splitting_h", "splitting_cmp");
    row(24, "out_label", "Output", "out_combo", "QComboBox", "Output signal type", "out_h", "out_cmp");
    row(28, "threshold_delay_label", "Threshold delay", "threshold_delay_spin", "QSpinBox",
        "Delay of threshold action", "threshold_delay_h", "threshold_delay_cmp");
    row(29, "freq_label", "Sample frequency", "freq_combo", "QComboBox", "Acquisition frequency of internal ADC",
        "freq_h", "freq_cmp");
    row(30, "output_action_label", "Output action", "output_action_combo", "QComboBox",
        "What to set output to?", "output_action_h", "output_action_cmp");
    row(31, "filter_label", "Input filter type", "filter_combo", "QComboBox",
        "Type of filter to apply to input data", "filter_h", "filter_cmp");
    row(32, "avg_window_label", "Averaging window", "avg_window_spin", "QSpinBox",
        "Number of latest measures to average", "avg_window_h", "avg_window_cmp");
    row(33, "ab_power_label", "Filter \"power\"", "ab_power_spin", "QSpinBox",
        "The more, the longer the response of the filter", "ab_power_h", "ab_power_cmp");
    row(34, "ab_alpha_label", "Alpha parameter", "ab_alpha_spin", "QDoubleSpinBox",
        "Alpha parameter of \xCE\xB1-\xCE\xB2 filter", "ab_alpha_h", "ab_alpha_cmp");
    row(35, "ab_beta_label", "Beta parameter", "ab_beta_spin", "QDoubleSpinBox",
        "Beta parameter of \xCE\xB1-\xCE\xB2 filter", "ab_beta_h", "ab_beta_cmp");
    row(36, "glitch_label", "Glitch filter", "glitch_combo", "QComboBox", "Glitch detection algorithm",
        "glitch_h", "glitch_cmp");
    row(37, "glitch_duration_label", "Glitch max duration", "glitch_duration_spin", "QSpinBox",
        "Glitch duration over than this is not considered a glith", "glitch_duration_h",
        "glitch_duration_cmp");
}

// For each row the test checks the caption, editor, mark and compare label. Each must exist, carry
// its text, and sit in its grid cell. Every place uses span 1: caption in column 0, editor in 2,
// mark in 4 and compare field in 6.
void tst_zvrx7xforms::channel_rows()
{
    QFETCH(int, row);
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(QString, editor);
    QFETCH(QString, cls);
    QFETCH(QString, tip);
    QFETCH(QString, mark);
    QFETCH(QString, cmp);

    ChannelForm f;
    QGridLayout *grid = f.ui.config_lay;
    auto *l = f.widget->findChild<QLabel *>(label);
    QVERIFY2(l, qPrintable(label));
    QCOMPARE(l->text(), caption);
    QCOMPARE(place(grid, l), QVector<int>({row, 0, 1}));

    // The class name is compared exactly, so a subclass of the expected class would fail even
    // though findChild would still find it.
    QWidget *e = f.widget->findChild<QWidget *>(editor);
    QVERIFY2(e, qPrintable(editor));
    QCOMPARE(QString::fromLatin1(e->metaObject()->className()), cls);
    QCOMPARE(e->toolTip(), tip);
    QCOMPARE(place(grid, e), QVector<int>({row, 2, 1}));
    // Every editor must be at least 120 wide except sensorTypeCombo, which has no minimum width.
    // For that row the 140-pixel minimum sits on its caption instead.
    QCOMPARE(e->minimumWidth(), editor == QLatin1String("sensorTypeCombo") ? 0 : 120);
    if (editor == QLatin1String("sensorTypeCombo"))
        QCOMPARE(l->minimumWidth(), 140);

    if (mark.isEmpty()) {
        // The equivalent temperature is a view of the wire resistance: no
        // mark and no compare field of its own.
        QCOMPARE(grid->itemAtPosition(row, 4), nullptr);
        QCOMPARE(grid->itemAtPosition(row, 6), nullptr);
        return;
    }
    // Mark and compare field are looked up only once the row has them, so their absence on row 15
    // is not treated as a failure.
    auto *h = f.widget->findChild<QLabel *>(mark);
    QVERIFY2(h, qPrintable(mark));
    // Every mark carries the same "!!!" text and centred alignment; only its grid cell differs per
    // row.
    QCOMPARE(h->text(), QStringLiteral("!!!"));
    QCOMPARE(h->alignment(), Qt::AlignCenter);
    QCOMPARE(place(grid, h), QVector<int>({row, 4, 1}));
    auto *c = f.widget->findChild<QLabel *>(cmp);
    QVERIFY2(c, qPrintable(cmp));
    // Every compare field starts as "Compare 1", in column 6 under the cmp_dest heading.
    QCOMPARE(c->text(), QStringLiteral("Compare 1"));
    QCOMPARE(place(grid, c), QVector<int>({row, 6, 1}));

    // The one-line combo boxes grow only sideways.
    static const QStringList fixed = {"sensorTypeCombo", "sensorCharCombo", "sensor_base_combo", "conn_combo",
                                      "tc_comp_combo", "wire_comp_combo", "threshold_combo", "splitting_combo",
                                      "out_combo"};
    // Only the nine listed combos have their size policy pinned; other editors may use any policy.
    if (fixed.contains(editor)) {
        QCOMPARE(e->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
        QCOMPARE(e->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    }
}

// decimals -1 marks an integer spin box (step and values whole).
void tst_zvrx7xforms::spin_boxes_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<double>("value");

    // The literal is split after the escape because "\xB0C" would be read as one hex escape that
    // swallows the C. Adjacent literals are joined before escapes take effect on the next piece.
    const QString degrees = QString::fromUtf8(" \xC2\xB0" "C");
    auto add = [](const char *form, const char *name, double lo, double hi, double step, int decimals,
                  const QString &suffix, double value) {
        // The tag joins form and name, for example "KTOOLS/t_max_spin", because the same widget
        // names occur on both forms and tags should stay distinct.
        QTest::newRow(qPrintable(QString::fromLatin1(form) + QLatin1Char('/') + QLatin1String(name)))
            << form << name << lo << hi << step << decimals << suffix << value;
    };
    // The six limit boxes appear with identical ranges, steps, suffixes and start values on both
    // forms.
    add("KZVRx7x", "t_max_spin", -250, 1000, 50, 0, degrees, 0);
    add("KZVRx7x", "t_min_spin", -250, 1000, 50, 0, degrees, 0);
    add("KZVRx7x", "v_max_spin", -140, 140, 10, 0, " mV", 140);
    add("KZVRx7x", "v_min_spin", -140, 140, 10, 0, " mV", -140);
    add("KZVRx7x", "r_max_spin", 5, 235, 10, 0, " Ohm", 235);
    add("KZVRx7x", "r_min_spin", 5, 235, 10, 0, " Ohm", 5);
    add("KZVRx7x", "tc_temp_spin", -20, 50, 0.5, 1, degrees, 15);
    add("KZVRx7x", "wire_temp_spin", -50, 50, 1, 1, degrees, 0);
    add("KZVRx7x", "wire_res_spin", 0, 20, 0.1, 2, " Ohm", 0);
    // A range of 0 to 0 means the form itself allows only the value 0 for both threshold boxes.
    add("KZVRx7x", "high_threshold_spin", 0, 0, 1, -1, "", 0);
    add("KZVRx7x", "low_threshold_spin", 0, 0, 1, -1, "", 0);
    add("KZVRx7x", "threshold_delay_spin", 0, 255, 1, -1, " clk", 0);
    add("KZVRx7x", "avg_window_spin", 2, 50, 1, -1, "", 3);
    add("KZVRx7x", "ab_power_spin", 0, 500, 1, -1, "", 0);
    // Step 0.01 with 3 decimals; the beta box goes one place finer, with step 0.001 and 4
    // decimals.
    add("KZVRx7x", "ab_alpha_spin", 0, 99.99, 0.01, 3, "", 0);
    add("KZVRx7x", "ab_beta_spin", 0, 99.99, 0.001, 4, "", 0);
    add("KZVRx7x", "glitch_duration_spin", 1, 99, 1, -1, "", 1);
    add("KTOOLS", "t_max_spin", -250, 1000, 50, 0, degrees, 0);
    add("KTOOLS", "t_min_spin", -250, 1000, 50, 0, degrees, 0);
    add("KTOOLS", "v_max_spin", -140, 140, 10, 0, " mV", 140);
    add("KTOOLS", "v_min_spin", -140, 140, 10, 0, " mV", -140);
    add("KTOOLS", "r_max_spin", 5, 235, 10, 0, " Ohm", 235);
    add("KTOOLS", "r_min_spin", 5, 235, 10, 0, " Ohm", 5);
    add("KTOOLS", "calc_temp_spin", -200, 2000, 1, 2, degrees, 0);
    add("KTOOLS", "calc_input_spin", 0, 99.99, 0.1, 3, " Ohm", 0);
    add("KTOOLS", "calc_comp_temp_spin", -50, 100, 1, 2, degrees, 0);
    // The suffix " [set by code]" has a leading space, unlike the label placeholders;
    // translation_contexts relies on that difference.
    add("KTOOLS", "calc_out_spin", 0, 25, 1, 3, " [set by code]", 0);
    add("KTOOLS", "ref_point_spin", 3, 50, 1, -1, "", 5);
    add("KTOOLS", "ref_offset_spin", 0, 10, 0.1, 1, " %", 0.5);
}

// Both forms are built for every row, and root_of picks the one named in the row.
void tst_zvrx7xforms::spin_boxes()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, step);
    QFETCH(int, decimals);
    QFETCH(QString, suffix);
    QFETCH(double, value);

    ChannelForm c;
    ToolsForm t;
    QWidget *root = root_of(form, c, t);
    // QSpinBox and QDoubleSpinBox are sibling classes under QAbstractSpinBox. Looking up the
    // integer type for decimals -1 therefore fails when the widget is a double box, and the
    // reverse holds in the other branch.
    if (decimals < 0) {
        auto *spin = root->findChild<QSpinBox *>(name);
        QVERIFY2(spin, qPrintable(name));
        // The double columns are truncated to int. The data uses whole numbers here, so for
        // example avg_window_spin compares 2, 50, step 1 and value 3 exactly.
        QCOMPARE(spin->minimum(), int(minimum));
        QCOMPARE(spin->maximum(), int(maximum));
        QCOMPARE(spin->singleStep(), int(step));
        QCOMPARE(spin->suffix(), suffix);
        QCOMPARE(spin->value(), int(value));
        return;
    }
    auto *spin = root->findChild<QDoubleSpinBox *>(name);
    QVERIFY2(spin, qPrintable(name));
    // decimals is checked first because a QDoubleSpinBox rounds its range, step and value to that
    // many places.
    QCOMPARE(spin->decimals(), decimals);
    QCOMPARE(spin->minimum(), minimum);
    QCOMPARE(spin->maximum(), maximum);
    QCOMPARE(spin->singleStep(), step);
    QCOMPARE(spin->suffix(), suffix);
    QCOMPARE(spin->value(), value);
}

// An empty list with current index -1 means the combo leaves the form with no items, which is the
// index QComboBox reports when empty.
void tst_zvrx7xforms::combo_items_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("current");

    auto add = [](const char *form, const char *name, const QStringList &items, int current) {
        QTest::newRow(qPrintable(QString::fromLatin1(form) + QLatin1Char('/') + QLatin1String(name)))
            << form << name << items << current;
    };
    add("KZVRx7x", "inputCombo", {"Off", "On"}, 0);
    add("KZVRx7x", "sensorTypeCombo", {}, -1);
    add("KZVRx7x", "sensorCharCombo", {}, -1);
    add("KZVRx7x", "sensor_base_combo", {"50 Ohm", "100 Ohm"}, 0);
    add("KZVRx7x", "conn_combo", {"2 wires", "3 wires", "4 wires"}, 0);
    add("KZVRx7x", "tc_comp_combo", {"Internal", "Manual"}, 0);
    add("KZVRx7x", "wire_comp_combo", {"Off", "On"}, 1);
    add("KZVRx7x", "threshold_combo", {"Off", "High limit", "Low limit", "Both limit"}, 0);
    add("KZVRx7x", "splitting_combo", {"Off", "On"}, 0);
    // The channel form's output combo carries two empty texts, while the tools form's out_combo
    // carries two real ones.
    add("KZVRx7x", "out_combo", {"", ""}, 0);
    add("KZVRx7x", "freq_combo", {}, -1);
    add("KZVRx7x", "output_action_combo", {"Analog", "Discrete", "Idle"}, 0);
    // The filter combo starts on index 1, "Running average", not on its first entry;
    // wire_comp_combo likewise starts on 1.
    add("KZVRx7x", "filter_combo", {"No filter", "Running average", "Alpha-beta filter"}, 1);
    add("KZVRx7x", "glitch_combo", {"Off", "On"}, 0);
    add("KTOOLS", "sensorTypeCombo", {}, -1);
    add("KTOOLS", "sensorCharCombo", {}, -1);
    add("KTOOLS", "sensor_base_combo", {"50 Ohm", "100 Ohm"}, 0);
    add("KTOOLS", "out_combo", {"4..20 mA", "20..4 mA"}, 0);
}

// Item texts and current index are both compared, so a reordered list or a different starting
// choice fails the row.
void tst_zvrx7xforms::combo_items()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    QFETCH(int, current);

    ChannelForm c;
    ToolsForm t;
    auto *combo = root_of(form, c, t)->findChild<QComboBox *>(name);
    QVERIFY2(combo, qPrintable(name));
    QCOMPARE(items_of(combo), items);
    QCOMPARE(combo->currentIndex(), current);
}

void tst_zvrx7xforms::tab_order_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("order");

    // The chain order lists t_min_spin before t_max_spin, although the grid shows T max above T
    // min. output_action_combo is not listed, so its place in the chain is not checked. scrollArea
    // closes the channel chain.
    QTest::newRow("KZVRx7x") << "KZVRx7x"
                             << QStringList{"inputCombo", "sensorTypeCombo", "sensorCharCombo",
                                            "sensor_base_combo", "t_min_spin", "t_max_spin", "v_min_spin",
                                            "v_max_spin", "r_min_spin", "r_max_spin", "conn_combo",
                                            "tc_comp_combo", "tc_temp_spin", "wire_comp_combo",
                                            "wire_temp_spin", "wire_res_spin", "threshold_combo",
                                            "high_threshold_spin", "low_threshold_spin", "splitting_combo",
                                            "out_combo", "threshold_delay_spin", "freq_combo", "filter_combo",
                                            "avg_window_spin", "ab_power_spin", "ab_alpha_spin",
                                            "ab_beta_spin", "glitch_combo", "glitch_duration_spin",
                                            "scrollArea"};
    // The tools chain runs through the calculator boxes and the two table settings and ends at
    // tableWidget. The radio buttons are not listed.
    QTest::newRow("KTOOLS") << "KTOOLS"
                            << QStringList{"sensorTypeCombo", "sensorCharCombo", "sensor_base_combo",
                                           "t_min_spin", "t_max_spin", "v_min_spin", "v_max_spin",
                                           "r_min_spin", "r_max_spin", "out_combo", "calc_temp_spin",
                                           "calc_input_spin", "calc_comp_temp_spin", "calc_out_spin",
                                           "ref_point_spin", "ref_offset_spin", "tableWidget"};
}

// Equality with the input list holds only if every name is in the chain and they appear in that
// relative order. For example, t_max_spin preceding t_min_spin would swap them in the result and
// fail.
void tst_zvrx7xforms::tab_order()
{
    QFETCH(QString, form);
    QFETCH(QStringList, order);

    ChannelForm c;
    ToolsForm t;
    QCOMPARE(focus_order(root_of(form, c, t), order), order);
}

void tst_zvrx7xforms::channel_form_frame()
{
    ChannelForm f;
    const Ui::KZVRx7x &ui = f.ui;
    QCOMPARE(f.widget->objectName(), QStringLiteral("KZVRx7x"));
    // Size, minimum width and margins pin the top-level frame that setupUi produces.
    QCOMPARE(f.widget->size(), QSize(890, 1025));
    QCOMPARE(f.widget->minimumWidth(), 660);
    QCOMPARE(ui.mainLayout->spacing(), 5);
    QCOMPARE(ui.mainLayout->sizeConstraint(), QLayout::SetMinimumSize);
    QCOMPARE(ui.mainLayout->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(ui.scrollArea->frameShape(), QFrame::NoFrame);
    QVERIFY(ui.scrollArea->widgetResizable());
    QCOMPARE(ui.scrollArea->alignment(), Qt::AlignCenter);
    QCOMPARE(ui.scrollArea->widget(), ui.scrollAreaWidgetContents);
    QCOMPARE(ui.horizontalLayout->spacing(), 5);
    QCOMPARE(ui.horizontalLayout->sizeConstraint(), QLayout::SetMaximumSize);
    // Spacer, grid, picture column, spacer.
    QCOMPARE(ui.horizontalLayout->count(), 4);
    QVERIFY(ui.horizontalLayout->itemAt(0)->spacerItem());
    QCOMPARE(ui.horizontalLayout->itemAt(1)->layout(), ui.config_lay);
    QCOMPARE(ui.horizontalLayout->itemAt(2)->widget(), ui.squirrel);
    QVERIFY(ui.horizontalLayout->itemAt(3)->spacerItem());

    QGridLayout *grid = ui.config_lay;
    QCOMPARE(grid->horizontalSpacing(), 0);
    QCOMPARE(grid->verticalSpacing(), 10);
    QCOMPARE(grid->contentsMargins().top(), 15);
    // 39 rows means indexes 0 to 38, so the spacer at row 38 is the last grid row.
    QCOMPARE(grid->rowCount(), 39);
    // Columns 1, 3 and 5 carry 10-pixel spacers on row 0, and these form the gaps between the
    // content columns 0, 2, 4 and 6.
    for (int column : {1, 3, 5}) {
        QLayoutItem *gap = grid->itemAtPosition(0, column);
        QVERIFY(gap && gap->spacerItem());
        QCOMPARE(gap->sizeHint(), QSize(10, 0));
    }
    // Each gap row holds one spacer spanning columns 0 through 6. Getting the same item back from
    // column 0 and column 6 proves the span.
    for (int row : {17, 21, 23, 38}) {
        QLayoutItem *gap = grid->itemAtPosition(row, 0);
        QVERIFY2(gap && gap->spacerItem(), qPrintable(QString::number(row)));
        QCOMPARE(gap, grid->itemAtPosition(row, 6));
    }
    // cmp_dest heads column 6 on row 0, above the "Compare 1" fields of the setting rows.
    QCOMPARE(place(grid, ui.cmp_dest), QVector<int>({0, 6, 1}));
    QCOMPARE(ui.cmp_dest->text(), QStringLiteral("Compared"));
    QCOMPARE(ui.cmp_dest->styleSheet(), QStringLiteral("font-size: 10pt;\nfont-weight: bold;"));
    // The remarks span four columns, so they cover 0 to 3 (caption, gap, editor, gap) and stop
    // before the marks. The advanced label at row 27 spans three.
    QCOMPARE(place(grid, ui.remark), QVector<int>({25, 0, 4}));
    QCOMPARE(place(grid, ui.remark2), QVector<int>({26, 0, 4}));
    QCOMPARE(ui.remark->text(), QStringLiteral("First remark for current device mode"));
    QCOMPARE(ui.remark2->text(), QStringLiteral("Second remark for current device mode"));
    // Style sheets are compared as exact strings, so the two remarks' sheets must keep their
    // differing whitespace as they are.
    QCOMPARE(ui.remark->styleSheet(),
             QStringLiteral("font-size: 10pt; font-weight: bold; color: rgb(240, 0, 0);"));
    QCOMPARE(ui.remark2->styleSheet(),
             QStringLiteral("font-size: 10pt; font-weight: bold;color: rgb(240, 0, 0);"));
    QVERIFY(ui.remark->wordWrap());
    QCOMPARE(ui.remark->alignment(), Qt::AlignJustify | Qt::AlignTop);
    QCOMPARE(place(grid, ui.advanced_label), QVector<int>({27, 0, 3}));
    QVERIFY(ui.advanced_label->wordWrap());
    QCOMPARE(ui.advanced_label->margin(), 5);
    // Only these phrases are pinned, using contains rather than equality, so the surrounding text
    // of the label may differ.
    QVERIFY(ui.advanced_label->text().contains(QLatin1String("Additional settings")));
    QVERIFY(ui.advanced_label->text().contains(
        QLatin1String("Attention! All additional settings must be adjusted by trained personnel. Consult user "
                      "manual before changing any of the following settings.")));
}

void tst_zvrx7xforms::picture_column()
{
    ChannelForm f;
    const Ui::KZVRx7x &ui = f.ui;
    // The picture column stacks picture, underline, description and a trailing spacer. Stretch 1
    // on the spacer takes the spare height, so the first three stay at the top.
    QCOMPARE(ui.squirrel_lay->spacing(), 5);
    QCOMPARE(ui.squirrel_lay->contentsMargins(), QMargins(0, 10, 0, 10));
    QCOMPARE(ui.squirrel_lay->count(), 4);
    QCOMPARE(ui.squirrel_lay->itemAt(0)->widget(), ui.picture);
    QCOMPARE(ui.squirrel_lay->itemAt(1)->widget(), ui.squirrel_underline);
    QCOMPARE(ui.squirrel_lay->itemAt(2)->widget(), ui.squirrel_desc);
    QVERIFY(ui.squirrel_lay->itemAt(3)->spacerItem());
    QCOMPARE(ui.squirrel_lay->stretch(3), 1);
    QCOMPARE(ui.picture->toolTip(), QStringLiteral("Data path schema"));

    // The picture is a widget whose own layout is a QStackedLayout, and the cast returns null if
    // any other layout type is set.
    auto *stack = qobject_cast<QStackedLayout *>(ui.picture->layout());
    QVERIFY(stack);
    QCOMPARE(stack->objectName(), QStringLiteral("picture_lay"));
    // StackAll keeps every layer shown at once, whereas the default StackOne would show only the
    // current one.
    QCOMPARE(stack->stackingMode(), QStackedLayout::StackAll);
    QCOMPARE(stack->contentsMargins(), QMargins(0, 0, 0, 0));
    const QStringList layers = {"pic_input1_label", "pic_input2_label", "pic_dsp_label",
                                "pic_outs1_label", "pic_outs2_label", "pic_selection_label"};
    QCOMPARE(stack->count(), layers.size());
    for (int i = 0; i < layers.size(); ++i) {
        // The layers are checked by index, so their stacking order must match the list from the
        // input layer to the selection layer.
        auto *layer = qobject_cast<KSvgWidget *>(stack->widget(i));
        QVERIFY2(layer, qPrintable(layers[i]));
        QCOMPARE(layer->objectName(), layers[i]);
        QCOMPARE(layer->minimumSize(), QSize(5, 3));
    }
    // Stacked all at once: every layer shows over the others.
    f.widget->show();
    for (int i = 0; i < layers.size(); ++i)
        QVERIFY(stack->widget(i)->isVisible());

    QCOMPARE(ui.squirrel_underline->frameShape(), QFrame::HLine);
    QCOMPARE(ui.squirrel_underline->frameShadow(), QFrame::Plain);
    QCOMPARE(ui.squirrel_underline->styleSheet(), QStringLiteral("margin-left: 10px; margin-right: 10px;"));
    QVERIFY(ui.squirrel_desc->wordWrap());
    QCOMPARE(ui.squirrel_desc->alignment(), Qt::AlignJustify | Qt::AlignTop);
    // Each abbreviation line is checked separately with contains, so the order and wording around
    // them are free.
    for (const char *line : {"Abbreviations:", "CJ - cold junction compensation", "DSP - digital signal processing"})
        QVERIFY2(ui.squirrel_desc->text().contains(QLatin1String(line)), line);
}

// Grid places of the Tools form: row, column, column span.
void tst_zvrx7xforms::tools_grid_data()
{
    // Labels span columns 0–1 and editors sit in column 3, with column 2 as the gap. Headers and
    // calculator captions start at column 1, leaving column 0 to the radio buttons.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("span");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");

    auto add = [](const char *name, const char *cls, int row, int column, int span, const char *text,
                  const char *tip) {
        // The text column is ignored for anything that is not a QLabel, so the empty text on combo
        // and spin rows is never compared.
        QTest::newRow(name) << name << cls << row << column << span << QString::fromUtf8(text)
                            << QString::fromUtf8(tip);
    };
    add("sensorTypeLabel", "QLabel", 1, 0, 2, "Type", "");
    add("sensorTypeCombo", "QComboBox", 1, 3, 1, "", "Phisical type of sensor connected");
    add("sensorCharLabel", "QLabel", 2, 0, 2, "Characteristic", "");
    add("sensorCharCombo", "QComboBox", 2, 3, 1, "", "Characteristic of temperature sensor");
    add("sensor_base_label", "QLabel", 3, 0, 2, "Base resistance", "");
    add("sensor_base_combo", "QComboBox", 3, 3, 1, "", "Sensor base resistance");
    add("t_max_label", "QLabel", 4, 0, 2, "T max", "");
    add("t_max_spin", "QDoubleSpinBox", 4, 3, 1, "", "Upper bound on temperature");
    add("t_min_label", "QLabel", 5, 0, 2, "T min", "");
    add("t_min_spin", "QDoubleSpinBox", 5, 3, 1, "", "Lower bound on temperature");
    add("v_max_label", "QLabel", 6, 0, 2, "V max", "");
    add("v_max_spin", "QDoubleSpinBox", 6, 3, 1, "", "Upper bound on voltage");
    add("v_min_label", "QLabel", 7, 0, 2, "V min", "");
    add("v_min_spin", "QDoubleSpinBox", 7, 3, 1, "", "Lower bound on voltage");
    add("r_max_label", "QLabel", 8, 0, 2, "R max", "");
    add("r_max_spin", "QDoubleSpinBox", 8, 3, 1, "", "Upper bound on resistance");
    add("r_min_label", "QLabel", 9, 0, 2, "R min", "");
    add("r_min_spin", "QDoubleSpinBox", 9, 3, 1, "", "Lower bound on resistance");
    add("out_label", "QLabel", 10, 0, 2, "Output", "");
    add("out_combo", "QComboBox", 10, 3, 1, "", "Output signal polarity");
    add("header2_label", "QLabel", 12, 1, 3, "Calculator", "");
    // Header texts that begin with '<' are compared exactly, markup included.
    add("header3_label", "QLabel", 13, 1, 3, "<b><i>Device input", "");
    add("calc_temp_radio", "QRadioButton", 14, 0, 1, "", "");
    add("calc_temp_label", "QLabel", 14, 1, 1, "Temperature", "");
    add("calc_temp_spin", "QDoubleSpinBox", 14, 3, 1, "", "Set input temperature");
    add("calc_input_radio", "QRadioButton", 15, 0, 1, "", "");
    add("calc_input_label", "QLabel", 15, 1, 1, "Input value", "");
    add("calc_input_spin", "QDoubleSpinBox", 15, 3, 1, "", "Set physical input value");
    add("header4_label", "QLabel", 16, 1, 3, "<b><i>Compensation", "");
    add("calc_comp_temp_label", "QLabel", 17, 1, 1, "Compensation temperature", "");
    add("calc_comp_temp_spin", "QDoubleSpinBox", 17, 3, 1, "", "Set compensation temperature");
    add("header5a_label", "QLabel", 18, 1, 3, "<b><i>Device output", "");
    add("header5b_label", "QLabel", 19, 1, 3, "<b><i>Device output (compensated)", "");
    // The two "[set by code]" value labels sit beside the maximum and minimum captions, framing
    // the output row between them.
    add("calc_out_top", "QLabel", 20, 1, 1, "Output max value", "");
    add("calc_out_top_value", "QLabel", 20, 3, 1, "[set by code]", "");
    add("calc_output_radio", "QRadioButton", 21, 0, 1, "", "");
    add("calc_out_label", "QLabel", 21, 1, 1, "Output value", "");
    add("calc_out_spin", "QDoubleSpinBox", 21, 3, 1, "", "Set output value");
    add("calc_out_bot", "QLabel", 22, 1, 1, "Output min value", "");
    add("calc_out_bot_value", "QLabel", 22, 3, 1, "[set by code]", "");
}

// Each row checks class, grid cell, tooltip and, for labels, text. The grid cell is taken from
// commonGridLayout only, so a widget in the group box's grid would fail here.
void tst_zvrx7xforms::tools_grid()
{
    QFETCH(QString, name);
    QFETCH(QString, cls);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, span);
    QFETCH(QString, text);
    QFETCH(QString, tip);

    ToolsForm t;
    QWidget *w = t.widget->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), cls);
    QCOMPARE(place(t.ui.commonGridLayout, w), QVector<int>({row, column, span}));
    QCOMPARE(w->toolTip(), tip);
    if (auto *l = qobject_cast<QLabel *>(w)) {
        // textFormat() returns the format that was set, not a detected one, so a label left on
        // AutoText always takes the exact branch. For example, header2_label is matched with
        // contains "Calculator" only if it is explicitly RichText.
        if (l->textFormat() == Qt::RichText && !text.startsWith(QLatin1Char('<')))
            QVERIFY2(l->text().contains(text), qPrintable(l->text()));
        else
            QCOMPARE(l->text(), text);
    }
}

void tst_zvrx7xforms::tools_form_frame()
{
    ToolsForm t;
    const Ui::KTOOLS &ui = t.ui;
    QCOMPARE(t.widget->objectName(), QStringLiteral("KTOOLS"));
    QCOMPARE(t.widget->size(), QSize(1200, 784));
    QCOMPARE(ui.horizontalLayout->spacing(), 10);
    QCOMPARE(ui.horizontalLayout->contentsMargins(), QMargins(0, 5, 0, 5));
    QCOMPARE(ui.horizontalLayout->count(), 4);
    QCOMPARE(ui.horizontalLayout->itemAt(1)->layout(), ui.commonGridLayout);
    QCOMPARE(ui.horizontalLayout->itemAt(2)->widget(), ui.groupBox);
    QCOMPARE(ui.commonGridLayout->horizontalSpacing(), 0);
    QCOMPARE(ui.commonGridLayout->verticalSpacing(), 10);
    // The "Table parameters" header spans all four columns of row 0.
    QCOMPARE(place(ui.commonGridLayout, ui.header1_label), QVector<int>({0, 0, 4}));
    QVERIFY(ui.header1_label->text().contains(QLatin1String("Table parameters")));
    // The item at (1, 2) is the gap spacer between label and editor columns, and its hint gives
    // the gap's 5-pixel width.
    QCOMPARE(ui.commonGridLayout->itemAtPosition(1, 2)->sizeHint(), QSize(5, 20));
    QCOMPARE(ui.sensorTypeLabel->minimumWidth(), 160);
    QCOMPARE(ui.sensorTypeCombo->font().pointSize(), 10);
    QCOMPARE(ui.out_combo->font().pointSize(), 10);
    QCOMPARE(ui.calc_temp_radio->maximumSize(), QSize(30, 50));

    // One exclusive group, temperature first.
    QVERIFY(ui.calc_temp_radio->isChecked());
    // click() checks the output radio. The temperature radio losing its check is what shows the
    // buttons are mutually exclusive.
    ui.calc_output_radio->click();
    QVERIFY(!ui.calc_temp_radio->isChecked());
    QVERIFY(ui.calc_output_radio->isChecked());

    QCOMPARE(ui.groupBox->title(), QStringLiteral("[Test points] [remark, set by code]"));
    // A null cast means the group box has no layout or a non-grid one, and the QVERIFY stops the
    // test before the place checks.
    auto *table_lay = qobject_cast<QGridLayout *>(ui.groupBox->layout());
    QVERIFY(table_lay);
    QCOMPARE(table_lay->spacing(), 5);
    QCOMPARE(table_lay->contentsMargins(), QMargins(5, 20, 5, 5));
    // The table spans both columns of row 0, and the two settings rows sit under it as label and
    // spin-box pairs.
    QCOMPARE(place(table_lay, ui.tableWidget), QVector<int>({0, 0, 2}));
    QCOMPARE(place(table_lay, ui.ref_point_label), QVector<int>({1, 0, 1}));
    QCOMPARE(place(table_lay, ui.ref_point_spin), QVector<int>({1, 1, 1}));
    QCOMPARE(place(table_lay, ui.ref_offset_label), QVector<int>({2, 0, 1}));
    QCOMPARE(place(table_lay, ui.ref_offset_spin), QVector<int>({2, 1, 1}));
    QCOMPARE(ui.ref_point_label->text(), QStringLiteral("Test point count"));
    QCOMPARE(ui.ref_offset_label->text(), QStringLiteral("Border offset"));
    QCOMPARE(ui.ref_point_spin->toolTip(), QStringLiteral("Number of table rows (equidistant)"));
    QCOMPARE(ui.ref_offset_spin->toolTip(), QStringLiteral("Offset of top and bottom endge of the set range"));

    QTableWidget *table = ui.tableWidget;
    // Two rows and five columns are what the form ships with; only header items 0 and 4 have their
    // text checked.
    QCOMPARE(table->columnCount(), 5);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->toolTip(), QStringLiteral("Reference points table"));
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("[T] [remark, set by code]"));
    QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("[Imax][remark, set by code]"));
    QCOMPARE(table->horizontalHeaderItem(0)->font().family(), QStringLiteral("MS Shell Dlg 2"));
    QCOMPARE(table->minimumWidth(), 500);
    QCOMPARE(table->sizePolicy().horizontalStretch(), 10);
    QCOMPARE(table->font().pointSize(), 8);
    QCOMPARE(table->styleSheet(), QStringLiteral("QHeaderView::section {padding-left:20px;}"));
    QCOMPARE(table->frameShape(), QFrame::NoFrame);
    QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // With no edit triggers, no selection and tab key navigation off, the table only displays
    // data, and Tab leaves it for the next widget in the chain.
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
    QVERIFY(table->alternatingRowColors());
    QVERIFY(!table->tabKeyNavigation());
    QVERIFY(!table->isCornerButtonEnabled());
    QCOMPARE(table->horizontalHeader()->defaultSectionSize(), 40);
    QCOMPARE(table->horizontalHeader()->minimumSectionSize(), 0);
    QVERIFY(table->verticalHeader()->isHidden());
}

// Texts go through the form's own context; the two "[set by code]" labels
// are placeholders the page replaces and are never looked up.
void tst_zvrx7xforms::translation_contexts()
{
    // The recorder is installed before the forms are built, because setupUi performs its
    // translation lookups during construction.
    RecordingTranslator recorder;
    QCoreApplication::installTranslator(&recorder);
    {
        ChannelForm c;
        ToolsForm t;
    }
    QCoreApplication::removeTranslator(&recorder);
    // Each key is context, a bar, then the source text, and the context is the form's own name. "
    // [set by code]" with its leading space is the calc_out_spin suffix, which is looked up.
    for (const char *text : {"KZVRx7x|Input", "KZVRx7x|Physical type of sensor connected", "KZVRx7x|Manual",
                             "KZVRx7x|Both limit", "KZVRx7x|Data path schema", "KZVRx7x|Compared",
                             "KTOOLS|Phisical type of sensor connected", "KTOOLS|Test point count",
                             "KTOOLS|Output signal polarity", "KTOOLS| [set by code]"})
        QVERIFY2(recorder.asked.contains(QString::fromUtf8(text)), text);
    // The bare "[set by code]" label placeholder must never reach the translator, unlike the
    // spin-box suffix above.
    QVERIFY(!recorder.asked.contains(QStringLiteral("KTOOLS|[set by code]")));
}

// Every widget the visibility tree binds is on the form its row names, with
// the kind of widget the tree expects there.
void tst_zvrx7xforms::tree_rows_name_form_objects()
{
    ChannelForm c;
    ToolsForm t;
    // channel_node_count bounds the walk over channel_nodes, and each node is checked against the
    // form chosen by its tools flag.
    for (int i = 0; i < channel_node_count; ++i) {
        const KChannelNode &n = channel_nodes[i];
        QWidget *root = n.tools ? t.widget.get() : c.widget.get();
        // Every node must name a label, because its label is looked up unconditionally.
        QVERIFY2(root->findChild<QLabel *>(QLatin1String(n.label)), n.label);
        // Editor, mark and compare are optional, and a null pointer skips its check.
        if (n.editor) {
            QWidget *e = root->findChild<QWidget *>(QLatin1String(n.editor));
            QVERIFY2(e, n.editor);
            // Any QAbstractSpinBox passes, so integer and double spin boxes are both accepted; any
            // other widget kind fails.
            QVERIFY2(qobject_cast<QComboBox *>(e) || qobject_cast<QAbstractSpinBox *>(e), n.editor);
        }
        if (n.mark)
            QVERIFY2(root->findChild<QLabel *>(QLatin1String(n.mark)), n.mark);
        if (n.compare)
            QVERIFY2(root->findChild<QLabel *>(QLatin1String(n.compare)), n.compare);
    }
}

// QTEST_MAIN supplies main(), creating the application object the widgets need and running the
// slots in declaration order. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(tst_zvrx7xforms)
#include "tst_zvrx7xforms.moc"
