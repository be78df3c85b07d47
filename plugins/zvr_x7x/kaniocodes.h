#ifndef KANIOCODES_H
#define KANIOCODES_H

#include <QByteArray>

struct KAnIODescr;

// The small codes of an analog converter's configuration image, kept apart
// from the page so they are checked on their own.

// CRC-16/MODBUS of an image: put_image_crc replaces the last two bytes by the
// CRC of the bytes before them, low byte first; image_crc_ok is true when the
// CRC over the whole image, stored CRC included, is 0. Both false for an
// image shorter than the two CRC bytes.
bool put_image_crc(QByteArray &image);
bool image_crc_ok(const QByteArray &image);

// Gain step of a thermocouple: the largest step 4..0 whose signal threshold
// holds the signal at the range top; -1 when none does.
int thermocouple_gain_step(double top_signal, const quint16 thresholds[5]);
// Gain step of a voltage input: the largest step whose threshold holds both
// range limits; -1 when none does.
int voltage_gain_step(double in_min, double in_max, const quint16 thresholds[5]);
// Gain step of a resistive input: the largest step 3..0 whose ADC limit for
// the wiring code holds the resistance at the range top; -1 when none does.
int resistance_gain_step(double top_resistance, const KAnIODescr &descr, int connection_code);

// Input connection byte of the image from the sensor kind and the page's
// wiring code, and back. A thermoresistance keeps its wiring code.
int connection_to_device(int kind, int wiring, const KAnIODescr &descr);
int connection_from_device(int kind, int value, const KAnIODescr &descr);

#endif // KANIOCODES_H
