#ifndef KZVR370_22X_H
#define KZVR370_22X_H

#include "kzvr370proxy.h"

// The ZVR-370-22X models' diagram: two inputs and two outputs: splitting, compensation, both channels and the connections.
class KZVR370_22x : public KZVR370Proxy
{
public:
    KZVR370_22x() : KZVR370Proxy(false, true) {}
    bool uiEvent(int channel) override;
};

#endif // KZVR370_22X_H
