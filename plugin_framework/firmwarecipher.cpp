/*
 * Deciphers firmware images block by block: decipher_image walks the whole 8-byte blocks, and
 * decipher_block runs the rounds backwards from the start sum.
 */
#include "firmwarecipher.h"

namespace {

constexpr quint32 delta = 0x9E3779B9u;

inline quint32 mix(quint32 x)
{
    return (x << 4) ^ (x >> 5);
}

inline quint32 read_le32(const char *p)
{
    const auto *u = reinterpret_cast<const uchar *>(p);
    // The bytes are read unsigned, so a high byte is not sign-extended into the upper bits.
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

inline void write_le32(char *p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

} // namespace

void decipher_block(char *block, quint32 sum, const quint32 key[4])
{
    quint32 l = read_le32(block);
    quint32 r = read_le32(block + 4);
    // Each round takes delta off the sum, so from the start sum it reaches 0 after 32 rounds.
    while (sum != 0) {
        r -= mix(l) + (l ^ sum) + key[(sum >> 11) & 3];
        sum -= delta;
        l -= mix(r) + (r ^ sum) + key[sum & 3];
    }
    write_le32(block, l);
    write_le32(block + 4, r);
}

void decipher_image(QByteArray &image, const quint32 key[4])
{
    char *bytes = image.data(); // detaches: the caller's array is changed in place
    // A 20-byte image gives 16: two blocks, with the last 4 bytes left untouched.
    const int whole = image.size() - image.size() % 8;
    for (int offset = 0; offset < whole; offset += 8)
        decipher_block(bytes + offset, firmware_cipher_start_sum, key);
}
