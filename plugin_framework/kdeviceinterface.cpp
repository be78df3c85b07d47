#include "kdeviceinterface.h"
#include "kdeviceregistry_p.h"
#include "kparamchecker.h"

#include <QSet>

namespace {
QSet<const KDeviceInterface *> &live_set()
{
    static QSet<const KDeviceInterface *> set;
    return set;
}
} // namespace

bool live_interface(const KDeviceInterface *interface)
{
    return live_set().contains(interface);
}

KDeviceInterface::KDeviceInterface()
{
    live_set().insert(this);
    // The checker owns itself; the interface keeps no reference to it.
    new KParamChecker(this);
}

KDeviceInterface::~KDeviceInterface()
{
    live_set().remove(this);
}
