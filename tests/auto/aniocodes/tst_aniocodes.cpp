// The codes the analog converter pages put into the configuration image,
// checked on their own: the image CRC, the ADC gain steps, the input
// connection byte, the output ranges and the piecewise linear approximation.
#include "crc16.h"
#include "kaniocodes.h"
#include "kaniodescr.h"
#include "kapproxtable.h"
#include "koutputrange.h"
#include "zvr370params.h"

#include <QtTest>
#include <cmath>

class tst_AnIOCodes : public QObject
{
    Q_OBJECT

private slots:
    void crc_data();
    void crc();
    void crc_short_image();
    void thermocouple_gain_data();
    void thermocouple_gain();
    void voltage_gain_data();
    void voltage_gain();
    void resistance_gain_data();
    void resistance_gain();
    void connection_data();
    void connection();
    void output_range_rows_data();
    void output_range_rows();
    void tolerances();
    void straight_line_is_one_segment_data();
    void straight_line_is_one_segment();
    void curve_segments_rise_to_the_top();
    void segment_limit();
    void unfittable_input();
};

namespace {

// An image of the ZVR-370's length with a recognisable pattern.
QByteArray pattern_image()
{
    // 1631 bytes, of which the last two hold the CRC; the loop stops before them, so they stay
    // 0xFF.
    QByteArray image(1631, char(0xFF));
    for (int i = 0; i < image.size() - 2; i += 7)
        image[i] = char(i * 31);
    return image;
}

} // namespace

void tst_AnIOCodes::crc_data()
{
    QTest::addColumn<int>("changed");
    // The rows cover the first, middle and last data bytes and both CRC bytes, so a flip anywhere
    // in the image must be caught.
    QTest::newRow("first byte") << 0;
    QTest::newRow("middle byte") << 815;
    QTest::newRow("last data byte") << 1628;
    QTest::newRow("low crc byte") << 1629;
    QTest::newRow("high crc byte") << 1630;
}

void tst_AnIOCodes::crc()
{
    QFETCH(int, changed);
    QByteArray image = pattern_image();
    // The pattern's 0xFF CRC bytes must not pass as a valid CRC.
    QVERIFY(!image_crc_ok(image));
    QVERIFY(put_image_crc(image));
    QVERIFY(image_crc_ok(image));
    // Low byte first: the CRC of the data, stored as the device reads it.
    const quint16 crc = crc16(image.left(1629), 0xFFFF, 0xA001);
    QCOMPARE(quint8(image[1629]), quint8(crc & 0xFF));
    QCOMPARE(quint8(image[1630]), quint8(crc >> 8));

    QByteArray damaged = image;
    // XOR with 0x10 flips a single bit of the chosen byte.
    damaged[changed] = char(damaged[changed] ^ 0x10);
    QVERIFY(!image_crc_ok(damaged));
    // A copy with its CRC put again passes once more.
    QVERIFY(put_image_crc(damaged));
    QVERIFY(image_crc_ok(damaged));
}

void tst_AnIOCodes::crc_short_image()
{
    QByteArray one(1, 'x');
    // One byte cannot hold a two-byte CRC: put_image_crc refuses and leaves the data as it was.
    QVERIFY(!put_image_crc(one));
    QCOMPARE(one, QByteArray(1, 'x'));
    QVERIFY(!image_crc_ok(one));
    QVERIFY(!image_crc_ok(QByteArray()));
}

void tst_AnIOCodes::thermocouple_gain_data()
{
    QTest::addColumn<double>("signal");
    QTest::addColumn<int>("step");
    // The step falls as the signal grows: up to 9 mV gives 4, 18 gives 3, 36 gives 2, 73 gives 1
    // and 146 gives 0, while past the last threshold the result is -1. 9.0 still gives 4 and 9.001
    // gives 3, so each threshold belongs to the step below it. A negative signal counts as a small
    // one.
    QTest::newRow("low signal") << 2.0 << 4;
    QTest::newRow("9 mV") << 9.0 << 4;
    QTest::newRow("just above 9 mV") << 9.001 << 3;
    QTest::newRow("18 mV") << 18.0 << 3;
    QTest::newRow("36 mV") << 36.0 << 2;
    QTest::newRow("73 mV") << 73.0 << 1;
    QTest::newRow("146 mV") << 146.0 << 0;
    QTest::newRow("above 146 mV") << 146.5 << -1;
    QTest::newRow("below zero") << -5.0 << 4;
}

void tst_AnIOCodes::thermocouple_gain()
{
    QFETCH(double, signal);
    QFETCH(int, step);
    // The thresholds are the ZVR-370's, taken from its description.
    QCOMPARE(thermocouple_gain_step(signal, zvr370_descr.signal_thresholds), step);
}

void tst_AnIOCodes::voltage_gain_data()
{
    QTest::addColumn<double>("in_min");
    QTest::addColumn<double>("in_max");
    QTest::addColumn<int>("step");
    QTest::newRow("U lin -140..140") << -140.0 << 140.0 << 0;
    QTest::newRow("0..9") << 0.0 << 9.0 << 4;
    // The end farther from zero decides: -10..5 gives 3, as a 10 mV signal would. -150..0 is past
    // the top threshold and gives -1.
    QTest::newRow("-10..5: the bottom decides") << -10.0 << 5.0 << 3;
    QTest::newRow("-30..30") << -30.0 << 30.0 << 2;
    QTest::newRow("-150..0") << -150.0 << 0.0 << -1;
}

void tst_AnIOCodes::voltage_gain()
{
    QFETCH(double, in_min);
    QFETCH(double, in_max);
    QFETCH(int, step);
    QCOMPARE(voltage_gain_step(in_min, in_max, zvr370_descr.signal_thresholds), step);
}

void tst_AnIOCodes::resistance_gain_data()
{
    QTest::addColumn<double>("ohm");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("step");
    // 264.18 Ohm still fits step 0, while 265.5 is past the ADC and gives -1. 130 Ohm gives 1, and
    // both 65 and 40 give 2. Code 0 is not among the model's wiring codes, so it gives -1 whatever
    // the resistance.
    QTest::newRow("Pt100 at 450 °C") << 264.18 << 1 << 0;
    QTest::newRow("Pt50 at 450 °C") << 132.09 << 1 << 0;
    QTest::newRow("130 Ohm") << 130.0 << 1 << 1;
    QTest::newRow("65 Ohm") << 65.0 << 1 << 2;
    QTest::newRow("40 Ohm") << 40.0 << 1 << 2;
    QTest::newRow("above the ADC") << 265.5 << 1 << -1;
    QTest::newRow("wiring the model lacks") << 100.0 << 0 << -1;
}

void tst_AnIOCodes::resistance_gain()
{
    QFETCH(double, ohm);
    QFETCH(int, code);
    QFETCH(int, step);
    QCOMPARE(resistance_gain_step(ohm, zvr370_descr, code), step);
}

void tst_AnIOCodes::connection_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("wiring");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("read_back");
    // stored is the connection byte written for the model's single wiring; read_back is the wiring
    // the page gets back from that byte.
    QTest::newRow("thermoresistance") << 1 << 0 << 1 << 1;
    QTest::newRow("thermocouple") << 2 << 1 << 2 << 0;
    QTest::newRow("voltage") << 3 << 1 << 3 << 0;
    QTest::newRow("resistance") << 4 << 2 << 5 << 1;
}

void tst_AnIOCodes::connection()
{
    QFETCH(int, kind);
    QFETCH(int, wiring);
    QFETCH(int, stored);
    QFETCH(int, read_back);
    // The model's one wiring (three-wire) is stored whatever the page chose.
    QCOMPARE(connection_to_device(kind, wiring, zvr370_descr), stored);
    QCOMPARE(connection_from_device(kind, stored, zvr370_descr), read_back);

    // With several wirings the page's choice goes through.
    KAnIODescr several = zvr370_descr;
    // A copy with three wiring codes, 0 to 2, lets the page's wiring 2 through: 6 for resistance
    // instead of 5, and 2 for a thermoresistance.
    several.code_count = 3;
    several.codes[0] = 0;
    several.codes[1] = 1;
    several.codes[2] = 2;
    if (kind == 4)
        QCOMPARE(connection_to_device(kind, 2, several), 6);
    if (kind == 1)
        QCOMPARE(connection_to_device(kind, 2, several), 2);
}

void tst_AnIOCodes::output_range_rows_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("span");
    // Each row's id equals its index in output_ranges. The ZVR-934 rows have a span of 0, and the
    // falling 20..4 mA row still has a positive span of 16.
    QTest::newRow("0") << 0 << "0..20 mA" << 20.0;
    QTest::newRow("1") << 1 << "4..20 mA" << 16.0;
    QTest::newRow("2") << 2 << "0..5 V" << 5.0;
    QTest::newRow("3") << 3 << "1..5 V" << 4.0;
    QTest::newRow("4") << 4 << "0..10 V" << 10.0;
    QTest::newRow("5") << 5 << "2..10 V" << 8.0;
    QTest::newRow("6") << 6 << "ZVR-934" << 0.0;
    QTest::newRow("7") << 7 << "ZVR-934 eco." << 0.0;
    QTest::newRow("8 falling") << 8 << "20..4 mA" << 16.0;
}

void tst_AnIOCodes::output_range_rows()
{
    QFETCH(int, id);
    QFETCH(QString, label);
    QFETCH(double, span);
    QCOMPARE(output_ranges[id].id, id);
    QCOMPARE(output_ranges[id].label(), label);
    QCOMPARE(output_ranges[id].span(), span);
    QCOMPARE(output_range_label(unsigned(id)), label);

    // Id 9 is past the table and gives an empty label. On a copy of row 0, id 255 gives "Off" and
    // an unknown id such as 42 gives an empty label.
    QCOMPARE(output_range_label(9), QString());
    KOutputRange off = output_ranges[0];
    off.id = 255;
    QCOMPARE(off.label(), QStringLiteral("Off"));
    off.id = 42;
    QCOMPARE(off.label(), QString());
}

void tst_AnIOCodes::tolerances()
{
    const QVector<double> list = KApproxTable::tolerances(500);
    // For 500 the list holds six tolerances from 0.025 to 0.15; 0 gives an empty list.
    QCOMPARE(list.size(), 6);
    QCOMPARE(list.first(), 0.025);
    QVERIFY(qFuzzyCompare(list.last(), 0.15));
    QVERIFY(KApproxTable::tolerances(0).isEmpty());
}

void tst_AnIOCodes::straight_line_is_one_segment_data()
{
    QTest::addColumn<double>("in_min");
    QTest::addColumn<double>("in_max");
    QTest::newRow("U lin") << -140.0 << 140.0;
    QTest::newRow("R lin") << 5.0 << 260.0;
    QTest::newRow("narrow") << 10.0 << 25.0;
}

void tst_AnIOCodes::straight_line_is_one_segment()
{
    QFETCH(double, in_min);
    QFETCH(double, in_max);
    KApproxTable table;
    const double span = in_max - in_min;
    // Through the identity function a single segment of slope 1 and intercept 0 fits within 5e-5
    // of the span, and its end is the top of the range; 61 is the segment allowance.
    QVERIFY(table.build([](double t) { return t; }, in_min, in_max, in_min, in_max, 5e-5 * span, 61));
    QCOMPARE(table.count(), 1);
    QCOMPARE(table.ends[0], in_max);
    QVERIFY(std::fabs(table.slopes[0] - 1) < 1e-12);
    QVERIFY(std::fabs(table.intercepts[0]) < 1e-9);
}

void tst_AnIOCodes::curve_segments_rise_to_the_top()
{
    // A thermocouple-like curve: mV rising faster with temperature.
    auto x_of = [](double t) { return 0.04 * t + 2e-5 * t * t; };
    KApproxTable table;
    QVERIFY(table.build(x_of, 0, 400, 0, 400, 0.02, 61));
    QVERIFY(table.count() > 1);
    for (int i = 1; i < table.count(); ++i)
        QVERIFY2(table.ends[i] > table.ends[i - 1], qPrintable(QString::number(i)));
    // The last end is exactly the signal at the top of the range, 19.2.
    QCOMPARE(table.ends.last(), x_of(400));
    // Each segment starts where the previous one ends, and the output stays
    // within the tolerance of the straight line at every grid point.
    for (int t = 0; t <= 400; ++t) {
        const double x = x_of(t);
        int i = 0;
        // Finds the first segment whose end is at or above x; the last segment takes anything
        // above the previous ends.
        while (i < table.count() - 1 && x > table.ends[i])
            ++i;
        // Each segment maps signal to temperature; 1e-9 allows for floating-point rounding at the
        // edge of the 0.02 tolerance.
        QVERIFY2(std::fabs(table.slopes[i] * x + table.intercepts[i] - t) <= 0.02 + 1e-9,
                 qPrintable(QString::number(t)));
    }
    for (int i = 1; i < table.count(); ++i) {
        const double joint = table.ends[i - 1];
        QVERIFY(std::fabs(table.slopes[i - 1] * joint + table.intercepts[i - 1]
                          - (table.slopes[i] * joint + table.intercepts[i])) < 1e-9);
    }
}

void tst_AnIOCodes::segment_limit()
{
    auto x_of = [](double t) { return 0.04 * t + 2e-5 * t * t; };
    KApproxTable table;
    QVERIFY(table.build(x_of, 0, 400, 0, 400, 0.02, 61));
    // Allowing exactly as many segments as the first build used still succeeds; one fewer fails
    // and leaves the table empty.
    const int needed = table.count();
    QVERIFY(table.build(x_of, 0, 400, 0, 400, 0.02, needed));
    QVERIFY(!table.build(x_of, 0, 400, 0, 400, 0.02, needed - 1));
    QCOMPARE(table.count(), 0);
}

void tst_AnIOCodes::unfittable_input()
{
    KApproxTable table;
    // A flat signal has no line through its anchor: refused, never a NaN table.
    QVERIFY(!table.build([](double) { return 1.0; }, 0, 50, 0, 50, 0.1, 61));
    QCOMPARE(table.count(), 0);
    // An empty or reversed range.
    QVERIFY(!table.build([](double t) { return t; }, 10, 10, 0, 1, 0.1, 61));
    QVERIFY(!table.build([](double t) { return t; }, 20, 10, 0, 1, 0.1, 61));
}

// QTEST_MAIN provides main(), which runs every private slot with the rows of its _data slot. The
// moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_AnIOCodes)
#include "tst_aniocodes.moc"
