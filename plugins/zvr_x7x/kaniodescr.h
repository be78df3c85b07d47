#ifndef KANIODESCR_H
#define KANIODESCR_H

#include <QtGlobal>

struct KSensorRange;

// The model description of a converter plug-in: where its image keeps the
// per-channel data, which wirings and output ranges it offers, and its range
// rows. Constant data of the plug-in, reached by the family code through
// anio_descr below.
struct KAnIODescr
{
    quint8 count_is_n;        // 1: the count byte holds the segments; 0: the last index
    quint32 points;           // segments of one linearisation table at most
    quint32 count_address;    // channel 1's segment count byte (channel 2 at +1)
    quint32 table_base[3];    // segment ends, slopes, intercepts
    quint32 gain_address;     // channel 1's ADC gain byte (channel 2 at +1)
    quint8 gain_offset;       // added to a thermocouple or voltage gain step
    quint16 image_length;     // from the image base, CRC included
    const char *sensor_id_key; // file key of a channel's sensor id, set at load
    int sensor_id_row;
    int connection_row;
    quint8 tc_connection;
    quint8 voltage_connection;
    quint8 resistance_connection; // plus the wiring code
    quint8 code_count;
    int codes[3];             // the wiring codes the model offers, in offer order
    quint32 output_range_count;
    int output_range_ids[9];
    float output_band;
    quint32 range_count;      // set at load
    const KSensorRange *ranges;
    // One row of ADC limits (Ohm, gain steps 0 to 3) per entry of codes.
    const quint16 (*adc_limits)[4];
    // Signal limits (mV) of the thermocouple and voltage gain steps 0 to 4.
    const quint16 *signal_thresholds;

    // Makes this the description of the plug-in being loaded, before its
    // parameter rows are built: the file key the rows name a channel's
    // sensor id by, and the count of its range rows.
    void bind(quint32 range_rows);

    // The first range row with that id, or null.
    const KSensorRange *range_of(int id) const;
    // t_max (max) or t_min of the id's row, 0 without a row. A linear
    // resistance input (id 20) wired by a listed code is kept inside what the
    // ADC reads at its largest and smallest gain step.
    double sensor_limit(int id, bool max, int connection_code) const;
    // The id's minimal span, 1 without a row.
    float min_span(int id) const;
    // The ADC limit of a gain step for a wiring code; -1 for a step above 3
    // or a code the model does not list.
    int adc_limit(int connection_code, quint8 gain_step) const;

private:
    int code_position(int connection_code) const;
};

// The description of the plug-in this code is linked into: each converter
// plug-in sets it when it loads. The sensor plug-ins link the characteristic
// code only and leave it null, so nothing binds inside them.
extern const KAnIODescr *anio_descr;

#endif // KANIODESCR_H
