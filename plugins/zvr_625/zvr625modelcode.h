#ifndef ZVR625MODELCODE_H
#define ZVR625MODELCODE_H

#include <QString>

// The three-digit code after "ZVR-625-": port 1 type, port 2 type, optics + 1.
// Port types: 0 without galvanic isolation (input and output), 1 isolated,
// output only, 2 isolated, input only. Optics: 0 receiver only, 1 transmitter
// only, 2 both.
QString make_model_code(int port1_type, int port2_type, int optics);
// True and the three values set for a valid code; false (values untouched)
// otherwise.
bool parse_model_code(const QString &code, int *port1_type, int *port2_type, int *optics);

#endif // ZVR625MODELCODE_H
