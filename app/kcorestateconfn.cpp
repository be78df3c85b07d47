#include "kcorestateconfn.h"
#include "core.h"

KCoreStateConfN::KCoreStateConfN(core *window)
    : KCoreStateInterface(window)
{
}

void KCoreStateConfN::updateVisualElements()
{
}
