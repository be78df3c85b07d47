// The window states: which page, buttons and header the window shows, and
// how it moves between catalogue, offline page and connected page as devices
// come and go.
#include "core.h"
#include "ui_core.h"
#include "appglobals.h"
#include "kconndevinfotile.h"
#include "kcorestateconfc.h"
#include "kcorestateconfn.h"
#include "kcorestateshowcase.h"
#include "kdevice.h"
#include "kdevicetile.h"
#include "kmultidev.h"
#include "kmultidevmanager.h"
#include "kserial.h"
#include "kserialmonitor.h"
#include "kserialroottile.h"
#include "memoryproto.h"
#include "simhidport.h"
#include "simpelmorydevice.h"
#include "simserialbus.h"
#include "usbmainwindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Records each message box with the state the window was in when it showed,
// runs an optional action while it is open (as a user or a late signal
// would), then closes it.
class BoxWatcher : public QObject
{
public:
    explicit BoxWatcher(core *window)
        : window(window)
    {
        connect(&timer, &QTimer::timeout, this, &BoxWatcher::poll);
        timer.start(10);
    }

    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == seen)
            return;
        seen = box;
        titles << box->windowTitle();
        texts << box->text();
        states << window->state;
        if (while_open) {
            auto action = while_open;
            while_open = nullptr;
            action();
        }
        box->done(QMessageBox::Ok);
    }

    core *window;
    QTimer timer;
    QPointer<QMessageBox> seen;
    QStringList titles;
    QStringList texts;
    QList<KCoreStateInterface *> states;
    std::function<void()> while_open;
};

const char *const all_buttons[] = {
    "exit_btn",        "back_btn",           "read_config_btn",    "write_config_btn",
    "reset_defaults_btn", "advanced_btn",    "compare_btn",        "compare_to_file_btn",
    "compare_to_device_btn", "read_eeprom_btn", "write_eeprom_btn", "upgrade_btn",
    "set_number_btn",  "read_bin_file_btn",  "write_bin_file_btn",
};

} // namespace

class tst_windowstates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void transitions_data();
    void transitions();
    void buttons_data();
    void buttons();
    void headers();
    void tab_switch_hides_device_buttons();
    void connected_box_after_state_taken();
    void identity_on_tile_and_header();
    void usb_device_through_transport();
    void same_type_told_apart_by_name();
    void unknown_device_gets_no_tile();
    void unplug_returns_to_offline_page();
    void back_returns_to_catalogue();
    void bus_slaves_in_catalogue();
    void bus_slave_page_and_second_device();
    void upgrade_of_second_module_shows_on_its_tile();
    void extra_tile_in_unfolded_group();
    void select_with_failing_identity_read();

private:
    static core::Links window_links();
    KAbstractDeviceTile *model_tile(const QString &name);
    void open_offline(const QString &name);
    void plug(MemoryProto &device);
    void back();
    bool open_bus(std::initializer_list<quint8> addresses);
    bool poll_bus_until(const std::function<bool()> &done);
    void unplug(MemoryProto &device);
    KCoreStateInterface *state_named(const QString &name);
    QString state_name() const;
    QStringList shown_buttons() const;

    core *window = nullptr;
    BoxWatcher *boxes = nullptr;
    MemoryProto a1;      // a device of model A-1 (type 10)
    MemoryProto a2x;     // model A-2X, which shares type 11 with A-2
    MemoryProto unknown; // a type no plug-in knows
    std::unique_ptr<SimSerialBus> bus;
};

void tst_windowstates::initTestCase()
{
    register_resources();
    qRegisterMetaType<KAbstractDeviceTile *>();
    a1.type_id = 10;
    a1.dev_string = QStringLiteral("A-1");
    a1.fw_version = KVersion(1, 2, 3);
    a1.bl_version = KVersion(0, 9, 1);
    a1.mfg_number = 4711;
    a2x.type_id = 11;
    a2x.dev_string = QStringLiteral("A-2X");
    a2x.fw_version = KVersion(2, 0, 0);
    a2x.bl_version = KVersion(1, 0, 0);
    a2x.mfg_number = 12345678;
    unknown.type_id = 99;
    unknown.dev_string = QStringLiteral("Z-9");
    unknown.mfg_number = 1;
}

// The machine's own serial ports stay out of the window: a change of their
// list refills the port chooser, which closes the line, and the monitor's
// first look finds them half a second after the window is made. Had that
// news left the monitor before a test opened its simulated line, it would
// close the line, however soon the test stopped listening. The simulated
// line is opened by its location.
core::Links tst_windowstates::window_links()
{
    core::Links links;
    links.serial_ports = [] { return QList<KSerialMonitor::Port>(); };
    return links;
}

void tst_windowstates::init()
{
    service_mode = false;
    window = new core(QRect(0, 0, 1200, 900), nullptr, window_links());
    window->show();
    window->finalInit();
    // Tiles added to the shown window appear on the next pass of the loop.
    QCoreApplication::processEvents();
    QCOMPARE(window->group_tiles.size(), 2);
    boxes = new BoxWatcher(window);
}

void tst_windowstates::cleanup()
{
    if (window && window->serial)
        window->serial->close_port();
    bus.reset();
    delete boxes;
    boxes = nullptr;
    delete window;
    window = nullptr;
    service_mode = false;
}

KAbstractDeviceTile *tst_windowstates::model_tile(const QString &name)
{
    for (KAbstractDeviceTile *group : qAsConst(window->group_tiles)) {
        for (KAbstractDeviceTile *tile : group->children()) {
            if (tile->name() == QStringLiteral("Model ") + name)
                return tile;
        }
    }
    return nullptr;
}

// As a user does it: unfold the group, click the model.
void tst_windowstates::open_offline(const QString &name)
{
    KAbstractDeviceTile *tile = model_tile(name);
    QVERIFY(tile);
    if (!tile->mother->expanded())
        QTest::mouseClick(tile->mother, Qt::LeftButton);
    QVERIFY(!tile->isHidden());
    QTest::mouseClick(tile, Qt::LeftButton);
}

void tst_windowstates::plug(MemoryProto &device)
{
    window->proto_attached(&device);
    QCoreApplication::processEvents();
}

// What Back does once unsaved changes and comparisons are settled.
void tst_windowstates::back()
{
    QVERIFY(!window->ui->back_btn->isHidden());
    window->set_state(window->state->leave());
}

void tst_windowstates::unplug(MemoryProto &device)
{
    window->proto_detached(&device);
    QCoreApplication::processEvents();
}

KCoreStateInterface *tst_windowstates::state_named(const QString &name)
{
    if (name == QLatin1String("showcase"))
        return window->showcase_state;
    if (name == QLatin1String("confn"))
        return window->confn_state;
    return window->confc_state;
}

QString tst_windowstates::state_name() const
{
    if (window->state == window->showcase_state)
        return QStringLiteral("showcase");
    if (window->state == window->confn_state)
        return QStringLiteral("confn");
    if (window->state == window->confc_state)
        return QStringLiteral("confc");
    return QStringLiteral("?");
}

QStringList tst_windowstates::shown_buttons() const
{
    QStringList shown;
    for (const char *name : all_buttons) {
        auto *button = window->findChild<QPushButton *>(QLatin1String(name));
        if (button && !button->isHidden())
            shown << QLatin1String(name);
    }
    return shown;
}

// start: where the window is before the event; event: what happens then.
void tst_windowstates::transitions_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("box"); // text of the "Device connected" box, empty: none

    const QString a2x_box =
            QStringLiteral("The device A-2X with serial number 12345678 was connected.");

    QTest::newRow("catalogue, plug A-1") << "showcase" << "plug a1" << "showcase" << "";
    QTest::newRow("catalogue, plug unknown") << "showcase" << "plug unknown" << "showcase" << "";
    QTest::newRow("catalogue, unplug") << "showcase+a1" << "unplug a1" << "showcase" << "";
    QTest::newRow("catalogue, open offline") << "showcase" << "select A-1" << "confn" << "";
    QTest::newRow("catalogue, open connected") << "showcase+a1" << "select A-1" << "confc" << "";
    QTest::newRow("offline A-1, plug A-1") << "confn A-1" << "plug a1" << "confc" << "";
    QTest::newRow("offline A-1, plug A-2X") << "confn A-1" << "plug a2x" << "confn" << a2x_box;
    QTest::newRow("offline A-1, plug unknown") << "confn A-1" << "plug unknown" << "confn" << "";
    QTest::newRow("offline A-1, unplug other") << "confn A-1+a2x" << "unplug a2x" << "confn" << "";
    QTest::newRow("offline A-1, select") << "confn A-1" << "select A-2" << "confn" << "";
    QTest::newRow("offline A-1, back") << "confn A-1" << "back" << "showcase" << "";
    QTest::newRow("connected A-1, unplug it") << "confc A-1" << "unplug a1" << "confn" << "";
    QTest::newRow("connected A-1, select") << "confc A-1" << "select A-2" << "confc" << "";
    QTest::newRow("connected A-1, back") << "confc A-1" << "back" << "showcase" << "";
}

void tst_windowstates::transitions()
{
    QFETCH(QString, start);
    QFETCH(QString, event);
    QFETCH(QString, next);
    QFETCH(QString, box);

    if (start == QLatin1String("showcase+a1")) {
        plug(a1);
    } else if (start.startsWith(QLatin1String("confn A-1"))) {
        open_offline(QStringLiteral("A-1"));
        if (start.endsWith(QLatin1String("+a2x")))
            plug(a2x);
    } else if (start == QLatin1String("confc A-1")) {
        open_offline(QStringLiteral("A-1"));
        plug(a1);
    }
    QCOMPARE(state_name(), start.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('+'), 0, 0));
    const int boxes_before = boxes->texts.size();

    MemoryProto *devices[] = { &a1, &a2x, &unknown };
    const QString arg = event.section(QLatin1Char(' '), 1);
    MemoryProto *device = nullptr;
    for (MemoryProto *d : devices) {
        if (arg == QLatin1String(d == &a1 ? "a1" : d == &a2x ? "a2x" : "unknown"))
            device = d;
    }
    if (event.startsWith(QLatin1String("plug"))) {
        plug(*device);
    } else if (event.startsWith(QLatin1String("unplug"))) {
        unplug(*device);
    } else if (event.startsWith(QLatin1String("select"))) {
        KAbstractDeviceTile *tile = model_tile(arg);
        if (tile->mother->expanded() || !tile->isHidden())
            QTest::mouseClick(tile, Qt::LeftButton);
        else
            emit tile->tile_click(tile); // the page hides the catalogue
    } else if (event == QLatin1String("back")) {
        back();
    }

    QTRY_COMPARE(boxes->texts.size() - boxes_before, box.isEmpty() ? 0 : 1);
    QCOMPARE(state_name(), next);
    if (!box.isEmpty()) {
        QCOMPARE(boxes->titles.last(), QStringLiteral("Device connected"));
        QCOMPARE(boxes->texts.last(), box);
    }
    // Back and Exit are never both hidden.
    QVERIFY(!window->ui->back_btn->isHidden() || !window->ui->exit_btn->isHidden());
    // The page shown belongs to the state.
    if (next == QLatin1String("showcase")) {
        QCOMPARE(window->ui->workspace->currentIndex(), 0);
        QVERIFY(!window->current_device);
        QVERIFY(!window->current_proto);
    } else {
        QVERIFY(window->current_device);
        QCOMPARE(window->ui->workspace->currentWidget(), window->current_device->page.data());
        QCOMPARE(window->current_proto != nullptr, next == QLatin1String("confc"));
    }
}

void tst_windowstates::buttons_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("service");
    QTest::addColumn<bool>("compare");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("shown");

    const QStringList file_buttons = { "back_btn", "read_config_btn", "write_config_btn",
                                       "reset_defaults_btn", "advanced_btn", "compare_btn" };
    const QStringList device_buttons = { "read_eeprom_btn", "write_eeprom_btn", "upgrade_btn" };

    QTest::newRow("catalogue") << "showcase" << false << false << 0
                               << QStringList({ "exit_btn", "read_config_btn" });
    QTest::newRow("catalogue, service") << "showcase" << true << true << 0
                                        << QStringList({ "exit_btn", "read_config_btn" });
    QTest::newRow("offline") << "confn" << false << false << 0 << file_buttons;
    QTest::newRow("offline, compare") << "confn" << false << true << 0
                                      << file_buttons + QStringList({ "compare_to_file_btn" });
    QTest::newRow("offline, service")
            << "confn" << true << false << 0
            << file_buttons + QStringList({ "read_bin_file_btn", "write_bin_file_btn" });
    QTest::newRow("connected") << "confc" << false << false << 0 << file_buttons + device_buttons;
    QTest::newRow("connected, compare")
            << "confc" << false << true << 0
            << file_buttons + QStringList({ "compare_to_file_btn", "compare_to_device_btn" })
                    + device_buttons;
    QTest::newRow("connected, service")
            << "confc" << true << false << 0
            << file_buttons + device_buttons
                    + QStringList({ "set_number_btn", "read_bin_file_btn", "write_bin_file_btn" });
    QTest::newRow("connected, tools tab")
            << "confc" << true << true << 1
            << file_buttons + QStringList({ "compare_to_file_btn", "read_bin_file_btn",
                                            "write_bin_file_btn" });
}

void tst_windowstates::buttons()
{
    QFETCH(QString, state);
    QFETCH(bool, service);
    QFETCH(bool, compare);
    QFETCH(int, tab);
    QFETCH(QStringList, shown);

    service_mode = service;
    window->compare_mode = compare;
    if (state != QLatin1String("showcase"))
        open_offline(QStringLiteral("A-1"));
    if (state == QLatin1String("confc"))
        plug(a1);
    QCOMPARE(state_name(), state);
    if (window->current_device)
        window->current_device->tab_bar->setCurrentIndex(tab);
    window->state->updateVisualElements();

    QStringList expected = shown;
    QStringList actual = shown_buttons();
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    QCOMPARE(actual, expected);
    QVERIFY(!window->ui->settings_btn->isHidden());
}

void tst_windowstates::headers()
{
    Ui::core *ui = window->ui;
    auto header_shown = [ui]() {
        QStringList shown;
        const QList<QWidget *> widgets = { ui->device_conn, ui->device_addr, ui->device_label,
                                           ui->device_version, ui->mfg_label, ui->mfg_number,
                                           ui->boot_label, ui->boot_version };
        for (QWidget *w : widgets) {
            if (!w->isHidden())
                shown << w->objectName();
        }
        return shown;
    };

    QCOMPARE(ui->device_name->text(), QStringLiteral("Devices"));
    QCOMPARE(header_shown(), QStringList());

    open_offline(QStringLiteral("A-1"));
    QCOMPARE(ui->device_name->text(), QStringLiteral("Model A-1"));
    QCOMPARE(header_shown(), QStringList());
    // The page's tab bar sits in the header.
    QCOMPARE(ui->tabbar_lay->itemAt(0)->widget(), window->current_device->tab_bar.data());

    plug(a1);
    QCOMPARE(ui->device_name->text(), QStringLiteral("Model A-1"));
    QCOMPARE(header_shown(), QStringList({ "device_conn", "device_label", "device_version",
                                           "mfg_label", "mfg_number", "boot_label",
                                           "boot_version" }));
    QCOMPARE(ui->device_conn->toolTip(), QStringLiteral("Connected to USB"));
    QCOMPARE(ui->device_conn->pixmap(Qt::ReturnByValue).toImage(),
             QPixmap(QStringLiteral(":/usb")).toImage());
}

void tst_windowstates::tab_switch_hides_device_buttons()
{
    open_offline(QStringLiteral("A-1"));
    plug(a1);
    QTabBar *tabs = window->current_device->tab_bar;
    tabs->setCurrentIndex(1); // the tools tab
    QVERIFY(window->ui->read_eeprom_btn->isHidden());
    QVERIFY(window->ui->upgrade_btn->isHidden());
    QVERIFY(window->ui->write_eeprom_btn->isHidden());
    tabs->setCurrentIndex(0);
    QVERIFY(!window->ui->read_eeprom_btn->isHidden());
    QVERIFY(!window->ui->upgrade_btn->isHidden());

    // After Back the tab bar no longer drives the buttons.
    back();
    QCOMPARE(state_name(), QStringLiteral("showcase"));
    QVERIFY(!tabs->parent());
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0);
    QVERIFY(window->ui->read_eeprom_btn->isHidden());
    QVERIFY(!window->ui->exit_btn->isHidden());
}

void tst_windowstates::connected_box_after_state_taken()
{
    // Offline page of A-1; an A-2X comes and is announced. While the box is
    // open the A-1 device comes too, which takes the window to the connected
    // state. Closing the box must not bring back the state of before.
    open_offline(QStringLiteral("A-1"));
    boxes->while_open = [this]() { plug(a1); };
    plug(a2x);
    QTRY_COMPARE(boxes->texts.size(), 1);
    QCOMPARE(boxes->states.at(0), static_cast<KCoreStateInterface *>(window->confn_state));
    QCOMPARE(state_name(), QStringLiteral("confc"));
    QVERIFY(!window->ui->read_eeprom_btn->isHidden());
    QCOMPARE(window->ui->device_name->text(), QStringLiteral("Model A-1"));
}

void tst_windowstates::identity_on_tile_and_header()
{
    plug(a1);
    KAbstractDeviceTile *tile = model_tile(QStringLiteral("A-1"));
    QVERIFY(tile->connected);
    QCOMPARE(tile->address(), 0xFF);
    QCOMPARE(tile->model, QStringLiteral("A-1"));
    QCOMPARE(tile->fw_version->text(), QStringLiteral("1.2.3"));
    QCOMPARE(tile->bl_version->text(), QStringLiteral("0.9.1"));
    QCOMPARE(tile->serial_text(), QStringLiteral("00004711"));
    QVERIFY(!tile->serial_number->isHidden());
    QVERIFY(!tile->bl_version->isHidden());

    QCOMPARE(window->info_tiles.size(), 1);
    KConnDevInfoTile *info = window->info_tiles.first();
    QCOMPARE(window->current_info_tile, info);
    QCOMPARE(info->model_tile, tile);
    QCOMPARE(info->name(), QStringLiteral("Model A-1"));
    QCOMPARE(info->model, QStringLiteral("A-1"));
    QCOMPARE(info->serial_text(), QStringLiteral("00004711"));
    QCOMPARE(info->fw_version->text(), QStringLiteral("1.2.3"));
    QCOMPARE(info->conn_label->toolTip(), QStringLiteral("Connected to USB"));
    QCOMPARE(window->ui->showcase_lay->indexOf(info), 0);
    // The catalogue stays as it was: no page change, no box.
    QCOMPARE(window->ui->workspace->currentIndex(), 0);
    QCOMPARE(boxes->texts.size(), 0);

    // A click on the information tile opens the connected page.
    QTest::mouseClick(info, Qt::LeftButton);
    QCOMPARE(state_name(), QStringLiteral("confc"));
    QCOMPARE(window->ui->device_name->text(), QStringLiteral("Model A-1"));
    QCOMPARE(window->ui->device_version->text(), QStringLiteral("1.2.3"));
    QCOMPARE(window->ui->boot_version->text(), QStringLiteral("0.9.1"));
    QCOMPARE(window->ui->mfg_number->text(), QStringLiteral("00004711"));
    QCOMPARE(window->current_device->fw_version, KVersion(1, 2, 3));
    QCOMPARE(window->current_device->serial, quint32(4711));
    QCOMPARE(window->current_proto, static_cast<KProto *>(&a1));
}

// The whole road: a simulated block-protocol device plugged into the USB
// transport, found by the monitor, probed by the endpoints, identified and
// shown.
void tst_windowstates::usb_device_through_transport()
{
    UsbMainWindow::Settings settings;
    settings.english = false;
    QVERIFY(UsbMainWindow::write_settings(settings));
    delete boxes;
    delete window;
    auto hid = std::make_shared<SimHidPort>();
    core::Links links = window_links();
    links.hid_port = hid;
    window = new core(QRect(0, 0, 1200, 900), nullptr, links);
    boxes = new BoxWatcher(window);
    window->show();
    window->finalInit();
    // The other tests run without the USB monitor.
    UsbMainWindow::remove_settings();
    QCoreApplication::processEvents();

    SimPelmoryDevice device;
    device.memory[104] = char(11);
    device.set_text(175, QByteArray("A-2X") + QByteArray(28, '\0'));
    for (int i = 0; i < 8; ++i)
        device.memory[88 + i] = char("00900017"[i] - '0');
    hid->plug("/dev/hidraw-sim0", &device);
    QTRY_COMPARE_WITH_TIMEOUT(window->info_tiles.size(), 1, 10000);

    KAbstractDeviceTile *tile = model_tile(QStringLiteral("A-2X"));
    QCOMPARE(window->info_tiles.first()->model_tile, tile);
    QCOMPARE(tile->model, QStringLiteral("A-2X"));
    QCOMPARE(tile->fw_version->text(), QStringLiteral("2.5.7"));
    QCOMPARE(tile->bl_version->text(), QStringLiteral("1.0.4"));
    QCOMPARE(tile->serial_text(), QStringLiteral("00900017"));
    QTest::mouseClick(window->info_tiles.first(), Qt::LeftButton);
    QCOMPARE(state_name(), QStringLiteral("confc"));
    QCOMPARE(window->ui->device_name->text(), QStringLiteral("Model A-2X"));
    QCOMPARE(window->ui->device_version->text(), QStringLiteral("2.5.7"));
    QCOMPARE(window->ui->boot_version->text(), QStringLiteral("1.0.4"));
    QCOMPARE(window->ui->mfg_number->text(), QStringLiteral("00900017"));

    hid->unplug("/dev/hidraw-sim0");
    QTRY_COMPARE_WITH_TIMEOUT(state_name(), QStringLiteral("confn"), 10000);
    QVERIFY(window->info_tiles.isEmpty());
    QVERIFY(!tile->connected);
}

void tst_windowstates::same_type_told_apart_by_name()
{
    plug(a2x);
    KAbstractDeviceTile *a2 = model_tile(QStringLiteral("A-2"));
    KAbstractDeviceTile *x = model_tile(QStringLiteral("A-2X"));
    QVERIFY(!a2->connected);
    QVERIFY(x->connected);
    QCOMPARE(x->serial_text(), QStringLiteral("12345678"));
    QCOMPARE(window->info_tiles.first()->model_tile, x);

    // The page opened from it is the A-2X page.
    QTest::mouseClick(window->info_tiles.first(), Qt::LeftButton);
    QCOMPARE(window->current_device->model_name(), QStringLiteral("A-2X"));

    // A device of type 11 with a name of neither model matches no tile.
    back();
    unplug(a2x);
    MemoryProto other;
    other.type_id = 11;
    other.dev_string = QStringLiteral("A-2 rev.B");
    plug(other);
    QVERIFY(window->info_tiles.isEmpty());
    QVERIFY(!a2->connected);
    QVERIFY(!x->connected);
}

void tst_windowstates::unknown_device_gets_no_tile()
{
    const int tiles = window->ui->showcase_all_lay->count();
    plug(unknown);
    QVERIFY(window->info_tiles.isEmpty());
    QCOMPARE(window->ui->showcase_all_lay->count(), tiles);
    for (KAbstractDeviceTile *group : qAsConst(window->group_tiles)) {
        for (KAbstractDeviceTile *tile : group->children())
            QVERIFY(!tile->connected);
    }
    QCOMPARE(boxes->texts.size(), 0);

    // Nor does a device whose identity can't be read.
    MemoryProto mute;
    mute.type_id = 10;
    mute.dev_string = QStringLiteral("A-1");
    mute.fail(MemoryProto::ReadMfgNumber);
    plug(mute);
    QVERIFY(window->info_tiles.isEmpty());
    QVERIFY(!model_tile(QStringLiteral("A-1"))->connected);
}

void tst_windowstates::unplug_returns_to_offline_page()
{
    open_offline(QStringLiteral("A-1"));
    plug(a1);
    QCOMPARE(state_name(), QStringLiteral("confc"));
    KDevice *page = window->current_device;
    QCOMPARE(page->fw_version, KVersion(1, 2, 3));

    unplug(a1);
    QCOMPARE(state_name(), QStringLiteral("confn"));
    QCOMPARE(window->current_device, page);
    QCOMPARE(window->ui->workspace->currentWidget(), page->page.data());
    QVERIFY(!window->current_proto);
    QCOMPARE(page->fw_version, KVersion(255, 255, 255));
    QCOMPARE(page->bl_version, KVersion(255, 255, 255));
    QVERIFY(window->info_tiles.isEmpty());
    KAbstractDeviceTile *tile = model_tile(QStringLiteral("A-1"));
    QVERIFY(!tile->connected);
    QCOMPARE(tile->address(), 0xFE);
    QVERIFY(tile->serial_number->isHidden());
    QVERIFY(window->ui->read_eeprom_btn->isHidden());
    QVERIFY(window->ui->device_version->isHidden());
    QVERIFY(!window->ui->back_btn->isHidden());

    // And back again when it returns.
    plug(a1);
    QCOMPARE(state_name(), QStringLiteral("confc"));
    QCOMPARE(boxes->texts.size(), 0);
}

void tst_windowstates::back_returns_to_catalogue()
{
    open_offline(QStringLiteral("A-2"));
    QCOMPARE(window->ui->tabbar_lay->count(), 2); // tab bar and spacer
    back();
    QCOMPARE(state_name(), QStringLiteral("showcase"));
    QCOMPARE(window->ui->device_name->text(), QStringLiteral("Devices"));
    QCOMPARE(window->ui->tabbar_lay->count(), 1);
    QCOMPARE(window->ui->workspace->currentIndex(), 0);
    QVERIFY(!window->ui->exit_btn->isHidden());
    QVERIFY(window->ui->back_btn->isHidden());
}

// A serial line with simulated modules (by default B-102 pages, type 70) at
// the given addresses, open on the window's serial transport.
bool tst_windowstates::open_bus(std::initializer_list<quint8> addresses)
{
    bus = std::make_unique<SimSerialBus>();
    for (quint8 address : addresses)
        bus->add_module(address);
    if (!bus->start())
        return false;
    return window->serial->open_location(bus->port_name(), bus->line_baud());
}

// Polls the bus, one address per beat as the monitor would, until done.
bool tst_windowstates::poll_bus_until(const std::function<bool()> &done)
{
    // Polls as the window's timer would, for as long as a busy machine may
    // need: a simulator thread held back past the host's answer time makes a
    // poll go unanswered, and the next round asks again. A count of rounds
    // would fail on such a machine where the program is right.
    QDeadlineTimer deadline(60 * 1000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents();
        if (done())
            return true;
        window->bus_manager->tick();
    }
    QCoreApplication::processEvents();
    return done();
}

void tst_windowstates::bus_slaves_in_catalogue()
{
    plug(a1);
    // Module 12 joins the line first, module 9 once 12 is shown: the order
    // of connection is then the opposite of the addresses' order, and a poll
    // answer that a busy machine delays can't change it.
    QVERIFY(open_bus({ 12 }));
    bus->configure(12, [](SimBusModule &m) {
        m.type_id = 71;
        m.name = "B-104";
    });
    QVERIFY(poll_bus_until([this]() { return window->info_tiles.size() == 2; }));
    bus->add_module(9);
    QVERIFY(poll_bus_until([this]() { return window->info_tiles.size() == 3; }));

    // The USB device's tile stays on top, bus slaves follow in order of
    // connection, above the catalogue.
    QBoxLayout *lay = window->ui->showcase_lay;
    KConnDevInfoTile *usb = window->info_tiles.at(0);
    KConnDevInfoTile *slave12 = window->info_tiles.at(1);
    KConnDevInfoTile *slave9 = window->info_tiles.at(2);
    QCOMPARE(usb->model, QStringLiteral("A-1"));
    QCOMPARE(slave12->model, QStringLiteral("B-104"));
    QCOMPARE(slave9->model, QStringLiteral("ZVR-460-102"));
    QCOMPARE(lay->indexOf(usb), 0);
    QCOMPARE(lay->indexOf(slave12), 1);
    QCOMPARE(lay->indexOf(slave9), 2);
    QCOMPARE(lay->indexOf(window->ui->scrollArea), 3);

    // The one model of type 70 is taken whatever name the module reports.
    KAbstractDeviceTile *b102 = model_tile(QStringLiteral("B-102"));
    QVERIFY(b102->connected);
    QCOMPARE(b102->address(), 9);
    QCOMPARE(slave9->model_tile, b102);
    QCOMPARE(b102->serial_text(), QStringLiteral("12345678"));
    QCOMPARE(b102->fw_version->text(), QStringLiteral("1.4.9"));
    QVERIFY(!b102->addr_widget->isHidden());
    QVERIFY(b102->bl_version->isHidden());
    QCOMPARE(b102->conn_label->toolTip(), QStringLiteral("Connected to Serial"));
    QCOMPARE(b102->addr_label->pixmap(Qt::ReturnByValue).toImage(),
             QPixmap(QStringLiteral(":/switches/addr9")).toImage());
    QCOMPARE(slave12->addr_label->pixmap(Qt::ReturnByValue).toImage(),
             QPixmap(QStringLiteral(":/switches/addr12")).toImage());
    QCOMPARE(state_name(), QStringLiteral("showcase"));
    QCOMPARE(boxes->texts.size(), 0);

    // The module goes: its tiles go with it, the model tile stays offline.
    bus->remove_module(9);
    QVERIFY(poll_bus_until([this]() { return window->info_tiles.size() == 2; }));
    QVERIFY(!window->info_tiles.contains(slave9));
    QVERIFY(!b102->connected);
    QCOMPARE(b102->address(), 0xFE);
    QVERIFY(b102->addr_widget->isHidden());
}

void tst_windowstates::bus_slave_page_and_second_device()
{
    QVERIFY(open_bus({ 9 }));
    QVERIFY(poll_bus_until([this]() { return window->info_tiles.size() == 1; }));
    KAbstractDeviceTile *b102 = model_tile(QStringLiteral("B-102"));
    QTest::mouseClick(window->info_tiles.first(), Qt::LeftButton);
    QCOMPARE(state_name(), QStringLiteral("confc"));
    QCOMPARE(window->current_proto, static_cast<KProto *>(window->bus_manager));
    QCOMPARE(window->bus_manager->current_address(), 9);

    // The header of a bus slave: address switches and the bus picture, no
    // bootloader.
    Ui::core *ui = window->ui;
    QCOMPARE(ui->device_name->text(), QStringLiteral("Model B-102"));
    QVERIFY(!ui->device_addr->isHidden());
    QCOMPARE(ui->device_addr->pixmap(Qt::ReturnByValue).toImage(),
             QPixmap(QStringLiteral(":/switches/addr9")).toImage());
    QCOMPARE(ui->device_conn->pixmap(Qt::ReturnByValue).toImage(),
             QPixmap(QStringLiteral(":/modbus")).toImage());
    QCOMPARE(ui->device_conn->toolTip(), QStringLiteral("Connected to Serial"));
    QVERIFY(ui->boot_label->isHidden());
    QVERIFY(ui->boot_version->isHidden());
    QCOMPARE(ui->device_version->text(), QStringLiteral("1.4.9"));
    QCOMPARE(ui->mfg_number->text(), QStringLiteral("12345678"));
    QVERIFY(!ui->read_eeprom_btn->isHidden());

    // After a firmware upgrade the identity is read again from this module,
    // not from a USB device (there is none).
    bus->configure(9, [](SimBusModule &m) {
        m.fw_version = QByteArray("\x01\x05\x00", 3);
        m.serial = QByteArray("\x00\x00\x00\x07", 4);
    });
    window->state->OnFirmwareUpgrade();
    QCOMPARE(ui->device_version->text(), QStringLiteral("1.5.0"));
    QCOMPARE(ui->mfg_number->text(), QStringLiteral("00000007"));
    QCOMPARE(b102->fw_version->text(), QStringLiteral("1.5.0"));
    QCOMPARE(window->info_tiles.first()->serial_text(), QStringLiteral("00000007"));
    QCOMPARE(window->current_device->fw_version, KVersion(1, 5, 0));
    QCOMPARE(window->current_device->serial, quint32(7));

    // A second module of the same model gets a tile of its own right after
    // the first, shown only while the group is unfolded; no box, same page.
    bus->add_module(10);
    bus->configure(10, [](SimBusModule &m) { m.serial = QByteArray("\x00\x00\x00\x2A", 4); });
    QVERIFY(poll_bus_until([this]() { return window->info_tiles.size() == 2; }));
    QCOMPARE(state_name(), QStringLiteral("confc"));
    QCOMPARE(boxes->texts.size(), 0);
    KAbstractDeviceTile *group = b102->mother;
    QCOMPARE(group->children().size(), 3);
    KAbstractDeviceTile *extra = group->children().last();
    QVERIFY(extra->extra);
    QVERIFY(extra->connected);
    QCOMPARE(extra->address(), 10);
    QCOMPARE(extra->serial_text(), QStringLiteral("00000042"));
    QCOMPARE(extra->isHidden(), !group->expanded());
    QBoxLayout *list = ui->showcase_all_lay;
    QCOMPARE(list->indexOf(extra), list->indexOf(b102) + 1);
    QCOMPARE(window->info_tiles.last()->model_tile, extra);

    // The second module goes: its tile goes, the page stays connected.
    QPointer<KAbstractDeviceTile> gone(extra);
    bus->remove_module(10);
    QVERIFY(poll_bus_until([this]() { return window->info_tiles.size() == 1; }));
    // Deleted from the event loop: the detach may come inside its click.
    QVERIFY(gone && gone->isHidden());
    QTRY_VERIFY(!gone);
    QCOMPARE(group->children().size(), 2);
    QCOMPARE(state_name(), QStringLiteral("confc"));

    // The module of the open page goes: back to the offline page.
    bus->remove_module(9);
    QVERIFY(poll_bus_until([this]() { return window->info_tiles.isEmpty(); }));
    QCOMPARE(state_name(), QStringLiteral("confn"));
    QVERIFY(!window->current_proto);
    QCOMPARE(window->current_device->fw_version, KVersion(255, 255, 255));
    QVERIFY(ui->device_addr->isHidden());
}

void tst_windowstates::upgrade_of_second_module_shows_on_its_tile()
{
    // Two modules of one model report the same identity string; the page of
    // the second is open when its firmware changes.
    QVERIFY(open_bus({ 9, 10 }));
    QVERIFY(poll_bus_until([this]() { return window->info_tiles.size() == 2; }));
    KAbstractDeviceTile *b102 = model_tile(QStringLiteral("B-102"));
    KConnDevInfoTile *second = nullptr;
    for (KConnDevInfoTile *info : qAsConst(window->info_tiles)) {
        if (info->model_tile->address() == 10)
            second = info;
    }
    QVERIFY(second);
    KAbstractDeviceTile *extra = second->model_tile;
    QVERIFY(extra->extra);
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(state_name(), QStringLiteral("confc"));
    QCOMPARE(window->bus_manager->current_address(), 10);

    bus->configure(10, [](SimBusModule &m) {
        m.fw_version = QByteArray("\x01\x05\x00", 3);
        m.serial = QByteArray("\x00\x00\x00\x07", 4);
    });
    window->state->OnFirmwareUpgrade();
    QCOMPARE(window->ui->mfg_number->text(), QStringLiteral("00000007"));
    QCOMPARE(extra->fw_version->text(), QStringLiteral("1.5.0"));
    QCOMPARE(extra->serial_text(), QStringLiteral("00000007"));
    QCOMPARE(second->serial_text(), QStringLiteral("00000007"));
    // The first module's tile still shows the first module.
    QCOMPARE(b102->address(), 9);
    QCOMPARE(b102->fw_version->text(), QStringLiteral("1.4.9"));
    QCOMPARE(b102->serial_text(), QStringLiteral("12345678"));
}

// Counts the tiles that were shown as windows of their own.
class TileWindowSpy : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *tile = qobject_cast<KAbstractDeviceTile *>(watched);
        if (tile && event->type() == QEvent::Show && tile->isWindow())
            ++shown;
        return false;
    }
    int shown = 0;
};

void tst_windowstates::extra_tile_in_unfolded_group()
{
    QVERIFY(open_bus({ 9 }));
    QVERIFY(poll_bus_until([this]() { return window->info_tiles.size() == 1; }));
    KAbstractDeviceTile *b102 = model_tile(QStringLiteral("B-102"));
    KAbstractDeviceTile *group = b102->mother;
    QTest::mouseClick(group, Qt::LeftButton);
    QVERIFY(group->expanded());

    TileWindowSpy spy;
    qApp->installEventFilter(&spy);
    bus->add_module(10);
    QVERIFY(poll_bus_until([this]() { return window->info_tiles.size() == 2; }));
    qApp->removeEventFilter(&spy);
    KAbstractDeviceTile *extra = group->children().last();
    QVERIFY(extra->extra);
    QCOMPARE(extra->window(), static_cast<QWidget *>(window));
    // The new tile appears in the unfolded list, never on the desktop.
    QCOMPARE(spy.shown, 0);
    QTRY_VERIFY(extra->isVisible());

    QTest::mouseClick(group, Qt::LeftButton);
    QVERIFY(extra->isHidden());
}

void tst_windowstates::select_with_failing_identity_read()
{
    // The device stops telling its firmware version and serial number after
    // it was tied to its tile: its page still opens connected, with what was
    // read.
    MemoryProto device;
    device.type_id = 10;
    device.dev_string = QStringLiteral("A-1");
    device.fw_version = KVersion(1, 2, 3);
    device.bl_version = KVersion(0, 9, 1);
    device.mfg_number = 4711;
    plug(device);
    QCOMPARE(window->info_tiles.size(), 1);
    device.fail(MemoryProto::ReadFwVersion);
    device.fail(MemoryProto::ReadMfgNumber);
    QTest::mouseClick(window->info_tiles.first(), Qt::LeftButton);
    QCOMPARE(state_name(), QStringLiteral("confc"));
    QCOMPARE(window->current_proto, static_cast<KProto *>(&device));
    QCOMPARE(window->ui->device_name->text(), QStringLiteral("Model A-1"));
    QCOMPARE(window->ui->device_version->text(), QStringLiteral("NA"));
    QCOMPARE(window->ui->boot_version->text(), QStringLiteral("0.9.1"));
    QCOMPARE(window->ui->mfg_number->text(), QStringLiteral("00000000"));
    QCOMPARE(window->current_device->serial, quint32(0));
    QVERIFY(!window->ui->read_eeprom_btn->isHidden());
}

QTEST_MAIN(tst_windowstates)
#include "tst_windowstates.moc"
