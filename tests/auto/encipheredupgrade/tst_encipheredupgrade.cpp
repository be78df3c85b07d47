/*
 * Tests the enciphered firmware upgrade of a device page. Plain firmware files are built here,
 * enciphered with the test cipher and passed through run() to
 * StubDevice::upgrade_enciphered_firmware. A file starts with either 0x10 and a single image, or
 * 0x20 or 0x00 and a table of kind entries, always followed by the page's type byte. MemoryProto
 * stands for the device: it reports a firmware kind, records every firmware packet, and can be
 * made to fail a call. Each test then checks the packets, the message boxes and the progress bar.
 * Tests that need a key skip in a build without one, and the no-key test skips in a build with
 * one.
 */
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "stubdevice.h"
#include "testcipher.h"

#include <QProgressBar>
#include <QtEndian>
#include <QtTest>

namespace {

// The type byte the stub page is made with; files carry it as their second byte, and page_type + 1
// stands for another device.
const int page_type = 70;

// Deterministic bytes; the (i >> 8) term shifts the sequence after each 256 bytes so that it does
// not repeat, e.g. seed 1 gives 13 at i = 0 and 14 at i = 256.
QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed * 13 + (i >> 8)) & 0xFF);
    return bytes;
}

// Kind in byte 0, bytes 1 to 3 zero, then offset and length as little-endian 32-bit values;
// offsets count from the start of the file, so 48 later is 32 table bytes plus 16 of kind 1.
QByteArray table_entry(quint8 kind, qint32 offset, qint32 length)
{
    QByteArray entry(12, '\0');
    entry[0] = char(kind);
    qToLittleEndian<qint32>(offset, reinterpret_cast<uchar *>(entry.data()) + 4);
    qToLittleEndian<qint32>(length, reinterpret_cast<uchar *>(entry.data()) + 8);
    return entry;
}

// Pads with 0xA5 to whole 8-byte blocks, e.g. 2 + 500 = 502 bytes become 504.
QByteArray pad_to_blocks(QByteArray file)
{
    while (file.size() % 8)
        file.append(char(0xA5));
    return file;
}

QByteArray encipher(const QByteArray &plain, const char *key_hex = TEST_KEY_HEX)
{
    quint32 key[4];
    testcipher::key_from_hex(key_hex, key);
    return testcipher::encipher_image(plain, key);
}

// The packet's first four bytes, little-endian, give where its data lies in the image.
quint32 packet_position(const QByteArray &packet)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(packet.constData()));
}

} // namespace

class tst_encipheredupgrade : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void single_image_in_callers_chunks();
    void image_of_the_devices_kind_with_length_byte_and_blank_skip();
    void refused_packet_stops_upload();
    void no_key_sends_nothing();

private:
    bool run(MemoryProto &proto, QByteArray &file, quint16 chunk, bool length_byte,
             bool skip_blank, QStringList *boxes);
    // Shared by every test, so format() and maximum() reflect the last upgrade run.
    QProgressBar bar;
};

// Runs the upgrade on a fresh page and returns its result; boxes gets
// "title: text" of every message box shown.
bool tst_encipheredupgrade::run(MemoryProto &proto, QByteArray &file, quint16 chunk,
                                bool length_byte, bool skip_blank, QStringList *boxes)
{
    // Made before the upgrade so that the boxes it shows are recorded.
    MessageBoxAnswerer answerer;
    StubDevice page(page_type);
    page.set_progress_bar(&bar);
    const bool ok = page.upgrade_enciphered_firmware(&proto, file, chunk, length_byte, skip_blank);
    boxes->clear();
    for (const MessageBoxAnswerer::Box &box : answerer.boxes)
        *boxes << box.title + QLatin1String(": ") + box.text;
    return ok;
}

void tst_encipheredupgrade::refusals_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("key_hex");
    QTest::addColumn<int>("device_kind");
    QTest::addColumn<QString>("message");

    const QByteArray key(TEST_KEY_HEX);
    const QString wrong_type = "Error: File corresponds to another type of device!";
    const QString wrong_kind = "Error: File has not suitable firmware kind!";

    // Names page_type + 1, so the type check refuses it.
    QByteArray other_type = pad_to_blocks(QByteArray("\x10") + char(page_type + 1) + pattern(500, 1));
    QTest::newRow("another device type") << other_type << key << 0 << wrong_type;

    // Offers kinds 1 and 2 only, while the row's device reports kind 3.
    QByteArray table = QByteArray("\x20") + char(page_type);
    table += table_entry(1, 32, 64) + table_entry(2, 96, 64);
    table = pad_to_blocks(table.leftJustified(32, '\0') + pattern(128, 2));
    QTest::newRow("no entry of the device's kind") << table << key << 3 << wrong_kind;

    // First byte 0x00: a table with no entries, so no kind can match.
    QByteArray empty_table = pad_to_blocks(QByteArray(1, char(0x00)) + char(page_type) + pattern(30, 3));
    QTest::newRow("table without entries") << empty_table << key << 0 << wrong_kind;

    // Under another key the right file deciphers to noise, caught by the type byte.
    QByteArray good = pad_to_blocks(QByteArray("\x10") + char(page_type) + pattern(500, 4));
    QTest::newRow("enciphered under another key")
        << good << QByteArray("00112233445566778899AABBCCDDEEFF") << 0 << wrong_type;
}

void tst_encipheredupgrade::refusals()
{
#ifdef BUILT_WITHOUT_KEY
    QSKIP("built without a firmware key");
#endif
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, key_hex);
    QFETCH(int, device_kind);
    QFETCH(QString, message);

    MemoryProto proto;
    proto.fw_kind = device_kind;
    // Enciphers under the row's key; the page deciphers with its own key.
    QByteArray file = encipher(plain, key_hex.constData());
    QStringList boxes;
    const bool ok = run(proto, file, 1024, false, false, &boxes);

    QVERIFY(!ok);
    QCOMPARE(boxes, QStringList() << message);
    QVERIFY(proto.firmware_packets.isEmpty());
}

void tst_encipheredupgrade::single_image_in_callers_chunks()
{
#ifdef BUILT_WITHOUT_KEY
    QSKIP("built without a firmware key");
#endif
    const QByteArray image = pattern(3006, 5);
    const QByteArray plain = QByteArray("\x10") + char(page_type) + image; // 3008 bytes, whole blocks
    QByteArray file = encipher(plain);
    // Guards against the cipher leaving the image readable.
    QVERIFY(file.mid(2) != image);

    MemoryProto proto;
    QStringList boxes;
    const bool ok = run(proto, file, 1024, false, false, &boxes);

    QVERIFY(ok);
    QVERIFY(boxes.isEmpty());
    QCOMPARE(bar.format(), QString("Firmware upgraded successfully"));
    // The maximum counts only the 3006 image bytes, not the two header bytes.
    QCOMPARE(bar.maximum(), image.size());
    // 3006 bytes in 1024-byte chunks give 1024, 1024 and 958, at positions 0, 1024 and 2048.
    QCOMPARE(proto.firmware_packets.size(), 3);
    QByteArray sent;
    for (int i = 0; i < proto.firmware_packets.size(); ++i) {
        QCOMPARE(packet_position(proto.firmware_packets[i]), quint32(i * 1024));
        sent += proto.firmware_packets[i].mid(4);
    }
    QCOMPARE(proto.firmware_packets.last().size(), 4 + 3006 - 2048);
    QCOMPARE(sent, image);
    // The caller's array now holds the deciphered file.
    QCOMPARE(file, plain);
}

void tst_encipheredupgrade::image_of_the_devices_kind_with_length_byte_and_blank_skip()
{
#ifdef BUILT_WITHOUT_KEY
    QSKIP("built without a firmware key");
#endif
    // Kind 2's image: a full piece, a blank piece, a 20-byte last piece.
    QByteArray image = pattern(60, 6) + QByteArray(60, char(0xFF)) + pattern(20, 7);
    QByteArray plain = QByteArray("\x20") + char(page_type);
    plain += table_entry(1, 32, 16) + table_entry(2, 48, image.size());
    plain = plain.leftJustified(32, '\0') + pattern(16, 8) + image;
    plain = pad_to_blocks(plain);
    QByteArray file = encipher(plain);

    MemoryProto proto;
    // The low byte 0x02 selects the second table entry.
    proto.fw_kind = 0x102; // only the low byte names the kind
    QStringList boxes;
    // The 140-byte image in 60-byte pieces with blank skip: bytes 0 to 59 are sent, bytes 60 to
    // 119 are all 0xFF and skipped, and bytes 120 to 139 go out with length byte 20 after the
    // position.
    const bool ok = run(proto, file, 60, true, true, &boxes);

    QVERIFY(ok);
    QVERIFY(boxes.isEmpty());
    // The kind is asked for exactly once per upgrade.
    QCOMPARE(proto.count(MemoryProto::ReadFwKind), 1);
    QCOMPARE(proto.firmware_packets.size(), 2);
    QCOMPARE(packet_position(proto.firmware_packets[0]), 0u);
    QCOMPARE(quint8(proto.firmware_packets[0].at(4)), quint8(60));
    QCOMPARE(proto.firmware_packets[0].mid(5), image.left(60));
    QCOMPARE(packet_position(proto.firmware_packets[1]), 120u);
    QCOMPARE(quint8(proto.firmware_packets[1].at(4)), quint8(20));
    QCOMPARE(proto.firmware_packets[1].mid(5), image.mid(120));
}

void tst_encipheredupgrade::refused_packet_stops_upload()
{
#ifdef BUILT_WITHOUT_KEY
    QSKIP("built without a firmware key");
#endif
    QByteArray file = encipher(QByteArray("\x10") + char(page_type) + pattern(3006, 9));
    MemoryProto proto;
    // With firmware writes made to fail as set here, one packet is recorded and no more follow.
    proto.fail(MemoryProto::WriteFirmware, 1);
    QStringList boxes;
    const bool ok = run(proto, file, 1024, false, false, &boxes);

    QVERIFY(!ok);
    QCOMPARE(boxes, QStringList() << "Error: Firmware upgrade failed!");
    QCOMPARE(proto.firmware_packets.size(), 1);
}

void tst_encipheredupgrade::no_key_sends_nothing()
{
#ifndef BUILT_WITHOUT_KEY
    QSKIP("built with a firmware key");
#else
    const QByteArray plain = QByteArray("\x10") + char(page_type) + pattern(3006, 10);
    const QByteArray enciphered = encipher(plain);
    QByteArray file = enciphered;
    MemoryProto proto;
    QStringList boxes;
    // Expects exactly this debug line; any other makes QtTest fail the test.
    QTest::ignoreMessage(QtDebugMsg,
                         "[KDevice::upgrade_enciphered_firmware] no firmware key in this build");
    const bool ok = run(proto, file, 1024, false, false, &boxes);

    QVERIFY(!ok);
    // The box says why, so it can't be taken for a bad file or device.
    const QString reason =
        "Firmware upgrade failed: this build of the program holds no firmware key for Stub devices!";
    QCOMPARE(boxes, QStringList() << "Error: " + reason);
    QCOMPARE(bar.format(), reason);
    QVERIFY(proto.firmware_packets.isEmpty());
    // Without a key the device is never touched, and the caller's array stays enciphered.
    QVERIFY(proto.calls.isEmpty());
    QCOMPARE(file, enciphered);
#endif
}

QTEST_MAIN(tst_encipheredupgrade)
#include "tst_encipheredupgrade.moc"
