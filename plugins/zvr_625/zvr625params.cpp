// The ZVR-625 parameter table: one byte per setting in the configuration image
// (addresses 10 to 38), its configuration file key and its default as the
// editor's value. Every row is an unsigned byte without mask, offset or scale:
// the page's value hooks turn editor values into the stored codes.
#include "kparamdesc.h"

KParamDesc zvr625_params[] = {
    //         type      addr default section                       key
    KParamDesc(PT_UINT8, 10,  2,      QStringLiteral("Fiber TX"),  QStringLiteral("Commutation")),        // 0
    KParamDesc(PT_UINT8, 11,  1,      QStringLiteral("Fiber RX"),  QStringLiteral("Commutation")),        // 1
    KParamDesc(PT_UINT8, 14,  2,      QStringLiteral("Fiber TX"),  QStringLiteral("Line coding")),        // 2
    KParamDesc(PT_UINT8, 15,  2,      QStringLiteral("Fiber RX"),  QStringLiteral("Line coding")),        // 3
    KParamDesc(PT_UINT8, 16,  2,      QStringLiteral("Port 1"),    QStringLiteral("Direction")),          // 4
    KParamDesc(PT_UINT8, 17,  1,      QStringLiteral("Port 2"),    QStringLiteral("Direction")),          // 5
    KParamDesc(PT_UINT8, 18,  0,      QStringLiteral("Common"),    QStringLiteral("Safe state enable")),  // 6
    KParamDesc(PT_UINT8, 20,  0,      QStringLiteral("Port 1"),    QStringLiteral("Safe state")),         // 7
    KParamDesc(PT_UINT8, 21,  0,      QStringLiteral("Port 2"),    QStringLiteral("Safe state")),         // 8
    KParamDesc(PT_UINT8, 33,  0,      QStringLiteral("UART"),      QStringLiteral("UART proto")),         // 9
    KParamDesc(PT_UINT8, 34,  6,      QStringLiteral("UART"),      QStringLiteral("UART baudrate")),      // 10
    KParamDesc(PT_UINT8, 35,  0,      QStringLiteral("UART"),      QStringLiteral("UART bit count")),     // 11
    KParamDesc(PT_UINT8, 36,  0,      QStringLiteral("UART"),      QStringLiteral("UART stop bits")),     // 12
    KParamDesc(PT_UINT8, 37,  0,      QStringLiteral("UART"),      QStringLiteral("UART parity")),        // 13
    KParamDesc(PT_UINT8, 38,  0,      QStringLiteral("UART"),      QStringLiteral("UART role")),          // 14
    KParamDesc(PT_UINT8, 29,  0,      QStringLiteral("SPI"),       QStringLiteral("SPI bit count")),      // 15
};
ZVR_PARAM_TABLE(zvr625_params)
