// The ZVR-173 parameter table: every row as the barrier's image map gives it,
// the masked rows of the channel flag byte, the rows that live only in files,
// the model description with its range rows and ADC limits, and the image the
// defaults make.
#include "kaniodescr.h"
#include "kparamchecker.h"
#include "kparamdesc.h"
#include "ksensorrange.h"
#include "zvr173params.h"
#include "zvr173ranges.h"

#include <QSet>
#include <QtTest>

class tst_Zvr173Params : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void table_shape();
    void description();
    void range_rows_data();
    void range_rows();
    void limits_data();
    void limits();
    void default_image_data();
    void default_image();
    void wire_r_round_trip();
    void wire_r_file_form();
};

void tst_Zvr173Params::rows_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<quint32>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<float>("default_value");
    QTest::addColumn<int>("mask");
    QTest::addColumn<float>("offset");
    QTest::addColumn<float>("scale");
    // The columns are row index, key, type, image address, stored default, mask, offset and scale.
    // Rows come in pairs, channel 1 even and channel 2 odd, their addresses one element apart, for
    // example Sensor id at 300 and 302.
    QTest::newRow("0 Sensor id") << 0 << QStringLiteral("Sensor id") << quint32(PT_UINT16) << 300 << float(1) << 0x00 << float(0) << float(1);
    QTest::newRow("1 Sensor id") << 1 << QStringLiteral("Sensor id") << quint32(PT_UINT16) << 302 << float(1) << 0x00 << float(0) << float(1);
    QTest::newRow("2 Sensor R") << 2 << QStringLiteral("Sensor R") << quint32(PT_UINT8) << 304 << float(1) << 0x00 << float(0) << float(1);
    QTest::newRow("3 Sensor R") << 3 << QStringLiteral("Sensor R") << quint32(PT_UINT8) << 305 << float(1) << 0x00 << float(0) << float(1);
    QTest::newRow("4 Temperature max") << 4 << QStringLiteral("Temperature max") << quint32(PT_INT16) << 308 << float(150) << 0x00 << float(0) << float(1);
    QTest::newRow("5 Temperature max") << 5 << QStringLiteral("Temperature max") << quint32(PT_INT16) << 310 << float(150) << 0x00 << float(0) << float(1);
    QTest::newRow("6 Temperature min") << 6 << QStringLiteral("Temperature min") << quint32(PT_INT16) << 312 << float(-50) << 0x00 << float(0) << float(1);
    QTest::newRow("7 Temperature min") << 7 << QStringLiteral("Temperature min") << quint32(PT_INT16) << 314 << float(-50) << 0x00 << float(0) << float(1);
    QTest::newRow("8 Input connection") << 8 << QStringLiteral("Input connection") << quint32(PT_UINT8) << 316 << float(1) << 0x00 << float(0) << float(1);
    QTest::newRow("9 Input connection") << 9 << QStringLiteral("Input connection") << quint32(PT_UINT8) << 317 << float(1) << 0x00 << float(0) << float(1);
    QTest::newRow("10 Cold junction comp") << 10 << QStringLiteral("Cold junction comp") << quint32(PT_UINT8) << 322 << float(0) << 0x00 << float(0) << float(1);
    QTest::newRow("11 Cold junction comp") << 11 << QStringLiteral("Cold junction comp") << quint32(PT_UINT8) << 323 << float(0) << 0x00 << float(0) << float(1);
    // The cold junction temperature is stored in tenths, with scale 10.
    QTest::newRow("12 Cold junction temp") << 12 << QStringLiteral("Cold junction temp") << quint32(PT_INT16) << 324 << float(150) << 0x00 << float(0) << float(10);
    QTest::newRow("13 Cold junction temp") << 13 << QStringLiteral("Cold junction temp") << quint32(PT_INT16) << 326 << float(150) << 0x00 << float(0) << float(10);
    QTest::newRow("14 Wire comp") << 14 << QStringLiteral("Wire comp") << quint32(PT_BOOL) << 328 << float(0) << 0x00 << float(0) << float(1);
    QTest::newRow("15 Wire comp") << 15 << QStringLiteral("Wire comp") << quint32(PT_BOOL) << 329 << float(0) << 0x00 << float(0) << float(1);
    // Wire R is stored as hundredths with offset 0.005. The stored default 53.5 shows as 0.53 Ohm
    // on the page, as wire_r_file_form checks.
    QTest::newRow("16 Wire R") << 16 << QStringLiteral("Wire R") << quint32(PT_UINT16) << 330 << float(53.5) << 0x00 << float(0.005) << float(100);
    QTest::newRow("17 Wire R") << 17 << QStringLiteral("Wire R") << quint32(PT_UINT16) << 332 << float(53.5) << 0x00 << float(0.005) << float(100);
    QTest::newRow("18 Ref point count") << 18 << QStringLiteral("Ref point count") << quint32(PT_UINT8) << 334 << float(5) << 0x00 << float(0) << float(1);
    QTest::newRow("19 Ref point count") << 19 << QStringLiteral("Ref point count") << quint32(PT_UINT8) << 335 << float(5) << 0x00 << float(0) << float(1);
    QTest::newRow("20 Ref table offset") << 20 << QStringLiteral("Ref table offset") << quint32(PT_UINT8) << 336 << float(1) << 0x00 << float(0) << float(10);
    QTest::newRow("21 Ref table offset") << 21 << QStringLiteral("Ref table offset") << quint32(PT_UINT8) << 337 << float(1) << 0x00 << float(0) << float(10);
    QTest::newRow("22 Poll frequency") << 22 << QStringLiteral("Poll frequency") << quint32(PT_UINT8) << 338 << float(3) << 0x00 << float(0) << float(1);
    QTest::newRow("23 Poll frequency") << 23 << QStringLiteral("Poll frequency") << quint32(PT_UINT8) << 339 << float(3) << 0x00 << float(0) << float(1);
    // Glitch detection and the later Splitting, Output action and Output direction rows share the
    // flag bytes 340 and 341, each through its own mask.
    QTest::newRow("24 Glitch detection") << 24 << QStringLiteral("Glitch detection") << quint32(PT_BOOL) << 340 << float(0) << 0x01 << float(0) << float(1);
    QTest::newRow("25 Glitch detection") << 25 << QStringLiteral("Glitch detection") << quint32(PT_BOOL) << 341 << float(0) << 0x01 << float(0) << float(1);
    QTest::newRow("26 Glitch size") << 26 << QStringLiteral("Glitch size") << quint32(PT_UINT16) << 342 << float(3) << 0x00 << float(0) << float(1);
    QTest::newRow("27 Glitch size") << 27 << QStringLiteral("Glitch size") << quint32(PT_UINT16) << 344 << float(3) << 0x00 << float(0) << float(1);
    QTest::newRow("28 Filter algorithm") << 28 << QStringLiteral("Filter algorithm") << quint32(PT_UINT8) << 346 << float(1) << 0x00 << float(0) << float(1);
    QTest::newRow("29 Filter algorithm") << 29 << QStringLiteral("Filter algorithm") << quint32(PT_UINT8) << 347 << float(1) << 0x00 << float(0) << float(1);
    QTest::newRow("30 Filter window") << 30 << QStringLiteral("Filter window") << quint32(PT_UINT16) << 348 << float(3) << 0x00 << float(0) << float(1);
    QTest::newRow("31 Filter window") << 31 << QStringLiteral("Filter window") << quint32(PT_UINT16) << 350 << float(3) << 0x00 << float(0) << float(1);
    QTest::newRow("32 Filter alpha") << 32 << QStringLiteral("Filter alpha") << quint32(PT_FLOAT) << 352 << float(0.467) << 0x00 << float(0) << float(1);
    QTest::newRow("33 Filter alpha") << 33 << QStringLiteral("Filter alpha") << quint32(PT_FLOAT) << 356 << float(0.467) << 0x00 << float(0) << float(1);
    QTest::newRow("34 Filter beta") << 34 << QStringLiteral("Filter beta") << quint32(PT_FLOAT) << 360 << float(0.0146) << 0x00 << float(0) << float(1);
    QTest::newRow("35 Filter beta") << 35 << QStringLiteral("Filter beta") << quint32(PT_FLOAT) << 364 << float(0.0146) << 0x00 << float(0) << float(1);
    // The voltage rows sit out of key order: the maxima at 306 and 320, the minima at the end of
    // the image at 1018 and 1020.
    QTest::newRow("36 Voltage max") << 36 << QStringLiteral("Voltage max") << quint32(PT_INT16) << 306 << float(140) << 0x00 << float(0) << float(1);
    QTest::newRow("37 Voltage max") << 37 << QStringLiteral("Voltage max") << quint32(PT_INT16) << 320 << float(140) << 0x00 << float(0) << float(1);
    QTest::newRow("38 Voltage min") << 38 << QStringLiteral("Voltage min") << quint32(PT_INT16) << 1018 << float(-140) << 0x00 << float(0) << float(1);
    QTest::newRow("39 Voltage min") << 39 << QStringLiteral("Voltage min") << quint32(PT_INT16) << 1020 << float(-140) << 0x00 << float(0) << float(1);
    // NO_ADDRESS rows are not in the image. The page's read takes the resistance range from the
    // stored table instead.
    QTest::newRow("40 Resistance max") << 40 << QStringLiteral("Resistance max") << quint32(PT_UINT16) << int(NO_ADDRESS) << float(235) << 0x00 << float(0) << float(1);
    QTest::newRow("41 Resistance max") << 41 << QStringLiteral("Resistance max") << quint32(PT_UINT16) << int(NO_ADDRESS) << float(235) << 0x00 << float(0) << float(1);
    QTest::newRow("42 Resistance min") << 42 << QStringLiteral("Resistance min") << quint32(PT_UINT16) << int(NO_ADDRESS) << float(5) << 0x00 << float(0) << float(1);
    QTest::newRow("43 Resistance min") << 43 << QStringLiteral("Resistance min") << quint32(PT_UINT16) << int(NO_ADDRESS) << float(5) << 0x00 << float(0) << float(1);
    QTest::newRow("44 Splitting") << 44 << QStringLiteral("Splitting") << quint32(PT_UINT8) << 340 << float(0) << 0x80 << float(0) << float(1);
    QTest::newRow("45 Splitting") << 45 << QStringLiteral("Splitting") << quint32(PT_UINT8) << 341 << float(0) << 0x80 << float(0) << float(1);
    QTest::newRow("46 Output action") << 46 << QStringLiteral("Output action") << quint32(PT_UINT8) << 340 << float(0) << 0x60 << float(0) << float(1);
    QTest::newRow("47 Output action") << 47 << QStringLiteral("Output action") << quint32(PT_UINT8) << 341 << float(0) << 0x60 << float(0) << float(1);
    QTest::newRow("48 Output direction") << 48 << QStringLiteral("Output direction") << quint32(PT_UINT8) << 340 << float(0) << 0x10 << float(0) << float(1);
    QTest::newRow("49 Output direction") << 49 << QStringLiteral("Output direction") << quint32(PT_UINT8) << 341 << float(0) << 0x10 << float(0) << float(1);
    // Unnamed rows with no address close the table, one per channel.
    QTest::newRow("50 input on") << 50 << QString() << quint32(PT_UINT8) << int(NO_ADDRESS) << float(1) << 0x00 << float(0) << float(1);
    QTest::newRow("51 input on") << 51 << QString() << quint32(PT_UINT8) << int(NO_ADDRESS) << float(1) << 0x00 << float(0) << float(1);
}

void tst_Zvr173Params::rows()
{
    QFETCH(int, index);
    QFETCH(QString, key);
    QFETCH(quint32, type);
    QFETCH(int, address);
    QFETCH(float, default_value);
    QFETCH(int, mask);
    QFETCH(float, offset);
    QFETCH(float, scale);
    const KParamDesc &row = zvr173_params[index];
    // Every row is a channel row: channel 1 even, channel 2 odd.
    const QString section = QStringLiteral("Channel %1").arg(index % 2 + 1);
    QCOMPARE(row.section, section);
    // section_header(true) puts the section in brackets as a file header.
    QCOMPARE(row.section_header(true), QStringLiteral("[%1]").arg(section));
    QCOMPARE(row.name, key);
    QCOMPARE(row.type, type);
    QCOMPARE(int(row.address), address);
    QCOMPARE(row.default_value, default_value);
    QCOMPARE(int(row.mask), mask);
    QCOMPARE(row.offset, offset);
    QCOMPARE(row.scale, scale);
    // Channel 2's row is channel 1's copy.
    const KParamDesc &pair = zvr173_params[index ^ 1];
    QCOMPARE(pair.name, row.name);
    QCOMPARE(pair.type, row.type);
    QCOMPARE(pair.default_value, row.default_value);
}

void tst_Zvr173Params::table_shape()
{
    // param_table is the generic pointer that other code reads, and it must point at this table's
    // first row.
    QCOMPARE(param_count, 52);
    QCOMPARE(param_table, static_cast<KParamDesc *>(zvr173_params));

    QSet<int> without_address;
    QSet<int> masked;
    QSet<QString> sections;
    for (int i = 0; i < param_count; ++i) {
        const KParamDesc &row = param_table[i];
        if (!row.has_address())
            without_address.insert(i);
        if (row.mask)
            masked.insert(i);
        sections.insert(row.section);
        // Keys and sections must be plain ASCII.
        for (QChar c : row.name + row.section)
            QVERIFY(c.unicode() < 128);
    }
    QCOMPARE(without_address, (QSet<int>{40, 41, 42, 43, 50, 51}));
    QCOMPARE(masked, (QSet<int>{24, 25, 44, 45, 46, 47, 48, 49}));
    QCOMPARE(sections, (QSet<QString>{QStringLiteral("Channel 1"), QStringLiteral("Channel 2")}));

    // The masks of one channel's flag byte never overlap, so the four settings
    // share it without touching each other.
    for (int c = 0; c < 2; ++c) {
        int seen = 0;
        for (int row : {24, 44, 46, 48}) {
            QCOMPARE(int(zvr173_params[row + c].address), 340 + c);
            QCOMPARE(seen & zvr173_params[row + c].mask, 0);
            seen |= zvr173_params[row + c].mask;
        }
        // 0x01 | 0x80 | 0x60 | 0x10 = 0xF1, so bits 1 to 3 stay free of any row.
        QCOMPARE(seen, 0xF1);
    }

    QString reason;
    // A table that passes gives -1 and leaves the reason empty.
    QCOMPARE(KParamChecker::first_fault(&reason), -1);
    QVERIFY(reason.isEmpty());
}

void tst_Zvr173Params::description()
{
    // Filled when the library loaded, before the rows were built.
    QCOMPARE(anio_descr, &zvr173_descr);
    QCOMPARE(QString::fromLatin1(zvr173_descr.sensor_id_key), QStringLiteral("Sensor id"));
    QCOMPARE(zvr173_params[0].name, QStringLiteral("Sensor id"));
    QCOMPARE(int(zvr173_descr.range_count), 20);
    QCOMPARE(zvr173_descr.ranges, static_cast<const KSensorRange *>(zvr173_sensor_ranges));

    // The segment tables hold 27 entries each. The count bytes start at 368, and three tables sit
    // at 370, 586 and 802.
    QCOMPARE(int(zvr173_descr.count_is_n), 1);
    QCOMPARE(int(zvr173_descr.points), 27);
    QCOMPARE(int(zvr173_descr.count_address), 368);
    QCOMPARE(int(zvr173_descr.table_base[0]), 370);
    QCOMPARE(int(zvr173_descr.table_base[1]), 586);
    QCOMPARE(int(zvr173_descr.table_base[2]), 802);
    // The three tables of 27 segments for two channels lie back to back up to
    // the voltage minimums at 1018.
    QCOMPARE(int(zvr173_descr.table_base[0] + 8 * zvr173_descr.points), 586);
    QCOMPARE(int(zvr173_descr.table_base[2] + 8 * zvr173_descr.points), 1018);
    QCOMPARE(int(zvr173_descr.gain_address), 318);
    QCOMPARE(int(zvr173_descr.gain_offset), 0);
    QCOMPARE(int(zvr173_descr.image_length), 724);
    QCOMPARE(zvr173_descr.sensor_id_row, 0);
    QCOMPARE(zvr173_descr.connection_row, 8);
    // These are the connection row's codes for thermocouples (3), voltage (4) and resistance (0).
    // Codes 0..2 are the three wire counts.
    QCOMPARE(int(zvr173_descr.tc_connection), 3);
    QCOMPARE(int(zvr173_descr.voltage_connection), 4);
    QCOMPARE(int(zvr173_descr.resistance_connection), 0);
    QCOMPARE(int(zvr173_descr.code_count), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(zvr173_descr.codes[i], i);
    QCOMPARE(int(zvr173_descr.output_range_count), 2);
    QCOMPARE(zvr173_descr.output_range_ids[0], 1);
    QCOMPARE(zvr173_descr.output_range_ids[1], 8);
    QCOMPARE(zvr173_descr.output_band, 0.1f);

    // The image from 300: its lowest and highest rows, then the CRC.
    int lowest = 0xFFFF;
    int highest = 0;
    for (int i = 0; i < param_count; ++i) {
        if (!param_table[i].has_address())
            continue;
        // Rows without an address are skipped, so the files-only rows don't count.
        lowest = qMin(lowest, int(param_table[i].address));
        highest = qMax(highest, int(param_table[i].address + param_table[i].size() - 1));
    }
    QCOMPARE(lowest, 300);
    // 1021 is the last byte of the int16 Voltage min row at 1020.
    QCOMPARE(highest, 1021);
    // 300 + 724 - 1 = 1023, so the image reaches two bytes past the last row, where the CRC sits
    // at 1022.
    QCOMPARE(lowest + zvr173_descr.image_length - 1, 1023);
}

void tst_Zvr173Params::range_rows_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("id");
    QTest::addColumn<float>("t_min");
    QTest::addColumn<float>("t_max");
    QTest::addColumn<float>("min_span");
    // The columns are position in the table, range id, temperature limits, minimum span and the
    // base resistances that are listed.
    QTest::addColumn<QList<float>>("bases");
    // The rows where the barrier differs from the family's usual ranges, and
    // the ones whose base resistances the page lists.
    QTest::newRow("R lin") << 0 << 20 << 5.f << 235.f << 15.f << QList<float>{};
    QTest::newRow("Pt 385") << 1 << 1 << -200.f << 350.f << 100.f << QList<float>{50, 100};
    QTest::newRow("Pt 391") << 2 << 2 << -200.f << 350.f << 100.f << QList<float>{50, 100};
    QTest::newRow("B") << 3 << 9 << 200.f << 1820.f << 500.f << QList<float>{};
    QTest::newRow("U lin") << 9 << 19 << -140.f << 140.f << 15.f << QList<float>{};
    QTest::newRow("Cu 426") << 10 << 4 << -50.f << 200.f << 100.f << QList<float>{50, 53, 100};
    QTest::newRow("T") << 19 << 18 << -265.f << 400.f << 500.f << QList<float>{};
}

void tst_Zvr173Params::range_rows()
{
    QFETCH(int, position);
    QFETCH(int, id);
    QFETCH(float, t_min);
    QFETCH(float, t_max);
    QFETCH(float, min_span);
    QFETCH(QList<float>, bases);
    const KSensorRange &row = zvr173_sensor_ranges[position];
    QCOMPARE(int(row.id), id);
    QCOMPARE(row.t_min, t_min);
    QCOMPARE(row.t_max, t_max);
    QCOMPARE(row.min_span, min_span);
    QCOMPARE(zvr173_descr.range_of(id), &row);
    QCOMPARE(int(row.base_count), bases.size());
    // nominal is 100 for rows that list base resistances and 1 for the others.
    QCOMPARE(row.nominal, bases.isEmpty() ? 1.f : 100.f);
    for (int i = 0; i < bases.size(); ++i)
        QCOMPARE(row.base_resistances[i], bases.at(i));

    // Every id at most once, in a table of twenty.
    QSet<quint32> ids;
    // A set of all ids: a duplicate id would shrink it below twenty.
    for (const KSensorRange &r : zvr173_sensor_ranges)
        ids.insert(r.id);
    QCOMPARE(ids.size(), 20);
}

void tst_Zvr173Params::limits_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<double>("r_max");
    QTest::addColumn<double>("r_min");
    // Per wiring: the ADC limits of gain steps 0 to 4 (-1 past step 3), and
    // the linear resistance input's limits, which the ADC never narrows here.
    QTest::newRow("2 wires") << 0 << QList<int>{240, 120, 60, 0, -1} << 235.0 << 5.0;
    QTest::newRow("3 wires") << 1 << QList<int>{480, 240, 120, 0, -1} << 235.0 << 5.0;
    QTest::newRow("4 wires") << 2 << QList<int>{240, 120, 60, 0, -1} << 235.0 << 5.0;
    // Code 3 and the unknown code 7 have no ADC limit at any step.
    QTest::newRow("no wiring") << 3 << QList<int>{-1, -1, -1, -1, -1} << 235.0 << 5.0;
    QTest::newRow("unknown code") << 7 << QList<int>{-1, -1, -1, -1, -1} << 235.0 << 5.0;
}

void tst_Zvr173Params::limits()
{
    QFETCH(int, code);
    QFETCH(QList<int>, steps);
    QFETCH(double, r_max);
    QFETCH(double, r_min);
    // Every gain step 0..4 is checked, including the -1 past step 3.
    for (int step = 0; step < steps.size(); ++step)
        QCOMPARE(zvr173_descr.adc_limit(code, quint8(step)), steps.at(step));
    // Id 20 is R lin: 5..235 Ohm for every wiring code.
    QCOMPARE(zvr173_descr.sensor_limit(20, true, code), r_max);
    QCOMPARE(zvr173_descr.sensor_limit(20, false, code), r_min);
    // Other inputs keep their rows whatever the wiring.
    QCOMPARE(zvr173_descr.sensor_limit(1, true, code), 350.0);
    QCOMPARE(zvr173_descr.sensor_limit(19, false, code), -140.0);
    // An id that has no row gives 0.0.
    QCOMPARE(zvr173_descr.sensor_limit(99, true, code), 0.0);
}

namespace {
// The image the table's defaults make: 724 bytes from 300, erased first,
// every addressed row's default written through its own codec.
QByteArray image_of_defaults()
{
    const int base = 300;
    // 0xFF is the erased state, and bytes that no row covers keep it.
    QByteArray image(zvr173_descr.image_length, char(0xFF));
    for (int i = 0; i < param_count; ++i) {
        const KParamDesc &row = param_table[i];
        if (!row.has_address())
            continue;
        const int at = row.address - base;
        // encode works on the row's own bytes taken from the image, so its size and place come
        // from the row.
        QByteArray bytes = image.mid(at, row.size());
        // The default is in stored form while encode takes a shown value, hence shown_from_stored
        // first. A failed encode returns an empty image, and the size check then fails.
        if (!row.encode(float(row.shown_from_stored(row.default_value)), bytes))
            return QByteArray();
        image.replace(at, bytes.size(), bytes);
    }
    return image;
}
} // namespace

void tst_Zvr173Params::default_image_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("sensor ids") << 300 << QByteArray::fromHex("01000100");
    QTest::newRow("voltage max 1") << 306 << QByteArray::fromHex("8c00");
    QTest::newRow("temperature max") << 308 << QByteArray::fromHex("96009600");
    QTest::newRow("temperature min") << 312 << QByteArray::fromHex("ceffceff");
    QTest::newRow("input connection") << 316 << QByteArray::fromHex("0101");
    QTest::newRow("voltage max 2") << 320 << QByteArray::fromHex("8c00");
    QTest::newRow("cold junction, tenths") << 324 << QByteArray::fromHex("96009600");
    QTest::newRow("wire R, hundredths") << 330 << QByteArray::fromHex("35003500");
    QTest::newRow("ref points and offset") << 334 << QByteArray::fromHex("05050101");
    QTest::newRow("flag bytes") << 340 << QByteArray::fromHex("0000");
    QTest::newRow("voltage min") << 1018 << QByteArray::fromHex("74ff74ff");
    // What the family computes and the CRC are not the table's: still erased.
    QTest::newRow("gain") << 318 << QByteArray::fromHex("ffff");
    // 368 and 369 are the segment counts, and 1022 holds the CRC. The table does not write any of
    // them.
    QTest::newRow("segment counts") << 368 << QByteArray::fromHex("ffff");
    QTest::newRow("crc") << 1022 << QByteArray::fromHex("ffff");
}

void tst_Zvr173Params::default_image()
{
    QFETCH(int, address);
    QFETCH(QByteArray, bytes);
    const QByteArray image = image_of_defaults();
    // The defaults fill an image of exactly 724 bytes.
    QCOMPARE(image.size(), 724);
    QCOMPARE(image.mid(address - 300, bytes.size()).toHex(), bytes.toHex());
}

void tst_Zvr173Params::wire_r_round_trip()
{
    // Every stored value reads back to a page value that writes the same
    // bytes again; a device's wire resistance never creeps down.
    const KParamDesc &row = zvr173_params[zvr173_wire_r_row];
    // n covers 0 to 20.00 Ohm in hundredths.
    for (int n = 0; n <= 2000; ++n) {
        // Two bytes, low then high: n = 300 gives 2c 01.
        const QByteArray stored = QByteArray::fromHex(QByteArray::number(n & 0xFF, 16).rightJustified(2, '0')
                                                      + QByteArray::number(n >> 8, 16).rightJustified(2, '0'));
        float v = -1;
        QVERIFY(row.decode(stored, &v));
        // zvr173_wire_r_shown turns the decoded value into the page's Ohms.
        const double shown = zvr173_wire_r_shown(v);
        QByteArray again;
        QVERIFY(row.encode(float(shown), again));
        QVERIFY2(again == stored, qPrintable(QString::number(n)));
        // The shown value is exactly n hundredths, so a read never loses one.
        QCOMPARE(qRound(shown * 100), n);
    }
    // The table default (a reset) shows 0.53 as well.
    const double reset = row.shown_from_stored(row.default_value);
    // A reset and a device value of 53 both show 0.53.
    QCOMPARE(zvr173_wire_r_shown(reset), 0.53);
}

void tst_Zvr173Params::wire_r_file_form()
{
    // Files keep the stored form: the page's 0.53 Ohm is saved as 53.5 and
    // a file's 53.5 shows 0.53 again.
    const KParamDesc &row = zvr173_params[zvr173_wire_r_row + 1];
    // Channel 2's row, to show that both rows behave alike.
    const double stored = row.stored_from_shown(0.53);
    // 'g' with six digits prints 53.5 without float noise.
    QCOMPARE(QString::number(stored, 'g', 6), QStringLiteral("53.5"));
    QCOMPARE(zvr173_wire_r_shown(row.shown_from_stored(53.5)), 0.53);
}

QTEST_MAIN(tst_Zvr173Params)
#include "tst_zvr173params.moc"
