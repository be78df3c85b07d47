#include "zvr173ranges.h"
#include "ksensorrange.h"

// id, t_min, t_max, min_span, nominal, base count, base resistances. The
// barrier's ADC and outputs narrow a few rows of the family's usual ranges:
// R lin, the two platinum rows and B.
KSensorRange zvr173_sensor_ranges[zvr173_range_count] = {
    { 20,    5,  235,  15,   1, 0, {} },          // R lin
    {  1, -200,  350, 100, 100, 2, { 50, 100 } }, // Pt α=0.00385
    {  2, -200,  350, 100, 100, 2, { 50, 100 } }, // Pt α=0.00391
    {  9,  200, 1820, 500,   1, 0, {} },          // B
    {  3, -180,  200, 100, 100, 2, { 50, 100 } }, // Cu α=0.00428
    { 11, -210, 1200, 500,   1, 0, {} },          // J
    { 12, -270, 1370, 500,   1, 0, {} },          // K
    { 13, -200,  800, 500,   1, 0, {} },          // L
    { 17,  -50, 1760, 500,   1, 0, {} },          // S
    { 19, -140,  140,  15,   1, 0, {} },          // U lin
    {  4,  -50,  200, 100, 100, 3, { 50, 53, 100 } }, // Cu α=0.00426
    {  5,  -69,  180, 100, 100, 2, { 50, 100 } }, // Ni α=0.00617
    {  6,    0, 2500, 500,   1, 0, {} },
    {  7,    0, 1800, 500,   1, 0, {} },
    {  8,    0, 1800, 500,   1, 0, {} },
    { 10, -265, 1000, 500,   1, 0, {} },          // E
    { 14, -200,  100, 300,   1, 0, {} },          // M
    { 15, -265, 1300, 500,   1, 0, {} },          // N
    { 16,  -50, 1760, 500,   1, 0, {} },          // R
    { 18, -265,  400, 500,   1, 0, {} },          // T
};

// Two, three and four wires, in the order of the connection choice.
const int zvr173_codes[zvr173_code_count] = { 0, 1, 2 };

const quint16 zvr173_adc_limits[zvr173_code_count][4] = {
    { 240, 120,  60, 0 }, // two wires
    { 480, 240, 120, 0 }, // three wires
    { 240, 120,  60, 0 }, // four wires
};
