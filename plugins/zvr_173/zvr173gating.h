#ifndef ZVR173GATING_H
#define ZVR173GATING_H

#include <QStringList>

class KVersion;

// What a ZVR-173 page offers for the firmware of the connected device. Older
// firmware knows neither splitting (up to 1.4.4) nor the cold junction taken
// from the other channel and the output action (up to 1.4.5). A page without
// a device (255.255.255) offers everything; 0.0.0 counts as the oldest.
struct KZVR173Gating
{
    bool splitting_gated = false; // the model has splitting rows to show or hide
    bool splitting_shown = false; // ... and they are shown
    bool output_action_allowed = false; // also offers "Other channel"
};

KZVR173Gating zvr173_gating(const KVersion &firmware, int channel_pages, int outputs);

// The voltage switch "-uV": only as the first argument after the program
// path. It gives the voltage limits three decimals and the linear voltage
// input a minimal span of 1 mV.
bool zvr173_micro_volts(const QStringList &arguments);

enum {
    zvr173_voltage_decimals = 0,
    zvr173_micro_voltage_decimals = 3
};

#endif // ZVR173GATING_H
