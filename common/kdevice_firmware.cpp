// Placeholder until the configuration reader and the firmware container land.
#include "kdevice.h"

bool KDevice::check_file_type(KConfigNode *)
{
    return false;
}

bool KDevice::upgrade_firmware(KProto *, const QByteArray &, quint16, bool, bool)
{
    return false;
}
