/*
 * Computes a reflected CRC-16 bit by bit; empty data returns init unchanged.
 */
#include "crc16.h"

quint16 crc16(const QByteArray &data, quint16 init, quint16 poly)
{
    quint16 crc = init;
    for (char c : data) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ poly) : quint16(crc >> 1);
    }
    return crc;
}
