#ifndef ZVR370CONNIDS_H
#define ZVR370CONNIDS_H

#include <QString>

// Symbol ids of a channel's input in the block diagram. The first four are
// one array: thermoresistance by connection code from the start, resistance
// from the third element. The last id is empty and stands for nothing drawn.
enum {
    conn_id_rtd = 0,        // "r2t", "r3t"
    conn_id_resistance = 2, // "r2", "r3"
    conn_id_tc = 4,
    conn_id_battery = 5,
    conn_id_none = 6,
    conn_id_count = 7
};
extern const QString zvr370_connection_ids[conn_id_count];

#endif // ZVR370CONNIDS_H
