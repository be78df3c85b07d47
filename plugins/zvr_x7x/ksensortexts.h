#ifndef KSENSORTEXTS_H
#define KSENSORTEXTS_H

#include <QString>

// Texts shared by every page that shows sensors, translated in the context
// "QObject".

// "°C", "mV" or "Ohm" by sensor kind; empty for an unknown kind.
QString unit_text(int kind);
// "T", "U" or "R" by sensor kind; empty for an unknown kind.
QString quantity_letter(int kind);
// The wiring of a resistance input by connection code.
QString wiring_text(int connection_code);

#endif // KSENSORTEXTS_H
