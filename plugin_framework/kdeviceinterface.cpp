#include "kdeviceinterface.h"
#include "kdeviceregistry_p.h"
#include "kparamchecker.h"

bool live_interface(const KDeviceInterface *interface)
{
    return KDeviceInterface::is_live(interface);
}

KDeviceInterface::KDeviceInterface()
{
    set_live(this);
    // The checker goes by itself; the interface keeps no reference to it.
    new KParamChecker(this);
}
