/*
 * Reads the model description that a converter plug-in binds at load. bind fills the fields known
 * only then and makes this description the global anio_descr. The lookups search the range rows by
 * sensor id and, through code_position, pick the adc_limits row of a wiring code.
 */
#include "kaniodescr.h"
#include "ksensorrange.h"

#include <algorithm>

const KAnIODescr *anio_descr = nullptr;

static const int no_wiring = 3;

void KAnIODescr::bind(quint32 range_rows)
{
    sensor_id_key = "Sensor id";
    range_count = range_rows;
    anio_descr = this;
}

const KSensorRange *KAnIODescr::range_of(int id) const
{
    if (!ranges)
        return nullptr;
    for (quint32 i = 0; i < range_count; ++i)
        if (ranges[i].id == quint32(id))
            return &ranges[i];
    return nullptr;
}

double KAnIODescr::sensor_limit(int id, bool max, int connection_code) const
{
    const KSensorRange *row = range_of(id);
    const double v = row ? (max ? row->t_max : row->t_min) : 0.0;
    // The linear resistance input: its range follows the ADC, not a sensor.
    if (id != KSensorRange::linear_resistance_id || connection_code == no_wiring)
        return v;
    const int j = code_position(connection_code);
    if (j < 0 || !adc_limits)
        return v;
    // Step 0's limit caps the top and step 3's limit raises the bottom. For example, a row of 0 to
    // 500 with limits {400, 300, 200, 50} gives 50 to 400.
    return max ? std::min(v, double(adc_limits[j][0])) : std::max(v, double(adc_limits[j][3]));
}

float KAnIODescr::min_span(int id) const
{
    const KSensorRange *row = range_of(id);
    return row ? row->min_span : 1.0f;
}

int KAnIODescr::adc_limit(int connection_code, quint8 gain_step) const
{
    if (gain_step > 3 || !adc_limits)
        return -1;
    const int j = code_position(connection_code);
    return j < 0 ? -1 : int(adc_limits[j][gain_step]);
}

int KAnIODescr::code_position(int connection_code) const
{
    // The count is capped at the three slots of codes, so a larger code_count never reads past the
    // array.
    const int n = std::min<int>(code_count, int(sizeof codes / sizeof codes[0]));
    for (int j = 0; j < n; ++j)
        if (codes[j] == connection_code)
            return j;
    return -1;
}
