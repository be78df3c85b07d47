#ifndef KZVR370PLUG_H
#define KZVR370PLUG_H

#include "kzvrx7xplug.h"

// Root object of the ZVR-370 plug-in: ten models, one KZVR370Device each,
// with the rule object of the model's family.
class KZVR370Plug : public KZVRx7xPlug
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "zvr_370_plug" FILE "zvr_370_plug.json")
    Q_INTERFACES(KDeviceInterface)
public:
    KZVR370Plug();

    QString description() override;
    QString group_picture() override;

protected:
    KDevice *create_page(int row, const QString &caption) override;
};

#endif // KZVR370PLUG_H
