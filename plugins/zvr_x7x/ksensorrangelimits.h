#ifndef KSENSORRANGELIMITS_H
#define KSENSORRANGELIMITS_H

#include "ksensorrange.h"

#include <QtGlobal>

// A model's own limits for one sensor id, where its input or output stages
// allow less than the family's usual range row.
struct KSensorRangeLimits
{
    quint32 id;
    float t_min;
    float t_max;
};

// Fills a model's range rows from the family's, in the family's order, then
// narrows the rows named in limits. An id the family has no row for changes
// nothing.
template <int N, int M>
void narrow_sensor_ranges(KSensorRange (&rows)[N], const KSensorRange (&family)[N],
                          const KSensorRangeLimits (&limits)[M])
{
    for (int i = 0; i < N; ++i)
        rows[i] = family[i];
    for (const KSensorRangeLimits &l : limits) {
        for (KSensorRange &row : rows) {
            if (row.id == l.id) {
                row.t_min = l.t_min;
                row.t_max = l.t_max;
            }
        }
    }
}

#endif // KSENSORRANGELIMITS_H
