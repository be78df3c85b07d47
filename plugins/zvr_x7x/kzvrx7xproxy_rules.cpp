// The cross-channel rules of the converter pages: splitting, cold-junction
// compensation by the other channel, and the remark lines that explain them.
#include "kzvrx7xproxy.h"

#include "ksensorcharentry.h"
#include "kzvrx7xdevice.h"
#include "ui_kzvrx7x.h"

#include <QComboBox>
#include <QObject>
#include <QLabel>
#include <QWidget>

namespace {

using namespace sensor_kind;
// The cj_mode value that stands for compensation by the other channel, as opposed to internal (0)
// or manual (1).
enum { cj_other_channel = 2 };

} // namespace

void KZVRx7xProxy::set_remark(int channel, bool second, const QString *text)
{
    // Calls without a page or for a channel outside its forms are ignored, so the rules can
    // address channel 1 on a one-channel page.
    if (!device || channel < 0 || channel >= device->channel_forms.size())
        return;
    QLabel *label = second ? device->channel_forms[channel]->remark2 : device->channel_forms[channel]->remark;
    if (text) {
        label->setText(*text);
        label->show();
    } else {
        label->clear();
        label->hide();
    }
}

void KZVRx7xProxy::clear_remark_style(int channel)
{
    if (!device || channel < 0 || channel >= device->channel_forms.size())
        return;
    // Setting a style sheet, even the empty one it already has, polishes
    // every widget of the channel's page anew: most of what a change of
    // sensor cost.
    QWidget *contents = device->channel_forms[channel]->scrollAreaWidgetContents;
    // A tab whose sheet is already empty is left alone, so it is not polished again.
    if (!contents->styleSheet().isEmpty())
        contents->setStyleSheet(QString());
}

void KZVRx7xProxy::clear_remarks()
{
    // Both channels are always addressed; on a one-channel page set_remark drops the calls for
    // channel 1.
    for (int channel = 0; channel < 2; ++channel) {
        set_remark(channel, false, nullptr);
        set_remark(channel, true, nullptr);
    }
    clear_remark_style(0);
    clear_remark_style(1);
}

void KZVRx7xProxy::enable_splitting(int channel, bool on)
{
    if (!device || channel < 0 || channel >= device->channel_forms.size())
        return;
    device->channel_forms[channel]->splitting_combo->setEnabled(on);
}

void KZVRx7xProxy::warn_splitting(int splitting, int other)
{
    // The warning goes to the first remark of the channel whose input the device deactivates. That
    // channel's second remark and both remarks of the splitting channel are emptied, and the
    // splitting channel's style is cleared.
    const QString text = QObject::tr(
        "Other channel splitting is active, device will deactivate this input. Thus these settings have "
            "no effect.");
    set_remark(other, false, &text);
    set_remark(other, true, nullptr);
    set_remark(splitting, false, nullptr);
    set_remark(splitting, true, nullptr);
    clear_remark_style(splitting);
}

int KZVRx7xProxy::apply_splitting_rule()
{
    if (!device)
        return -1;
    // Runs before the two-form check, so one-channel pages get it too.
    device->clear_idle_splitting();
    if (device->channel_forms.size() < 2)
        return -1;
    // Both combos are enabled first, so a lock left from an earlier call is lifted before the
    // current choice is judged.
    enable_splitting(0, true);
    enable_splitting(1, true);
    int splitting = -1;
    int other = -1;
    // Channel 0 is checked first: if both channels are set to split, channel 0 wins and channel
    // 1's combo is disabled.
    if (splitting_active(0)) {
        splitting = 0;
        other = 1;
    } else if (splitting_active(1)) {
        splitting = 1;
        other = 0;
    }
    if (other >= 0)
        enable_splitting(other, false);
    // The remarks are cleared with a single input or no splitting. They are also cleared when the
    // splitting channel is compensated by the other channel, or when the proxy is quiet. Only
    // otherwise is the warning shown.
    if (device->inputs < 2 || splitting < 0)
        clear_remarks();
    else if (cj_mode(quint8(splitting)) != cj_other_channel && !quiet)
        warn_splitting(splitting, other);
    else
        clear_remarks();
    return splitting;
}

int KZVRx7xProxy::check_tc_compensation()
{
    // Reset at every call, so the flag reflects only the latest check.
    tc_error = false;
    if (!device)
        return -1;
    for (int channel = 0; channel < device->channel_forms.size(); ++channel) {
        // A channel that is not a thermocouple has its compensation combo put back to internal, so
        // a stale "other channel" choice left from a sensor change does not count below.
        if (input_kind(quint8(channel)) != thermocouple)
            device->channel_forms[channel]->tc_comp_combo->setCurrentIndex(0);
    }
    int candidate = -1;
    // Channel 0 is checked first; if both channels compensate by the other channel, only channel 0
    // is judged.
    if (cj_mode(0) == cj_other_channel)
        candidate = 0;
    else if (cj_mode(1) == cj_other_channel)
        candidate = 1;
    else
        return -1;
    if (input_kind(quint8(candidate)) != thermocouple)
        return -1;
    const int other = 1 - candidate;
    // On success the remarks are left as they are and tc_error stays false.
    if (input_kind(quint8(other)) == thermoresistance)
        return candidate;

    // Only the first remarks are emptied; the error texts go into the second ones. Example: with
    // candidate 0 and other 1, channel 0 reads "Channel 2 set to compensate…" and channel 1 is
    // told to choose a thermoresistance.
    set_remark(0, false, nullptr);
    set_remark(1, false, nullptr);
    const QString here = QObject::tr(
        "Channel %1 set to compensate thermocouple on this channel, but his sensor is not "
            "thermoresistance.").arg(other + 1);
    const QString there =
        QObject::tr("Sensor of this channel must be set to thermoresistance for compensation.");
    set_remark(candidate, true, &here);
    set_remark(other, true, &there);
    tc_error = true;
    return candidate;
}
