// The editor slots of the converter channel tabs, the threshold marks they
// keep, and the Tools prefill on entering the Tools tab.
#include "kzvrx7xdevice.h"

#include "kaniodescr.h"
#include "kparamdesc.h"
#include "kparamwidgets.h"
#include "ksensorrange.h"
#include "ksensorref.h"
#include "kwidgettreeitem.h"
#include "kzvrx7xmath.h"
#include "kzvrx7xproxy.h"
#include "ui_ktools.h"
#include "ui_kzvrx7x.h"

#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QSpinBox>

namespace {

using namespace sensor_kind;

const QString red_style = QStringLiteral("color: red");

void clear_style(QObject *sender)
{
    auto *w = qobject_cast<QWidget *>(sender);
    if (w && !w->styleSheet().isEmpty())
        w->setStyleSheet(QString());
}

bool has_value_mark(const QWidget *editor)
{
    return editor->styleSheet() == QLatin1String(out_of_range_style);
}

// The page's own marks (a span too narrow, crossed thresholds) come and go
// with the page's state, but never over the mark of a value read or loaded
// that the editor could not hold: that one tells the user the editor shows
// something else than the device or the file holds, and an unchanged write
// would store what it shows. It goes only when the editor takes a new value.
void set_page_mark(QWidget *editor, bool marked)
{
    const QString style = marked ? red_style : QString();
    // A style sheet set anew polishes the editor again, even when unchanged.
    if (has_value_mark(editor) || editor->styleSheet() == style)
        return;
    editor->setStyleSheet(style);
}

// The editor that changed holds a new value: a mark its old value earned is
// gone (a read or a load marks the value it puts in after this runs).
void drop_value_mark(QObject *sender)
{
    auto *w = qobject_cast<QWidget *>(sender);
    if (w && has_value_mark(w))
        w->setStyleSheet(QString());
}

} // namespace

// ---- thresholds ---------------------------------------------------------------

void KZVRx7xDevice::check_thresholds(QSpinBox *high, QSpinBox *low)
{
    // Only what the tree shows counts: a threshold the mode hides is no fault.
    const bool marked = !high->isHidden() && !low->isHidden() && thresholds_crossed(low->value(), high->value());
    set_page_mark(high, marked);
    set_page_mark(low, marked);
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
    if (!is_built())
        return;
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
    if (!is_built())
        return;
    int channel = sender_channel(&Ui::KZVRx7x::sensorTypeCombo, "sensorTypeCombo");
    if (channel < 0)
        channel = 0;
    select_sensor(quint8(channel), index, 0);
}

void KZVRx7xDevice::sensorCharChanged(int index)
{
    if (!is_built())
        return;
    const int channel = sender_channel(&Ui::KZVRx7x::sensorCharCombo, "sensorCharCombo");
    if (channel < 0)
        return;
    select_sensor(quint8(channel), channel_forms[channel]->sensorTypeCombo->currentIndex(), index);
}

void KZVRx7xDevice::sensor_base_changed(int index)
{
    if (!is_built())
        return;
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
    drop_value_mark(sender());
    const bool narrow = !range_span_ok(f, sensor_id);
    set_page_mark(min_spin, narrow);
    set_page_mark(max_spin, narrow);
    param_changed(channel);
    set_threshold_ranges(f, sensor_id);
}

// The span marks of all three pairs of limits as their values stand now. A
// read or a load sets the limits one by one and each change marks its pair
// as it finds it then; a pair the walk does not change would keep an earlier
// mark. A limit marked for a value it could not hold keeps that mark.
void KZVRx7xDevice::mark_range_spans(int channel)
{
    if (channel < 0 || channel > 1 || channel >= channel_forms.size())
        return;
    Ui::KZVRx7x *f = channel_forms[channel];
    const struct
    {
        int sensor_id;
        QDoubleSpinBox *min_spin;
        QDoubleSpinBox *max_spin;
    } pairs[] = {
        {int(channel_chars[channel].data.id), f->t_min_spin, f->t_max_spin},
        {KSensorRange::linear_voltage_id, f->v_min_spin, f->v_max_spin},
        {KSensorRange::linear_resistance_id, f->r_min_spin, f->r_max_spin},
    };
    for (const auto &pair : pairs) {
        const bool narrow = !range_span_ok(f, pair.sensor_id);
        set_page_mark(pair.min_spin, narrow);
        set_page_mark(pair.max_spin, narrow);
    }
}

void KZVRx7xDevice::tLimitChanged(double)
{
    if (!is_built())
        return;
    const int channel = range_sender_channel(&Ui::KZVRx7x::t_max_spin, &Ui::KZVRx7x::t_min_spin, "t_min_spin");
    if (channel < 0 || channel > 1)
        return;
    Ui::KZVRx7x *f = channel_forms[channel];
    range_limit_changed(channel, int(channel_chars[channel].data.id), f->t_min_spin, f->t_max_spin);
}

void KZVRx7xDevice::vLimitChanged(double)
{
    if (!is_built())
        return;
    const int channel = range_sender_channel(&Ui::KZVRx7x::v_max_spin, &Ui::KZVRx7x::v_min_spin, "v_min_spin");
    if (channel < 0)
        return;
    Ui::KZVRx7x *f = channel_forms[channel];
    range_limit_changed(channel, KSensorRange::linear_voltage_id, f->v_min_spin, f->v_max_spin);
}

void KZVRx7xDevice::rLimitChanged(double)
{
    if (!is_built())
        return;
    const int channel = range_sender_channel(&Ui::KZVRx7x::r_max_spin, &Ui::KZVRx7x::r_min_spin, "r_min_spin");
    if (channel < 0)
        return;
    Ui::KZVRx7x *f = channel_forms[channel];
    range_limit_changed(channel, KSensorRange::linear_resistance_id, f->r_min_spin, f->r_max_spin);
}

void KZVRx7xDevice::conn_type_changed(int)
{
    if (!is_built())
        return;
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
    if (!is_built())
        return;
    const int channel = sender_channel(&Ui::KZVRx7x::wire_comp_combo, "wire_comp_combo");
    if (channel < 0)
        return;
    clear_style(sender());
    param_changed(channel);
}

void KZVRx7xDevice::wire_res_changed(double value)
{
    if (!is_built())
        return;
    const int channel = sender_channel(&Ui::KZVRx7x::wire_res_spin, "wire_res_spin");
    if (channel < 0)
        return;
    wire_res_to_temp(channel_forms[channel], value);
    param_changed(channel);
}

void KZVRx7xDevice::wire_temp_changed(double value)
{
    if (!is_built())
        return;
    const int channel = sender_channel(&Ui::KZVRx7x::wire_temp_spin, "wire_temp_spin");
    if (channel < 0)
        return;
    wire_temp_to_res(channel_forms[channel], value);
    param_changed(channel);
}

void KZVRx7xDevice::tc_comp_changed(int)
{
    if (!is_built())
        return;
    const int channel = sender_channel(&Ui::KZVRx7x::tc_comp_combo, "tc_comp_combo");
    if (channel < 0)
        return;
    clear_style(sender());
    param_changed(channel);
}

void KZVRx7xDevice::tc_temp_changed(double)
{
    if (!is_built())
        return;
    param_changed(-1);
}

void KZVRx7xDevice::out_changed(int)
{
    if (!is_built())
        return;
    const int channel = sender_channel(&Ui::KZVRx7x::out_combo, "out_combo");
    if (channel < 0)
        return;
    clear_style(sender());
    param_changed(channel);
}

void KZVRx7xDevice::freq_changed(int)
{
    if (!is_built())
        return;
    param_changed(-1);
}

void KZVRx7xDevice::output_action_changed(int)
{
    if (!is_built())
        return;
    const int channel = sender_channel(&Ui::KZVRx7x::output_action_combo, "output_action_combo");
    if (channel < 0)
        return;
    clear_style(sender());
    param_changed(channel);
}

void KZVRx7xDevice::filter_changed(int)
{
    if (!is_built())
        return;
    const int channel = sender_channel(&Ui::KZVRx7x::filter_combo, "filter_combo");
    if (channel < 0)
        return;
    clear_style(sender());
    param_changed(channel);
}

void KZVRx7xDevice::avg_window_changed(int)
{
    if (!is_built())
        return;
    param_changed(-1);
}

void KZVRx7xDevice::ab_power_changed(int value)
{
    if (!is_built())
        return;
    const int channel = sender_channel(&Ui::KZVRx7x::ab_power_spin, "ab_power_spin");
    if (channel < 0)
        return;
    update_ab_params(channel_forms[channel], value);
    param_changed(channel);
}

void KZVRx7xDevice::ab_alpha_changed(double)
{
    if (!is_built())
        return;
    param_changed(-1);
}

void KZVRx7xDevice::ab_beta_changed(double)
{
    if (!is_built())
        return;
    param_changed(-1);
}

void KZVRx7xDevice::glitch_changed(int)
{
    if (!is_built())
        return;
    param_changed(-1);
}

void KZVRx7xDevice::glitch_duration_changed(int)
{
    if (!is_built())
        return;
    param_changed(-1);
}

// The threshold pair never crosses by the user's hand: the one that is
// passed moves along. Both stay quiet meanwhile; the page is marked modified
// by their own connection.
void KZVRx7xDevice::low_thr_changed(int value)
{
    if (!is_built())
        return;
    const int channel = sender_channel(&Ui::KZVRx7x::low_threshold_spin, "low_threshold_spin");
    if (channel < 0)
        return;
    drop_value_mark(sender());
    Ui::KZVRx7x *f = channel_forms[channel];
    const QSignalBlocker high_blocker(f->high_threshold_spin);
    const QSignalBlocker low_blocker(f->low_threshold_spin);
    if (f->high_threshold_spin->value() < value)
        f->high_threshold_spin->setValue(value);
    check_thresholds(f->high_threshold_spin, f->low_threshold_spin);
}

void KZVRx7xDevice::high_thr_changed(int value)
{
    if (!is_built())
        return;
    const int channel = sender_channel(&Ui::KZVRx7x::high_threshold_spin, "high_threshold_spin");
    if (channel < 0)
        return;
    drop_value_mark(sender());
    Ui::KZVRx7x *f = channel_forms[channel];
    const QSignalBlocker high_blocker(f->high_threshold_spin);
    const QSignalBlocker low_blocker(f->low_threshold_spin);
    if (f->low_threshold_spin->value() > value)
        f->low_threshold_spin->setValue(value);
    check_thresholds(f->high_threshold_spin, f->low_threshold_spin);
}

void KZVRx7xDevice::threshold_mode_changed(int)
{
    if (!is_built())
        return;
    const int channel = sender_channel(&Ui::KZVRx7x::threshold_combo, "threshold_combo");
    param_changed(-1);
    if (channel < 0)
        return;
    Ui::KZVRx7x *f = channel_forms[channel];
    check_thresholds(f->high_threshold_spin, f->low_threshold_spin);
}

void KZVRx7xDevice::splitting_changed(int)
{
    if (!is_built())
        return;
    const int channel = sender_channel(&Ui::KZVRx7x::splitting_combo, "splitting_combo");
    if (channel < 0)
        return;
    clear_style(sender());
    param_changed(channel);
}

// ---- the Tools tab ---------------------------------------------------------------

void KZVRx7xDevice::tabChanged(int index)
{
    if (!is_built())
        return;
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
