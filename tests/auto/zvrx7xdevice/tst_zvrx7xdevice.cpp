// The converter page of the family: construction, the visibility rules,
// the channel editors' behaviour and the page-wide operations, on a test
// model line over the ZVR-370 table with both sensor plug-ins loaded.
#include "ktestconverter.h"

#include "kaniodescr.h"
#include "ksensorchar.h"
#include "ksensorrange.h"
#include "ksensorref.h"
#include "kwidgettreeitem.h"
#include "kzvrx7xnodes.h"
#include "messageboxanswerer.h"
#include "ui_ktools.h"
#include "ui_kzvrx7x.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QGroupBox>
#include <QStackedLayout>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace {

// These are the item indices that the tests pass to each sensorTypeCombo. The data rows rely on
// the list holding thermoresistance, thermocouple, voltage and resistance in that order.
enum Type { rtd = 0, tc = 1, volts = 2, ohms = 3 };

QStringList tab_texts(const QTabBar *bar)
{
    QStringList texts;
    for (int i = 0; i < bar->count(); ++i)
        texts << bar->tabText(i);
    return texts;
}

QStringList items_of(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The captions of the channel tab that the tree shows, in table order.
QStringList shown_rows(KZVRx7xDevice &page, int channel)
{
    // A form's root widget is the parent of its main layout. The captions are looked up under that
    // widget by object name.
    QWidget *root = page.channel_forms[channel]->mainLayout->parentWidget();
    QStringList shown;
    // This walks the node table from its start up to channel_form_node_last, so the names come out
    // in table order. Nodes whose caption is not on this form are skipped.
    for (int i = 0; i <= channel_form_node_last; ++i) {
        const KChannelNode &n = channel_nodes[i];
        auto *label = root->findChild<QWidget *>(QLatin1String(n.label));
        // isHidden reads the widget's own hide flag, so this works while the page is not on
        // screen. In that state isVisible would report every row as invisible.
        if (label && !label->isHidden())
            shown << QLatin1String(n.label);
    }
    return shown;
}

} // namespace

class tst_zvrx7xdevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tabs_data();
    void tabs();
    void build_time_lists();
    void test_points_filled_once_data();
    void test_points_filled_once();
    void visibility_data();
    void visibility();
    void second_page_without_input();
    void advanced_view_toggles_back();
    void defaults_of_a_channel();
    void ref_offset_default();
    void reset_defaults_answers();
    void filter_coefficients_data();
    void filter_coefficients();
    void threshold_limits_follow_the_range();
    void crossing_thresholds();
    void hidden_threshold_is_not_marked();
    void range_span_marking();
    void sensor_kind_adapts_the_page_data();
    void sensor_kind_adapts_the_page();
    void wire_compensation_data();
    void wire_compensation();
    void stored_settings_mark_modified_data();
    void stored_settings_mark_modified();
    void other_channel_cold_junction();
    void identity();
    void button_queries();
    void apply_sensor_without_sensor_warns();
    void tools_prefill_data();
    void tools_prefill();
    void proxy_sees_the_page();
    void base_resistance_and_wiring();
    void slots_without_a_form();
    void idle_inputs_stop_splitting();
};

void tst_zvrx7xdevice::initTestCase()
{
    // This page is built only to check that the sensor lookups succeed. Ids 1, 12 and 20 are used
    // by number in the cases below.
    KTestConverter page(two_in_two_out);
    // Both sensor plug-ins sit beside this program; without them nothing
    // below means anything.
    QVERIFY2(page.lookupSensor(1) && page.lookupSensor(12) && page.lookupSensor(19) && page.lookupSensor(20),
             "the sensor plug-ins are not in the plugins folder beside the test");
}

void tst_zvrx7xdevice::tabs_data()
{
    // Each row gives a model, its expected tab captions and the tab that is current after
    // construction.
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<int>("current");

    // With a Tools tab first, the current tab is index 1, the first channel. Models without
    // outputs have no Tools tab, so their first channel is index 0.
    QTest::newRow("2 in, 2 out") << int(two_in_two_out) << QStringList{"Tools", "Channel 1", "Channel 2"} << 1;
    QTest::newRow("1 in, 2 out") << int(one_in_two_out) << QStringList{"Tools", "Channel 1", "Channel 2"} << 1;
    QTest::newRow("1 in, 1 out") << int(one_in_one_out) << QStringList{"Tools", "Channel 1"} << 1;
    QTest::newRow("2 in, no out") << int(two_in_no_out) << QStringList{"Channel 1", "Channel 2"} << 0;
    QTest::newRow("1 in, no out") << int(one_in_no_out) << QStringList{"Channel 1"} << 0;
}

void tst_zvrx7xdevice::tabs()
{
    QFETCH(int, model);
    QFETCH(QStringList, tabs);
    QFETCH(int, current);

    KTestConverter page(model);
    QCOMPARE(tab_texts(page.tab_bar), tabs);
    QCOMPARE(page.tab_bar->currentIndex(), current);
    // The page holds one widget per tab in a stacked layout. A failed cast means the page is laid
    // out some other way and the checks below do not apply.
    auto *stack = qobject_cast<QStackedLayout *>(page.page->layout());
    QVERIFY(stack);
    QCOMPARE(stack->count(), tabs.size());
    QCOMPARE(stack->currentIndex(), current);
    // The stack shows the first channel's form after construction, even where Tools is tab 0.
    QCOMPARE(stack->currentWidget(), page.channel_forms.first()->mainLayout->parentWidget());
    // ask_tools_tab_index is 0 when a Tools tab exists and -1 when none does.
    QCOMPARE(page.ask_tools_tab_index(), tabs.first() == QLatin1String("Tools") ? 0 : -1);
    QCOMPARE(page.current_channel(), 0);
    // The Tools form exists on every model: the trees bind two of its editors.
    QVERIFY(page.tools_ui);
    // There is one channel form per channel tab. For example, one in and two out gives three tabs
    // and two forms.
    QCOMPARE(page.channel_forms.size(), tabs.size() - (page.ask_tools_tab_index() == 0 ? 1 : 0));
    // The tabs follow the tab bar.
    page.tab_bar->setCurrentIndex(tabs.size() - 1);
    // Changing the tab bar must change the stack to the same index.
    QCOMPARE(stack->currentIndex(), tabs.size() - 1);
}

void tst_zvrx7xdevice::build_time_lists()
{
    KTestConverter page(two_in_two_out);
    for (Ui::KZVRx7x *f : qAsConst(page.channel_forms)) {
        // There are thirteen frequencies. 16.7 Hz appears twice as separate entries, (a) and (b),
        // at indices 5 and 6.
        const QStringList freq = items_of(f->freq_combo);
        QCOMPARE(freq.size(), 13);
        QCOMPARE(freq.first(), QStringLiteral("4.17 Hz"));
        QCOMPARE(freq.at(5), QStringLiteral("16.7 Hz (a)"));
        QCOMPARE(freq.at(6), QStringLiteral("16.7 Hz (b)"));
        QCOMPARE(freq.last(), QStringLiteral("123 Hz"));
        // One wiring on this description: three-wire.
        QCOMPARE(items_of(f->conn_combo), QStringList{QStringLiteral("3 wire")});
        // The output list has as many entries as the analog description's output_range_count, and
        // index 1 is 4..20 mA.
        QCOMPARE(f->out_combo->count(), int(anio_descr->output_range_count));
        QCOMPARE(f->out_combo->itemText(1), QStringLiteral("4..20 mA"));
        // Every channel form and the Tools form list the same sensor types. That is four on a
        // general page and two on an rtd-only page.
        QCOMPARE(items_of(f->sensorTypeCombo), items_of(page.tools_ui->sensorTypeCombo));
        QCOMPARE(f->sensorTypeCombo->count(), 4);
        QVERIFY(f->pic_dsp_label->sizePolicy().hasHeightForWidth());
    }
    QCOMPARE(items_of(page.tools_ui->out_combo), items_of(page.channel_forms.first()->out_combo));
    // The calculator's input and output spins start disabled.
    QVERIFY(!page.tools_ui->calc_input_spin->isEnabled());
    QVERIFY(!page.tools_ui->calc_out_spin->isEnabled());

    KTestConverter rtd_page(one_in_one_out, true);
    QCOMPARE(rtd_page.channel_forms.first()->sensorTypeCombo->count(), 2);
}

void tst_zvrx7xdevice::test_points_filled_once_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("rtd_only");
    // Only the single-output model runs rtd_only, so the fill count is also checked with the
    // two-item type list.
    QTest::newRow("two in, two out") << int(two_in_two_out) << false;
    QTest::newRow("one in, two out") << int(one_in_two_out) << false;
    QTest::newRow("one in, one out, thermoresistances") << int(one_in_one_out) << true;
    QTest::newRow("two in, no out") << int(two_in_no_out) << false;
    QTest::newRow("one in, no out") << int(one_in_no_out) << false;
}

void tst_zvrx7xdevice::test_points_filled_once()
{
    QFETCH(int, model);
    QFETCH(bool, rtd_only);
    // The build gives the Tools editors their values one by one: sensor
    // type, characteristic, limits, output, point count and offset. Each
    // asks for the test-point table; it is filled once, from where they end.
    KTestConverter page(model, rtd_only);
    // test_point_fills counts resets of the table model, hooked when the first sensor type is
    // added. A count of 1 means the build filled the table once at its end, not once per editor.
    QCOMPARE(page.test_point_fills, 1);

    // That one fill is the table those values give.
    QTableWidget *table = page.tools_ui->tableWidget;
    // This snapshots the table: group title, minimum width, headers, then every cell row by row.
    // Bold cells get " bold" and empty cells "(none)", so two fills can be compared exactly.
    auto texts = [&page, table] {
        QStringList out{page.tools_ui->groupBox->title(), QString::number(table->minimumWidth())};
        for (int column = 0; column < table->columnCount(); ++column)
            out << table->horizontalHeaderItem(column)->text();
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem *cell = table->item(row, column);
                out << (cell ? cell->text() + (cell->font().bold() ? QStringLiteral(" bold") : QString())
                             : QStringLiteral("(none)"));
            }
        }
        return out;
    };
    const QStringList built = texts();
    // The table has one row per test point, so its row count follows ref_point_spin, which is 5 by
    // default.
    QCOMPARE(table->rowCount(), page.tools_ui->ref_point_spin->value());
    // A direct refill adds one count and must give the same snapshot. This shows the build's
    // single fill already used the final editor values.
    page.fill_test_points();
    QCOMPARE(page.test_point_fills, 2);
    QCOMPARE(texts(), built);

    // Past the build, every change fills the table at once.
    page.tools_ui->ref_point_spin->setValue(page.tools_ui->ref_point_spin->value() + 2);
    QCOMPARE(page.test_point_fills, 3);
    QCOMPARE(table->rowCount(), page.tools_ui->ref_point_spin->value());
}

// (model, flags, channel, sensor type, threshold mode, cold junction, filter,
// wire compensation, input, view) -> the rows shown on that channel's tab.
void tst_zvrx7xdevice::visibility_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("family_flags");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("cj");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("wire");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("shown");

    // These are a thermocouple's rows with both limits in the default view, and several rows below
    // build on this list.
    const QStringList tc_both = {"inputLabel", "threshold_label", "high_threshold_label", "low_threshold_label",
                                 "sensorTypeLabel", "sensorCharLabel", "t_max_label", "t_min_label",
                                 "tc_comp_label", "splitting_label", "out_label"};
    // The columns are model, family_flags, channel, type, threshold, cj, filter, wire, input and
    // view. Threshold index 3 shows both limit rows, index 1 only the high one, index 2 only the
    // low one.
    QTest::newRow("thermocouple, both limits") << int(two_in_two_out) << true << 0 << int(tc) << 3 << 0 << 1 << 0
                                               << 1 << 0 << tc_both;
    QStringList manual = tc_both;
    // Manual cold junction (index 1) adds tc_temp_label. Both lists are sorted before they are
    // compared, so the insert position does not matter.
    manual.insert(manual.indexOf("tc_comp_label") + 1, "tc_temp_label");
    QTest::newRow("manual cold junction") << int(two_in_two_out) << true << 1 << int(tc) << 3 << 1 << 1 << 0 << 1
                                          << 0 << manual;
    // A cold junction taken from the other channel (index 2) shows the same rows as the internal
    // one.
    QTest::newRow("other channel's cold junction")
        << int(two_in_two_out) << true << 0 << int(tc) << 3 << 2 << 1 << 0 << 1 << 0 << tc_both;
    QTest::newRow("high limit only") << int(two_in_two_out) << true << 0 << int(tc) << 1 << 0 << 1 << 0 << 1 << 0
                                     << QStringList{"inputLabel", "threshold_label", "high_threshold_label",
                                                    "sensorTypeLabel", "sensorCharLabel", "t_max_label",
                                                    "t_min_label", "tc_comp_label", "splitting_label", "out_label"};
    QTest::newRow("low limit only") << int(two_in_two_out) << true << 1 << int(tc) << 2 << 0 << 1 << 0 << 1 << 0
                                    << QStringList{"inputLabel", "threshold_label", "low_threshold_label",
                                                   "sensorTypeLabel", "sensorCharLabel", "t_max_label",
                                                   "t_min_label", "tc_comp_label", "splitting_label", "out_label"};
    // View 1 adds the advanced rows, and the filter index picks the extra ones. Index 1 adds
    // avg_window_label, 2 adds the alpha-beta rows, 0 adds none.
    QTest::newRow("additional view, running average")
        << int(two_in_two_out) << true << 0 << int(tc) << 3 << 0 << 1 << 0 << 1 << 1
        << tc_both + QStringList{"advanced_label", "threshold_delay_label", "freq_label", "filter_label",
                                 "avg_window_label", "glitch_label"};
    QTest::newRow("additional view, alpha-beta")
        << int(two_in_two_out) << true << 0 << int(tc) << 3 << 0 << 2 << 0 << 1 << 1
        << tc_both + QStringList{"advanced_label", "threshold_delay_label", "freq_label", "filter_label",
                                 "ab_power_label", "ab_alpha_label", "ab_beta_label", "glitch_label"};
    QTest::newRow("additional view, no filter")
        << int(two_in_two_out) << true << 0 << int(tc) << 3 << 0 << 0 << 0 << 1 << 1
        << tc_both + QStringList{"advanced_label", "threshold_delay_label", "freq_label", "filter_label"};
    // With family_flags on, a thermoresistance shows no connection or wire rows even with wire
    // index 1. With the flags off those rows appear, and inputLabel and threshold_label go.
    QTest::newRow("thermoresistance, connection hidden")
        << int(two_in_two_out) << true << 0 << int(rtd) << 0 << 0 << 1 << 1 << 1 << 0
        << QStringList{"inputLabel", "threshold_label", "sensorTypeLabel", "sensorCharLabel", "sensor_base_label",
                       "t_max_label", "t_min_label", "splitting_label", "out_label"};
    QTest::newRow("thermoresistance, connection row")
        << int(two_in_two_out) << false << 0 << int(rtd) << 0 << 0 << 1 << 0 << 1 << 0
        << QStringList{"sensorTypeLabel", "sensorCharLabel", "sensor_base_label", "t_max_label", "t_min_label",
                       "conn_label", "wire_comp_label", "splitting_label", "out_label"};
    // Wire compensation index 1 adds the wire temperature and resistance rows under the connection
    // row.
    QTest::newRow("thermoresistance, wire compensation on")
        << int(two_in_two_out) << false << 1 << int(rtd) << 0 << 0 << 1 << 1 << 1 << 0
        << QStringList{"sensorTypeLabel", "sensorCharLabel", "sensor_base_label", "t_max_label", "t_min_label",
                       "conn_label", "wire_comp_label", "wire_temp_label", "wire_res_label", "splitting_label",
                       "out_label"};
    // A resistance input has no characteristic row. On a one-output model it also has no splitting
    // row.
    QTest::newRow("resistance, connection row")
        << int(one_in_one_out) << false << 0 << int(ohms) << 0 << 0 << 1 << 1 << 1 << 0
        << QStringList{"sensorTypeLabel", "r_max_label", "r_min_label", "conn_label", "wire_comp_label",
                       "wire_temp_label", "wire_res_label", "out_label"};
    // A voltage input shows the v limits instead of the t limits and has no characteristic row.
    QTest::newRow("voltage") << int(one_in_one_out) << true << 0 << int(volts) << 0 << 0 << 1 << 1 << 1 << 0
                             << QStringList{"inputLabel", "threshold_label", "sensorTypeLabel", "v_max_label",
                                            "v_min_label", "out_label"};
    // With the input off only the input and output rows stay, even though a thermocouple with both
    // limits is set.
    QTest::newRow("input off") << int(two_in_two_out) << true << 0 << int(tc) << 3 << 0 << 1 << 0 << 0 << 0
                               << QStringList{"inputLabel", "out_label"};
    // The additional view still adds its rows when the input is off, except for the alpha-beta
    // ones, since filter index 1 is set.
    QTest::newRow("input off, additional view")
        << int(two_in_two_out) << true << 1 << int(tc) << 3 << 0 << 1 << 0 << 0 << 1
        << QStringList{"inputLabel", "advanced_label", "out_label", "threshold_delay_label", "freq_label",
                       "filter_label", "avg_window_label", "glitch_label"};
    // A model without outputs loses both out_label and splitting_label.
    QTest::newRow("no outputs") << int(one_in_no_out) << true << 0 << int(tc) << 3 << 0 << 1 << 0 << 1 << 0
                                << QStringList{"inputLabel", "threshold_label", "high_threshold_label",
                                               "low_threshold_label", "sensorTypeLabel", "sensorCharLabel",
                                               "t_max_label", "t_min_label", "tc_comp_label"};
    // One output: no splitting row, even though the input and sensor rows stay.
    QTest::newRow("one output: no splitting")
        << int(one_in_one_out) << true << 0 << int(tc) << 0 << 0 << 1 << 0 << 1 << 0
        << QStringList{"inputLabel", "threshold_label", "sensorTypeLabel", "sensorCharLabel", "t_max_label",
                       "t_min_label", "tc_comp_label", "out_label"};
}

void tst_zvrx7xdevice::visibility()
{
    QFETCH(int, model);
    QFETCH(bool, family_flags);
    QFETCH(int, channel);
    QFETCH(int, type);
    QFETCH(int, threshold);
    QFETCH(int, cj);
    QFETCH(int, filter);
    QFETCH(int, wire);
    QFETCH(int, input);
    QFETCH(int, view);
    QFETCH(QStringList, shown);

    KTestConverter page(model, false, family_flags);
    Ui::KZVRx7x *f = page.channel_forms[channel];
    // The input is turned on before the other choices and set to the row's value only after them.
    // Each case therefore reaches its final input state with type, threshold, filter and wiring
    // already in place.
    f->inputCombo->setCurrentIndex(1);
    f->sensorTypeCombo->setCurrentIndex(type);
    f->threshold_combo->setCurrentIndex(threshold);
    f->tc_comp_combo->setCurrentIndex(cj);
    f->filter_combo->setCurrentIndex(filter);
    f->wire_comp_combo->setCurrentIndex(wire);
    f->inputCombo->setCurrentIndex(input);
    // The view index is set first, and the rows are read only after set_visible(true).
    page.tree_root->set_value_index(view);
    page.tree_root->set_visible(true);

    QStringList rows = shown_rows(page, channel);
    // Both lists are sorted, so only which rows show is compared, not their order.
    rows.sort();
    shown.sort();
    QCOMPARE(rows, shown);
    // An editor shows with its caption; the equivalent temperature has no
    // mark, and no row shows its compare field outside a comparison.
    QWidget *root = f->mainLayout->parentWidget();
    // Each node with an editor must show or hide that editor together with its caption. Any
    // compare field must stay hidden, since no comparison runs here.
    for (int i = 0; i <= channel_form_node_last; ++i) {
        const KChannelNode &n = channel_nodes[i];
        if (!n.editor)
            continue;
        const bool label_shown = shown.contains(QLatin1String(n.label));
        QCOMPARE(!root->findChild<QWidget *>(QLatin1String(n.editor))->isHidden(), label_shown);
        if (n.compare)
            QVERIFY(root->findChild<QWidget *>(QLatin1String(n.compare))->isHidden());
    }
    // The comparison target, both remarks and the output action caption are hidden in every case
    // of this table.
    QVERIFY(f->cmp_dest->isHidden());
    QVERIFY(f->remark->isHidden());
    QVERIFY(f->remark2->isHidden());
    QVERIFY(f->output_action_label->isHidden());
}

void tst_zvrx7xdevice::second_page_without_input()
{
    // In this model channel 2 has an output but no input of its own.
    KTestConverter page(one_in_two_out);
    Ui::KZVRx7x *second = page.channel_forms[1];
    for (int view : {0, 1}) {
        for (int type : {int(rtd), int(tc)}) {
            second->inputCombo->setCurrentIndex(1);
            second->sensorTypeCombo->setCurrentIndex(type);
            second->threshold_combo->setCurrentIndex(3);
            second->splitting_combo->setCurrentIndex(1);
            page.tree_root->set_value_index(view);
            page.tree_root->set_visible(true);
            // Whatever input, type, threshold and splitting are set on channel 2, the default view
            // shows only its output row. The additional view adds the output-side advanced rows.
            const QStringList expected = view == 0 ? QStringList{"out_label"}
                                                   : QStringList{"advanced_label", "out_label",
                                                                 "threshold_delay_label", "freq_label",
                                                                 "filter_label", "avg_window_label",
                                                                 "glitch_label"};
            QCOMPARE(shown_rows(page, 1), expected);
        }
    }
    // The first page keeps its input.
    QVERIFY(shown_rows(page, 0).contains(QStringLiteral("inputLabel")));
}

void tst_zvrx7xdevice::advanced_view_toggles_back()
{
    KTestConverter page(two_in_two_out);
    const QStringList before = shown_rows(page, 0);
    // run_toggle_advanced switches tree_root's value_index between 0 and 1, and the second call
    // must give back exactly the rows shown before.
    page.run_toggle_advanced();
    QCOMPARE(page.tree_root->value_index, 1);
    QVERIFY(shown_rows(page, 0).contains(QStringLiteral("freq_label")));
    page.run_toggle_advanced();
    QCOMPARE(page.tree_root->value_index, 0);
    QCOMPARE(shown_rows(page, 0), before);

    // Turning an input off leaves the additional view.
    page.run_toggle_advanced();
    // Turning channel 1's input off while in the additional view drops value_index back to 0.
    page.channel_forms[0]->inputCombo->setCurrentIndex(0);
    QCOMPARE(page.tree_root->value_index, 0);
}

void tst_zvrx7xdevice::defaults_of_a_channel()
{
    KTestConverter page(two_in_two_out);
    for (int channel : {0, 1}) {
        Ui::KZVRx7x *f = page.channel_forms[channel];
        // Sensor id 1: the first thermoresistance, Pt alpha 0.00385.
        QCOMPARE(f->sensorTypeCombo->currentIndex(), int(rtd));
        QCOMPARE(f->sensorCharCombo->currentIndex(), 0);
        // channel_chars holds each channel's chosen characteristic, so the form's index and the
        // stored id are checked together.
        QCOMPARE(page.channel_chars[channel].data.id, 1u);
        QCOMPARE(f->t_max_spin->value(), 150.0);
        QCOMPARE(f->t_min_spin->value(), -50.0);
        QCOMPARE(f->high_threshold_spin->value(), 150);
        QCOMPARE(f->low_threshold_spin->value(), -50);
        QCOMPARE(f->threshold_combo->currentIndex(), 0);
        QCOMPARE(f->inputCombo->currentIndex(), 1);
        QCOMPARE(f->tc_temp_spin->value(), 15.0);
        QCOMPARE(f->tc_comp_combo->currentIndex(), 0);
        QCOMPARE(f->wire_comp_combo->currentIndex(), 0);
        QCOMPARE(f->wire_res_spin->value(), 0.53);
        QCOMPARE(f->splitting_combo->currentIndex(), 0);
        QVERIFY(f->splitting_combo->isEnabled());
        QCOMPARE(f->threshold_delay_spin->value(), 0);
        // The default frequency is index 3 and the default filter is index 1 (running average),
        // which the reset cases below restore.
        QCOMPARE(f->freq_combo->currentIndex(), 3);
        QCOMPARE(f->output_action_combo->currentIndex(), 0);
        QCOMPARE(f->filter_combo->currentIndex(), 1);
        QCOMPARE(f->avg_window_spin->value(), 3);
        QCOMPARE(f->ab_alpha_spin->value(), 0.467);
        QCOMPARE(f->ab_beta_spin->value(), 0.0146);
        QCOMPARE(f->glitch_combo->currentIndex(), 0);
        QCOMPARE(f->glitch_duration_spin->value(), 3);
        QCOMPARE(f->v_max_spin->value(), 140.0);
        QCOMPARE(f->v_min_spin->value(), -140.0);
        // Temperature sensors give the thresholds a degree-Celsius suffix.
        QCOMPARE(f->low_threshold_spin->suffix(), QString::fromUtf8(" \xC2\xB0" "C"));
    }

    // Changed settings come back with the channel's defaults.
    Ui::KZVRx7x *f = page.channel_forms[1];
    f->sensorTypeCombo->setCurrentIndex(tc);
    f->filter_combo->setCurrentIndex(2);
    f->t_max_spin->setValue(600);
    // Tab 2 is channel 2 here because Tools is tab 0, so the reset acts on the form just changed.
    page.tab_bar->setCurrentIndex(2);
    QVERIFY(page.run_reset_defaults(false));
    QCOMPARE(f->sensorTypeCombo->currentIndex(), int(rtd));
    QCOMPARE(page.channel_chars[1].data.id, 1u);
    QCOMPARE(f->filter_combo->currentIndex(), 1);
    QCOMPARE(f->t_max_spin->value(), 150.0);

    // With the thermoresistance already chosen the type slot still runs and
    // selects the first characteristic again.
    f->sensorCharCombo->setCurrentIndex(1);
    QVERIFY(page.channel_chars[1].data.id != 1u);
    // load_channel_defaults is called directly, without the tab switch that run_reset_defaults
    // needs.
    page.load_channel_defaults(1);
    QCOMPARE(f->sensorCharCombo->currentIndex(), 0);
    QCOMPARE(page.channel_chars[1].data.id, 1u);

    // An rtd-only model with two pages does not enable splitting here.
    KTestConverter rtd_page(two_in_two_out, true);
    rtd_page.channel_forms[0]->splitting_combo->setEnabled(false);
    rtd_page.load_channel_defaults(0);
    QVERIFY(!rtd_page.channel_forms[0]->splitting_combo->isEnabled());
}

void tst_zvrx7xdevice::ref_offset_default()
{
    KTestConverter page(two_in_two_out);
    QCOMPARE(page.tools_ui->ref_offset_spin->value(), 0.1);
    QCOMPARE(page.tools_ui->ref_point_spin->value(), 5);

    page.tools_ui->ref_offset_spin->setValue(5.0);
    page.tools_ui->ref_point_spin->setValue(20);
    page.tools_ui->calc_comp_temp_spin->setValue(25);
    // With Tools current, a reset restores the test-point offset, count and compensation
    // temperature to 0.1, 5 and 0.
    page.tab_bar->setCurrentIndex(0);
    QVERIFY(page.tools_tab_current());
    QVERIFY(page.run_reset_defaults(false));
    QCOMPARE(page.tools_ui->ref_offset_spin->value(), 0.1);
    QCOMPARE(page.tools_ui->ref_point_spin->value(), 5);
    QCOMPARE(page.tools_ui->calc_comp_temp_spin->value(), 0.0);

    // A model without outputs has no Tools tab, and its form still holds
    // the stored test-point settings.
    KTestConverter no_out(one_in_no_out);
    QCOMPARE(no_out.tools_ui->ref_offset_spin->value(), 0.1);
}

void tst_zvrx7xdevice::reset_defaults_answers()
{
    KTestConverter page(two_in_two_out);
    Ui::KZVRx7x *f = page.channel_forms[0];
    f->filter_combo->setCurrentIndex(2);
    // With true as its argument the reset returns false and changes nothing, so the filter stays
    // at 2.
    QVERIFY(!page.run_reset_defaults(true));
    QCOMPARE(f->filter_combo->currentIndex(), 2);

    // With the Tools tab current only the Tools page is reset.
    page.tab_bar->setCurrentIndex(0);
    QVERIFY(page.run_reset_defaults(false));
    // The Tools reset leaves channel 1 alone. Only the reset run from channel 1's own tab brings
    // the filter back to 1.
    QCOMPARE(f->filter_combo->currentIndex(), 2);
    page.tab_bar->setCurrentIndex(1);
    QVERIFY(page.run_reset_defaults(false));
    QCOMPARE(f->filter_combo->currentIndex(), 1);
}

void tst_zvrx7xdevice::filter_coefficients_data()
{
    QTest::addColumn<int>("power");
    QTest::addColumn<QString>("alpha");
    QTest::addColumn<QString>("beta");

    // The expected texts carry the spins' decimals: three places for alpha and four for beta.
    QTest::newRow("power 1") << 1 << "0.750" << "0.5000";
    // Power 0 gives the channel's default coefficients, 0.467 and 0.0146.
    QTest::newRow("power 0") << 0 << "0.467" << "0.0146";
    QTest::newRow("power 10") << 10 << "0.360" << "0.0800";
}

void tst_zvrx7xdevice::filter_coefficients()
{
    QFETCH(int, power);
    QFETCH(QString, alpha);
    QFETCH(QString, beta);

    KTestConverter page(two_in_two_out);
    Ui::KZVRx7x *f = page.channel_forms[1];
    // The spin is set to 7 first, so moving to the tested power is always a change and emits. This
    // holds even when the power equals the starting value.
    f->ab_power_spin->setValue(7);
    f->ab_power_spin->setValue(power);
    QCOMPARE(f->ab_alpha_spin->text(), alpha);
    QCOMPARE(f->ab_beta_spin->text(), beta);
    // The first channel is left alone.
    QCOMPARE(page.channel_forms[0]->ab_alpha_spin->value(), 0.467);
}

void tst_zvrx7xdevice::threshold_limits_follow_the_range()
{
    KTestConverter page(two_in_two_out);
    Ui::KZVRx7x *f = page.channel_forms[0];
    f->sensorTypeCombo->setCurrentIndex(tc);
    // One decimal, so the range can hold fractions.
    f->t_min_spin->setDecimals(1);
    f->t_max_spin->setDecimals(1);
    f->t_min_spin->setValue(-50.5);
    f->t_max_spin->setValue(150.9);
    // The integer thresholds take the range truncated toward zero. For example, -50.5 gives -50
    // and 150.9 gives 150.
    QCOMPARE(f->low_threshold_spin->minimum(), -50);
    QCOMPARE(f->low_threshold_spin->maximum(), 150);
    QCOMPARE(f->high_threshold_spin->minimum(), -50);
    QCOMPARE(f->high_threshold_spin->maximum(), 150);

    // The static form of the same rule.
    f->t_min_spin->blockSignals(true);
    f->t_min_spin->setValue(-20.7);
    f->t_min_spin->blockSignals(false);
    KZVRx7xDevice::set_threshold_ranges(f, 12);
    QCOMPARE(f->low_threshold_spin->minimum(), -20);

    // A voltage input takes its thresholds from the voltage range.
    f->sensorTypeCombo->setCurrentIndex(volts);
    // Switching to voltage makes the thresholds follow the v limits and changes their suffix to
    // mV.
    QCOMPARE(f->low_threshold_spin->minimum(), int(f->v_min_spin->value()));
    QCOMPARE(f->high_threshold_spin->maximum(), int(f->v_max_spin->value()));
    QCOMPARE(f->high_threshold_spin->suffix(), QStringLiteral(" mV"));
}

void tst_zvrx7xdevice::crossing_thresholds()
{
    KTestConverter page(two_in_two_out);
    Ui::KZVRx7x *f = page.channel_forms[0];
    f->sensorTypeCombo->setCurrentIndex(tc);
    f->threshold_combo->setCurrentIndex(3);
    // The range is widened to -100..500 so that every threshold used below stays inside it.
    f->t_min_spin->setValue(-100);
    f->t_max_spin->setValue(500);
    f->high_threshold_spin->setValue(50);
    f->low_threshold_spin->setValue(-50);
    QCOMPARE(f->low_threshold_spin->styleSheet(), QString());

    // Raising the low threshold past the high one takes the high one along.
    f->low_threshold_spin->setValue(60);
    QCOMPARE(f->high_threshold_spin->value(), 60);
    // Equal thresholds mark both spins red.
    QCOMPARE(f->high_threshold_spin->styleSheet(), QStringLiteral("color: red"));
    QCOMPARE(f->low_threshold_spin->styleSheet(), QStringLiteral("color: red"));

    // Apart again: the marks go.
    f->high_threshold_spin->setValue(70);
    QCOMPARE(f->low_threshold_spin->value(), 60);
    QCOMPARE(f->high_threshold_spin->styleSheet(), QString());
    QCOMPARE(f->low_threshold_spin->styleSheet(), QString());

    // Lowering the high one below the low one takes the low one along.
    f->high_threshold_spin->setValue(10);
    QCOMPARE(f->low_threshold_spin->value(), 10);
    QCOMPARE(f->low_threshold_spin->styleSheet(), QStringLiteral("color: red"));
}

void tst_zvrx7xdevice::hidden_threshold_is_not_marked()
{
    KTestConverter page(two_in_two_out);
    Ui::KZVRx7x *f = page.channel_forms[0];
    f->sensorTypeCombo->setCurrentIndex(tc);
    f->threshold_combo->setCurrentIndex(1); // high limit only
    // In high-only mode, raising the hidden low threshold to 100 still leaves the high one at its
    // 150.
    f->low_threshold_spin->setValue(100);
    QCOMPARE(f->high_threshold_spin->value(), 150);
    f->high_threshold_spin->setValue(100);
    // The thresholds are equal now, but the low one is hidden, so the high one is not marked.
    QCOMPARE(f->high_threshold_spin->styleSheet(), QString());
    // Showing both brings the marking with the mode change.
    f->threshold_combo->setCurrentIndex(3);
    QCOMPARE(f->high_threshold_spin->styleSheet(), QStringLiteral("color: red"));
}

void tst_zvrx7xdevice::range_span_marking()
{
    KTestConverter page(two_in_two_out);
    Ui::KZVRx7x *f = page.channel_forms[0];
    f->sensorTypeCombo->setCurrentIndex(tc);
    // min_span is the narrowest range allowed for the channel's characteristic, and it must exceed
    // 1 for the steps below.
    const float span = anio_descr->min_span(int(page.channel_chars[0].data.id));
    QVERIFY(span > 1);
    f->t_min_spin->setValue(0);
    // floor(span) - 1 is always narrower than span. For example, span 100.4 gives 0..99, and both
    // limits turn red.
    f->t_max_spin->setValue(std::floor(double(span)) - 1);
    QCOMPARE(f->t_min_spin->styleSheet(), QStringLiteral("color: red"));
    QCOMPARE(f->t_max_spin->styleSheet(), QStringLiteral("color: red"));
    QVERIFY(!page.range_span_ok(f, int(page.channel_chars[0].data.id)));
    // ceil(span) + 50 always exceeds span. For example, 100.4 gives 0..151, and both marks clear.
    f->t_max_spin->setValue(std::ceil(double(span)) + 50);
    QCOMPARE(f->t_min_spin->styleSheet(), QString());
    QCOMPARE(f->t_max_spin->styleSheet(), QString());
    QVERIFY(page.range_span_ok(f, int(page.channel_chars[0].data.id)));
    // A null form is never judged a valid span.
    QVERIFY(!page.range_span_ok(nullptr, 12));
}

void tst_zvrx7xdevice::sensor_kind_adapts_the_page_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("kind");

    // The kind column is the stored kind: 1 thermoresistance, 2 thermocouple, 3 voltage, 4
    // resistance. The step is the t_max spin's single step, with 0 meaning not checked.
    QTest::newRow("thermoresistance") << int(rtd) << 5.0 << QString::fromUtf8(" \xC2\xB0" "C") << 1;
    QTest::newRow("thermocouple") << int(tc) << 50.0 << QString::fromUtf8(" \xC2\xB0" "C") << 2;
    QTest::newRow("voltage") << int(volts) << 0.0 << QStringLiteral(" mV") << 3;
    QTest::newRow("resistance") << int(ohms) << 0.0 << QStringLiteral(" Ohm") << 4;
}

void tst_zvrx7xdevice::sensor_kind_adapts_the_page()
{
    QFETCH(int, type);
    QFETCH(double, step);
    QFETCH(QString, suffix);
    QFETCH(int, kind);

    KTestConverter page(two_in_two_out);
    Ui::KZVRx7x *f = page.channel_forms[1];
    // The type is set to voltage first, so the tested type is always a change. This includes rtd,
    // the default.
    f->sensorTypeCombo->setCurrentIndex(volts);
    f->sensorTypeCombo->setCurrentIndex(type);
    QCOMPARE(int(page.channel_chars[1].data.kind), kind);
    QCOMPARE(f->sensorCharCombo->currentIndex(), 0);
    QCOMPARE(f->sensorCharCombo->currentText(), page.channel_chars[1].name);
    QCOMPARE(f->high_threshold_spin->suffix(), suffix);
    QCOMPARE(f->low_threshold_spin->suffix(), suffix);
    // Voltage and resistance rows skip the step check, since their limits sit in other spins.
    if (step > 0)
        QCOMPARE(f->t_max_spin->singleStep(), step);
    // The characteristic list holds exactly the type's entries, in list order.
    QStringList expected;
    // The expected list is built from the loaded sensors whose type index matches, in the order
    // they are held.
    for (const KSensorRef *entry : qAsConst(*page.sensors))
        if (entry->type_index == type)
            expected << entry->chr->name;
    QCOMPARE(items_of(f->sensorCharCombo), expected);
    // Only temperature kinds (1 and 2) take their t limits from the characteristic's range, and
    // only when that range exists.
    if (kind <= 2 && page.channel_chars[1].range) {
        QCOMPARE(f->t_max_spin->value(), double(page.channel_chars[1].range->t_max));
        QCOMPARE(f->t_min_spin->value(), double(page.channel_chars[1].range->t_min));
    }
    float lo = 0, hi = 0;
    // The channel must report an active range for every sensor kind.
    QVERIFY(page.active_range(1, &lo, &hi));
    // The other channel is untouched.
    QCOMPARE(int(page.channel_chars[0].data.kind), 1);
}

void tst_zvrx7xdevice::wire_compensation_data()
{
    QTest::addColumn<double>("temperature");
    QTest::addColumn<double>("resistance");

    QTest::newRow("one degree") << 1.0 << 0.39;
    // Zero degrees gives zero ohms.
    QTest::newRow("none") << 0.0 << 0.0;
    QTest::newRow("ten degrees") << 10.0 << 3.96;
}

// Pt alpha 0.00385 over a range starting at -50 °C.
void tst_zvrx7xdevice::wire_compensation()
{
    QFETCH(double, temperature);
    QFETCH(double, resistance);

    // family_flags is false here, the setting under which the visibility cases show the wire rows.
    KTestConverter page(two_in_two_out, false, false);
    Ui::KZVRx7x *f = page.channel_forms[0];
    QCOMPARE(page.channel_chars[0].data.id, 1u);
    f->t_min_spin->setValue(-50);
    // It is set to 5.5 first so the tested temperature is always a change, including 0.0. The same
    // applies to 7.0 for the resistance below.
    f->wire_temp_spin->setValue(5.5);
    f->wire_temp_spin->setValue(temperature);
    // The result depends on t_min, which is fixed at -50 above.
    QCOMPARE(f->wire_res_spin->value(), resistance);
    // And back: the resistance shows its temperature again.
    f->wire_res_spin->setValue(7.0);
    f->wire_res_spin->setValue(resistance);
    QCOMPARE(f->wire_temp_spin->value(), temperature);
}

void tst_zvrx7xdevice::stored_settings_mark_modified_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<double>("value");

    QTest::newRow("high threshold") << "high_threshold_spin" << 120.0;
    QTest::newRow("low threshold") << "low_threshold_spin" << -20.0;
    // The high threshold is lowered to 140 first, so 149 crosses it. The crossing, which moves the
    // high one as well, must still count as a single modification.
    QTest::newRow("low threshold passing the high one") << "low_threshold_spin" << 149.0;
    QTest::newRow("threshold delay") << "threshold_delay_spin" << 12.0;
    QTest::newRow("test point count") << "ref_point_spin" << 9.0;
    QTest::newRow("border offset") << "ref_offset_spin" << 2.5;
    QTest::newRow("filter window, through its slot") << "avg_window_spin" << 7.0;
}

void tst_zvrx7xdevice::stored_settings_mark_modified()
{
    QFETCH(QString, editor);
    QFETCH(double, value);

    KTestConverter page(two_in_two_out);
    Ui::KZVRx7x *f = page.channel_forms[0];
    if (editor == QLatin1String("low_threshold_spin") && value > 140)
        f->high_threshold_spin->setValue(140);
    // Test-point editors are not on the channel form, so the Tools form is searched next.
    QWidget *w = f->mainLayout->parentWidget()->findChild<QWidget *>(editor);
    if (!w)
        w = page.tools_ui->horizontalLayout->parentWidget()->findChild<QWidget *>(editor);
    QVERIFY(w);
    QSignalSpy spy(&page, &KDevice::modified);
    if (auto *spin = qobject_cast<QSpinBox *>(w))
        spin->setValue(int(value));
    else
        qobject_cast<QDoubleSpinBox *>(w)->setValue(value);
    // Each stored setting emits modified exactly once per change.
    QCOMPARE(spy.count(), 1);
}

void tst_zvrx7xdevice::other_channel_cold_junction()
{
    KTestConverter page(two_in_two_out);
    const QString other = QStringLiteral("Other channel");
    for (Ui::KZVRx7x *f : qAsConst(page.channel_forms))
        QCOMPARE(items_of(f->tc_comp_combo), (QStringList{"Internal", "Manual", other}));
    // other_channel_index holds, per channel, the index of "Other channel" in its list: 2 when
    // present, -1 when absent.
    QCOMPARE(page.other_channel_index, (QVector<int>{2, 2}));

    page.set_other_channel_cj(true);
    // A second call with true adds no second item.
    page.set_other_channel_cj(true);
    for (Ui::KZVRx7x *f : qAsConst(page.channel_forms))
        QCOMPARE(f->tc_comp_combo->count(), 3);

    page.set_other_channel_cj(false);
    QCOMPARE(page.other_channel_index, (QVector<int>{-1, -1}));
    for (Ui::KZVRx7x *f : qAsConst(page.channel_forms))
        QCOMPARE(items_of(f->tc_comp_combo), (QStringList{"Internal", "Manual"}));
    // A second call with false removes nothing more and leaves the indices at -1.
    page.set_other_channel_cj(false);
    QCOMPARE(page.other_channel_index, (QVector<int>{-1, -1}));

    // One input: nothing to take the cold junction from.
    KTestConverter one(one_in_two_out);
    for (bool on : {true, true, false, true}) {
        one.set_other_channel_cj(on);
        for (Ui::KZVRx7x *f : qAsConst(one.channel_forms))
            QCOMPARE(items_of(f->tc_comp_combo), (QStringList{"Internal", "Manual"}));
        QCOMPARE(one.other_channel_index, (QVector<int>{-1, -1}));
    }
}

void tst_zvrx7xdevice::identity()
{
    KTestConverter page(two_in_two_out);
    // The model name comes from the table row, and the display name is "ZVR" followed by the row's
    // suffix.
    QCOMPARE(page.model_name(), QStringLiteral("T-220"));
    QCOMPARE(page.display_name(), QStringLiteral("ZVR-220"));
    QCOMPARE(page.model_description(),
             QString::fromUtf8("ZVR-220 \xE2\x80\x93 universal double channel device. Provides signal reception "
                               "from thermocouple and thermoresistance, its linearization and conversion into "
                               "unified signal 4..20 mA."));
    QCOMPARE(page.model_picture(), QStringLiteral(":/zvr173/zvr-173-201"));
    // The page recognises every device code of its own table. The code 0x40, which is in none of
    // the rows, is rejected.
    for (int i = 0; i < test_model_count; ++i)
        QVERIFY(page.is_type(qint8(test_models[i].device_code)));
    QVERIFY(!page.is_type(0x40));

    KTestConverter rtd_page(one_in_one_out, true);
    QVERIFY(rtd_page.model_description().contains(
        QLatin1String("single channel device. Provides signal reception from thermoresistance only")));
    // The picture depends on inputs, outputs and rtd_only. Each model in the following checks gets
    // its own picture.
    QCOMPARE(rtd_page.model_picture(), QStringLiteral(":/zvr173/zvr-173-111"));
    KTestConverter two_rtd(two_in_no_out, true);
    QCOMPARE(two_rtd.model_picture(), QStringLiteral(":/zvr173/zvr-173-211"));
    KTestConverter one(one_in_no_out);
    QCOMPARE(one.model_picture(), QStringLiteral(":/zvr173/zvr-173-101"));
}

void tst_zvrx7xdevice::button_queries()
{
    KTestConverter page(two_in_two_out);
    auto answers = [&page] {
        return QVector<bool>{page.ask_can_save_config(), page.ask_can_open_config(), page.ask_can_compare_file(),
                             page.ask_can_compare_device(), page.ask_can_write_device(), page.ask_can_read_device(),
                             page.ask_can_upgrade(), page.ask_can_set_serial(), page.ask_can_write_dump(),
                             page.ask_can_read_dump()};
    };
    // On a channel tab all ten file and device actions are offered. On Tools none are, though
    // reset still is and the additional view is not.
    QCOMPARE(answers(), QVector<bool>(10, true));
    QVERIFY(page.ask_can_reset_defaults());
    QVERIFY(page.ask_has_advanced());
    page.tab_bar->setCurrentIndex(0);
    QCOMPARE(answers(), QVector<bool>(10, false));
    QVERIFY(page.ask_can_reset_defaults());
    QVERIFY(!page.ask_has_advanced());
    // current_channel is -1 on Tools and the tab index minus one on channel tabs. Without a Tools
    // tab, tab 0 is channel 0.
    QCOMPARE(page.current_channel(), -1);
    page.tab_bar->setCurrentIndex(2);
    QCOMPARE(page.current_channel(), 1);
    // With the input off the additional view is withdrawn, but reading the device stays offered.
    page.channel_forms[1]->inputCombo->setCurrentIndex(0);
    QVERIFY(!page.ask_has_advanced());
    QVERIFY(page.ask_can_read_device());

    KTestConverter no_tools(two_in_no_out);
    QCOMPARE(no_tools.current_channel(), 0);
    QVERIFY(no_tools.ask_can_save_config());
    QVERIFY(no_tools.ask_has_advanced());
}

void tst_zvrx7xdevice::apply_sensor_without_sensor_warns()
{
    KTestConverter page(two_in_two_out);
    Ui::KZVRx7x *f = page.channel_forms[1];
    f->sensorTypeCombo->setCurrentIndex(tc);
    f->filter_combo->setCurrentIndex(0);
    {
        MessageBoxAnswerer boxes;
        // A null sensor shows one warning box and puts the channel back to its defaults, the
        // thermoresistance type and filter 1.
        page.apply_sensor(1, nullptr);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("Attention!"));
        QCOMPARE(boxes.last().text, QStringLiteral("The sensor from configuration is absent in database. "
                                                   "Configuration capabilities limited."));
        QCOMPARE(boxes.last().icon, QMessageBox::Warning);
        QCOMPARE(boxes.last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    QCOMPARE(f->sensorTypeCombo->currentIndex(), int(rtd));
    QCOMPARE(f->filter_combo->currentIndex(), 1);

    // A sensor of the list: the channel takes a copy and selects it.
    KSensorRef *k = page.lookupSensor(12);
    QVERIFY(k);
    MessageBoxAnswerer none;
    // Applying a sensor from the list shows no box. Channel 1 then holds id 12, with type and
    // characteristic indices taken from that entry.
    page.apply_sensor(0, k);
    QCOMPARE(none.count(), 0);
    QCOMPARE(page.channel_chars[0].data.id, 12u);
    QCOMPARE(page.channel_forms[0]->sensorTypeCombo->currentIndex(), int(k->type_index));
    QCOMPARE(page.channel_forms[0]->sensorCharCombo->currentIndex(), int(k->char_index));
}

// From a channel tab to the Tools tab: the calculator starts on that
// channel's sensor, ranges and output.
void tst_zvrx7xdevice::tools_prefill_data()
{
    QTest::addColumn<int>("from_tab");
    QTest::addColumn<int>("to_tab");
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("sensor_copied");
    QTest::addColumn<bool>("output_copied");

    // The columns are from_tab, to_tab, input, sensor copied and output copied. Tab 0 is Tools and
    // tabs 1 and 2 are the channels.
    QTest::newRow("channel 2 to Tools") << 2 << 0 << 1 << true << true;
    QTest::newRow("channel 2, input off") << 2 << 0 << 0 << false << true;
    QTest::newRow("channel 2 to channel 1") << 2 << 1 << 1 << false << false;
}

void tst_zvrx7xdevice::tools_prefill()
{
    QFETCH(int, from_tab);
    QFETCH(int, to_tab);
    QFETCH(int, input);
    QFETCH(bool, sensor_copied);
    QFETCH(bool, output_copied);

    KTestConverter page(two_in_two_out);
    Ui::KTOOLS *t = page.tools_ui;
    Ui::KZVRx7x *f = page.channel_forms[1];
    // The channel 2 changes are made while from_tab is current, so only the following switch to
    // to_tab can copy them.
    page.tab_bar->setCurrentIndex(from_tab);
    f->sensorTypeCombo->setCurrentIndex(tc);
    f->t_min_spin->setValue(0);
    f->t_max_spin->setValue(600);
    f->v_min_spin->setValue(-100);
    f->v_max_spin->setValue(70);
    f->out_combo->setCurrentIndex(3);
    f->inputCombo->setCurrentIndex(input);
    const QString tools_type = t->sensorTypeCombo->currentText();
    const QString tools_out = t->out_combo->currentText();

    page.tab_bar->setCurrentIndex(to_tab);
    // After the switch previous_tab holds the tab just switched to.
    QCOMPARE(page.previous_tab, to_tab);
    // With the input off only the output is copied. A switch between channel tabs copies nothing,
    // so Tools keeps its own type, limits and output.
    if (sensor_copied) {
        QCOMPARE(t->sensorTypeCombo->currentText(), f->sensorTypeCombo->currentText());
        QCOMPARE(t->t_max_spin->value(), 600.0);
        QCOMPARE(t->t_min_spin->value(), 0.0);
        QCOMPARE(t->t_max_spin->maximum(), f->t_max_spin->maximum());
        QCOMPARE(t->v_min_spin->value(), -100.0);
        QCOMPARE(t->v_max_spin->value(), 70.0);
    } else {
        QCOMPARE(t->sensorTypeCombo->currentText(), tools_type);
        QVERIFY(t->t_max_spin->value() != 600.0);
    }
    QCOMPARE(t->out_combo->currentText(), output_copied ? f->out_combo->currentText() : tools_out);
}

void tst_zvrx7xdevice::proxy_sees_the_page()
{
    KTestConverter page(two_in_two_out);
    KTestProxy *proxy = page.test_proxy();
    QCOMPARE(proxy->device, &page);
    // busy starts false, so uiEvent is not refused for that reason.
    QVERIFY(!proxy->busy);
    // Nothing was drawn while the page was built.
    QCOMPARE(proxy->allowed, 0);

    Ui::KZVRx7x *f = page.channel_forms[1];
    f->sensorTypeCombo->setCurrentIndex(tc);
    f->tc_comp_combo->setCurrentIndex(2);
    f->out_combo->setCurrentIndex(4);
    f->splitting_combo->setCurrentIndex(1);
    f->output_action_combo->setCurrentIndex(2);
    // After construction the editor changes do reach the proxy, and each one it lets through adds
    // to allowed.
    QVERIFY(proxy->allowed > 0);
    // The proxy reads the page's current choices per channel. Channel 2 holds a thermocouple (kind
    // 2) and channel 1 keeps the thermoresistance (kind 1).
    QCOMPARE(int(proxy->input_kind(1)), 2);
    QCOMPARE(int(proxy->input_kind(0)), 1);
    QCOMPARE(proxy->cj_mode(1), 2);
    QCOMPARE(proxy->output_index(1), 4);
    QVERIFY(proxy->splitting_active(1));
    QVERIFY(!proxy->splitting_active(0));
    QCOMPARE(proxy->output_action(1), 2);
    // Beyond the pages: nothing.
    QCOMPARE(int(proxy->input_kind(2)), 0);
    QCOMPARE(proxy->cj_mode(5), 0);
    QVERIFY(!proxy->splitting_active(2));
    // uiEvent refuses channels outside 0..1, and any channel while busy is set.
    QVERIFY(!proxy->uiEvent(2));
    QVERIFY(!proxy->uiEvent(-1));
    QVERIFY(proxy->uiEvent(1));
    proxy->busy = true;
    QVERIFY(!proxy->uiEvent(0));
    proxy->busy = false;

    // A channel-less setting notifies the page as well.
    const int before = proxy->allowed + proxy->refused;
    f->freq_combo->setCurrentIndex(5);
    QCOMPARE(proxy->allowed + proxy->refused, before + 1);

    // A standalone proxy, built with both flags false and given to no page, refuses events and
    // reports input kind 0.
    KZVRx7xProxy lone(false, false);
    QVERIFY(!lone.uiEvent(0));
    QCOMPARE(int(lone.input_kind(0)), 0);
}

// The base resistance scales the wire resistance of the same equivalent
// temperature; a resistance input is selected again when its wiring changes.
void tst_zvrx7xdevice::base_resistance_and_wiring()
{
    KTestConverter page(two_in_two_out, false, false);
    Ui::KZVRx7x *f = page.channel_forms[0];
    f->t_min_spin->setValue(-50);
    f->wire_temp_spin->setValue(10.0);
    // This is the same 3.96 Ω at 10° as in the wire compensation table, with the default 100 Ω
    // base.
    QCOMPARE(f->wire_res_spin->value(), 3.96);
    QCOMPARE(f->sensor_base_combo->currentText(), QStringLiteral("100 Ohm"));
    f->sensor_base_combo->setCurrentIndex(0); // 50 Ohm
    QCOMPARE(double(page.channel_chars[0].r0), 50.0);
    // Halving the base to 50 Ω halves the wire resistance, 3.96 → 1.98, while the equivalent
    // temperature stays at 10°.
    QCOMPARE(f->wire_res_spin->value(), 1.98);
    QCOMPARE(f->wire_temp_spin->value(), 10.0);

    // Wiring: a resistance input is selected again, a thermocouple only notifies.
    f->conn_combo->addItem(QStringLiteral("extra"));
    f->sensorTypeCombo->setCurrentIndex(ohms);
    f->r_max_spin->setValue(200);
    QSignalSpy modified(&page, &KDevice::modified);
    f->conn_combo->setCurrentIndex(1);
    QVERIFY(modified.count() >= 1);
    // After the wiring change, r_max's maximum is the limit for characteristic 20 with the new
    // connection code.
    QCOMPARE(f->r_max_spin->maximum(), anio_descr->sensor_limit(20, true, page.connection_code(0)));
    f->sensorTypeCombo->setCurrentIndex(tc);
    const double t_max = f->t_max_spin->value();
    modified.clear();
    f->conn_combo->setCurrentIndex(0);
    // With a thermocouple a wiring change emits modified once and leaves t_max as it was.
    QCOMPARE(modified.count(), 1);
    QCOMPARE(f->t_max_spin->value(), t_max);
}

// A slot called from outside the forms names the editor it looked for; the
// input and type slots then act on channel 1, the others do nothing.
void tst_zvrx7xdevice::slots_without_a_form()
{
    KTestConverter page(two_in_two_out);
    page.run_toggle_advanced();
    QTest::ignoreMessage(QtDebugMsg, "ui nof found for widget inputCombo");
    // The slot is called by name, so the sender is the page itself rather than a form widget. The
    // slot finds no form and must fall back as described.
    QVERIFY(QMetaObject::invokeMethod(&page, "inputChanged", Q_ARG(int, 0)));
    QCOMPARE(page.tree_root->value_index, 0);
    QTest::ignoreMessage(QtDebugMsg, "ui nof found for widget t_min_spin");
    QVERIFY(QMetaObject::invokeMethod(&page, "tLimitChanged", Q_ARG(double, 3.0)));
    QTest::ignoreMessage(QtDebugMsg, "ui nof found for widget sensorTypeCombo");
    QVERIFY(QMetaObject::invokeMethod(&page, "sensorTypeChanged", Q_ARG(int, int(tc))));
    // sensorTypeChanged acted on channel 1 (index 0), which now holds a thermocouple, while
    // channel 2 keeps kind 1.
    QCOMPARE(int(page.channel_chars[0].data.kind), 2);
    QCOMPARE(int(page.channel_chars[1].data.kind), 1);
}

void tst_zvrx7xdevice::idle_inputs_stop_splitting()
{
    KTestConverter page(two_in_two_out);
    for (Ui::KZVRx7x *f : qAsConst(page.channel_forms))
        f->splitting_combo->setCurrentIndex(1);
    page.channel_forms[1]->inputCombo->setCurrentIndex(0);
    // clear_idle_splitting resets splitting to 0 only on channels whose input is off, so channel 1
    // keeps its 1.
    page.clear_idle_splitting();
    QCOMPARE(page.channel_forms[0]->splitting_combo->currentIndex(), 1);
    QCOMPARE(page.channel_forms[1]->splitting_combo->currentIndex(), 0);

    // A page without an input of its own is not an idle input.
    KTestConverter one(one_in_two_out);
    one.channel_forms[1]->splitting_combo->setCurrentIndex(1);
    one.channel_forms[1]->inputCombo->setCurrentIndex(0);
    // Channel 2 here has no input of its own, so it does not count as idle, and its splitting
    // stays 1.
    one.clear_idle_splitting();
    QCOMPARE(one.channel_forms[1]->splitting_combo->currentIndex(), 1);
}

QTEST_MAIN(tst_zvrx7xdevice)
#include "tst_zvrx7xdevice.moc"
