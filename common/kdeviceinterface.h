#ifndef KDEVICEINTERFACE_H
#define KDEVICEINTERFACE_H

#include <QtPlugin>
#include <QString>
#include <QStringList>

class KDevice;

// The device plug-in interface: what the program asks of a device plug-in's
// root object once the interface cast has found it. The program holds only
// this declaration; the constructor and destructor are framework code linked
// into every device plug-in, because building the interface also schedules the
// one-time check of that plug-in's parameter table.
class KDeviceInterface
{
public:
    KDeviceInterface();
    virtual ~KDeviceInterface();

    // Model names, in the order in which tiles and pages are made.
    virtual QStringList device_list() = 0;
    // Caption of the group tile and title of the table-check box.
    virtual QString family_name() = 0;
    virtual QString description() = 0;
    // Resource path of the group picture.
    virtual QString group_picture() = 0;
    // A new page for a name of device_list, owned by the caller; null otherwise.
    virtual KDevice *create_device(const QString &model) = 0;

private:
    Q_DISABLE_COPY(KDeviceInterface)
};

#define KDeviceInterface_iid "zvr.ylmcanvas.device_interface/1.3"

Q_DECLARE_INTERFACE(KDeviceInterface, KDeviceInterface_iid)

#endif // KDEVICEINTERFACE_H
