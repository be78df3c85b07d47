// The defaults of the converter page: what a channel tab and the Tools tab
// show before anything is read or loaded, and the limits the stored rows
// give the editors.
#include "kzvrx7xdevice.h"

#include "kparamdesc.h"
#include "ksensorchar.h"
#include "ksensorcharentry.h"
#include "ksensorrange.h"
#include "ksensorref.h"
#include "kwidgettreeitem.h"
#include "ui_ktools.h"
#include "ui_kzvrx7x.h"

#include <QComboBox>
#include <QDoubleSpinBox>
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

int whole(double value)
{
    return int(std::trunc(value));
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

// A temperature limit that a file leaves out, or gives no number, is what
// choosing the file's sensor puts there on a fresh page: a thermoresistance
// or a thermocouple brings its range row's ends, as selecting it does. The
// fresh page's limits, narrowed into that range, would not be the sensor's
// (a thermocouple J would get -210 .. 150), and might be too close together
// to save or write. The fresh page's own sensor needs no choosing and keeps
// the fresh page's limits, as Reset defaults gives them; a linear input
// leaves the temperature limits as they are, and its own limits keep the
// fresh page's, which the load fits into the input's range. The thresholds
// keep the fresh page's values within the limits, as choosing a sensor
// leaves them. The channel's sensor is the one the file chose: the load
// applies it before either walk, so a limit meets the file's sensor, not
// the one the page showed, wherever the walk reaches it.
void KZVRx7xDevice::absent_row_value(QWidget *editor, int param_index, float *value)
{
    KAnIODevice::absent_row_value(editor, param_index, value);
    const bool max = param_index == t_max_row || param_index == t_max_row + 1;
    const bool min = param_index == t_min_row || param_index == t_min_row + 1;
    if (!max && !min)
        return;
    const int channel = param_index - (max ? t_max_row : t_min_row);
    if (channel >= channel_forms.size() || channel > 1)
        return;
    const KSensorChar &chr = channel_chars[channel];
    if (chr.data.kind != sensor_kind::thermoresistance && chr.data.kind != sensor_kind::thermocouple)
        return;
    double fresh_id = 0;
    if (shown_default(sensor_id_row + channel, &fresh_id)) {
        const KSensorRef *fresh = lookupSensor(int(quint16(whole(fresh_id))));
        if (fresh && fresh->chr->data.id == chr.data.id)
            return;
    }
    // Without a range row the limits count as 0 .. 1, as selecting it gives.
    const double limit = chr.range ? double(max ? chr.range->t_max : chr.range->t_min) : (max ? 1.0 : 0.0);
    *value = float(param_table[param_index].stored_from_shown(limit));
}

// ---- defaults ---------------------------------------------------------------

void KZVRx7xDevice::load_channel_defaults(quint8 channel)
{
    Q_ASSERT(is_built());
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
    Q_ASSERT(is_built());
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
