#ifndef KZVR173PROXY_H
#define KZVR173PROXY_H

#include "kzvrx7xproxy.h"
#include "zvr173layers.h"

#include <QString>

// The picture variant base of the ZVR-173 pages: the data path is drawn from
// prepared transparent layers (input of each channel, processing, output of
// each channel) stacked on every channel tab, so each tab shows the whole
// device. The variants pick the layers and apply their channel rules.
class KZVR173Proxy : public KZVRx7xProxy
{
public:
    KZVR173Proxy(quint8 rtd_only, quint8 quiet);

    // The two layers each channel has of its own.
    enum class ChannelLayer { input, output };

    // Layer loaders: the same picture on the first channel tab and, on
    // two-channel models, on the second. A channel beyond the pages loads
    // nothing.
    void set_channel_picture(ChannelLayer layer, int channel, const QString &path);
    void set_mode_picture(const QString &path);

    // The two-channel barrier's steps: a channel's input layer, and the
    // output action rows and cold junctions that follow the other channel.
    void update_input_picture(int channel);
    void sync_output_action();

    // What a channel tab shows now, as the layer choice reads it.
    KZVR173ChannelState channel_state(int channel) const;

protected:
    // The layers of the variant's device code for the current settings.
    void draw_layers(int device_code);
    // Runs a variant's redraw once: the rules change combos, whose slots ask
    // for a redraw again; those calls are refused until the outer one is done,
    // which draws the settled state.
    template <class Steps> bool redraw(int channel, Steps steps);
};

template <class Steps> bool KZVR173Proxy::redraw(int channel, Steps steps)
{
    if (!KZVRx7xProxy::uiEvent(channel))
        return false;
    busy = true;
    steps();
    busy = false;
    return true;
}

#endif // KZVR173PROXY_H
