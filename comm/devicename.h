#ifndef DEVICENAME_H
#define DEVICENAME_H

#include <QByteArray>
#include <QString>

// The device name field of the configuration memory holds Windows-1251 text
// that ends at the first zero byte or at the end of the field. False when
// the codec is missing from this Qt build; name is then left alone.
bool decode_device_name(QByteArray field, QString *name);

#endif // DEVICENAME_H
