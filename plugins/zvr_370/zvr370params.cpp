// The ZVR-370 parameter table and model description: where every setting of
// the converter lives in its configuration image (2000 to 3630) and in the
// configuration file. Rows come in channel pairs, channel 1 in the even row.
//
// Built when the library loads, in this order: the two description fields the
// rows depend on (the sensor-id key and the range count), then the rows, then
// the voltage defaults, which ask the description for the range of the linear
// voltage input.
#include "kaniodescr.h"
#include "kparamdesc.h"
#include "ksensorrange.h"
#include "x7xparams.h"
#include "zvr370params.h"
#include "zvr370ranges.h"

namespace {
const quint16 zvr370_signal_thresholds[5] = {146, 73, 36, 18, 9};
}

KAnIODescr zvr370_descr = {
    0,                      // count byte: index of the last segment
    61,                     // segments per table
    2034,                   // segment count bytes
    {2112, 2600, 3088},     // segment ends, slopes, intercepts
    2012,                   // ADC gain bytes
    3,                      // gain offset of thermocouple and voltage inputs
    1631,                   // image length, CRC included
    nullptr,                // sensor-id key: set at load
    0,                      // "Sensor id" rows 0/1
    8,                      // "Input connection" rows 8/9
    2, 3, 4,                // connection: thermocouple, voltage, resistance + wiring
    zvr370_code_count, {1, 0, 0}, // one wiring: three-wire
    6, {0, 1, 2, 3, 4, 5, 0, 0, 0}, // output ranges
    0.1f,                   // output band, %
    0,                      // range rows: set at load
    zvr370_sensor_ranges,
    zvr370_adc_limits,
    zvr370_signal_thresholds,
};

namespace {
const bool descr_ready = [] {
    zvr370_descr.bind(zvr370_range_count);
    return true;
}();

QString key(const char *text)
{
    return QString::fromLatin1(text);
}
} // namespace

KParamDesc zvr370_params[] = {
    //         type       address     default  section/channel     key                                   mask  offset scale
    /*  0 */ KParamDesc(PT_UINT16, 2044, 1, 1, key(zvr370_descr.sensor_id_key)),
    /*  1 */ KParamDesc(PT_UINT16, 2046, 1, 2, key(zvr370_descr.sensor_id_key)),
    /*  2 */ KParamDesc(PT_UINT8, 2032, 1, 1, key("Sensor R")),
    /*  3 */ KParamDesc(PT_UINT8, 2033, 1, 2, key("Sensor R")),
    /*  4 */ KParamDesc(PT_INT16, 2052, 150, 1, key("Temperature max")),
    /*  5 */ KParamDesc(PT_INT16, 2054, 150, 2, key("Temperature max")),
    /*  6 */ KParamDesc(PT_INT16, 2048, -50, 1, key("Temperature min")),
    /*  7 */ KParamDesc(PT_INT16, 2050, -50, 2, key("Temperature min")),
    /*  8 */ KParamDesc(PT_UINT8, 2010, 1, 1, key("Input connection")),
    /*  9 */ KParamDesc(PT_UINT8, 2011, 1, 2, key("Input connection")),
    /* 10 */ KParamDesc(PT_UINT8, 2016, 0, 1, key("Cold junction comp")),
    /* 11 */ KParamDesc(PT_UINT8, 2017, 0, 2, key("Cold junction comp")),
    /* 12 */ KParamDesc(PT_FLOAT, 2080, 15, 1, key("Cold junction temp")),
    /* 13 */ KParamDesc(PT_FLOAT, 2084, 15, 2, key("Cold junction temp")),
    /* 14 */ KParamDesc(PT_BOOL, 2018, 0, 1, key("Wire comp")),
    /* 15 */ KParamDesc(PT_BOOL, 2019, 0, 2, key("Wire comp")),
    /* 16 */ KParamDesc(PT_FLOAT, 2088, 0.53f, 1, key("Wire R")),
    /* 17 */ KParamDesc(PT_FLOAT, 2092, 0.53f, 2, key("Wire R")),
    /* 18 */ KParamDesc(PT_UINT8, 2006, 5, 1, key("Ref point count")),
    /* 19 */ KParamDesc(PT_UINT8, NO_ADDRESS, 5, 2, key("Ref point count")),
    /* 20 */ KParamDesc(PT_UINT8, 2007, 1, 1, key("Ref table offset"), 0, 0, 10),
    /* 21 */ KParamDesc(PT_UINT8, NO_ADDRESS, 1, 2, key("Ref table offset"), 0, 0, 10),
    /* 22 */ KParamDesc(PT_UINT8, 2014, 3, 1, key("Poll frequency")),
    /* 23 */ KParamDesc(PT_UINT8, 2015, 3, 2, key("Poll frequency")),
    /* 24 */ KParamDesc(PT_BOOL, 2028, 0, 1, key("Glitch detection"), 0x01),
    /* 25 */ KParamDesc(PT_BOOL, 2029, 0, 2, key("Glitch detection"), 0x01),
    /* 26 */ KParamDesc(PT_UINT8, 2030, 3, 1, key("Glitch size")),
    /* 27 */ KParamDesc(PT_UINT8, 2031, 3, 2, key("Glitch size")),
    /* 28 */ KParamDesc(PT_UINT8, 2024, 1, 1, key("Filter algorithm")),
    /* 29 */ KParamDesc(PT_UINT8, 2025, 1, 2, key("Filter algorithm")),
    /* 30 */ KParamDesc(PT_UINT8, 2026, 3, 1, key("Filter window")),
    /* 31 */ KParamDesc(PT_UINT8, 2027, 3, 2, key("Filter window")),
    /* 32 */ KParamDesc(PT_FLOAT, 2096, 0.467f, 1, key("Filter alpha")),
    /* 33 */ KParamDesc(PT_FLOAT, 2100, 0.467f, 2, key("Filter alpha")),
    /* 34 */ KParamDesc(PT_FLOAT, 2104, 0.0146f, 1, key("Filter beta")),
    /* 35 */ KParamDesc(PT_FLOAT, 2108, 0.0146f, 2, key("Filter beta")),
    /* 36 */ KParamDesc(PT_INT16, 2068, 0, 1, key("Voltage max")), // default set below
    /* 37 */ KParamDesc(PT_INT16, 2070, 0, 2, key("Voltage max")),
    /* 38 */ KParamDesc(PT_INT16, 2064, 0, 1, key("Voltage min")),
    /* 39 */ KParamDesc(PT_INT16, 2066, 0, 2, key("Voltage min")),
    /* 40 */ KParamDesc(PT_UINT16, 2060, 130, 1, key("Resistance max")),
    /* 41 */ KParamDesc(PT_UINT16, 2062, 130, 2, key("Resistance max")),
    /* 42 */ KParamDesc(PT_UINT16, 2056, 5, 1, key("Resistance min")),
    /* 43 */ KParamDesc(PT_UINT16, 2058, 5, 2, key("Resistance min")),
    /* 44 */ KParamDesc(PT_UINT8, 2020, 0, 1, key("Splitting")),
    /* 45 */ KParamDesc(PT_UINT8, 2021, 0, 2, key("Splitting")),
    // Output action: a page setting only, never stored.
    /* 46 */ KParamDesc(PT_UINT8, NO_ADDRESS, 0, 1, QString()),
    /* 47 */ KParamDesc(PT_UINT8, NO_ADDRESS, 0, 2, QString()),
    /* 48 */ KParamDesc(PT_UINT8, 2022, 2, 1, key("Output mode")),
    /* 49 */ KParamDesc(PT_UINT8, 2023, 2, 2, key("Output mode")),
    /* 50 */ KParamDesc(PT_UINT8, 2008, 1, 1, key("Input mode")),
    /* 51 */ KParamDesc(PT_UINT8, 2009, 1, 2, key("Input mode")),
    /* 52 */ KParamDesc(PT_UINT8, 2036, 0, 1, key("Threshold mode")),
    /* 53 */ KParamDesc(PT_UINT8, 2037, 0, 2, key("Threshold mode")),
    /* 54 */ KParamDesc(PT_UINT8, 2038, 0, 1, key("Threshold delay")),
    /* 55 */ KParamDesc(PT_UINT8, 2039, 0, 2, key("Threshold delay")),
    /* 56 */ KParamDesc(PT_INT16, 2072, 0, 1, key("Low threshold value")),
    /* 57 */ KParamDesc(PT_INT16, 2074, 0, 2, key("Low threshold value")),
    /* 58 */ KParamDesc(PT_INT16, 2076, 0, 1, key("High threshold value")),
    /* 59 */ KParamDesc(PT_INT16, 2078, 0, 2, key("High threshold value")),
    /* 60 */ KParamDesc(PT_UINT8, 2002, 1, key("Serial"), key("Modbus address")),
    /* 61 */ KParamDesc(PT_UINT8, 2003, 4, key("Serial"), key("Baud rate index"), 0, 1),
    /* 62 */ KParamDesc(PT_UINT8, 2004, 1, key("Serial"), key("Parity index"), 0, 1),
    /* 63 */ KParamDesc(PT_UINT8, 2005, 1, key("Serial"), key("Stop bit index"), 0, 1),
    /* 64 */ KParamDesc(PT_UINT16, 2040, 4, key("Serial"), key("Interframe interval")),
    // Link checking lives in the file only; the image says it through row 66.
    /* 65 */ KParamDesc(PT_UINT8, NO_ADDRESS, 0, key("Serial"), key("Link check")),
    /* 66 */ KParamDesc(PT_UINT16, 2042, 1000, key("Serial"), key("Link break timeout")),
    /* 67 */ KParamDesc(PT_UINT8, 2000, 1, key("Common"), key("Undepended channels")),
    /* 68 */ KParamDesc(PT_UINT8, 3576, 1, 1, key("Sensor type")),
    /* 69 */ KParamDesc(PT_UINT8, 3577, 1, 2, key("Sensor type")),
    /* 70 */ KParamDesc(PT_UINT8, 2001, 0, key("Serial"), key("Modbus errors indication")),
};
ZVR_PARAM_TABLE(zvr370_params)

namespace {
// The voltage limits default to the range of the linear voltage input; the
// resistance limits keep defaults of their own.
const bool voltage_defaults_ready = [] {
    x7x_default_linear_limits(zvr370_params, zvr370_descr, KSensorRange::linear_voltage_id);
    return true;
}();
} // namespace
