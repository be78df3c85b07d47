#include <QtTest>

#include "hidport.h"
#include "khidmonitor.h"
#include "kserialmonitor.h"
#include "kusbhid.h"

#include <atomic>
#include <thread>

namespace {

// Qt's warnings (a timer stopped from the wrong thread, a thread destroyed
// while running) are what a careless shut-down prints; any of them fails.
QStringList warnings;
QtMessageHandler previous_handler = nullptr;

void fail_on_warnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        warnings.append(message);
    previous_handler(type, context, message);
}

// A monitor that never starts its thread: ticks are driven by the test and
// the answers come from a table.
class TableMonitor : public KAbstractMonitor
{
public:
    bool search() override { asked += 's'; return next(); }
    bool check() override { asked += 'c'; return next(); }
    bool next() { return answers.at(asked.size() - 1) == '1'; }

    QString answers;
    QString asked;
};

// HID interfaces the test plugs and unplugs; enumerate can be held, to
// catch a monitor in the middle of a search.
class SimPort : public HidPort
{
public:
    QList<QByteArray> enumerate(quint16 vendor_id, quint16 product_id) override
    {
        ++calls;
        if (hold) {
            entered.release();
            while (hold)
                QThread::msleep(1);
            returned = true;
        }
        QMutexLocker locker(&lock);
        return vendor_id == 0x1234 && product_id == 0x5678 ? paths : QList<QByteArray>();
    }
    std::unique_ptr<Device> open(const QByteArray &) override { return nullptr; }

    void set(const QList<QByteArray> &now)
    {
        QMutexLocker locker(&lock);
        paths = now;
    }

    QMutex lock;
    QList<QByteArray> paths;
    std::atomic<int> calls{0};
    std::atomic<bool> hold{false};
    std::atomic<bool> returned{false};
    QSemaphore entered;
};

// The way out of a monitor thread, held: the destructor runs among the
// thread's C++ thread-local clean-up, which comes after QThread::wait() has
// returned in the deleting thread and before the thread's key destructors,
// where Qt gives back its per-thread data. It waits for the test to let it
// go, at the latest a second, and notes that it ran.
QSemaphore exit_gate;
std::atomic<bool> exit_done{false};

struct HeldExit
{
    bool armed = false;
    ~HeldExit()
    {
        if (!armed)
            return;
        exit_gate.tryAcquire(1, 1000);
        exit_done = true;
    }
};
thread_local HeldExit held_exit;

KSerialMonitor::Port pty(const QString &location)
{
    return KSerialMonitor::Port{QSerialPortInfo(), location};
}

// The signals of a monitor in the order they came, one letter each.
class SignalLog : public QObject
{
public:
    explicit SignalLog(KAbstractMonitor *monitor)
    {
        connect(monitor, &KAbstractMonitor::found, this, [this] { text += 'F'; });
        connect(monitor, &KAbstractMonitor::lost, this, [this] { text += 'L'; });
        connect(monitor, &KAbstractMonitor::beat, this, [this] { text += 'B'; });
    }
    QString text;
};

} // namespace

class tst_Monitors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void tick_table_data();
    void tick_table();
    void hid_found_kept_lost();
    void hid_first_of_two();
    void serial_ports_data();
    void serial_ports();
    void serial_port_names();
    void delete_while_searching();
    void delete_at_once();
    void usb_transport_deletes_its_monitor();
    void delete_waits_for_thread_exit();
};

void tst_Monitors::initTestCase()
{
    previous_handler = qInstallMessageHandler(fail_on_warnings);
}

void tst_Monitors::cleanup()
{
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    warnings.clear();
}

void tst_Monitors::tick_table_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("signals_");

    // answers: what search/check say per tick; asked: s = search, c = check;
    // signals: F found, L lost, B beat; one per tick.
    QTest::newRow("absent") << "000" << "sss" << "BBB";
    QTest::newRow("present from the first tick") << "111" << "scc" << "FBB";
    QTest::newRow("comes and goes") << "0110011" << "ssccssc" << "BFBLBFB";
    QTest::newRow("flickers") << "1010" << "scsc" << "FLFL";
}

void tst_Monitors::tick_table()
{
    QFETCH(QString, answers);
    QFETCH(QString, asked);
    QFETCH(QString, signals_);
    TableMonitor monitor;
    monitor.answers = answers;
    SignalLog log(&monitor);
    for (int i = 0; i < answers.size(); ++i) {
        monitor.tick();
        QCOMPARE(log.text.size(), i + 1);
    }
    QCOMPARE(monitor.asked, asked);
    QCOMPARE(log.text, signals_);
}

// Waits until the whole log of signals matches pattern; a loaded machine may
// slip in an extra beat between two steps of a test, never another signal.
#define WAIT_FOR_SIGNALS(log, pattern) \
    QTRY_VERIFY2_WITH_TIMEOUT(QRegularExpression(pattern).match((log).text).hasMatch(), \
                              qPrintable((log).text), 5000)

void tst_Monitors::hid_found_kept_lost()
{
    auto port = std::make_shared<SimPort>();
    port->set({"/dev/hidraw3"});
    KHidMonitor monitor(0x1234, 0x5678, port);
    SignalLog log(&monitor);

    // Present at start: found on the first tick.
    WAIT_FOR_SIGNALS(log, "^F");
    QCOMPARE(monitor.path(), QByteArray("/dev/hidraw3"));
    WAIT_FOR_SIGNALS(log, "^FB+$");

    // Steps matched by their start: two signals may come in one pass of
    // the event loop; the last step checks the whole log.
    port->set({});
    WAIT_FOR_SIGNALS(log, "^FB+L");
    // A search that finds nothing forgets the path.
    WAIT_FOR_SIGNALS(log, "^FB+LB");
    QCOMPARE(monitor.path(), QByteArray());

    port->set({"/dev/hidraw4"});
    WAIT_FOR_SIGNALS(log, "^FB+LB+F$");
    QCOMPARE(monitor.path(), QByteArray("/dev/hidraw4"));
}

void tst_Monitors::hid_first_of_two()
{
    auto port = std::make_shared<SimPort>();
    port->set({"/dev/hidraw5", "/dev/hidraw2"});
    KHidMonitor monitor(0x1234, 0x5678, port);
    SignalLog log(&monitor);
    WAIT_FOR_SIGNALS(log, "^F");
    QCOMPARE(monitor.path(), QByteArray("/dev/hidraw5"));

    // Unplugging the other one changes nothing.
    port->set({"/dev/hidraw5"});
    const int ticks = log.text.size();
    QTRY_VERIFY_WITH_TIMEOUT(log.text.size() >= ticks + 2, 5000);
    QVERIFY2(QRegularExpression("^FB+$").match(log.text).hasMatch(), qPrintable(log.text));
    QCOMPARE(monitor.path(), QByteArray("/dev/hidraw5"));

    // Other ids are not looked at.
    KHidMonitor other(0x1234, 0x9999, port);
    SignalLog other_log(&other);
    WAIT_FOR_SIGNALS(other_log, "^B");
    QCOMPARE(other.path(), QByteArray());
}

void tst_Monitors::serial_ports_data()
{
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<QStringList>("then");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    const QString a = "/dev/pts/90";
    const QString b = "/dev/pts/91";
    // before: signals of the first two ticks with the start list;
    // after: of the next two ticks once the list became 'then' (a busy
    // machine may slip in more beats of the start list between).
    QTest::newRow("unchanged, not empty") << QStringList{a} << QStringList{a} << "FB" << "BB";
    QTest::newRow("none at all") << QStringList{} << QStringList{} << "BB" << "BB";
    QTest::newRow("one added") << QStringList{a} << QStringList{a, b} << "FB" << "LF";
    QTest::newRow("first appears") << QStringList{} << QStringList{a} << "BB" << "BF";
    QTest::newRow("two swap places") << QStringList{a, b} << QStringList{b, a} << "FB" << "LF";
    QTest::newRow("all gone") << QStringList{a} << QStringList{} << "FB" << "LB";
}

void tst_Monitors::serial_ports()
{
    QFETCH(QStringList, start);
    QFETCH(QStringList, then);
    QFETCH(QString, before);
    QFETCH(QString, after);

    QMutex lock;
    QStringList now = start;
    KSerialMonitor monitor([&] {
        QMutexLocker locker(&lock);
        QList<KSerialMonitor::Port> ports;
        for (const QString &location : qAsConst(now))
            ports.append(pty(location));
        return ports;
    });
    SignalLog log(&monitor);
    QTRY_VERIFY_WITH_TIMEOUT(log.text.size() >= 2, 5000);
    {
        QMutexLocker locker(&lock);
        now = then;
    }
    QVERIFY2(log.text.startsWith(before) && !log.text.mid(2).contains(QRegularExpression("[^B]")),
             qPrintable(log.text));
    QTRY_VERIFY2_WITH_TIMEOUT(QRegularExpression("^" + before + "B*" + after).match(log.text).hasMatch(),
                              qPrintable(log.text), 5000);
    QCOMPARE(monitor.port_names(), then);
}

void tst_Monitors::serial_port_names()
{
    KSerialMonitor monitor([] { return QList<KSerialMonitor::Port>{pty("/dev/pts/7"), pty("/dev/pts/3")}; });
    QCOMPARE(monitor.port_names(), QStringList({"/dev/pts/7", "/dev/pts/3"}));
    QCOMPARE(monitor.ports().size(), 2);
    QCOMPARE(monitor.port_entries().at(1).location, QString("/dev/pts/3"));
    QVERIFY(monitor.port_info(-1).isNull());
    QVERIFY(monitor.port_info(2).isNull());
    QCOMPARE(monitor.port_info(5).portName(), QString());

    // Names are compared, index by index; nothing else.
    using Ports = QList<KSerialMonitor::Port>;
    QVERIFY(KSerialMonitor::same_ports(Ports{pty("x"), pty("y")}, Ports{pty("x"), pty("y")}));
    QVERIFY(!KSerialMonitor::same_ports(Ports{pty("x"), pty("y")}, Ports{pty("y"), pty("x")}));
    QVERIFY(!KSerialMonitor::same_ports(Ports{pty("x")}, Ports{pty("x"), pty("x")}));
    QVERIFY(KSerialMonitor::same_ports(Ports{}, Ports{}));

    // The system's list: each entry opens at its own location.
    for (const KSerialMonitor::Port &port : KSerialMonitor::system_ports())
        QCOMPARE(port.location, port.info.systemLocation());
}

void tst_Monitors::delete_while_searching()
{
    auto port = std::make_shared<SimPort>();
    port->hold = true;
    auto *monitor = new KHidMonitor(0x1234, 0x5678, port);
    QVERIFY(port->entered.tryAcquire(1, 5000));

    // Let the search go on only after the delete has begun: a delete that
    // didn't wait for the thread would come back before the search ended.
    std::thread release([&] {
        QThread::msleep(200);
        port->hold = false;
    });
    delete monitor;
    const bool search_ended = port->returned;
    release.join();
    QVERIFY(search_ended);

    // Nothing runs afterwards.
    const int calls = port->calls;
    QTest::qWait(1200);
    QCOMPARE(int(port->calls), calls);
}

void tst_Monitors::delete_at_once()
{
    // Before the thread has run, and right after the first ticks.
    auto port = std::make_shared<SimPort>();
    for (int i = 0; i < 20; ++i)
        delete new KHidMonitor(0x1234, 0x5678, port);
    delete new KSerialMonitor([] { return QList<KSerialMonitor::Port>{}; });

    auto *monitor = new KSerialMonitor([] { return QList<KSerialMonitor::Port>{pty("/dev/pts/1")}; });
    SignalLog log(monitor);
    QTRY_COMPARE_WITH_TIMEOUT(log.text.size(), 2, 5000);
    delete monitor;
}

void tst_Monitors::usb_transport_deletes_its_monitor()
{
    auto port = std::make_shared<SimPort>();
    port->set({"/dev/hidraw3"});
    auto *usb = new KUsbHid(port);
    usb->start_monitor(0x1234, 0x5678);
    QTRY_VERIFY_WITH_TIMEOUT(port->calls >= 2, 5000);
    delete usb;
    const int calls = port->calls;
    QTest::qWait(700);
    QCOMPARE(int(port->calls), calls);
}

void tst_Monitors::delete_waits_for_thread_exit()
{
    // A thread still on its way out when the program exits would keep Qt's
    // per-thread data for good: a delete that returned at once would let
    // the program end before it.
    QThread *const test_thread = QThread::currentThread();
    std::atomic<bool> armed{false};
    auto *monitor = new KSerialMonitor([&] {
        if (QThread::currentThread() != test_thread) {
            held_exit.armed = true;
            armed = true;
        }
        return QList<KSerialMonitor::Port>{};
    });
    QTRY_VERIFY_WITH_TIMEOUT(armed, 5000);
    delete monitor;
    const bool exit_done_at_return = exit_done;
    exit_gate.release();
    QVERIFY(exit_done_at_return);
}

QTEST_MAIN(tst_Monitors)
#include "tst_monitors.moc"
