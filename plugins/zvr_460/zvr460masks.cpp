/*
 * Converts between the per-place check-box values and the packed mask bytes of the image. Both
 * directions walk channels / 8 groups of four places and two channels each, and invert the bit
 * sense on the way. Packing and then unpacking gives back bits 0 and 1 of each value, which are
 * all these functions keep.
 */
#include "zvr460masks.h"

int zvr460_mask_byte(int group, int channels)
{
    // Example: 32 channels give n = 4, so group 0 lands in byte 8 and group 3 in byte 5.
    return channels / 8 + 4 - group;
}

void zvr460_pack_masks(const QVector<quint8> &counted, int channels, QByteArray &image)
{
    const int groups = channels / 8;
    for (int g = 0; g < groups; ++g) {
        quint8 byte = 0;
        for (int j = 0; j < 4; ++j) {
            const int place = 4 * g + j;
            const quint8 value = place < counted.size() ? counted.at(place) : 0;
            for (int c = 0; c < 2; ++c) {
                // A cleared value bit, a channel not counted, sets the mask bit. Value bits above
                // bit 1 are ignored.
                if (!(value & (1u << c)))
                    byte |= quint8(1u << (2 * j + c));
            }
        }
        const int index = zvr460_mask_byte(g, channels);
        // A short image is padded with 0xFF, "not counted". The groups after this one use lower
        // indexes and overwrite their padded bytes later in this loop.
        if (image.size() <= index)
            image.append(QByteArray(index + 1 - image.size(), char(0xFF)));
        image[index] = char(byte);
    }
}

QVector<quint8> zvr460_unpack_masks(const QByteArray &image, int channels)
{
    const int groups = channels / 8;
    QVector<quint8> counted(4 * groups, 0);
    for (int g = 0; g < groups; ++g) {
        const int index = zvr460_mask_byte(g, channels);
        // A byte past the image's end reads as 0, so those places come back with both channels
        // counted.
        const quint8 byte = index < image.size() ? quint8(image.at(index)) : 0;
        for (int j = 0; j < 4; ++j) {
            quint8 value = 0;
            for (int c = 0; c < 2; ++c) {
                if (!(byte & (1u << (2 * j + c))))
                    value |= quint8(1u << c);
            }
            counted[4 * g + j] = value;
        }
    }
    return counted;
}
