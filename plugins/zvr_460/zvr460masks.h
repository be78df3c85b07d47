#ifndef ZVR460MASKS_H
#define ZVR460MASKS_H

#include <QByteArray>
#include <QVector>

// The rack keeps, per place, which of its two channels count for the common
// error indication. The image packs them four places to a byte, the first
// four places in the highest mask byte: with n = channels / 8 mask bytes,
// places 4g .. 4g + 3 go into byte n + 4 - g (bytes 6, 5 for 8 places; 8, 7,
// 6, 5 for 16). Place j of a group has bits 2j (channel 1) and 2j + 1
// (channel 2), and a set bit means "not counted", so a fresh rack with every
// channel counted reads 00.
//
// Here a place's value is what its check boxes show: bit 0 channel 1
// counted, bit 1 channel 2 counted.

// Index in the image of the mask byte of place group g.
int zvr460_mask_byte(int group, int channels);

// Writes the mask bytes of the first channels / 2 places into the image;
// the other bytes stay as they are.
void zvr460_pack_masks(const QVector<quint8> &counted, int channels, QByteArray &image);

// The channels / 2 places' values from the image's mask bytes; a byte the
// image does not reach reads as 0.
QVector<quint8> zvr460_unpack_masks(const QByteArray &image, int channels);

#endif // ZVR460MASKS_H
