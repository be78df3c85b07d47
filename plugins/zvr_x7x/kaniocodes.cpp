/*
 * Small conversions for an analog converter's image: the CRC that closes it, the ADC gain step
 * chosen from the range a channel must read, and the mapping between the page's wiring code and
 * the image's input connection byte.
 */
#include "kaniocodes.h"

#include "crc16.h"
#include "kaniodescr.h"

#include <cmath>

namespace {
const quint16 crc_init = 0xFFFF;
const quint16 crc_poly = 0xA001;
}

bool put_image_crc(QByteArray &image)
{
    if (image.size() < 2)
        return false;
    // The CRC is computed without the last two bytes, so whatever they held before does not affect
    // it.
    const quint16 crc = crc16(image.left(image.size() - 2), crc_init, crc_poly);
    image[image.size() - 2] = char(crc & 0xFF);
    image[image.size() - 1] = char(crc >> 8);
    return true;
}

bool image_crc_ok(const QByteArray &image)
{
    if (image.size() < 2)
        return false;
    return crc16(image, crc_init, crc_poly) == 0;
}

int thermocouple_gain_step(double top_signal, const quint16 thresholds[5])
{
    for (int i = 4; i >= 0; --i) {
        if (double(thresholds[i]) >= top_signal)
            return i;
    }
    return -1;
}

int voltage_gain_step(double in_min, double in_max, const quint16 thresholds[5])
{
    for (int i = 4; i >= 0; --i) {
        // Both limits are compared by magnitude, so a range of -50 to 20 needs a threshold of at
        // least 50.
        if (double(thresholds[i]) >= std::fabs(in_max) && double(thresholds[i]) >= std::fabs(in_min))
            return i;
    }
    return -1;
}

int resistance_gain_step(double top_resistance, const KAnIODescr &descr, int connection_code)
{
    for (int i = 3; i >= 0; --i) {
        if (descr.adc_limit(connection_code, quint8(i)) >= top_resistance)
            return i;
    }
    return -1;
}

int connection_to_device(int kind, int wiring, const KAnIODescr &descr)
{
    // A model with a single wiring has nothing to choose: its code is stored.
    if (descr.code_count == 1)
        wiring = descr.codes[0];
    switch (kind) {
    case 2: return descr.tc_connection;
    case 3: return descr.voltage_connection;
    case 4: return descr.resistance_connection + wiring;
    default: return wiring;
    }
}

int connection_from_device(int kind, int value, const KAnIODescr &descr)
{
    switch (kind) {
    case 2:
    // Kinds 2 and 3 store no wiring, so they read back as wiring 0. Kind 4 removes the base that
    // connection_to_device added: with a base of 4, byte 6 gives wiring 2.
    case 3: return 0;
    case 4: return value - descr.resistance_connection;
    default: return value;
    }
}
