#ifndef KZVR625PLUG_H
#define KZVR625PLUG_H

#include "kfamilyplug.h"

// Root object of the ZVR-625 plug-in: the six models "ZVR-625-" + model code,
// one KZVR625 page each.
class KZVR625Plug : public KFamilyPlug
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "zvr_625_plug" FILE "zvr_625_plug.json")
    Q_INTERFACES(KDeviceInterface)
public:
    KZVR625Plug();

    QStringList device_list() override;
    // Null unless the third '-'-separated part of the name is a valid model code.
    KDevice *create_device(const QString &name) override;
};

#endif // KZVR625PLUG_H
