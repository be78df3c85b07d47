/*
 * Turns the current settings of a ZVR-173 page's channels into picture layer names, and those
 * names into resource paths. zvr173_layers picks a naming scheme per device code. Codes 52 and 53
 * draw every input as resistive. Code 51 first applies the cold junction and action rules to a
 * copy of the states, then picks the processing layer from the splitting and compensating
 * channels. Any other code uses the one-channel naming.
 */
#include "zvr173layers.h"

#include "ksensorcharentry.h"

namespace {
using namespace sensor_kind;
enum { other_channel_cj = 2 };

const char *const resistor_inputs[3] = {"r2", "r3", "r4"};

QString wires_name(int wires)
{
    // The wiring code is clamped to 0..2, so a code below 0 draws r2 and a code above 2 draws r4.
    return QString::fromLatin1(resistor_inputs[qBound(0, wires, 2)]);
}

// One-channel input layer by picture kind and wiring.
QString single_input(int kind, int wires)
{
    // Picture kind 0 covers every sensor kind without its own case and appends 't' to the wiring
    // name; for example, wiring 1 gives 101-r3t.
    switch (zvr173_picture_kind(kind)) {
    case 1: return QStringLiteral("101-tc");
    case 2: return QStringLiteral("101-b");
    case 3: return QStringLiteral("101-") + wires_name(wires);
    default: return QStringLiteral("101-") + wires_name(wires) + QLatin1Char('t');
    }
}

// Two-channel input layer of channel c (0 or 1) by picture kind and wiring.
QString dual_input(int c, int kind, int wires)
{
    // The channel number goes last: channel 1 with a resistance input and wiring 0 gives 201-r22.
    const QString n = QString::number(c + 1);
    switch (zvr173_picture_kind(kind)) {
    case 1: return QStringLiteral("201-tc") + n;
    case 2: return QStringLiteral("201-b") + n;
    case 3: return QStringLiteral("201-") + wires_name(wires) + n;
    default: return QStringLiteral("201-") + wires_name(wires) + QLatin1Char('t') + n;
    }
}

// Resistance-only models: a resistance input or else a thermoresistance.
QString resistive_single(int kind, int wires)
{
    // Any kind other than resistance is drawn as a thermoresistance, so these models never load
    // the thermocouple or voltage layers.
    return single_input(kind == resistance ? resistance : thermoresistance, wires);
}

QString resistive_dual(int c, int kind, int wires)
{
    return dual_input(c, kind == resistance ? resistance : thermoresistance, wires);
}

QString single_output(int output)
{
    // Output index 1 selects the 'r' layer; every other index selects the plain one.
    return output == 1 ? QStringLiteral("101-outr") : QStringLiteral("101-out");
}

// Two-channel output layer of channel c from its direction and action.
QString dual_output(int c, int output, int action)
{
    const QString prefix = QStringLiteral("201-outs") + QString::number(c + 1);
    // Action 2 replaces the direction: channel 0 gives 201-outs1i. Action 1 inserts 'q' before the
    // direction, so channel 1 with output 1 gives 201-outs2qr. Any other action gives, for
    // example, 201-outs1d.
    if (action == 2)
        return prefix + QLatin1Char('i');
    const QString direction = output == 1 ? QStringLiteral("r") : QStringLiteral("d");
    return prefix + (action == 1 ? QStringLiteral("q") : QString()) + direction;
}

QString split_mode(int s)
{
    // s is the splitting channel or -1; any value other than 0 or 1 draws the unsplit direct path.
    if (s == 0)
        return QStringLiteral("201-split1");
    if (s == 1)
        return QStringLiteral("201-split2");
    return QStringLiteral("201-direct");
}

QString compensated_mode(int comp, int s, int other_action)
{
    static const char *const path[3] = {"direct", "binary", "idle"};
    // Without splitting, the name gives the compensating channel and the other channel's output
    // path. For example, comp 1 with other action 1 gives 201-comp2-binary1; out-of-range actions
    // are clamped to 0..2.
    if (s < 0) {
        const int a = qBound(0, other_action, 2);
        // The other channel's output path: analog, discrete or none.
        return comp == 0 ? QStringLiteral("201-comp1-") + QLatin1String(path[a]) + QLatin1Char('2')
                         : QStringLiteral("201-comp2-") + QLatin1String(path[a]) + QLatin1Char('1');
    }
    // With splitting, the name ends in 'e' when the split channel is not the compensating one:
    // comp 0 with s 1 gives 201-comp1-split2e.
    if (comp == 0)
        return s == 0 ? QStringLiteral("201-comp1-split1") : QStringLiteral("201-comp1-split2e");
    return s == 1 ? QStringLiteral("201-comp2-split2") : QStringLiteral("201-comp2-split1e");
}
} // namespace

int zvr173_picture_kind(int sensor_kind)
{
    switch (sensor_kind) {
    case thermocouple: return 1;
    case voltage: return 2;
    case resistance: return 3;
    default: return 0;
    }
}

QString zvr173_mode_path(const QString &name)
{
    return name.isEmpty() ? QString() : QStringLiteral(":/zvr173/modes/") + name;
}

void zvr173_apply_channel_rules(KZVR173ChannelState channel[2], bool action_enabled[2])
{
    // Only a thermocouple keeps its cold junction mode. The others are cleared first, so the next
    // loop sees the cleared values.
    for (int c = 0; c < 2; ++c)
        if (channel[c].kind != thermocouple)
            channel[c].cj = 0;
    for (int c = 0; c < 2; ++c) {
        const int other = 1 - c;
        // Each pass writes the other channel's entry, so both flags are always set. A disabled
        // channel also has its action cleared to 0.
        action_enabled[other] = channel[c].cj == other_channel_cj && !channel[c].splitting;
        if (!action_enabled[other])
            channel[other].action = 0;
    }
}

int zvr173_splitting_channel(const KZVR173ChannelState channel[2])
{
    // The first splitting channel is returned; -1 if neither channel splits.
    for (int c = 0; c < 2; ++c)
        if (channel[c].splitting)
            return c;
    return -1;
}

int zvr173_compensated_channel(const KZVR173ChannelState channel[2])
{
    // This also requires a thermocouple, so it gives the same result on arrays the rules have not
    // cleared. The first match is returned, or -1 if there is none.
    for (int c = 0; c < 2; ++c)
        if (channel[c].cj == other_channel_cj && channel[c].kind == thermocouple)
            return c;
    return -1;
}

KZVR173Layers zvr173_layers(int device_code, const KZVR173ChannelState given[2])
{
    KZVR173Layers l;
    switch (device_code) {
    // Code 52 draws one resistive channel with the direct processing layer.
    case 52:
        l.input1 = resistive_single(given[0].kind, given[0].wires);
        l.mode = QStringLiteral("101-direct");
        l.output1 = single_output(given[0].output);
        break;
    case 53: {
        l.input1 = resistive_dual(0, given[0].kind, given[0].wires);
        l.input2 = resistive_dual(1, given[1].kind, given[1].wires);
        l.mode = split_mode(zvr173_splitting_channel(given));
        // Both outputs get action 0, so code 53 never draws the 'q' or 'i' output layers.
        l.output1 = dual_output(0, given[0].output, 0);
        l.output2 = dual_output(1, given[1].output, 0);
        break;
    }
    case 51: {
        // The rules run on a copy, so the caller's states stay unchanged; the enabled flags are
        // not used further here.
        KZVR173ChannelState ch[2] = {given[0], given[1]};
        bool enabled[2];
        zvr173_apply_channel_rules(ch, enabled);
        const int s = zvr173_splitting_channel(ch);
        const int comp = zvr173_compensated_channel(ch);
        l.input1 = dual_input(0, ch[0].kind, ch[0].wires);
        l.input2 = dual_input(1, ch[1].kind, ch[1].wires);
        l.output1 = dual_output(0, ch[0].output, ch[0].action);
        l.output2 = dual_output(1, ch[1].output, ch[1].action);
        // A compensated layer uses the action of the channel the junction is taken from; with comp
        // 0, that is ch[1].action.
        l.mode = comp < 0 ? split_mode(s) : compensated_mode(comp, s, ch[1 - comp].action);
        break;
    }
    default:
        // Codes other than 51 to 53, 50 included, draw the one-channel layers; input2 and output2
        // stay empty.
        l.input1 = single_input(given[0].kind, given[0].wires);
        l.mode = QStringLiteral("101-direct");
        l.output1 = single_output(given[0].output);
        break;
    }
    return l;
}
