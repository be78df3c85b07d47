/*
 * Declares the not-connected page state. It overrides only connecting and the view update.
 */
#ifndef KCORESTATECONFN_H
#define KCORESTATECONFN_H

#include "kcorestateinterface.h"

class KCoreStateConfN : public KCoreStateInterface
{
    Q_OBJECT
public:
    explicit KCoreStateConfN(class core *window);

    KCoreStateInterface *connect_device(int address) override;
    void updateVisualElements() override;
};

#endif // KCORESTATECONFN_H
