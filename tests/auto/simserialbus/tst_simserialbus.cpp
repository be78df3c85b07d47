#include "kserial.h"
#include "simbusmodule.h"
#include "simserialbus.h"

#include <QtTest>

namespace {

const quint8 module_address = 9;
const int image_offset = 300;
// At the bus's 9600 baud the host's read ends a frame after 52 ms of
// silence.
const int bus_silence_ms = 52;
// Longer than that silence: a gap this long inside an answer would split it.
const int stall_ms = 100;

QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 37 + 11);
    return bytes;
}

// A request to the module: its type id (function 202) or a configuration
// block of count bytes (function 200).
QByteArray request_for(int count)
{
    QByteArray frame;
    frame.append(char(module_address));
    if (count == 0) {
        frame.append(char(202));
    } else {
        frame.append(char(200));
        frame.append(char(image_offset >> 8));
        frame.append(char(image_offset & 0xFF));
        frame.append(char(count >> 8));
        frame.append(char(count & 0xFF));
        frame.append(char(count));
    }
    return SimBusModule::with_crc(frame);
}

} // namespace

// The simulated bus as the host's serial transport sees it on the
// pseudo-terminal: a frame is whatever comes before the silence of about 50
// character times.
class tst_SimSerialBus : public QObject
{
    Q_OBJECT

private slots:
    void held_back_answer_comes_whole_data();
    void held_back_answer_comes_whole();
    void paced_answer_ends_with_its_last_character_data();
    void paced_answer_ends_with_its_last_character();

private:
    bool start_bus(SimSerialBus &bus, KSerial &serial);
    QByteArray expected_answer(const QByteArray &request);
};

bool tst_SimSerialBus::start_bus(SimSerialBus &bus, KSerial &serial)
{
    bus.add_module(module_address);
    bus.configure(module_address, [](SimBusModule &m) { m.memory.replace(image_offset, 200, pattern(200)); });
    return bus.start() && serial.open_location(bus.port_name(), bus.line_baud());
}

QByteArray tst_SimSerialBus::expected_answer(const QByteArray &request)
{
    SimBusModule module(module_address);
    module.memory.replace(image_offset, 200, pattern(200));
    return module.respond(request);
}

void tst_SimSerialBus::held_back_answer_comes_whole_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("paced");
    QTest::addColumn<bool>("echo");

    QTest::newRow("type id") << 0 << false << false;
    QTest::newRow("64-byte block") << 64 << false << false;
    QTest::newRow("200-byte block") << 200 << false << false;
    QTest::newRow("type id, paced") << 0 << true << false;
    QTest::newRow("64-byte block, paced") << 64 << true << false;
    QTest::newRow("200-byte block, paced") << 200 << true << false;
    QTest::newRow("64-byte block, echoing line") << 64 << false << true;
    QTest::newRow("64-byte block, paced, echoing line") << 64 << true << true;
}

// A bus thread held back past the silence while it produces an answer:
// the host gets the answer later, in one frame, never its first part alone.
// At the bus's own speed, whose short silence a stall of 100 ms exceeds; the
// host asks until the answer has come, so how late it comes is not timed.
void tst_SimSerialBus::held_back_answer_comes_whole()
{
    QFETCH(int, count);
    QFETCH(bool, paced);
    QFETCH(bool, echo);

    SimSerialBus bus(KSerial::bus_baud);
    QCOMPARE(bus.host_silence_ms(), bus_silence_ms);
    QVERIFY(stall_ms > bus.host_silence_ms());
    bus.set_paced(paced);
    bus.set_request_wire_time(paced);
    bus.set_line_echo(echo);
    bus.set_stall_ms(stall_ms);
    KSerial serial;
    QVERIFY(start_bus(bus, serial));

    const QByteArray request = request_for(count);
    const QByteArray answer = expected_answer(request);
    QCOMPARE(answer.size(), count == 0 ? 5 : count + 5);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(serial.write(request, 0));
    // Every read that starts before the answer has come ends at the silence
    // with nothing; the host asks again, as a poll of the bus would.
    QByteArray frame;
    while (!serial.read(frame, 0) && clock.elapsed() < 10000) {
    }
    QCOMPARE(frame, echo ? request + answer : answer);
    QVERIFY2(clock.elapsed() >= stall_ms, "the answer came before the bus thread was let go");
    QByteArray rest;
    QVERIFY(!serial.read(rest, 0));
    QCOMPARE(bus.answers_sent(), 1);
}

void tst_SimSerialBus::paced_answer_ends_with_its_last_character_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("type id") << 0;
    QTest::newRow("64-byte block") << 64;
    QTest::newRow("200-byte block") << 200;
}

// Paced, the module hands the answer over when its first character would
// arrive and says how much sooner that was than its last character: with
// that lead added, the host's read ends no sooner than the answer's last
// character on the wire and the silence after it, and the lead is never more
// than the answer's characters after its first. At the tests' line speed,
// whose long silence a busy machine's delay of the bus thread stays within.
void tst_SimSerialBus::paced_answer_ends_with_its_last_character()
{
    QFETCH(int, count);
    SimSerialBus bus;
    QCOMPARE(bus.line_baud(), SimSerialBus::test_baud);
    bus.set_paced(true);
    bus.set_request_wire_time(true);
    KSerial serial;
    QVERIFY(start_bus(bus, serial));

    const QByteArray request = request_for(count);
    const QByteArray answer = expected_answer(request);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(serial.write(request, 0));
    QByteArray frame;
    QVERIFY(serial.read(frame, 0));
    const qint64 read_ns = clock.nsecsElapsed();
    QCOMPARE(frame, answer);

    // Request, turnaround of 3.5 characters, answer, counted as the module
    // counts them.
    const qint64 char_ns = qint64(bus.char_time_ms() * 1e6);
    const qint64 wire_ns = (request.size() + answer.size()) * char_ns + char_ns * 7 / 2;
    const qint64 lead = bus.lead_ns();
    QVERIFY2(lead <= (answer.size() - 1) * char_ns,
             qPrintable(QStringLiteral("lead %1 ns").arg(lead)));
    QVERIFY2(read_ns + lead >= wire_ns + bus.host_silence_ms() * 1000000LL,
             qPrintable(QStringLiteral("read after %1 ns, lead %2 ns").arg(read_ns).arg(lead)));
}

QTEST_GUILESS_MAIN(tst_SimSerialBus)
#include "tst_simserialbus.moc"
