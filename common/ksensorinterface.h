#ifndef KSENSORINTERFACE_H
#define KSENSORINTERFACE_H

#include "kcommon_global.h"

#include <QList>
#include <QtPlugin>

class KSensorChar;

// The interface of a sensor plug-in's root object: the ids of the
// characteristics it publishes and a factory for them. The analog device
// pages ask every plug-in of the folder for it by the interface id.
class KCOMMON_EXPORT KSensorInterface
{
public:
    virtual ~KSensorInterface();

    // One id per characteristic of the plug-in, in its table order.
    virtual QList<quint32> characteristic_ids() = 0;
    // A new characteristic for the first entry with that id, owned by the
    // caller and deleted with the ordinary delete; null when no entry has it.
    virtual KSensorChar *create_characteristic(int id) = 0;
};

#define KSensorInterface_iid "zvr.ylmcanvas.sensor_interface/1.0"

Q_DECLARE_INTERFACE(KSensorInterface, KSensorInterface_iid)

#endif // KSENSORINTERFACE_H
