/*
 * Sets the defaults of one linear input's limit rows from the sensor description. linear_id picks
 * the voltage or the resistance rows, and each limit is written to the channel-1 row and to the
 * channel-2 row right after it.
 */
#include "x7xparams.h"

#include "kaniodescr.h"
#include "kparamdesc.h"
#include "ksensorrange.h"

namespace {
// Channel 1's limit rows of the two linear inputs.
enum {
    // Spaced by two because each channel-1 row is followed by its channel-2 row, e.g. 36 and 37
    // for the voltage maximum.
    voltage_max_row = 36,
    voltage_min_row = 38,
    resistance_max_row = 40,
    resistance_min_row = 42
};
// The wiring code under which sensor_limit gives the range unclamped by any wiring.
const int no_wiring = 3;
} // namespace

void x7x_default_linear_limits(KParamDesc *params, const KAnIODescr &descr, int linear_id)
{
    // Any id other than the voltage one selects the resistance rows.
    const bool voltage = linear_id == KSensorRange::linear_voltage_id;
    const struct { int row; bool max; } limits[] = {
        {voltage ? voltage_max_row : resistance_max_row, true},
        {voltage ? voltage_min_row : resistance_min_row, false},
    };
    for (const auto &l : limits) {
        // Example for voltage: rows 36 and 37 get the upper limit, rows 38 and 39 the lower one.
        const float v = float(descr.sensor_limit(linear_id, l.max, no_wiring));
        params[l.row].default_value = v;
        params[l.row + 1].default_value = v;
    }
}
