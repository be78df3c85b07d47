#ifndef CRC16_H
#define CRC16_H

#include "kcommon_global.h"
#include <QByteArray>

// Reflected CRC-16. With init 0xFFFF and poly 0xA001 this is CRC-16/MODBUS,
// used by the serial bus frames and the converter configuration image.
KCOMMON_EXPORT quint16 crc16(const QByteArray &data, quint16 init, quint16 poly);

#endif // CRC16_H
