/*
 * Maps sensor kind codes and connection codes to texts translated in the "QObject" context. Kinds
 * 1 and 2 share one unit and one quantity letter.
 */
#include "ksensortexts.h"

#include <QCoreApplication>

QString unit_text(int kind)
{
    switch (kind) {
    case 1:
    case 2: return QCoreApplication::translate("QObject", "°C");
    case 3: return QCoreApplication::translate("QObject", "mV");
    case 4: return QCoreApplication::translate("QObject", "Ohm");
    default: return QString();
    }
}

QString quantity_letter(int kind)
{
    switch (kind) {
    case 1:
    case 2: return QCoreApplication::translate("QObject", "T");
    case 3: return QCoreApplication::translate("QObject", "U");
    case 4: return QCoreApplication::translate("QObject", "R");
    default: return QString();
    }
}

QString wiring_text(int connection_code)
{
    switch (connection_code) {
    case 0: return QCoreApplication::translate("QObject", "2 wire");
    case 2: return QCoreApplication::translate("QObject", "4 wire");
    // Any code other than 0 or 2, an unknown one included, reads as three-wire.
    default: return QCoreApplication::translate("QObject", "3 wire");
    }
}
