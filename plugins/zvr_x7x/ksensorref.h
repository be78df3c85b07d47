#ifndef KSENSORREF_H
#define KSENSORREF_H

#include <QtGlobal>

class KSensorChar;

// One entry of an analog page's sensor list. The two indexes are the
// characteristic's place in the page's sensor-type and characteristic combo
// boxes; 255 until the list accepts the entry.
struct KSensorRef
{
    KSensorChar *chr; // owned by the list
    quint8 type_index;
    quint8 char_index;
};

#endif // KSENSORREF_H
