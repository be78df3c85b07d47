#ifndef ZVR173LAYERS_H
#define ZVR173LAYERS_H

#include <QString>

// What one channel tab of a ZVR-173 page shows, as the picture layers need it.
struct KZVR173ChannelState
{
    int kind = 1;          // sensor kind: 1 thermoresistance, 2 thermocouple, 3 voltage, 4 resistance
    int wires = 1;         // wiring code: 0, 1, 2 for two, three and four wires
    int output = 0;        // 0 "4..20 mA", 1 "20..4 mA"
    int action = 0;        // 0 analog, 1 discrete, 2 idle
    int cj = 0;            // cold junction: 0 internal, 1 manual, 2 the other channel
    bool splitting = false;
};

// The five picture layers of a page, as names under ":/zvr173/modes/"; the
// layers of a channel the model lacks stay empty.
struct KZVR173Layers
{
    QString input1, input2, mode, output1, output2;
};

// The layers of a model variant (its device type code: 50, 52, 51 or 53) for
// the channels' current settings. On the two-channel code 51 the channel rules
// come first, as the page applies them: a channel that is not a thermocouple
// takes its cold junction internally, and an output action counts only where
// the other channel's thermocouple takes its cold junction from this one and
// does not split. A one-channel model reads channel[0] only.
KZVR173Layers zvr173_layers(int device_code, const KZVR173ChannelState channel[2]);

// The picture kind of a sensor kind: thermocouple 1, voltage 2, resistance 3,
// anything else (a thermoresistance, no sensor) 0.
int zvr173_picture_kind(int sensor_kind);

// The resource path of a layer name; empty for an empty name.
QString zvr173_mode_path(const QString &name);

// The rules of a code-51 page on the channel states: the cold junction of a
// channel that is not a thermocouple goes to internal, and an output action
// that the rules disable goes to analog. Gives which actions stay enabled.
void zvr173_apply_channel_rules(KZVR173ChannelState channel[2], bool action_enabled[2]);
// The splitting channel (0 or 1, channel 1 first), -1 for none.
int zvr173_splitting_channel(const KZVR173ChannelState channel[2]);
// The thermocouple channel whose cold junction is the other channel (channel 1
// first), -1 for none; also when the other channel is not a thermoresistance.
int zvr173_compensated_channel(const KZVR173ChannelState channel[2]);

#endif // ZVR173LAYERS_H
