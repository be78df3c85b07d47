// The device catalogue: plug-in registration, device matching and the tiles
// of connected devices.
#include "core.h"

void core::plugin_loaded(QObject *) {}

KAbstractDeviceTile *core::make_group_tile(KDeviceInterface *)
{
    return nullptr;
}

KAbstractDeviceTile *core::make_device_tile(KDevice *)
{
    return nullptr;
}

KAbstractDeviceTile *core::fill_model_tile(KDevice *, int)
{
    return nullptr;
}

void core::add_model_tile(KDevice *, KAbstractDeviceTile *) {}

bool core::find_group_tile(int, KAbstractDeviceTile **)
{
    return false;
}

int core::find_model_device(int, const QString &, KDevice **)
{
    return MatchNone;
}

int core::find_model_tile(int, const QString &, KAbstractDeviceTile **)
{
    return MatchNone;
}

void core::remove_connected_tiles(quint8) {}

void core::insert_info_tile(KConnDevInfoTile *) {}

void core::show_device_header(quint8, const QString &, const KVersion &, const KVersion &,
                              const quint32 &)
{
}
