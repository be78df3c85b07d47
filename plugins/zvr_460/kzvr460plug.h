#ifndef KZVR460PLUG_H
#define KZVR460PLUG_H

#include "kfamilyplug.h"

#include <QStringList>

// Root object of the ZVR-460 plug-in: the racks with 8 places ("ZVR-460-102",
// type id 70) and 16 places ("ZVR-460-202", type id 71) on the serial bus.
class KZVR460Plug : public KFamilyPlug
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "zvr_460_plug" FILE "zvr_460_plug.json")
    Q_INTERFACES(KDeviceInterface)
public:
    KZVR460Plug();

    QStringList device_list() override;
    // A new page, never null: type id 70 for exactly the first model name,
    // 71 for any other. It touches nothing else, so the configurator may make
    // one only to learn the type id.
    KDevice *create_device(const QString &model) override;

private:
    QStringList models;
};

#endif // KZVR460PLUG_H
