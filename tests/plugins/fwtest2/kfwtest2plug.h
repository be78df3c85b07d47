#ifndef KFWTEST2PLUG_H
#define KFWTEST2PLUG_H

#include "kdeviceinterface.h"
#include "kzvrdevplug.h"

#include <QObject>

// Root object of the second test device plug-in: one model "TST-300" (type id 122).
class KFwTest2Plug : public QObject, public KDeviceInterface, public KZVRDevPlug
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "fwtest2_plug" FILE "fwtest2_plug.json")
    Q_INTERFACES(KDeviceInterface)
public:
    KFwTest2Plug();

    QStringList device_list() override;
    QString family_name() override;
    QString description() override;
    QString group_picture() override;
    KDevice *create_device(const QString &model) override;
};

#endif // KFWTEST2PLUG_H
