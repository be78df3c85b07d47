#ifndef KZVR173PLUG_H
#define KZVR173PLUG_H

#include "kzvrx7xplug.h"

// Root object of the ZVR-173 plug-in: four barriers, one KZVR173Device each,
// with the picture variant of the model.
class KZVR173Plug : public KZVRx7xPlug
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "zvr_173_plug" FILE "zvr_173_plug.json")
    Q_INTERFACES(KDeviceInterface)
public:
    KZVR173Plug();

    QString description() override;
    QString group_picture() override;

protected:
    KDevice *create_page(int row, const QString &caption) override;
};

#endif // KZVR173PLUG_H
