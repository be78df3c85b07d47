// The YLM-308 parameter table: the PLC-side serial rows, the master-side
// serial rows and the master settings. Defaults are in stored units; the
// stop bit rows store the number of stop bits (editor index + 1). The 16-bit
// rows are big-endian in the device: the page's hooks turn them over.
#include "kparamdesc.h"

KParamDesc ylm308_params[] = {
    //         type       addr default section                   key                          mask offset
    KParamDesc(PT_UINT8,  1,   1,      QStringLiteral("Slave"),  QStringLiteral("Modbus address")),           // 0
    KParamDesc(PT_UINT8,  2,   1,      QStringLiteral("Slave"),  QStringLiteral("Baud rate index")),          // 1
    KParamDesc(PT_UINT8,  3,   0,      QStringLiteral("Slave"),  QStringLiteral("Parity index")),             // 2
    KParamDesc(PT_UINT8,  4,   1,      QStringLiteral("Slave"),  QStringLiteral("Stop bit index"), 0, 1),     // 3
    KParamDesc(PT_RAW24,  31,  4,      QStringLiteral("Slave"),  QStringLiteral("Interframe interval")),      // 4
    KParamDesc(PT_UINT8,  35,  1,      QStringLiteral("Slave"),  QStringLiteral("Line terminator")),          // 5
    KParamDesc(PT_UINT16, 61,  3000,   QStringLiteral("Slave"),  QStringLiteral("Break timeout")),            // 6
    KParamDesc(PT_UINT8,  52,  4,      QStringLiteral("Master"), QStringLiteral("Baud rate index")),          // 7
    KParamDesc(PT_UINT8,  53,  0,      QStringLiteral("Master"), QStringLiteral("Parity index")),             // 8
    KParamDesc(PT_UINT8,  54,  1,      QStringLiteral("Master"), QStringLiteral("Stop bit index"), 0, 1),     // 9
    KParamDesc(PT_RAW24,  71,  10,     QStringLiteral("Master"), QStringLiteral("Interframe interval")),      // 10
    KParamDesc(PT_UINT8,  60,  1,      QStringLiteral("Master"), QStringLiteral("Line terminator")),          // 11
    KParamDesc(PT_UINT16, 63,  3000,   QStringLiteral("Master"), QStringLiteral("Break timeout")),            // 12
    KParamDesc(PT_UINT16, 56,  80,     QStringLiteral("YLM"),    QStringLiteral("Polling time")),             // 13
    KParamDesc(PT_UINT8,  59,  16,     QStringLiteral("YLM"),    QStringLiteral("Slaves quantity")),          // 14
};
ZVR_PARAM_TABLE(ylm308_params)
