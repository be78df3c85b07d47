#ifndef KZVR173_211_H
#define KZVR173_211_H

#include "kzvr173proxy.h"

// Pictures of the ZVR-173-211 (device type code 53): two channels,
// thermoresistances and resistance inputs.
class KZVR173_211 : public KZVR173Proxy
{
public:
    KZVR173_211();

    bool uiEvent(int channel) override;
};

#endif // KZVR173_211_H
