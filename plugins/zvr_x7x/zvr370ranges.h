#ifndef ZVR370RANGES_H
#define ZVR370RANGES_H

#include <QtGlobal>

struct KSensorRange;

// The ZVR-370's range rows, in the model's order, and its ADC limits: one
// row (Ohm at gain steps 0 to 3) for its single wiring code, 1. Its rows are
// the family's usual ranges, which the other converter lines narrow.
enum { zvr370_range_count = 20, zvr370_code_count = 1 };
extern const KSensorRange zvr370_sensor_ranges[zvr370_range_count];
extern const int zvr370_codes[zvr370_code_count];
extern const quint16 zvr370_adc_limits[zvr370_code_count][4];

#endif // ZVR370RANGES_H
