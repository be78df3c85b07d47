#ifndef KZVR370_10X_H
#define KZVR370_10X_H

#include "kzvr370proxy.h"

// The ZVR-370-10X models' diagram: input block of channel 1.
class KZVR370_10x : public KZVR370Proxy
{
public:
    KZVR370_10x() : KZVR370Proxy(false, true) {}
    bool uiEvent(int channel) override;
};

#endif // KZVR370_10X_H
