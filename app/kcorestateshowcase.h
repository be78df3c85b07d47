#ifndef KCORESTATESHOWCASE_H
#define KCORESTATESHOWCASE_H

#include "kcorestateinterface.h"

// Window state: the device catalogue, no model selected.
class KCoreStateShowcase : public KCoreStateInterface
{
    Q_OBJECT
public:
    explicit KCoreStateShowcase(core *window);

    void updateVisualElements() override;
};

#endif // KCORESTATESHOWCASE_H
