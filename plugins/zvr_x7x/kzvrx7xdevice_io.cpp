// The converter page and the device, files and writes: reading and
// comparing the configuration image, the sensor sections of a configuration
// file, the check before every write, the firmware upgrade and the wiring
// code of a channel.
#include "kzvrx7xdevice.h"

#include "kaniodescr.h"
#include "kconfignode.h"
#include "kparamdesc.h"
#include "kparamfunctors.h"
#include "ksensorchar.h"
#include "ksensorref.h"
#include "kwidgettreeitem.h"
#include "kzvrx7xproxy.h"
#include "ui_kzvrx7x.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVector>

#include <cmath>

namespace {

// The temperature limit rows of channel 1 (channel 2 in the next row).
constexpr int t_max_row = 4;
constexpr int t_min_row = 6;

} // namespace

bool KZVRx7xDevice::read_cfg_from_device(KProto *proto)
{
    // A failed read has been reported and changes nothing on the page.
    QByteArray *image = read_image(proto);
    if (!image)
        return false;
    for (quint8 channel = 0; channel < channel_forms.size(); ++channel)
        apply_sensor(channel, sensor_from_image(channel, *image, "[KZVRx7xDevice::read_cfg_from_device]"));
    // Setting an editor runs its rules, which may move values set earlier in
    // the walk; the second walk puts back what the device stores, and changes
    // nothing already right.
    walk(etw, image);
    thresholds_follow_inputs();
    walk(etw, image);
    for (quint8 channel = 0; channel < channel_forms.size(); ++channel)
        load_channel_extras(channel, *image, false);
    take_thresholds_again(etw, image);
    show_unstored_values();
    step_progress(1);
    tree_root->set_visible(true);
    delete image;
    return true;
}

bool KZVRx7xDevice::compare_to_device(KProto *proto)
{
    QByteArray *image = read_image(proto);
    if (!image)
        return false;
    end_shown_compare();
    for (quint8 channel = 0; channel < channel_forms.size(); ++channel)
        show_compare_sensor(channel, sensor_from_image(channel, *image, "[KZVRx7xDevice::compare_to_device]"),
                            device_title);
    walk(ecw, image);
    for (quint8 channel = 0; channel < channel_forms.size(); ++channel)
        load_channel_extras(channel, *image, true);
    step_progress(1);
    tree_root->set_compare_mode(true);
    tree_root->set_visible(true);
    delete image;
    return true;
}

void KZVRx7xDevice::config_to_widgets()
{
    Q_ASSERT(is_built());
    // As for a device read: the second walk puts back what rules moved.
    walk(ctw, ctw.data);
    thresholds_follow_inputs();
    KAnIODevice::config_to_widgets();
    take_thresholds_again(ctw, ctw.data);
    show_unstored_values();
}

// The second walk sets the thresholds before the limits they are ranged
// by: a value or a mark (a stored value outside the range) would hang on
// the limits the page held before. Once every limit is in, each channel's
// thresholds take their input's range and their stored values once more.
template <class Functor>
void KZVRx7xDevice::take_thresholds_again(Functor &shared, void *data)
{
    thresholds_follow_inputs();
    for (int channel = 0; channel < channel_forms.size() && channel < 2; ++channel) {
        Ui::KZVRx7x *f = channel_forms[channel];
        for (QSpinBox *spin : {f->high_threshold_spin, f->low_threshold_spin}) {
            KWidgetTreeItem *item = tree_root->find_by_editor(spin);
            if (!item)
                continue;
            Functor taker = shared;
            taker.data = data;
            taker.device = this;
            taker.action(item);
        }
    }
}

// The filter power only works out alpha and beta when a user sets it; the
// device and the file keep alpha and beta alone. What a user set for an
// earlier device would otherwise stand beside values it did not make. The
// wire's equivalent temperature follows the wire resistance, but the walk
// sets the resistance before the range it is taken against, and an
// unchanged resistance does not work it out again. A page without threshold
// rows never shows nor stores its threshold editors: they take the range of
// the channel's input and their defaults within it, not what earlier inputs
// left them. The range marks are those of the limits read.
void KZVRx7xDevice::show_unstored_values()
{
    for (int channel = 0; channel < channel_forms.size(); ++channel) {
        Ui::KZVRx7x *f = channel_forms[channel];
        {
            const QSignalBlocker blocker(f->ab_power_spin);
            f->ab_power_spin->setValue(f->ab_power_spin->minimum());
        }
        wire_res_to_temp(f, f->wire_res_spin->value());
        double high = 0, low = 0;
        if (!threshold_rows && channel < 2 && shown_default(t_max_row + channel, &high)
            && shown_default(t_min_row + channel, &low)) {
            const QSignalBlocker high_blocker(f->high_threshold_spin);
            const QSignalBlocker low_blocker(f->low_threshold_spin);
            set_threshold_ranges(f, int(channel_chars[channel].data.id));
            f->high_threshold_spin->setValue(int(std::trunc(high)));
            f->low_threshold_spin->setValue(int(std::trunc(low)));
        }
        mark_range_spans(channel);
    }
}

// The walk visits the thresholds before the voltage and resistance limits,
// and a change of those limits hands the thresholds their range whatever the
// channel's input is: a thermoresistance's 120 °C would come back as the
// 100 of a stored voltage range. Between the walks every channel's
// thresholds take the range of its own input again, so the second walk can
// put back every stored value that range offers.
void KZVRx7xDevice::thresholds_follow_inputs()
{
    for (int channel = 0; channel < channel_forms.size() && channel < 2; ++channel)
        set_threshold_ranges(channel_forms[channel], int(channel_chars[channel].data.id));
}

void KZVRx7xDevice::load_channel_extras(quint8, const QByteArray &, bool)
{
}

void KZVRx7xDevice::show_compare_sensor(quint8 channel, KSensorRef *ref, const QString &caption)
{
    Q_ASSERT(is_built());
    if (channel >= channel_forms.size())
        return;
    Ui::KZVRx7x *f = channel_forms[channel];
    f->squirrel->hide();
    if (QWidget *legend = form_widget(f)->findChild<QWidget *>(QStringLiteral("squirrel_legend")))
        legend->hide();
    f->cmp_dest->setText(caption);
    f->cmp_dest->show();
    show_compare_columns(f->config_lay, true);
    f->sensorTypeCmp->setText(ref ? ref->chr->kind_name() : tr("Unsupported"));
    f->sensorCharCmp->setText(ref ? ref->chr->name : tr("Unsupported"));
}

void KZVRx7xDevice::end_compare(bool comparing)
{
    if (!comparing)
        return;
    for (Ui::KZVRx7x *f : qAsConst(channel_forms)) {
        f->squirrel->show();
        if (QWidget *legend = form_widget(f)->findChild<QWidget *>(QStringLiteral("squirrel_legend")))
            legend->show();
        f->cmp_dest->hide();
        show_compare_columns(f->config_lay, false);
    }
    tree_root->set_compare_mode(false);
    tree_root->set_visible(true);
}

KConfigNode *KZVRx7xDevice::read_config(bool compare, const QByteArray &text, const QString &file_name)
{
    // Each channel's sensor goes onto its form, which the build makes.
    Q_ASSERT(is_built());
    KConfigNode *root = KAnIODevice::read_config(compare, text, file_name);
    if (!root)
        return nullptr;
    const int row = anio_descr ? anio_descr->sensor_id_row : 0;
    const QString key = QString::fromLatin1(anio_descr && anio_descr->sensor_id_key ? anio_descr->sensor_id_key
                                                                                      : "Sensor id");
    auto names_channel = [row](const QString &name, int channel) {
        if (row + channel >= param_count)
            return false;
        const KParamDesc &p = param_table[row + channel];
        return name == p.section_header(true) || name == p.section_header(false);
    };
    // Sections are taken in file order, whichever channel comes first.
    QVector<bool> given(channel_forms.size(), false);
    for (KConfigNode *section : root->children) {
        int channel = -1;
        const QString name = section->name.trimmed();
        if (names_channel(name, 0))
            channel = 0;
        else if (pages == 2 && names_channel(name, 1))
            channel = 1;
        if (channel < 0)
            continue;
        KConfigNode *id_node = section->find_by_name(key);
        if (!id_node)
            continue;
        bool ok = false;
        const short id = id_node->value.toString().trimmed().toShort(&ok, 10);
        KSensorRef *ref = lookupSensor(ok ? int(id) : 0);
        if (channel < given.size())
            given[channel] = true;
        if (compare)
            show_compare_sensor(quint8(channel), ref, file_name);
        else
            apply_sensor(quint8(channel), ref);
    }
    // A channel the file gives no sensor has none to compare, as a row the
    // file lacks: the sensor fields are empty and differ, rather than show
    // the sensor an earlier compare (or the form) left there.
    for (int channel = 0; compare && channel < given.size(); ++channel) {
        if (given.at(channel))
            continue;
        channel_forms[channel]->sensorTypeCmp->clear();
        channel_forms[channel]->sensorCharCmp->clear();
    }
    // A channel the file gives no sensor takes its default sensor, as its
    // rows without a key take their defaults: it would otherwise keep the
    // sensor the page showed before the file.
    for (int channel = 0; !compare && channel < given.size() && channel < pages; ++channel) {
        double id = 0;
        if (given.at(channel) || !shown_default(row + channel, &id))
            continue;
        if (KSensorRef *ref = lookupSensor(int(quint16(std::trunc(id)))))
            apply_sensor(quint8(channel), ref);
    }
    return root;
}

bool KZVRx7xDevice::check_before_write()
{
    Q_ASSERT(is_built());
    QString reason;
    for (int channel = 0; channel < channel_forms.size() && channel < 2; ++channel) {
        if (!range_span_ok(channel_forms[channel], int(channel_chars[channel].data.id))) {
            reason = tr("Range of input signal is too small.");
            break;
        }
    }
    if (reason.isEmpty() && proxy && proxy->tc_error)
        reason = tr("Thermocouple compensation configuration is incorrect.");
    if (reason.isEmpty())
        return true;
    QString text = reason + tr(" Unable to write this data");
    // The title starts with the Cyrillic Es, as the translation source has it.
    report_error(text, tr("\u0421onfiguration data error"));
    return false;
}

bool KZVRx7xDevice::upgrade(KProto *proto, QByteArray &file)
{
    return upgrade_enciphered_firmware(proto, file, 1024, false, false);
}

int KZVRx7xDevice::connection_code(quint8 channel)
{
    if (channel >= inputs || channel >= channel_forms.size() || channel > 1)
        return 3;
    const QComboBox *combo = channel_forms[channel]->conn_combo;
    int index = combo->currentIndex();
    if (index < 0 && combo->count() > 0)
        index = 0;
    if (!anio_descr || index < 0 || index > int(anio_descr->code_count) || index >= 3)
        return 3;
    if (channel_chars[channel].data.kind == 3)
        return 3;
    return anio_descr->codes[index];
}
