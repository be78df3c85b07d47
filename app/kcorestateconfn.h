#ifndef KCORESTATECONFN_H
#define KCORESTATECONFN_H

#include "kcorestateinterface.h"

// Window state: a model's page without a device behind it.
class KCoreStateConfN : public KCoreStateInterface
{
    Q_OBJECT
public:
    explicit KCoreStateConfN(core *window);

    void updateVisualElements() override;
};

#endif // KCORESTATECONFN_H
