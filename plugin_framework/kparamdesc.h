#ifndef KPARAMDESC_H
#define KPARAMDESC_H

#include <QByteArray>
#include <QString>

#include <type_traits>

// Storage type codes of the parameter table: low byte = size in bytes, next
// byte = kind.
enum : quint32 {
    PT_BOOL = 0x101,
    PT_INT8 = 0x201,
    PT_UINT8 = 0x301,
    PT_INT16 = 0x402,
    PT_UINT16 = 0x502,
    PT_FLOAT = 0x604,
    PT_RAW24 = 0x703
};

// A row without a place in the configuration image: it lives only on the page
// and in configuration files.
constexpr quint16 NO_ADDRESS = 0xFFFF;

// One row of a plug-in's parameter table: where a setting lives in the
// device's configuration image and in the configuration file, its default,
// and the linear conversion stored = (shown + offset) * scale.
class KParamDesc
{
public:
    KParamDesc(quint32 type, quint16 address, float default_value, int channel,
               const QString &name, quint8 mask = 0, float offset = 0, float scale = 1);
    KParamDesc(quint32 type, quint16 address, float default_value, const QString &section,
               const QString &name, quint8 mask = 0, float offset = 0, float scale = 1);

    // The page value into the bytes to store. In: the bytes now at the row's
    // place (fewer or none at the end of an image); out: the bytes to store.
    // False when the value is out of range or the type is unknown; the bytes
    // are then not to be used.
    bool encode(float value, QByteArray &bytes) const;
    // Stored bytes into the page value; false (value untouched) when the byte
    // count differs from the type's size or the type is unknown.
    bool decode(const QByteArray &bytes, float *value) const;
    // "[section]" (compact) or "[ section ]".
    QString section_header(bool compact) const;

    // The row's conversions between the value a page shows and the value
    // stored: stored = (shown + offset) * scale.
    double stored_from_shown(double shown) const;
    double shown_from_stored(double stored) const;

    int size() const { return int(type & 0xFF); }
    bool has_address() const { return address != NO_ADDRESS; }

    quint32 type;
    quint16 address;
    float default_value; // in stored units
    QString section;
    QString name;        // configuration key; empty: never in a file
    quint8 mask;
    float offset;
    float scale;
};

// The plug-in's own table (one per library, built when the library loads and
// never changed afterwards). The row index is the parameter index everywhere.
// A plug-in defines its table under its own name and binds it once with
// ZVR_PARAM_TABLE(name); anything but an array of KParamDesc fails to compile.
extern KParamDesc *const param_table;
extern int param_count;

#define ZVR_PARAM_TABLE(table)                                                              \
    static_assert(std::is_array<decltype(table)>::value                                     \
                      && std::is_same<std::remove_extent_t<decltype(table)>, KParamDesc>::value, \
                  "a parameter table is an array of KParamDesc");                             \
    KParamDesc *const param_table = table;                                                  \
    int param_count = int(std::extent<decltype(table)>::value);

// For a library built on the framework that has no settings of its own.
#define ZVR_NO_PARAM_TABLE()                                                                \
    namespace {                                                                             \
    KParamDesc zvr_no_params[] = { KParamDesc(PT_UINT8, NO_ADDRESS, 0, QString(), QString()) }; \
    }                                                                                       \
    KParamDesc *const param_table = zvr_no_params;                                          \
    int param_count = 0;

// Codecs per storage type, on values already in stored units. The encoders
// named encode_* refuse a value outside the type's range (false, bytes
// untouched); put_* only write. For the masked kinds the incoming bytes hold
// the byte already stored, where 0xFF (a fresh image) or no byte counts as 0.
bool encode_bool(double value, QByteArray &bytes, quint8 mask = 0);
bool put_u8(double value, QByteArray &bytes, quint8 mask = 0);
bool encode_u8(double value, QByteArray &bytes, quint8 mask = 0);
bool encode_i8(double value, QByteArray &bytes);
bool put_i16(double value, QByteArray &bytes);
bool encode_i16(double value, QByteArray &bytes);
bool put_u16(double value, QByteArray &bytes);
bool encode_u16(double value, QByteArray &bytes);
// The value's float word carries the 24-bit pattern, bit for bit.
bool encode_u24(float value, QByteArray &bytes);
bool encode_float(double value, QByteArray &bytes);

// Decoders: false and the value untouched unless the byte count is the type's.
bool decode_bool(const QByteArray &bytes, float *value, quint8 mask = 0);
bool decode_u8(const QByteArray &bytes, float *value, quint8 mask = 0);
bool decode_i8(const QByteArray &bytes, float *value);
bool decode_i16(const QByteArray &bytes, float *value);
bool decode_u16(const QByteArray &bytes, float *value);
bool decode_u24(const QByteArray &bytes, float *value);
bool decode_float(const QByteArray &bytes, float *value);

// The float word of a PT_RAW24 value and back; a reinterpretation of the bits,
// never a conversion.
quint32 raw24_word(float value);
float raw24_value(quint32 word);

#endif // KPARAMDESC_H
