/*
 * Tests KMultidev, which exchanges framed requests with the module at one bus address through a
 * KZvrBackend, and KMultidevManager, which polls a range of addresses and forwards calls to the
 * one selected. Most cases run on SimSerialBus, whose simulated modules answer on a terminal the
 * host opens with KSerial. Requests the bus received are compared byte for byte, and faults set
 * through configure test what the host refuses. refused_answers uses a ScriptedBackend instead,
 * which answers each request with a given frame.
 */
#include "kmultidev.h"
#include "kmultidevmanager.h"
#include "kserial.h"
#include "crc16.h"
#include "scriptedbackend.h"
#include "simbusmodule.h"
#include "simserialbus.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Bytes waiting in the terminal's input, without taking them.
int waiting(int fd)
{
    // FIONREAD reports the bytes waiting; -1 means the ioctl failed.
    int count = 0;
    return ::ioctl(fd, FIONREAD, &count) == 0 ? count : -1;
}

// The serial transport on the bus, each read held until the bus has dealt
// with the request before it and its answer, if any, waits in the host's
// input. On a busy machine the bus thread, or the terminal's hand-over of
// the bytes it wrote, can fall behind the host's silence of 50 characters;
// the host then rightly counts the answer as missing, and the manager takes
// a present module for gone. How the transport meets a held-back bus is
// tested with the bus itself, and here by late_answer_does_not_shift_next,
// on the bare line.
class SettledLine : public KZvrBackend
{
public:
    // watch is opened on the same terminal as the host's port but not read, so it only counts the
    // host's input.
    SettledLine(KSerial *serial, SimSerialBus *bus)
        : serial(serial)
        , bus(bus)
        // A second descriptor on the host's side sees its input without
        // taking it.
        , watch(::open(bus->port_name().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK))
    {
    }
    // Only a descriptor that opened is closed.
    ~SettledLine() override
    {
        if (watch >= 0)
            ::close(watch);
    }

    // Snapshots both bus counters before sending, so read() can tell when this request has been
    // served and whether an answer came with it.
    bool write(const QByteArray &frame, quint16 size) override
    {
        served_before = bus->requests_served();
        sent_before = bus->answers_sent();
        return serial->write(frame, size);
    }
    // First waits, up to 10 s, until the bus has served the request. If the bus sent an answer, it
    // then waits until bytes show in the host's input. With no answer, it reads at once, so
    // KSerial's own silence ends the read and a silent module still counts as missing.
    bool read(QByteArray &frame, quint16 size) override
    {
        // Generous: the waits end as soon as the bus is through.
        QElapsedTimer clock;
        clock.start();
        while (bus->requests_served() == served_before && clock.elapsed() < 10000)
            QThread::msleep(1);
        if (bus->answers_sent() != sent_before) {
            while (waiting(watch) <= 0 && clock.elapsed() < 10000)
                QThread::msleep(1);
        }
        return serial->read(frame, size);
    }
    // Passed straight to the host's port.
    void drain() override { serial->drain(); }

private:
    KSerial *const serial;
    SimSerialBus *const bus;
    const int watch;
    // Bus counter values taken in write(), compared in read().
    int served_before = 0;
    int sent_before = 0;
};

// Byte i is i * 31 + seed truncated to a char, e.g. seed 5 gives 5, 36, 67; a different seed gives
// a different image.
QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 31 + seed);
    return bytes;
}

} // namespace

class tst_KMultidev : public QObject
{
    Q_OBJECT

private:
    // Declared so that line, which keeps raw pointers to link and bus, is released before them in
    // cleanup and open_line.
    std::unique_ptr<SimSerialBus> bus;
    std::unique_ptr<KSerial> link;
    std::unique_ptr<SettledLine> line;

    // A fresh line with modules at the given addresses and the host's port
    // open on it.
    bool open_line(std::initializer_list<quint8> addresses)
    {
        // The old line is released before link and bus, which it points into, are replaced.
        line.reset();
        link.reset();
        bus = std::make_unique<SimSerialBus>();
        for (quint8 address : addresses)
            bus->add_module(address);
        // A bus that fails to start makes the case fail through QVERIFY.
        if (!bus->start())
            return false;
        link = std::make_unique<KSerial>();
        line = std::make_unique<SettledLine>(link.get(), bus.get());
        // The line is only usable once the host's port opened at the bus's rate.
        return link->open_location(bus->port_name(), bus->line_baud());
    }

private slots:
    // Same order as in open_line: the line before the two objects it points into.
    void cleanup()
    {
        line.reset();
        link.reset();
        bus.reset();
    }

    void read_block_request_and_answer();
    void oversized_write_sends_nothing();
    void write_answers_data();
    void write_answers();
    void identity();
    void refused_answers_data();
    void refused_answers();
    void unknown_function_data();
    void unknown_function();
    void late_answer_does_not_shift_next();
    void manager_polls_attach_and_detach();
    void manager_echoing_line_attaches_nothing();
    void manager_selection_and_forwarding();
};

void tst_KMultidev::read_block_request_and_answer()
{
    QVERIFY(open_line({9}));
    const QByteArray image = pattern(64, 5);
    // Puts the 64-byte image into module 9's memory at offset 300.
    bus->configure(9, [&](SimBusModule &m) { m.memory.replace(300, 64, image); });

    KMultidev slave(9);
    slave.set_backend(line.get());
    QByteArray data(64, '\0');
    QVERIFY(slave.read_cfg_block(300, &data));
    // Exactly one request reached the bus for the block read.
    QCOMPARE(bus->requests(), QList<QByteArray>{hex("09C8012C0040409728")});
    QCOMPARE(data, image);

    // The same answer with one CRC bit flipped fails and leaves data alone.
    bus->configure(9, [](SimBusModule &m) { m.fault = SimBusModule::CorruptCrc; });
    QByteArray kept(64, '\x42');
    // The corrupted answer is refused.
    QVERIFY(!slave.read_cfg_block(300, &kept));
    QCOMPARE(kept, QByteArray(64, '\x42'));
    quint8 value = 0x77;
    QVERIFY(!slave.read_cfg_data(300, &value));
    QCOMPARE(value, quint8(0)); // a failed byte read stores 0

    // Counts above 127 are unsigned.
    bus->configure(9, [](SimBusModule &m) { m.fault = SimBusModule::Normal; });
    // A 150-byte block needs a count above 127.
    const QByteArray big = pattern(150, 9);
    bus->configure(9, [&](SimBusModule &m) { m.memory.replace(1000, 150, big); });
    QByteArray large(150, '\0');
    QVERIFY(slave.read_cfg_block(1000, &large));
    QCOMPARE(large, big);
}

void tst_KMultidev::oversized_write_sends_nothing()
{
    QVERIFY(open_line({9}));
    KMultidev slave(9);
    slave.set_backend(line.get());
    // A 201-byte block is refused before anything is sent; the same holds for reading 201 bytes,
    // and write_firmware fails on a module.
    QVERIFY(!slave.write_cfg_block(0, QByteArray(201, '\x01')));
    QByteArray too_many(201, '\0');
    QVERIFY(!slave.read_cfg_block(0, &too_many));
    QVERIFY(!slave.write_firmware(QByteArray(10, '\x01')));
    // Gives any frame time to reach the bus before the request list is checked.
    QTest::qWait(100);
    QVERIFY(bus->requests().isEmpty());

    const QByteArray block = pattern(200, 3);
    // 200 bytes are accepted and written in one request.
    QVERIFY(slave.write_cfg_block(0x0400, block));
    QCOMPARE(bus->requests().size(), 1);
    QCOMPARE(bus->module_memory(9, 0x0400, 200), block);
}

void tst_KMultidev::write_answers_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("acknowledgement") << int(SimBusModule::WriteAck);
    QTest::newRow("acknowledgement with count") << int(SimBusModule::WriteAckCount);
    QTest::newRow("echo") << int(SimBusModule::WriteEcho);
}

// Each of the three ways a module may acknowledge a write is accepted.
void tst_KMultidev::write_answers()
{
    QFETCH(int, answer);
    QVERIFY(open_line({10}));
    bus->configure(10, [&](SimBusModule &m) { m.write_answer = SimBusModule::WriteAnswer(answer); });
    KMultidev slave(10);
    slave.set_backend(line.get());
    QVERIFY(slave.write_cfg_block(20, QByteArray("\x01\x02\x03", 3)));
    QVERIFY(slave.write_cfg_data(23, 0x04));
    QCOMPARE(bus->module_memory(10, 20, 4), QByteArray("\x01\x02\x03\x04", 4));
    // The second request is the single-byte write.
    QCOMPARE(bus->requests().at(1), SimBusModule::with_crc(hex("0AC9001700010104")));

    bus->configure(10, [](SimBusModule &m) { m.fault = SimBusModule::Silent; });
    // With no answer at all, the write fails.
    QVERIFY(!slave.write_cfg_data(23, 0x05));
}

void tst_KMultidev::identity()
{
    QVERIFY(open_line({11}));
    bus->configure(11, [](SimBusModule &m) {
        m.type_id = -3;
        // The name is 16 bytes: six Cyrillic letters take 12 bytes in UTF-8, then a NUL and the
        // first three of "junk". The read is expected to stop at the NUL.
        m.name = QByteArray("Модуль\0junk", 16);
        m.fw_version = QByteArray("\x02\x07", 2);
        m.bl_version = QByteArray();
        m.serial = QByteArray("\x01\x02\x03", 3);
    });
    KMultidev slave(11);
    slave.set_backend(line.get());

    int type_id = 0;
    QVERIFY(slave.read_id(&type_id));
    QCOMPARE(type_id, -3);
    QString name;
    QVERIFY(slave.read_dev_string(&name));
    QCOMPARE(name, QString::fromUtf8("Модуль"));
    KVersion version;
    QVERIFY(slave.read_fw_version(&version));
    // The module gives two version bytes; the missing third part reads as 255.
    QCOMPARE(version, KVersion(2, 7, 255));
    QVERIFY(slave.read_bl_version(&version));
    // An empty bootloader version reads as 255 in every part.
    QCOMPARE(version, KVersion(255, 255, 255));
    quint32 number = 0;
    QVERIFY(slave.read_mfg_number(&number));
    // The serial bytes 01 02 03 taken most significant first give 0x010203 = 66051.
    QCOMPARE(number, 66051u);
    QCOMPARE(slave.read_fw_kind(), 0);
    // The manufacturing number can't be written to a module.
    QVERIFY(!slave.write_mfg_number(1));

    // The third, fourth and fifth requests sent by the identity reads.
    QCOMPARE(bus->requests().at(2), SimBusModule::with_crc(hex("0BCC0001")));
    QCOMPARE(bus->requests().at(3), SimBusModule::with_crc(hex("0BCD0001")));
    QCOMPARE(bus->requests().at(4), SimBusModule::with_crc(hex("0BCE")));
}

// Answers with a right CRC that must still be refused, played on a scripted
// line: another module's frame, another function's, one too short for what it
// announces, and the request itself coming back.
void tst_KMultidev::refused_answers_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");

    // The function column picks which call the switch below makes; an empty answer makes the line
    // send the request back as its answer.
    QTest::newRow("read: right") << 200 << hex("09C802AABB") << true;
    QTest::newRow("read: other slave") << 200 << hex("0AC802AABB") << false;
    QTest::newRow("read: other function") << 200 << hex("09CA02AABB") << false;
    QTest::newRow("read: fewer than asked") << 200 << hex("09C801AA") << false;
    QTest::newRow("read: more than asked") << 200 << hex("09C803AABBCC") << false;
    QTest::newRow("read: count beyond frame") << 200 << hex("09C802AA") << false;
    QTest::newRow("id: right") << 202 << hex("09CA05") << true;
    QTest::newRow("id: too short") << 202 << hex("09CA") << false;
    QTest::newRow("id: echo") << 202 << QByteArray() << false;
    QTest::newRow("name: right") << 203 << hex("09CB024142") << true;
    QTest::newRow("name: length beyond frame") << 203 << hex("09CB054142") << false;
    QTest::newRow("serial: other function") << 206 << hex("09CD0101") << false;
    QTest::newRow("write: acknowledgement") << 201 << hex("09C9") << true;
    QTest::newRow("write: echo") << 201 << QByteArray() << true;
    QTest::newRow("write: other slave") << 201 << hex("0CC9") << false;
}

void tst_KMultidev::refused_answers()
{
    QFETCH(int, function);
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);

    // The responder answers each request with the row's frame plus a CRC, or with the request
    // itself when the row's answer is empty.
    ScriptedBackend line;
    line.set_responder([&](const QByteArray &request, quint16) {
        const QByteArray frame = answer.isEmpty() ? request : SimBusModule::with_crc(answer);
        return QList<ScriptedBackend::Reply>{ScriptedBackend::Reply::answer(frame)};
    });
    KMultidev slave(9);
    slave.set_backend(&line);

    // Seeded so that a refused answer can be shown not to have changed the outputs.
    QByteArray data(2, '\x42');
    int type_id = 42;
    QString name = "kept";
    quint32 number = 42;
    switch (function) {
    case 200:
        QCOMPARE(slave.read_cfg_block(0, &data), ok);
        QCOMPARE(data, ok ? hex("AABB") : QByteArray(2, '\x42'));
        break;
    case 201:
        QCOMPARE(slave.write_cfg_block(0, data), ok);
        break;
    case 202:
        QCOMPARE(slave.read_id(&type_id), ok);
        QCOMPARE(type_id, ok ? 5 : 42);
        break;
    case 203:
        QCOMPARE(slave.read_dev_string(&name), ok);
        QCOMPARE(name, ok ? QString("AB") : QString("kept"));
        break;
    case 206:
        QCOMPARE(slave.read_mfg_number(&number), ok);
        // The only serial row is refused, so the number keeps 42.
        QCOMPARE(number, 42u);
        break;
    }
    // Every operation first drains the line before sending.
    QCOMPARE(line.calls.first(), QString("drain"));
}

void tst_KMultidev::unknown_function_data()
{
    QTest::addColumn<int>("unknown");
    QTest::newRow("silent") << int(SimBusModule::UnknownSilent);
    QTest::newRow("exception") << int(SimBusModule::UnknownException);
    QTest::newRow("echo") << int(SimBusModule::UnknownEcho);
}

void tst_KMultidev::unknown_function()
{
    QFETCH(int, unknown);
    QVERIFY(open_line({13}));
    // The module treats function 205 as unknown and answers it in the row's way; the test expects
    // read_bl_version to fail on it.
    bus->configure(13, [&](SimBusModule &m) {
        m.unknown = SimBusModule::Unknown(unknown);
        m.unknown_functions = {205};
    });
    KMultidev slave(13);
    slave.set_backend(line.get());
    KVersion version(9, 9, 9);
    // The failed read leaves the version as it was.
    QVERIFY(!slave.read_bl_version(&version));
    QCOMPARE(version, KVersion(9, 9, 9));
    // After the unknown function, the next exchange still succeeds.
    QVERIFY(slave.read_fw_version(&version));
    QCOMPARE(version, KVersion(1, 4, 9));
}

void tst_KMultidev::late_answer_does_not_shift_next()
{
    QVERIFY(open_line({9}));
    const QByteArray image = pattern(32, 1);
    bus->configure(9, [&](SimBusModule &m) {
        m.memory.replace(0, 32, image);
        m.fault = SimBusModule::Late;
    });
    // Long after the host's silence has ended its read.
    bus->set_late_delay_ms(3 * bus->host_silence_ms());
    // The request goes through the bare KSerial, with no waiting for the bus.
    KMultidev slave(9);
    // The late answer on the bare line: the host gives up on it.
    slave.set_backend(link.get());

    int type_id = 0;
    QVERIFY(!slave.read_id(&type_id));
    // The answer comes after the host gave up and waits in its input; a
    // second descriptor on the port's side shows it there without taking it.
    const int watch = ::open(bus->port_name().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(watch >= 0);
    // Size of the late answer frame, CRC included.
    const int late_size = SimBusModule::with_crc(hex("09CA46")).size();
    QElapsedTimer clock;
    clock.start();
    // Waits, up to 5 s, until the whole late frame sits in the host's input and the bus has
    // counted it sent.
    while ((waiting(watch) < late_size || bus->answers_sent() < 1) && clock.elapsed() < 5000)
        QThread::msleep(1);
    QCOMPARE(waiting(watch), late_size);
    QCOMPARE(bus->answers_sent(), 1);
    ::close(watch);

    // The next exchanges wait for the bus, however busy the machine.
    bus->configure(9, [](SimBusModule &m) { m.fault = SimBusModule::Normal; });
    // The late frame still waits in the host's input; the next exchanges must not take it for
    // their own answers.
    slave.set_backend(line.get());
    QByteArray data(32, '\0');
    QVERIFY(slave.read_cfg_block(0, &data));
    QCOMPARE(data, image);
    QVERIFY(slave.read_id(&type_id));
    QCOMPARE(type_id, 70);
}

void tst_KMultidev::manager_polls_attach_and_detach()
{
    QVERIFY(open_line({9, 12}));
    KMultidevManager manager;
    QSignalSpy detached_on_bind(&manager, &KProto::detached);
    manager.set_backend(line.get());
    // The manager covers eight addresses, so binding a backend reports each one gone.
    QCOMPARE(detached_on_bind.count(), 8); // one per slave, none was present
    QVERIFY(!manager.backend);

    QSignalSpy attached(&manager, &KProto::attached);
    QSignalSpy detached(&manager, &KProto::detached);
    // One tick polls one address, so eight ticks ask each address once.
    for (int beat = 0; beat < 8; ++beat)
        manager.tick();
    QCOMPARE(attached.count(), 2);
    QCOMPARE(attached.at(0).at(0).value<KProto *>(), manager.find_device(9));
    QCOMPARE(attached.at(1).at(0).value<KProto *>(), manager.find_device(12));
    QCOMPARE(detached.count(), 0);
    // After eight polls the index has wrapped back to the first address.
    QCOMPARE(manager.poll_index, quint8(0));
    // Every address was asked once, in order.
    const QList<QByteArray> polls = bus->requests();
    QCOMPARE(polls.size(), 8);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(polls.at(i), SimBusModule::with_crc(QByteArray(1, char(8 + i)) + hex("CA")));

    // Module 12 falls silent: within one cycle it is reported gone, once.
    bus->configure(12, [](SimBusModule &m) { m.fault = SimBusModule::Silent; });
    // One full cycle is enough to notice the silent module.
    for (int beat = 0; beat < 8; ++beat)
        manager.tick();
    QCOMPARE(detached.count(), 1);
    QCOMPARE(detached.at(0).at(0).value<KProto *>(), manager.find_device(12));
    for (int beat = 0; beat < 8; ++beat)
        manager.tick();
    // A module already gone is not reported again.
    QCOMPARE(detached.count(), 1);
    QCOMPARE(attached.count(), 2);
    // present is indexed from address 8: entry 1 is module 9, still there, and entry 4 is module
    // 12, gone.
    QVERIFY(manager.present.at(1));
    QVERIFY(!manager.present.at(4));
}

void tst_KMultidev::manager_echoing_line_attaches_nothing()
{
    QVERIFY(open_line({}));
    // Every frame the host sends comes back to it.
    bus->set_line_echo(true);
    KMultidevManager manager(line.get());
    QSignalSpy attached(&manager, &KProto::attached);
    for (int beat = 0; beat < 8; ++beat)
        manager.tick();
    // Echoed polls are not taken as answers, so nothing attaches, though all eight polls went out.
    QCOMPARE(attached.count(), 0);
    QCOMPARE(bus->requests().size(), 8);
}

void tst_KMultidev::manager_selection_and_forwarding()
{
    QVERIFY(open_line({14}));
    bus->configure(14, [](SimBusModule &m) { m.memory.replace(50, 2, QByteArray("\x0E\x0F", 2)); });
    KMultidevManager manager(line.get());
    // -2 means no module is selected.
    QCOMPARE(manager.current_address(), -2);
    // Devices exist for addresses 8 to 15 only.
    QVERIFY(manager.find_device(8));
    QVERIFY(!manager.find_device(16));
    QVERIFY(!manager.find_device(0xFF));

    // Nothing selected: every operation fails without traffic.
    QByteArray data(2, '\0');
    int type_id = 0;
    QVERIFY(!manager.read_cfg_block(50, &data));
    QVERIFY(!manager.read_id(&type_id));
    QVERIFY(!manager.write_cfg_data(50, 1));
    // Gives any frame time to reach the bus before the empty request list is checked.
    QTest::qWait(60);
    QVERIFY(bus->requests().isEmpty());

    manager.select_address(14);
    QCOMPARE(manager.current_address(), 14);
    QVERIFY(manager.read_cfg_block(50, &data));
    QCOMPARE(data, QByteArray("\x0E\x0F", 2));
    QVERIFY(manager.write_cfg_data(51, 0x10));
    QCOMPARE(bus->module_memory(14, 51, 1), QByteArray(1, '\x10'));
    QVERIFY(manager.read_id(&type_id));
    QCOMPARE(type_id, 70);
    QCOMPARE(manager.read_fw_kind(), 0);
    QVERIFY(!manager.write_mfg_number(5));

    // Selecting an address outside 8 to 15 clears the selection, and calls fail again.
    for (quint8 none : {quint8(0xFF), quint8(0xFE), quint8(7)}) {
        manager.select_address(none);
        QCOMPARE(manager.current_address(), -2);
        QVERIFY(!manager.read_id(&type_id));
    }
    manager.select_address(14);
    QSignalSpy detached(&manager, &KProto::detached);
    // Dropping the backend reports all eight addresses gone and clears the selection.
    manager.set_backend(nullptr);
    QCOMPARE(detached.count(), 8);
    QCOMPARE(manager.current_address(), -2);
}

QTEST_GUILESS_MAIN(tst_KMultidev)
#include "tst_kmultidev.moc"
