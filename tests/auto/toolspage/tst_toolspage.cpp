/*
 * Drives the whole Tools page through its widgets. make_page builds a KToolsTestPage, hands it
 * each sensor plug-in and then builds the form. Each test sets combos, spin boxes and radios as a
 * user would, then reads back the calculated fields, band labels and test-point table.
 * initTestCase points the global anio_descr at a copy of the ZVR-370 description with three output
 * ranges, ids 1, 8 and 2, in that combo order, so every page built afterwards offers the falling
 * 20..4 mA output at index 1.
 */
#include "kaniodescr.h"
#include "ksensorchar.h"
#include "ksensorrange.h"
#include "ksensorref.h"
#include "ktoolstestpage.h"
#include "kwidgettreeitem.h"
#include "toolsformcheck.h"
#include "ui_ktools.h"
#include "zvr370params.h"

#include <QPluginLoader>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// The ZVR-370 description with a falling output among its ranges.
KAnIODescr test_descr;

// Indexes of sensorTypeCombo as build fills it for a full model. In an rtd-only page, index 1 is
// the resistance type instead.
enum { type_rtd = 0, type_tc = 1, type_voltage = 2, type_resistance = 3 };

std::unique_ptr<KToolsTestPage> make_page(bool rtd_only = false)
{
    auto page = std::make_unique<KToolsTestPage>(rtd_only);
    // A plug-in that fails to load hands plugin_loaded a null instance; initTestCase catches that
    // through the sensor count.
    for (const char *path : {STOCK_SENSORS_PLUGIN, EXTRA_SENSORS_PLUGIN})
        page->plugin_loaded(QPluginLoader(QString::fromUtf8(path)).instance());
    page->build();
    return page;
}

} // namespace

class TestToolsPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void thermoresistance_mid_range();
    void thermocouple_without_compensation();
    void thermocouple_with_compensation();
    void falling_output();
    void linear_inputs_data();
    void linear_inputs();
    void test_points_data();
    void test_points();
    void test_point_rounding_on_the_page();
    void sensor_choice_data();
    void sensor_choice();
    void range_span_guards();
    void finite_at_the_bottom_of_n();
    void only_tools_senders();
    void no_sensor_changes_only_the_band();
    void signal_guard_restores_blocking();
    void direction_radios_data();
    void direction_radios();
    void rtd_only_model();
};

void TestToolsPage::initTestCase()
{
    QVERIFY(anio_descr == &zvr370_descr);
    // Copied so the shared ZVR-370 description stays untouched. test_descr has static storage, so
    // the pointer set below stays valid for the whole run.
    test_descr = zvr370_descr;
    test_descr.output_range_count = 3;
    test_descr.output_range_ids[0] = 1;
    test_descr.output_range_ids[1] = 8;
    test_descr.output_range_ids[2] = 2;
    anio_descr = &test_descr;
    auto page = make_page();
    // 20 sensors means both plug-ins contributed.
    QVERIFY2(page->sensors->size() == 20, "both sensor plug-ins must load");
}

void TestToolsPage::thermoresistance_mid_range()
{
    auto page = make_page();
    Ui::KTOOLS *t = page->tools_ui;
    choose(t, type_rtd, QStringLiteral("Pt α=0.00385"));
    set_range(t, 0, 100);
    // Output range index 0, id 1, is the default.
    QCOMPARE(t->out_combo->currentText(), QStringLiteral("4..20 mA"));
    t->calc_temp_spin->setValue(50);

    // 50 on 0..100 into 4..20 mA gives 4 + 0.5 * 16 = 12. The band labels are ±0.016 mA around it.
    QCOMPARE(fixed(t->calc_out_spin->value(), 3), QStringLiteral("12.000"));
    QCOMPARE(t->calc_out_spin->suffix(), QStringLiteral(" mA"));
    QCOMPARE(t->calc_out_top_value->text(), QStringLiteral("12.016 mA"));
    QCOMPARE(t->calc_out_bot_value->text(), QStringLiteral("11.984 mA"));
    QCOMPARE(t->calc_input_spin->suffix(), QStringLiteral(" Ohm"));
    QCOMPARE(t->calc_input_spin->decimals(), 2);
    QCOMPARE(fixed(t->calc_input_spin->value(), 2), QStringLiteral("119.40"));

    // The 50 Ohm base halves the input; the output stays.
    QCOMPARE(t->sensor_base_combo->currentText(), QStringLiteral("100 Ohm"));
    // The output follows the temperature, so only the input changes, 119.40 to 59.70.
    t->sensor_base_combo->setCurrentIndex(t->sensor_base_combo->findText(QStringLiteral("50 Ohm")));
    QCOMPARE(fixed(t->calc_input_spin->value(), 2), QStringLiteral("59.70"));
    QCOMPARE(fixed(t->calc_out_spin->value(), 3), QStringLiteral("12.000"));
    QCOMPARE(t->calc_temp_spin->value(), 50.0);
    // A 50 Ohm input below the lowest 100 Ohm one is shown, not cut off.
    t->t_min_spin->setValue(-200);
    t->calc_temp_spin->setValue(-200);
    QCOMPARE(fixed(t->calc_input_spin->value(), 2), fixed(page->tools_char.forward(-200), 2));
    // Below 10 Ohm, under any 100 Ohm input, yet the input field shows it unclipped.
    QVERIFY(page->tools_char.forward(-200) < 10.0);
}

void TestToolsPage::thermocouple_without_compensation()
{
    auto page = make_page();
    Ui::KTOOLS *t = page->tools_ui;
    choose(t, type_tc, QStringLiteral("K"));
    set_range(t, 0, 1000);
    // The cold-junction field starts at 0, so measured equals the temperature field.
    QCOMPARE(t->calc_comp_temp_spin->value(), 0.0);
    t->calc_temp_spin->setValue(100);
    QCOMPARE(fixed(t->calc_input_spin->value(), 3), QStringLiteral("4.096"));
    // 4 + 100 * 16 / 1000 = 5.6 mA.
    QCOMPARE(fixed(t->calc_out_spin->value(), 3), QStringLiteral("5.600"));

    // From the output the temperature field comes back to the same value.
    t->calc_output_radio->click();
    QVERIFY(t->calc_out_spin->isEnabled());
    // (7.2 - 4) / 16 * 1000 = 200 °C, and the input follows that temperature.
    t->calc_out_spin->setValue(7.2);
    QCOMPARE(fixed(t->calc_temp_spin->value(), 2), QStringLiteral("200.00"));
    QCOMPARE(fixed(t->calc_input_spin->value(), 3), fixed(page->tools_char.forward(200), 3));
}

void TestToolsPage::thermocouple_with_compensation()
{
    auto page = make_page();
    Ui::KTOOLS *t = page->tools_ui;
    choose(t, type_tc, QStringLiteral("K"));
    set_range(t, 0, 1000);
    t->calc_temp_spin->setValue(100);
    const double input = t->calc_input_spin->value();
    // Only the output is recalculated from the cold-junction change.
    t->calc_comp_temp_spin->setValue(25);
    // The input and the temperature of the input stay; the output now stands
    // for the temperature whose signal is the input plus the signal at 25.
    QCOMPARE(t->calc_input_spin->value(), input);
    QCOMPARE(fixed(t->calc_temp_spin->value(), 1), QStringLiteral("100.0"));
    const KSensorChar &k = page->tools_char;
    const double measured = k.inverse(float(k.forward(25) + input));
    QVERIFY(measured > 124 && measured < 126);
    // Measured lies near 125 °C, so the output is about 4 + 125 * 0.016 = 6.0 mA.
    QCOMPARE(fixed(t->calc_out_spin->value(), 3), fixed(4 + measured * 16 / 1000, 3));

    // And back from that output.
    t->calc_output_radio->click();
    // 6.0 mA stands for 125 measured. The input is that signal minus the signal at 25, and the
    // temperature field is the inverse of that input, near 100.
    t->calc_out_spin->setValue(6.0);
    const double from_output = k.forward(125) - k.forward(25);
    QCOMPARE(fixed(t->calc_input_spin->value(), 3), fixed(from_output, 3));
    QCOMPARE(fixed(t->calc_temp_spin->value(), 2), fixed(k.inverse(float(from_output)), 2));
}

void TestToolsPage::falling_output()
{
    auto page = make_page();
    Ui::KTOOLS *t = page->tools_ui;
    QCOMPARE(t->out_combo->itemText(1), QStringLiteral("20..4 mA"));
    choose(t, type_rtd, QStringLiteral("Pt α=0.00385"));
    set_range(t, 0, 100);
    // Index 1 is the falling 20..4 mA range from test_descr.
    t->out_combo->setCurrentIndex(1);
    t->calc_temp_spin->setValue(50);
    QCOMPARE(fixed(t->calc_out_spin->value(), 3), QStringLiteral("12.000"));
    t->calc_temp_spin->setValue(0);
    QCOMPARE(fixed(t->calc_out_spin->value(), 3), QStringLiteral("20.000"));
    QCOMPARE(t->calc_out_top_value->text(), QStringLiteral("20.016 mA"));
    QCOMPARE(t->calc_out_bot_value->text(), QStringLiteral("19.984 mA"));

    t->calc_temp_spin->setValue(30);
    t->calc_output_radio->click();
    // On a falling range, 20 mA maps back to the bottom (0) and 4 mA to the top (100).
    t->calc_out_spin->setValue(20);
    QCOMPARE(fixed(t->calc_temp_spin->value(), 2), QStringLiteral("0.00"));
    t->calc_out_spin->setValue(4);
    QCOMPARE(fixed(t->calc_temp_spin->value(), 2), QStringLiteral("100.00"));

    // The table runs down as well.
    QTableWidget *table = t->tableWidget;
    // The first test point is 0.5 with the default offset, so its nominal is 20 - 0.08 = 19.920;
    // the last, 99.5, gives 4.080.
    QCOMPARE(table->item(0, 3)->text(), fixed(20 - 0.5 * 16 / 100, 3) + "  ");
    QCOMPARE(table->item(table->rowCount() - 1, 3)->text(), fixed(4 + 0.5 * 16 / 100, 3) + "  ");
}

void TestToolsPage::linear_inputs_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("input");
    QTest::addColumn<QString>("output");

    // Each row sets the input to a point of its span: 25 of 0..100 is a quarter, 8 mA; 0 of
    // -100..100 is half, 12 mA; 160 of 10..210 is 0.75, 16 mA.
    QTest::newRow("voltage 0..100 mV") << int(type_voltage) << " mV" << 3 << 0.0 << 100.0 << 25.0 << "8.000";
    QTest::newRow("voltage -100..100 mV") << int(type_voltage) << " mV" << 3 << -100.0 << 100.0 << 0.0 << "12.000";
    QTest::newRow("resistance 10..210 Ohm") << int(type_resistance) << " Ohm" << 2 << 10.0 << 210.0 << 160.0 << "16.000";
}

void TestToolsPage::linear_inputs()
{
    QFETCH(int, type);
    QFETCH(QString, suffix);
    QFETCH(int, decimals);
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, input);
    QFETCH(QString, output);
    auto page = make_page();
    Ui::KTOOLS *t = page->tools_ui;
    // Choosing a linear type switches the page to the input direction by itself.
    t->sensorTypeCombo->setCurrentIndex(type);
    // A linear input is worked from the input field.
    QVERIFY(t->calc_input_radio->isChecked());
    QVERIFY(t->calc_input_spin->isEnabled());
    QVERIFY(!t->calc_temp_spin->isEnabled());
    QCOMPARE(t->calc_input_spin->suffix(), suffix);
    QCOMPARE(t->calc_input_spin->decimals(), decimals);
    QDoubleSpinBox *min_spin = type == type_voltage ? t->v_min_spin : t->r_min_spin;
    QDoubleSpinBox *max_spin = type == type_voltage ? t->v_max_spin : t->r_max_spin;
    min_spin->setValue(lo);
    max_spin->setValue(hi);
    t->calc_input_spin->setValue(input);
    QCOMPARE(fixed(t->calc_out_spin->value(), 3), output);
    // The output field converts back to the input.
    t->calc_output_radio->click();
    t->calc_out_spin->setValue(4);
    // 4 mA is the bottom of the output, so the input returns to the lower limit exactly.
    QCOMPARE(t->calc_input_spin->value(), lo);
    // Linear types have no temperature column, four columns instead of five.
    QCOMPARE(t->tableWidget->columnCount(), 4);
}

void TestToolsPage::test_points_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("characteristic");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("heads");
    QTest::addColumn<double>("hi");
    QTest::addColumn<QStringList>("temperatures");
    QTest::addColumn<int>("input_decimals");

    QTest::newRow("thermoresistance") << int(type_rtd) << "Pt α=0.00385" << "Test points"
        << QStringList{"T, °C  ", "R, Ohm  ", "I min, mA  ", "Iо, mA  ", "I max, mA  "} << 100.0
        << QStringList{"0.5  ", "25.0  ", "50.0  ", "75.0  ", "99.5  "} << 2;
    // A thermocouple spans at least 300 °C.
    QTest::newRow("thermocouple") << int(type_tc) << "K" << "Test points for comp. temperature 0 °C"
        << QStringList{"T, °C  ", "U, mV  ", "I min, mA  ", "Iо, mA  ", "I max, mA  "} << 1000.0
        << QStringList{"5.0  ", "250.0  ", "500.0  ", "750.0  ", "995.0  "} << 3;
}

void TestToolsPage::test_points()
{
    QFETCH(int, type);
    QFETCH(QString, characteristic);
    QFETCH(QString, title);
    QFETCH(QStringList, heads);
    QFETCH(double, hi);
    QFETCH(QStringList, temperatures);
    QFETCH(int, input_decimals);
    auto page = make_page();
    Ui::KTOOLS *t = page->tools_ui;
    choose(t, type, characteristic);
    set_range(t, 0, hi);
    // 0.5 % offset and five rows. For 0..1000 this puts the ends at 5 and 995, with the inner
    // points at quarters of the span.
    t->ref_offset_spin->setValue(0.5);
    t->ref_point_spin->setValue(5);

    QTableWidget *table = t->tableWidget;
    QCOMPARE(t->groupBox->title(), title);
    QCOMPARE(headers(table), heads);
    // The nominal column's letter is the Cyrillic one.
    QCOMPARE(heads[3].at(1), QChar(0x043E));
    QCOMPARE(table->rowCount(), 5);
    QCOMPARE(column(table, 0), temperatures);

    // Band of a tenth of a percent of the 16 mA span, 0.016 mA.
    const double band = 16 * 0.1 / 100;
    for (int r = 0; r < 5; ++r) {
        const double x = temperatures[r].toDouble();
        // Expected nominal for 4..20 mA over 0..hi, using the rounded temperature shown in column
        // 0.
        const double y = 4 + x * 16 / hi;
        QCOMPARE(table->item(r, 1)->text(), fixed(page->tools_char.forward(float(x)), input_decimals) + "  ");
        QCOMPARE(table->item(r, 2)->text(), fixed(y - band, 3) + "  ");
        QCOMPARE(table->item(r, 3)->text(), fixed(y, 3) + "  ");
        QCOMPARE(table->item(r, 4)->text(), fixed(y + band, 3) + "  ");
        for (int c = 0; c < 5; ++c) {
            QTableWidgetItem *item = table->item(r, c);
            // Neither editable nor selectable, but drawn enabled.
            QCOMPARE(item->flags(), Qt::ItemIsEnabled);
            QCOMPARE(item->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
            // Only the min and max output columns, 2 and 4, are bold.
            QCOMPARE(item->font().bold(), c == 2 || c == 4);
        }
    }
    // The middle row of both ranges is at half span, 12 mA.
    QCOMPARE(table->item(2, 3)->text(), QStringLiteral("12.000  "));

    // The row count and the offset redraw the table.
    t->ref_point_spin->setValue(3);
    QCOMPARE(column(table, 0), (QStringList{temperatures[0], temperatures[2], temperatures[4]}));
    // With no offset, the ends move to the limits themselves.
    t->ref_offset_spin->setValue(0);
    QCOMPARE(column(table, 0), (QStringList{"0.0  ", temperatures[2], fixed(hi, 1) + "  "}));
}

void TestToolsPage::test_point_rounding_on_the_page()
{
    auto page = make_page();
    Ui::KTOOLS *t = page->tools_ui;
    choose(t, type_rtd, QStringLiteral("Pt α=0.00385"));
    // Offset 0.1 % of 370 gives ends at 0.37 and 369.63, the middle at 185.
    set_range(t, 0, 370);
    t->ref_point_spin->setValue(3);
    t->ref_offset_spin->setValue(0.1);
    QTableWidget *table = t->tableWidget;
    // 0.37 becomes 0.4 before its signal and output are worked out; 369.63
    // keeps its value and shows 369.6.
    QCOMPARE(column(table, 0), (QStringList{"0.4  ", "185.0  ", "369.6  "}));
    // The signal and output use the rounded 0.4, not 0.37.
    QCOMPARE(table->item(0, 1)->text(), fixed(page->tools_char.forward(0.4f), 2) + "  ");
    QCOMPARE(table->item(0, 3)->text(), fixed(4 + 0.4 * 16 / 370, 3) + "  ");
    // 369.63 is kept unrounded (hundredths digit 3) for its signal and output, while the cell
    // shows 369.6.
    QCOMPARE(table->item(2, 1)->text(), fixed(page->tools_char.forward(369.63f), 2) + "  ");
    QCOMPARE(table->item(2, 3)->text(), fixed(4 + 369.63 * 16 / 370, 3) + "  ");
}

void TestToolsPage::sensor_choice_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("step");
    QTest::addColumn<QStringList>("bases");
    QTest::addColumn<QString>("first");

    QTest::newRow("thermocouple") << int(type_tc) << " mV" << 3 << 50.0 << QStringList{"50 Ohm", "100 Ohm"} << "J";
    QTest::newRow("thermoresistance") << int(type_rtd) << " Ohm" << 2 << 5.0 << QStringList{"50 Ohm", "100 Ohm"}
                                      << "Pt α=0.00385";
}

void TestToolsPage::sensor_choice()
{
    QFETCH(int, type);
    QFETCH(QString, suffix);
    QFETCH(int, decimals);
    QFETCH(double, step);
    QFETCH(QStringList, bases);
    QFETCH(QString, first);
    auto page = make_page();
    Ui::KTOOLS *t = page->tools_ui;
    // Start from a characteristic with other bases (and from a thermocouple
    // when a thermoresistance is chosen).
    choose(t, type_rtd, QStringLiteral("Cu α=0.00426"));
    if (type == type_rtd)
        choose(t, type_tc, QStringLiteral("K"));

    QSignalSpy type_changes(t->sensorTypeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged));
    QSignalSpy char_changes(t->sensorCharCombo, QOverload<int>::of(&QComboBox::currentIndexChanged));
    t->sensorTypeCombo->setCurrentIndex(type);
    // The user's one change, nothing from the refill.
    QCOMPARE(type_changes.count(), 1);
    QCOMPARE(char_changes.count(), 0);

    QCOMPARE(t->sensorCharCombo->currentIndex(), 0);
    QCOMPARE(t->sensorCharCombo->currentText(), first);
    QCOMPARE(page->tools_char.name, first);
    QCOMPARE(t->calc_input_spin->suffix(), suffix);
    QCOMPARE(t->calc_input_spin->decimals(), decimals);
    QCOMPARE(t->t_max_spin->singleStep(), step);
    QCOMPARE(t->t_min_spin->singleStep(), step);
    QStringList shown;
    for (int i = 0; i < t->sensor_base_combo->count(); ++i)
        shown << t->sensor_base_combo->itemText(i);
    // The base list is rebuilt only for a thermoresistance; a thermocouple leaves the Cu list in
    // place.
    if (type == type_rtd)
        QCOMPARE(shown, bases); // refilled from Pt's row (the Cu row had 53 Ohm)
    else
        QCOMPARE(shown, (QStringList{"50 Ohm", "53 Ohm", "100 Ohm"})); // left as it was

    // The limits come from the characteristic's row.
    const KSensorRef *ref = page->lookupSensor(int(page->tools_char.data.id));
    QVERIFY(ref);
    QCOMPARE(float(t->t_max_spin->value()), page->tools_char.range->t_max);
    QCOMPARE(float(t->t_min_spin->value()), page->tools_char.range->t_min);
    const double mid = (page->tools_char.range->t_min + page->tools_char.range->t_max) / 2.0;
    // The temperature field starts in the middle of the characteristic's limits.
    QCOMPARE(t->calc_temp_spin->value(), mid);
}

void TestToolsPage::range_span_guards()
{
    auto page = make_page();
    Ui::KTOOLS *t = page->tools_ui;
    choose(t, type_tc, QStringLiteral("K"));
    // K keeps 500 °C between its limits.
    QCOMPARE(t->t_min_spin->maximum(), 1370.0 - 500);
    QCOMPARE(t->t_max_spin->minimum(), -270.0 + 500);
    t->t_max_spin->setValue(600);
    QCOMPARE(t->t_min_spin->maximum(), 100.0);
    // 400 exceeds the 100 allowed under the 600 upper limit, so the spin clamps it to 100.
    t->t_min_spin->setValue(400);
    QCOMPARE(t->t_min_spin->value(), 100.0);
    QCOMPARE(t->t_max_spin->minimum(), 600.0);

    // Voltage: 15 mV; resistance: 15 Ohm, never beyond the row's limits.
    t->sensorTypeCombo->setCurrentIndex(type_voltage);
    // 15 mV span: an upper limit of 20 caps the lower at 5, and a lower limit of -20 floors the
    // upper at -5.
    t->v_max_spin->setValue(20);
    QCOMPARE(t->v_min_spin->maximum(), 5.0);
    t->v_min_spin->setValue(-20);
    QCOMPARE(t->v_max_spin->minimum(), -5.0);
    t->sensorTypeCombo->setCurrentIndex(type_resistance);
    t->r_max_spin->setValue(100);
    // 100 - 15 = 85 Ohm.
    QCOMPARE(t->r_min_spin->maximum(), 85.0);
    const double before = t->r_min_spin->maximum();
    t->r_max_spin->setValue(15); // 15 - 15 is below the row's 5: left as it was
    QCOMPARE(t->r_min_spin->maximum(), before);
}

void TestToolsPage::finite_at_the_bottom_of_n()
{
    auto page = make_page();
    Ui::KTOOLS *t = page->tools_ui;
    choose(t, type_tc, QStringLiteral("N"));
    // N's lower limit is -265; with cj -50 the inverse reaches the flat first table segment.
    QCOMPARE(t->t_min_spin->value(), -265.0);
    t->calc_comp_temp_spin->setValue(-50);
    t->calc_temp_spin->setValue(-265);
    const QList<double> values = {t->calc_temp_spin->value(), t->calc_input_spin->value(),
                                  t->calc_out_spin->value()};
    for (double v : values)
        QVERIFY(std::isfinite(v));
    for (const QString &text : {t->calc_out_top_value->text(), t->calc_out_bot_value->text()}) {
        QVERIFY2(!text.contains(QLatin1String("inf")) && !text.contains(QLatin1String("nan")),
                 qPrintable(text));
        bool ok = false;
        // The band label is parsed up to its first space, so the unit is cut off and only the
        // number is checked.
        QVERIFY(std::isfinite(text.section(' ', 0, 0).toDouble(&ok)) && ok);
    }
    // From the input and from the output as well.
    t->calc_input_radio->click();
    // The input is pushed to its own minimum, the most negative signal the field allows.
    t->calc_input_spin->setValue(t->calc_input_spin->minimum());
    QVERIFY(std::isfinite(t->calc_temp_spin->value()) && std::isfinite(t->calc_out_spin->value()));
    t->calc_output_radio->click();
    t->calc_out_spin->setValue(4);
    QVERIFY(std::isfinite(t->calc_temp_spin->value()) && std::isfinite(t->calc_input_spin->value()));
    QTableWidget *table = t->tableWidget;
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c) {
            bool ok = false;
            // Each cell is trimmed of its pad and must parse as a finite number.
            QVERIFY(std::isfinite(table->item(r, c)->text().trimmed().toDouble(&ok)) && ok);
        }
}

void TestToolsPage::only_tools_senders()
{
    auto page = make_page();
    Ui::KTOOLS *t = page->tools_ui;
    choose(t, type_tc, QStringLiteral("K"));
    const QString name = page->tools_char.name;
    // A direct call and a combo elsewhere change nothing. The slots are the
    // page's own, reached by name as a connection reaches them.
    QVERIFY(QMetaObject::invokeMethod(page.get(), "calc_sensorTypeChanged", Q_ARG(int, type_rtd)));
    QVERIFY(QMetaObject::invokeMethod(page.get(), "calc_sensorCharChanged", Q_ARG(int, 2)));
    QWidget elsewhere;
    // The object name is set on a widget outside the Tools form, and the combo inside it must
    // still be ignored.
    elsewhere.setObjectName(QStringLiteral("KZVRx7x"));
    auto *combo = new QComboBox(&elsewhere);
    combo->addItems({"a", "b", "c"});
    QVERIFY(QObject::connect(combo, SIGNAL(currentIndexChanged(int)), page.get(),
                             SLOT(calc_sensorTypeChanged(int))));
    QVERIFY(QObject::connect(combo, SIGNAL(currentIndexChanged(int)), page.get(),
                             SLOT(calc_sensor_base_changed(int))));
    // Fires both connected slots; neither may change the sensor or the form's combos.
    combo->setCurrentIndex(2);
    QCOMPARE(page->tools_char.name, name);
    QCOMPARE(t->sensorTypeCombo->currentIndex(), int(type_tc));
    QCOMPARE(t->sensorCharCombo->currentText(), name);
}

void TestToolsPage::no_sensor_changes_only_the_band()
{
    auto page = make_page();
    Ui::KTOOLS *t = page->tools_ui;
    choose(t, type_rtd, QStringLiteral("Pt α=0.00385"));
    set_range(t, 0, 100);
    t->calc_temp_spin->setValue(50);
    const QString row0 = t->tableWidget->item(0, 0)->text();
    // No characteristic at the current indexes.
    {
        // QSignalBlocker restores the combo's signals at the end of the block, so the page never
        // hears of the -1 index.
        const QSignalBlocker quiet(t->sensorCharCombo);
        t->sensorCharCombo->setCurrentIndex(-1);
    }
    t->calc_output_radio->click();
    t->calc_out_spin->setValue(16);
    // With no characteristic, only the band labels follow the output: 16 ± 0.016.
    QCOMPARE(t->calc_out_top_value->text(), QStringLiteral("16.016 mA"));
    QCOMPARE(t->calc_temp_spin->value(), 50.0);
    QCOMPARE(fixed(t->calc_input_spin->value(), 2), QStringLiteral("119.40"));
    // None of these changes may recalculate the output, input or table while no characteristic is
    // selected.
    t->calc_temp_spin->setValue(70);
    t->t_max_spin->setValue(200);
    t->ref_point_spin->setValue(7);
    t->out_combo->setCurrentIndex(2);
    QCOMPARE(fixed(t->calc_out_spin->value(), 3), QStringLiteral("16.000"));
    QCOMPARE(fixed(t->calc_input_spin->value(), 2), QStringLiteral("119.40"));
    QCOMPARE(t->tableWidget->rowCount(), 5);
    QCOMPARE(t->tableWidget->item(0, 0)->text(), row0);
    // A sensor change whose indexes are not in the list leaves all as it was.
    const QString name = page->tools_char.name;
    // Emitted directly with an index the list lacks; the page must keep its characteristic and the
    // combo stays at -1.
    emit t->sensorCharCombo->currentIndexChanged(99);
    QCOMPARE(page->tools_char.name, name);
    QCOMPARE(t->sensorCharCombo->currentIndex(), -1);
}

void TestToolsPage::signal_guard_restores_blocking()
{
    auto page = make_page();
    Ui::KTOOLS *t = page->tools_ui;
    choose(t, type_rtd, QStringLiteral("Pt α=0.00385"));
    QSignalSpy inputs(t->calc_input_spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    QSignalSpy outputs(t->calc_out_spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    // Changing the temperature writes the input and output fields with their signals held back, so
    // no loop back into the calculator.
    t->calc_temp_spin->setValue(75);
    // The calculated fields changed without a signal, and signal again after.
    QCOMPARE(inputs.count(), 0);
    QCOMPARE(outputs.count(), 0);
    QVERIFY(!t->calc_temp_spin->signalsBlocked());
    QVERIFY(!t->calc_input_spin->signalsBlocked());
    QVERIFY(!t->calc_out_spin->signalsBlocked());
    // A field blocked before stays blocked.
    t->calc_out_spin->blockSignals(true);
    t->calc_temp_spin->setValue(80);
    QVERIFY(t->calc_out_spin->signalsBlocked());
    t->calc_out_spin->blockSignals(false);
}

void TestToolsPage::direction_radios_data()
{
    QTest::addColumn<int>("radio");
    QTest::addColumn<bool>("temp");
    QTest::addColumn<bool>("input");
    QTest::addColumn<bool>("output");
    QTest::newRow("temperature") << 0 << true << false << false;
    QTest::newRow("input") << 1 << false << true << false;
    QTest::newRow("output") << 2 << false << false << true;
}

void TestToolsPage::direction_radios()
{
    QFETCH(int, radio);
    QFETCH(bool, temp);
    QFETCH(bool, input);
    QFETCH(bool, output);
    auto page = make_page();
    Ui::KTOOLS *t = page->tools_ui;
    QVERIFY(t->calc_temp_radio->isChecked());
    QVERIFY(t->calc_temp_spin->isEnabled());
    QVERIFY(!t->calc_input_spin->isEnabled());
    QVERIFY(!t->calc_out_spin->isEnabled());
    QRadioButton *radios[] = {t->calc_temp_radio, t->calc_input_radio, t->calc_output_radio};
    // Another radio is clicked first so that clicking the target is always a real change of
    // direction, even for the default temperature radio.
    radios[(radio + 1) % 3]->click();
    radios[radio]->click();
    QCOMPARE(t->calc_temp_spin->isEnabled(), temp);
    QCOMPARE(t->calc_input_spin->isEnabled(), input);
    QCOMPARE(t->calc_out_spin->isEnabled(), output);
    // false does nothing
    for (const char *slot : {"calc_temp_radio_clicked", "calc_input_radio_clicked", "calc_output_radio_clicked"})
        QVERIFY(QMetaObject::invokeMethod(page.get(), slot, Q_ARG(bool, false)));
    QCOMPARE(t->calc_temp_spin->isEnabled(), temp);
    QCOMPARE(t->calc_input_spin->isEnabled(), input);
    QCOMPARE(t->calc_out_spin->isEnabled(), output);
}

void TestToolsPage::rtd_only_model()
{
    auto page = make_page(true);
    Ui::KTOOLS *t = page->tools_ui;
    // An rtd-only page offers two types.
    QCOMPARE(t->sensorTypeCombo->count(), 2);
    t->sensorTypeCombo->setCurrentIndex(1);
    // Index 1 there is the resistance type, kind 4, with Ohm input and a four-column table
    // starting with R.
    QCOMPARE(page->tools_char.data.kind, quint8(4));
    QCOMPARE(t->calc_input_spin->suffix(), QStringLiteral(" Ohm"));
    QCOMPARE(t->tableWidget->columnCount(), 4);
    QCOMPARE(headers(t->tableWidget).first(), QStringLiteral("R, Ohm  "));
}

QTEST_MAIN(TestToolsPage)
#include "tst_toolspage.moc"
