#ifndef SIMSERIALBUS_H
#define SIMSERIALBUS_H

#include "simbusmodule.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

// A serial bus of simulated modules on the far end of a pseudo-terminal.
// The host opens port_name() as its serial port. A thread of the bus reads
// requests (a request ends when the line is quiet for 3.5 characters, or as
// soon as it is a whole request of a known function) and hands the addressed
// module's answer to the pty in one write: a busy machine that holds the bus
// thread back can delay an answer, but never open a gap inside it that the
// host would take for the end of a frame.
//
// Unpaced (the default) an answer leaves as soon as the module has it.
// Paced, it keeps the wire's clock up to its first character: it leaves when
// that character would arrive on a line at the bus's baud rate, after the
// module's turnaround of 3.5 characters (and the request's own characters,
// when they are counted), which is when a host on a real line first sees a
// byte. Its other characters come with it rather than one per character
// time. A pty has no baud rate: single characters handed over on the wire's
// clock each depend on the bus thread running on time, and one held back past
// the host's silence of 50 characters splits the frame; a whole answer handed
// over when its last character would leave comes too late for a long one,
// since the host's read waits those 50 characters for a first byte (a 64-byte
// block's answer is 69 characters long). lead_ns() sums how much sooner than
// its last character each answer came, so a measurement can count every
// answer as complete when its last character would have arrived.
//
// The line runs at test_baud unless told otherwise; the host must open its
// port at line_baud() (KSerial::open_location takes it), so that both ends
// count the same character times.
class SimSerialBus
{
public:
    // The tests' line speed. The host ends a frame after about 50 character
    // times of silence: 416 ms here, where the devices' 9600 baud gives
    // 52 ms. A machine busy with builds holds a simulator's thread back for
    // tens of milliseconds now and then, past 100 ms at times, which the
    // 52 ms silence does not absorb and 416 ms does, with room for a
    // planted delay (SimAnswerDelay) on top. Tests of the 52 ms silence
    // itself make their bus at 9600.
    static constexpr int test_baud = 1200;

    explicit SimSerialBus(int baud = test_baud);
    ~SimSerialBus();

    bool start();
    void stop();
    QString port_name() const { return slave_name; }
    int line_baud() const { return baud; }
    double char_time_ms() const { return 10000.0 / baud; }
    // The silence after which the host's read ends a frame at this speed.
    int host_silence_ms() const { return qMax(1, 500000 / baud); }

    // Modules are owned by the bus; change them only through configure(),
    // which holds the lock that the bus thread takes to answer.
    void add_module(quint8 address);
    void remove_module(quint8 address);
    void configure(quint8 address, const std::function<void(SimBusModule &)> &change);
    QByteArray module_memory(quint8 address, int offset, int count);

    // The line itself echoes every request (an adapter with local echo).
    void set_line_echo(bool on) { line_echo = on; }
    // Counts the request's own time on the wire before a module may answer,
    // as on a real line where the answer can't start before the request has
    // left. Off, a module answers as soon as the request has arrived on the
    // pty (the host's write returns before the wire time has passed).
    void set_request_wire_time(bool on) { request_wire_time = on; }
    void set_paced(bool on) { paced = on; }
    // How long a late module waits before it answers (by default four times
    // the host's silence, so its answer comes after the host gave up).
    void set_late_delay_ms(int ms) { late_delay_ms = ms; }
    // Holds the bus thread back this long whenever an answer is ready to
    // leave, as a machine busy with other work may (0: never). A delay
    // planted with ZVR_SIM_ANSWER_DELAY_MS comes on top (SimAnswerDelay).
    void set_stall_ms(int ms) { stall_ms = ms; }

    QList<QByteArray> requests() const;
    void clear_requests();
    int answers_sent() const { return sent; }
    // Requests the bus has dealt with: read, recorded and, where a module
    // answers, answered.
    int requests_served() const { return served; }
    // For every answer sent: the time its last character would have left the
    // wire less the time it was handed to the pty, summed. Negative for an
    // answer that a held-back bus thread handed over later than that.
    qint64 lead_ns() const { return lead; }

private:
    void run();
    void serve(const QByteArray &request, qint64 first_byte_ns);
    void send(const QByteArray &bytes);

    int baud;
    int master = -1;
    int slave = -1;
    QString slave_name;
    std::thread worker;
    std::atomic<bool> stopping{false};
    std::atomic<bool> line_echo{false};
    std::atomic<bool> request_wire_time{false};
    std::atomic<bool> paced{false};
    std::atomic<int> late_delay_ms;
    std::atomic<int> stall_ms{0};
    std::atomic<int> sent{0};
    std::atomic<int> served{0};
    std::atomic<qint64> lead{0};
    mutable std::mutex lock;
    std::map<quint8, std::unique_ptr<SimBusModule>> modules;
    QList<QByteArray> received;
};

#endif // SIMSERIALBUS_H
