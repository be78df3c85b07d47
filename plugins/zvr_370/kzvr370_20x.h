#ifndef KZVR370_20X_H
#define KZVR370_20X_H

#include "kzvr370proxy.h"

// The ZVR-370-20X models' diagram: two inputs without outputs: the compensation check and both input blocks.
class KZVR370_20x : public KZVR370Proxy
{
public:
    KZVR370_20x() : KZVR370Proxy(false, true) {}
    bool uiEvent(int channel) override;
};

#endif // KZVR370_20X_H
