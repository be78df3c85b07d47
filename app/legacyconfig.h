#ifndef LEGACYCONFIG_H
#define LEGACYCONFIG_H

#include <QString>

// The older check sum of configuration files: the group "Reqs" may carry a
// "CheckCode", the 32-bit sum of the bytes of the device id and of the main
// channel settings, each taken as the text the file holds.

// One value of an INI file as Latin-1 text in out (at most 99 bytes and a
// terminating zero, so out must hold 100 bytes); the length, 0 when the value
// is missing or empty.
int read_ini_value(const QString &group, const QString &key, char *out, const QString &path);

// The keys of the range pair that a "Sensor type" selects; false (keys left
// alone) for a type without one.
bool sensor_range_keys(int sensor_type, QString *max_key, QString *min_key);

// True when the file passes the check. type_id receives the number of "id" in
// "Device", 255 when that value is missing or empty.
bool check_legacy_config(const QString &path, int *type_id);

#endif // LEGACYCONFIG_H
