/*
 * Tests the free calculation functions behind the Tools calculator. These map a temperature or
 * input span onto an output range and back, and format the tolerance band. They convert between
 * temperature, input signal and measured value for sensor characteristics with a cold-junction
 * temperature. They also place, round and format test points. characteristic asks each sensor
 * plug-in in turn for a characteristic by id and binds its range before returning it. range_of
 * indexes the global output_ranges table. initTestCase checks that the ZVR-370 description is the
 * active one and that the plug-ins load, so later failures point at the calculations rather than
 * the setup.
 */
#include "koutputrange.h"
#include "ksensorchar.h"
#include "ksensorinterface.h"
#include "ktoolscalc.h"
#include "zvr370params.h"

#include <QPluginLoader>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A characteristic of the built sensor plug-ins, bound to the ZVR-370 row of
// its id as a page binds it.
std::unique_ptr<KSensorChar> characteristic(int id)
{
    // Stock plug-in first, then the extra one. The first that returns a characteristic for the id
    // wins, and nullptr means neither did or neither loaded.
    for (const char *path : {STOCK_SENSORS_PLUGIN, EXTRA_SENSORS_PLUGIN}) {
        auto *set = qobject_cast<KSensorInterface *>(QPluginLoader(QString::fromUtf8(path)).instance());
        // A plug-in that fails to load or lacks KSensorInterface gives null here and is skipped.
        if (!set)
            continue;
        // unique_ptr takes ownership of the object returned by create_characteristic.
        std::unique_ptr<KSensorChar> chr(set->create_characteristic(id));
        if (chr) {
            chr->bind_range();
            return chr;
        }
    }
    return nullptr;
}

const KOutputRange &range_of(int id)
{
    // Indexed without a bounds check. The tests use ids 1, 2, 4, 5 and 8 only.
    return output_ranges[id];
}

bool finite(const KToolsReading &r)
{
    return std::isfinite(r.temperature) && std::isfinite(r.input) && std::isfinite(r.measured);
}

} // namespace

class TestToolsCalc : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void output_mapping_data();
    void output_mapping();
    void band_data();
    void band();
    void temperature_sensors_data();
    void temperature_sensors();
    void linear_sensors();
    void cold_junction_round_trip_data();
    void cold_junction_round_trip();
    void finite_at_the_table_edges_data();
    void finite_at_the_table_edges();
    void test_point_rounding_data();
    void test_point_rounding();
    void test_point_positions_data();
    void test_point_positions();
    void cell_texts();
};

void TestToolsCalc::initTestCase()
{
    QVERIFY(anio_descr == &zvr370_descr);
    if (!characteristic(1))
        QFAIL("the sensor plug-ins did not load");
}

void TestToolsCalc::output_mapping_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");

    // Rising ranges give y = lo_out + (x - lo)/(hi - lo) * span, with no clamping. For example,
    // 100 of 0..1000 on 4..20 gives 4 + 0.1 * 16 = 5.6, and -100 on -50..150 gives 4 - 0.25 * 16 =
    // 0.
    QTest::newRow("4..20 mid") << 1 << 0.0 << 100.0 << 50.0 << 12.0;
    QTest::newRow("4..20 bottom") << 1 << 0.0 << 100.0 << 0.0 << 4.0;
    QTest::newRow("4..20 top") << 1 << 0.0 << 100.0 << 100.0 << 20.0;
    QTest::newRow("4..20 K 100 of 1000") << 1 << 0.0 << 1000.0 << 100.0 << 5.6;
    QTest::newRow("4..20 below the range") << 1 << -50.0 << 150.0 << -100.0 << 0.0;
    // Falling range: 20 - fraction * 16. For example, -70 on -140..140 is a quarter of the way, 20
    // - 4 = 16.
    QTest::newRow("20..4 mid") << 8 << 0.0 << 100.0 << 50.0 << 12.0;
    QTest::newRow("20..4 bottom") << 8 << 0.0 << 100.0 << 0.0 << 20.0;
    QTest::newRow("20..4 top") << 8 << 0.0 << 100.0 << 100.0 << 4.0;
    QTest::newRow("20..4 quarter") << 8 << -140.0 << 140.0 << -70.0 << 16.0;
    // 120 on 5..235 is (115/230) = 0.5 of the span, 2.5 V. In the next row, lo > hi works too: 25
    // on 100..0 is 0.75, 2 + 0.75 * 8 = 8 V.
    QTest::newRow("0..5 V") << 2 << 5.0 << 235.0 << 120.0 << 2.5;
    QTest::newRow("2..10 V reversed input") << 5 << 100.0 << 0.0 << 25.0 << 8.0;
}

void TestToolsCalc::output_mapping()
{
    QFETCH(int, range);
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, x);
    QFETCH(double, y);
    const KOutputRange &out = range_of(range);
    // Adding 1.0 to both sides keeps the tolerant double comparison meaningful for rows whose
    // value is exactly 0.0.
    QCOMPARE(tools_output_value(x, lo, hi, out) + 1.0, y + 1.0);
    // The output field converts back to the same value.
    QCOMPARE(tools_input_from_output(y, lo, hi, out) + 1.0, x + 1.0);
}

void TestToolsCalc::band_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");

    // The expected texts put the band at a tenth of a percent of each span: 0.016 mA on 16 mA,
    // 0.005 V on 5 V and 0.010 V on 10 V. Three decimals are shown, plus the unit. The 0..10 V row
    // shows the band going below the range unclamped.
    QTest::newRow("4..20 mA") << 1 << 12.0 << "12.016 mA" << "11.984 mA";
    QTest::newRow("20..4 mA") << 8 << 20.0 << "20.016 mA" << "19.984 mA";
    QTest::newRow("0..5 V") << 2 << 2.5 << "2.505 V" << "2.495 V";
    QTest::newRow("0..10 V") << 4 << 0.0 << "0.010 V" << "-0.010 V";
}

void TestToolsCalc::band()
{
    QFETCH(int, range);
    QFETCH(double, y);
    QFETCH(QString, top);
    QFETCH(QString, bottom);
    const KOutputRange &out = range_of(range);
    const double band = tools_output_band(out, double(zvr370_descr.output_band));
    QCOMPARE(tools_band_text(y + band, out), top);
    QCOMPARE(tools_band_text(y - band, out), bottom);
}

void TestToolsCalc::temperature_sensors_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<float>("r0");
    QTest::addColumn<double>("t");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("input");

    QTest::newRow("Pt 100 at 50") << 1 << 100.0f << 50.0 << 2 << "119.40";
    QTest::newRow("Pt 50 at 50") << 1 << 50.0f << 50.0 << 2 << "59.70";
    QTest::newRow("Pt 100 at 0") << 1 << 100.0f << 0.0 << 2 << "100.00";
    // The row names label id 1 as Pt and id 12 as K. Ohm inputs show 2 decimals and mV inputs show
    // 3.
    QTest::newRow("K at 100") << 12 << 0.0f << 100.0 << 3 << "4.096";
    QTest::newRow("K at 0") << 12 << 0.0f << 0.0 << 3 << "0.000";
}

void TestToolsCalc::temperature_sensors()
{
    QFETCH(int, id);
    QFETCH(float, r0);
    QFETCH(double, t);
    QFETCH(int, decimals);
    QFETCH(QString, input);
    auto chr = characteristic(id);
    QVERIFY(chr);
    // A zero r0 in a row keeps the characteristic's own base. The Pt 50 row halves the input,
    // 119.40 to 59.70.
    if (r0 > 0)
        chr->r0 = r0;

    // cj 0: the measured temperature is the temperature field itself.
    const KToolsReading a = tools_from_temperature(*chr, t, 0.0);
    QCOMPARE(QString::number(a.input, 'f', decimals), input);
    // Exact equality is expected here: with cj 0, measured and temperature are the temperature
    // field unchanged.
    QCOMPARE(a.measured, t);
    QCOMPARE(a.temperature, t);

    const KToolsReading b = tools_from_input(*chr, a.input, 0.0);
    // Going back through the inverse is compared within 0.01 °C, not exactly.
    QVERIFY(std::fabs(b.temperature - t) < 0.01);
    QCOMPARE(b.measured, b.temperature);

    const KToolsReading c = tools_from_measured(*chr, t, 0.0);
    QCOMPARE(QString::number(c.input, 'f', decimals), input);
    QVERIFY(std::fabs(c.temperature - t) < 0.01);
}

void TestToolsCalc::linear_sensors()
{
    // Ids 19 and 20 are the linear characteristics. The nonzero cj of 25 must not change any
    // value.
    for (int id : {19, 20}) {
        auto chr = characteristic(id);
        QVERIFY(chr);
        // A linear input is its own measured value, cold junction or not.
        const KToolsReading a = tools_from_input(*chr, 42.0, 25.0);
        QCOMPARE(a.measured, 42.0);
        QCOMPARE(a.input, 42.0);
        const KToolsReading b = tools_from_measured(*chr, 42.0, 25.0);
        QCOMPARE(b.input, 42.0);
        const KToolsReading c = tools_from_temperature(*chr, 40.0, 25.0);
        QCOMPARE(c.input, 40.0);
        QCOMPARE(c.measured, 40.0);
    }
}

void TestToolsCalc::cold_junction_round_trip_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("cj");

    QTest::newRow("K 100, cj 25") << 12 << 100.0 << 25.0;
    QTest::newRow("K 500, cj -20") << 12 << 500.0 << -20.0;
    QTest::newRow("J 300, cj 60") << 11 << 300.0 << 60.0;
    QTest::newRow("S 1000, cj 15") << 17 << 1000.0 << 15.0;
    QTest::newRow("Pt ignores cj") << 1 << 100.0 << 25.0;
}

void TestToolsCalc::cold_junction_round_trip()
{
    QFETCH(int, id);
    QFETCH(double, t);
    QFETCH(double, cj);
    auto chr = characteristic(id);
    QVERIFY(chr);
    // kind 2 is treated as a thermocouple, the only kind where cj changes the measured value in
    // this test.
    const bool tc = chr->data.kind == 2;

    // The output belongs to the temperature whose signal is the input plus
    // the signal at cj.
    const KToolsReading a = tools_from_temperature(*chr, t, cj);
    // Computed in float as the characteristic works. For K at 100 with cj 25 this lands near 125
    // °C.
    const double expected = tc ? chr->inverse(float(chr->forward(float(t)) + chr->forward(float(cj)))) : t;
    QCOMPARE(a.measured, expected);
    // A warm cold junction adds to the measured temperature, a cold one takes off.
    if (tc)
        QVERIFY(cj > 0 ? a.measured > t : a.measured < t);

    const KToolsReading b = tools_from_input(*chr, a.input, cj);
    QVERIFY(std::fabs(b.temperature - t) < 0.01);
    QVERIFY(std::fabs(b.measured - a.measured) < 0.01);

    // From the output: back to the same input and temperature.
    const KToolsReading c = tools_from_measured(*chr, a.measured, cj);
    // The input round trip is held to 1e-3 in the input's units; temperatures are held to 0.01 °C.
    QVERIFY(std::fabs(c.input - a.input) < 1e-3);
    QVERIFY(std::fabs(c.temperature - t) < 0.01);
}

void TestToolsCalc::finite_at_the_table_edges_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("cj");

    // N repeats its first value: with cj -50 at the bottom of the range the
    // inverse lands on that flat first segment.
    QTest::newRow("N bottom, cj -50") << 15 << -265.0 << -50.0;
    // -270 is below the N table's bottom; the values must still come out finite rather than inf or
    // nan.
    QTest::newRow("N below the table, cj -50") << 15 << -270.0 << -50.0;
    QTest::newRow("N top, cj 100") << 15 << 1300.0 << 100.0;
    QTest::newRow("B dip, cj 20") << 9 << 10.0 << 20.0;
    QTest::newRow("B bottom, cj -50") << 9 << 300.0 << -50.0;
    QTest::newRow("K bottom, cj -50") << 12 << -270.0 << -50.0;
    QTest::newRow("E bottom, cj -50") << 10 << -265.0 << -50.0;
    QTest::newRow("T bottom, cj -50") << 18 << -265.0 << -50.0;
}

void TestToolsCalc::finite_at_the_table_edges()
{
    QFETCH(int, id);
    QFETCH(double, t);
    QFETCH(double, cj);
    auto chr = characteristic(id);
    QVERIFY(chr);
    const KToolsReading a = tools_from_temperature(*chr, t, cj);
    QVERIFY(finite(a));
    QVERIFY(finite(tools_from_input(*chr, a.input, cj)));
    QVERIFY(finite(tools_from_measured(*chr, a.measured, cj)));
    QVERIFY(finite(tools_from_measured(*chr, t, cj)));
    // The output range spans t..t+500, so a measured value below t maps below the range and must
    // stay finite.
    const double y = tools_output_value(a.measured, t, t + 500.0, range_of(1));
    QVERIFY(std::isfinite(y));
    QVERIFY(std::isfinite(tools_input_from_output(y, t, t + 500.0, range_of(8))));
    // Five test points over that span with a 0.5 % offset, each rounded by test_point_temperature
    // and fed through forward.
    for (double x : ::test_point_positions(t, t + 500.0, 5, 0.5))
        QVERIFY(std::isfinite(chr->forward(float(test_point_temperature(x)))));
}

void TestToolsCalc::test_point_rounding_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("shown");

    // Derived rule: a hundredths digit of 6 or more rounds to the next tenth away from zero; 5 or
    // less keeps the value as is (12.35 stays 12.35 and is only shown as 12.3).
    QTest::newRow("12.37 up") << 12.37 << 12.4 << "12.4";
    QTest::newRow("12.34 kept") << 12.34 << 12.34 << "12.3";
    QTest::newRow("12.36 up") << 12.36 << 12.4 << "12.4";
    QTest::newRow("12.35 kept") << 12.35 << 12.35 << "12.3";
    QTest::newRow("12.99 to the next unit") << 12.99 << 13.0 << "13.0";
    QTest::newRow("0.29 whole hundredths") << 0.29 << 0.3 << "0.3";
    QTest::newRow("-12.37 away from zero") << -12.37 << -12.4 << "-12.4";
    QTest::newRow("-12.34 kept") << -12.34 << -12.34 << "-12.3";
    // -80.96 * 100 is -8095.99...: the rule must see the digit 6.
    QTest::newRow("-80.96 whole hundredths") << -80.96 << -81.0 << "-81.0";
    QTest::newRow("1.16 whole hundredths") << 1.16 << 1.2 << "1.2";
    QTest::newRow("0.5") << 0.5 << 0.5 << "0.5";
    QTest::newRow("99.5") << 99.5 << 99.5 << "99.5";
    QTest::newRow("-50") << -50.0 << -50.0 << "-50.0";
}

void TestToolsCalc::test_point_rounding()
{
    QFETCH(double, x);
    QFETCH(double, expected);
    QFETCH(QString, shown);
    const double r = test_point_temperature(x);
    // On failure, prints the result with 17 significant digits so near misses are visible.
    QVERIFY2(std::fabs(r - expected) < 1e-9, qPrintable(QString::number(r, 'g', 17)));
    // table_cell_text adds the two-space pad to every cell.
    QCOMPARE(table_cell_text(r, 1), shown + QStringLiteral("  "));
}

void TestToolsCalc::test_point_positions_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QStringList>("texts");

    // End points sit offset percent of the span inside lo and hi; the inner ones stay at lo + i *
    // span / (n - 1). For the third row, 33.33 keeps its value (hundredths 3) and 66.67 rounds up
    // to 66.7 (hundredths 6).
    QTest::newRow("five over 0..100, 0.5 %") << 0.0 << 100.0 << 5 << 0.5
        << QStringList{"0.5  ", "25.0  ", "50.0  ", "75.0  ", "99.5  "};
    QTest::newRow("three over -50..150, no offset") << -50.0 << 150.0 << 3 << 0.0
        << QStringList{"-50.0  ", "50.0  ", "150.0  "};
    QTest::newRow("four over 0..100, 10 %") << 0.0 << 100.0 << 4 << 10.0
        << QStringList{"10.0  ", "33.3  ", "66.7  ", "90.0  "};
}

void TestToolsCalc::test_point_positions()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(int, n);
    QFETCH(double, offset);
    QFETCH(QStringList, texts);
    const QVector<double> points = ::test_point_positions(lo, hi, n, offset);
    // QVector::size() is int, matching n.
    QCOMPARE(points.size(), n);
    QStringList shown;
    for (double x : points)
        shown << table_cell_text(test_point_temperature(x), 1);
    QCOMPARE(shown, texts);
}

void TestToolsCalc::cell_texts()
{
    QCOMPARE(table_text_pad, QStringLiteral("  "));
    QCOMPARE(table_cell_text(12.5, 1), QStringLiteral("12.5  "));
    QCOMPARE(table_cell_text(119.4, 2), QStringLiteral("119.40  "));
    QCOMPARE(table_cell_text(11.984, 3), QStringLiteral("11.984  "));
    // join_text appends the pad after the header text.
    QCOMPARE(join_text(QStringLiteral("T, °C"), table_text_pad), QStringLiteral("T, °C  "));
}

QTEST_GUILESS_MAIN(TestToolsCalc)
#include "tst_toolscalc.moc"
