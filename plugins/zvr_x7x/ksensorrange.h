#ifndef KSENSORRANGE_H
#define KSENSORRANGE_H

#include <QtGlobal>

// One row of a device model's range table: what the model allows for one
// sensor id. A characteristic whose id has no row is not offered at all.
struct KSensorRange
{
    enum { max_bases = 10 };
    // The rows of the two linear inputs, whose limits are the input's own.
    enum { linear_voltage_id = 19, linear_resistance_id = 20 };

    quint32 id;
    float t_min;     // lowest settable range limit (°C; mV or Ohm for the linear inputs)
    float t_max;     // highest settable range limit
    float min_span;  // smallest distance between the two limits
    float nominal;   // nominal base resistance of a thermoresistance; 1 otherwise
    quint32 base_count;
    float base_resistances[max_bases]; // the first base_count are used
};

#endif // KSENSORRANGE_H
