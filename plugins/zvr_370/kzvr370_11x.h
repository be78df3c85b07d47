#ifndef KZVR370_11X_H
#define KZVR370_11X_H

#include "kzvr370proxy.h"

// The ZVR-370-11X models' diagram: input and output of channel 1, then the connection.
class KZVR370_11x : public KZVR370Proxy
{
public:
    KZVR370_11x() : KZVR370Proxy(false, true) {}
    bool uiEvent(int channel) override;
};

#endif // KZVR370_11X_H
