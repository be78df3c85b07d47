/*
 * Reads what a channel tab of the bound page currently shows. Each getter returns 0 or false while
 * no page is set or when the channel is beyond the page's forms. uiEvent combines the same checks
 * with busy to decide whether a subclass may react. device and busy are set by the page after
 * construction. translate_svg is taken once from the plug-in's translation result when the proxy
 * is made.
 */
#include "kzvrx7xproxy.h"

#include "kzvrx7xdevice.h"
#include "kzvrdevplug.h"
#include "ui_kzvrx7x.h"

#include <QComboBox>

namespace {

// A combo with no current item reports -1; clamping turns that into the first row, so callers can
// use the value as an index.
int index_at_least_zero(const QComboBox *combo)
{
    return qMax(0, combo->currentIndex());
}

} // namespace

KZVRx7xProxy::KZVRx7xProxy(bool rtd_only_, bool quiet_)
    : rtd_only(rtd_only_)
    , quiet(quiet_)
    , tc_error(false)
    , busy(false)
    , device(nullptr)
    , translate_svg(KZVRDevPlug::translation_failed())
{
}

KZVRx7xProxy::~KZVRx7xProxy() = default;

bool KZVRx7xProxy::uiEvent(int channel)
{
    // All four must hold: a negative channel, a missing page, a channel past the forms or a page
    // loading its defaults each give false.
    return channel >= 0 && device && channel < device->channel_forms.size() && !busy;
}

quint8 KZVRx7xProxy::input_kind(quint8 channel) const
{
    if (!device || channel >= device->channel_forms.size())
        return 0;
    // channel_chars is indexed under the bound checked on channel_forms, so it must have an entry
    // for every channel form.
    return device->channel_chars[channel].data.kind;
}

int KZVRx7xProxy::cj_mode(quint8 channel) const
{
    if (!device || channel >= device->channel_forms.size())
        return 0;
    return index_at_least_zero(device->channel_forms[channel]->tc_comp_combo);
}

int KZVRx7xProxy::output_index(quint8 channel) const
{
    if (!device || channel >= device->channel_forms.size())
        return 0;
    return index_at_least_zero(device->channel_forms[channel]->out_combo);
}

bool KZVRx7xProxy::splitting_active(quint8 channel) const
{
    if (!device || channel >= device->channel_forms.size())
        return false;
    // Unlike the other getters this one does not clamp: -1 (no item) and 0 both mean not
    // splitting, and any later item means splitting.
    return device->channel_forms[channel]->splitting_combo->currentIndex() >= 1;
}

int KZVRx7xProxy::output_action(quint8 channel) const
{
    if (!device || channel >= device->channel_forms.size())
        return 0;
    return index_at_least_zero(device->channel_forms[channel]->output_action_combo);
}
