#include <QtTest>

#include "kserial.h"
#include "kserialmonitor.h"
#include "simanswerdelay.h"
#include "simserialbus.h"

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The device end of a pseudo-terminal pair. The transport opens the other
// end as its serial port; a thread of the test plays the device on this
// one, reading a request and answering in chunks with chosen gaps (each
// chunk after the delay planted for a busy machine, SimAnswerDelay).
class PtyPeer
{
public:
    PtyPeer()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            slave = QString::fromLocal8Bit(::ptsname(master));
    }
    ~PtyPeer()
    {
        join(true);
        if (master >= 0)
            ::close(master);
    }

    bool valid() const { return !slave.isEmpty(); }

    struct Chunk
    {
        int gap_ms;    // pause before this chunk
        QByteArray bytes;
    };

    // In a thread: waits for request_size bytes, then sends the chunks.
    void answer(int request_size, const QList<Chunk> &chunks)
    {
        join();
        done = false;
        worker = std::thread([this, request_size, chunks] {
            received = receive(request_size, 5000);
            for (const Chunk &chunk : chunks) {
                if (stop)
                    break;
                if (chunk.gap_ms)
                    QThread::msleep(ulong(chunk.gap_ms));
                SimAnswerDelay::wait();
                send(chunk.bytes);
            }
            done = true;
        });
    }

    void send(const QByteArray &bytes)
    {
        const ssize_t written = ::write(master, bytes.constData(), size_t(bytes.size()));
        Q_UNUSED(written);
    }

    QByteArray receive(int count, int timeout_ms)
    {
        QByteArray bytes;
        QElapsedTimer clock;
        clock.start();
        while (bytes.size() < count && clock.elapsed() < timeout_ms) {
            pollfd fd{master, POLLIN, 0};
            if (::poll(&fd, 1, 50) == 1 && (fd.revents & POLLIN)) {
                char buffer[512];
                const ssize_t n = ::read(master, buffer, sizeof buffer);
                if (n > 0)
                    bytes.append(buffer, int(n));
            }
        }
        return bytes;
    }

    // Ends the chunks still to come and waits for the thread.
    void join(bool stop_now = false)
    {
        stop = stop_now;
        if (worker.joinable())
            worker.join();
        stop = false;
    }

    int master = -1;
    QString slave;
    QByteArray received;
    std::atomic<bool> done{true};

private:
    std::atomic<bool> stop{false};
    std::thread worker;
};

// Bytes waiting at the port's side of the pair, not yet taken by anyone.
int waiting(int fd)
{
    int count = 0;
    return ::ioctl(fd, FIONREAD, &count) == 0 ? count : -1;
}

} // namespace

class tst_KSerial : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void frame_ends_at_silence_data();
    void frame_ends_at_silence();
    void write_sends_the_frame();
    void read_fails_data();
    void read_fails();
    void read_is_bounded_in_time();
    void drain_drops_a_late_answer_data();
    void drain_drops_a_late_answer();
    void no_port();
    void open_port_from_the_monitor_list();

private:
    PtyPeer *peer = nullptr;
    KSerial *serial = nullptr;
};

void tst_KSerial::init()
{
    peer = new PtyPeer;
    QVERIFY(peer->valid());
    serial = new KSerial;
    // At the tests' line speed the silence that ends a frame (416 ms) is far
    // above what a busy machine holds the peer's thread back; the cases of
    // the 52 ms silence itself reopen the port at the bus's speed.
    QVERIFY(serial->open_location(peer->slave, SimSerialBus::test_baud));
}

void tst_KSerial::cleanup()
{
    delete serial;
    serial = nullptr;
    delete peer;
    peer = nullptr;
}

void tst_KSerial::frame_ends_at_silence_data()
{
    QTest::addColumn<int>("gap_ms");
    QTest::addColumn<QList<QByteArray>>("frames");

    // The line counts as silent after 52 ms at the bus's 9600 baud.
    const QByteArray head = QByteArray::fromHex("09c802");
    const QByteArray tail = QByteArray::fromHex("1234abcd");
    QTest::newRow("10 ms gap: one frame") << 10 << QList<QByteArray>{head + tail};
    QTest::newRow("500 ms gap: two frames") << 500 << QList<QByteArray>{head, tail};
}

void tst_KSerial::frame_ends_at_silence()
{
    QFETCH(int, gap_ms);
    QFETCH(QList<QByteArray>, frames);
    QCOMPARE(KSerial::bus_baud, 9600);
    QVERIFY(serial->open_location(peer->slave, KSerial::bus_baud));
    // A second descriptor on the port's side shows when the answer's head
    // has arrived, without taking it.
    const int watch = ::open(peer->slave.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(watch >= 0);
    const QByteArray request = QByteArray::fromHex("09c8012c004040");
    const QByteArray head = QByteArray::fromHex("09c802");
    peer->answer(request.size(), {{0, head}, {gap_ms, QByteArray::fromHex("1234abcd")}});

    QVERIFY(serial->write(request, 0));
    // What is timed is the gap inside the answer, not how soon the peer's
    // thread answers: the read starts once the head is there.
    QElapsedTimer wait;
    wait.start();
    while (waiting(watch) < head.size() && wait.elapsed() < 5000)
        QThread::msleep(1);
    ::close(watch);
    QByteArray frame;
    QVERIFY(serial->read(frame, 0));
    QCOMPARE(frame, frames.first());
    if (frames.size() > 1) {
        // The rest comes after the silence that ended the first frame.
        bool ok = false;
        QElapsedTimer clock;
        clock.start();
        while (!ok && clock.elapsed() < 5000)
            ok = serial->read(frame, 0);
        QVERIFY(ok);
        QCOMPARE(frame, frames.at(1));
    }
    peer->join();
    QCOMPARE(peer->received, request);
}

void tst_KSerial::write_sends_the_frame()
{
    const QByteArray frame = QByteArray::fromHex("0ac9") + QByteArray(100, '\x5a');
    peer->answer(frame.size(), {});
    QVERIFY(serial->write(frame, 3));    // the size is not looked at
    peer->join();
    QCOMPARE(peer->received, frame);
}

void tst_KSerial::read_fails_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::newRow("nothing comes") << QByteArray() << false;
    QTest::newRow("260 bytes") << QByteArray(260, '\x11') << true;
    QTest::newRow("261 bytes") << QByteArray(261, '\x11') << false;
    QTest::newRow("flood of 2000") << QByteArray(2000, '\x11') << false;
}

void tst_KSerial::read_fails()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    peer->answer(1, answer.isEmpty() ? QList<PtyPeer::Chunk>{} : QList<PtyPeer::Chunk>{{0, answer}});
    QVERIFY(serial->write(QByteArray(1, '\x09'), 0));
    peer->join();    // all sent before the read starts

    QByteArray frame = "old";
    QCOMPARE(serial->read(frame, 0), ok);
    QCOMPARE(frame, ok ? answer : QByteArray());
}

void tst_KSerial::read_is_bounded_in_time()
{
    // A talker that never pauses long enough to end a frame: a byte every
    // 20 ms for five seconds, 250 bytes in all, so no read can end by its
    // size limit. A read gives up after two seconds. On a busy machine the talker may now and then be held
    // back past the silence, which rightly ends a frame (or fails a read
    // that got nothing); the next read then starts afresh. A read without a
    // time bound only returns once the talker has stopped.
    QList<PtyPeer::Chunk> trickle;
    for (int i = 0; i < 250; ++i)
        trickle.append({20, QByteArray(1, char(i))});
    peer->answer(1, trickle);
    QVERIFY(serial->write(QByteArray(1, '\x09'), 0));

    QByteArray frame = "old";
    bool gave_up = false;
    while (!gave_up && !peer->done) {
        frame = "old";
        QElapsedTimer clock;
        clock.start();
        // Only a read that failed while bytes kept coming is the bound.
        gave_up = !serial->read(frame, 0) && clock.elapsed() >= 1900;
    }
    QVERIFY2(gave_up, "the read waited for the talker to stop");
    QVERIFY2(!peer->done, "the read waited for the talker to stop");
    QVERIFY(frame.isEmpty());
    peer->join(true);
}

void tst_KSerial::drain_drops_a_late_answer_data()
{
    QTest::addColumn<bool>("taken_by_port");
    QTest::newRow("waiting in the system") << false;
    QTest::newRow("already buffered by the port") << true;
}

void tst_KSerial::drain_drops_a_late_answer()
{
    QFETCH(bool, taken_by_port);
    // A second descriptor on the port's side shows when bytes have arrived
    // there, without taking them.
    const int watch = ::open(peer->slave.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(watch >= 0);

    // The answer to an earlier request, come too late.
    const QByteArray late = QByteArray::fromHex("0bc8ffee");
    peer->send(late);
    QElapsedTimer clock;
    clock.start();
    while (waiting(watch) < late.size() && clock.elapsed() < 5000)
        QThread::msleep(1);
    QCOMPARE(waiting(watch), late.size());
    if (taken_by_port) {
        // The event loop hands the bytes to the port's own buffer.
        clock.restart();
        while (waiting(watch) > 0 && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCOMPARE(waiting(watch), 0);
    }

    serial->drain();
    const QByteArray answer = QByteArray::fromHex("09c80211");
    peer->answer(2, {{0, answer}});
    QVERIFY(serial->write(QByteArray::fromHex("09c8"), 0));
    // The new answer is there before the read starts: what is looked at is
    // what the drain left, not how soon the peer's thread answers.
    clock.restart();
    while (waiting(watch) < answer.size() && clock.elapsed() < 5000)
        QThread::msleep(1);
    QByteArray frame;
    QVERIFY(serial->read(frame, 0));
    QCOMPARE(frame, answer);
    ::close(watch);
}

void tst_KSerial::no_port()
{
    serial->close_port();
    QByteArray frame = "old";
    QVERIFY(!serial->write(QByteArray::fromHex("01"), 0));
    QVERIFY(!serial->read(frame, 0));
    QCOMPARE(frame, QByteArray("old"));
    serial->drain();
    QVERIFY(!serial->probe());

    // The "-l" log says why, in the system's words.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[KSerial::open_location\\] can't open \".*-missing\" : \".+\"$"));
    QVERIFY(!serial->open_location(peer->slave + "-missing"));
    QVERIFY(!serial->write(QByteArray::fromHex("01"), 0));
}

void tst_KSerial::open_port_from_the_monitor_list()
{
    // Without a monitor nothing changes: the open port stays open.
    QVERIFY(!serial->open_port(0));
    peer->answer(1, {});
    QVERIFY(serial->write(QByteArray(1, 'a'), 0));
    peer->join();
    QCOMPARE(peer->received, QByteArray("a"));

    KSerialMonitor monitor([this] {
        return QList<KSerialMonitor::Port>{KSerialMonitor::Port{QSerialPortInfo(), peer->slave}};
    });
    serial->set_monitor(&monitor);
    QCOMPARE(monitor.port_names(), QStringList{peer->slave});

    QVERIFY(!serial->open_port(-1));
    QVERIFY(!serial->write(QByteArray(1, 'b'), 0));    // the old port went
    QVERIFY(!serial->open_port(1));
    QVERIFY(serial->open_port(0));
    peer->answer(1, {{0, QByteArray("ok")}});
    QVERIFY(serial->write(QByteArray(1, 'c'), 0));
    // The port runs at the bus's speed here: the answer is all there before
    // the read starts, so its 52 ms silence can't cut it.
    peer->join();
    QByteArray frame;
    QVERIFY(serial->read(frame, 0));
    QCOMPARE(frame, QByteArray("ok"));
    QCOMPARE(peer->received, QByteArray("c"));
}

QTEST_MAIN(tst_KSerial)
#include "tst_kserial.moc"
