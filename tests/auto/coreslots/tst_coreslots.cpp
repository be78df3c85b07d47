#include "appglobals.h"
#include "core.h"
#include "kcorestateinterface.h"
#include "kcorestateshowcase.h"
#include "kmultidev.h"
#include "kmultidevmanager.h"
#include "kpelmory.h"
#include "kserial.h"
#include "kserialroottile.h"
#include "ktarvo.h"
#include "kusbhid.h"
#include "kabstractdevicetile.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "simhidport.h"
#include "simpelmorydevice.h"
#include "simserialbus.h"
#include "usbmainwindow.h"

#include <QComboBox>
#include <QFile>
#include <QLayout>
#include <QMutex>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

// The window state under test's eyes: records what the window forwards and
// reads the identity of each attached device as the real states do.
class RecordingState : public KCoreStateInterface
{
public:
    // Snapshot of what read_device_specs gave back at connect time; ok holds its return value, and
    // any field the read did not fill keeps the default shown here.
    struct Identity
    {
        bool ok = false;
        int type_id = 0;
        QString name;
        KVersion fw_version;
        KVersion bl_version;
        quint32 serial = 0;
    };

    // The overrides reach the window through the base's core member.
    explicit RecordingState(class core *window) : KCoreStateInterface(window) {}

    // Records the address and reads the identity within the call itself, so each entry in
    // identities lines up with the entry in connects at the same index; it returns itself rather
    // than handing over to another state.
    KCoreStateInterface *connect_device(int address) override
    {
        connects.append(address);
        Identity identity;
        identity.ok = core->read_device_specs(quint8(address), &identity.type_id, &identity.name,
                                                &identity.fw_version, &identity.bl_version,
                                                &identity.serial);
        identities.append(identity);
        return this;
    }
    // Takes a copy of direct_proto at the moment of the detach, so a test can tell whether the
    // endpoint was still set while the state handled it.
    KCoreStateInterface *disconnect_device(int address) override
    {
        disconnects.append(address);
        direct_at_disconnect.append(core->direct_proto);
        return this;
    }
    // Counts repaint requests only.
    void updateVisualElements() override { ++paints; }

    QList<int> connects;
    QList<int> disconnects;
    QList<KProto *> direct_at_disconnect;
    QList<Identity> identities;
    int paints = 0;
};

// File-scope store filled by collect_warnings while that handler is installed in
// shut_down_without_warnings.
QStringList warnings;

void collect_warnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Keeps warning, critical and fatal messages; debug and info output, such as
    // read_device_specs's "invalid address!" line, is let through unrecorded.
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings.append(text);
}

} // namespace

// The main window's run-time slots with simulated devices behind the real
// transports: a block-protocol USB device behind the HID seam and a bus
// module on a pseudo-terminal.
class tst_coreslots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void usb_device_attaches_and_detaches_once();
    void bus_module_attaches_and_detaches_once();
    void identity_read_data();
    void identity_read();
    void read_specs_without_device();
    void events_are_held_while_busy();
    void busy_indication_ends_and_restores_cursor();
    void port_list_change_waits_for_operation();
    void close_is_refused_while_busy();
    void modified_and_margins();
    void tile_click_reads_connected_device_data();
    void tile_click_reads_connected_device();
    void shut_down_without_warnings();

private:
    void make_window();
    bool attach_usb();
    bool attach_bus_module(quint8 address);
    void poll_bus_until(const std::function<bool()> &done);

    // Shared with the window through links.hid_port, so the test plugs and unplugs devices on the
    // same port object the window watches.
    std::shared_ptr<SimHidPort> hid;
    std::unique_ptr<SimPelmoryDevice> usb_device;
    std::unique_ptr<SimSerialBus> bus;
    // Made fresh by make_window for each test and deleted in cleanup; shut_down_without_warnings
    // deletes it itself and sets it to null, so the delete in cleanup does nothing.
    core *window = nullptr;
    // Deleted on its own in cleanup, after the window; the window only points at it through state.
    RecordingState *recorder = nullptr;
    // The serial ports the monitor sees; the test may change them.
    std::shared_ptr<QMutex> ports_lock = std::make_shared<QMutex>();
    // Shared with the port lambda in make_window, so a change here reaches the monitor's next
    // listing; every change and read is made under ports_lock.
    std::shared_ptr<QStringList> port_locations = std::make_shared<QStringList>();
};

void tst_coreslots::initTestCase()
{
    // Settings are written once, before any window is built, and removed after the last test.
    register_resources();
    UsbMainWindow::Settings settings;
    settings.english = false;
    QVERIFY(UsbMainWindow::write_settings(settings));
}

void tst_coreslots::cleanupTestCase()
{
    UsbMainWindow::remove_settings();
}

void tst_coreslots::init()
{
    // Every test gets a new HID port, USB device and bus, so nothing plugged in one test carries
    // over.
    hid = std::make_shared<SimHidPort>();
    usb_device = std::make_unique<SimPelmoryDevice>();
    // Seeds the USB device with what identity_read expects from it: type id 42, the name and the
    // serial 87654321.
    usb_device->memory[104] = char(42);
    // The 11-character name plus 21 zero bytes makes a 32-byte field.
    usb_device->set_text(175, QByteArray("ZVR-625-USB") + QByteArray(21, '\0'));
    // Each digit is stored as its value, not as ASCII: byte 0 gets 8, byte 1 gets 7, down to 1 in
    // byte 7.
    for (int i = 0; i < 8; ++i)
        usb_device->memory[88 + i] = char("87654321"[i] - '0');
    bus = std::make_unique<SimSerialBus>();
    // Without a running bus there is no pseudo-terminal to list, so init stops here.
    QVERIFY(bus->start());
    make_window();
}

void tst_coreslots::make_window()
{
    *port_locations = QStringList{bus->port_name()};
    core::Links links;
    links.hid_port = hid;
    // The lambda captures its own copies of the shared pointers, so it keeps the list and lock
    // alive however long the window holds it.
    std::shared_ptr<QMutex> lock = ports_lock;
    std::shared_ptr<QStringList> locations = port_locations;
    // The lambda may be called from the monitor's thread, so it copies the locations under the
    // lock on every call.
    links.serial_ports = [lock, locations]() {
        QMutexLocker locker(lock.get());
        QList<KSerialMonitor::Port> ports;
        for (const QString &location : qAsConst(*locations)) {
            KSerialMonitor::Port port;
            port.location = location;
            ports.append(port);
        }
        return ports;
    };
    // No parent: the test owns the window and deletes it.
    window = new core(QRect(0, 0, 1300, 800), nullptr, links);
    recorder = new RecordingState(window);
    // The recorder is put in as the state before finalInit, so every attach and detach from then
    // on reaches it.
    window->state = recorder;
    window->show();
    window->finalInit();
    // Binding the bus manager to its transport reports every slave as gone,
    // present or not; those eight detaches are not the test's.
    QTest::qWait(50);
    QCOMPARE(recorder->disconnects, (QList<int>{8, 9, 10, 11, 12, 13, 14, 15}));
    // Clearing both lists lets each test compare only the connects and detaches it causes itself.
    recorder->disconnects.clear();
    recorder->direct_at_disconnect.clear();
}

void tst_coreslots::cleanup()
{
    // The window goes before the recorder it points at, and before the simulators behind its
    // transports.
    delete window;
    window = nullptr;
    delete recorder;
    recorder = nullptr;
    bus.reset();
    usb_device.reset();
    hid.reset();
    // Any busy indication a test started must have restored the cursor by now.
    QVERIFY(!QGuiApplication::overrideCursor());
}

bool tst_coreslots::attach_usb()
{
    hid->plug("/dev/hidraw-sim0", usb_device.get());
    // Waits up to 10 s for the first connect; this only holds when nothing has connected yet in
    // the test.
    return QTest::qWaitFor([this]() { return recorder->connects.size() == 1; }, 10000);
}

void tst_coreslots::poll_bus_until(const std::function<bool()> &done)
{
    // The serial root tile gives the bus manager its beat; here the test does.
    for (int i = 0; i < 40 && !done(); ++i) {
        QMetaObject::invokeMethod(window->bus_manager, "tick", Qt::QueuedConnection);
        QTest::qWait(20);
    }
}

bool tst_coreslots::attach_bus_module(quint8 address)
{
    // An empty read means no module sits at that address yet; adding only when missing lets a test
    // configure the module before attaching it.
    if (!bus->module_memory(address, 0, 1).size())
        bus->add_module(address);
    if (!window->serial->open_location(bus->port_name(), bus->line_baud()))
        return false;
    // Exactly one new connect counts as success; none or two both fail.
    const int before = recorder->connects.size();
    poll_bus_until([&]() { return recorder->connects.size() > before; });
    return recorder->connects.size() == before + 1;
}

void tst_coreslots::usb_device_attaches_and_detaches_once()
{
    // Another window has the focus; an attach brings the main window up.
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());
    QVERIFY(attach_usb());
    // The USB device is reported at address 0xFF.
    QCOMPARE(recorder->connects, QList<int>{0xFF});
    // Activation arrives asynchronously, so the check retries.
    QTRY_VERIFY(window->isActiveWindow());
    // The block-protocol device answers the endpoint bound first.
    QCOMPARE(window->direct_proto, static_cast<KProto *>(window->pelmory));
    // Only the block-protocol endpoint took the device; the other stays unattached.
    QVERIFY(!window->tarvo->is_attached);

    hid->unplug("/dev/hidraw-sim0");
    QTRY_COMPARE_WITH_TIMEOUT(recorder->disconnects.size(), 1, 10000);
    QTest::qWait(1200); // two more monitor ticks: nothing further arrives
    QCOMPARE(recorder->disconnects, QList<int>{0xFF});
    // The state still saw the endpoint; afterwards it is forgotten.
    QCOMPARE(recorder->direct_at_disconnect.first(), static_cast<KProto *>(window->pelmory));
    // After the detach the window no longer holds an endpoint.
    QVERIFY(!window->direct_proto);
}

void tst_coreslots::bus_module_attaches_and_detaches_once()
{
    // The USB device attaches first, so connects starts with 0xFF and the bus slave follows it.
    QVERIFY(attach_usb());
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());
    QVERIFY(attach_bus_module(9));
    QCOMPARE(recorder->connects, (QList<int>{0xFF, 9}));
    QTRY_VERIFY(window->isActiveWindow());
    // A bus slave leaves the direct device alone.
    QCOMPARE(window->direct_proto, static_cast<KProto *>(window->pelmory));

    bus->remove_module(9);
    poll_bus_until([&]() { return !recorder->disconnects.isEmpty(); });
    // The predicate is never true, so all 40 polls run, about 800 ms of extra polling.
    poll_bus_until([]() { return false; }); // more polls: no second detach
    QCOMPARE(recorder->disconnects, QList<int>{9});
    QCOMPARE(window->direct_proto, static_cast<KProto *>(window->pelmory));
}

void tst_coreslots::identity_read_data()
{
    // The USB row ignores bootloader_fails; only the bus rows use it.
    QTest::addColumn<bool>("bus_module");
    QTest::addColumn<bool>("bootloader_fails");
    QTest::newRow("usb") << false << false;
    QTest::newRow("bus module 12") << true << false;
    QTest::newRow("bus module without bootloader version") << true << true;
}

void tst_coreslots::identity_read()
{
    QFETCH(bool, bus_module);
    QFETCH(bool, bootloader_fails);
    if (!bus_module) {
        QVERIFY(attach_usb());
        const RecordingState::Identity identity = recorder->identities.first();
        QVERIFY(identity.ok);
        QCOMPARE(identity.type_id, 42);
        QCOMPARE(identity.name, QStringLiteral("ZVR-625-USB"));
        QCOMPARE(identity.fw_version, KVersion(2, 5, 7));
        QCOMPARE(identity.bl_version, KVersion(1, 0, 4));
        QCOMPARE(identity.serial, quint32(87654321));
        return;
    }
    bus->add_module(12);
    // Function 205 is listed as unknown to the module, so that request fails while every other
    // answer still comes back.
    if (bootloader_fails)
        bus->configure(12, [](SimBusModule &module) { module.unknown_functions = {205}; });
    QVERIFY(attach_bus_module(12));
    QCOMPARE(recorder->connects, QList<int>{12});
    const RecordingState::Identity identity = recorder->identities.first();
    // A single failed request makes read_device_specs return false.
    QCOMPARE(identity.ok, !bootloader_fails);
    // Everything the module does answer is read all the same.
    QCOMPARE(identity.type_id, 70);
    QCOMPARE(identity.name, QStringLiteral("ZVR-460-102"));
    QCOMPARE(identity.fw_version, KVersion(1, 4, 9));
    // The failed field keeps its default-constructed KVersion.
    QCOMPARE(identity.bl_version, bootloader_fails ? KVersion() : KVersion(1, 0, 2));
    QCOMPARE(identity.serial, quint32(12345678));
}

void tst_coreslots::read_specs_without_device()
{
    // -1 is a sentinel: it shows that a failed read leaves the output untouched.
    int type_id = -1;
    QString name;
    KVersion fw;
    KVersion bl;
    quint32 serial = 0;
    // Each ignore covers one occurrence of the message, so it is set again before each call; an
    // ignore that is never matched fails the test.
    QTest::ignoreMessage(QtDebugMsg, "[core::read_device_specs] invalid address!");
    // No device is attached at either address when this runs.
    QVERIFY(!window->read_device_specs(0xFF, &type_id, &name, &fw, &bl, &serial));
    QTest::ignoreMessage(QtDebugMsg, "[core::read_device_specs] invalid address!");
    QVERIFY(!window->read_device_specs(3, &type_id, &name, &fw, &bl, &serial));
    QCOMPARE(type_id, -1);
}

void tst_coreslots::events_are_held_while_busy()
{
    QPushButton *settings_btn = window->findChild<QPushButton *>(QStringLiteral("settings_btn"));
    QWidget *showcase = window->findChild<QWidget *>(QStringLiteral("showcase"));
    QVERIFY(settings_btn && showcase);

    // Starting an operation disables the settings button and the device showcase.
    window->start_progress();
    QVERIFY(window->is_busy());
    QVERIFY(!settings_btn->isEnabled());
    QVERIFY(!showcase->isEnabled());

    // A USB device attaches and a bus poll is due while the operation runs.
    hid->plug("/dev/hidraw-sim0", usb_device.get());
    QTRY_VERIFY_WITH_TIMEOUT(window->pelmory->is_attached, 10000);
    bus->add_module(10);
    QVERIFY(window->serial->open_location(bus->port_name(), bus->line_baud()));
    // Dropping earlier traffic means only requests caused by the queued ticks below would show.
    bus->clear_requests();
    // Eight ticks are queued and given 300 ms; neither bus requests nor connects may appear while
    // busy.
    for (int i = 0; i < 8; ++i)
        QMetaObject::invokeMethod(window->bus_manager, "tick", Qt::QueuedConnection);
    QTest::qWait(300);
    QVERIFY(bus->requests().isEmpty());
    QVERIFY(recorder->connects.isEmpty());

    window->end_progress();
    QVERIFY(!window->is_busy());
    QVERIFY(settings_btn->isEnabled());
    QVERIFY(showcase->isEnabled());
    // Applied from the event loop, never inside the caller of end_progress.
    QVERIFY(recorder->connects.isEmpty());
    // The held USB attach is delivered once the event loop runs.
    QTRY_COMPARE(recorder->connects, QList<int>{0xFF});

    // Polling goes on once the operation is over.
    QVERIFY(attach_bus_module(10));
    QCOMPARE(recorder->connects, (QList<int>{0xFF, 10}));
}

void tst_coreslots::busy_indication_ends_and_restores_cursor()
{
    QProgressBar *pbar = window->findChild<QProgressBar *>(QStringLiteral("pbar"));
    QVERIFY(pbar);
    // The bar is hidden whenever no operation runs.
    QVERIFY(pbar->isHidden());

    window->start_progress();
    QVERIFY(!pbar->isHidden());
    // The bar runs from 0 to 100 and starts at 0.
    QCOMPARE(pbar->value(), 0);
    QCOMPARE(pbar->maximum(), 100);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // A second operation right after the first: the bar belongs to it, and
    // the cursor is set once and restored once.
    window->end_progress();
    window->start_progress();
    // 2300 ms is longer than the 2000 ms the bar stays after an operation, yet it stays visible
    // because the second operation is still running.
    QTest::qWait(2300);
    QVERIFY(!pbar->isHidden());
    QVERIFY(window->is_busy());
    window->end_progress();
    // Ending sets the bar to its maximum of 100; hiding it comes later, within the 10 s allowed.
    QCOMPARE(pbar->value(), 100);
    QTRY_VERIFY_WITH_TIMEOUT(pbar->isHidden(), 10000);
    QVERIFY(!QGuiApplication::overrideCursor());

    // A page that runs the bar to its maximum before the operation has
    // returned does not end the busy state.
    window->start_progress();
    // Setting the bar to its maximum hides it, but busy ends only with end_progress.
    pbar->setValue(pbar->maximum());
    QTRY_VERIFY_WITH_TIMEOUT(pbar->isHidden(), 10000);
    QVERIFY(window->is_busy());
    window->end_progress();
    QVERIFY(!window->is_busy());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_coreslots::port_list_change_waits_for_operation()
{
    // The bus family's group tile, as the catalogue makes it.
    KSerialRootTile *root = new KSerialRootTile(255);
    root->set_serial_backend(window->serial);
    root->set_monitor(window->serial_monitor);
    root->set_bus_manager(window->bus_manager);
    // Listed in group_tiles like the catalogue's tile; the list is cleared right after the delete
    // below so the window holds no dangling pointer at cleanup.
    window->group_tiles.append(root);
    QComboBox *ports = root->findChild<QComboBox *>(QStringLiteral("serial_combo"));
    QVERIFY(ports);
    // Waits for the monitor to fill the combo.
    QTRY_COMPARE_WITH_TIMEOUT(ports->count(), 2, 5000);
    ports->setCurrentIndex(1);
    QCOMPARE(ports->currentIndex(), 1);

    window->start_progress();
    {
        QMutexLocker locker(ports_lock.get());
        // The new location is added under the lock while the operation runs.
        port_locations->append(QStringLiteral("/dev/ttySIM-new"));
    }
    // Two monitor ticks: the change is seen; the open port stays open.
    QTest::qWait(1500);
    QCOMPARE(ports->count(), 2);
    QCOMPARE(ports->currentIndex(), 1);

    window->end_progress();
    // The held port change is applied within end_progress itself, unlike the held device attach,
    // and the selection goes back to index 0.
    QCOMPARE(ports->count(), 3);
    QCOMPARE(ports->currentIndex(), 0);
    delete root;
    window->group_tiles.clear();
}

void tst_coreslots::close_is_refused_while_busy()
{
    window->start_progress();
    // A close while busy is refused and the window stays open.
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    window->end_progress();
    // Closed now; cleanup still deletes it.
    QVERIFY(window->close());
}

void tst_coreslots::modified_and_margins()
{
    window->modified();
    QVERIFY(window->is_modified);
    // The page of the open device decides whether "Advanced settings" shows.
    QPushButton *advanced = window->findChild<QPushButton *>(QStringLiteral("advanced_btn"));
    QVERIFY(advanced);
    // The catalogue gives exactly one device, used as the open one below.
    QCOMPARE(window->devices.size(), 1);
    window->current_device = window->devices.first();
    // Hiding the button first shows that modified() itself makes it visible again.
    advanced->hide();
    window->is_modified = false;
    window->modified();
    QVERIFY(window->is_modified);
    QVERIFY(!advanced->isHidden());
    // Reset so the margin checks run with no device open.
    window->current_device = nullptr;

    QLayout *list = window->findChild<QLayout *>(QStringLiteral("showcase_all_lay"));
    QVERIFY(list);
    // Showing gives the tile list a 5-pixel right margin; hiding takes it back to 0.
    window->adjust_to_show();
    QCOMPARE(list->contentsMargins(), QMargins(0, 0, 5, 0));
    window->adjust_to_hide();
    QCOMPARE(list->contentsMargins(), QMargins(0, 0, 0, 0));

    // The margin follows the tile list's scroll bar as it comes and goes.
    QWidget *tall = new QWidget();
    tall->setMinimumHeight(5000);
    list->addWidget(tall);
    QTRY_COMPARE(list->contentsMargins(), QMargins(0, 0, 5, 0));
    delete tall;
    QTRY_COMPARE(list->contentsMargins(), QMargins(0, 0, 0, 0));
}

void tst_coreslots::tile_click_reads_connected_device_data()
{
    // A read happens only with the setting on and a device connected; each other row must not
    // read.
    QTest::addColumn<bool>("read_from_connected");
    QTest::addColumn<bool>("plugged");
    QTest::addColumn<bool>("reads");
    QTest::newRow("setting on, device connected") << true << true << true;
    QTest::newRow("setting on, no device") << true << false << false;
    QTest::newRow("setting off, device connected") << false << true << false;
}

void tst_coreslots::tile_click_reads_connected_device()
{
    QFETCH(bool, read_from_connected);
    QFETCH(bool, plugged);
    QFETCH(bool, reads);

    // The window's own showcase state replaces the recorder, so tile_clicked runs the program's
    // handling.
    window->state = window->showcase_state;
    window->read_from_connected = read_from_connected;
    QCOMPARE(window->group_tiles.size(), 1);
    QCOMPARE(window->group_tiles.first()->children().size(), 1);
    KAbstractDeviceTile *tile = window->group_tiles.first()->children().first();

    // On the stack: when plugged, it is detached again at the end, before it goes out of scope.
    MemoryProto device;
    device.type_id = 10;
    device.dev_string = QStringLiteral("S-1");
    device.mfg_number = 5;
    if (plugged) {
        window->proto_attached(&device);
        QVERIFY(tile->connected);
    }
    QProgressBar *pbar = window->findChild<QProgressBar *>(QStringLiteral("pbar"));
    QVERIFY(pbar->isHidden());
    window->tile_clicked(tile);
    QCOMPARE(window->current_device, window->devices.first());
    // A read runs under the busy indication, which stays 2000 ms after it.
    QCOMPARE(!pbar->isHidden(), reads);
    QCOMPARE(bool(QGuiApplication::overrideCursor()), reads);
    QVERIFY(!window->is_busy());
    // Waits for the cursor to be restored so the check in cleanup passes.
    QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::overrideCursor(), 10000);
    if (plugged)
        window->proto_detached(&device);
}

void tst_coreslots::shut_down_without_warnings()
{
    // The window as the program runs it: its own states, and the bus
    // family's group tile in the catalogue holding the monitor and manager.
    window->state = window->showcase_state;
    KSerialRootTile *root = new KSerialRootTile(255);
    root->set_serial_backend(window->serial);
    root->set_monitor(window->serial_monitor);
    root->set_bus_manager(window->bus_manager);
    // Added to the window's layout, so deleting the window destroys the tile too; it is therefore
    // the last entry in the expected order.
    window->findChild<QLayout *>(QStringLiteral("showcase_all_lay"))->addWidget(root);
    hid->plug("/dev/hidraw-sim0", usb_device.get());
    QTRY_VERIFY_WITH_TIMEOUT(window->direct_proto, 10000);
    bus->add_module(11);
    QVERIFY(window->serial->open_location(bus->port_name(), bus->line_baud()));
    // Both monitors tick in their threads, the USB device is open and the
    // bus is polled.
    QTest::qWait(1200);

    QStringList order;
    // The destroyed connections are made before the delete; order is captured by reference, which
    // holds because every destruction happens before this function returns.
    const QList<QPair<QObject *, QString>> watched = {
        {window->bus_manager, "bus_manager"}, {window->serial_monitor, "serial_monitor"},
        {window->pelmory, "pelmory"},         {window->tarvo, "tarvo"},
        {window->serial, "serial"},           {window->usb, "usb"},
        {root, "tiles"},
    };
    for (const auto &entry : watched) {
        const QString name = entry.second;
        connect(entry.first, &QObject::destroyed, this, [&order, name]() { order.append(name); });
    }

    warnings.clear();
    // The handler is installed only around the shutdown and put back before the check, so a
    // failure does not leave it in place.
    QtMessageHandler previous = qInstallMessageHandler(collect_warnings);
    delete window;
    window = nullptr;
    // Gives work queued during the shutdown a chance to run while warnings are still collected.
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    // Bus manager first and the USB endpoints before the transports, then the tile last.
    QCOMPARE(order, (QStringList{"bus_manager", "serial_monitor", "pelmory", "tarvo", "serial",
                                 "usb", "tiles"}));
}

// The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_coreslots)
#include "tst_coreslots.moc"
