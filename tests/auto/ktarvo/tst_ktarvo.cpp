/*
 * Tests the byte-protocol endpoint KTarvo against simulated USB HID devices. It covers probing
 * beside KPelmory, single-byte and block configuration access, firmware upload in 63-byte chunks,
 * version, name and serial-number reads, and recovery from late answers. One SimUsbLink is created
 * in initTestCase and deleted in cleanupTestCase. Every Rig binds a fresh KTarvo to that link's
 * transport, then connects its own SimTarvoDevice. Expected requests are built by request() and
 * compared with what the device recorded.
 */
#include "ktarvo.h"
#include "kpelmory.h"
#include "kusbhid.h"
#include "simpelmorydevice.h"
#include "simtarvodevice.h"
#include "simusblink.h"

#include <QSignalSpy>
#include <QTextCodec>
#include <QtTest>

namespace {

// One USB transport for the whole run; each rig puts a fresh device behind
// it and reconnects, as a replug does.
SimUsbLink *link = nullptr;

// Decodes the hex and pads it with zero bytes to 64, the length of each request the device
// records; "01ea63" becomes three bytes followed by 61 zeros.
QByteArray request(const char *hex)
{
    return QByteArray::fromHex(hex).leftJustified(64, '\0');
}

} // namespace

// A byte-protocol device on the USB transport, with the endpoint attached.
struct Rig
{
    SimTarvoDevice device;
    KTarvo proto;

    // The backend is set before the device is connected, so the endpoint is already bound when the
    // device appears and probes it; the probe traffic is then cleared so sent() counts only the
    // test's own requests.
    Rig()
    {
        proto.set_backend(link->usb());
        link->connect_device(&device);
        device.received.clear();
    }
    // Disconnects so the shared link no longer refers to this Rig's device member once it is
    // destroyed.
    ~Rig() { link->disconnect_device(); }
    int sent() const { return device.received.size(); }
};

class tst_KTarvo : public QObject
{
    Q_OBJECT

private slots:
    // The link must exist before any test or Rig calls link->usb().
    void initTestCase() { link = new SimUsbLink; }
    void cleanupTestCase() { delete link; }

    void each_protocol_finds_its_endpoint();
    void probe_failures_data();
    void probe_failures();
    void config_bytes_data();
    void config_bytes();
    void detached_and_null();
    void firmware_data();
    void firmware();
    void versions();
    void device_name_data();
    void device_name();
    void serial_number_read_data();
    void serial_number_read();
    void serial_number_write_data();
    void serial_number_write();
    void late_answer_does_not_shift_next();
};

// Both endpoints on one transport, the block protocol's bound first as the
// main window does: each kind of device is taken by its own endpoint only.
void tst_KTarvo::each_protocol_finds_its_endpoint()
{
    KPelmory pelmory;
    KTarvo tarvo;
    pelmory.set_backend(link->usb());
    tarvo.set_backend(link->usb());
    QSignalSpy pelmory_attached(&pelmory, &KProto::attached);
    QSignalSpy tarvo_attached(&tarvo, &KProto::attached);

    SimTarvoDevice byte_device;
    QVERIFY(link->connect_device(&byte_device));
    QCOMPARE(tarvo_attached.count(), 1);
    QCOMPARE(pelmory_attached.count(), 0);
    // Each endpoint probed once; the block protocol's query never went out.
    QCOMPARE(byte_device.received, QList<QByteArray>({request("01ea63"), request("01ea63")}));
    link->disconnect_device();
    QVERIFY(!tarvo.is_attached);

    SimPelmoryDevice block_device;
    QVERIFY(link->connect_device(&block_device));
    QCOMPARE(pelmory_attached.count(), 1);
    QCOMPARE(tarvo_attached.count(), 1);
    QVERIFY(pelmory.is_attached);
    QVERIFY(!tarvo.is_attached);
    // The 65-byte probes never reach a device of 255-byte reports.
    QCOMPARE(block_device.received.size(), 1);
    QCOMPARE(block_device.received.at(0).left(3), QByteArray::fromHex("03fffe"));
    link->disconnect_device();
}

void tst_KTarvo::probe_failures_data()
{
    QTest::addColumn<int>("unknown");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("attaches");
    QTest::newRow("read refused") << int(SimTarvoDevice::UnknownRefuse) << int(SimHidDevice::Normal) << false;
    QTest::newRow("read unanswered") << int(SimTarvoDevice::UnknownSilent) << int(SimHidDevice::Normal) << false;
    QTest::newRow("read echoed") << int(SimTarvoDevice::UnknownEcho) << int(SimHidDevice::Normal) << true;
    QTest::newRow("silent device") << -1 << int(SimHidDevice::Silent) << false;
    QTest::newRow("late device") << -1 << int(SimHidDevice::Late) << false;
}

void tst_KTarvo::probe_failures()
{
    QFETCH(int, unknown);
    QFETCH(int, fault);
    QFETCH(bool, attaches);
    SimTarvoDevice device;
    // The -1 rows keep the device's handling of unknown commands as it is and only set a transport
    // fault; the other rows make command 0x01, the probe's read, unknown to the device.
    if (unknown >= 0) {
        device.unknown = SimTarvoDevice::Unknown(unknown);
        device.unknown_commands = {0x01};
    }
    device.set_fault(SimHidDevice::Fault(fault));
    KPelmory pelmory;
    KTarvo tarvo;
    pelmory.set_backend(link->usb());
    tarvo.set_backend(link->usb());
    QSignalSpy pelmory_attached(&pelmory, &KProto::attached);
    QSignalSpy tarvo_attached(&tarvo, &KProto::attached);
    QVERIFY(link->connect_device(&device));
    // Only the echoed unknown read still attaches; refusal, silence, a silent device or a late
    // device leave both endpoints detached.
    QCOMPARE(tarvo_attached.count(), attaches ? 1 : 0);
    QCOMPARE(pelmory_attached.count(), 0);
    link->disconnect_device();
}

void tst_KTarvo::config_bytes_data()
{
    QTest::addColumn<int>("write_answer");
    QTest::newRow("writes unanswered") << int(SimTarvoDevice::WriteSilent);
    QTest::newRow("writes echoed") << int(SimTarvoDevice::WriteEcho);
    QTest::newRow("writes answered with the value") << int(SimTarvoDevice::WriteValue);
}

void tst_KTarvo::config_bytes()
{
    QFETCH(int, write_answer);
    Rig rig;
    rig.device.write_answer = SimTarvoDevice::WriteAnswer(write_answer);

    // One request per byte at consecutive addresses: command 02, the address high byte then low
    // byte, then the value, so 0x0102, 0x0103 and 0x0104 receive a1, b2 and c3.
    QVERIFY(rig.proto.write_cfg_block(0x0102, QByteArray::fromHex("a1b2c3")));
    QCOMPARE(rig.device.received,
             QList<QByteArray>({request("020102a1"), request("020103b2"), request("020104c3")}));
    // An empty block succeeds without sending anything, so the count stays at three.
    QVERIFY(rig.proto.write_cfg_block(0, QByteArray()));
    QCOMPARE(rig.sent(), 3);

    // Answers to the writes, never read, must not become the values read.
    rig.device.memory[0x0100] = char(0x5A);
    QByteArray data(5, '\0');
    // Five bytes from 0x0100 give 5a, the 00 at 0x0101, then the three bytes written above.
    QVERIFY(rig.proto.read_cfg_block(0x0100, &data));
    QCOMPARE(data, QByteArray::fromHex("5a00a1b2c3"));
    QCOMPARE(rig.device.received.at(3), request("010100"));
    quint8 value = 0;
    QVERIFY(rig.proto.read_cfg_data(0x0104, &value));
    QCOMPARE(value, quint8(0xC3));
    int type_id = 0;
    // The type id lives at address 104; 0x85 read as a signed byte is 133 - 256 = -123.
    rig.device.memory[104] = char(0x85);
    QVERIFY(rig.proto.read_id(&type_id));
    QCOMPARE(type_id, -123);

    // A block read stops at the first failure and leaves the caller's
    // array as it was, though two bytes had come.
    rig.device.set_answers_left(2);
    const int before = rig.sent();
    QByteArray kept(3, '\x11');
    QTest::ignoreMessage(QtDebugMsg, "[KUsbHid::read] read timeout");
    QTest::ignoreMessage(QtDebugMsg, "[KTarvo::read_cfg_data] read failed");
    QVERIFY(!rig.proto.read_cfg_block(0x0102, &kept));
    QCOMPARE(kept, QByteArray(3, '\x11'));
    QCOMPARE(rig.sent() - before, 3);
}

void tst_KTarvo::detached_and_null()
{
    KTarvo proto;
    quint8 value = 0;
    // Without a transport the read fails without logging, and an empty block write still returns
    // true.
    QVERIFY(!proto.read_cfg_data(0, &value)); // no transport: silent
    QVERIFY(proto.write_cfg_block(0, QByteArray()));

    // With a transport but no device attached, single-byte calls log "not attached" and fail.
    proto.set_backend(link->usb());
    QTest::ignoreMessage(QtDebugMsg, "[KTarvo::read_cfg_data] not attached");
    QVERIFY(!proto.read_cfg_data(0, &value));
    QTest::ignoreMessage(QtDebugMsg, "[KTarvo::write_cfg_data] not attached");
    QVERIFY(!proto.write_cfg_data(0, 1));
    QVERIFY(proto.write_cfg_block(0, QByteArray())); // no traffic, even detached
    KVersion version;
    QVERIFY(!proto.read_fw_version(&version));
    QVERIFY(!proto.read_bl_version(&version));
    QVERIFY(!proto.write_firmware(QByteArray(3, '\x01')));

    Rig rig;
    QTest::ignoreMessage(QtDebugMsg, "[KTarvo::read_cfg_data] data pointer null");
    QVERIFY(!rig.proto.read_cfg_data(0, nullptr));
    QVERIFY(!rig.proto.read_cfg_block(0, nullptr));
    // An empty firmware image is refused, and nothing is sent for any of these calls.
    QVERIFY(!rig.proto.write_firmware(QByteArray()));
    QCOMPARE(rig.sent(), 0);
    QCOMPARE(rig.proto.read_fw_kind(), 0);
}

void tst_KTarvo::firmware_data()
{
    QTest::addColumn<int>("last_chunk");
    QTest::addColumn<bool>("accept");
    QTest::newRow("length byte, accepted") << int(SimTarvoDevice::ByLengthByte) << true;
    QTest::newRow("length byte, refused") << int(SimTarvoDevice::ByLengthByte) << false;
    QTest::newRow("every chunk, accepted") << int(SimTarvoDevice::EveryChunk) << true;
    QTest::newRow("every chunk, refused") << int(SimTarvoDevice::EveryChunk) << false;
    QTest::newRow("on poll, accepted") << int(SimTarvoDevice::OnPoll) << true;
    QTest::newRow("on poll, refused") << int(SimTarvoDevice::OnPoll) << false;
}

void tst_KTarvo::firmware()
{
    QFETCH(int, last_chunk);
    QFETCH(bool, accept);
    Rig rig;
    rig.device.last_chunk = SimTarvoDevice::LastChunk(last_chunk);
    rig.device.accept_firmware = accept;

    // Position 0x300, length byte 122, then the chunk: 127 bytes in all.
    QByteArray packet = QByteArray::fromHex("000300007a");
    for (int i = 0; i < 122; ++i)
        packet.append(char(i + 1));
    // The result follows only the device's acceptance, whichever way it detects the last chunk.
    QCOMPARE(rig.proto.write_firmware(packet), accept);

    // 127 bytes split into 63-byte chunks: bytes 0 to 62, bytes 63 to 125, then byte 126 padded
    // with 62 zeros.
    QCOMPARE(rig.device.chunks.size(), 3);
    QCOMPARE(rig.device.chunks.at(0), packet.mid(0, 63));
    QCOMPARE(rig.device.chunks.at(1), packet.mid(63, 63));
    QCOMPARE(rig.device.chunks.at(2), packet.mid(126, 1) + QByteArray(62, '\0'));
    // With EveryChunk the device reassembles no packet, so the whole-packet check applies only to
    // the other modes.
    if (last_chunk != SimTarvoDevice::EveryChunk)
        QCOMPARE(rig.device.packets.value(0).left(127), packet);

    // Whatever the device said about the chunks is not read as a value.
    rig.device.memory[7] = char(0x42);
    quint8 value = 0;
    QVERIFY(rig.proto.read_cfg_data(7, &value));
    QCOMPARE(value, quint8(0x42));
}

void tst_KTarvo::versions()
{
    Rig rig;
    KVersion version;
    QVERIFY(rig.proto.read_fw_version(&version));
    // Command 05 reads addresses 0, 1 and 2, one request each.
    QCOMPARE(version, KVersion(1, 2, 3));
    QCOMPARE(rig.device.received,
             QList<QByteArray>({request("050000"), request("050001"), request("050002")}));

    // The bootloader version is read from the three bytes starting at address 60000.
    rig.device.memory.replace(60000, 3, QByteArray::fromHex("040506"));
    QVERIFY(rig.proto.read_bl_version(&version));
    QCOMPARE(version, KVersion(4, 5, 6));
    // A null result pointer makes the read fail.
    QVERIFY(!rig.proto.read_bl_version(nullptr));
}

void tst_KTarvo::device_name_data()
{
    QTest::addColumn<int>("type_id");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("reads");
    // Ids 5 and 33 map to "deprecated", and 9 and 37 to fixed names, each after the single type-id
    // read. Id 60 then reads 32 more bytes of Windows-1251 text from address 175 and stops the
    // name at the zero byte, so "tail" is dropped. Id 61 leaves the name untouched and still
    // succeeds.
    QTest::newRow("deprecated") << 5 << "deprecated" << 1;
    QTest::newRow("deprecated, upper range") << 33 << "deprecated" << 1;
    QTest::newRow("YLM module") << 9 << "YLM-512-100-420-222-211" << 1;
    QTest::newRow("YLM gateway") << 37 << "YLM-308-110-000-100" << 1;
    QTest::newRow("named device") << 60 << QString::fromUtf8("Барьер ZVR") << 33;
    QTest::newRow("other") << 61 << "unchanged" << 1;
}

void tst_KTarvo::device_name()
{
    QFETCH(int, type_id);
    QFETCH(QString, expected);
    QFETCH(int, reads);
    Rig rig;
    rig.device.memory[104] = char(type_id);
    QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    QVERIFY(codec);
    rig.device.set_text(175, codec->fromUnicode(QString::fromUtf8("Барьер ZVR")) + '\0' + "tail");
    QString name = "unchanged";
    QVERIFY(rig.proto.read_dev_string(&name));
    QCOMPARE(name, expected);
    QCOMPARE(rig.sent(), reads);
}

void tst_KTarvo::serial_number_read_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<quint32>("number");
    // Two zero digits are inserted after the first two stored digits: "123456" reads as 12 00 3456
    // and "1234" as 12 00 34. A text starting with a zero byte, or holding a single digit, reads
    // as 0.
    QTest::newRow("six digits") << QByteArray("123456") << 12003456u;
    QTest::newRow("four digits") << QByteArray("1234\0", 5) << 120034u;
    QTest::newRow("empty") << QByteArray("\0" "23456", 6) << 0u;
    QTest::newRow("one digit") << QByteArray("7\0", 2) << 0u;
}

void tst_KTarvo::serial_number_read()
{
    QFETCH(QByteArray, stored);
    QFETCH(quint32, number);
    Rig rig;
    rig.device.set_text(90, stored);
    // Starting at 1 shows that the zero results are written by the read rather than left from
    // initialisation.
    quint32 read = 1;
    QVERIFY(rig.proto.read_mfg_number(&read));
    QCOMPARE(read, number);
}

void tst_KTarvo::serial_number_write_data()
{
    QTest::addColumn<quint32>("number");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<quint32>("read_back");
    // Writing drops the third and fourth digits: 98765 is stored as "985" plus a zero byte and
    // reads back as 98 00 5 = 98005. A two-digit 42 reads back as 4200.
    QTest::newRow("eight digits") << 12003456u << QByteArray("123456") << 12003456u;
    QTest::newRow("four digits") << 1234u << QByteArray("12\0", 3) << 1200u;
    QTest::newRow("five digits") << 98765u << QByteArray("985\0", 4) << 98005u;
    QTest::newRow("two digits") << 42u << QByteArray("42\0", 3) << 4200u;
}

// The stored number is the text without its third and fourth digits; a
// shorter one ends with a zero byte, so nothing of the old one stays behind.
void tst_KTarvo::serial_number_write()
{
    QFETCH(quint32, number);
    QFETCH(QByteArray, stored);
    QFETCH(quint32, read_back);
    Rig rig;
    // A six-digit old text ensures that any byte a shorter number failed to overwrite would show
    // up in the read-back.
    rig.device.set_text(90, "987654");
    QVERIFY(rig.proto.write_mfg_number(number));
    QCOMPARE(rig.device.memory.mid(90, stored.size()), stored);
    // One write per stored byte, the terminating zero included.
    QCOMPARE(rig.sent(), stored.size());
    quint32 read = 0;
    QVERIFY(rig.proto.read_mfg_number(&read));
    QCOMPARE(read, read_back);
}

void tst_KTarvo::late_answer_does_not_shift_next()
{
    Rig rig;
    rig.device.memory[10] = char(0x10);
    rig.device.memory[11] = char(0x11);
    // With Late the answer arrives after the read has timed out and stays queued, so the next read
    // must not take it as its own.
    rig.device.set_fault(SimHidDevice::Late);
    quint8 value = 0;
    QTest::ignoreMessage(QtDebugMsg, "[KUsbHid::read] read timeout");
    QTest::ignoreMessage(QtDebugMsg, "[KTarvo::read_cfg_data] read failed");
    QVERIFY(!rig.proto.read_cfg_data(10, &value));
    QCOMPARE(rig.device.pending_reports(), 1);

    rig.device.set_fault(SimHidDevice::Normal);
    // Getting 0x11 rather than the stale 0x10 from address 10 shows the late report was not taken
    // as this answer.
    QVERIFY(rig.proto.read_cfg_data(11, &value));
    QCOMPARE(value, quint8(0x11));
}

// The tests create no widgets, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_KTarvo)
#include "tst_ktarvo.moc"
