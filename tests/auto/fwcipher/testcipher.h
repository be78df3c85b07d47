#ifndef TESTCIPHER_H
#define TESTCIPHER_H

// The encipher matching the program's decipher, for tests that need files
// the way the device line's tools produce them. The program itself never
// enciphers.

#include <QByteArray>
#include <QtGlobal>

namespace testcipher {

inline quint32 mix(quint32 x) { return (x << 4) ^ (x >> 5); }

inline void encipher_block(char *block, const quint32 key[4])
{
    auto *u = reinterpret_cast<uchar *>(block);
    quint32 l = quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
    quint32 r = quint32(u[4]) | quint32(u[5]) << 8 | quint32(u[6]) << 16 | quint32(u[7]) << 24;
    quint32 sum = 0;
    for (int round = 0; round < 32; ++round) {
        l += mix(r) + (r ^ sum) + key[sum & 3];
        sum += 0x9E3779B9u;
        r += mix(l) + (l ^ sum) + key[(sum >> 11) & 3];
    }
    for (int i = 0; i < 4; ++i) {
        u[i] = uchar(l >> (8 * i));
        u[4 + i] = uchar(r >> (8 * i));
    }
}

inline QByteArray encipher_image(QByteArray image, const quint32 key[4])
{
    for (int offset = 0; offset + 8 <= image.size(); offset += 8)
        encipher_block(image.data() + offset, key);
    return image;
}

// The key words of 32 hex digits, as the build reads its setting.
inline void key_from_hex(const char *hex, quint32 key[4])
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    Q_ASSERT(bytes.size() == 16);
    for (int i = 0; i < 4; ++i) {
        key[i] = 0;
        for (int b = 0; b < 4; ++b)
            key[i] |= quint32(uchar(bytes.at(4 * i + b))) << (8 * b);
    }
}

} // namespace testcipher

#endif // TESTCIPHER_H
