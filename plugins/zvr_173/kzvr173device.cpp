#include "kzvr173device.h"

#include "kaniodescr.h"
#include "koutputrange.h"
#include "kparamdesc.h"
#include "kparamwidgets.h"
#include "ksensorrange.h"
#include "kversion.h"
#include "kwidgettreeitem.h"
#include "kzvr173proxy.h"
#include "ui_kzvrx7x.h"
#include "zvr173gating.h"
#include "zvr173params.h"
#include "zvr173ranges.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalBlocker>

#include <cmath>

namespace {

constexpr float micro_volt_span = 1.0f;

// The bytes of the image at a device address, the image starting at base;
// false when the image does not hold them.
bool image_bytes(const QByteArray &image, int base, int address, int size, QByteArray *out)
{
    const int at = address - base;
    if (at < 0 || at + size > image.size())
        return false;
    *out = image.mid(at, size);
    return true;
}

// A resistance limit as a whole Ohm: toward zero, and up when the dropped
// fraction is above one half.
int whole_ohm(float v)
{
    const double t = std::trunc(double(v));
    return int(t) + (double(v) - t > 0.5 ? 1 : 0);
}

} // namespace

KZVR173Device::KZVR173Device(int device_code, int model_count, const KZVRx7xModel *model_table, int row,
                             KZVR173Proxy *proxy, const QString *model_record, const QString *caption)
    : KZVRx7xDevice(device_code, model_count, model_table, row, false, false, false, proxy, model_record,
                    caption)
    , output_action_allowed(true)
{
}

void KZVR173Device::build()
{
    // The firmware's rows come after the common build: the test-point table
    // waits for them too.
    const TestPointHold hold(this);
    KZVRx7xDevice::build();
    // Everything is offered until a device reports its firmware.
    apply_version(KVersion(255, 255, 255));

    // "-uV" lets the voltage input span a single millivolt, for the whole
    // process, and shows the voltage limits with three decimals.
    const bool micro_volts = zvr173_micro_volts(QCoreApplication::arguments());
    if (micro_volts) {
        for (KSensorRange &range : zvr173_sensor_ranges) {
            if (range.id == KSensorRange::linear_voltage_id) {
                range.min_span = micro_volt_span;
                break;
            }
        }
    }
    const int decimals = micro_volts ? zvr173_micro_voltage_decimals : zvr173_voltage_decimals;
    for (int channel = 0; channel < channel_forms.size(); ++channel) {
        channel_forms[channel]->v_max_spin->setDecimals(decimals);
        channel_forms[channel]->v_min_spin->setDecimals(decimals);
        proxy->uiEvent(channel);
    }
}

void KZVR173Device::version_changed(const KVersion &version, bool bootloader)
{
    if (!bootloader)
        apply_version(version);
}

void KZVR173Device::apply_version(const KVersion &version)
{
    Q_ASSERT(is_built());
    const KZVR173Gating g = zvr173_gating(version, channel_forms.size(), outputs);
    if (g.splitting_gated) {
        for (int channel = 0; channel < channel_forms.size() && channel < 2; ++channel)
            show_splitting_row(quint8(channel), g.splitting_shown);
    }
    output_action_allowed = g.output_action_allowed;
    set_other_channel_cj(output_action_allowed);
    // Firmware without the output action: a row the rules showed for an
    // earlier device goes too. The rules no longer touch it from now on, so
    // it would stay on screen, disabled, for a setting the device lacks.
    if (!output_action_allowed) {
        for (int channel = 0; channel < channel_forms.size(); ++channel)
            set_output_action_row(quint8(channel), false);
    }
    if (tree_root)
        tree_root->set_visible(true);
}

void KZVR173Device::show_splitting_row(quint8 channel, bool shown)
{
    if (!tree_root || channel >= channel_forms.size())
        return;
    KWidgetTreeItem *item = tree_root->find_by_editor(channel_forms[channel]->splitting_combo);
    if (!item || !item->parent)
        return;
    KWidgetTreeItem *parent = item->parent;
    const int child = parent->index_of_child(item);
    for (int value = 0; value < 2 && value < parent->rows.size(); ++value)
        parent->set_child_visibility(value, child, shown);
    tree_root->set_visible(true);
}

void KZVR173Device::show_output_action_row(quint8 channel, bool shown)
{
    if (output_action_allowed)
        set_output_action_row(channel, shown);
}

void KZVR173Device::set_output_action_row(quint8 channel, bool shown)
{
    if (!tree_root || channel >= channel_forms.size())
        return;
    KWidgetTreeItem *item = tree_root->find_by_editor(channel_forms[channel]->output_action_combo);
    if (!item)
        return;
    // In the additional view only (the root's row for value 1).
    tree_root->set_child_visibility(1, tree_root->index_of_child(item), shown);
    tree_root->set_visible(true);
}

bool KZVR173Device::channel_ranges(quint8 channel, float *in_min, float *in_max, float *out_lo, float *out_hi,
                                   float *out_span)
{
    float low = 0;
    float high = 0;
    if (!active_range(channel, &low, &high) || channel >= channel_forms.size() || !anio_descr)
        return false;
    const int i = channel_forms[channel]->out_combo->currentIndex();
    if (i < 0 || i >= int(anio_descr->output_range_count))
        return false;
    const int id = anio_descr->output_range_ids[i];
    if (id < 0 || id >= output_range_count_all)
        return false;
    const KOutputRange &out = output_ranges[id];
    *in_min = low;
    *in_max = high;
    *out_lo = float(out.min);
    *out_hi = float(out.max);
    *out_span = float(out.span());
    return true;
}

void KZVR173Device::load_channel_defaults(quint8 channel)
{
    Q_ASSERT(is_built());
    if (channel < channel_forms.size()) {
        const int row = zvr173_output_direction_row + channel;
        const KParamDesc &p = param_table[row];
        const double direction = p.shown_from_stored(double(p.default_value));
        channel_forms[channel]->out_combo->setCurrentIndex(direction > 0 ? 1 : 0);
    }
    KZVRx7xDevice::load_channel_defaults(channel);
}

void KZVR173Device::load_channel_extras(quint8 channel, const QByteArray &image, bool compare)
{
    Q_ASSERT(is_built());
    if (channel >= channel_forms.size() || channel > 1 || !anio_descr)
        return;
    Ui::KZVRx7x *form = channel_forms[channel];
    // The image gives the limits only through a resistance input's table.
    // Without one the page does not keep what it had: limits of an earlier
    // device or of a user's edit would show, and go into a saved file. It
    // shows what a fresh page shows, the editors' whole range.
    // A mark an earlier read or load gave the limits goes with it.
    if (!compare) {
        const QSignalBlocker max_blocker(form->r_max_spin);
        const QSignalBlocker min_blocker(form->r_min_spin);
        form->r_max_spin->setStyleSheet(QString());
        form->r_min_spin->setStyleSheet(QString());
        form->r_max_spin->setValue(form->r_max_spin->maximum());
        form->r_min_spin->setValue(form->r_min_spin->minimum());
    }
    if (channel_chars[channel].data.id != quint32(KSensorRange::linear_resistance_id))
        return;
    // The family hands the image indexed by device address; an image of just
    // the window's bytes starts at the image base.
    const int base = image.size() > int(anio_descr->image_length) ? 0 : int(image_base);

    // Only a single segment is a straight line from resistance to current.
    QByteArray bytes;
    int count = -1;
    if (image_bytes(image, base, int(anio_descr->count_address) + channel, 1, &bytes))
        count = qint8(bytes.at(0));
    if (count != 1)
        return;

    float k = 1.0f;
    float b = 1.0f;
    if (image_bytes(image, base, int(anio_descr->table_base[1]) + 4 * channel, 4, &bytes))
        decode_float(bytes, &k);
    if (image_bytes(image, base, int(anio_descr->table_base[2]) + 4 * channel, 4, &bytes))
        decode_float(bytes, &b);

    // I = k * R + b: the resistances at 4 and 20 mA. A flat, broken or
    // absurd table gives no range.
    if (!std::isfinite(k) || k == 0.0f)
        return;
    const float r4 = float((4.0 - double(b)) / double(k));
    const float r20 = float((20.0 - double(b)) / double(k));
    const double limit = 2147483648.0; // 2^31
    for (float r : {r4, r20})
        if (!std::isfinite(r) || double(r) >= limit || double(r) < -limit)
            return;
    const int lo = whole_ohm(qMin(r4, r20));
    const int hi = whole_ohm(qMax(r4, r20));

    if (compare) {
        form->r_min_cmp->setText(QStringLiteral("%1").arg(lo));
        form->r_max_cmp->setText(QStringLiteral("%1").arg(hi));
    } else {
        // A resistance the editors cannot hold shows clamped and marked, as
        // any value read does.
        set_widget_value(form->r_min_spin, float(lo), false);
        set_widget_value(form->r_max_spin, float(hi), false);
    }
}

bool KZVR173Device::value_to_widget(QWidget *editor, int param_index, float *value, bool compare)
{
    Q_ASSERT(is_built());
    // The wire resistance comes back rounded to the device's hundredths, so a
    // read followed by a write keeps the stored value.
    if (value && (param_index == zvr173_wire_r_row || param_index == zvr173_wire_r_row + 1))
        *value = float(zvr173_wire_r_shown(double(*value)));
    return KZVRx7xDevice::value_to_widget(editor, param_index, value, compare);
}
