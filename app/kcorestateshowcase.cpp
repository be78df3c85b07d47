#include "kcorestateshowcase.h"
#include "core.h"

KCoreStateShowcase::KCoreStateShowcase(core *window)
    : KCoreStateInterface(window)
{
}

void KCoreStateShowcase::updateVisualElements()
{
}
