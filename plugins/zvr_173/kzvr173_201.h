#ifndef KZVR173_201_H
#define KZVR173_201_H

#include "kzvr173proxy.h"

// Pictures of the ZVR-173-201 (device type code 51): two channels, all sensor
// kinds; a thermocouple may take its cold junction from a thermoresistance on
// the other channel, whose output then has an action of its own.
class KZVR173_201 : public KZVR173Proxy
{
public:
    KZVR173_201();

    bool uiEvent(int channel) override;
};

#endif // KZVR173_201_H
