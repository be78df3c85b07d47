// The YLM-5XX parameter table: where each setting lives in the module's
// configuration image (addresses 1 to 44) and under which key in a
// configuration file. Defaults are in stored units; stored = (shown + offset) *
// scale. The row index is the parameter index of the page.
#include "kparamdesc.h"
#include "ylm5xxparams.h"

namespace {
const QString io = QStringLiteral("I/O");
const QString serial = QStringLiteral("Serial");
} // namespace

KParamDesc ylm5xx_params[] = {
    //         type       addr default section key                                    mask  offset scale
    // Nominal voltage codes 1 to 4 (24, 60, 110, 220 V); the page hooks turn
    // them into combo indexes.
    KParamDesc(PT_UINT8,  9,   0,    io, QStringLiteral("U1 index")),
    KParamDesc(PT_UINT8,  10,  0,    io, QStringLiteral("U2 index")),
    KParamDesc(PT_UINT8,  11,  0,    io, QStringLiteral("U3 index")),
    KParamDesc(PT_UINT8,  12,  0,    io, QStringLiteral("U4 index")),
    // The device keeps "not inverted" flags; the page shows "inverted" boxes.
    KParamDesc(PT_UINT8,  41,  1,    io, QStringLiteral("In1 not inverted"),            0,    -1,    -1),
    KParamDesc(PT_UINT8,  42,  1,    io, QStringLiteral("In2 not inverted"),            0,    -1,    -1),
    KParamDesc(PT_UINT8,  43,  1,    io, QStringLiteral("In3 not inverted"),            0,    -1,    -1),
    KParamDesc(PT_UINT8,  44,  1,    io, QStringLiteral("In4 not inverted"),            0,    -1,    -1),
    KParamDesc(PT_UINT8,  13,  0,    io, QStringLiteral("Out1 initial state")),
    KParamDesc(PT_UINT8,  14,  0,    io, QStringLiteral("Out2 initial state")),
    KParamDesc(PT_UINT8,  15,  1,    io, QStringLiteral("Out1 CC initial state")),
    KParamDesc(PT_UINT8,  16,  1,    io, QStringLiteral("Out2 CC initial state")),
    KParamDesc(PT_UINT8,  17,  2,    io, QStringLiteral("Out1 safe state")),
    KParamDesc(PT_UINT8,  18,  2,    io, QStringLiteral("Out2 safe state")),
    KParamDesc(PT_UINT8,  19,  5,    io, QStringLiteral("Safe state timeout")),
    KParamDesc(PT_UINT8,  21,  0,    io, QStringLiteral("CC control mode")),
    // Milliseconds in the device, seconds on the page.
    KParamDesc(PT_UINT16, 22,  500,  io, QStringLiteral("Out1 CC timeout"),             0,    0,     1000),
    KParamDesc(PT_UINT16, 25,  500,  io, QStringLiteral("Out2 CC timeout"),             0,    0,     1000),
    KParamDesc(PT_UINT8,  28,  0,    io, QStringLiteral("Coils indication when CC off")),
    // One bit each in the byte at 29: 0 = high, 1 = normal sensibility.
    KParamDesc(PT_UINT8,  29,  1,    io, QStringLiteral("In1 low sensibility"),         0x01),
    KParamDesc(PT_UINT8,  29,  1,    io, QStringLiteral("In2 low sensibility"),         0x02),
    KParamDesc(PT_UINT8,  29,  1,    io, QStringLiteral("In3 low sensibility"),         0x04),
    KParamDesc(PT_UINT8,  29,  1,    io, QStringLiteral("In4 low sensibility"),         0x08),
    KParamDesc(PT_UINT8,  29,  1,    io, QStringLiteral("CC1 low sensibility"),         0x10),
    KParamDesc(PT_UINT8,  29,  1,    io, QStringLiteral("CC2 low sensibility"),         0x20),
    // The serial settings page.
    KParamDesc(PT_UINT8,  1,   1,    serial, QStringLiteral("Modbus address")),
    KParamDesc(PT_UINT8,  2,   1,    serial, QStringLiteral("Baud rate index")),
    KParamDesc(PT_UINT8,  3,   0,    serial, QStringLiteral("Parity index")),
    KParamDesc(PT_UINT8,  4,   1,    serial, QStringLiteral("Stop bit index"),              0,    1,     1),
    // The interval as the page shows it; the device holds the pattern that
    // the page's hooks make of it for the baud rate chosen.
    KParamDesc(PT_RAW24,  31,  4,    serial, QStringLiteral("Interframe interval")),
};

ZVR_PARAM_TABLE(ylm5xx_params)
