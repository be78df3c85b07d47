#include "kcorestateconfc.h"
#include "core.h"

KCoreStateConfC::KCoreStateConfC(core *window)
    : KCoreStateInterface(window)
{
}

void KCoreStateConfC::updateVisualElements()
{
}
