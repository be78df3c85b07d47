#ifndef KFWTESTPLUG_H
#define KFWTESTPLUG_H

#include "kdeviceinterface.h"
#include "kzvrdevplug.h"

#include <QObject>

// Root object of the test device plug-in: models "TST-100" (type id 120) and
// "TST-200" (type id 121).
class KFwTestPlug : public QObject, public KDeviceInterface, public KZVRDevPlug
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "fwtest_plug" FILE "fwtest_plug.json")
    Q_INTERFACES(KDeviceInterface)
public:
    KFwTestPlug();

    QStringList device_list() override;
    QString family_name() override;
    QString description() override;
    QString group_picture() override;
    KDevice *create_device(const QString &model) override;
};

#endif // KFWTESTPLUG_H
