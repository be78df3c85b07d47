#ifndef CORE_H
#define CORE_H

#include "hidport.h"
#include "kfilechooser.h"
#include "kpluginloader.h"
#include "kserialmonitor.h"
#include "kversion.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRect>
#include <QSettings>
#include <functional>
#include <memory>

class QLayout;
class QTabBar;
class QTimer;
class KDevice;
class KProto;
class KUsbHid;
class KSerial;
class KPelmory;
class KTarvo;
class KMultidevManager;
class KAbstractDeviceTile;
class KConnDevInfoTile;
class KCoreStateInterface;
class KCoreStateShowcase;
class KCoreStateConfN;
class KCoreStateConfC;
class KDeviceInterface;
class KInputGuard;
class KPrivateCopy;
class tile_adjuster;

namespace Ui {
class core;
}

// The main window. It owns the communication objects (transports, monitors,
// endpoints), the window states and the settings, and forwards every event to
// the state in force. The window states and the catalogue code reach the
// members below directly; they are the window's working data.
class core : public QMainWindow, public KPluginLoader
{
    Q_OBJECT

public:
    // Codes of find_model_device and find_model_tile.
    enum MatchResult { MatchByType = 0, MatchByName = 1, MatchNone = 2, MatchAmbiguous = 3 };

    // Where the window finds its devices: the system's USB HID access and
    // serial port list unless a test gives simulated ones.
    struct Links
    {
        std::shared_ptr<HidPort> hid_port;
        KSerialMonitor::PortSource serial_ports;
    };

    explicit core(const QRect &start, QWidget *parent = nullptr, const Links &links = Links());
    ~core() override;

    // --- settings (zvrcfg.ini, group "ZVR_Config") ---
    bool set_read_from_connected(bool value);
    bool set_min_size(bool value);
    bool set_english(bool value);
    // The warning box of a failed setting write, with the system's reason.
    void report_settings_error();
    // Renames translations/ru to ru_ (english) or back, in the program folder.
    static void switch_translations(bool english);
    // The USB ids of the supported device; false when either setting is
    // missing or not a hexadecimal number.
    bool usb_ids(quint16 *vendor_id, quint16 *product_id);

    // --- busy indication ---
    // start_progress begins a device or file operation: bar shown, wait cursor,
    // action buttons, tiles, port chooser, the open page and its tab bar
    // disabled (so no edit reaches the page meanwhile), the user's input to
    // the window dropped, window close refused, bus polling paused.
    // end_progress ends it: input still queued from meanwhile dropped too, bar
    // at its maximum (hidden 2000 ms later, cursor restored then), controls
    // enabled again, and the attaches and detaches that arrived meanwhile are
    // applied in order from the event loop, once the caller has returned.
    void start_progress();
    void end_progress();
    bool is_busy() const { return busy; }
    // Runs action now, or, while an operation runs or held events still
    // wait, after them (in the order of arrival). For events from outside
    // that must not interleave with a device operation, such as a change of
    // the serial port list.
    void call_when_idle(const std::function<void()> &action);

    // --- device identity (address 0xFF: direct device, 8..15: bus slave) ---
    bool read_device_specs(quint8 address, int *type_id, QString *name,
                           KVersion *fw_version, KVersion *bl_version, quint32 *serial);
    void show_device_header(quint8 address, const QString &caption, const KVersion &fw_version,
                            const KVersion &bl_version, const quint32 &serial);

    // --- catalogue: plug-in registration and device matching ---
    void plugin_loaded(QObject *instance) override;
    // first_type: the type id of the plug-in's first model; -1 without one.
    KAbstractDeviceTile *make_group_tile(KDeviceInterface *plugin, int first_type);
    KAbstractDeviceTile *make_device_tile(KDevice *device);
    KAbstractDeviceTile *fill_model_tile(KDevice *device, int address);
    void add_model_tile(KDevice *device, KAbstractDeviceTile *group);
    // Shows a model's page in the workspace, building it and putting it there
    // on first use.
    void open_page(KDevice *device);
    bool find_group_tile(int type_id, KAbstractDeviceTile **group);
    int find_model_device(int type_id, const QString &identity, KDevice **device);
    int find_model_tile(int type_id, const QString &identity, KAbstractDeviceTile **tile);
    void remove_connected_tiles(quint8 address);
    void insert_info_tile(KConnDevInfoTile *info);

    // Applies a state operation's result: stores it and lets it paint the window.
    void set_state(KCoreStateInterface *next);

    // --- actions guarded against unsaved changes ---
    bool check_unsaved();

    // --- files: configuration, firmware, serial number, dumps ---
    // Lets the user pick a configuration file, reads it and checks its older
    // check sum; what was read, or null.
    std::unique_ptr<KPrivateCopy> open_config_file(int *type_id);
    // The device an action is meant for: page, endpoint, address (0xFF
    // direct, 8..15 bus slave, 0xFE none) and how often that address has
    // detached. Taken before a modal dialog and compared after it, since
    // devices come and go while the dialog is open.
    struct ActionTarget
    {
        KDevice *device = nullptr;
        KProto *proto = nullptr;
        int address = 0xFE;
        quint64 detaches = 0;
        bool operator==(const ActionTarget &other) const
        {
            return device == other.device && proto == other.proto && address == other.address
                    && detaches == other.detaches;
        }
    };
    ActionTarget action_target() const;
    void binary_file(bool read);
    // Asks the user for file names. The program's default runs a file dialog;
    // tests put their own answers in its place.
    KFileChooser file_chooser = show_file_dialog;

    // Members, in the order the window's code expects them.
    bool compare_active = false;
    bool compare_mode = false;
    bool is_modified = false;
    bool read_from_connected = false;
    bool min_size = false;
    bool english = false;
    Ui::core *ui = nullptr;
    QTimer *pbar_timer = nullptr;
    QPropertyAnimation pbar_animation;
    KUsbHid *usb = nullptr;
    KSerial *serial = nullptr;
    KSerialMonitor *serial_monitor = nullptr;
    KPelmory *pelmory = nullptr;
    KTarvo *tarvo = nullptr;
    KProto *direct_proto = nullptr;
    KMultidevManager *bus_manager = nullptr;
    KProto *current_proto = nullptr;
    KDevice *current_device = nullptr;
    QList<KDevice *> devices;
    QList<KAbstractDeviceTile *> group_tiles;
    QList<KConnDevInfoTile *> info_tiles;
    tile_adjuster *adjuster = nullptr;
    KCoreStateInterface *state = nullptr;
    KCoreStateShowcase *showcase_state = nullptr;
    KCoreStateConfN *confn_state = nullptr;
    KCoreStateConfC *confc_state = nullptr;
    KConnDevInfoTile *current_info_tile = nullptr;
    QSettings settings;
    // Why the last setting write failed; empty after one that succeeded.
    QString settings_error;

public slots:
    void finalInit();
    void proto_attached(KProto *proto);
    void proto_detached(KProto *proto);
    void tile_clicked(KAbstractDeviceTile *tile);
    void read_eeprom_click();
    void write_eeprom_click();
    void read_config_click();
    void write_config_click();
    void compare_click();
    void compare_file_click();
    void compare_device_click();
    void exit_btn_click();
    void back_btn_click();
    void settings_btn_click();
    void advanced_btn_click();
    void reset_defaults_btn_click();
    void upgrade_btn_click();
    void set_number_btn_click();
    void read_bin_file_btn_click();
    void write_bin_file_btn_click();
    void pbar_changed(int value);
    void pbar_timeout();
    void adjust_to_show();
    void adjust_to_hide();
    void modified();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void create_communication(const Links &links);
    void setup_connections();
    void setup_communication();
    void start_usb_monitor();
    void read_settings();
    bool store_setting(const QString &key, bool value);
    void attach_now(KProto *proto);
    void detach_now(KProto *proto);
    // The serial bus slave at a bus address, or null; the bus address of an
    // endpoint that is a bus slave, or -1.
    KProto *bus_slave(quint8 address) const;
    int bus_slave_address(KProto *proto) const;
    bool is_bus_manager(QObject *object) const;
    void set_controls_enabled(bool enabled);
    // Disables the current page's tab bar while an operation runs (true) and
    // enables it again afterwards (false).
    void hold_tab_bar(bool hold);
    void drop_tile(QWidget *tile, QLayout *list);

    // Applies the held events from the event loop, never inside the stack
    // of the operation that held them.
    void schedule_held();
    void apply_held();

    bool busy = false;
    KInputGuard *input_guard = nullptr;
    bool cursor_set = false;
    bool port_list_held = false;
    bool held_scheduled = false;
    QPointer<QTabBar> held_tab_bar;
    // Detaches seen per address, for ActionTarget.
    QHash<int, quint64> detach_count;
    QList<std::function<void()>> held;
};

#endif // CORE_H
