/*
 * Derives, from a firmware version, whether a ZVR-173 page offers splitting and output action
 * rows, and reads the micro-volt switch from the program arguments.
 */
#include "zvr173gating.h"

#include "kversion.h"

KZVR173Gating zvr173_gating(const KVersion &firmware, int channel_pages, int outputs)
{
    KZVR173Gating g;
    g.splitting_gated = channel_pages >= 1 && outputs > 1;
    g.splitting_shown = g.splitting_gated && firmware > KVersion(1, 4, 4);
    g.output_action_allowed = firmware > KVersion(1, 4, 5);
    return g;
}

bool zvr173_micro_volts(const QStringList &arguments)
{
    return arguments.size() > 1 && arguments.at(1) == QLatin1String("-uV");
}
