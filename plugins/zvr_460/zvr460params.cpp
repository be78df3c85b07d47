// The rack's parameter table, row by row. Every row is one unsigned byte,
// unmasked, scale 1. The serial rows hold combo indexes one up (offset 1),
// because the device counts its lists from 1.
//
// Places hold their module code at 9 + place. The channel boxes of a place
// ("Ch1 mask", both channels as bits 0 and 1) live only in files: the image
// holds them packed four places to a byte (see zvr460masks.h). "Ch2 mask"
// has no editor and so never reaches a file or the image.
#include "zvr460params.h"

namespace {
// Section and key texts shared by the rows. Every place repeats the same three keys under its own
// section "Slot Mn", so a key names a row only together with its section.
const QString comm = QStringLiteral("Comm");
const QString barrier = QStringLiteral("Barrier");
// One row for both channels: its default 1 sets bit 0 only, so a fresh place counts channel 1 and
// not channel 2.
const QString ch1 = QStringLiteral("Ch1 mask");
// Carries default 1 like Ch1 mask, but with no editor the value is never read back.
const QString ch2 = QStringLiteral("Ch2 mask");
} // namespace

// The row order must match Zvr460Row and the place helpers. Six common rows come first, then three
// rows per place: module, Ch1 mask, Ch2 mask. That gives 6 + 16 × 3 = 54 rows, which the
// static_assert below holds to zvr460_param_count. Example: place 2 (M3) has rows 12, 13 and 14,
// and its module byte sits at address 9 + 2 = 11. The module default 3 is the code of "2 channels
// monitored", and with offset 0 it is also the combo index that shows that row. Only baud rate,
// parity and stop bits carry offset 1. The Modbus address and the interval are kept as they stand.
// The fault-status reset mode sits at address 25, just past the sixteen module bytes at 9 .. 24.
// The 8-place rack shows only M1 .. M8, but the table always has all sixteen places.
KParamDesc zvr460_params[] = {
    //         type      address     default section                     key      mask offset scale
    KParamDesc(PT_UINT8, 0,          1, comm, QStringLiteral("Modbus address"),          0, 0, 1),
    KParamDesc(PT_UINT8, 1,          1, comm, QStringLiteral("Baud rate"),               0, 1, 1),
    KParamDesc(PT_UINT8, 2,          1, comm, QStringLiteral("Parity"),                  0, 1, 1),
    KParamDesc(PT_UINT8, 3,          1, comm, QStringLiteral("Stop bits"),               0, 1, 1),
    KParamDesc(PT_UINT8, 4,          4, comm, QStringLiteral("Interframe interval"),     0, 0, 1),
    KParamDesc(PT_UINT8, 25,         0, comm, QStringLiteral("Fault status reset mode"), 0, 0, 1),
    KParamDesc(PT_UINT8, 9,          3, QStringLiteral("Slot M1"),   barrier, 0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M1"),   ch1,     0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M1"),   ch2,     0, 0, 1),
    KParamDesc(PT_UINT8, 10,         3, QStringLiteral("Slot M2"),   barrier, 0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M2"),   ch1,     0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M2"),   ch2,     0, 0, 1),
    KParamDesc(PT_UINT8, 11,         3, QStringLiteral("Slot M3"),   barrier, 0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M3"),   ch1,     0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M3"),   ch2,     0, 0, 1),
    KParamDesc(PT_UINT8, 12,         3, QStringLiteral("Slot M4"),   barrier, 0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M4"),   ch1,     0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M4"),   ch2,     0, 0, 1),
    KParamDesc(PT_UINT8, 13,         3, QStringLiteral("Slot M5"),   barrier, 0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M5"),   ch1,     0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M5"),   ch2,     0, 0, 1),
    KParamDesc(PT_UINT8, 14,         3, QStringLiteral("Slot M6"),   barrier, 0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M6"),   ch1,     0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M6"),   ch2,     0, 0, 1),
    KParamDesc(PT_UINT8, 15,         3, QStringLiteral("Slot M7"),   barrier, 0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M7"),   ch1,     0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M7"),   ch2,     0, 0, 1),
    KParamDesc(PT_UINT8, 16,         3, QStringLiteral("Slot M8"),   barrier, 0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M8"),   ch1,     0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M8"),   ch2,     0, 0, 1),
    KParamDesc(PT_UINT8, 17,         3, QStringLiteral("Slot M9"),   barrier, 0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M9"),   ch1,     0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M9"),   ch2,     0, 0, 1),
    KParamDesc(PT_UINT8, 18,         3, QStringLiteral("Slot M10"),  barrier, 0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M10"),  ch1,     0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M10"),  ch2,     0, 0, 1),
    KParamDesc(PT_UINT8, 19,         3, QStringLiteral("Slot M11"),  barrier, 0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M11"),  ch1,     0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M11"),  ch2,     0, 0, 1),
    KParamDesc(PT_UINT8, 20,         3, QStringLiteral("Slot M12"),  barrier, 0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M12"),  ch1,     0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M12"),  ch2,     0, 0, 1),
    KParamDesc(PT_UINT8, 21,         3, QStringLiteral("Slot M13"),  barrier, 0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M13"),  ch1,     0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M13"),  ch2,     0, 0, 1),
    KParamDesc(PT_UINT8, 22,         3, QStringLiteral("Slot M14"),  barrier, 0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M14"),  ch1,     0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M14"),  ch2,     0, 0, 1),
    KParamDesc(PT_UINT8, 23,         3, QStringLiteral("Slot M15"),  barrier, 0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M15"),  ch1,     0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M15"),  ch2,     0, 0, 1),
    KParamDesc(PT_UINT8, 24,         3, QStringLiteral("Slot M16"),  barrier, 0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M16"),  ch1,     0, 0, 1),
    KParamDesc(PT_UINT8, NO_ADDRESS, 1, QStringLiteral("Slot M16"),  ch2,     0, 0, 1),
};
ZVR_PARAM_TABLE(zvr460_params)

static_assert(sizeof(zvr460_params) / sizeof(zvr460_params[0]) == zvr460_param_count,
              "the page's widget tree counts on 54 rows");
