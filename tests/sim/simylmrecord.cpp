/*
 * Gathers upload bytes into partial until the two-byte length field and its record have arrived.
 */
#include "simylmrecord.h"

bool gather_ylm_record(QByteArray &partial, QList<QByteArray> &records, const QByteArray &bytes)
{
    partial += bytes;
    if (partial.size() < 2)
        return false;
    const int length = (quint8(partial.at(0)) << 8) | quint8(partial.at(1));
    // For example, 0x00 0x05 needs seven bytes in total.
    if (partial.size() < length + 2)
        return false;
    records << partial.left(length + 2);
    partial.clear();
    return true;
}
