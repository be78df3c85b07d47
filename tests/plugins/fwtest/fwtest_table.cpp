// Parameter table and page layout of the test plug-in: every storage type,
// bit fields sharing a byte, scaled and offset rows, a pattern row, and rows
// that live only in configuration files.
#include "kparamdesc.h"
#include "ktestlayout.h"

// Rows are reached by index: each layout row's param and every param_table[index] lookup on the
// page name a position in this array, so inserting or reordering rows shifts them all. Addresses
// 10 to 29 follow one another by type size: the int16 at 13 takes 13 and 14, the float at 17 takes
// 17 to 20, and the raw24 at 25 takes 25 to 27. Byte 11 is shared by three masked rows: Enabled in
// 0x01, Level in 0x06 and Alarm in 0x80.
KParamDesc fwtest_params[] = {
    //         type       addr        default  section              key            mask  offset scale
    KParamDesc(PT_UINT8,  10,         1,       QStringLiteral("Common"), QStringLiteral("Mode")),
    KParamDesc(PT_BOOL,   11,         1,       QStringLiteral("Common"), QStringLiteral("Enabled"), 0x01),
    KParamDesc(PT_UINT8,  11,         2,       QStringLiteral("Common"), QStringLiteral("Level"), 0x06),
    KParamDesc(PT_BOOL,   11,         0,       QStringLiteral("Common"), QStringLiteral("Alarm"), 0x80),
    KParamDesc(PT_INT8,   12,         -5,      1,                   QStringLiteral("Offset")),
    KParamDesc(PT_INT16,  13,         -300,    1,                   QStringLiteral("Trim")),
    KParamDesc(PT_UINT16, 15,         1000,    1,                   QStringLiteral("Period")),
    KParamDesc(PT_FLOAT,  17,         1.5f,    1,                   QStringLiteral("Gain")),
    KParamDesc(PT_UINT16, 21,         700,     2,                   QStringLiteral("Threshold"), 0, 0, 1000),
    KParamDesc(PT_INT16,  23,         750,     2,                   QStringLiteral("Temperature"), 0, 50, 10),
    KParamDesc(PT_RAW24,  25,         0,       QStringLiteral("Serial"), QStringLiteral("Pattern")),
    KParamDesc(PT_UINT8,  28,         5,       QStringLiteral("Serial"), QStringLiteral("Flags")),
    KParamDesc(PT_UINT8,  29,         1,       QStringLiteral("Serial"), QStringLiteral("Profile")),
    KParamDesc(PT_UINT8,  NO_ADDRESS, 1,       QStringLiteral("Extra"),  QStringLiteral("Note")),
    KParamDesc(PT_UINT8,  NO_ADDRESS, 0,       QStringLiteral("Extra"),  QString()),
};
// Level's two bits under mask 0x06 give four values, matching the four items L0 to L3 of its combo
// in the layout below.
ZVR_PARAM_TABLE(fwtest_params)

const KTestRow test_layout[] = {
    // param kind                  caption        parent mask   items                 min        max       dec
    {0,  KTestRow::Combo,      "Mode",        -1, "11",  "Off|Normal|Fast",    0,         0,        0},
    {1,  KTestRow::Check,      "Enabled",     -1, "11",  nullptr,              0,         0,        0},
    {2,  KTestRow::Combo,      "Level",        0, "011", "L0|L1|L2|L3",        0,         0,        0},
    {3,  KTestRow::Check,      "Alarm",       -1, "11",  nullptr,              0,         0,        0},
    {4,  KTestRow::Spin,       "Offset",      -1, "11",  nullptr,              -128,      127,      0},
    {5,  KTestRow::Spin,       "Trim",        -1, "11",  nullptr,              -32768,    32767,    0},
    {6,  KTestRow::Spin,       "Period",      -1, "11",  nullptr,              0,         65535,    0},
    {7,  KTestRow::DoubleSpin, "Gain",        -1, "11",  nullptr,              -1000,     1000,     3},
    {8,  KTestRow::DoubleSpin, "Threshold",   -1, "11",  nullptr,              0,         65.535,   3},
    {9,  KTestRow::DoubleSpin, "Temperature", -1, "11",  nullptr,              -50,       100,      1},
    {10, KTestRow::Spin,       "Pattern",     -1, "11",  nullptr,              0,         16777215, 0},
    {11, KTestRow::Bits,       "Flags",       -1, "11",  "8",                  0,         0,        0},
    {12, KTestRow::Fixable,    "Profile",     -1, "11",  "A|B|C",              0,         0,        0},
    {13, KTestRow::Combo,      "Note",        -1, "11",  "No|Yes",             0,         0,        0},
    {14, KTestRow::Combo,      "Action",      -1, "11",  "Idle|Run",           0,         0,        0},
};
// Counted from the array, so adding a row needs no other change here. A parent must come before
// its children because build_row looks the parent up among the items already made, as Level finds
// Mode at layout index 0. Pattern's range 0 to 16777215 is the full 24-bit value, and Threshold's
// maximum 65.535 matches 65535 over its scale column of 1000. Note has no address, so only a file
// comparison shows it; Action has neither an address nor a key, so no comparison shows it.
const int test_layout_count = int(sizeof(test_layout) / sizeof(test_layout[0]));
