#ifndef YLM5XXPARAMS_H
#define YLM5XXPARAMS_H

#include "kparamdesc.h"

// Rows of the YLM-5XX parameter table, by the setting they hold.
namespace ylm5xx {
enum Row {
    U1_INDEX, U2_INDEX, U3_INDEX, U4_INDEX,          // nominal voltage codes
    IN1_NOT_INV, IN2_NOT_INV, IN3_NOT_INV, IN4_NOT_INV,
    OUT1_STATE, OUT2_STATE,                          // relay state at power on
    OUT1_CC_STATE, OUT2_CC_STATE,                    // circuit check at power on
    OUT1_SAFE, OUT2_SAFE, SAFE_TIMEOUT,
    CC_MODE,
    OUT1_CC_TIME, OUT2_CC_TIME,
    COILS_CC_OFF,
    IN1_SENSE, IN2_SENSE, IN3_SENSE, IN4_SENSE,
    CC1_SENSE, CC2_SENSE,
    MB_ADDRESS, BAUD_INDEX, PARITY_INDEX, STOP_BITS, INTERVAL,
    ROW_COUNT
};
} // namespace ylm5xx

extern KParamDesc ylm5xx_params[ylm5xx::ROW_COUNT];

#endif // YLM5XXPARAMS_H
