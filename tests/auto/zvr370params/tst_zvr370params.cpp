// The ZVR-370 parameter table: every row as the device's image map gives it,
// the rows that live only in files, the masked rows, and the model
// description the library fills when it loads.
#include "kaniodescr.h"
#include "kparamchecker.h"
#include "kparamdesc.h"
#include "ksensorrange.h"
#include "zvr370params.h"
#include "zvr370ranges.h"

#include <QSet>
#include <QtTest>

// Compares the parameter table with expected values: row by row first, then its overall shape, the
// model description filled at load, and the address window the rows cover.
class tst_Zvr370Params : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void table_shape();
    void description();
    void image_window();
};

// One data row per table index from 0 to 70, in table order and not address order. Each row holds
// the section, key, type, address, default, mask, offset and scale that the entry at that index
// must carry. The row is named after the index, so a failure points straight at the entry.
void tst_Zvr370Params::rows_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<quint32>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<float>("default_value");
    QTest::addColumn<int>("mask");
    QTest::addColumn<float>("offset");
    QTest::addColumn<float>("scale");
    QTest::newRow("0") << 0 << QStringLiteral("Channel 1") << QStringLiteral("Sensor id") << quint32(PT_UINT16) << int(2044) << float(1) << 0 << float(0) << float(1);
    QTest::newRow("1") << 1 << QStringLiteral("Channel 2") << QStringLiteral("Sensor id") << quint32(PT_UINT16) << int(2046) << float(1) << 0 << float(0) << float(1);
    QTest::newRow("2") << 2 << QStringLiteral("Channel 1") << QStringLiteral("Sensor R") << quint32(PT_UINT8) << int(2032) << float(1) << 0 << float(0) << float(1);
    QTest::newRow("3") << 3 << QStringLiteral("Channel 2") << QStringLiteral("Sensor R") << quint32(PT_UINT8) << int(2033) << float(1) << 0 << float(0) << float(1);
    // The channels' temperature limits default to 150 at the top and -50 at the bottom, with the
    // minimum stored below the maximum in address order (2048 against 2052).
    QTest::newRow("4") << 4 << QStringLiteral("Channel 1") << QStringLiteral("Temperature max") << quint32(PT_INT16) << int(2052) << float(150) << 0 << float(0) << float(1);
    QTest::newRow("5") << 5 << QStringLiteral("Channel 2") << QStringLiteral("Temperature max") << quint32(PT_INT16) << int(2054) << float(150) << 0 << float(0) << float(1);
    QTest::newRow("6") << 6 << QStringLiteral("Channel 1") << QStringLiteral("Temperature min") << quint32(PT_INT16) << int(2048) << float(-50) << 0 << float(0) << float(1);
    QTest::newRow("7") << 7 << QStringLiteral("Channel 2") << QStringLiteral("Temperature min") << quint32(PT_INT16) << int(2050) << float(-50) << 0 << float(0) << float(1);
    QTest::newRow("8") << 8 << QStringLiteral("Channel 1") << QStringLiteral("Input connection") << quint32(PT_UINT8) << int(2010) << float(1) << 0 << float(0) << float(1);
    QTest::newRow("9") << 9 << QStringLiteral("Channel 2") << QStringLiteral("Input connection") << quint32(PT_UINT8) << int(2011) << float(1) << 0 << float(0) << float(1);
    QTest::newRow("10") << 10 << QStringLiteral("Channel 1") << QStringLiteral("Cold junction comp") << quint32(PT_UINT8) << int(2016) << float(0) << 0 << float(0) << float(1);
    QTest::newRow("11") << 11 << QStringLiteral("Channel 2") << QStringLiteral("Cold junction comp") << quint32(PT_UINT8) << int(2017) << float(0) << 0 << float(0) << float(1);
    QTest::newRow("12") << 12 << QStringLiteral("Channel 1") << QStringLiteral("Cold junction temp") << quint32(PT_FLOAT) << int(2080) << float(15) << 0 << float(0) << float(1);
    QTest::newRow("13") << 13 << QStringLiteral("Channel 2") << QStringLiteral("Cold junction temp") << quint32(PT_FLOAT) << int(2084) << float(15) << 0 << float(0) << float(1);
    QTest::newRow("14") << 14 << QStringLiteral("Channel 1") << QStringLiteral("Wire comp") << quint32(PT_BOOL) << int(2018) << float(0) << 0 << float(0) << float(1);
    QTest::newRow("15") << 15 << QStringLiteral("Channel 2") << QStringLiteral("Wire comp") << quint32(PT_BOOL) << int(2019) << float(0) << 0 << float(0) << float(1);
    QTest::newRow("16") << 16 << QStringLiteral("Channel 1") << QStringLiteral("Wire R") << quint32(PT_FLOAT) << int(2088) << float(0.53) << 0 << float(0) << float(1);
    QTest::newRow("17") << 17 << QStringLiteral("Channel 2") << QStringLiteral("Wire R") << quint32(PT_FLOAT) << int(2092) << float(0.53) << 0 << float(0) << float(1);
    QTest::newRow("18") << 18 << QStringLiteral("Channel 1") << QStringLiteral("Ref point count") << quint32(PT_UINT8) << int(2006) << float(5) << 0 << float(0) << float(1);
    // Channel 2 has no address for the reference point count or the table offset, while channel
    // 1's are 2006 and 2007.
    QTest::newRow("19") << 19 << QStringLiteral("Channel 2") << QStringLiteral("Ref point count") << quint32(PT_UINT8) << int(NO_ADDRESS) << float(5) << 0 << float(0) << float(1);
    // Rows 20 and 21 are the only rows whose scale is not 1.
    QTest::newRow("20") << 20 << QStringLiteral("Channel 1") << QStringLiteral("Ref table offset") << quint32(PT_UINT8) << int(2007) << float(1) << 0 << float(0) << float(10);
    QTest::newRow("21") << 21 << QStringLiteral("Channel 2") << QStringLiteral("Ref table offset") << quint32(PT_UINT8) << int(NO_ADDRESS) << float(1) << 0 << float(0) << float(10);
    QTest::newRow("22") << 22 << QStringLiteral("Channel 1") << QStringLiteral("Poll frequency") << quint32(PT_UINT8) << int(2014) << float(3) << 0 << float(0) << float(1);
    QTest::newRow("23") << 23 << QStringLiteral("Channel 2") << QStringLiteral("Poll frequency") << quint32(PT_UINT8) << int(2015) << float(3) << 0 << float(0) << float(1);
    // The two glitch detection rows are the only rows with a mask, which table_shape checks again
    // as a set.
    QTest::newRow("24") << 24 << QStringLiteral("Channel 1") << QStringLiteral("Glitch detection") << quint32(PT_BOOL) << int(2028) << float(0) << 1 << float(0) << float(1);
    QTest::newRow("25") << 25 << QStringLiteral("Channel 2") << QStringLiteral("Glitch detection") << quint32(PT_BOOL) << int(2029) << float(0) << 1 << float(0) << float(1);
    QTest::newRow("26") << 26 << QStringLiteral("Channel 1") << QStringLiteral("Glitch size") << quint32(PT_UINT8) << int(2030) << float(3) << 0 << float(0) << float(1);
    QTest::newRow("27") << 27 << QStringLiteral("Channel 2") << QStringLiteral("Glitch size") << quint32(PT_UINT8) << int(2031) << float(3) << 0 << float(0) << float(1);
    QTest::newRow("28") << 28 << QStringLiteral("Channel 1") << QStringLiteral("Filter algorithm") << quint32(PT_UINT8) << int(2024) << float(1) << 0 << float(0) << float(1);
    QTest::newRow("29") << 29 << QStringLiteral("Channel 2") << QStringLiteral("Filter algorithm") << quint32(PT_UINT8) << int(2025) << float(1) << 0 << float(0) << float(1);
    QTest::newRow("30") << 30 << QStringLiteral("Channel 1") << QStringLiteral("Filter window") << quint32(PT_UINT8) << int(2026) << float(3) << 0 << float(0) << float(1);
    QTest::newRow("31") << 31 << QStringLiteral("Channel 2") << QStringLiteral("Filter window") << quint32(PT_UINT8) << int(2027) << float(3) << 0 << float(0) << float(1);
    QTest::newRow("32") << 32 << QStringLiteral("Channel 1") << QStringLiteral("Filter alpha") << quint32(PT_FLOAT) << int(2096) << float(0.467) << 0 << float(0) << float(1);
    QTest::newRow("33") << 33 << QStringLiteral("Channel 2") << QStringLiteral("Filter alpha") << quint32(PT_FLOAT) << int(2100) << float(0.467) << 0 << float(0) << float(1);
    QTest::newRow("34") << 34 << QStringLiteral("Channel 1") << QStringLiteral("Filter beta") << quint32(PT_FLOAT) << int(2104) << float(0.0146) << 0 << float(0) << float(1);
    QTest::newRow("35") << 35 << QStringLiteral("Channel 2") << QStringLiteral("Filter beta") << quint32(PT_FLOAT) << int(2108) << float(0.0146) << 0 << float(0) << float(1);
    // The voltage defaults of 140 and -140 are checked again in description against the sensor
    // limits.
    QTest::newRow("36") << 36 << QStringLiteral("Channel 1") << QStringLiteral("Voltage max") << quint32(PT_INT16) << int(2068) << float(140) << 0 << float(0) << float(1);
    QTest::newRow("37") << 37 << QStringLiteral("Channel 2") << QStringLiteral("Voltage max") << quint32(PT_INT16) << int(2070) << float(140) << 0 << float(0) << float(1);
    QTest::newRow("38") << 38 << QStringLiteral("Channel 1") << QStringLiteral("Voltage min") << quint32(PT_INT16) << int(2064) << float(-140) << 0 << float(0) << float(1);
    QTest::newRow("39") << 39 << QStringLiteral("Channel 2") << QStringLiteral("Voltage min") << quint32(PT_INT16) << int(2066) << float(-140) << 0 << float(0) << float(1);
    QTest::newRow("40") << 40 << QStringLiteral("Channel 1") << QStringLiteral("Resistance max") << quint32(PT_UINT16) << int(2060) << float(130) << 0 << float(0) << float(1);
    QTest::newRow("41") << 41 << QStringLiteral("Channel 2") << QStringLiteral("Resistance max") << quint32(PT_UINT16) << int(2062) << float(130) << 0 << float(0) << float(1);
    QTest::newRow("42") << 42 << QStringLiteral("Channel 1") << QStringLiteral("Resistance min") << quint32(PT_UINT16) << int(2056) << float(5) << 0 << float(0) << float(1);
    QTest::newRow("43") << 43 << QStringLiteral("Channel 2") << QStringLiteral("Resistance min") << quint32(PT_UINT16) << int(2058) << float(5) << 0 << float(0) << float(1);
    QTest::newRow("44") << 44 << QStringLiteral("Channel 1") << QStringLiteral("Splitting") << quint32(PT_UINT8) << int(2020) << float(0) << 0 << float(0) << float(1);
    QTest::newRow("45") << 45 << QStringLiteral("Channel 2") << QStringLiteral("Splitting") << quint32(PT_UINT8) << int(2021) << float(0) << 0 << float(0) << float(1);
    // Rows 46 and 47 have an empty key and no address, yet still belong to the channel sections.
    QTest::newRow("46") << 46 << QStringLiteral("Channel 1") << QStringLiteral("") << quint32(PT_UINT8) << int(NO_ADDRESS) << float(0) << 0 << float(0) << float(1);
    QTest::newRow("47") << 47 << QStringLiteral("Channel 2") << QStringLiteral("") << quint32(PT_UINT8) << int(NO_ADDRESS) << float(0) << 0 << float(0) << float(1);
    QTest::newRow("48") << 48 << QStringLiteral("Channel 1") << QStringLiteral("Output mode") << quint32(PT_UINT8) << int(2022) << float(2) << 0 << float(0) << float(1);
    QTest::newRow("49") << 49 << QStringLiteral("Channel 2") << QStringLiteral("Output mode") << quint32(PT_UINT8) << int(2023) << float(2) << 0 << float(0) << float(1);
    QTest::newRow("50") << 50 << QStringLiteral("Channel 1") << QStringLiteral("Input mode") << quint32(PT_UINT8) << int(2008) << float(1) << 0 << float(0) << float(1);
    QTest::newRow("51") << 51 << QStringLiteral("Channel 2") << QStringLiteral("Input mode") << quint32(PT_UINT8) << int(2009) << float(1) << 0 << float(0) << float(1);
    QTest::newRow("52") << 52 << QStringLiteral("Channel 1") << QStringLiteral("Threshold mode") << quint32(PT_UINT8) << int(2036) << float(0) << 0 << float(0) << float(1);
    QTest::newRow("53") << 53 << QStringLiteral("Channel 2") << QStringLiteral("Threshold mode") << quint32(PT_UINT8) << int(2037) << float(0) << 0 << float(0) << float(1);
    QTest::newRow("54") << 54 << QStringLiteral("Channel 1") << QStringLiteral("Threshold delay") << quint32(PT_UINT8) << int(2038) << float(0) << 0 << float(0) << float(1);
    QTest::newRow("55") << 55 << QStringLiteral("Channel 2") << QStringLiteral("Threshold delay") << quint32(PT_UINT8) << int(2039) << float(0) << 0 << float(0) << float(1);
    QTest::newRow("56") << 56 << QStringLiteral("Channel 1") << QStringLiteral("Low threshold value") << quint32(PT_INT16) << int(2072) << float(0) << 0 << float(0) << float(1);
    QTest::newRow("57") << 57 << QStringLiteral("Channel 2") << QStringLiteral("Low threshold value") << quint32(PT_INT16) << int(2074) << float(0) << 0 << float(0) << float(1);
    QTest::newRow("58") << 58 << QStringLiteral("Channel 1") << QStringLiteral("High threshold value") << quint32(PT_INT16) << int(2076) << float(0) << 0 << float(0) << float(1);
    QTest::newRow("59") << 59 << QStringLiteral("Channel 2") << QStringLiteral("High threshold value") << quint32(PT_INT16) << int(2078) << float(0) << 0 << float(0) << float(1);
    QTest::newRow("60") << 60 << QStringLiteral("Serial") << QStringLiteral("Modbus address") << quint32(PT_UINT8) << int(2002) << float(1) << 0 << float(0) << float(1);
    // Rows 61 to 63 are the only rows with an offset other than 0; each has an offset of 1.
    QTest::newRow("61") << 61 << QStringLiteral("Serial") << QStringLiteral("Baud rate index") << quint32(PT_UINT8) << int(2003) << float(4) << 0 << float(1) << float(1);
    QTest::newRow("62") << 62 << QStringLiteral("Serial") << QStringLiteral("Parity index") << quint32(PT_UINT8) << int(2004) << float(1) << 0 << float(1) << float(1);
    QTest::newRow("63") << 63 << QStringLiteral("Serial") << QStringLiteral("Stop bit index") << quint32(PT_UINT8) << int(2005) << float(1) << 0 << float(1) << float(1);
    QTest::newRow("64") << 64 << QStringLiteral("Serial") << QStringLiteral("Interframe interval") << quint32(PT_UINT16) << int(2040) << float(4) << 0 << float(0) << float(1);
    // Link check has no address, so it is one of the five rows table_shape expects without one.
    QTest::newRow("65") << 65 << QStringLiteral("Serial") << QStringLiteral("Link check") << quint32(PT_UINT8) << int(NO_ADDRESS) << float(0) << 0 << float(0) << float(1);
    QTest::newRow("66") << 66 << QStringLiteral("Serial") << QStringLiteral("Link break timeout") << quint32(PT_UINT16) << int(2042) << float(1000) << 0 << float(0) << float(1);
    QTest::newRow("67") << 67 << QStringLiteral("Common") << QStringLiteral("Undepended channels") << quint32(PT_UINT8) << int(2000) << float(1) << 0 << float(0) << float(1);
    // The sensor type rows lie at 3576 and 3577, far past every other row, which all end by 2108.
    // image_window relies on 3577 being the highest address.
    QTest::newRow("68") << 68 << QStringLiteral("Channel 1") << QStringLiteral("Sensor type") << quint32(PT_UINT8) << int(3576) << float(1) << 0 << float(0) << float(1);
    QTest::newRow("69") << 69 << QStringLiteral("Channel 2") << QStringLiteral("Sensor type") << quint32(PT_UINT8) << int(3577) << float(1) << 0 << float(0) << float(1);
    // The last row sits at 2001, between rows 67 and 60, which shows that the table is not sorted
    // by address.
    QTest::newRow("70") << 70 << QStringLiteral("Serial") << QStringLiteral("Modbus errors indication") << quint32(PT_UINT8) << int(2001) << float(0) << 0 << float(0) << float(1);
}

// Fetches one expected row and compares every field of the table entry at that index. Address and
// mask are cast to int to match the int columns. QCOMPARE on floats uses a fuzzy comparison, so
// defaults such as 0.0146 need not match bit for bit.
void tst_Zvr370Params::rows()
{
    QFETCH(int, index);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(quint32, type);
    QFETCH(int, address);
    QFETCH(float, default_value);
    QFETCH(int, mask);
    QFETCH(float, offset);
    QFETCH(float, scale);
    // The index is used unchecked, so every index in rows_data must be below param_count.
    const KParamDesc &row = zvr370_params[index];
    QCOMPARE(row.section, section);
    QCOMPARE(row.name, key);
    QCOMPARE(row.type, type);
    QCOMPARE(int(row.address), address);
    QCOMPARE(row.default_value, default_value);
    QCOMPARE(int(row.mask), mask);
    QCOMPARE(row.offset, offset);
    QCOMPARE(row.scale, scale);
    // section_header(true) must wrap the section in square brackets; for row 0 that gives [Channel
    // 1].
    QCOMPARE(row.section_header(true), QStringLiteral("[%1]").arg(section));
}

// Checks the table's size and alias, that addresses are unique, which rows have no address or a
// mask, that all text is ASCII, and that the checker reports no fault.
void tst_Zvr370Params::table_shape()
{
    // 71 rows, matching rows_data's indexes 0 to 70, so every entry is checked by rows exactly
    // once.
    QCOMPARE(param_count, 71);
    // param_table must be the very same array as zvr370_params, compared as pointers, so code
    // reading through the generic pointer sees these rows.
    QCOMPARE(param_table, static_cast<KParamDesc *>(zvr370_params));

    QSet<int> without_address;
    QSet<int> masked;
    QSet<int> addresses;
    for (int i = 0; i < param_count; ++i) {
        const KParamDesc &row = param_table[i];
        // Rows without an address skip the uniqueness check, so all five may carry the same absent
        // value. Every row that has an address must differ from all the addresses seen before it,
        // and the failure message gives the index.
        if (!row.has_address())
            without_address.insert(i);
        else
            QVERIFY2(!addresses.contains(row.address), qPrintable(QString::number(i)));
        // Every row's address is inserted, whether it has one or not. An addressed row that
        // repeats the value carried by an earlier row without an address therefore also fails.
        addresses.insert(row.address);
        if (row.mask)
            masked.insert(i);
        // Plain ASCII keys and sections, as the device's files carry them.
        for (QChar c : row.name + row.section)
            QVERIFY(c.unicode() < 128);
    }
    // The expected sets are the same rows that rows_data lists with NO_ADDRESS and with a mask of
    // 1.
    QCOMPARE(without_address, (QSet<int>{19, 21, 46, 47, 65}));
    QCOMPARE(masked, (QSet<int>{24, 25}));

    QString reason;
    // The checker must accept the whole table, returning -1 and writing no reason.
    QCOMPARE(KParamChecker::first_fault(&reason), -1);
    QVERIFY(reason.isEmpty());
}

// Checks the model description filled when the library loaded: the global pointer, the sensor key
// and ranges, the layout of the reference tables, connection codes, output ranges and thresholds.
// It also checks that two voltage defaults agree with sensor_limit.
void tst_Zvr370Params::description()
{
    // Filled when the library loaded, before the rows were built.
    QCOMPARE(anio_descr, &zvr370_descr);
    QCOMPARE(QString::fromLatin1(zvr370_descr.sensor_id_key), QStringLiteral("Sensor id"));
    QCOMPARE(int(zvr370_descr.range_count), 20);
    // ranges must be the zvr370_sensor_ranges array itself, compared as pointers.
    QCOMPARE(zvr370_descr.ranges, zvr370_sensor_ranges);

    QCOMPARE(int(zvr370_descr.count_is_n), 0);
    QCOMPARE(int(zvr370_descr.points), 61);
    QCOMPARE(int(zvr370_descr.count_address), 2034);
    // The three table bases are 488 apart: 2112, 2600 and 3088.
    QCOMPARE(int(zvr370_descr.table_base[0]), 2112);
    QCOMPARE(int(zvr370_descr.table_base[1]), 2600);
    QCOMPARE(int(zvr370_descr.table_base[2]), 3088);
    QCOMPARE(int(zvr370_descr.gain_address), 2012);
    QCOMPARE(int(zvr370_descr.gain_offset), 3);
    QCOMPARE(int(zvr370_descr.image_length), 1631);
    // sensor_id_row and connection_row are table indexes; 0 and 8 are channel 1's Sensor id and
    // Input connection rows in rows_data.
    QCOMPARE(zvr370_descr.sensor_id_row, 0);
    QCOMPARE(zvr370_descr.connection_row, 8);
    QCOMPARE(int(zvr370_descr.tc_connection), 2);
    QCOMPARE(int(zvr370_descr.voltage_connection), 3);
    QCOMPARE(int(zvr370_descr.resistance_connection), 4);
    QCOMPARE(int(zvr370_descr.code_count), 1);
    QCOMPARE(zvr370_descr.codes[0], 1);
    QCOMPARE(int(zvr370_descr.output_range_count), 6);
    // The six output range ids must be 0 to 5 in order.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(zvr370_descr.output_range_ids[i], i);
    QCOMPARE(zvr370_descr.output_band, 0.1f);
    // Each threshold is the previous one halved in integer division: 146, 73, 36, 18, 9.
    const quint16 thresholds[5] = {146, 73, 36, 18, 9};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(zvr370_descr.signal_thresholds[i], thresholds[i]);
    QCOMPARE(zvr370_descr.adc_limit(1, 0), 265);
    // The same first argument with second argument 3 must give 0, where 0 gives 265.
    QCOMPARE(zvr370_descr.adc_limit(1, 3), 0);

    // The voltage defaults came from the linear voltage input's range.
    QCOMPARE(zvr370_params[36].default_value, float(zvr370_descr.sensor_limit(19, true, 3)));
    // Row 36 is channel 1's Voltage max and row 38 its Voltage min. The call with true must give
    // the maximum's 140 and the call with false the minimum's -140, each converted to float.
    QCOMPARE(zvr370_params[38].default_value, float(zvr370_descr.sensor_limit(19, false, 3)));
}

// Finds the lowest and highest address among the rows that have one, and checks that the image
// length reaches from the lowest address to the end of the image.
void tst_Zvr370Params::image_window()
{
    // The starting values lie beyond every address, so the first addressed row sets both.
    int lowest = 0xFFFF;
    int highest = 0;
    for (int i = 0; i < param_count; ++i) {
        // Rows without an address are skipped, so their stored value affects neither bound.
        if (!param_table[i].has_address())
            continue;
        lowest = qMin(lowest, int(param_table[i].address));
        highest = qMax(highest, int(param_table[i].address));
    }
    QCOMPARE(lowest, 2000);
    QCOMPARE(highest, 3577);
    // The image runs past the table's rows up to its CRC at 3629 and 3630.
    QCOMPARE(lowest + zvr370_descr.image_length - 1, 3630);
}

// QTEST_MAIN supplies main and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_Zvr370Params)
#include "tst_zvr370params.moc"
