#ifndef KACTPLUG_H
#define KACTPLUG_H

#include "kdeviceinterface.h"
#include "kzvrdevplug.h"

#include <QObject>

// Root object of the plug-in the window-action tests load: models "ACT-100"
// (type id 120) and "ACT-200" (type id 121) on the framework's test page,
// able to upgrade firmware and take a serial number.
class KActPlug : public QObject, public KDeviceInterface, public KZVRDevPlug
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "coreactions_plug" FILE "actplug.json")
    Q_INTERFACES(KDeviceInterface)
public:
    KActPlug();

    QStringList device_list() override;
    QString family_name() override;
    QString description() override;
    QString group_picture() override;
    KDevice *create_device(const QString &model) override;
};

#endif // KACTPLUG_H
