/*
 * Checks the program's block decipher and its build-time key against the test encipher. The key is
 * first read from the build and compared word by word. A fixed plain/cipher pair then pins both
 * directions and the byte order, and round trips run over a grid of keys and blocks. Whole images
 * are deciphered block by block with no chaining, and a trailing part shorter than 8 bytes,
 * including an empty image, is left untouched.
 */
#include "firmwarecipher.h"
#include "firmwarekey.h"
#include "testcipher.h"

#include <QtTest>

Q_DECLARE_METATYPE(QVector<quint32>)

class tst_fwcipher : public QObject
{
    Q_OBJECT

private slots:
    void build_key_is_read_little_endian_in_order();
    void check_vector();
    void round_trip_data();
    void round_trip();
    void word_and_byte_order_matter();
    void image_blocks_are_independent();
    void short_tail_is_left_alone();
};

// The test program was built with the key 00 01 .. 0F given as 32 hex digits,
// exactly as a plug-in's build setting is given.
void tst_fwcipher::build_key_is_read_little_endian_in_order()
{
    // The key starts zeroed so that the comparisons below depend on what zvr_firmware_key wrote.
    // It returns true only when the build holds a key.
    quint32 key[4] = {0, 0, 0, 0};
    QVERIFY(zvr_firmware_key(key));
    // Bytes 00 01 02 03 taken little-endian give 0x03020100 for the first word, and so on for the
    // rest.
    QCOMPARE(key[0], 0x03020100u);
    QCOMPARE(key[1], 0x07060504u);
    QCOMPARE(key[2], 0x0B0A0908u);
    QCOMPARE(key[3], 0x0F0E0D0Cu);
}

void tst_fwcipher::check_vector()
{
    quint32 key[4];
    QVERIFY(zvr_firmware_key(key));
    const QByteArray plain = QByteArray::fromHex("0001020304050607");
    // A known answer: round trips alone would pass even if both sides shared the same mistake.
    const QByteArray cipher = QByteArray::fromHex("0936875D386D710E");

    QByteArray block = plain;
    testcipher::encipher_block(block.data(), key);
    QCOMPARE(block.toHex(), cipher.toHex());

    block = cipher;
    // decipher_block needs the starting sum passed in, while decipher_image below supplies it
    // itself. Both must give the same plain text for a one-block image.
    decipher_block(block.data(), firmware_cipher_start_sum, key);
    QCOMPARE(block.toHex(), plain.toHex());

    block = cipher;
    decipher_image(block, key);
    QCOMPARE(block.toHex(), plain.toHex());
}

void tst_fwcipher::round_trip_data()
{
    QTest::addColumn<QByteArray>("key_hex");
    QTest::addColumn<QByteArray>("block");
    // 4 keys times 5 blocks give 20 rows, each named after the key index and the block in hex.
    const QByteArray keys[] = {"00000000000000000000000000000000", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
                               "000102030405060708090A0B0C0D0E0F", "F0E1D2C3B4A5968778695A4B3C2D1E0F"};
    const QByteArray blocks[] = {QByteArray(8, '\0'), QByteArray(8, char(0xFF)),
                                 QByteArray::fromHex("0001020304050607"),
                                 QByteArray::fromHex("DEADBEEF01234567"),
                                 QByteArray::fromHex("8000000000000001")};
    for (int k = 0; k < 4; ++k)
        for (const QByteArray &b : blocks)
            QTest::addRow("key%d/%s", k, b.toHex().constData()) << keys[k] << b;
}

void tst_fwcipher::round_trip()
{
    QFETCH(QByteArray, key_hex);
    QFETCH(QByteArray, block);
    quint32 key[4];
    testcipher::key_from_hex(key_hex.constData(), key);

    QByteArray data = block;
    testcipher::encipher_block(data.data(), key);
    // Enciphering must change the block, so a pair of functions that did nothing would fail here
    // even though it round-trips.
    QVERIFY(data != block);
    decipher_block(data.data(), firmware_cipher_start_sum, key);
    QCOMPARE(data.toHex(), block.toHex());
}

// A decipher that read the halves or their bytes the other way round would
// still round-trip with its own encipher; only the fixed vector tells. Here
// the swapped inputs must not decipher to the swapped plain text.
void tst_fwcipher::word_and_byte_order_matter()
{
    quint32 key[4];
    QVERIFY(zvr_firmware_key(key));
    const QByteArray plain = QByteArray::fromHex("0001020304050607");
    const QByteArray cipher = QByteArray::fromHex("0936875D386D710E");

    // The two 4-byte halves are swapped before deciphering.
    QByteArray swapped_words = cipher.mid(4) + cipher.left(4);
    decipher_block(swapped_words.data(), firmware_cipher_start_sum, key);
    QVERIFY(swapped_words != plain.mid(4) + plain.left(4));
    QVERIFY(swapped_words != plain);

    QByteArray reversed = cipher;
    // All 8 bytes are reversed, which changes both the word order and the byte order within each
    // word.
    std::reverse(reversed.begin(), reversed.end());
    decipher_block(reversed.data(), firmware_cipher_start_sum, key);
    QByteArray plain_reversed = plain;
    std::reverse(plain_reversed.begin(), plain_reversed.end());
    QVERIFY(reversed != plain_reversed);
    QVERIFY(reversed != plain);
}

void tst_fwcipher::image_blocks_are_independent()
{
    quint32 key[4];
    testcipher::key_from_hex("F0E1D2C3B4A5968778695A4B3C2D1E0F", key);
    const QByteArray a = QByteArray::fromHex("1122334455667788");
    const QByteArray b = QByteArray::fromHex("99AABBCCDDEEFF00");

    QByteArray ea = a, eb = b;
    testcipher::encipher_block(ea.data(), key);
    testcipher::encipher_block(eb.data(), key);

    // Two equal blocks encipher alike: no chaining between blocks.
    QCOMPARE(testcipher::encipher_image(a + a, key), ea + ea);

    QByteArray image = ea + eb;
    decipher_image(image, key);
    QCOMPARE(image.toHex(), (a + b).toHex());
}

void tst_fwcipher::short_tail_is_left_alone()
{
    quint32 key[4];
    testcipher::key_from_hex("F0E1D2C3B4A5968778695A4B3C2D1E0F", key);
    const QByteArray plain = QByteArray::fromHex("0102030405060708090A0B0C0D0E0F10");
    const QByteArray tail = QByteArray::fromHex("AABBCC");
    // 16 bytes form two whole blocks; the 3-byte tail is appended after enciphering, so it stays
    // plain.
    QByteArray image = testcipher::encipher_image(plain, key) + tail;

    decipher_image(image, key);
    // The size is unchanged: the tail is neither dropped nor padded.
    QCOMPARE(image.size(), plain.size() + tail.size());
    QCOMPARE(image.toHex(), (plain + tail).toHex());

    QByteArray tiny = tail;
    // An image shorter than one block holds no whole block, so it is returned unchanged.
    decipher_image(tiny, key);
    QCOMPARE(tiny, tail);

    QByteArray empty;
    decipher_image(empty, key);
    QVERIFY(empty.isEmpty());
}

// There are no widgets or events here, so no application object is needed.
QTEST_APPLESS_MAIN(tst_fwcipher)
#include "tst_fwcipher.moc"
