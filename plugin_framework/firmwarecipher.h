#ifndef FIRMWARECIPHER_H
#define FIRMWARECIPHER_H

#include <QByteArray>
#include <QtGlobal>

// Block cipher of the ZVR firmware files: 64-bit blocks (two little-endian
// words L and R), a 128-bit key of four words, 32 rounds with the XTEA
// constants. The round adds F(x) + (x ^ sum) + K[...] where XTEA would XOR
// (F(x) + x) with (sum + K[...]); the devices' boot loaders were written that
// way, so the published XTEA can't read these files.

// Start sum of a whole decipher: 32 rounds of delta, modulo 2^32.
constexpr quint32 firmware_cipher_start_sum = 0xC6EF3720u;

// Deciphers the 8 bytes at block in place, starting from sum (always
// firmware_cipher_start_sum) and running rounds until it comes back to 0.
void decipher_block(char *block, quint32 sum, const quint32 key[4]);

// Deciphers image in place, 8 bytes at a time from offset 0, every block on
// its own (no chaining). A tail shorter than a block is left as it is: the
// device files are whole blocks, and bytes past the end must not be touched.
void decipher_image(QByteArray &image, const quint32 key[4]);

#endif // FIRMWARECIPHER_H
