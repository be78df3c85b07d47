#ifndef KSENSORCHARENTRY_H
#define KSENSORCHARENTRY_H

#include <QtGlobal>

// The kinds of sensor a characteristic describes, as KSensorCharEntry::kind
// holds them.
namespace sensor_kind {
enum { thermoresistance = 1, thermocouple = 2, voltage = 3, resistance = 4 };
}

// One sensor characteristic as a sensor plug-in stores it: the signal at
// equidistant abscissas x0 + i * step for i < count. A plain record, copied
// whole into every characteristic object, so that evaluating it never reaches
// back into the plug-in that published it.
struct KSensorCharEntry
{
    enum { max_values = 3000 };

    quint32 id;       // sensor id, unique over all sensor plug-ins
    const char *name; // NUL-terminated UTF-8, constant data of the plug-in
    quint8 kind;      // 1 thermoresistance, 2 thermocouple, 3 voltage, 4 resistance
    float x0;         // abscissa of values[0]: °C, or mV / Ohm for the linear inputs
    float step;
    quint16 count;    // values in use, at most max_values
    float values[max_values]; // Ohm at 100 Ohm nominal, or mV; the rest are 0
};

#endif // KSENSORCHARENTRY_H
