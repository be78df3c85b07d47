#ifndef KZVR173_101_H
#define KZVR173_101_H

#include "kzvr173proxy.h"

// Pictures of the ZVR-173-101 (device type code 50): one channel, all sensor kinds.
class KZVR173_101 : public KZVR173Proxy
{
public:
    KZVR173_101();

    bool uiEvent(int channel) override;
};

#endif // KZVR173_101_H
