#ifndef KZVR173_111_H
#define KZVR173_111_H

#include "kzvr173proxy.h"

// Pictures of the ZVR-173-111 (device type code 52): one channel,
// thermoresistances and resistance inputs.
class KZVR173_111 : public KZVR173Proxy
{
public:
    KZVR173_111();

    bool uiEvent(int channel) override;
};

#endif // KZVR173_111_H
