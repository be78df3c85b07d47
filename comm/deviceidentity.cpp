/*
 * Reads the device's type id and name from fixed configuration addresses, through the byte and
 * block reads of the KProto it is given.
 */
#include "deviceidentity.h"
#include "kproto.h"

#include <QByteArray>
#include <QTextCodec>

namespace {

const quint16 type_id_address = 104;
const quint16 name_address = 175;
const int name_length = 32;

} // namespace

bool read_type_id(KProto *proto, int *type_id)
{
    quint8 value = 0;
    if (!proto->read_cfg_data(type_id_address, &value))
        return false;
    *type_id = qint8(value);
    return true;
}

bool read_device_name(KProto *proto, QString *name)
{
    // The buffer is sized to the field first. A block read such as KFileProto's reads as many
    // bytes as the buffer already holds.
    QByteArray field(name_length, '\0');
    if (!proto->read_cfg_block(name_address, &field))
        return false;
    const int zero = field.indexOf('\0');
    if (zero >= 0)
        field.truncate(zero);
    QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    if (!codec)
        return false;
    *name = codec->toUnicode(field);
    return true;
}
