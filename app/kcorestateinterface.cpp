#include "kcorestateinterface.h"
#include "core.h"

KCoreStateInterface::KCoreStateInterface(core *window)
    : QObject(nullptr)
    , m_core(window)
{
}

KCoreStateInterface *KCoreStateInterface::connect_device(int)
{
    return this;
}

KCoreStateInterface *KCoreStateInterface::disconnect_device(int address)
{
    m_core->remove_connected_tiles(quint8(address));
    return this;
}

KCoreStateInterface *KCoreStateInterface::select_device(KAbstractDeviceTile *)
{
    return this;
}

KCoreStateInterface *KCoreStateInterface::leave()
{
    return this;
}

void KCoreStateInterface::OnFirmwareUpgrade()
{
}

void KCoreStateInterface::OnTabChanged()
{
}

void KCoreStateInterface::set_device_specs(KDevice *, const KVersion &, const KVersion &, quint32)
{
}

KCoreStateInterface *KCoreStateInterface::enter_connected(int, const QString &, KDevice *,
                                                          const KVersion &, const KVersion &,
                                                          quint32)
{
    return this;
}

KCoreStateInterface *KCoreStateInterface::announce_connected(KCoreStateInterface *next,
                                                             const QString &, quint32)
{
    return next ? next : this;
}
