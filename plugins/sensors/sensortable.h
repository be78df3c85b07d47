#ifndef SENSORTABLE_H
#define SENSORTABLE_H

#include "ksensorcharentry.h"

// The characteristic table of this sensor plug-in, generated at build time
// from the coefficients file; each plug-in links its own.
extern const KSensorCharEntry *const sensor_table[];
extern const int sensor_table_count;

#endif // SENSORTABLE_H
