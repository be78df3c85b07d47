#include "kparamdesc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A product such as 0.7 * 1000 comes out a hair below 700 in binary; taken
// as the whole number first it stores 700, as the configuration file says.
double snap_whole(double v)
{
    const double whole = std::round(v);
    if (std::fabs(v - whole) <= 1e-6 * std::max(1.0, std::fabs(v)))
        return whole;
    return v;
}

// The page contract carries values as float, so -49.9 arrives as
// -49.900001525...; with an offset of 50 and a scale of 10 that gives
// 0.99998..., which truncates to 0 instead of 1. Taking each float as the
// shortest decimal that reads back as it (what the user typed and the
// configuration file holds) keeps the arithmetic on the intended numbers.
double as_decimal(float f)
{
    if (!std::isfinite(f))
        return double(f);
    // to_chars and from_chars ignore the C locale, unlike printf and strtod.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), f);
    if (written.ec != std::errc())
        return double(f);
    double d = double(f);
    std::from_chars(text, written.ptr, d);
    return d;
}

// Written so that NaN is out of every range.
bool in_range(double v, double low, double high)
{
    return v >= low && v <= high;
}

int mask_shift(quint8 mask)
{
    int shift = 0;
    while (shift < 8 && !(mask & (1u << shift)))
        ++shift;
    return shift;
}

// The byte already stored at a masked row's address; a fresh image holds
// 0xFF there, which must not leak its bits into the fields.
quint8 existing_byte(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return 0;
    const quint8 b = quint8(bytes.at(0));
    return b == 0xFF ? 0 : b;
}

QByteArray le_bytes(quint32 word, int size)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char((word >> (8 * i)) & 0xFF);
    return out;
}

quint32 le_word(const QByteArray &bytes)
{
    quint32 word = 0;
    for (int i = 0; i < bytes.size(); ++i)
        word |= quint32(quint8(bytes.at(i))) << (8 * i);
    return word;
}

quint32 float_word(float value)
{
    quint32 word;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

float word_float(quint32 word)
{
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

// Truncation toward zero that stays defined for values no integer holds
// (the put_* writers take whatever device code hands them).
qint64 truncated(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (v <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(v));
}

bool is_integer_kind(quint32 type)
{
    return type == PT_INT8 || type == PT_UINT8 || type == PT_INT16 || type == PT_UINT16;
}

} // namespace

quint32 raw24_word(float value)
{
    return float_word(value);
}

float raw24_value(quint32 word)
{
    return word_float(word);
}

KParamDesc::KParamDesc(quint32 t, quint16 a, float d, int channel, const QString &n,
                       quint8 m, float o, float s)
    : KParamDesc(t, a, d, QStringLiteral("Channel %1").arg(channel), n, m, o, s)
{
}

KParamDesc::KParamDesc(quint32 t, quint16 a, float d, const QString &sec, const QString &n,
                       quint8 m, float o, float s)
    : type(t), address(a), default_value(d), section(sec), name(n), mask(m), offset(o), scale(s)
{
}

bool KParamDesc::encode(float value, QByteArray &bytes) const
{
    // A 24-bit pattern is no number: no offset, no scale, no rounding.
    if (type == PT_RAW24)
        return encode_u24(value, bytes);

    double v = stored_from_shown(double(value));
    if (is_integer_kind(type))
        v = snap_whole((as_decimal(value) + as_decimal(offset)) * as_decimal(scale));
    switch (type) {
    case PT_BOOL: return encode_bool(v, bytes, mask);
    case PT_INT8: return encode_i8(v, bytes);
    case PT_UINT8: return encode_u8(v, bytes, mask);
    case PT_INT16: return encode_i16(v, bytes);
    case PT_UINT16: return encode_u16(v, bytes);
    case PT_FLOAT: return encode_float(v, bytes);
    default: return false;
    }
}

bool KParamDesc::decode(const QByteArray &bytes, float *value) const
{
    if (!value)
        return false;
    float stored = 0;
    bool ok = false;
    switch (type) {
    case PT_BOOL: ok = decode_bool(bytes, &stored, mask); break;
    case PT_INT8: ok = decode_i8(bytes, &stored); break;
    case PT_UINT8: ok = decode_u8(bytes, &stored, mask); break;
    case PT_INT16: ok = decode_i16(bytes, &stored); break;
    case PT_UINT16: ok = decode_u16(bytes, &stored); break;
    case PT_FLOAT: ok = decode_float(bytes, &stored); break;
    case PT_RAW24:
        // The pattern goes to the page hook unchanged.
        return decode_u24(bytes, value);
    default: return false;
    }
    if (!ok)
        return false;
    *value = float(shown_from_stored(stored));
    return true;
}

double KParamDesc::stored_from_shown(double shown) const
{
    return (shown + double(offset)) * double(scale);
}

double KParamDesc::shown_from_stored(double stored) const
{
    return stored / double(scale) - double(offset);
}

QString KParamDesc::section_header(bool compact) const
{
    return (compact ? QStringLiteral("[%1]") : QStringLiteral("[ %1 ]")).arg(section);
}

bool encode_bool(double v, QByteArray &bytes, quint8 mask)
{
    const bool set = !(v >= 0 && v < 0.5);
    if (!mask) {
        bytes = QByteArray(1, set ? '\1' : '\0');
        return true;
    }
    const quint8 old = existing_byte(bytes);
    bytes = QByteArray(1, char(set ? (old | mask) : (old & ~mask)));
    return true;
}

bool put_u8(double v, QByteArray &bytes, quint8 mask)
{
    const quint8 low = quint8(truncated(snap_whole(v)) & 0xFF);
    if (!mask) {
        bytes = QByteArray(1, char(low));
        return true;
    }
    // The writers start from a fresh image, so the field's old bits are not
    // cleared: rows sharing the byte merge one after the other.
    const int shift = mask_shift(mask);
    const quint8 field = quint8(mask >> shift);
    const quint8 merged = quint8((existing_byte(bytes) | ((field & low) << shift)) & 0xFF);
    bytes = QByteArray(1, char(merged));
    return true;
}

bool encode_u8(double v, QByteArray &bytes, quint8 mask)
{
    v = snap_whole(v);
    if (!in_range(v, 0, 255))
        return false;
    return put_u8(v, bytes, mask);
}

bool encode_i8(double v, QByteArray &bytes)
{
    v = snap_whole(v);
    if (!in_range(v, -128, 127))
        return false;
    bytes = QByteArray(1, char(qint8(std::trunc(v))));
    return true;
}

bool put_i16(double v, QByteArray &bytes)
{
    const qint16 n = qint16(truncated(snap_whole(v)));
    bytes = le_bytes(quint16(n), 2);
    return true;
}

bool encode_i16(double v, QByteArray &bytes)
{
    v = snap_whole(v);
    if (!in_range(v, -32768, 32767))
        return false;
    return put_i16(v, bytes);
}

bool put_u16(double v, QByteArray &bytes)
{
    const quint16 n = quint16(truncated(snap_whole(v)));
    bytes = le_bytes(n, 2);
    return true;
}

bool encode_u16(double v, QByteArray &bytes)
{
    v = snap_whole(v);
    if (!in_range(v, 0, 65535))
        return false;
    return put_u16(v, bytes);
}

bool encode_u24(float value, QByteArray &bytes)
{
    const quint32 word = raw24_word(value);
    if (word > 0xFFFFFF)
        return false;
    bytes = le_bytes(word, 3);
    return true;
}

bool encode_float(double v, QByteArray &bytes)
{
    bytes = le_bytes(float_word(float(v)), 4);
    return true;
}

bool decode_bool(const QByteArray &bytes, float *value, quint8 mask)
{
    if (!value || bytes.size() != 1)
        return false;
    quint8 b = quint8(bytes.at(0));
    if (mask)
        b &= mask;
    *value = b ? 1.0f : 0.0f;
    return true;
}

bool decode_u8(const QByteArray &bytes, float *value, quint8 mask)
{
    if (!value || bytes.size() != 1)
        return false;
    quint8 b = quint8(bytes.at(0));
    if (mask)
        b = quint8((b & mask) >> mask_shift(mask));
    *value = float(b);
    return true;
}

bool decode_i8(const QByteArray &bytes, float *value)
{
    if (!value || bytes.size() != 1)
        return false;
    *value = float(qint8(bytes.at(0)));
    return true;
}

bool decode_i16(const QByteArray &bytes, float *value)
{
    if (!value || bytes.size() != 2)
        return false;
    *value = float(qint16(quint16(le_word(bytes))));
    return true;
}

bool decode_u16(const QByteArray &bytes, float *value)
{
    if (!value || bytes.size() != 2)
        return false;
    *value = float(quint16(le_word(bytes)));
    return true;
}

bool decode_u24(const QByteArray &bytes, float *value)
{
    if (!value || bytes.size() != 3)
        return false;
    *value = word_float(le_word(bytes));
    return true;
}

bool decode_float(const QByteArray &bytes, float *value)
{
    if (!value || bytes.size() != 4)
        return false;
    *value = word_float(le_word(bytes));
    return true;
}
