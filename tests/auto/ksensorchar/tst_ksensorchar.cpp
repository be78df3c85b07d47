/*
 * Tests KSensorChar, a sensor characteristic held as a value table at evenly spaced points,
 * together with the KAnIODescr lookups it relies on. forward interpolates the table at x, inverse
 * finds the x that yields a value, and both scale by r0 against the nominal of the bound
 * KSensorRange row. bind_range and load look the row up by id through the global anio_descr, which
 * CurrentDescr sets for one test. sensor_limit, min_span and adc_limit are checked against the
 * ZVR-370 tables, along with the kind, unit and wiring texts.
 */
#include <QtTest>

#include "kaniodescr.h"
#include "ksensorchar.h"
#include "ksensorrange.h"
#include "ksensortexts.h"
#include "zvr370ranges.h"

#include <cmath>

namespace {

// The ZVR-370 description as far as the lookups read it.
KAnIODescr zvr370_lookups()
{
    // Value-initialised, so every field not copied here stays zero; only the fields the limit,
    // span and binding lookups in these tests read are filled.
    KAnIODescr d{};
    d.code_count = zvr370_code_count;
    d.codes[0] = zvr370_codes[0];
    d.range_count = zvr370_range_count;
    d.ranges = zvr370_sensor_ranges;
    d.adc_limits = zvr370_adc_limits;
    return d;
}

// Knots lie at x0, x0+step, x0+2*step and so on; table(0, 5, {10, 20, 40}) puts 10, 20 and 40 at x
// 0, 5 and 10. Unlisted values keep their defaults, and kind 2 is the thermocouple kind.
KSensorChar table(float x0, float step, std::initializer_list<float> values, quint8 kind = 2)
{
    KSensorChar c;
    c.data.id = 77;
    c.data.kind = kind;
    c.data.x0 = x0;
    c.data.step = step;
    c.data.count = quint16(values.size());
    int i = 0;
    for (float v : values)
        c.data.values[i++] = v;
    return c;
}

// Makes a description current for one test and restores the previous one.
class CurrentDescr
{
public:
    // Restoring in the destructor puts anio_descr back even when a failed QCOMPARE returns early,
    // so later tests see the previous description.
    explicit CurrentDescr(const KAnIODescr *d) : saved(anio_descr) { anio_descr = d; }
    ~CurrentDescr() { anio_descr = saved; }
private:
    const KAnIODescr *saved;
};

} // namespace

class tst_KSensorChar : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void kindTexts_data();
    void kindTexts();
    void wiringText_data();
    void wiringText();
    void forward_data();
    void forward();
    void inverse_data();
    void inverse();
    void conversionsStayFinite();
    void scaling_data();
    void scaling();
    void sensorLimit_data();
    void sensorLimit();
    void adcClamp_data();
    void adcClamp();
    void minSpan_data();
    void minSpan();
    void adcLimit_data();
    void adcLimit();
    void bindRange();
    void loadAndAssign();
    void zvr370Rows();
};

void tst_KSensorChar::defaults()
{
    // A default characteristic holds a single value 1 at x0 -200 with step 1 and r0 100, and is
    // bound to no row.
    const KSensorChar c;
    QCOMPARE(c.r0, 100.0f);
    QCOMPARE(c.name, QStringLiteral("Unknown characteristic"));
    QVERIFY(!c.range);
    QCOMPARE(c.data.id, 0u);
    QVERIFY(!c.data.name);
    QCOMPARE(c.data.kind, quint8(0));
    QCOMPARE(c.data.x0, -200.0f);
    QCOMPARE(c.data.step, 1.0f);
    QCOMPARE(c.data.count, quint16(1));
    QCOMPARE(c.data.values[0], 1.0f);
    QCOMPARE(c.data.values[1], 0.0f);
    QCOMPARE(c.data.values[KSensorCharEntry::max_values - 1], 0.0f);
    QCOMPARE(c.kind_name(), QStringLiteral("Unknown sensor"));
}

void tst_KSensorChar::kindTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("kindName");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("letter");
    QTest::newRow("thermoresistance") << 1 << "Thermoresistance" << "°C" << "T";
    QTest::newRow("thermocouple") << 2 << "Thermocouple" << "°C" << "T";
    QTest::newRow("voltage") << 3 << "Voltage" << "mV" << "U";
    QTest::newRow("resistance") << 4 << "Resistance" << "Ohm" << "R";
    // Kinds outside 1 to 4 get the fallback name and an empty unit and letter.
    QTest::newRow("none") << 0 << "Unknown sensor" << "" << "";
    QTest::newRow("five") << 5 << "Unknown sensor" << "" << "";
}

void tst_KSensorChar::kindTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, kindName);
    QFETCH(QString, unit);
    QFETCH(QString, letter);
    KSensorChar c;
    c.data.kind = quint8(kind);
    QCOMPARE(c.kind_name(), kindName);
    QCOMPARE(unit_text(kind), unit);
    QCOMPARE(quantity_letter(kind), letter);
}

void tst_KSensorChar::wiringText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("two") << 0 << "2 wire";
    QTest::newRow("three") << 1 << "3 wire";
    QTest::newRow("four") << 2 << "4 wire";
    // Any code other than 0 and 2, negative ones too, reads as three-wire.
    QTest::newRow("none") << 3 << "3 wire";
    QTest::newRow("negative") << -1 << "3 wire";
}

void tst_KSensorChar::wiringText()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(wiring_text(code), text);
}

void tst_KSensorChar::forward_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<double>("expected");
    // Table 10, 20, 40 at 0, 5, 10.
    QTest::newRow("first") << 0.0f << 10.0;
    // 2.5 lies halfway from 0 to 5, giving 10 + 0.5 * (20 - 10) = 15; 7.5 gives 20 + 0.5 * 20 =
    // 30. Inputs outside the table, and NaN, take an end value.
    QTest::newRow("inside first") << 2.5f << 15.0;
    QTest::newRow("knot") << 5.0f << 20.0;
    QTest::newRow("inside last") << 7.5f << 30.0;
    QTest::newRow("end") << 10.0f << 40.0;
    QTest::newRow("below") << -100.0f << 10.0;
    QTest::newRow("beyond") << 1e6f << 40.0;
    QTest::newRow("nan") << std::nanf("") << 10.0;
}

void tst_KSensorChar::forward()
{
    QFETCH(float, x);
    QFETCH(double, expected);
    const KSensorChar c = table(0, 5, {10, 20, 40});
    QCOMPARE(c.forward(x), expected);
}

void tst_KSensorChar::inverse_data()
{
    QTest::addColumn<float>("x0");
    QTest::addColumn<float>("step");
    QTest::addColumn<QVector<float>>("values");
    QTest::addColumn<float>("y");
    QTest::addColumn<double>("expected");
    const QVector<float> rising{10, 20, 40};
    // Inverse walks the segments: 30 lies halfway from 20 to 40, so x = 5 + 2.5 = 7.5. Out of
    // range it extrapolates: 0 sits one segment width below 10 on the first segment, giving -5,
    // and 60 sits one width past 40, giving 15.
    QTest::newRow("first value") << 0.0f << 5.0f << rising << 10.0f << 0.0;
    QTest::newRow("first segment") << 0.0f << 5.0f << rising << 15.0f << 2.5;
    QTest::newRow("knot") << 0.0f << 5.0f << rising << 20.0f << 5.0;
    QTest::newRow("second segment") << 0.0f << 5.0f << rising << 30.0f << 7.5;
    QTest::newRow("last value") << 0.0f << 5.0f << rising << 40.0f << 10.0;
    // Below the table: along the first segment, below x0.
    QTest::newRow("below") << 0.0f << 5.0f << rising << 0.0f << -5.0;
    // Above the table: along the last segment.
    QTest::newRow("above") << 0.0f << 5.0f << rising << 60.0f << 15.0;
    // With a single value there is no segment, so any signal maps to x0.
    QTest::newRow("count 1") << -200.0f << 1.0f << QVector<float>{5} << 123.0f << -200.0;
    // A flat first segment gives its start, below it too.
    const QVector<float> flat{-4.345f, -4.345f, -4.344f};
    // On the flat first segment every signal up to -4.345 gives its start -270; -4.3445 is halfway
    // from -4.345 to -4.344 on the second segment, giving -269 + 0.5 = -268.5.
    QTest::newRow("flat start") << -270.0f << 1.0f << flat << -4.5f << -270.0;
    QTest::newRow("flat start, on it") << -270.0f << 1.0f << flat << -4.345f << -270.0;
    QTest::newRow("flat start, past it") << -270.0f << 1.0f << flat << -4.3445f << -268.5;
    // A dip: the first segment that reaches the signal wins.
    QTest::newRow("dip") << 0.0f << 1.0f << QVector<float>{0, -0.001f, -0.001f, 0, 0.002f}
                         << 0.001f << 3.5;
    // In the dip row 0.001 is first reached halfway along the last segment, 0 to 0.002, giving 3 +
    // 0.5 = 3.5; here -0.001 is first reached at the end of the first segment, x 1, ahead of the
    // flat middle.
    QTest::newRow("dip, flat middle") << 0.0f << 1.0f << QVector<float>{0, -0.001f, -0.001f, 0}
                                      << -0.001f << 0.0 + 1.0;
}

void tst_KSensorChar::inverse()
{
    QFETCH(float, x0);
    QFETCH(float, step);
    QFETCH(QVector<float>, values);
    QFETCH(float, y);
    QFETCH(double, expected);
    KSensorChar c;
    c.data.kind = 2;
    c.data.x0 = x0;
    c.data.step = step;
    c.data.count = quint16(values.size());
    for (int i = 0; i < values.size(); ++i)
        c.data.values[i] = values[i];
    const double x = c.inverse(y);
    // Float table data allow only about 1e-3 of agreement; the message prints the result to 10
    // digits.
    QVERIFY2(qAbs(x - expected) < 1e-3, qPrintable(QString::number(x, 'g', 10)));
}

void tst_KSensorChar::conversionsStayFinite()
{
    // Flat everywhere, a zero step, a count beyond the array, no values.
    KSensorChar flat = table(0, 1, {3, 3, 3, 3});
    // A zero step makes forward return the first value; a count of 65535 must stay inside the
    // array, and an empty table must still give finite numbers.
    KSensorChar zero_step = table(0, 0, {1, 2, 3});
    KSensorChar too_many = table(0, 1, {1, 2});
    too_many.data.count = 65535;
    KSensorChar none = table(0, 1, {});
    for (KSensorChar *c : {&flat, &zero_step, &too_many, &none}) {
        for (float v : {-1e30f, -5.0f, 0.0f, 2.0f, 3.0f, 1e30f, std::nanf("")}) {
            QVERIFY(std::isfinite(c->forward(v)));
            QVERIFY(std::isfinite(c->inverse(v)));
        }
    }
    // A signal equal to the flat value maps to the table's start, x0 0.
    QCOMPARE(flat.inverse(3), 0.0);
    QCOMPARE(zero_step.forward(7), 1.0);
    QCOMPARE(too_many.forward(1e6f), 0.0); // the array's last value, never beyond it
}

void tst_KSensorChar::scaling_data()
{
    QTest::addColumn<float>("r0");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<double>("factor");
    // The expected factor is r0 / 100, except in the two rows whose names say that r0 counts as
    // the nominal (1 unbound, 0 bound), which give 1.
    QTest::newRow("unbound, 100") << 100.0f << false << 1.0;
    QTest::newRow("unbound, 50") << 50.0f << false << 0.5;
    QTest::newRow("unbound, r0 1 is the nominal") << 1.0f << false << 1.0;
    QTest::newRow("bound 100, 50") << 50.0f << true << 0.5;
    QTest::newRow("bound 100, 53") << 53.0f << true << 0.53;
    QTest::newRow("bound 100, r0 0 is the nominal") << 0.0f << true << 1.0;
}

void tst_KSensorChar::scaling()
{
    QFETCH(float, r0);
    QFETCH(bool, bound);
    QFETCH(double, factor);
    const KSensorRange row{77, 0, 10, 1, 100, 0, {}};
    KSensorChar c = table(0, 5, {10, 20, 40}, 1);
    c.range = bound ? &row : nullptr;
    c.r0 = r0;
    // Outputs scale by the factor, the clamped ends too, and inverse undoes it: with r0 53, 30 *
    // 0.53 = 15.9 maps back to 7.5.
    QVERIFY(qAbs(c.forward(7.5f) - 30.0 * factor) < 1e-9);
    QVERIFY(qAbs(c.forward(-1.0f) - 10.0 * factor) < 1e-9);
    QVERIFY(qAbs(c.forward(99.0f) - 40.0 * factor) < 1e-9);
    QVERIFY(qAbs(c.inverse(float(30.0 * factor)) - 7.5) < 1e-5);
}

void tst_KSensorChar::sensorLimit_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("min");
    // R lin spans 5 to 260 whichever wiring code is given, since the model's ADC limits never cut
    // into it; an id with no row gives 0 for both bounds.
    QTest::newRow("R lin, three-wire") << 20 << 1 << 260.0 << 5.0;
    QTest::newRow("R lin, no wiring") << 20 << 3 << 260.0 << 5.0;
    QTest::newRow("R lin, unlisted code") << 20 << 0 << 260.0 << 5.0;
    QTest::newRow("Pt") << 1 << 1 << 450.0 << -200.0;
    QTest::newRow("U lin") << 19 << 3 << 140.0 << -140.0;
    QTest::newRow("B") << 9 << 3 << 1820.0 << 300.0;
    QTest::newRow("no row") << 99 << 1 << 0.0 << 0.0;
    QTest::newRow("no row, no wiring") << 0 << 3 << 0.0 << 0.0;
}

void tst_KSensorChar::sensorLimit()
{
    QFETCH(int, id);
    QFETCH(int, code);
    QFETCH(double, max);
    QFETCH(double, min);
    const KAnIODescr d = zvr370_lookups();
    QCOMPARE(d.sensor_limit(id, true, code), max);
    QCOMPARE(d.sensor_limit(id, false, code), min);
}

void tst_KSensorChar::adcClamp_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("min");
    // ADC rows that cut into the R lin row (5 to 260): code 0 {200 .. 10},
    // code 2 {300 .. 0}.
    QTest::newRow("clamped both ways") << 20 << 0 << 200.0 << 10.0;
    QTest::newRow("inside the ADC") << 20 << 2 << 260.0 << 5.0;
    QTest::newRow("no wiring") << 20 << 3 << 260.0 << 5.0;
    QTest::newRow("not the resistance input") << 1 << 0 << 450.0 << -200.0;
}

void tst_KSensorChar::adcClamp()
{
    QFETCH(int, id);
    QFETCH(int, code);
    QFETCH(double, max);
    QFETCH(double, min);
    // A row is chosen by the code's position in codes, with codes 0 and 2 at positions 0 and 1.
    // Against R lin's 5 to 260, code 0's 200 and 10 clamp both ends, while code 2's 300 and 0
    // leave them as they are.
    static const quint16 limits[2][4] = {{200, 100, 50, 10}, {300, 150, 75, 0}};
    KAnIODescr d = zvr370_lookups();
    d.code_count = 2;
    d.codes[0] = 0;
    d.codes[1] = 2;
    d.adc_limits = limits;
    QCOMPARE(d.sensor_limit(id, true, code), max);
    QCOMPARE(d.sensor_limit(id, false, code), min);
}

void tst_KSensorChar::minSpan_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<float>("span");
    // An id with no row gives a minimum span of 1.
    QTest::newRow("R lin") << 20 << 15.0f;
    QTest::newRow("Pt") << 1 << 100.0f;
    QTest::newRow("M") << 14 << 300.0f;
    QTest::newRow("no row") << 99 << 1.0f;
}

void tst_KSensorChar::minSpan()
{
    QFETCH(int, id);
    QFETCH(float, span);
    QCOMPARE(zvr370_lookups().min_span(id), span);
}

void tst_KSensorChar::adcLimit_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("limit");
    // For code 1, steps 0 to 3 give 265, 130, 65 and 0; a step past the row, an unlisted code or
    // no wiring gives -1.
    QTest::newRow("step 0") << 1 << 0 << 265;
    QTest::newRow("step 1") << 1 << 1 << 130;
    QTest::newRow("step 2") << 1 << 2 << 65;
    QTest::newRow("step 3") << 1 << 3 << 0;
    QTest::newRow("step 4") << 1 << 4 << -1;
    QTest::newRow("step 255") << 1 << 255 << -1;
    QTest::newRow("unlisted code") << 0 << 0 << -1;
    QTest::newRow("no wiring") << 3 << 1 << -1;
}

void tst_KSensorChar::adcLimit()
{
    QFETCH(int, code);
    QFETCH(int, step);
    QFETCH(int, limit);
    QCOMPARE(zvr370_lookups().adc_limit(code, quint8(step)), limit);
}

void tst_KSensorChar::bindRange()
{
    const KAnIODescr d = zvr370_lookups();
    KSensorChar c;
    c.r0 = 50;

    // No description (as in a sensor plug-in): unbound, r0 kept.
    {
        // Without a description the binding fails and r0 keeps its 50.
        CurrentDescr none(nullptr);
        c.data.id = 4;
        QVERIFY(!c.bind_range());
        QVERIFY(!c.range);
        QCOMPARE(c.r0, 50.0f);
    }
    CurrentDescr current(&d);
    // Id 4 binds to row index 10, and r0 is reset from 50 to that row's nominal 100.
    QVERIFY(c.bind_range());
    QCOMPARE(c.range, &zvr370_sensor_ranges[10]);
    QCOMPARE(c.r0, 100.0f);

    c.data.id = 12; // a thermocouple row: nominal 1
    QVERIFY(c.bind_range());
    QCOMPARE(c.r0, 1.0f);
    QCOMPARE(c.range->t_max, 1370.0f);

    c.r0 = 50;
    c.data.id = 99;
    // An unknown id clears range and still resets r0 to 100, although nothing is bound.
    QVERIFY(!c.bind_range());
    QVERIFY(!c.range);
    QCOMPARE(c.r0, 100.0f);
}

void tst_KSensorChar::loadAndAssign()
{
    // The name is UTF-8 and must be decoded as such; the check on index 3 catches a Latin-1
    // reading.
    static const KSensorCharEntry entry = {5, "Ni \xce\xb1=0.00617", 1, -69, 1, 3, {65.29f, 65.9f, 66.5f}};
    const KAnIODescr d = zvr370_lookups();
    CurrentDescr current(&d);

    KSensorChar c;
    c.r0 = 50;
    // load copies the entry's three values, leaves the rest zero and binds id 5 to row index 11,
    // resetting r0 to 100; a null entry fails.
    QVERIFY(c.load(&entry));
    QCOMPARE(c.name, QString::fromUtf8("Ni \xce\xb1=0.00617"));
    QCOMPARE(c.name.at(3), QChar(0x03B1));
    QCOMPARE(c.data.name, entry.name);
    QCOMPARE(c.data.count, quint16(3));
    QCOMPARE(c.data.values[2], 66.5f);
    QCOMPARE(c.data.values[3], 0.0f);
    QCOMPARE(c.range, &zvr370_sensor_ranges[11]);
    QCOMPARE(c.r0, 100.0f);
    QVERIFY(!c.load(nullptr));

    KSensorChar copy;
    // assign carries the name, range and r0 across, and the raw data must match byte for byte.
    copy.assign(c);
    QCOMPARE(copy.name, c.name);
    QCOMPARE(copy.range, c.range);
    QCOMPARE(copy.r0, c.r0);
    QCOMPARE(memcmp(&copy.data, &c.data, sizeof c.data), 0);

    // An entry whose id has no row still loads; only the binding fails.
    KSensorCharEntry unknown = entry;
    unknown.id = 99;
    KSensorChar u;
    // load returns the binding result, so it is false here even though the id and name are taken
    // over.
    QVERIFY(!u.load(&unknown));
    QCOMPARE(u.data.id, 99u);
    QCOMPARE(u.name, c.name);
}

void tst_KSensorChar::zvr370Rows()
{
    // Order and content of the model's rows; ids are unique.
    const QVector<quint32> ids{20, 1, 2, 9, 3, 11, 12, 13, 17, 19, 4, 5, 6, 7, 8, 10, 14, 15, 16, 18};
    // Every row must have t_min below t_max, and a nominal of 100 when it lists base resistances
    // or 1 when it lists none.
    QSet<quint32> seen;
    for (int i = 0; i < zvr370_range_count; ++i) {
        const KSensorRange &row = zvr370_sensor_ranges[i];
        QCOMPARE(row.id, ids[i]);
        QVERIFY(!seen.contains(row.id));
        seen << row.id;
        QVERIFY(row.t_min < row.t_max);
        QCOMPARE(row.nominal, row.base_count ? 100.0f : 1.0f);
    }
    // Row index 10 (id 4) lists three base resistances, the second being 53, and its unused slots
    // stay zero.
    const KSensorRange &cu = zvr370_sensor_ranges[10];
    QCOMPARE(cu.base_count, 3u);
    QCOMPARE(cu.base_resistances[1], 53.0f);
    QCOMPARE(cu.base_resistances[3], 0.0f);
}

QTEST_MAIN(tst_KSensorChar)
#include "tst_ksensorchar.moc"
