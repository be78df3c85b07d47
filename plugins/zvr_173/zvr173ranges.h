#ifndef ZVR173RANGES_H
#define ZVR173RANGES_H

#include <QtGlobal>

struct KSensorRange;

// The ZVR-173's range rows, in the model's order, and its ADC limits: one row
// (Ohm at gain steps 0 to 3) per wiring code 0, 1, 2 (two, three and four
// wires). The rows are not constant: the "-uV" switch lowers the minimal span
// of the linear voltage input for the whole process.
enum { zvr173_range_count = 20, zvr173_code_count = 3 };
extern KSensorRange zvr173_sensor_ranges[zvr173_range_count];
// Fills the rows from the family's usual ranges; the parameter table calls
// it when the library loads, before anything reads them.
void zvr173_load_ranges();
extern const int zvr173_codes[zvr173_code_count];
extern const quint16 zvr173_adc_limits[zvr173_code_count][4];

#endif // ZVR173RANGES_H
