#include "simserialbus.h"
#include "simanswerdelay.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

qint64 now_ns()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void sleep_until_ns(qint64 when)
{
    timespec ts;
    ts.tv_sec = time_t(when / 1000000000);
    ts.tv_nsec = long(when % 1000000000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

// The length of a whole request of a function the modules know, 0 when the
// bytes so far don't tell it.
int request_length(const QByteArray &request)
{
    if (request.size() < 2)
        return 0;
    switch (quint8(request.at(1))) {
    case 200:
        return 9;
    case 201:
        // [address][201][register][count high][count low][count][data][CRC]
        return request.size() < 6 ? 0 : 9 + ((quint8(request.at(4)) << 8) | quint8(request.at(5)));
    case 202:
    case 203:
    case 206:
        return 4;
    case 204:
    case 205:
        return 6;
    default:
        return 0;
    }
}

} // namespace

SimSerialBus::SimSerialBus(int line_baud)
    : baud(line_baud)
    , late_delay_ms(4 * host_silence_ms())
{
}

SimSerialBus::~SimSerialBus()
{
    stop();
}

bool SimSerialBus::start()
{
    if (master >= 0)
        return true;
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return false;
    char name[128];
    if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        master = -1;
        return false;
    }
    slave_name = QString::fromLocal8Bit(name);
    // Held open by the bus so that the master never sees a hang-up while the
    // host closes and reopens its port; raw, so nothing is echoed or edited.
    slave = ::open(name, O_RDWR | O_NOCTTY);
    if (slave >= 0) {
        termios tio;
        if (tcgetattr(slave, &tio) == 0) {
            cfmakeraw(&tio);
            tcsetattr(slave, TCSANOW, &tio);
        }
    }
    stopping = false;
    worker = std::thread(&SimSerialBus::run, this);
    return true;
}

void SimSerialBus::stop()
{
    stopping = true;
    if (worker.joinable())
        worker.join();
    if (slave >= 0)
        ::close(slave);
    if (master >= 0)
        ::close(master);
    slave = master = -1;
}

void SimSerialBus::add_module(quint8 address)
{
    std::lock_guard<std::mutex> guard(lock);
    modules[address] = std::make_unique<SimBusModule>(address);
}

void SimSerialBus::remove_module(quint8 address)
{
    std::lock_guard<std::mutex> guard(lock);
    modules.erase(address);
}

void SimSerialBus::configure(quint8 address, const std::function<void(SimBusModule &)> &change)
{
    std::lock_guard<std::mutex> guard(lock);
    auto it = modules.find(address);
    if (it != modules.end())
        change(*it->second);
}

QByteArray SimSerialBus::module_memory(quint8 address, int offset, int count)
{
    std::lock_guard<std::mutex> guard(lock);
    auto it = modules.find(address);
    return it == modules.end() ? QByteArray() : it->second->memory.mid(offset, count);
}

QList<QByteArray> SimSerialBus::requests() const
{
    std::lock_guard<std::mutex> guard(lock);
    return received;
}

void SimSerialBus::clear_requests()
{
    std::lock_guard<std::mutex> guard(lock);
    received.clear();
}

void SimSerialBus::run()
{
    const qint64 char_ns = qint64(char_time_ms() * 1e6);
    // A request ends when the line has been quiet for 3.5 characters, or as
    // soon as it is a whole request of a known function with its CRC right:
    // the module knows then that nothing of it is to come, and a busy machine
    // gets no chance to hold the thread back once more at the end of the
    // quiet time, which the host would count against its own wait.
    const qint64 gap_ns = qMax<qint64>(char_ns * 7 / 2, 2000000);
    QByteArray pending;
    qint64 first_ns = 0;
    qint64 last_ns = 0;
    while (!stopping) {
        int timeout_ms = 20;
        if (!pending.isEmpty()) {
            const qint64 left = last_ns + gap_ns - now_ns();
            timeout_ms = int(qMax<qint64>(0, (left + 999999) / 1000000));
        }
        pollfd pfd{master, POLLIN, 0};
        const int ready = poll(&pfd, 1, timeout_ms);
        if (ready > 0) {
            char buffer[512];
            const ssize_t got = (pfd.revents & POLLIN) ? ::read(master, buffer, sizeof buffer) : -1;
            if (got > 0) {
                if (pending.isEmpty())
                    first_ns = now_ns();
                last_ns = now_ns();
                pending.append(buffer, int(got));
            } else {
                usleep(1000); // hang-up without a reader; wait for the host
            }
        }
        if (pending.isEmpty())
            continue;
        const bool whole = pending.size() == request_length(pending) && SimBusModule::crc_ok(pending);
        if (whole || now_ns() - last_ns >= gap_ns) {
            serve(pending, first_ns);
            ++served;
            pending.clear();
        }
    }
}

void SimSerialBus::serve(const QByteArray &request, qint64 first_ns)
{
    const qint64 char_ns = qint64(char_time_ms() * 1e6);
    // A module starts 3.5 characters after the request's last byte.
    const qint64 request_end = request_wire_time ? first_ns + request.size() * char_ns : first_ns;
    qint64 start = request_end + char_ns * 7 / 2;

    QByteArray answer;
    SimBusModule::Fault fault = SimBusModule::Normal;
    {
        std::lock_guard<std::mutex> guard(lock);
        received.append(request);
        auto it = request.isEmpty() ? modules.end() : modules.find(quint8(request.at(0)));
        if (it != modules.end() && SimBusModule::crc_ok(request)) {
            fault = it->second->fault;
            answer = fault == SimBusModule::Echo ? request : it->second->respond(request);
        }
    }
    if (fault == SimBusModule::Silent)
        answer.clear();
    if (!answer.isEmpty() && fault == SimBusModule::CorruptCrc)
        answer[answer.size() - 1] = char(answer.at(answer.size() - 1) ^ 0x10);
    if (!answer.isEmpty() && fault == SimBusModule::Late)
        start += qint64(late_delay_ms) * 1000000;

    // An echoing line gives the request back while it is sent; the answer
    // follows 3.5 characters later, within the host's silence, so both are
    // one frame and leave together. Paced, they leave when the first of their
    // characters would have arrived.
    QByteArray line = line_echo ? request : QByteArray();
    line += answer;
    if (line.isEmpty())
        return;
    if (paced) {
        const qint64 line_start = line_echo ? first_ns : start;
        sleep_until_ns(line_start + char_ns);
    } else if (fault == SimBusModule::Late && !answer.isEmpty()) {
        sleep_until_ns(start);
    }
    if (stall_ms > 0)
        sleep_until_ns(now_ns() + qint64(stall_ms) * 1000000);
    SimAnswerDelay::wait();
    if (!answer.isEmpty()) {
        // Counted before the write, so it is in the sum once the host has
        // the answer.
        const qint64 last_char_leaves = start + answer.size() * char_ns;
        lead += last_char_leaves - now_ns();
    }
    send(line);
    if (!answer.isEmpty())
        ++sent;
}

void SimSerialBus::send(const QByteArray &bytes)
{
    // One write takes the whole frame; the loop only guards against a
    // partial write, which a pty with room for it does not make.
    int done = 0;
    while (done < bytes.size() && !stopping) {
        const ssize_t n = ::write(master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += int(n);
        else if (n < 0 && errno != EINTR && errno != EAGAIN)
            return;
    }
}
