// Parameter table of the YLM test page: the serial rows, three settings of
// the page's own, and the interval pattern at the top of the window.
#include "kparamdesc.h"

KParamDesc ylmtest_params[] = {
    //         type       addr default section                    key
    KParamDesc(PT_UINT8,  1,   1,      QStringLiteral("RS-485"),  QStringLiteral("Address")),
    KParamDesc(PT_UINT8,  2,   4,      QStringLiteral("RS-485"),  QStringLiteral("Baud rate")),
    KParamDesc(PT_UINT8,  3,   0,      QStringLiteral("RS-485"),  QStringLiteral("Parity")),
    KParamDesc(PT_UINT8,  4,   0,      QStringLiteral("RS-485"),  QStringLiteral("Stop bits")),
    KParamDesc(PT_UINT8,  5,   1,      QStringLiteral("Inputs"),  QStringLiteral("Mode")),
    KParamDesc(PT_UINT16, 6,   25,     QStringLiteral("Inputs"),  QStringLiteral("Filter time"), 0, 0, 10),
    KParamDesc(PT_BOOL,   8,   1,      QStringLiteral("Inputs"),  QStringLiteral("Enabled")),
    KParamDesc(PT_RAW24,  9,   4,      QStringLiteral("RS-485"),  QStringLiteral("Interframe interval")),
};
ZVR_PARAM_TABLE(ylmtest_params)
