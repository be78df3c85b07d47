#ifndef ZVR460PARAMS_H
#define ZVR460PARAMS_H

#include "kparamdesc.h"

// The rack's parameter table: the serial settings, the fault-status reset
// mode, and per place (M1 .. M16) its module and its channel boxes. The row
// index is the parameter index of the page's widget tree and value hooks.
extern KParamDesc zvr460_params[];
constexpr int zvr460_param_count = 54;

enum Zvr460Row {
    ROW_MODBUS_ADDRESS = 0,
    ROW_BAUD_RATE = 1,
    ROW_PARITY = 2,
    ROW_STOP_BITS = 3,
    ROW_INTERVAL = 4,
    ROW_FAULT_STATUS = 5,
    ROW_FIRST_SLOT = 6
};

// The module row ("Barrier") and the channel-box row ("Ch1 mask") of place s.
constexpr int zvr460_barrier_row(int place) { return ROW_FIRST_SLOT + 3 * place; }
constexpr int zvr460_mask_row(int place) { return ROW_FIRST_SLOT + 1 + 3 * place; }

#endif // ZVR460PARAMS_H
