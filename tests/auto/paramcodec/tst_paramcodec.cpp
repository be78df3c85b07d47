// Value codecs of the parameter rows: page value <-> image bytes.
#include "kparamdesc.h"

#include <QtTest>

#include <cstring>

// The framework reads the plug-in's table; this program has none of its own.
ZVR_NO_PARAM_TABLE()

class tst_ParamCodec : public QObject
{
    Q_OBJECT
private slots:
    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void masked_rows_merge_in_one_byte();
    void raw24_pattern_passes_bit_for_bit();
    void channel_section_and_headers();
    void direct_codecs_leave_value_on_wrong_size();
};

// Each int is cut to a char, so 0xFF becomes the byte FF and not a sign-extended value.
static QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// "after" is compared only when ok is true. For refused rows, what encode leaves in the data is
// not checked.
void tst_ParamCodec::encode_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<int>("mask");
    QTest::addColumn<float>("offset");
    QTest::addColumn<float>("scale");
    QTest::addColumn<float>("value");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("after");

    // A byte with all bits set. The masked rows expect it to be treated like a missing byte: bits
    // outside the mask come out 0 (0xFF gives 0x20), while a byte of 0x20 keeps its other bits.
    const QByteArray fresh = bytes({0xFF});
    QTest::newRow("u8 200") << quint32(PT_UINT8) << 0 << 0.f << 1.f << 200.f << fresh << true << bytes({0xC8});
    QTest::newRow("u8 255") << quint32(PT_UINT8) << 0 << 0.f << 1.f << 255.f << fresh << true << bytes({0xFF});
    QTest::newRow("u8 256 refused") << quint32(PT_UINT8) << 0 << 0.f << 1.f << 256.f << fresh << false << fresh;
    // Negative values are refused for unsigned rows instead of being cut to 0, while "i8 -1.7
    // truncates" expects a signed row to cut -1.7 to -1 (0xFF).
    QTest::newRow("u8 -0.5 refused") << quint32(PT_UINT8) << 0 << 0.f << 1.f << -0.5f << fresh << false << fresh;
    QTest::newRow("u8 mask 0x30 on fresh") << quint32(PT_UINT8) << 0x30 << 0.f << 1.f << 2.f << fresh << true << bytes({0x20});
    QTest::newRow("u8 mask 0x03 on 0x20") << quint32(PT_UINT8) << 0x03 << 0.f << 1.f << 1.f << bytes({0x20}) << true << bytes({0x21});
    QTest::newRow("u8 mask, no byte yet") << quint32(PT_UINT8) << 0x0C << 0.f << 1.f << 3.f << QByteArray() << true << bytes({0x0C});
    // Value 1 in mask 0x04 on 0x21 gives 0x25. "bool mask clears" takes it back to 0x21, and -1
    // also sets the bit.
    QTest::newRow("bool mask sets") << quint32(PT_BOOL) << 0x04 << 0.f << 1.f << 1.f << bytes({0x21}) << true << bytes({0x25});
    QTest::newRow("bool mask clears") << quint32(PT_BOOL) << 0x04 << 0.f << 1.f << 0.f << bytes({0x25}) << true << bytes({0x21});
    QTest::newRow("bool mask -1 sets") << quint32(PT_BOOL) << 0x04 << 0.f << 1.f << -1.f << bytes({0x21}) << true << bytes({0x25});
    // An unmasked bool treats values under 0.5 as 0 and 0.5 or more as 1, stored as a whole byte.
    QTest::newRow("bool 0.49 clears") << quint32(PT_BOOL) << 0 << 0.f << 1.f << 0.49f << fresh << true << bytes({0x00});
    QTest::newRow("bool 0.5 sets") << quint32(PT_BOOL) << 0 << 0.f << 1.f << 0.5f << fresh << true << bytes({0x01});
    QTest::newRow("i8 127") << quint32(PT_INT8) << 0 << 0.f << 1.f << 127.f << fresh << true << bytes({0x7F});
    // 127.5 is refused although cutting it would give 127, so the range is checked before the
    // fraction is dropped.
    QTest::newRow("i8 127.5 refused") << quint32(PT_INT8) << 0 << 0.f << 1.f << 127.5f << fresh << false << fresh;
    QTest::newRow("i8 -128") << quint32(PT_INT8) << 0 << 0.f << 1.f << -128.f << fresh << true << bytes({0x80});
    QTest::newRow("i8 -1.7 truncates") << quint32(PT_INT8) << 0 << 0.f << 1.f << -1.7f << fresh << true << bytes({0xFF});
    QTest::newRow("i16 -2") << quint32(PT_INT16) << 0 << 0.f << 1.f << -2.f << fresh << true << bytes({0xFE, 0xFF});
    QTest::newRow("i16 32768 refused") << quint32(PT_INT16) << 0 << 0.f << 1.f << 32768.f << fresh << false << fresh;
    QTest::newRow("u16 65535") << quint32(PT_UINT16) << 0 << 0.f << 1.f << 65535.f << fresh << true << bytes({0xFF, 0xFF});
    QTest::newRow("u16 -1 refused") << quint32(PT_UINT16) << 0 << 0.f << 1.f << -1.f << fresh << false << fresh;
    // 0.7 × 1000 = 700 = 0x02BC, stored low byte first as BC 02.
    QTest::newRow("u16 0.7 scale 1000") << quint32(PT_UINT16) << 0 << 0.f << 1000.f << 0.7f << fresh << true << bytes({0xBC, 0x02});
    // -49.9 as float is -49.9000015...; the intended (−49.9 + 50) × 10 is 1.
    QTest::newRow("i16 -49.9 offset 50 scale 10") << quint32(PT_INT16) << 0 << 50.f << 10.f << -49.9f << fresh << true << bytes({0x01, 0x00});
    // (1000.1 − 1000) × 10 is 1 exactly, but float 1000.1 is 1000.0999755859375, so the float
    // product is 0.99975...; the expected byte 1 shows the scaled value is not simply cut.
    QTest::newRow("u8 1000.1 offset -1000 scale 10") << quint32(PT_UINT8) << 0 << -1000.f << 10.f << 1000.1f << fresh << true << bytes({0x01});
    QTest::newRow("u16 0.29 scale 100") << quint32(PT_UINT16) << 0 << 0.f << 100.f << 0.29f << fresh << true << bytes({29, 0});
    // (1.5 + 2) × 10 = 35: the offset is added before scaling.
    QTest::newRow("u8 offset 2 scale 10") << quint32(PT_UINT8) << 0 << 2.f << 10.f << 1.5f << fresh << true << bytes({35});
    // 1.5 as IEEE single is 0x3FC00000, stored low byte first.
    QTest::newRow("float 1.5") << quint32(PT_FLOAT) << 0 << 0.f << 1.f << 1.5f << fresh << true << bytes({0, 0, 0xC0, 0x3F});
    // A type outside the known set is refused.
    QTest::newRow("unknown type") << quint32(0x801) << 0 << 0.f << 1.f << 1.f << fresh << false << fresh;
}

void tst_ParamCodec::encode()
{
    QFETCH(quint32, type);
    QFETCH(int, mask);
    QFETCH(float, offset);
    QFETCH(float, scale);
    QFETCH(float, value);
    QFETCH(QByteArray, before);
    QFETCH(bool, ok);
    QFETCH(QByteArray, after);

    const KParamDesc row(type, 10, 0, QStringLiteral("Common"), QStringLiteral("k"),
                         quint8(mask), offset, scale);
    QByteArray data = before;
    // The result of encode must match ok in every row, including refused ones.
    QCOMPARE(row.encode(value, data), ok);
    if (ok)
        QCOMPARE(data.toHex(), after.toHex());
}

void tst_ParamCodec::decode_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<int>("mask");
    QTest::addColumn<float>("offset");
    QTest::addColumn<float>("scale");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<float>("value");

    QTest::newRow("u8 0xC8") << quint32(PT_UINT8) << 0 << 0.f << 1.f << bytes({0xC8}) << true << 200.f;
    // 0x21 & 0x30 = 0x20, shifted down by 4 gives 2.
    QTest::newRow("u8 mask 0x30") << quint32(PT_UINT8) << 0x30 << 0.f << 1.f << bytes({0x21}) << true << 2.f;
    // 0x21 & 0x03 = 1, so the two masked rows read separate fields of the same byte.
    QTest::newRow("u8 mask 0x03") << quint32(PT_UINT8) << 0x03 << 0.f << 1.f << bytes({0x21}) << true << 1.f;
    QTest::newRow("bool mask 0x04 set") << quint32(PT_BOOL) << 0x04 << 0.f << 1.f << bytes({0x25}) << true << 1.f;
    QTest::newRow("bool mask 0x04 clear") << quint32(PT_BOOL) << 0x04 << 0.f << 1.f << bytes({0x21}) << true << 0.f;
    QTest::newRow("i8 0x80") << quint32(PT_INT8) << 0 << 0.f << 1.f << bytes({0x80}) << true << -128.f;
    QTest::newRow("i16 FE FF") << quint32(PT_INT16) << 0 << 0.f << 1.f << bytes({0xFE, 0xFF}) << true << -2.f;
    QTest::newRow("u16 FE FF") << quint32(PT_UINT16) << 0 << 0.f << 1.f << bytes({0xFE, 0xFF}) << true << 65534.f;
    // 0x02BC = 700, and 700 / 1000 = 0.7, the reverse of the encode row.
    QTest::newRow("u16 BC 02 scale 1000") << quint32(PT_UINT16) << 0 << 0.f << 1000.f << bytes({0xBC, 0x02}) << true << 0.7f;
    // 35 / 10 − 2 = 1.5: decode divides by the scale and then subtracts the offset.
    QTest::newRow("u8 35 offset 2 scale 10") << quint32(PT_UINT8) << 0 << 2.f << 10.f << bytes({35}) << true << 1.5f;
    QTest::newRow("float 1.5") << quint32(PT_FLOAT) << 0 << 0.f << 1.f << bytes({0, 0, 0xC0, 0x3F}) << true << 1.5f;
    // Data must have exactly the size of the type: too few bytes and too many (3 for u16) are both
    // refused.
    QTest::newRow("float from 2 bytes") << quint32(PT_FLOAT) << 0 << 0.f << 1.f << bytes({0, 0}) << false << 0.f;
    QTest::newRow("u16 from 3 bytes") << quint32(PT_UINT16) << 0 << 0.f << 1.f << bytes({1, 2, 3}) << false << 0.f;
    QTest::newRow("u8 from no byte") << quint32(PT_UINT8) << 0 << 0.f << 1.f << QByteArray() << false << 0.f;
    QTest::newRow("unknown type") << quint32(0x801) << 0 << 0.f << 1.f << bytes({1}) << false << 0.f;
}

void tst_ParamCodec::decode()
{
    QFETCH(quint32, type);
    QFETCH(int, mask);
    QFETCH(float, offset);
    QFETCH(float, scale);
    QFETCH(QByteArray, data);
    QFETCH(bool, ok);
    QFETCH(float, value);

    const KParamDesc row(type, 10, 0, QStringLiteral("Common"), QStringLiteral("k"),
                         quint8(mask), offset, scale);
    // A refused decode must leave this marker in place.
    float out = 12345.f;
    QCOMPARE(row.decode(data, &out), ok);
    QCOMPARE(out, ok ? value : 12345.f);
}

void tst_ParamCodec::masked_rows_merge_in_one_byte()
{
    // Three rows own the bits of one byte; the writers start from 0xFF.
    const KParamDesc level(PT_UINT8, 11, 0, QStringLiteral("Common"), QStringLiteral("a"), 0x30);
    const KParamDesc mode(PT_UINT8, 11, 0, QStringLiteral("Common"), QStringLiteral("b"), 0x03);
    const KParamDesc alarm(PT_BOOL, 11, 0, QStringLiteral("Common"), QStringLiteral("c"), 0x80);
    QByteArray byte(1, char(0xFF));
    // Starting from 0xFF, level writes 0x20 and clears the other bits. mode then adds 0x01 and
    // alarm adds 0x80, giving 0xA1.
    QVERIFY(level.encode(2, byte));
    QVERIFY(mode.encode(1, byte));
    QVERIFY(alarm.encode(1, byte));
    QCOMPARE(quint8(byte.at(0)), quint8(0xA1));

    float v = -1;
    QVERIFY(level.decode(byte, &v));
    QCOMPARE(v, 2.f);
    QVERIFY(mode.decode(byte, &v));
    QCOMPARE(v, 1.f);
    QVERIFY(alarm.decode(byte, &v));
    QCOMPARE(v, 1.f);
}

// Bytes are stored low byte first, so 0x123456 becomes 56 34 12. Decoding and raw24_word must give
// back the same word.
void tst_ParamCodec::raw24_pattern_passes_bit_for_bit()
{
    const KParamDesc row(PT_RAW24, 10, 0, QStringLiteral("Serial"), QStringLiteral("p"));
    // Such words are denormal floats; nothing may flush or round them.
    for (quint32 word : {0x000001u, 0x123456u, 0x7FFFFFu, 0xFFFFFFu}) {
        QByteArray data;
        QVERIFY(row.encode(raw24_value(word), data));
        QCOMPARE(data, bytes({int(word & 0xFF), int((word >> 8) & 0xFF), int(word >> 16)}));
        float back = 0;
        QVERIFY(row.decode(data, &back));
        QCOMPARE(raw24_word(back), word);
    }
    QByteArray data = bytes({0xFF, 0xFF, 0xFF});
    // 0x1000000 needs 25 bits, so it is refused.
    QVERIFY(!row.encode(raw24_value(0x1000000u), data));
    QVERIFY(!row.encode(1.0f, data)); // 0x3F800000 is no 24-bit word
}

void tst_ParamCodec::channel_section_and_headers()
{
    // Built this way, the row's section names the channel, and its mask, offset and scale take the
    // defaults checked below.
    const KParamDesc channel(PT_UINT8, 1, 5, 2, QStringLiteral("Gain"));
    QCOMPARE(channel.section, QStringLiteral("Channel 2"));
    // The header passed true has no spaces inside the brackets, and the one passed false has them.
    QCOMPARE(channel.section_header(true), QStringLiteral("[Channel 2]"));
    QCOMPARE(channel.section_header(false), QStringLiteral("[ Channel 2 ]"));
    QCOMPARE(channel.mask, quint8(0));
    QCOMPARE(channel.offset, 0.f);
    QCOMPARE(channel.scale, 1.f);
}

void tst_ParamCodec::direct_codecs_leave_value_on_wrong_size()
{
    float v = 7;
    // decode_i8 takes exactly one byte and decode_float exactly four. The calls that fail leave v
    // at 7.
    QVERIFY(!decode_i8(bytes({1, 2}), &v));
    QVERIFY(!decode_float(bytes({1, 2, 3}), &v));
    QCOMPARE(v, 7.f);
    QVERIFY(decode_i8(bytes({0xFE}), &v));
    QCOMPARE(v, -2.f);

    // Device code hands over stored units directly.
    QByteArray data;
    QVERIFY(encode_i8(-5, data));
    QCOMPARE(data, bytes({0xFB}));
    // 200 is outside the int8 range, so it is refused, and the byte written before (0xFB) stays.
    QVERIFY(!encode_i8(200, data));
    QCOMPARE(data, bytes({0xFB}));
    // A value given as a double must come back as the float -2.5.
    QVERIFY(encode_float(-2.5, data));
    QVERIFY(decode_float(data, &v));
    QCOMPARE(v, -2.5f);
}

QTEST_MAIN(tst_ParamCodec)
#include "tst_paramcodec.moc"
