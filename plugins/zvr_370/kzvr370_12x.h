#ifndef KZVR370_12X_H
#define KZVR370_12X_H

#include "kzvr370proxy.h"

// The ZVR-370-12X models' diagram: one input feeding two outputs: the splitting rule, the input, both outputs and the connection.
class KZVR370_12x : public KZVR370Proxy
{
public:
    KZVR370_12x() : KZVR370Proxy(false, true) {}
    bool uiEvent(int channel) override;
};

#endif // KZVR370_12X_H
