// Parameter table and page layout of the second test plug-in.
#include "kparamdesc.h"
#include "ktestlayout.h"

// Address defaults to 8 within the layout's 1 to 247 range. Speed defaults to 1 and has three
// combo items.
KParamDesc fwtest2_params[] = {
    KParamDesc(PT_UINT8, 1, 8, QStringLiteral("Serial"), QStringLiteral("Address")),
    KParamDesc(PT_UINT8, 2, 1, QStringLiteral("Serial"), QStringLiteral("Speed")),
};
ZVR_PARAM_TABLE(fwtest2_params)

const KTestRow test_layout[] = {
    {0, KTestRow::Spin,  "Address", -1, "11", nullptr,             1, 247, 0},
    {1, KTestRow::Combo, "Speed",   -1, "11", "9600|19200|38400", 0, 0,   0},
};
// Counted from the array, so this plug-in's page builds exactly two rows.
const int test_layout_count = int(sizeof(test_layout) / sizeof(test_layout[0]));
