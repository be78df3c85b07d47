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
// requests (a request ends when the line is quiet for 3.5 characters) and
// sends the addressed module's answer. Paced, byte k is due at start + k
// character times, on an absolute schedule, so the answer takes on the pty
// the time it would take on the wire (what the bus benchmark measures); each
// write takes every byte already due, so a thread held back catches up at
// once. Unpaced (the default) the whole answer leaves in one write, so a busy
// machine that holds the bus thread back can't open a gap inside a frame.
class SimSerialBus
{
public:
    explicit SimSerialBus(int baud = 9600);
    ~SimSerialBus();

    bool start();
    void stop();
    QString port_name() const { return slave_name; }
    double char_time_ms() const { return 10000.0 / baud; }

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
    // How long a late module waits before it answers.
    void set_late_delay_ms(int ms) { late_delay_ms = ms; }

    QList<QByteArray> requests() const;
    void clear_requests();
    int answers_sent() const { return sent; }

private:
    void run();
    void serve(const QByteArray &request, qint64 first_byte_ns);
    void send_paced(const QByteArray &bytes, qint64 start_ns);

    int baud;
    int master = -1;
    int slave = -1;
    QString slave_name;
    std::thread worker;
    std::atomic<bool> stopping{false};
    std::atomic<bool> line_echo{false};
    std::atomic<bool> request_wire_time{false};
    std::atomic<bool> paced{false};
    std::atomic<int> late_delay_ms{200};
    std::atomic<int> sent{0};
    mutable std::mutex lock;
    std::map<quint8, std::unique_ptr<SimBusModule>> modules;
    QList<QByteArray> received;
};

#endif // SIMSERIALBUS_H
