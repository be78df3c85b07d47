// The sensor of a converter channel tab: selecting it, the ranges it
// allows, and what follows from it (wire compensation, filter coefficients).
#include "kzvrx7xdevice.h"

#include "kaniodescr.h"
#include "ksensorcontrols.h"
#include "ksensorrange.h"
#include "ksensortexts.h"
#include "kzvrx7xmath.h"
#include "kzvrx7xproxy.h"
#include "ui_kzvrx7x.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalBlocker>
#include <QSpinBox>

using namespace sensor_kind;

// ---- sensor selection -----------------------------------------------------

void KZVRx7xDevice::select_sensor(quint8 channel, int type_index, int char_index)
{
    // Changing this file needs the built forms, because every step below reads and writes a
    // channel form directly.
    Q_ASSERT(is_built());
    if (channel >= channel_forms.size() || channel > 1)
        return;
    // The channel's characteristic is edited in place, so everything below reads the newly
    // selected sensor from chr.
    KSensorChar &chr = channel_chars[channel];
    // When copy_sensor returns false, the method stops before touching the form or the thresholds.
    if (!copy_sensor(chr, type_index, char_index))
        return;
    Ui::KZVRx7x *form = channel_forms[channel];
    fill_sensor_chars(form, chr, type_index, char_index);
    apply_sensor_limits(form, chr);
    param_changed(channel);
    // Thresholds are ranged last because range_of_sensor reads the temperature limits that
    // apply_sensor_limits has just reset to the sensor's range.
    set_threshold_ranges(form, int(chr.data.id));
}

void KZVRx7xDevice::fill_sensor_chars(Ui::KZVRx7x *form, KSensorChar &chr, int type_index, int char_index)
{
    // Any form other than the first counts as channel 1, so only two channels are told apart; an
    // empty list gives 0.
    const quint8 channel = (!channel_forms.isEmpty() && form != channel_forms.first()) ? 1 : 0;
    {
        // Both combos are refilled and reselected with their signals blocked, so none of this
        // emits an index change.
        const QSignalBlocker type_blocker(form->sensorTypeCombo);
        const QSignalBlocker char_blocker(form->sensorCharCombo);
        const int kind = fill_sensor_controls(*this, channel, form, chr, type_index, [](int) {});
        if (kind != thermoresistance)
            fill_every_base_position(form->sensor_base_combo);
        form->sensorTypeCombo->setCurrentIndex(type_index);
        form->sensorCharCombo->setCurrentIndex(char_index);
    }
    // Both threshold spins take the unit text of the sensor kind, after a space.
    const QString suffix = QLatin1Char(' ') + unit_text(chr.data.kind);
    form->low_threshold_spin->setSuffix(suffix);
    form->high_threshold_spin->setSuffix(suffix);
    // The proxy is optional; when present, it hears of the channel only once the form is filled.
    if (proxy)
        proxy->uiEvent(channel);
}

void KZVRx7xDevice::apply_sensor_limits(Ui::KZVRx7x *form, const KSensorChar &chr)
{
    form->conn_combo->setEnabled(true);
    // The connection combo is enabled even for an id lookupSensor does not know; the other
    // controls are then left as they were.
    if (!lookupSensor(int(chr.data.id)))
        return;
    form->sensor_base_combo->setEnabled(true);
    form->t_max_spin->setEnabled(true);
    form->t_min_spin->setEnabled(true);
    if (chr.data.kind != thermoresistance && chr.data.kind != thermocouple) {
        open_temperature_limits(form);
        return;
    }
    // Without a range row the limits count as 0 .. 1.
    const double max = chr.range ? double(chr.range->t_max) : 1.0;
    const double min = chr.range ? double(chr.range->t_min) : 0.0;
    // On each spin the maximum goes in before the minimum, and the values then sit at the range
    // ends: a range of -50 .. 150 gives t_max 150 and t_min -50.
    form->t_max_spin->setMaximum(max);
    form->t_max_spin->setMinimum(min);
    form->t_min_spin->setMaximum(max);
    form->t_min_spin->setMinimum(min);
    form->t_max_spin->setValue(max);
    form->t_min_spin->setValue(min);
}

// ---- ranges and thresholds --------------------------------------------------

void KZVRx7xDevice::range_of_sensor(const Ui::KZVRx7x *form, int sensor_id, float *min, float *max)
{
    // The id picks the spins: the two linear ids read their own limits, id 0 gives 0 .. 0, and
    // every other id is read as a temperature range.
    switch (sensor_id) {
    case KSensorRange::linear_voltage_id:
        *min = float(form->v_min_spin->value());
        *max = float(form->v_max_spin->value());
        break;
    case KSensorRange::linear_resistance_id:
        *min = float(form->r_min_spin->value());
        *max = float(form->r_max_spin->value());
        break;
    case 0:
        *min = 0.0f;
        *max = 0.0f;
        break;
    default:
        *min = float(form->t_min_spin->value());
        *max = float(form->t_max_spin->value());
        break;
    }
}

bool KZVRx7xDevice::active_range(quint8 channel, float *min, float *max) const
{
    if (channel >= channel_forms.size() || channel > 1)
        return false;
    const Ui::KZVRx7x *form = channel_forms[channel];
    // The choice goes by kind, not by id; an unknown kind returns false and leaves min and max as
    // the caller set them.
    switch (channel_chars[channel].data.kind) {
    case voltage:
        range_of_sensor(form, KSensorRange::linear_voltage_id, min, max);
        return true;
    case resistance:
        range_of_sensor(form, KSensorRange::linear_resistance_id, min, max);
        return true;
    case thermoresistance:
    case thermocouple:
        *min = float(form->t_min_spin->value());
        *max = float(form->t_max_spin->value());
        return true;
    default:
        return false;
    }
}

bool KZVRx7xDevice::range_span_ok(const Ui::KZVRx7x *form, int sensor_id) const
{
    if (!form)
        return false;
    float min = 0, max = 0;
    range_of_sensor(form, sensor_id, &min, &max);
    // Without a descriptor the span needed is 1, so a voltage range of 0 .. 0.5 then fails the
    // check.
    const float span = anio_descr ? anio_descr->min_span(sensor_id) : 1.0f;
    return max - min >= span;
}

void KZVRx7xDevice::set_threshold_ranges(Ui::KZVRx7x *form, int sensor_id)
{
    float min = 0, max = 0;
    range_of_sensor(form, sensor_id, &min, &max);
    int low = 0, high = 0;
    // Both spins get the same truncated limits; for example, 0.5 .. 99.9 gives 0 .. 99.
    threshold_limits(min, max, &low, &high);
    form->low_threshold_spin->setRange(low, high);
    form->high_threshold_spin->setRange(low, high);
}

// ---- wire compensation and the filter ----------------------------------------

void KZVRx7xDevice::wire_res_to_temp(Ui::KZVRx7x *form, double resistance)
{
    const int channel = channel_forms.indexOf(form);
    // A form outside the list, or past the second, returns without a change.
    if (channel < 0 || channel > 1)
        return;
    const float t = float(form->t_min_spin->value());
    // Only the temperature spin is set, with its signals blocked, so this conversion emits no
    // valueChanged of it.
    const QSignalBlocker blocker(form->wire_temp_spin);
    form->wire_temp_spin->setValue(::wire_res_to_temp(channel_chars[channel], t, resistance));
}

void KZVRx7xDevice::wire_temp_to_res(Ui::KZVRx7x *form, double temperature)
{
    const int channel = channel_forms.indexOf(form);
    if (channel < 0 || channel > 1)
        return;
    const float t = float(form->t_min_spin->value());
    const QSignalBlocker blocker(form->wire_res_spin);
    form->wire_res_spin->setValue(::wire_temp_to_res(channel_chars[channel], t, temperature));
}

void KZVRx7xDevice::update_ab_params(Ui::KZVRx7x *form, int power)
{
    // Unlike the wire spins, alpha and beta are set with their signals open.
    float alpha = 0, beta = 0;
    ab_filter_coefficients(power, &alpha, &beta);
    form->ab_alpha_spin->setValue(double(alpha));
    form->ab_beta_spin->setValue(double(beta));
}

void KZVRx7xDevice::clear_idle_splitting()
{
    // The loop covers channels that have both an input and a form; an input combo at index 0
    // resets that channel's splitting to index 0.
    for (int channel = 0; channel < inputs && channel < channel_forms.size(); ++channel) {
        Ui::KZVRx7x *f = channel_forms[channel];
        if (f->inputCombo->currentIndex() == 0)
            f->splitting_combo->setCurrentIndex(0);
    }
}
