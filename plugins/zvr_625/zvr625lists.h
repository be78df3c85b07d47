#ifndef ZVR625LISTS_H
#define ZVR625LISTS_H

#include <QStringList>

// The option lists of the ZVR-625 plug-in, shared by all its pages. Built in
// English when the library loads (no translator is installed yet); the first
// page translates them in place, once per process.

// What one direction of the optical link is connected to; the stored code is
// the index: "Off", "Port 1", "Port 2", "Two ports", "UART", "SPI".
extern QStringList commutation_names;
// Frame formats on the fibre; the stored code is the index + 1.
extern QStringList line_coding_names;

// Commutation codes, the positions in commutation_names.
enum Zvr625Commutation : quint8 {
    COMM_OFF = 0,
    COMM_PORT1 = 1,
    COMM_PORT2 = 2,
    COMM_TWO_PORTS = 3,
    COMM_UART = 4,
    COMM_SPI = 5
};

#endif // ZVR625LISTS_H
