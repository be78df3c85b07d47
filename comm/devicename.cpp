/*
 * Truncates its by-value copy of the field at the first zero byte, then decodes the rest as
 * Windows-1251.
 */
#include "devicename.h"

#include <QTextCodec>

bool decode_device_name(QByteArray field, QString *name)
{
    const int zero = field.indexOf('\0');
    if (zero >= 0)
        field.truncate(zero);
    QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    if (!codec)
        return false;
    *name = codec->toUnicode(field);
    return true;
}
