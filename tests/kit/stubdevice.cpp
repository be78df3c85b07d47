/*
 * Records each version and serial hook call in order, so a test sees what KDevice reported and how
 * often.
 */
#include "stubdevice.h"

StubDevice::StubDevice(int type_id, const QString &model)
    : KDevice(type_id)
    , name(model)
{
}

void StubDevice::version_changed(const KVersion &version, bool bootloader)
{
    version_changes.append(qMakePair(version, bootloader));
}

void StubDevice::serial_changed(const quint32 &value)
{
    serial_changes.append(value);
}
