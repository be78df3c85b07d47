/*
 * The ZVR-370 device page, built on the common x7x page: it adds a serial tab, an extra leading
 * item in each channel's output combo, and tree items for rows that have no editor of their own.
 * value_from_widget and value_to_widget convert between editors and table rows, and every hook
 * asserts that build has run. The link-check combo has no stored value of its own: the timeout row
 * carries it, and a timeout of 0 means the check is off. Indicator output ranges are appended to
 * the output combos while the channel's threshold is active, and removed again when it is not.
 */
#include "kzvr370device.h"

#include "kaniodescr.h"
#include "kparamdesc.h"
#include "kwidgettreeitem.h"
#include "kzvrdevplug.h"
#include "kzvrx7xmodel.h"
#include "kzvrx7xproxy.h"
#include "koutputrange.h"
#include "ui_kzvrx7x.h"
#include "x7xtext.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTabBar>

namespace {

// Rows of the ZVR-370 table that the page handles by index.
enum {
    row_input_connection = 8,
    row_output_mode = 48,
    row_modbus_address = 60,
    row_baud_rate = 61,
    row_parity = 62,
    row_stop_bits = 63,
    row_interval = 64,
    row_link_check = 65,
    row_link_break = 66,
    row_independent = 67,
    row_sensor_type = 68,
    row_crc_errors = 70
};

// The output ranges offered to external indicators.
enum { indicator_first = 6, indicator_second = 7 };

// Converts a row's default into page units through the row's own conversion; a row at or beyond
// param_count gives 0 instead of reading past the table.
double row_default(int row)
{
    return row < param_count ? param_table[row].shown_from_stored(param_table[row].default_value) : 0;
}

} // namespace

// A non-isolated barrier gets serial face variant 0, an isolated one variant 1; the remaining
// arguments go to the common page unchanged.
KZVR370Device::KZVR370Device(int device_code, int model_count_, const KZVRx7xModel *model_table_, int row,
                             KZVRx7xProxy *proxy_, const QString *model_record_, const QString *caption,
                             bool isolated)
    : KZVRx7xDevice(device_code, model_count_, model_table_, row, true, true, true, proxy_, model_record_,
                    caption, false)
    , KSerialDataFace(isolated ? 1 : 0)
{
}

void KZVR370Device::build()
{
    // The family's defaults come after the common build: the test-point
    // table waits for them too.
    const TestPointHold hold(this);
    // The common build must come first: it creates the channel forms, the tree root and the page
    // that the steps below fill.
    KZVRx7xDevice::build();
    add_tab(KSerialDataFace::title);
    if (auto *stack = qobject_cast<QStackedLayout *>(page->layout()))
        stack->addWidget(build_page());

    for (int channel = 0; channel < channel_forms.size(); ++channel) {
        Ui::KZVRx7x *f = channel_forms[channel];
        {
            // The defaults below choose the output; the item alone must not
            // run the output slots and redraw the page on the way.
            const QSignalBlocker quiet(f->out_combo);
            // The new item at index 0 stands for stored 255, and every item after it stores its
            // index minus one (index 3 stores 2); see value_from_widget and value_to_widget.
            f->out_combo->insertItem(0, x7x_text(354));
        }
        // Only two-channel pages show a selection picture: s1 for channel 0 and s2 for channel 1.
        if (channel_forms.size() == 2)
            f->pic_selection_label->load_svg_file(channel == 0 ? QStringLiteral(":/zvr-x7x/sel/s1")
                                                               : QStringLiteral(":/zvr-x7x/sel/s2"),
                                                  KZVRDevPlug::translation_failed());
    }
    build_serial_items();
    // This row has no editor; value_from_widget computes it from the splitting and compensation
    // combos.
    tree_root->addChild("00", new KWidgetTreeItem(row_independent, 0, nullptr, nullptr, nullptr, nullptr,
                                                  false, true));
    build_sensor_type_items();

    // The family's defaults, now that this page's own editors and operations
    // answer.
    load_all_defaults();
    // Baud 0 makes the baud combo take its default row as well.
    load_serial_params(0);

    // Connected only after the defaults are in, so that loading them raises no parameter change.
    for (QComboBox *combo : serial_combos())
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &KZVR370Device::serialParamChanged);
    for (QSpinBox *spin : serial_spins())
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &KZVR370Device::serialParamChanged);

    // Splitting is preset before the proxy redraws each channel, so the pictures already show it.
    preset_splitting();
    for (int channel = 0; channel < channel_forms.size(); ++channel)
        proxy->uiEvent(channel);
    tree_root->set_compare_mode(false);
    tree_root->set_visible(true);
}

KZVR370Device::~KZVR370Device()
{
    // The serial editors go with the page widget, after this object.
    if (form && form->mb_address_spin) {
        // Disconnected here, so that a change while the page widget is destroyed does not reach
        // this object's slot.
        for (QComboBox *combo : serial_combos())
            combo->disconnect(this);
        for (QSpinBox *spin : serial_spins())
            spin->disconnect(this);
    }
}

// The serial editors whose changes the page follows.
QVector<QComboBox *> KZVR370Device::serial_combos() const
{
    // The fault-status combo is hidden in build_serial_items, but its changes are still followed.
    return {form->baud_rate_combo, form->parity_combo, form->stop_bits_combo, form->line_term_combo,
            form->mb_crc_errors_reaction_combo, form->mb_link_check_combo, form->mb_fault_status_combo};
}

QVector<QSpinBox *> KZVR370Device::serial_spins() const
{
    return {form->mb_address_spin, form->mb_interval_spin, form->mb_break_spin};
}

void KZVR370Device::build_serial_items()
{
    // This page offers no fault-status setting, so its label, editor and compare widgets are
    // hidden.
    for (QWidget *w : {static_cast<QWidget *>(form->mb_fault_status_label),
                       static_cast<QWidget *>(form->mb_fault_status_combo),
                       static_cast<QWidget *>(form->mb_fault_status_h),
                       static_cast<QWidget *>(form->mb_fault_status_cmp)})
        w->hide();
    add_serial_items(tree_root, row_modbus_address, row_baud_rate, row_parity, row_stop_bits, row_interval, -1,
                     -1);
    tree_root->addChild("11", new KWidgetTreeItem(row_crc_errors, -1, form->mb_crc_errors_reaction_label,
                                                  form->mb_crc_errors_reaction_combo,
                                                  form->mb_crc_errors_reaction_h,
                                                  form->mb_crc_errors_reaction_cmp, false, true));
    auto *link_check = new KWidgetTreeItem(row_link_check, -1, form->mb_link_check_label,
                                           form->mb_link_check_combo, form->mb_link_check_h,
                                           form->mb_link_check_cmp, false, true);
    // The link-check item is the parent of the timeout item below it.
    tree_root->addChild("11", link_check);
    // The timeout shows only while link checking is on.
    link_check->addChild("01", new KWidgetTreeItem(row_link_break, 0, form->mb_break_label, form->mb_break_spin,
                                                   form->mb_break_h, form->mb_break_cmp, false, true));
}

void KZVR370Device::build_sensor_type_items()
{
    // Items without editors, so that the functors move these rows through
    // the value hooks.
    for (int channel = 0; channel < channel_forms.size(); ++channel)
        tree_root->addChild("00", new KWidgetTreeItem(row_sensor_type + channel, 0, nullptr, nullptr, nullptr,
                                                      nullptr, false, true));
}

QString KZVR370Device::model_description()
{
    // The family text comes first, then the output text only when the model has outputs, then text
    // 352 on every model, and text 353 when the model name ends in '1'.
    QString text = family_description();
    if (outputs > 0)
        text += x7x_text(351);
    text += x7x_text(352);
    if (model_name().endsWith(QLatin1Char('1')))
        text += x7x_text(353);
    return text;
}

QString KZVR370Device::model_picture()
{
    // The picture is chosen by channel counts: two inputs pick by whether there are outputs; one
    // input with one output gives "1o", with two outputs "12o", and with none "1".
    if (inputs >= 2)
        return outputs > 0 ? QStringLiteral(":/zvr370/zvr-370-2o") : QStringLiteral(":/zvr370/zvr-370-2");
    if (outputs == 1)
        return QStringLiteral(":/zvr370/zvr-370-1o");
    if (outputs >= 2)
        return QStringLiteral(":/zvr370/zvr-370-12o");
    return QStringLiteral(":/zvr370/zvr-370-1");
}

bool KZVR370Device::can_set_serial()
{
    return true;
}

int KZVR370Device::out_combo_channel(const QWidget *editor) const
{
    // Returns the channel whose output combo is this editor; -1 for a null editor or any other
    // widget.
    for (int channel = 0; channel < channel_forms.size(); ++channel)
        if (editor && channel_forms[channel]->out_combo == editor)
            return channel;
    return -1;
}

bool KZVR370Device::value_from_widget(QWidget *editor, int param_index, float *value)
{
    Q_ASSERT(is_built());
    // The independence row stores 0 when any channel splits (index 1 or above) or takes its
    // thermocouple compensation from the other channel's index; otherwise it stores 1. Example: if
    // channel 0's compensation combo is at 1 and its other channel is 1, the row stores 0.
    if (param_index == row_independent) {
        bool tied = false;
        for (int channel = 0; channel < channel_forms.size(); ++channel) {
            const Ui::KZVRx7x *f = channel_forms[channel];
            const int other = other_channel_index.value(channel, -1);
            if (f->splitting_combo->currentIndex() >= 1 || (other >= 0 && f->tc_comp_combo->currentIndex() == other))
                tied = true;
        }
        *value = tied ? 0 : 1;
        return true;
    }
    // Sensor type index 3 stores connection 5, and the others store index + 1 (0 stores 1, 2
    // stores 3); a row for a channel the page lacks fails.
    if (param_index == row_input_connection || param_index == row_input_connection + 1) {
        const int channel = param_index - row_input_connection;
        if (channel >= channel_forms.size())
            return false;
        const int type = channel_forms[channel]->sensorTypeCombo->currentIndex();
        *value = type == 3 ? 5 : type + 1;
        return true;
    }
    // The sensor-type row takes the kind of the channel's current characteristic rather than any
    // editor's value.
    if (param_index == row_sensor_type || param_index == row_sensor_type + 1) {
        const int channel = param_index - row_sensor_type;
        if (channel >= channel_forms.size())
            return false;
        *value = channel_chars[channel].data.kind;
        return true;
    }
    // Output combo index 0 stores 255; index n stores n - 1.
    const int out_channel = out_combo_channel(editor);
    if (out_channel >= 0) {
        const int index = channel_forms[out_channel]->out_combo->currentIndex();
        *value = index <= 0 ? 255 : index - 1;
        return true;
    }
    // While the link check is off, the timeout goes out as 0, whatever the spin box shows.
    if (editor && editor == form->mb_break_spin && form->mb_link_check_combo->currentIndex() == 0)
        *value = 0;
    // A link check the combo does not show (a damaged file without a timeout
    // line) goes out as what the timeout row makes of it: the timeout is
    // saved as it is, and every load takes a timeout for "on". Saved as the
    // -1 the combo holds, the next load would show "on" and save another file.
    if (param_index == row_link_check && form->mb_link_check_combo->currentIndex() < 0)
        *value = 1;
    return true;
}

bool KZVR370Device::value_to_widget(QWidget *editor, int param_index, float *value, bool compare)
{
    Q_ASSERT(is_built());
    // These rows have no editor to fill, so they are accepted unchanged.
    if (param_index == row_independent || param_index == row_sensor_type || param_index == row_sensor_type + 1)
        return true;
    if (out_combo_channel(editor) >= 0) {
        *value = *value == 255 ? 0 : *value + 1;
        return true;
    }
    // A stored timeout of 0 shows the default timeout and sets the check to off; any other value
    // sets it to on. In compare mode only the compare label gets the combo's text.
    if (editor && editor == form->mb_break_spin) {
        int link_check = 1;
        if (*value == 0) {
            *value = float(row_default(row_link_break));
            link_check = 0;
        }
        if (compare)
            form->mb_link_check_cmp->setText(form->mb_link_check_combo->itemText(link_check));
        else
            form->mb_link_check_combo->setCurrentIndex(link_check);
    }
    return true;
}

// The timeout stands for the link check too: 0 turns the check off. A file
// that gives the check but no timeout keeps its check: off takes 0, on the
// timeout's default when a fresh page, whose check is off, would give 0.
void KZVR370Device::absent_row_value(QWidget *editor, int param_index, float *value)
{
    Q_ASSERT(is_built());
    KZVRx7xDevice::absent_row_value(editor, param_index, value);
    if (param_index != row_link_break)
        return;
    if (form->mb_link_check_combo->currentIndex() == 0)
        *value = 0;
    else if (*value == 0)
        *value = float(row_default(row_link_break));
}

// Resets every serial editor to its default first; baud 0 takes the default baud, and baud n
// selects index n - 1. A baud past the combo's count fails, but only after the other editors are
// already reset.
bool KZVR370Device::load_serial_params(int baud)
{
    Q_ASSERT(is_built());
    // Runs the default through value_to_widget so that the editor's own conversion applies, as it
    // does when a file loads.
    auto page_value = [this](QWidget *editor, int row) {
        float v = float(row_default(row));
        value_to_widget(editor, row, &v, false);
        return v;
    };
    form->parity_combo->setCurrentIndex(int(page_value(form->parity_combo, row_parity)));
    form->stop_bits_combo->setCurrentIndex(int(page_value(form->stop_bits_combo, row_stop_bits)));
    form->mb_crc_errors_reaction_combo->setCurrentIndex(
        int(page_value(form->mb_crc_errors_reaction_combo, row_crc_errors)));
    form->mb_link_check_combo->setCurrentIndex(int(page_value(form->mb_link_check_combo, row_link_check)));
    form->mb_address_spin->setValue(int(row_default(row_modbus_address)));
    form->mb_interval_spin->setValue(int(row_default(row_interval)));
    form->mb_break_spin->setValue(int(row_default(row_link_break)));
    if (baud == 0) {
        form->baud_rate_combo->setCurrentIndex(int(page_value(form->baud_rate_combo, row_baud_rate)));
        return true;
    }
    if (baud > form->baud_rate_combo->count())
        return false;
    form->baud_rate_combo->setCurrentIndex(baud - 1);
    return true;
}

// Without asking, this resets the serial editors (unless the tools tab is current) and the common
// defaults. When asking, it selects the first baud item and puts each input channel at sensor type
// 1 with its first characteristic; it fails only when the baud cannot be set.
bool KZVR370Device::reset_defaults(bool ask)
{
    if (!ask) {
        if (!tools_tab_current())
            load_serial_params(0);
        KZVRx7xDevice::reset_defaults(false);
    } else {
        if (!tools_tab_current() && !load_serial_params(1))
            return false;
        for (int channel = 0; channel < inputs && channel < channel_forms.size(); ++channel) {
            channel_forms[channel]->sensorTypeCombo->setCurrentIndex(1);
            channel_forms[channel]->sensorCharCombo->setCurrentIndex(0);
        }
    }
    preset_splitting();
    // Lets queued updates from these changes run before returning, without taking user input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

bool KZVR370Device::compare_file(QIODevice *file)
{
    return KAnIODevice::compare_file(file);
}

void KZVR370Device::end_compare(bool leave)
{
    if (leave)
        hide_compare_title();
    KZVRx7xDevice::end_compare(leave);
}

// The active range serves as both input and output, and the span is its absolute width: for -50 to
// 150 the span is 200. The call fails when the channel has no active range.
bool KZVR370Device::channel_ranges(quint8 channel, float *in_min, float *in_max, float *out_lo, float *out_hi,
                                   float *out_span)
{
    float low = 0;
    float high = 0;
    if (!active_range(channel, &low, &high))
        return false;
    *in_min = low;
    *in_max = high;
    *out_lo = low;
    *out_hi = high;
    *out_span = qAbs(high - low);
    return true;
}

void KZVR370Device::load_channel_defaults(quint8 channel)
{
    Q_ASSERT(is_built());
    // The output combo takes the default of output row 48 + channel before the common channel
    // defaults load.
    if (channel < channel_forms.size())
        channel_forms[channel]->out_combo->setCurrentIndex(int(row_default(row_output_mode + channel)));
    KZVRx7xDevice::load_channel_defaults(channel);
}

void KZVR370Device::show_compare_sensor(quint8 channel, KSensorRef *ref, const QString &caption)
{
    Q_ASSERT(is_built());
    KZVRx7xDevice::show_compare_sensor(channel, ref, caption);
    set_compare_title(caption);
}

void KZVR370Device::threshold_mode_changed(int index)
{
    if (!is_built())
        return;
    KZVRx7xDevice::threshold_mode_changed(index);
    // The threshold decides whether the indicator ranges are offered, so the output combos follow
    // it.
    update_output_combos();
}

void KZVR370Device::splitting_changed(int index)
{
    if (!is_built())
        return;
    KZVRx7xDevice::splitting_changed(index);
    // A splitting channel lends its threshold to the other channel, so the output combos are
    // rebuilt.
    update_output_combos();
}

void KZVR370Device::serialParamChanged(int)
{
    if (!is_built())
        return;
    // The hook runs before param_changed(-1), which reports a change that is tied to no single
    // row.
    param_hook();
    param_changed(-1);
}

void KZVR370Device::update_output_combos()
{
    Q_ASSERT(is_built());
    // The items beyond the leading item and the description's output ranges are the indicator
    // extras.
    const int ranges = anio_descr ? int(anio_descr->output_range_count) : 0;
    for (int channel = 0; channel < channel_forms.size(); ++channel) {
        Ui::KZVRx7x *f = channel_forms[channel];
        QComboBox *threshold = f->threshold_combo;
        // On a two-channel page, the other channel's threshold governs this channel while the
        // other channel splits.
        if (channel_forms.size() == 2) {
            const Ui::KZVRx7x *other = channel_forms[1 - channel];
            if (other->splitting_combo->currentIndex() >= 1)
                threshold = other->threshold_combo;
        }
        // Example: with 2 output ranges and 5 items there are 2 extras; when the threshold is at
        // index 0, both are removed.
        int extra = f->out_combo->count() - 1 - ranges;
        if (threshold->currentIndex() == 0) {
            while (extra-- > 0)
                f->out_combo->removeItem(f->out_combo->count() - 1);
        } else if (extra == 0) {
            f->out_combo->addItem(output_range_label(indicator_first));
            f->out_combo->addItem(output_range_label(indicator_second));
        }
    }
}

void KZVR370Device::preset_splitting()
{
    Q_ASSERT(is_built());
    // Only the device types 0x54 and 0x55 start with channel 0 set to splitting index 1.
    if ((type_id == 0x54 || type_id == 0x55) && !channel_forms.isEmpty())
        channel_forms[0]->splitting_combo->setCurrentIndex(1);
}
