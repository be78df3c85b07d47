// The ZVR-173 parameter table and model description: where every setting of
// the barrier lives in its configuration image (300 to 1023) and in the
// configuration file. Every row is a channel row, channel 1 in the even row;
// the row numbers are those of the family, which reaches rows by index.
//
// Built when the library loads, in this order: the range rows, the two
// description fields the rows depend on (the sensor-id key and the range
// count), then the rows, then the defaults of the voltage and resistance
// limits, which ask the description for the ranges of the linear inputs.
#include "kaniodescr.h"
#include "kparamdesc.h"
#include "ksensorrange.h"
#include "x7xparams.h"
#include "zvr173params.h"
#include "zvr173ranges.h"

#include <cmath>

namespace {
const quint16 zvr173_signal_thresholds[5] = {146, 73, 36, 18, 9};
}

KAnIODescr zvr173_descr = {
    1,                      // count byte: number of segments
    27,                     // segments per table
    368,                    // segment count bytes
    {370, 586, 802},        // segment ends, slopes, intercepts
    318,                    // ADC gain bytes
    0,                      // gain offset of thermocouple and voltage inputs
    724,                    // image length, CRC included
    nullptr,                // sensor-id key: set at load
    0,                      // "Sensor id" rows 0/1
    8,                      // "Input connection" rows 8/9
    3, 4, 0,                // connection: thermocouple, voltage, resistance + wiring
    zvr173_code_count, {0, 1, 2}, // two, three and four wires
    2, {1, 8, 0, 0, 0, 0, 0, 0, 0}, // 4..20 mA and 20..4 mA
    0.1f,                   // output band, %
    0,                      // range rows: set at load
    zvr173_sensor_ranges,
    zvr173_adc_limits,
    zvr173_signal_thresholds,
};

namespace {
const bool descr_ready = [] {
    zvr173_load_ranges();
    zvr173_descr.bind(zvr173_range_count);
    return true;
}();

QString key(const char *text)
{
    return QString::fromLatin1(text);
}
} // namespace

KParamDesc zvr173_params[] = {
    //         type       address  default channel  key                                  mask  offset scale
    /*  0 */ KParamDesc(PT_UINT16, 300, 1, 1, key(zvr173_descr.sensor_id_key)),
    /*  1 */ KParamDesc(PT_UINT16, 302, 1, 2, key(zvr173_descr.sensor_id_key)),
    /*  2 */ KParamDesc(PT_UINT8, 304, 1, 1, key("Sensor R")),
    /*  3 */ KParamDesc(PT_UINT8, 305, 1, 2, key("Sensor R")),
    /*  4 */ KParamDesc(PT_INT16, 308, 150, 1, key("Temperature max")),
    /*  5 */ KParamDesc(PT_INT16, 310, 150, 2, key("Temperature max")),
    /*  6 */ KParamDesc(PT_INT16, 312, -50, 1, key("Temperature min")),
    /*  7 */ KParamDesc(PT_INT16, 314, -50, 2, key("Temperature min")),
    /*  8 */ KParamDesc(PT_UINT8, 316, 1, 1, key("Input connection")),
    /*  9 */ KParamDesc(PT_UINT8, 317, 1, 2, key("Input connection")),
    /* 10 */ KParamDesc(PT_UINT8, 322, 0, 1, key("Cold junction comp")),
    /* 11 */ KParamDesc(PT_UINT8, 323, 0, 2, key("Cold junction comp")),
    // Tenths of a degree on the device.
    /* 12 */ KParamDesc(PT_INT16, 324, 150, 1, key("Cold junction temp"), 0, 0, 10),
    /* 13 */ KParamDesc(PT_INT16, 326, 150, 2, key("Cold junction temp"), 0, 0, 10),
    /* 14 */ KParamDesc(PT_BOOL, 328, 0, 1, key("Wire comp")),
    /* 15 */ KParamDesc(PT_BOOL, 329, 0, 2, key("Wire comp")),
    // Hundredths of an Ohm on the device. The default 53.5 is the stored form
    // of 0.53 Ohm; the half keeps a truncating write at 53 (0.53 Ohm) and the
    // page's read-back rounding brings 53 and 53.5 both to 0.53.
    /* 16 */ KParamDesc(PT_UINT16, 330, 53.5f, 1, key("Wire R"), 0, 0.005f, 100),
    /* 17 */ KParamDesc(PT_UINT16, 332, 53.5f, 2, key("Wire R"), 0, 0.005f, 100),
    /* 18 */ KParamDesc(PT_UINT8, 334, 5, 1, key("Ref point count")),
    /* 19 */ KParamDesc(PT_UINT8, 335, 5, 2, key("Ref point count")),
    /* 20 */ KParamDesc(PT_UINT8, 336, 1, 1, key("Ref table offset"), 0, 0, 10),
    /* 21 */ KParamDesc(PT_UINT8, 337, 1, 2, key("Ref table offset"), 0, 0, 10),
    /* 22 */ KParamDesc(PT_UINT8, 338, 3, 1, key("Poll frequency")),
    /* 23 */ KParamDesc(PT_UINT8, 339, 3, 2, key("Poll frequency")),
    // Byte 340 (341 for channel 2) holds four settings as bits: glitch
    // detection (bit 0), output direction (bit 4), output action (bits 5-6)
    // and splitting (bit 7).
    /* 24 */ KParamDesc(PT_BOOL, 340, 0, 1, key("Glitch detection"), 0x01),
    /* 25 */ KParamDesc(PT_BOOL, 341, 0, 2, key("Glitch detection"), 0x01),
    /* 26 */ KParamDesc(PT_UINT16, 342, 3, 1, key("Glitch size")),
    /* 27 */ KParamDesc(PT_UINT16, 344, 3, 2, key("Glitch size")),
    /* 28 */ KParamDesc(PT_UINT8, 346, 1, 1, key("Filter algorithm")),
    /* 29 */ KParamDesc(PT_UINT8, 347, 1, 2, key("Filter algorithm")),
    /* 30 */ KParamDesc(PT_UINT16, 348, 3, 1, key("Filter window")),
    /* 31 */ KParamDesc(PT_UINT16, 350, 3, 2, key("Filter window")),
    /* 32 */ KParamDesc(PT_FLOAT, 352, 0.467f, 1, key("Filter alpha")),
    /* 33 */ KParamDesc(PT_FLOAT, 356, 0.467f, 2, key("Filter alpha")),
    /* 34 */ KParamDesc(PT_FLOAT, 360, 0.0146f, 1, key("Filter beta")),
    /* 35 */ KParamDesc(PT_FLOAT, 364, 0.0146f, 2, key("Filter beta")),
    /* 36 */ KParamDesc(PT_INT16, 306, 0, 1, key("Voltage max")), // default set below
    /* 37 */ KParamDesc(PT_INT16, 320, 0, 2, key("Voltage max")),
    /* 38 */ KParamDesc(PT_INT16, 1018, 0, 1, key("Voltage min")),
    /* 39 */ KParamDesc(PT_INT16, 1020, 0, 2, key("Voltage min")),
    // The image has no place for the resistance limits: a page read from a
    // device takes them back from the channel's linearisation table.
    /* 40 */ KParamDesc(PT_UINT16, NO_ADDRESS, 0, 1, key("Resistance max")),
    /* 41 */ KParamDesc(PT_UINT16, NO_ADDRESS, 0, 2, key("Resistance max")),
    /* 42 */ KParamDesc(PT_UINT16, NO_ADDRESS, 0, 1, key("Resistance min")),
    /* 43 */ KParamDesc(PT_UINT16, NO_ADDRESS, 0, 2, key("Resistance min")),
    /* 44 */ KParamDesc(PT_UINT8, 340, 0, 1, key("Splitting"), 0x80),
    /* 45 */ KParamDesc(PT_UINT8, 341, 0, 2, key("Splitting"), 0x80),
    /* 46 */ KParamDesc(PT_UINT8, 340, 0, 1, key("Output action"), 0x60),
    /* 47 */ KParamDesc(PT_UINT8, 341, 0, 2, key("Output action"), 0x60),
    /* 48 */ KParamDesc(PT_UINT8, 340, 0, 1, key("Output direction"), 0x10),
    /* 49 */ KParamDesc(PT_UINT8, 341, 0, 2, key("Output direction"), 0x10),
    // The input is always on: a page setting of the family, never stored.
    /* 50 */ KParamDesc(PT_UINT8, NO_ADDRESS, 1, 1, QString()),
    /* 51 */ KParamDesc(PT_UINT8, NO_ADDRESS, 1, 2, QString()),
};
ZVR_PARAM_TABLE(zvr173_params)

namespace {
// The voltage and resistance limits default to the ranges of the linear
// inputs.
const bool limit_defaults_ready = [] {
    x7x_default_linear_limits(zvr173_params, zvr173_descr, KSensorRange::linear_voltage_id);
    x7x_default_linear_limits(zvr173_params, zvr173_descr, KSensorRange::linear_resistance_id);
    return true;
}();
} // namespace

double zvr173_wire_r_shown(double v)
{
    // Not half-up rounding: float error puts some ties below the half.
    return std::floor(v * 100 + 0.75) / 100;
}
