#include "zvr173ranges.h"
#include "ksensorrangelimits.h"
#include "zvr370ranges.h"

namespace {
// id, t_min, t_max. The barrier's ADC and outputs narrow a few rows of the
// family's usual ranges: R lin, the two platinum rows and B.
const KSensorRangeLimits narrowed[] = {
    { 20,    5,  235 }, // R lin
    {  1, -200,  350 }, // Pt α=0.00385
    {  2, -200,  350 }, // Pt α=0.00391
    {  9,  200, 1820 }, // B
};
} // namespace

KSensorRange zvr173_sensor_ranges[zvr173_range_count];

void zvr173_load_ranges()
{
    narrow_sensor_ranges(zvr173_sensor_ranges, zvr370_sensor_ranges, narrowed);
}

// Two, three and four wires, in the order of the connection choice.
const int zvr173_codes[zvr173_code_count] = { 0, 1, 2 };

const quint16 zvr173_adc_limits[zvr173_code_count][4] = {
    { 240, 120,  60, 0 }, // two wires
    { 480, 240, 120, 0 }, // three wires
    { 240, 120,  60, 0 }, // four wires
};
