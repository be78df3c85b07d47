#ifndef KDEVICEINTERFACE_H
#define KDEVICEINTERFACE_H

#include "kcommon_global.h"

#include <QtPlugin>
#include <QString>
#include <QStringList>

class KDevice;

// The device plug-in interface: what the program asks of a device plug-in's
// root object once the interface cast has found it. The constructor is
// framework code linked into every device plug-in and private to it, because
// building the interface also schedules the one-time check of that plug-in's
// parameter table. The destructor lives in the common library: it anchors the
// class's virtual table and type information there, where the program and
// every plug-in find the same ones.
class KCOMMON_EXPORT KDeviceInterface
{
public:
    Q_DECL_HIDDEN KDeviceInterface();
    virtual ~KDeviceInterface();

    // Whether an interface object still exists; delayed work of a plug-in
    // asks before it calls one.
    static bool is_live(const KDeviceInterface *interface);

    // Model names, in the order in which tiles and pages are made.
    virtual QStringList device_list() = 0;
    // Caption of the group tile and title of the table-check box.
    virtual QString family_name() = 0;
    virtual QString description() = 0;
    // Resource path of the group picture.
    virtual QString group_picture() = 0;
    // A new page for a name of device_list, owned by the caller; null otherwise.
    virtual KDevice *create_device(const QString &model) = 0;

protected:
    // Called by the constructor: the object counts as live until destroyed.
    static void set_live(const KDeviceInterface *interface);

private:
    Q_DISABLE_COPY(KDeviceInterface)
};

#define KDeviceInterface_iid "zvr.ylmcanvas.device_interface/1.3"

Q_DECLARE_INTERFACE(KDeviceInterface, KDeviceInterface_iid)

#endif // KDEVICEINTERFACE_H
