/*
 * Tests a device page's firmware upgrade against a scripted memory protocol and a progress bar.
 * Each case hands upgrade_firmware a file, a firmware kind, a chunk size and two packet options,
 * then checks the result, the exact packets written, the message boxes shown and the progress
 * bar's final text. A file is a format byte, a type byte that must equal the page's type, and then
 * either one image or a table of 12-byte entries naming kind, offset and length. Further cases
 * check progress values, a refused packet, event processing while uploading and a null endpoint.
 */
#include <QtTest>
#include <QProgressBar>
#include <QtEndian>

#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "stubdevice.h"

namespace {

// Type of the page under test, 0x46. Every valid file carries it as its second byte.
const int page_type = 70;
const QString wrong_type = QStringLiteral("File corresponds to another type of device!");
const QString no_kind = QStringLiteral("File has not suitable firmware kind!");
// Each failing case expects exactly one of these three texts, both in the error box and as the
// progress bar's format.
const QString failed = QStringLiteral("Firmware upgrade failed!");

// Bytes run 0..250 and wrap, so a chunk taken at one offset differs from a chunk taken at another.
// A wrongly positioned packet therefore fails the comparison.
QByteArray image(int size, int seed = 0)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i + seed) % 251);
    return bytes;
}

// A single-image file: format byte 0x10, then the type byte, then the image itself. With the
// default type, image(3000) gives a 3002-byte file.
QByteArray single(const QByteArray &body, int type = page_type)
{
    return QByteArray(1, char(0x10)) + char(type) + body;
}

// A 12-byte table entry: kind byte, three filler bytes, then the offset and length as
// little-endian signed 32-bit values. The offset counts from the start of the whole file, header
// included.
QByteArray entry(int kind, qint32 offset, qint32 length)
{
    QByteArray bytes(12, '\0');
    bytes[0] = char(kind);
    bytes[1] = bytes[2] = bytes[3] = char(0xEE); // reserved, never read
    qToLittleEndian<qint32>(offset, reinterpret_cast<uchar *>(bytes.data()) + 4);
    qToLittleEndian<qint32>(length, reinterpret_cast<uchar *>(bytes.data()) + 8);
    return bytes;
}

// The expected payload of one write: the 4-byte little-endian position within the image, an
// optional one-byte piece size, then the piece. For example, packet(60, 60 bytes, true) is 4 + 1 +
// 60 = 65 bytes.
QByteArray packet(quint32 position, const QByteArray &piece, bool length_byte = false)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(position, reinterpret_cast<uchar *>(bytes.data()));
    if (length_byte)
        bytes += char(piece.size());
    return bytes + piece;
}

using Packets = QList<QByteArray>;

} // namespace

class tst_Firmware : public QObject
{
    Q_OBJECT
private slots:
    void upgrade_data();
    void upgrade();
    void progressFollowsPackets();
    void refusedPacketStopsUpload();
    void eventsProcessedDuringUpload();
    void noEndpoint();
};

void tst_Firmware::upgrade_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("fw_kind");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<bool>("length_byte");
    QTest::addColumn<bool>("skip_blank");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<Packets>("packets");
    // The columns are: the fetched file, the kind the device reports, the chunk size, the length
    // byte flag, the skip_blank flag, the expected return value, and the packets in order.
    QTest::addColumn<QString>("message"); // the one error box, or none

    // 3000 = 1024 + 1024 + 952, so the last packet is short, and positions are counted within the
    // image, not the file.
    const QByteArray big = image(3000);
    QTest::newRow("single image in 1024-byte chunks")
        << single(big) << 0 << 1024 << false << false << true
        << Packets{packet(0, big.mid(0, 1024)), packet(1024, big.mid(1024, 1024)),
                   packet(2048, big.mid(2048, 952))}
        << QString();
    QTest::newRow("image of exactly one chunk")
        << single(image(1024)) << 0 << 1024 << false << false << true
        << Packets{packet(0, image(1024))} << QString();
    QTest::newRow("chunk of one byte")
        << single(image(3)) << 0 << 1 << false << false << true
        << Packets{packet(0, image(3).mid(0, 1)), packet(1, image(3).mid(1, 1)),
                   packet(2, image(3).mid(2, 1))}
        << QString();

    // Type check first, before anything is asked of the device.
    QTest::newRow("other type") << single(image(10), 71) << 0 << 1024 << false << false << false
                                << Packets{} << wrong_type;
    // 0xC6 differs from 70 only in its top bit. Read as a signed char it is -58, and it must not
    // pass as type 70.
    QTest::newRow("type byte 0x80 or more is negative")
        << single(image(10), 0xC6) << 0 << 1024 << false << false << false << Packets{}
        << wrong_type;
    QTest::newRow("one byte: no type") << QByteArray(1, char(0x10)) << 0 << 1024 << false << false
                                       << false << Packets{} << wrong_type;
    QTest::newRow("empty file") << QByteArray() << 0 << 1024 << false << false << false
                                << Packets{} << wrong_type;
    // Format 0xF0 is no known layout, but type 0x47 (71) is rejected first, so the message names
    // the type.
    QTest::newRow("wrong type before bad table")
        << QByteArray::fromHex("f047") << 0 << 1024 << false << false << false << Packets{}
        << wrong_type;

    // Image chosen by firmware kind. Layout: header, two entries, images at 26 and 36.
    const QByteArray kind1 = image(10, 1);
    const QByteArray kind2 = image(5, 2);
    // Header 2 bytes plus two entries of 12 bytes puts kind1 at 26 (10 bytes) and kind2 at 36 (5
    // bytes). The file is 41 bytes long.
    const QByteArray two = QByteArray::fromHex("2046") + entry(1, 26, 10) + entry(2, 36, 5)
        + kind1 + kind2;
    QTest::newRow("table: kind 2") << two << 2 << 1024 << false << false << true
                                   << Packets{packet(0, kind2)} << QString();
    QTest::newRow("table: kind 1") << two << 1 << 1024 << false << false << true
                                   << Packets{packet(0, kind1)} << QString();
    QTest::newRow("table: no such kind") << two << 3 << 1024 << false << false << false
                                         << Packets{} << no_kind;
    // Only the low byte of the reported kind is compared: 0x102 matches entry kind 2.
    QTest::newRow("table: low byte of the kind") << two << 0x102 << 1024 << false << false << true
                                                 << Packets{packet(0, kind2)} << QString();
    // A negative fw_kind makes the device fail ReadFwKind. The kind used then matches neither 1
    // nor 2.
    QTest::newRow("table: failed query matches no ordinary kind")
        << two << -1 << 1024 << false << false << false << Packets{} << no_kind;
    // Here the failed query's -1, taken as its low byte 0xFF, matches an entry of kind 255. Header
    // plus one entry is 14 bytes, so the image sits at 14.
    QTest::newRow("table: failed query matches kind 255")
        << QByteArray::fromHex("1146") + entry(255, 14, 10) + kind1 << -1 << 1024 << false
        << false << true << Packets{packet(0, kind1)} << QString();
    QTest::newRow("table: first of two entries of one kind")
        << QByteArray::fromHex("2046") + entry(1, 26, 10) + entry(1, 36, 5) + kind1 + kind2 << 1
        << 1024 << false << false << true << Packets{packet(0, kind1)} << QString();
    QTest::newRow("format 0x00: empty table") << QByteArray::fromHex("0046") + kind1 << 0 << 1024
                                              << false << false << false << Packets{} << no_kind;
    QTest::newRow("format 0x11 is a table of one")
        << QByteArray::fromHex("1146") + entry(0, 14, 4) + image(4) + QByteArray(6, 'x') << 0
        << 1024 << false << false << true << Packets{packet(0, image(4))} << QString();
    // 2 + 12 + 6 = 20 bytes: the second entry lacks its offset and length, so it is ignored and
    // kind 2 is not found.
    QTest::newRow("entry cut short by the end is skipped")
        << QByteArray::fromHex("2046") + entry(1, 14, 6) + entry(2, 14, 6).left(6) << 2 << 1024
        << false << false << false << Packets{} << no_kind;
    // Kind 1 points at bytes 14..19, which are the six bytes of the cut entry, so those are sent
    // as the image.
    QTest::newRow("whole entry before a cut one still counts")
        << QByteArray::fromHex("2046") + entry(1, 14, 6) + entry(2, 14, 6).left(6) << 1 << 1024
        << false << false << true << Packets{packet(0, entry(2, 14, 6).left(6))} << QString();

    // An image that does not lie wholly in the file is never sent.
    QTest::newRow("entry beyond the end")
        << QByteArray::fromHex("1146") + entry(0, 100, 10) + kind1 << 0 << 1024 << false << false
        << false << Packets{} << failed;
    // 20 + 10 = 30 exceeds the 24-byte file.
    QTest::newRow("entry running past the end")
        << QByteArray::fromHex("1146") + entry(0, 20, 10) + kind1 << 0 << 1024 << false << false
        << false << Packets{} << failed;
    // Offset 24 is one past the last byte, so even one byte does not fit.
    QTest::newRow("entry at the very end")
        << QByteArray::fromHex("1146") + entry(0, 24, 1) + kind1 << 0 << 1024 << false << false
        << false << Packets{} << failed;
    // 14 + 10 = 24 exactly fills the file and is accepted.
    QTest::newRow("entry ending at the end")
        << QByteArray::fromHex("1146") + entry(0, 14, 10) + kind1 << 0 << 1024 << false << false
        << true << Packets{packet(0, kind1)} << QString();
    QTest::newRow("negative offset")
        << QByteArray::fromHex("1146") + entry(0, -4, 10) + kind1 << 0 << 1024 << false << false
        << false << Packets{} << failed;
    QTest::newRow("negative length")
        << QByteArray::fromHex("1146") + entry(0, 14, -1) + kind1 << 0 << 1024 << false << false
        << false << Packets{} << failed;
    QTest::newRow("zero length")
        << QByteArray::fromHex("1146") + entry(0, 14, 0) + kind1 << 0 << 1024 << false << false
        << false << Packets{} << failed;
    // The sum 0x7FFFFFF0 + 0x7FFFFFF0 does not fit in a signed 32-bit value. Had the end wrapped
    // to a small value, the entry would look in range, but it must still fail.
    QTest::newRow("offset and length overflow 32 bits")
        << QByteArray::fromHex("1146") + entry(0, 0x7FFFFFF0, 0x7FFFFFF0) + kind1 << 0 << 1024
        << false << false << false << Packets{} << failed;
    // A bare header leaves an empty image, which counts as a failure rather than a success with no
    // packets.
    QTest::newRow("single image of two bytes") << QByteArray::fromHex("1046") << 0 << 1024 << false
                                               << false << false << Packets{} << failed;
    QTest::newRow("chunk 0") << single(image(10)) << 0 << 0 << false << false << false << Packets{}
                             << failed;

    // The narrow-packet family: length byte and blank chunks skipped.
    const QByteArray narrow = image(140);
    // 140 = 60 + 60 + 20. Each packet carries its own size byte after the position.
    QTest::newRow("length byte")
        << single(narrow) << 0 << 60 << true << false << true
        << Packets{packet(0, narrow.mid(0, 60), true), packet(60, narrow.mid(60, 60), true),
                   packet(120, narrow.mid(120, 20), true)}
        << QString();
    // With chunk 4, the 14 bytes split into 4 + 4 (all 0xFF) + 4 + 2 (0xFF).
    const QByteArray blanks = QByteArray::fromHex("01020304ffffffff05060708ffff");
    // Only the full all-0xFF chunk at 4 is skipped. The 2-byte 0xFF tail is still sent, and the
    // positions stay 0, 8 and 12.
    QTest::newRow("blank chunk skipped, short blank tail sent")
        << single(blanks) << 0 << 4 << false << true << true
        << Packets{packet(0, blanks.mid(0, 4)), packet(8, blanks.mid(8, 4)),
                   packet(12, blanks.mid(12, 2))}
        << QString();
    QTest::newRow("almost blank chunk sent")
        << single(QByteArray::fromHex("fffffffe")) << 0 << 4 << false << true << true
        << Packets{packet(0, QByteArray::fromHex("fffffffe"))} << QString();
    // When every chunk is blank, no write happens, yet the upgrade still reports success.
    QTest::newRow("all blank: nothing sent, success")
        << single(QByteArray(8, char(0xFF))) << 0 << 4 << false << true << true << Packets{}
        << QString();
    QTest::newRow("blank chunks sent without skip_blank")
        << single(blanks) << 0 << 4 << false << false << true
        << Packets{packet(0, blanks.mid(0, 4)), packet(4, blanks.mid(4, 4)),
                   packet(8, blanks.mid(8, 4)), packet(12, blanks.mid(12, 2))}
        << QString();
}

void tst_Firmware::upgrade()
{
    QFETCH(QByteArray, file);
    QFETCH(int, fw_kind);
    QFETCH(int, chunk);
    QFETCH(bool, length_byte);
    QFETCH(bool, skip_blank);
    QFETCH(bool, ok);
    QFETCH(Packets, packets);
    QFETCH(QString, message);

    StubDevice page(page_type);
    QProgressBar bar;
    page.set_progress_bar(&bar);
    MemoryProto device;
    device.fw_kind = fw_kind;
    // A negative kind stands for a device that fails the kind query, which drives the two
    // failed-query rows.
    if (fw_kind < 0)
        device.fail(MemoryProto::ReadFwKind);
    // Records every message box shown while it exists, so the counts below see all of them.
    MessageBoxAnswerer boxes;

    // The chunk size is narrowed to quint16 here; every row uses a value that fits.
    QCOMPARE(page.upgrade_firmware(&device, file, quint16(chunk), length_byte, skip_blank), ok);

    QCOMPARE(device.firmware_packets, packets);
    // One WriteFirmware call per expected packet, so nothing was retried or refused.
    QCOMPARE(device.count(MemoryProto::WriteFirmware), packets.size());
    if (message.isEmpty()) {
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(bar.format(), QStringLiteral("Firmware upgraded successfully"));
    } else {
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, message);
        QCOMPARE(boxes.last().title, QStringLiteral("Error"));
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QCOMPARE(bar.format(), message);
    }
    // A wrong type must be caught before the device is queried for anything, including its kind.
    if (message == wrong_type)
        QVERIFY(device.calls.isEmpty());
}

void tst_Firmware::progressFollowsPackets()
{
    StubDevice page(page_type);
    QProgressBar bar;
    page.set_progress_bar(&bar);
    MemoryProto device;
    QList<int> values;
    connect(&bar, &QProgressBar::valueChanged, this, [&values](int v) { values << v; });

    // Progress is set before each packet, so its values are the positions 0, 1024 and 2048. The
    // maximum is the image size, 3000.
    QVERIFY(page.upgrade_firmware(&device, single(image(3000)), 1024, false, false));
    QCOMPARE(bar.maximum(), 3000);
    QCOMPARE(bar.value(), 2048);
    QCOMPARE(values, (QList<int>{0, 1024, 2048}));
    QCOMPARE(device.count(MemoryProto::ReadFwKind), 0); // a single image needs no kind
}

void tst_Firmware::refusedPacketStopsUpload()
{
    StubDevice page(page_type);
    QProgressBar bar;
    page.set_progress_bar(&bar);
    MemoryProto device;
    // Per the comment below, this scripts the device to refuse the second packet.
    device.fail(MemoryProto::WriteFirmware, 1, 1);
    MessageBoxAnswerer boxes;

    QVERIFY(!page.upgrade_firmware(&device, single(image(3000)), 1024, false, false));
    // The second packet was refused: nothing more is sent or retried.
    QCOMPARE(device.count(MemoryProto::WriteFirmware), 2);
    QCOMPARE(device.firmware_packets.size(), 1);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, failed);
    // After a failure, the bar's value is 0 and its text is the error message.
    QCOMPARE(bar.value(), 0);
    QCOMPARE(bar.format(), failed);
}

void tst_Firmware::eventsProcessedDuringUpload()
{
    // The window stays alive: work queued before the upload runs before the
    // first packet goes out.
    StubDevice page(page_type);
    MemoryProto device;
    // The value -1 shows the queued call never ran. A result of 0 shows it ran before any packet
    // was recorded.
    int packets_when_run = -1;
    QMetaObject::invokeMethod(
        this, [&] { packets_when_run = device.firmware_packets.size(); }, Qt::QueuedConnection);
    QVERIFY(page.upgrade_firmware(&device, single(image(100)), 60, false, false));
    QCOMPARE(packets_when_run, 0);
}

void tst_Firmware::noEndpoint()
{
    StubDevice page(page_type);
    MessageBoxAnswerer boxes;
    // A null endpoint fails with the generic upgrade message rather than crashing.
    QVERIFY(!page.upgrade_firmware(nullptr, single(image(10)), 1024, false, false));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, failed);
}

// QTEST_MAIN gives the test an application object, which the progress bar and message boxes need.
QTEST_MAIN(tst_Firmware)
#include "tst_firmware.moc"
