/*
 * Tests the KPelmory endpoint against a simulated device behind a simulated USB link. Each test
 * connects a SimPelmoryDevice, either through a Rig or directly, and checks three things: how the
 * endpoint attaches through a capability query, how it refuses operations whose capability bit is
 * clear without sending anything, and how it frames config-memory, identity, serial-number and
 * firmware requests. Device faults set with set_fault make answers silent, late, echoed or badly
 * checked. The tests then assert that the operation fails and that out-parameters keep their old
 * values. device.received holds every request report that reached the device, so counting it shows
 * what the endpoint actually sent. initTestCase must create the shared link before any test runs.
 */
#include "kpelmory.h"
#include "kusbhid.h"
#include "simpelmorydevice.h"
#include "simusblink.h"

#include <QSignalSpy>
#include <QTextCodec>
#include <QtTest>

#include <functional>
#include <memory>

// One USB transport for the whole run, its monitor finding the simulated
// device once; each rig puts a fresh device behind it and reconnects.
SimUsbLink *link = nullptr;

// A block-protocol device on the USB transport, with the endpoint attached.
struct Rig
{
    SimPelmoryDevice device;
    KPelmory proto;

    // The default word 0x107E sets every bit the capability rows below test: 0x0002, 0x0004,
    // 0x0008, 0x0010, 0x0020, 0x0040 and 0x1000.
    explicit Rig(quint16 capabilities = 0x107E)
    {
        // Set before connecting so that the answer to the attach query already carries this word.
        device.capabilities = capabilities;
        // The backend must be set before the device connects, or the endpoint would not see the
        // attach.
        proto.set_backend(link->usb());
        link->connect_device(&device);
        // Drops the attach query, so sent() counts only the requests made by the test itself.
        device.received.clear();
    }
    // Disconnecting frees the shared link for the next rig's device.
    ~Rig() { link->disconnect_device(); }
    int sent() const { return device.received.size(); }
};

// Declaring the metatype lets data rows carry the operation through addColumn and QFETCH.
Q_DECLARE_METATYPE(std::function<bool(KPelmory &)>)
using Operation = std::function<bool(KPelmory &)>;

class tst_KPelmory : public QObject
{
    Q_OBJECT

private slots:
    // The link is created once and kept for every test, because Rig and the tests reach it through
    // the global pointer.
    void initTestCase() { link = new SimUsbLink; }
    void cleanupTestCase() { delete link; }
    void attach();
    void no_attach_on_bad_answer_data();
    void no_attach_on_bad_answer();
    void missing_capability_sends_nothing_data();
    void missing_capability_sends_nothing();
    void config_blocks();
    void read_answer_must_fit_data();
    void read_answer_must_fit();
    void identity();
    void serial_number_data();
    void serial_number();
    void firmware_blocks_data();
    void firmware_blocks();
    void firmware_refused_data();
    void firmware_refused();
    void unknown_answers_data();
    void unknown_answers();
    void late_answer_does_not_shift_next();
};

void tst_KPelmory::attach()
{
    SimPelmoryDevice device;
    device.capabilities = 0x000C;
    KPelmory proto;
    proto.set_backend(link->usb());
    QSignalSpy attached(&proto, &KProto::attached);
    QSignalSpy detached(&proto, &KProto::detached);

    QVERIFY(link->connect_device(&device));
    QCOMPARE(attached.count(), 1);
    QCOMPARE(attached.at(0).at(0).value<KProto *>(), &proto);
    QVERIFY(proto.is_attached);
    // With capabilities 0x000C the endpoint marks every other bit as unsupported, so unsupported
    // is 0xFFF3.
    QCOMPARE(proto.unsupported, quint16(~0x000C));
    // The probe's 65-byte report never reaches a device of 255-byte reports;
    // the capability query is the only thing it got.
    QCOMPARE(device.received.size(), 1);
    // Compares only the leading bytes of the query; the rest of the 255-byte report is not
    // checked.
    QCOMPARE(device.received.at(0).left(4), QByteArray("\x03\xFF\xFE\x00", 4));
    QCOMPARE(device.received.at(0).size(), 255);

    // A second connect repeats the query and announces the device again.
    QVERIFY(link->connect_device(&device));
    QCOMPARE(attached.count(), 2);
    QCOMPARE(device.received.size(), 2);

    link->disconnect_device();
    QCOMPARE(detached.count(), 1);
    QVERIFY(!proto.is_attached);
    QCOMPARE(proto.unsupported, quint16(~0x000C)); // kept while detached
}

void tst_KPelmory::no_attach_on_bad_answer_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("silent") << int(SimHidDevice::Silent);
    QTest::newRow("late") << int(SimHidDevice::Late);
    QTest::newRow("corrupt check") << int(SimHidDevice::CorruptCheck);
    QTest::newRow("echo") << int(SimHidDevice::Echo);
}

// Each fault must keep the endpoint detached, because an answer is accepted only when it arrives
// in time with a correct check and is not an echo of the request.
void tst_KPelmory::no_attach_on_bad_answer()
{
    QFETCH(int, fault);
    SimPelmoryDevice device;
    device.set_fault(SimHidDevice::Fault(fault));
    KPelmory proto;
    proto.set_backend(link->usb());
    QSignalSpy attached(&proto, &KProto::attached);
    QVERIFY(link->connect_device(&device));
    QCOMPARE(attached.count(), 0);
    QVERIFY(!proto.is_attached);
    // Without a Rig nothing disconnects automatically, so the device is removed here.
    link->disconnect_device();
}

void tst_KPelmory::missing_capability_sends_nothing_data()
{
    QTest::addColumn<quint16>("bit");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<bool>("kind_query");

    // kind defaults to false; only the firmware-kind row sets it, because that operation reports
    // failure as -1 rather than false.
    auto row = [](const char *name, quint16 bit, Operation op, bool kind = false) {
        QTest::newRow(name) << bit << op << kind;
    };
    row("read block", 0x0004, [](KPelmory &p) { QByteArray d(8, '\0'); return p.read_cfg_block(0, &d); });
    row("read byte", 0x0004, [](KPelmory &p) { quint8 v; return p.read_cfg_data(0, &v); });
    row("type id", 0x0004, [](KPelmory &p) { int id; return p.read_id(&id); });
    row("name", 0x0004, [](KPelmory &p) { QString n; return p.read_dev_string(&n); });
    row("serial number", 0x0004, [](KPelmory &p) { quint32 n; return p.read_mfg_number(&n); });
    row("write block", 0x0008, [](KPelmory &p) { return p.write_cfg_block(0, QByteArray(8, '\0')); });
    row("write byte", 0x0008, [](KPelmory &p) { return p.write_cfg_data(0, 1); });
    row("write serial number", 0x0008, [](KPelmory &p) { return p.write_mfg_number(12345678); });
    row("firmware kind", 0x0010, [](KPelmory &p) { return p.read_fw_kind() >= 0; }, true);
    row("bootloader version", 0x0020, [](KPelmory &p) { KVersion v; return p.read_bl_version(&v); });
    row("firmware version", 0x0040, [](KPelmory &p) { KVersion v; return p.read_fw_version(&v); });
    // Firmware needs both bits 0x1000 and 0x0002. The 20-byte packet is a 4-byte address followed
    // by 16 payload bytes.
    row("firmware", 0x1002, [](KPelmory &p) { return p.write_firmware(QByteArray(20, '\x01')); });
}

void tst_KPelmory::missing_capability_sends_nothing()
{
    QFETCH(quint16, bit);
    QFETCH(Operation, operation);
    QFETCH(bool, kind_query);

    // With the capability the operation runs...
    {
        Rig rig(0x107E);
        QVERIFY(operation(rig.proto));
        QVERIFY(rig.sent() > 0);
    }
    // ...without it nothing is sent, both when the device announced the
    // others and when it announced nothing at all.
    for (quint16 word : {quint16(0x107E & ~bit), quint16(0)}) {
        Rig rig(word);
        // The endpoint still attaches with a zero capability word; only the individual operations
        // are refused.
        QVERIFY(rig.proto.is_attached);
        // A refused firmware start logs this debug line, and the test must expect it.
        if (bit == 0x1002)
            QTest::ignoreMessage(QtDebugMsg, "[KPelmory::write_firmware] start error");
        QVERIFY(!operation(rig.proto));
        QCOMPARE(rig.sent(), 0);
        if (kind_query)
            QCOMPARE(rig.proto.read_fw_kind(), -1);
    }
}

void tst_KPelmory::config_blocks()
{
    Rig rig;
    QByteArray block(200, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i);
    QVERIFY(rig.proto.write_cfg_block(0x1234, block));
    QCOMPARE(rig.sent(), 1);
    const QByteArray request = rig.device.received.at(0);
    // 200 data bytes give a length byte of 205, five more than the payload.
    QCOMPARE(quint8(request.at(0)), quint8(205));
    // Count 0xC8 (200) comes first, then the address 0x1234 with its high byte first.
    QCOMPARE(request.mid(1, 3), QByteArray("\xC8\x12\x34", 3));
    QCOMPARE(rig.device.memory.mid(0x1234, 200), block);

    // 201 bytes exceed the 200-byte limit and are refused before anything is sent, so the count
    // stays at 1.
    QVERIFY(!rig.proto.write_cfg_block(0, QByteArray(201, '\x01')));
    QCOMPARE(rig.sent(), 1);

    QByteArray back(200, '\0');
    QVERIFY(rig.proto.read_cfg_block(0x1234, &back));
    QCOMPARE(back, block);
    // The read request carries the same count and high-byte-first address as the write.
    QCOMPARE(rig.device.received.at(1).left(6), QByteArray("\x06\xC9\xC8\x12\x34\x23", 6));

    quint8 value = 0;
    rig.device.memory[77] = char(0xA5);
    QVERIFY(rig.proto.read_cfg_data(77, &value));
    QCOMPARE(value, quint8(0xA5));
    QVERIFY(rig.proto.write_cfg_data(78, 0x5A));
    QCOMPARE(rig.device.memory.at(78), char(0x5A));

    // A wrong check byte fails even with command and count right.
    rig.device.set_fault(SimHidDevice::CorruptCheck);
    QByteArray kept(16, '\x42');
    // A failed read must leave the caller's buffer untouched, even its size of 16.
    QVERIFY(!rig.proto.read_cfg_block(0x1234, &kept));
    QCOMPARE(kept, QByteArray(16, '\x42'));
    QVERIFY(!rig.proto.write_cfg_block(0, QByteArray(4, '\x01')));

    // Clearing is_attached by hand makes both block calls refuse without sending anything.
    rig.proto.is_attached = false;
    rig.device.received.clear();
    QVERIFY(!rig.proto.read_cfg_block(0, &kept));
    QVERIFY(!rig.proto.write_cfg_block(0, kept));
    QCOMPARE(rig.sent(), 0);
}

void tst_KPelmory::read_answer_must_fit_data()
{
    QTest::addColumn<int>("skew");
    QTest::newRow("one byte short") << -1;
    QTest::newRow("one byte long") << 1;
}

void tst_KPelmory::read_answer_must_fit()
{
    QFETCH(int, skew);
    Rig rig;
    // The device answers with one byte fewer or more than requested, and either mismatch must fail
    // the read.
    rig.device.read_skew = skew;
    QByteArray data(64, '\x42');
    QVERIFY(!rig.proto.read_cfg_block(0, &data));
    QCOMPARE(data, QByteArray(64, '\x42'));
}

void tst_KPelmory::identity()
{
    Rig rig;
    rig.device.memory[104] = char(0xF6);
    int type_id = 0;
    QVERIFY(rig.proto.read_id(&type_id));
    // The byte 0xF6 (246) is read as signed, giving 246 - 256 = -10.
    QCOMPARE(type_id, -10);

    KVersion fw, bl;
    QVERIFY(rig.proto.read_fw_version(&fw));
    QCOMPARE(fw, KVersion(2, 5, 7));
    QVERIFY(rig.proto.read_bl_version(&bl));
    QCOMPARE(bl, KVersion(1, 0, 4));
    QCOMPARE(rig.proto.read_fw_kind(), 3);
    rig.device.fw_kind = 255;
    // 255 is a valid kind; only -1 signals failure.
    QCOMPARE(rig.proto.read_fw_kind(), 255);

    QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    QVERIFY(codec);
    const QString cyrillic = QString::fromUtf8("Модуль");
    // The name field at 175 is 32 bytes long; the Windows-1251 bytes are decoded back to Unicode,
    // and the trailing zeros end the string.
    rig.device.set_text(175, codec->fromUnicode(cyrillic) + QByteArray(26, '\0'));
    QString name;
    QVERIFY(rig.proto.read_dev_string(&name));
    QCOMPARE(name, cyrillic);
    rig.device.set_text(175, QByteArray("ABC") + QByteArray(29, '\0'));
    QVERIFY(rig.proto.read_dev_string(&name));
    QCOMPARE(name, QString("ABC"));
    // Thirty-two bytes with no zero still give the full 32-character name.
    rig.device.set_text(175, QByteArray(32, 'Z'));
    QVERIFY(rig.proto.read_dev_string(&name));
    QCOMPARE(name, QString(32, 'Z'));

    // A failed query leaves every out-parameter as it was.
    rig.device.set_fault(SimHidDevice::Silent);
    type_id = 7;
    KVersion untouched(9, 9, 9);
    QVERIFY(!rig.proto.read_id(&type_id));
    QVERIFY(!rig.proto.read_fw_version(&untouched));
    QVERIFY(!rig.proto.read_dev_string(&name));
    QCOMPARE(type_id, 7);
    QCOMPARE(untouched, KVersion(9, 9, 9));
    QCOMPARE(name, QString(32, 'Z'));
    QCOMPARE(rig.proto.read_fw_kind(), -1);
}

void tst_KPelmory::serial_number_data()
{
    QTest::addColumn<QByteArray>("digits");
    QTest::addColumn<quint32>("number");
    // Eight digit bytes, most significant first; the leading zero adds nothing, giving 1234567.
    QTest::newRow("all digits") << QByteArray("\x00\x01\x02\x03\x04\x05\x06\x07", 8) << 1234567u;
    // Bytes of 0xFF are skipped as erased, so 00 00 01 02 03 04 gives 1234.
    QTest::newRow("erased lead") << QByteArray("\xFF\xFF\x00\x00\x01\x02\x03\x04", 8) << 1234u;
    QTest::newRow("eight digits") << QByteArray("\x09\x08\x07\x06\x05\x04\x03\x02", 8) << 98765432u;
}

void tst_KPelmory::serial_number()
{
    QFETCH(QByteArray, digits);
    QFETCH(quint32, number);
    Rig rig;
    rig.device.memory.replace(88, 8, digits);
    quint32 read = 0;
    QVERIFY(rig.proto.read_mfg_number(&read));
    QCOMPARE(read, number);

    // Writing pads with zero digits, never 0xFF, so rows with erased bytes can't be reproduced by
    // a write.
    if (!digits.contains('\xFF')) {
        // Prefilling with 0x0F ensures every compared byte was actually written.
        rig.device.memory.replace(88, 8, QByteArray(8, '\x0F'));
        QVERIFY(rig.proto.write_mfg_number(number));
        QCOMPARE(rig.device.memory.mid(88, 8), digits);
    }

    // Nine digits don't fit: refused before anything is sent.
    rig.device.received.clear();
    // 100000000 has nine digits, one more than the eight digit bytes hold.
    QVERIFY(!rig.proto.write_mfg_number(100000000));
    QCOMPARE(rig.sent(), 0);
}

void tst_KPelmory::firmware_blocks_data()
{
    QTest::addColumn<quint16>("capabilities");
    QTest::addColumn<quint32>("base");
    QTest::addColumn<int>("payload");
    QTest::addColumn<quint8>("command");

    QTest::newRow("32-bit, two blocks") << quint16(0x107E) << 0x00012340u << 193 << quint8(0xCE);
    // Without bit 0x1000 the endpoint uses command 0xCA and 16-bit addresses: 0x1FFC0 becomes
    // 0xFFC0, and the second block's 0x20080 becomes 0x0080.
    QTest::newRow("16-bit cuts address") << quint16(0x007E) << 0x0001FFC0u << 193 << quint8(0xCA);
    QTest::newRow("exactly one block") << quint16(0x107E) << 0u << 192 << quint8(0xCE);
    // An empty payload sends no block yet still succeeds.
    QTest::newRow("no payload") << quint16(0x107E) << 0x100u << 0 << quint8(0xCE);
}

void tst_KPelmory::firmware_blocks()
{
    QFETCH(quint16, capabilities);
    QFETCH(quint32, base);
    QFETCH(int, payload);
    QFETCH(quint8, command);

    Rig rig(capabilities);
    QByteArray packet;
    // The first four packet bytes hold the base address, least significant first.
    for (int i = 0; i < 4; ++i)
        packet.append(char((base >> (8 * i)) & 0xFF));
    for (int i = 0; i < payload; ++i)
        packet.append(char(i * 13));
    QVERIFY(rig.proto.write_firmware(packet));

    // Rounds up to 192-byte blocks: 193 bytes give 2 blocks, 192 give 1 and 0 give 0.
    const int blocks = (payload + 191) / 192;
    QCOMPARE(rig.device.firmware.size(), blocks);
    QCOMPARE(rig.sent(), blocks);
    const quint32 mask = command == 0xCE ? 0xFFFFFFFFu : 0xFFFFu;
    for (int b = 0; b < blocks; ++b) {
        const auto &block = rig.device.firmware.at(b);
        QCOMPARE(block.command, command);
        // Each block's address advances by 192 from the base and is cut to the command's width.
        QCOMPARE(block.address, (base + quint32(b * 192)) & mask);
        QCOMPARE(block.data, packet.mid(4 + b * 192, 192));
    }
}

void tst_KPelmory::firmware_refused_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("status") << int(SimHidDevice::Normal) << 5
        << "[KPelmory::write_firmware] error: response code from device = 5, 197 bytes to write, address = 16";
    QTest::newRow("bad check") << int(SimHidDevice::CorruptCheck) << 0
        << "[KPelmory::write_firmware] response CRC failed, address = 16";
    QTest::newRow("silent") << int(SimHidDevice::Silent) << 0
        << "[KPelmory::write_firmware] response CRC failed, address = 16";
}

void tst_KPelmory::firmware_refused()
{
    QFETCH(int, fault);
    QFETCH(int, status);
    QFETCH(QString, message);
    Rig rig;
    rig.device.set_fault(SimHidDevice::Fault(fault));
    rig.device.firmware_status = quint8(status);
    if (fault == SimHidDevice::Silent)
        QTest::ignoreMessage(QtDebugMsg, "[KPelmory::write_firmware] back->read timeout, address = 16");
    QTest::ignoreMessage(QtDebugMsg, message.toUtf8().constData());
    QByteArray packet("\x10\x00\x00\x00", 4);
    packet.append(QByteArray(300, '\x01'));
    QVERIFY(!rig.proto.write_firmware(packet));
    // The 300-byte payload would need two blocks; the first refusal stops the upload.
    QCOMPARE(rig.sent(), 1); // nothing after the first refused block
}

// A device may stop supporting a command the endpoint believes it has (a
// firmware change while attached); whatever it then answers must fail the
// operation and leave the out-parameters alone.
void tst_KPelmory::unknown_answers_data()
{
    QTest::addColumn<int>("unknown");
    QTest::newRow("silent") << int(SimPelmoryDevice::UnknownSilent);
    QTest::newRow("error frame") << int(SimPelmoryDevice::UnknownError);
    QTest::newRow("echo") << int(SimPelmoryDevice::UnknownEcho);
}

void tst_KPelmory::unknown_answers()
{
    QFETCH(int, unknown);
    Rig rig;
    rig.device.unknown = SimPelmoryDevice::Unknown(unknown);
    // The capabilities are cleared only after attach, so the endpoint still believes every command
    // is supported.
    rig.device.capabilities = 0;
    KVersion version(9, 9, 9);
    QVERIFY(!rig.proto.read_fw_version(&version));
    QVERIFY(!rig.proto.read_bl_version(&version));
    QCOMPARE(version, KVersion(9, 9, 9));
    QCOMPARE(rig.proto.read_fw_kind(), -1);
    QByteArray data(16, '\x42');
    QVERIFY(!rig.proto.read_cfg_block(0, &data));
    QCOMPARE(data, QByteArray(16, '\x42'));
    QVERIFY(!rig.proto.write_cfg_block(0, data));
}

void tst_KPelmory::late_answer_does_not_shift_next()
{
    Rig rig;
    rig.device.memory.replace(0, 4, QByteArray("\x11\x22\x33\x44", 4));
    rig.device.memory.replace(100, 4, QByteArray("\x55\x66\x77\x88", 4));

    // The answer to this read arrives too late and stays queued in the device.
    rig.device.set_fault(SimHidDevice::Late);
    QByteArray first(4, '\0');
    QVERIFY(!rig.proto.read_cfg_block(0, &first));
    // The stale answer still holds 11 22 33 44 from address 0; the next read must not take it as
    // its own.
    QCOMPARE(rig.device.pending_reports(), 1); // the late answer is waiting

    rig.device.set_fault(SimHidDevice::Normal);
    QByteArray second(4, '\0');
    // This read must return the data at address 100, not the leftover answer.
    QVERIFY(rig.proto.read_cfg_block(100, &second));
    QCOMPARE(second, QByteArray("\x55\x66\x77\x88", 4));
    KVersion version;
    QVERIFY(rig.proto.read_fw_version(&version));
    QCOMPARE(version, KVersion(2, 5, 7));
}

// No GUI is needed, since the link and device are simulated.
QTEST_GUILESS_MAIN(tst_KPelmory)
#include "tst_kpelmory.moc"
