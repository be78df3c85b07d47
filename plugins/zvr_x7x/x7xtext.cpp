/*
 * Maps a numeric id to a translated catalogue text. Each id returns a fixed tr() literal, so
 * translation tools can collect the strings. Ids 351 to 353 are fragments starting with a period
 * or a space, meant to be appended to another text. Any id without a case, such as 2 to 349, gives
 * an empty string.
 */
#include "x7xtext.h"

#include <QObject>

QString x7x_text(int id)
{
    switch (id) {
    case 0:
        // The prefix that create_by_index puts before each model's suffix to form a page caption.
        return QObject::tr("ZVR");
    case 1:
        return QObject::tr("Universal barriers ZVR-173-XX1 receive and linearize signals from temperature "
                           "sensors (thermocouples, thermoresistances). The input signal is converted into a "
                           "unified signal 4..20 mA. Galvanic isolation of power supply circuits, input and "
                           "output channels is provided.");
    case 350:
        return QObject::tr("Universal measuring transducers ZVR-370-XXX receive and linearize signals from "
                           "temperature sensors (thermocouples, thermoresistances). The input signal is "
                           "converted into a unified analog signal. The devices ensure intrinsic safety of "
                           "electrical circuits. Data exchange via the RS-485 interface by Modbus RTU "
                           "protocol is provided.");
    case 351:
        return QObject::tr(". Measured value is converting into unified signal");
    case 352:
        return QObject::tr(". Measurement results are available via Modbus RTU.");
    case 353:
        return QObject::tr(" RS-485 interface has galvanic isolation.");
    case 354:
        return QObject::tr("Off");
    default:
        return QString();
    }
}
