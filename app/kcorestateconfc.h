#ifndef KCORESTATECONFC_H
#define KCORESTATECONFC_H

#include "kcorestateinterface.h"

// Window state: a model's page for a connected device.
class KCoreStateConfC : public KCoreStateInterface
{
    Q_OBJECT
public:
    explicit KCoreStateConfC(core *window);

    void updateVisualElements() override;
};

#endif // KCORESTATECONFC_H
