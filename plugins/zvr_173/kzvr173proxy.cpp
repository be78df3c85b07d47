/*
 * Loads the layered pictures of a ZVR-173 page onto its channel tabs and keeps the two-channel
 * cold junction and output action editors consistent with each other. channel_state reads a tab's
 * current editors into a KZVR173ChannelState. draw_layers passes both states to zvr173_layers and
 * loads each returned layer name, as a resource path, onto every tab. Every method returns without
 * effect while no device is attached.
 */
#include "kzvr173proxy.h"

#include "ksvgwidget.h"
#include "kzvrx7xdevice.h"
#include "ui_kzvrx7x.h"

#include <QComboBox>

namespace {
// The value zvr173_picture_kind gives for a thermocouple.
enum { thermocouple_picture = 1 };
// The cold junction mode for a junction measured on the other channel.
enum { cj_other_channel = 2 };
} // namespace

KZVR173Proxy::KZVR173Proxy(quint8 rtd_only, quint8 quiet)
    : KZVRx7xProxy(rtd_only != 0, quiet != 0)
{
}

void KZVR173Proxy::set_channel_picture(ChannelLayer layer, int channel, const QString &path)
{
    if (!device || channel < 0 || channel >= device->channel_forms.size())
        return;
    using Label = KSvgWidget *Ui::KZVRx7x::*;
    // Member pointers into the form, indexed by layer and then by channel. Every form gets the
    // same label loaded, so each tab shows both channels.
    static const Label labels[2][2] = {
        {&Ui::KZVRx7x::pic_input1_label, &Ui::KZVRx7x::pic_input2_label},
        {&Ui::KZVRx7x::pic_outs1_label, &Ui::KZVRx7x::pic_outs2_label},
    };
    // Any channel other than 0 maps to the second label; the range check above keeps the channel
    // within the pages.
    const Label label = labels[layer == ChannelLayer::input ? 0 : 1][channel == 0 ? 0 : 1];
    for (Ui::KZVRx7x *form : qAsConst(device->channel_forms))
        (form->*label)->load_svg_file(path, translate_svg);
}

void KZVR173Proxy::set_mode_picture(const QString &path)
{
    if (!device)
        return;
    for (Ui::KZVRx7x *form : qAsConst(device->channel_forms))
        form->pic_dsp_label->load_svg_file(path, translate_svg);
}

KZVR173ChannelState KZVR173Proxy::channel_state(int channel) const
{
    KZVR173ChannelState s;
    // A missing device or an out-of-range channel gives a default-constructed state.
    if (!device || channel < 0 || channel >= device->channel_forms.size())
        return s;
    const quint8 c = quint8(channel);
    s.kind = input_kind(c);
    s.wires = device->connection_code(c);
    s.output = output_index(c);
    s.action = output_action(c);
    s.cj = cj_mode(c);
    s.splitting = splitting_active(c);
    return s;
}

void KZVR173Proxy::update_input_picture(int channel)
{
    if (!device || channel < 0 || channel > 1 || channel >= device->channel_forms.size())
        return;
    // Input layers are always named with device code 51's scheme, so channel 1 with a thermocouple
    // loads 201-tc2.
    const KZVR173ChannelState states[2] = {channel_state(0), channel_state(1)};
    const KZVR173Layers l = zvr173_layers(51, states);
    set_channel_picture(ChannelLayer::input, channel, zvr173_mode_path(channel == 0 ? l.input1 : l.input2));
}

void KZVR173Proxy::sync_output_action()
{
    if (!device || device->channel_forms.size() < 2)
        return;
    for (int c = 0; c < 2; ++c) {
        // A channel whose input is not drawn as a thermocouple has its compensation combo reset to
        // index 0.
        if (zvr173_picture_kind(input_kind(quint8(c))) != thermocouple_picture)
            device->channel_forms[c]->tc_comp_combo->setCurrentIndex(0);
    }
    // A channel's output action means something only while the other
    // channel's thermocouple takes its cold junction from it, unsplit.
    for (int c = 0; c < 2; ++c) {
        // Channel c's cold junction controls the other channel's action combo. For example, if
        // channel 0 has cj mode 2 and no splitting, channel 1's action is enabled; otherwise
        // channel 1's action is set to 0 and disabled.
        QComboBox *action = device->channel_forms[1 - c]->output_action_combo;
        const bool enabled = cj_mode(quint8(c)) == cj_other_channel && !splitting_active(quint8(c));
        if (!enabled)
            action->setCurrentIndex(0);
        action->setEnabled(enabled);
    }
}

void KZVR173Proxy::draw_layers(int device_code)
{
    if (!device)
        return;
    const KZVR173ChannelState states[2] = {channel_state(0), channel_state(1)};
    const KZVR173Layers l = zvr173_layers(device_code, states);
    set_channel_picture(ChannelLayer::input, 0, zvr173_mode_path(l.input1));
    // An empty second name means a one-channel layer set, so the second channel's layer is left as
    // it is.
    if (!l.input2.isEmpty())
        set_channel_picture(ChannelLayer::input, 1, zvr173_mode_path(l.input2));
    set_mode_picture(zvr173_mode_path(l.mode));
    set_channel_picture(ChannelLayer::output, 0, zvr173_mode_path(l.output1));
    if (!l.output2.isEmpty())
        set_channel_picture(ChannelLayer::output, 1, zvr173_mode_path(l.output2));
}
