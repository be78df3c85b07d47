#ifndef KSENSORCONTROLS_H
#define KSENSORCONTROLS_H

#include "kaniodevice.h"
#include "ksensorrange.h"
#include "ksensorref.h"

#include <QComboBox>
#include <QDoubleSpinBox>

// The sensor controls of a form that names them as a channel page and the
// Tools page both do. For one sensor type: its characteristics into the
// characteristic combo, in list order; the temperature step; the base
// resistances of a thermoresistance; the model's limits of a voltage or a
// resistance input. on_kind(kind) runs once the kind is known, before any
// range editor changes. Returns the kind the type holds (chr's kind for a type
// without characteristics). Holding back the combos' signals is the caller's.
template <class Form, class OnKind>
int fill_sensor_controls(KAnIODevice &page, quint8 channel, Form *form, const KSensorChar &chr,
                         int type_index, OnKind on_kind)
{
    using namespace sensor_kind;

    int kind = chr.data.kind;
    form->sensorCharCombo->clear();
    for (const KSensorRef *entry : qAsConst(*page.sensors)) {
        if (entry->type_index != type_index)
            continue;
        kind = entry->chr->data.kind;
        form->sensorCharCombo->insertItem(entry->char_index, entry->chr->name);
    }
    on_kind(kind);
    switch (kind) {
    case thermoresistance:
        form->t_max_spin->setSingleStep(5);
        form->t_min_spin->setSingleStep(5);
        page.fill_base_resistances(chr, form->sensor_base_combo);
        break;
    case thermocouple:
        form->t_max_spin->setSingleStep(50);
        form->t_min_spin->setSingleStep(50);
        break;
    case voltage:
        page.set_range_limits(channel, KSensorRange::linear_voltage_id, form->v_min_spin,
                              form->v_max_spin, false);
        break;
    case resistance:
        page.set_range_limits(channel, KSensorRange::linear_resistance_id, form->r_min_spin,
                              form->r_max_spin, false);
        break;
    default:
        break;
    }
    return kind;
}

#endif // KSENSORCONTROLS_H
