/*
 * Constructs whichever root object the build selects, handing KSensorLib the linked characteristic
 * table and its count.
 */
#include "sensorsplugin.h"
#include "sensortable.h"

#if defined(ZVR_STOCK_SENSORS)

stock_sensors::stock_sensors()
    : KSensorLib(sensor_table_count, sensor_table)
{
    setObjectName(QStringLiteral("Stock sensors"));
}

#else

extra_sensors::extra_sensors()
    : KSensorLib(sensor_table_count, sensor_table)
{
}

#endif
