#include "kdeviceinterface.h"
#include "kdeviceregistry_p.h"
#include "kparamchecker.h"

#include <QSet>

namespace {
// Never destroyed: Qt deletes plug-in root objects while the process exits,
// after the statics of the library are gone.
QSet<const KDeviceInterface *> &live_set()
{
    static auto set = new QSet<const KDeviceInterface *>;
    return *set;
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
