#ifndef SENSORSPLUGIN_H
#define SENSORSPLUGIN_H

#include "ksensorlib.h"

#include <QObject>

// The root object of a sensor plug-in. Both plug-ins are built from this
// source; the build chooses the set, which brings its table, its class name
// and its metadata.
#if defined(ZVR_STOCK_SENSORS)

class stock_sensors : public QObject, public KSensorLib
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "stock_sensors_plug" FILE "stock_sensors_plug.json")
    Q_INTERFACES(KSensorInterface)
public:
    stock_sensors();
};

#elif defined(ZVR_EXTRA_SENSORS)

class extra_sensors : public QObject, public KSensorLib
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "extra_sensors_plug" FILE "extra_sensors_plug.json")
    Q_INTERFACES(KSensorInterface)
public:
    extra_sensors();
};

#else
#error "Build a sensor plug-in with ZVR_STOCK_SENSORS or ZVR_EXTRA_SENSORS"
#endif

#endif // SENSORSPLUGIN_H
