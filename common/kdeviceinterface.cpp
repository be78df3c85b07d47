#include "kdeviceinterface.h"

#include <QSet>

namespace {
// Never destroyed: Qt deletes plug-in root objects while the process exits,
// after the statics of the libraries may be gone.
QSet<const KDeviceInterface *> &live_set()
{
    static auto set = new QSet<const KDeviceInterface *>;
    return *set;
}
} // namespace

KDeviceInterface::~KDeviceInterface()
{
    live_set().remove(this);
}

bool KDeviceInterface::is_live(const KDeviceInterface *interface)
{
    return live_set().contains(interface);
}

void KDeviceInterface::set_live(const KDeviceInterface *interface)
{
    live_set().insert(interface);
}
