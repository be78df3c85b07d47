// The channel tabs of the converter page: defaults, sensor selection, range
// and threshold checks, wire compensation, filter coefficients, the editor
// slots and the Tools prefill.
#include "kzvrx7xdevice.h"

#include "kaniodescr.h"
#include "kparamdesc.h"
#include "ksensorcontrols.h"
#include "ksensorrange.h"
#include "ksensorref.h"
#include "ksensortexts.h"
#include "kwidgettreeitem.h"
#include "kzvrx7xmath.h"
#include "kzvrx7xproxy.h"
#include "ui_ktools.h"
#include "ui_kzvrx7x.h"

#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <cmath>

namespace {

// Rows of the parameter table that the family reads by index (channel 1;
// channel 2 in the next row).
enum Row {
    sensor_id_row = 0,
    t_max_row = 4,
    t_min_row = 6,
    connection_row = 8,
    tc_comp_row = 10,
    tc_temp_row = 12,
    wire_comp_row = 14,
    wire_r_row = 16,
    ref_points_row = 18,
    ref_offset_row = 20,
    frequency_row = 22,
    glitch_row = 24,
    glitch_size_row = 26,
    filter_row = 28,
    window_row = 30,
    alpha_row = 32,
    beta_row = 34,
    splitting_row = 44,
    output_action_row = 46,
    input_mode_row_index = 50,
    threshold_mode_row = 52,
    threshold_delay_row = 54,
};

using namespace sensor_kind;

int whole(double value)
{
    return int(std::trunc(value));
}

const QString red_style = QStringLiteral("color: red");

void clear_style(QObject *sender)
{
    if (auto *w = qobject_cast<QWidget *>(sender))
        w->setStyleSheet(QString());
}

} // namespace

bool KZVRx7xDevice::stored_limits(int row, double *min, double *max)
{
    if (row < 0 || row >= param_count)
        return false;
    const KParamDesc &p = param_table[row];
    double low = 0, high = 0;
    switch (p.type) {
    case PT_INT8:
        low = -128;
        high = 127;
        break;
    case PT_UINT8:
        high = 255;
        break;
    case PT_INT16:
        low = -32768;
        high = 32767;
        break;
    case PT_UINT16:
        high = 65535;
        break;
    default:
        return false;
    }
    const double a = p.shown_from_stored(low);
    const double b = p.shown_from_stored(high);
    *min = qMin(a, b);
    *max = qMax(a, b);
    return true;
}

bool KZVRx7xDevice::shown_default(int row, double *value)
{
    if (row < 0 || row >= param_count)
        return false;
    const KParamDesc &p = param_table[row];
    *value = p.shown_from_stored(double(p.default_value));
    return true;
}

// Selects a type in a type combo so that its slot runs even when the type is
// already shown: the slot is what selects the type's first characteristic.
void KZVRx7xDevice::set_type_index(QComboBox *combo, int type_index)
{
    if (combo->currentIndex() == type_index)
        emit combo->currentIndexChanged(type_index);
    else
        combo->setCurrentIndex(type_index);
}

// ---- defaults ---------------------------------------------------------------

void KZVRx7xDevice::load_channel_defaults(quint8 channel)
{
    if (channel >= channel_forms.size())
        return;
    Ui::KZVRx7x *f = channel_forms[channel];
    double v = 0;

    if (shown_default(sensor_id_row + channel, &v)) {
        if (KSensorRef *ref = lookupSensor(int(quint16(whole(v)))))
            set_type_index(f->sensorTypeCombo, ref->type_index);
    }
    set_range_limits(channel, KSensorRange::linear_voltage_id, f->v_min_spin, f->v_max_spin, true);
    set_range_limits(channel, KSensorRange::linear_resistance_id, f->r_min_spin, f->r_max_spin, true);

    double t_max = 0, t_min = 0;
    const bool have_max = shown_default(t_max_row + channel, &t_max);
    const bool have_min = shown_default(t_min_row + channel, &t_min);
    if (have_max)
        f->t_max_spin->setValue(whole(t_max));
    if (have_min)
        f->t_min_spin->setValue(whole(t_min));
    if (have_max)
        f->high_threshold_spin->setValue(whole(t_max));
    if (have_min)
        f->low_threshold_spin->setValue(whole(t_min));

    if (shown_default(threshold_mode_row + channel, &v))
        f->threshold_combo->setCurrentIndex(whole(v));
    if (shown_default(input_mode_row_index + channel, &v))
        f->inputCombo->setCurrentIndex(whole(v));
    if (shown_default(tc_temp_row + channel, &v))
        f->tc_temp_spin->setValue(v);
    if (shown_default(connection_row + channel, &v))
        f->conn_combo->setCurrentIndex(whole(v));
    if (shown_default(tc_comp_row + channel, &v))
        f->tc_comp_combo->setCurrentIndex(whole(v));
    if (shown_default(wire_comp_row + channel, &v))
        f->wire_comp_combo->setCurrentIndex(v > 0 ? 1 : 0);
    if (shown_default(wire_r_row + channel, &v))
        f->wire_res_spin->setValue(v);

    // A model whose default splits one channel keeps what the rules chose.
    double split1 = 0, split2 = 0;
    if (shown_default(splitting_row, &split1) && shown_default(splitting_row + 1, &split2) && split1 < 1
        && split2 < 1 && shown_default(splitting_row + channel, &v))
        f->splitting_combo->setCurrentIndex(whole(v));
    if (pages == 2 && !rtd_only)
        f->splitting_combo->setEnabled(true);

    if (shown_default(threshold_delay_row + channel, &v))
        f->threshold_delay_spin->setValue(whole(v));
    if (shown_default(frequency_row + channel, &v))
        f->freq_combo->setCurrentIndex(whole(v));
    if (shown_default(output_action_row + channel, &v))
        f->output_action_combo->setCurrentIndex(whole(v));
    if (shown_default(filter_row + channel, &v))
        f->filter_combo->setCurrentIndex(whole(v));
    if (shown_default(window_row + channel, &v))
        f->avg_window_spin->setValue(whole(v));
    if (shown_default(alpha_row + channel, &v))
        f->ab_alpha_spin->setValue(v);
    if (shown_default(beta_row + channel, &v))
        f->ab_beta_spin->setValue(v);
    if (shown_default(glitch_row + channel, &v))
        f->glitch_combo->setCurrentIndex(whole(v));
    if (shown_default(glitch_size_row + channel, &v))
        f->glitch_duration_spin->setValue(whole(v));

    tree_root->set_visible(true);
}

void KZVRx7xDevice::load_tools_defaults()
{
    if (!tools_ui)
        return;
    Ui::KTOOLS *t = tools_ui;
    double v = 0;
    if (shown_default(sensor_id_row, &v)) {
        if (KSensorRef *ref = lookupSensor(int(quint16(whole(v)))))
            set_type_index(t->sensorTypeCombo, ref->type_index);
    }
    set_range_limits(0, KSensorRange::linear_voltage_id, t->v_min_spin, t->v_max_spin, true);
    set_range_limits(0, KSensorRange::linear_resistance_id, t->r_min_spin, t->r_max_spin, true);
    t->calc_comp_temp_spin->setValue(0);
    if (shown_default(ref_points_row, &v))
        t->ref_point_spin->setValue(whole(v));
    // The factor applies to the stored default (1, that is 0.1 %), the value a
    // fresh device holds, so a reset and a fresh image agree.
    if (ref_offset_row < param_count)
        t->ref_offset_spin->setValue(double(param_table[ref_offset_row].default_value) * 0.1);
    if (tools_tree)
        tools_tree->set_visible(true);
}

// ---- sensor selection -----------------------------------------------------

void KZVRx7xDevice::select_sensor(quint8 channel, int type_index, int char_index)
{
    if (channel >= channel_forms.size() || channel > 1)
        return;
    KSensorChar &chr = channel_chars[channel];
    if (!copy_sensor(chr, type_index, char_index))
        return;
    Ui::KZVRx7x *form = channel_forms[channel];
    fill_sensor_chars(form, chr, type_index, char_index);
    apply_sensor_limits(form, chr);
    param_changed(channel);
    set_threshold_ranges(form, int(chr.data.id));
}

void KZVRx7xDevice::fill_sensor_chars(Ui::KZVRx7x *form, KSensorChar &chr, int type_index, int char_index)
{
    const quint8 channel = (!channel_forms.isEmpty() && form != channel_forms.first()) ? 1 : 0;
    {
        const QSignalBlocker type_blocker(form->sensorTypeCombo);
        const QSignalBlocker char_blocker(form->sensorCharCombo);
        const int kind = fill_sensor_controls(*this, channel, form, chr, type_index, [](int) {});
        if (kind != thermoresistance)
            fill_every_base_position(form->sensor_base_combo);
        form->sensorTypeCombo->setCurrentIndex(type_index);
        form->sensorCharCombo->setCurrentIndex(char_index);
    }
    const QString suffix = QLatin1Char(' ') + unit_text(chr.data.kind);
    form->low_threshold_spin->setSuffix(suffix);
    form->high_threshold_spin->setSuffix(suffix);
    if (proxy)
        proxy->uiEvent(channel);
}

void KZVRx7xDevice::apply_sensor_limits(Ui::KZVRx7x *form, const KSensorChar &chr)
{
    form->conn_combo->setEnabled(true);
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
    form->t_max_spin->setMaximum(max);
    form->t_max_spin->setMinimum(min);
    form->t_min_spin->setMaximum(max);
    form->t_min_spin->setMinimum(min);
    form->t_max_spin->setValue(max);
    form->t_min_spin->setValue(min);
}

// A voltage or resistance input has no temperature range, but its channel
// still stores the two temperature rows, hidden. Their limits must not hang
// on the temperature sensor the channel had before: a fresh page reading what
// this page wrote would clamp a value this page kept (a thermocouple's 1200
// under the default thermometer's 450) and write another one back. So they
// take every value the rows can store, and the values stay.
void KZVRx7xDevice::open_temperature_limits(Ui::KZVRx7x *form)
{
    const int channel = channel_forms.indexOf(form);
    double min = 0, max = 0;
    if (channel < 0 || !stored_limits(t_max_row + channel, &min, &max))
        return;
    for (QDoubleSpinBox *spin : {form->t_max_spin, form->t_min_spin}) {
        // Widening never moves a value, so no slot runs.
        spin->setMaximum(qMax(max, spin->maximum()));
        spin->setMinimum(qMin(min, spin->minimum()));
    }
}

// ---- ranges and thresholds --------------------------------------------------

void KZVRx7xDevice::range_of_sensor(const Ui::KZVRx7x *form, int sensor_id, float *min, float *max)
{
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
    const float span = anio_descr ? anio_descr->min_span(sensor_id) : 1.0f;
    return max - min >= span;
}

void KZVRx7xDevice::set_threshold_ranges(Ui::KZVRx7x *form, int sensor_id)
{
    float min = 0, max = 0;
    range_of_sensor(form, sensor_id, &min, &max);
    int low = 0, high = 0;
    threshold_limits(min, max, &low, &high);
    form->low_threshold_spin->setRange(low, high);
    form->high_threshold_spin->setRange(low, high);
}

void KZVRx7xDevice::check_thresholds(QSpinBox *high, QSpinBox *low)
{
    // Only what the tree shows counts: a threshold the mode hides is no fault.
    const bool marked = !high->isHidden() && !low->isHidden() && thresholds_crossed(low->value(), high->value());
    high->setStyleSheet(marked ? red_style : QString());
    low->setStyleSheet(marked ? red_style : QString());
}

// ---- wire compensation and the filter ----------------------------------------

void KZVRx7xDevice::wire_res_to_temp(Ui::KZVRx7x *form, double resistance)
{
    const int channel = channel_forms.indexOf(form);
    if (channel < 0 || channel > 1)
        return;
    const float t = float(form->t_min_spin->value());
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
    float alpha = 0, beta = 0;
    ab_filter_coefficients(power, &alpha, &beta);
    form->ab_alpha_spin->setValue(double(alpha));
    form->ab_beta_spin->setValue(double(beta));
}

void KZVRx7xDevice::clear_idle_splitting()
{
    for (int channel = 0; channel < inputs && channel < channel_forms.size(); ++channel) {
        Ui::KZVRx7x *f = channel_forms[channel];
        if (f->inputCombo->currentIndex() == 0)
            f->splitting_combo->setCurrentIndex(0);
    }
}

// ---- editor slots -------------------------------------------------------------

template <class Member> int KZVRx7xDevice::sender_channel(Member editor, const char *name) const
{
    QObject *from = sender();
    for (int i = 0; i < channel_forms.size(); ++i)
        if (from && channel_forms[i]->*editor == from)
            return i;
    qDebug() << "ui nof found for widget" << name;
    return -1;
}

int KZVRx7xDevice::range_sender_channel(QDoubleSpinBox *Ui::KZVRx7x::*max_spin,
                                        QDoubleSpinBox *Ui::KZVRx7x::*min_spin, const char *name) const
{
    QObject *from = sender();
    for (int i = 0; i < channel_forms.size(); ++i)
        if (from && (channel_forms[i]->*max_spin == from || channel_forms[i]->*min_spin == from))
            return i;
    qDebug() << "ui nof found for widget" << name;
    return -1;
}

void KZVRx7xDevice::inputChanged(int index)
{
    int channel = sender_channel(&Ui::KZVRx7x::inputCombo, "inputCombo");
    if (channel < 0)
        channel = 0;
    // Nothing of the additional view applies to an input that is off.
    if (index == 0)
        tree_root->set_value_index(0);
    param_changed(channel);
}

void KZVRx7xDevice::sensorTypeChanged(int index)
{
    int channel = sender_channel(&Ui::KZVRx7x::sensorTypeCombo, "sensorTypeCombo");
    if (channel < 0)
        channel = 0;
    select_sensor(quint8(channel), index, 0);
}

void KZVRx7xDevice::sensorCharChanged(int index)
{
    const int channel = sender_channel(&Ui::KZVRx7x::sensorCharCombo, "sensorCharCombo");
    if (channel < 0)
        return;
    select_sensor(quint8(channel), channel_forms[channel]->sensorTypeCombo->currentIndex(), index);
}

void KZVRx7xDevice::sensor_base_changed(int index)
{
    const int channel = sender_channel(&Ui::KZVRx7x::sensor_base_combo, "sensor_base_combo");
    if (channel < 0 || channel > 1)
        return;
    Ui::KZVRx7x *f = channel_forms[channel];
    comboPosTo_TR_base(index, channel_chars[channel]);
    clear_style(sender());
    wire_temp_to_res(f, f->wire_temp_spin->value());
    param_changed(channel);
}

void KZVRx7xDevice::range_limit_changed(int channel, int sensor_id, QDoubleSpinBox *min_spin,
                                        QDoubleSpinBox *max_spin)
{
    Ui::KZVRx7x *f = channel_forms[channel];
    const QString style = range_span_ok(f, sensor_id) ? QString() : red_style;
    min_spin->setStyleSheet(style);
    max_spin->setStyleSheet(style);
    param_changed(channel);
    set_threshold_ranges(f, sensor_id);
}

void KZVRx7xDevice::tLimitChanged(double)
{
    const int channel = range_sender_channel(&Ui::KZVRx7x::t_max_spin, &Ui::KZVRx7x::t_min_spin, "t_min_spin");
    if (channel < 0 || channel > 1)
        return;
    Ui::KZVRx7x *f = channel_forms[channel];
    range_limit_changed(channel, int(channel_chars[channel].data.id), f->t_min_spin, f->t_max_spin);
}

void KZVRx7xDevice::vLimitChanged(double)
{
    const int channel = range_sender_channel(&Ui::KZVRx7x::v_max_spin, &Ui::KZVRx7x::v_min_spin, "v_min_spin");
    if (channel < 0)
        return;
    Ui::KZVRx7x *f = channel_forms[channel];
    range_limit_changed(channel, KSensorRange::linear_voltage_id, f->v_min_spin, f->v_max_spin);
}

void KZVRx7xDevice::rLimitChanged(double)
{
    const int channel = range_sender_channel(&Ui::KZVRx7x::r_max_spin, &Ui::KZVRx7x::r_min_spin, "r_min_spin");
    if (channel < 0)
        return;
    Ui::KZVRx7x *f = channel_forms[channel];
    range_limit_changed(channel, KSensorRange::linear_resistance_id, f->r_min_spin, f->r_max_spin);
}

void KZVRx7xDevice::conn_type_changed(int)
{
    const int channel = sender_channel(&Ui::KZVRx7x::conn_combo, "conn_combo");
    if (channel < 0)
        return;
    clear_style(sender());
    Ui::KZVRx7x *f = channel_forms[channel];
    const int type_index = f->sensorTypeCombo->currentIndex();
    const int char_index = f->sensorCharCombo->currentIndex();
    const KSensorRef *ref = lookupSensor(type_index, char_index);
    // A resistance input's limits depend on its wiring: select it again.
    if (ref && ref->chr->data.kind == resistance)
        select_sensor(quint8(channel), type_index, char_index);
    else
        param_changed(channel);
}

void KZVRx7xDevice::wire_comp_changed(int)
{
    const int channel = sender_channel(&Ui::KZVRx7x::wire_comp_combo, "wire_comp_combo");
    if (channel < 0)
        return;
    clear_style(sender());
    param_changed(channel);
}

void KZVRx7xDevice::wire_res_changed(double value)
{
    const int channel = sender_channel(&Ui::KZVRx7x::wire_res_spin, "wire_res_spin");
    if (channel < 0)
        return;
    wire_res_to_temp(channel_forms[channel], value);
    param_changed(channel);
}

void KZVRx7xDevice::wire_temp_changed(double value)
{
    const int channel = sender_channel(&Ui::KZVRx7x::wire_temp_spin, "wire_temp_spin");
    if (channel < 0)
        return;
    wire_temp_to_res(channel_forms[channel], value);
    param_changed(channel);
}

void KZVRx7xDevice::tc_comp_changed(int)
{
    const int channel = sender_channel(&Ui::KZVRx7x::tc_comp_combo, "tc_comp_combo");
    if (channel < 0)
        return;
    clear_style(sender());
    param_changed(channel);
}

void KZVRx7xDevice::tc_temp_changed(double)
{
    param_changed(-1);
}

void KZVRx7xDevice::out_changed(int)
{
    const int channel = sender_channel(&Ui::KZVRx7x::out_combo, "out_combo");
    if (channel < 0)
        return;
    clear_style(sender());
    param_changed(channel);
}

void KZVRx7xDevice::freq_changed(int)
{
    param_changed(-1);
}

void KZVRx7xDevice::output_action_changed(int)
{
    const int channel = sender_channel(&Ui::KZVRx7x::output_action_combo, "output_action_combo");
    if (channel < 0)
        return;
    clear_style(sender());
    param_changed(channel);
}

void KZVRx7xDevice::filter_changed(int)
{
    const int channel = sender_channel(&Ui::KZVRx7x::filter_combo, "filter_combo");
    if (channel < 0)
        return;
    clear_style(sender());
    param_changed(channel);
}

void KZVRx7xDevice::avg_window_changed(int)
{
    param_changed(-1);
}

void KZVRx7xDevice::ab_power_changed(int value)
{
    const int channel = sender_channel(&Ui::KZVRx7x::ab_power_spin, "ab_power_spin");
    if (channel < 0)
        return;
    update_ab_params(channel_forms[channel], value);
    param_changed(channel);
}

void KZVRx7xDevice::ab_alpha_changed(double)
{
    param_changed(-1);
}

void KZVRx7xDevice::ab_beta_changed(double)
{
    param_changed(-1);
}

void KZVRx7xDevice::glitch_changed(int)
{
    param_changed(-1);
}

void KZVRx7xDevice::glitch_duration_changed(int)
{
    param_changed(-1);
}

// The threshold pair never crosses by the user's hand: the one that is
// passed moves along. Both stay quiet meanwhile; the page is marked modified
// by their own connection.
void KZVRx7xDevice::low_thr_changed(int value)
{
    const int channel = sender_channel(&Ui::KZVRx7x::low_threshold_spin, "low_threshold_spin");
    if (channel < 0)
        return;
    Ui::KZVRx7x *f = channel_forms[channel];
    const QSignalBlocker high_blocker(f->high_threshold_spin);
    const QSignalBlocker low_blocker(f->low_threshold_spin);
    if (f->high_threshold_spin->value() < value)
        f->high_threshold_spin->setValue(value);
    check_thresholds(f->high_threshold_spin, f->low_threshold_spin);
}

void KZVRx7xDevice::high_thr_changed(int value)
{
    const int channel = sender_channel(&Ui::KZVRx7x::high_threshold_spin, "high_threshold_spin");
    if (channel < 0)
        return;
    Ui::KZVRx7x *f = channel_forms[channel];
    const QSignalBlocker high_blocker(f->high_threshold_spin);
    const QSignalBlocker low_blocker(f->low_threshold_spin);
    if (f->low_threshold_spin->value() > value)
        f->low_threshold_spin->setValue(value);
    check_thresholds(f->high_threshold_spin, f->low_threshold_spin);
}

void KZVRx7xDevice::threshold_mode_changed(int)
{
    const int channel = sender_channel(&Ui::KZVRx7x::threshold_combo, "threshold_combo");
    param_changed(-1);
    if (channel < 0)
        return;
    Ui::KZVRx7x *f = channel_forms[channel];
    check_thresholds(f->high_threshold_spin, f->low_threshold_spin);
}

void KZVRx7xDevice::splitting_changed(int)
{
    const int channel = sender_channel(&Ui::KZVRx7x::splitting_combo, "splitting_combo");
    if (channel < 0)
        return;
    clear_style(sender());
    param_changed(channel);
}

// ---- the Tools tab ---------------------------------------------------------------

void KZVRx7xDevice::tabChanged(int index)
{
    const int tools = tools_tab_index();
    if (tools != previous_tab && tools == index && previous_tab != -1) {
        const int channel = tools == 0 ? previous_tab - 1 : previous_tab;
        if (channel >= 0 && channel < channel_forms.size())
            prefill_tools(channel);
    }
    previous_tab = index;
    tree_root->set_visible(true);
}

// Entering the Tools tab from a channel tab starts the calculator on that
// channel's sensor, ranges and output.
void KZVRx7xDevice::prefill_tools(int channel)
{
    if (!tools_ui)
        return;
    Ui::KZVRx7x *f = channel_forms[channel];
    Ui::KTOOLS *t = tools_ui;
    auto take_range = [](QDoubleSpinBox *to, const QDoubleSpinBox *from) {
        to->setRange(from->minimum(), from->maximum());
        to->setValue(from->value());
    };
    if (f->inputCombo->currentIndex() != 0) {
        t->sensorTypeCombo->setCurrentText(f->sensorTypeCombo->currentText());
        t->sensorCharCombo->setCurrentText(f->sensorCharCombo->currentText());
        t->sensor_base_combo->setCurrentText(f->sensor_base_combo->currentText());
        if (channel <= 1 && range_span_ok(f, int(channel_chars[channel].data.id))) {
            take_range(t->t_max_spin, f->t_max_spin);
            take_range(t->t_min_spin, f->t_min_spin);
        }
        if (range_span_ok(f, KSensorRange::linear_voltage_id)) {
            take_range(t->v_max_spin, f->v_max_spin);
            take_range(t->v_min_spin, f->v_min_spin);
        }
        if (range_span_ok(f, KSensorRange::linear_resistance_id)) {
            take_range(t->r_max_spin, f->r_max_spin);
            take_range(t->r_min_spin, f->r_min_spin);
        }
    }
    t->out_combo->setCurrentText(f->out_combo->currentText());
}
