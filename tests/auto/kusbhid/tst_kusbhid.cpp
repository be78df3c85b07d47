/*
 * Tests KUsbHid, the HID transport, against SimPort, a simulated HidPort that records each report
 * written and hands back queued or generated input reports; it also tests hid_report_lengths and
 * the system port with nothing attached. init gives each test a fresh SimDevice, SimPort and
 * KUsbHid. Most tests first call connect_device, which starts the monitor and waits for the
 * connected signal, because read, write and probe fail on a closed transport. The test thread
 * takes SimPort's mutex before changing whether the device is present, since enumerate and open
 * lock it too. Written reports are recorded with the leading zero byte write puts in front, while
 * queued input reports carry no id byte.
 */
#include <QtTest>

#include "hidport.h"
#include "hidreportlengths.h"
#include "kusbhid.h"

#include <functional>

namespace {

// A simulated HID interface. Everything it receives is recorded; what it
// answers is queued by the test or made by a reply function per report.
struct SimDevice
{
    QByteArray path;
    // Each opened Device reports these as its report lengths; tests set them to 64 or 255, and the
    // rows expect write and read to accept only a size of this length plus one (65 or 256).
    int input_length = 64;
    int output_length = 64;
    // Cleared under SimPort::lock to simulate unplugging; enumerate and open then skip the device.
    bool present = true;
    // Set by a Device's constructor and cleared by its destructor, so it tells whether KUsbHid
    // holds a handle at this moment.
    bool open = false;
    // Every report passed to write_report, in order, exactly as KUsbHid framed it.
    QList<QByteArray> written;
    QList<QByteArray> input;    // reports as the system hands them: no id byte
    // When set, it is called on each write and its result is appended to input, so a test can
    // answer a request the moment it is sent.
    std::function<QList<QByteArray>(const QByteArray &)> reply;
};

class SimPort : public HidPort
{
public:
    class Device : public HidPort::Device
    {
    public:
        // Marks the simulated device open for as long as this handle lives; the destructor undoes
        // it.
        explicit Device(SimDevice *sim) : sim(sim) { sim->open = true; }
        ~Device() override { sim->open = false; }
        int input_report_length() const override { return sim->input_length; }
        int output_report_length() const override { return sim->output_length; }
        // Records the report and queues any reply before returning, so the read that follows finds
        // the answer; this simulated write never fails.
        bool write_report(const QByteArray &report) override
        {
            sim->written.append(report);
            if (sim->reply)
                sim->input += sim->reply(report);
            return true;
        }
        // The timeout argument is ignored: an empty queue gives Timeout at once, otherwise the
        // oldest report is taken off input, so each queued report is read once.
        ReadResult read_report(QByteArray *report, int) override
        {
            if (sim->input.isEmpty())
                return ReadResult::Timeout;
            *report = sim->input.takeFirst();
            return ReadResult::Report;
        }
        SimDevice *sim;
    };

    // Lists present devices only for the vendor and product pair the tests pass to start_monitor;
    // any other pair gives an empty list.
    QList<QByteArray> enumerate(quint16 vendor_id, quint16 product_id) override
    {
        // The test takes this same mutex before changing present, so a scan never sees the flag
        // change halfway through the loop.
        QMutexLocker locker(&lock);
        QList<QByteArray> paths;
        if (vendor_id == 0x1234 && product_id == 0x5678) {
            for (SimDevice *device : qAsConst(devices))
                if (device->present)
                    paths.append(device->path);
        }
        return paths;
    }
    // Opens by path only while the device is present; an unknown or unplugged path gives nullptr.
    std::unique_ptr<HidPort::Device> open(const QByteArray &path) override
    {
        QMutexLocker locker(&lock);
        for (SimDevice *device : qAsConst(devices))
            if (device->present && device->path == path)
                return std::make_unique<Device>(device);
        return nullptr;
    }

    QMutex lock;
    // Pointers to SimDevice members of the test object; init sets this to the one device each test
    // uses.
    QList<SimDevice *> devices;
};

QByteArray zeros(int count)
{
    return QByteArray(count, '\0');
}

} // namespace

class tst_KUsbHid : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void write_framing_data();
    void write_framing();
    void wrong_report_size_sends_nothing_data();
    void wrong_report_size_sends_nothing();
    void read_data();
    void read();
    void closed_transport();
    void probe_data();
    void probe();
    void drain_drops_waiting_reports();
    void close_signals_while_open();
    void second_start_monitor();
    void report_lengths_data();
    void report_lengths();
    void system_port_without_device();

private:
    // Opens usb on the simulated device through the monitor, as the program does.
    bool connect_device();

    // usb gets a share of this at construction; the test keeps its own share to reach lock and
    // devices.
    std::shared_ptr<SimPort> port;
    // Held by value and overwritten by each init; SimPort keeps only its address.
    SimDevice device;
    KUsbHid *usb = nullptr;
};

void tst_KUsbHid::init()
{
    // Reset first so written reports, queued input and a reply from the previous row do not carry
    // into this one.
    device = SimDevice();
    device.path = "/dev/hidraw7";
    port = std::make_shared<SimPort>();
    port->devices = {&device};
    usb = new KUsbHid(port);
}

void tst_KUsbHid::cleanup()
{
    // usb goes first: destroying it drops any Device it holds, whose destructor writes
    // device.open, and releases its share of port.
    delete usb;
    usb = nullptr;
    port.reset();
}

bool tst_KUsbHid::connect_device()
{
    // Returns true only if connected arrives within five seconds and a Device handle is alive at
    // that point.
    QSignalSpy connected(usb, &KZvrBackend::connected);
    usb->start_monitor(0x1234, 0x5678);
    return connected.wait(5000) && device.open;
}

// Rows give the device length, the frame, the size passed to write and the exact report expected.
// The size counts a leading zero byte, so 65 carries up to 64 frame bytes: 3 bytes become 1 + 3 +
// 61 zeros = 65, a 65-byte frame loses its last byte, and an empty frame gives 65 zeros.
void tst_KUsbHid::write_framing_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("sent");

    const QByteArray full = QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10").repeated(4);
    QTest::newRow("3 bytes in 65") << 64 << QByteArray::fromHex("01ea63") << 65
                                   << QByteArray::fromHex("0001ea63") + zeros(61);
    QTest::newRow("64 bytes in 65") << 64 << full << 65 << QByteArray(1, '\0') + full;
    QTest::newRow("65 bytes in 65 loses the last") << 64 << full + "X" << 65 << QByteArray(1, '\0') + full;
    QTest::newRow("empty frame") << 64 << QByteArray() << 65 << zeros(65);
    // A 255-byte device takes size 256: 1 + 4 + 251 zeros.
    QTest::newRow("4 bytes in 256") << 255 << QByteArray::fromHex("a5010203") << 256
                                    << QByteArray::fromHex("00a5010203") + zeros(251);
}

void tst_KUsbHid::write_framing()
{
    QFETCH(int, length);
    QFETCH(QByteArray, frame);
    QFETCH(int, size);
    QFETCH(QByteArray, sent);
    // Set before connecting, since the Device reports these lengths when KUsbHid opens it.
    device.input_length = device.output_length = length;
    QVERIFY(connect_device());

    // The frame must go out as exactly one report of exactly size bytes.
    QVERIFY(usb->write(frame, quint16(size)));
    QCOMPARE(device.written.size(), 1);
    QCOMPARE(device.written.first().size(), size);
    QCOMPARE(device.written.first(), sent);
}

// Sizes other than the device length plus one are refused, including one byte short (64 to a
// 64-byte device) and zero.
void tst_KUsbHid::wrong_report_size_sends_nothing_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("size");
    QTest::newRow("65 to a 255-byte device") << 255 << 65;
    QTest::newRow("256 to a 64-byte device") << 64 << 256;
    QTest::newRow("64 to a 64-byte device") << 64 << 64;
    QTest::newRow("size 0") << 64 << 0;
}

void tst_KUsbHid::wrong_report_size_sends_nothing()
{
    QFETCH(int, length);
    QFETCH(int, size);
    device.input_length = device.output_length = length;
    QVERIFY(connect_device());

    QVERIFY(!usb->write(QByteArray::fromHex("01ea63"), quint16(size)));
    // A refused write must not reach the device at all.
    QVERIFY(device.written.isEmpty());
}

// Queued input has no id byte, so a 64-byte report answers a 65-byte read and comes back unchanged
// as the frame. The logged transferred count is the report length plus one: 63 bytes log 64, 65
// bytes log 66, and both fail.
void tst_KUsbHid::read_data()
{
    QTest::addColumn<QList<QByteArray>>("input");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("log");

    const QByteArray report = QByteArray::fromHex("2a") + QByteArray(63, '\x55');
    QTest::newRow("whole") << QList<QByteArray>{report} << 65 << true << report << QString();
    QTest::newRow("short") << QList<QByteArray>{report.left(63)} << 65 << false << QByteArray()
        << "[KUsbHid::read] error: data reading packet is short. Reading data size = 65 , transferred = 64";
    QTest::newRow("long") << QList<QByteArray>{report + "!"} << 65 << false << QByteArray()
        << "[KUsbHid::read] error: data reading packet is short. Reading data size = 65 , transferred = 66";
    // With nothing queued the simulated read returns Timeout at once.
    QTest::newRow("nothing comes") << QList<QByteArray>{} << 65 << false << QByteArray()
                                   << "[KUsbHid::read] read timeout";
    // A size that does not fit the device is refused before any report is read, with its own log
    // line.
    QTest::newRow("size not the device's") << QList<QByteArray>{report} << 256 << false << QByteArray()
                                           << "[KUsbHid::read] reading start error: 22, dataSize=256";
}

void tst_KUsbHid::read()
{
    QFETCH(QList<QByteArray>, input);
    QFETCH(int, size);
    QFETCH(bool, ok);
    QFETCH(QByteArray, frame);
    QFETCH(QString, log);
    QVERIFY(connect_device());
    device.input = input;

    // Only failing rows expect a debug line; QTest::ignoreMessage also fails the test if that line
    // never appears.
    if (!log.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, log.toLatin1().constData());
    // Seeded with text so the check shows that a failed read on an open transport leaves got empty
    // rather than untouched.
    QByteArray got = "old contents";
    QCOMPARE(usb->read(got, quint16(size)), ok);
    QCOMPARE(got, frame);
}

// Before connect_device nothing is open: read, write and probe fail without touching the simulated
// device, and read leaves its buffer as it was.
void tst_KUsbHid::closed_transport()
{
    device.input = {QByteArray(64, 'a')};
    QByteArray frame = "kept";
    QVERIFY(!usb->read(frame, 65));
    QCOMPARE(frame, QByteArray("kept"));
    QVERIFY(!usb->write(frame, 65));
    QVERIFY(!usb->probe());
    QVERIFY(device.written.isEmpty());
    // The queued report is still there, so read never reached the device.
    QCOMPARE(device.input.size(), 1);

    // Closed again after the device went.
    QVERIFY(connect_device());
    QSignalSpy disconnected(usb, &KZvrBackend::disconnected);
    {
        // Same mutex as enumerate and open, so a scan in progress finishes before the device
        // disappears.
        QMutexLocker locker(&port->lock);
        device.present = false;
    }
    // The monitor is expected to see the path gone, emit disconnected and drop its Device, which
    // clears device.open.
    QVERIFY(disconnected.wait(5000));
    QVERIFY(!device.open);
    QVERIFY(!usb->read(frame, 65));
    QCOMPARE(frame, QByteArray("kept"));
}

// Rows give the device length, the reply queued for each write, whether probe should find a device
// and how many reports it should write; a 255-byte device is not probed at all.
void tst_KUsbHid::probe_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<QByteArray>>("answer");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<int>("writes");

    QTest::newRow("byte protocol device") << 64 << QList<QByteArray>{QByteArray::fromHex("07") + zeros(63)} << true << 1;
    QTest::newRow("refusal 02 FE") << 64 << QList<QByteArray>{QByteArray::fromHex("02fe") + zeros(62)} << false << 1;
    QTest::newRow("02 then other") << 64 << QList<QByteArray>{QByteArray::fromHex("0201") + zeros(62)} << true << 1;
    // With no reply, the read inside probe times out and probe answers false.
    QTest::newRow("no answer") << 64 << QList<QByteArray>{} << false << 1;
    QTest::newRow("block protocol device") << 255 << QList<QByteArray>{} << false << 0;
}

void tst_KUsbHid::probe()
{
    QFETCH(int, length);
    QFETCH(QList<QByteArray>, answer);
    QFETCH(bool, answers);
    QFETCH(int, writes);
    device.input_length = device.output_length = length;
    // Every write gets the same reply, queued as soon as probe writes.
    device.reply = [answer](const QByteArray &) { return answer; };
    QVERIFY(connect_device());

    // Only a probe that wrote and got nothing back logs the timeout.
    if (answer.isEmpty() && writes)
        QTest::ignoreMessage(QtDebugMsg, "[KUsbHid::read] read timeout");
    QCOMPARE(usb->probe(), answers);
    QCOMPARE(device.written.size(), writes);
    // The probe request is framed like any write: a zero byte, its three bytes, then zeros up to
    // 65.
    if (writes)
        QCOMPARE(device.written.first(), QByteArray::fromHex("0001ea63") + zeros(61));
}

void tst_KUsbHid::drain_drops_waiting_reports()
{
    QVERIFY(connect_device());
    usb->drain();    // nothing waiting: returns at once
    // Queued after connecting; drain must read both away and write nothing in return.
    device.input = {QByteArray(64, 'a'), QByteArray(64, 'b')};
    usb->drain();
    QVERIFY(device.input.isEmpty());
    QVERIFY(device.written.isEmpty());
}

void tst_KUsbHid::close_signals_while_open()
{
    QVERIFY(connect_device());
    bool open_at_signal = false;
    // Runs during emission, so open_at_signal records whether the Device still existed when
    // disconnected was sent.
    connect(usb, &KZvrBackend::disconnected, this, [&] { open_at_signal = device.open; });
    QSignalSpy disconnected(usb, &KZvrBackend::disconnected);
    usb->close();
    QCOMPARE(disconnected.size(), 1);
    // disconnected comes before the handle is destroyed, so receivers can still see the device
    // open.
    QVERIFY(open_at_signal);
    QVERIFY(!device.open);

    // Closing an already closed transport still emits disconnected.
    usb->close();
    QCOMPARE(disconnected.size(), 2);

    // Opening again reopens the kept path.
    QSignalSpy connected(usb, &KZvrBackend::connected);
    // No wait is needed: open emits connected before it returns and reuses the path the monitor
    // found.
    usb->open();
    QCOMPARE(connected.size(), 1);
    QVERIFY(device.open);
}

// Two start_monitor calls with the same pair must yield a single connection.
void tst_KUsbHid::second_start_monitor()
{
    QSignalSpy connected(usb, &KZvrBackend::connected);
    usb->start_monitor(0x1234, 0x5678);
    usb->start_monitor(0x1234, 0x5678);
    QVERIFY(connected.wait(5000));
    // A second monitor would have found the device as well and opened it again.
    QTest::qWait(1000);
    QCOMPARE(connected.size(), 1);
}

// hid_report_lengths reads a raw report descriptor and writes the input and output report lengths
// in bytes. Rows share the head and end pieces; the failing rows expect both outputs still at -1,
// and a descriptor without output items gives 0 for output.
void tst_KUsbHid::report_lengths_data()
{
    QTest::addColumn<QByteArray>("descriptor");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("output");

    // Vendor page, one collection, 64 bytes each way.
    const QByteArray head = QByteArray::fromHex("0600ff0901a101");
    const QByteArray in64 = QByteArray::fromHex("0901150026ff0075089540" "8102");
    const QByteArray out64 = QByteArray::fromHex("0901150026ff0075089540" "9102");
    const QByteArray in255 = QByteArray::fromHex("0901150026ff00750895ff" "8102");
    const QByteArray out255 = QByteArray::fromHex("0901150026ff00750896ff00" "9102");
    const QByteArray end = QByteArray::fromHex("c0");
    QTest::newRow("64/64") << head + in64 + out64 + end << true << 64 << 64;
    QTest::newRow("255/255, two-byte count") << head + in255 + out255 + end << true << 255 << 255;
    // Bits summed across items; push/pop restore the globals.
    QTest::newRow("bits, push and pop") << head + QByteArray::fromHex("75019503" "8102" "a4" "75059501" "8101" "b4" "8102") + end
                                        << true << 2 << 0;
    QTest::newRow("numbered reports: longest") << head + QByteArray::fromHex("8501750895088102" "8502750895208102") + end
                                               << true << 32 << 0;
    QTest::newRow("cut short") << head + QByteArray::fromHex("0901150026ff") << false << -1 << -1;
    QTest::newRow("no reports") << head + end << false << -1 << -1;
}

void tst_KUsbHid::report_lengths()
{
    QFETCH(QByteArray, descriptor);
    QFETCH(bool, ok);
    QFETCH(int, input);
    QFETCH(int, output);
    // Start at -1 so the rows can tell whether the call wrote them.
    int in = -1;
    int out = -1;
    QCOMPARE(hid_report_lengths(descriptor, &in, &out), ok);
    QCOMPARE(in, input);
    QCOMPARE(out, output);
}

// Uses the real platform port, so it checks only what holds with none of the test's devices
// attached.
void tst_KUsbHid::system_port_without_device()
{
    // The machine's own HID access, with nothing of ours plugged in.
    const std::shared_ptr<HidPort> system = HidPort::create_system_port();
    QVERIFY(system->enumerate(0, 0).isEmpty());
    QVERIFY(!system->open(QByteArray()));
    QTest::ignoreMessage(QtDebugMsg, "[HidPort::open] no report descriptor for /dev/hidraw-none");
    QVERIFY(!system->open("/dev/hidraw-none"));

    // Built without a port argument, unlike the fixture's usb.
    KUsbHid usb;
    QSignalSpy connected(&usb, &KZvrBackend::connected);
    usb.open();    // no monitor, no path: fails without a signal
    QCOMPARE(connected.size(), 0);
    QByteArray frame = "kept";
    QVERIFY(!usb.read(frame, 65));
    QCOMPARE(frame, QByteArray("kept"));
}

QTEST_MAIN(tst_KUsbHid)
#include "tst_kusbhid.moc"
