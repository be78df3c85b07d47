/*
 * Base of a device's settings page. It answers the window's capability questions with defaults,
 * keeps the versions and serial number the window reports, and drives an optional progress bar and
 * animation. A page may defer its widget build; while it is deferred, set_version and set_serial
 * only store values and mark them pending. Every run_ and ask_ entry point goes through built(),
 * which builds a deferred page with its signals blocked and then replays the pending hooks.
 */
#include "kdevice.h"
#include "kproto.h"
#include "ktabbarfit.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVariant>
#include <QWidget>

#include <cctype>
#include <limits>

// The tab bar is created without a parent, so the destructor deletes it unless it is already gone.
KDevice::KDevice(int type_id)
    : QObject(nullptr)
    , device_title(tr("Device settings"))
    , type_id(type_id)
{
    tab_bar = new KTabBarFit();
    tab_bar->setDrawBase(false);
}

KDevice::~KDevice()
{
    // Once the program has put them into its window, the window may already
    // have destroyed them; the guarded pointers tell.
    delete page.data();
    delete tab_bar.data();
}

QStringList KDevice::firmware_filters()
{
    return QStringList() << tr("ZVR firmware (*.fw)");
}

// Defaults for a page that offers nothing but resetting to defaults, with no tools tab index;
// subclasses override what they support.
QStringList KDevice::config_filters() { return default_config_filters(); }
bool KDevice::can_save_config() { return false; }
bool KDevice::can_open_config() { return false; }
bool KDevice::can_reset_defaults() { return true; }
bool KDevice::has_advanced() { return false; }
bool KDevice::can_compare_file() { return false; }
bool KDevice::can_compare_device() { return false; }
bool KDevice::can_write_device() { return false; }
bool KDevice::can_read_device() { return false; }
bool KDevice::can_upgrade() { return false; }
bool KDevice::can_set_serial() { return false; }
bool KDevice::can_write_dump() { return false; }
bool KDevice::can_read_dump() { return false; }
int KDevice::tools_tab_index() { return -1; }

// The default converters report success and leave both *value and the editor untouched.
bool KDevice::value_from_widget(QWidget *, int, float *)
{
    return true;
}

bool KDevice::value_to_widget(QWidget *, int, float *, bool)
{
    return true;
}

void KDevice::set_progress_bar(QProgressBar *bar)
{
    progress_bar = bar;
}

void KDevice::version_changed(const KVersion &, bool)
{
}

void KDevice::serial_changed(const quint32 &)
{
}

// The id is widened to int, so a type_id outside -128 to 127 never matches.
bool KDevice::is_type(qint8 id)
{
    return int(id) == type_id;
}

void KDevice::toggle_advanced()
{
}

// Skips leading spaces and tabs, then reads digits up to the first other character. " 123abc"
// gives 123, and null, "" or "abc" give 0. Past 4294967295 the running value is pinned at limit +
// 1, so the next step still fits in 64 bits, and the result clamps to 4294967295.
quint32 KDevice::parse_serial_digits(const char *digits)
{
    if (!digits)
        return 0;
    const char *p = digits;
    while (*p == ' ' || *p == '\t')
        ++p;
    quint64 number = 0;
    const quint64 limit = std::numeric_limits<quint32>::max();
    for (; *p >= '0' && *p <= '9'; ++p) {
        number = number * 10 + quint64(*p - '0');
        if (number > limit)
            number = limit + 1; // keeps growing no further, clamped below
    }
    return number > limit ? quint32(limit) : quint32(number);
}

// Fails only for a null proto or a failed write; digits that don't parse write 0.
bool KDevice::set_serial_number(KProto *proto, const char *digits)
{
    if (!proto)
        return false;
    return proto->write_mfg_number(parse_serial_digits(digits));
}

// The assertion holds in debug builds only. The call returns -1 once the tab bar is gone.
int KDevice::add_tab(const QString &text)
{
    // Tabs come from the build, in its order; one added before it would
    // stand in front of the page's own.
    Q_ASSERT(is_built());
    return tab_bar ? tab_bar->addTab(text) : -1;
}

KVersion KDevice::version(bool bootloader) const
{
    return bootloader ? bl_version : fw_version;
}

void KDevice::set_animation(QPropertyAnimation *anim)
{
    animation = anim;
}

// The value is stored in every state; only the hook waits, and during Building it runs at once.
void KDevice::set_version(const KVersion &v, bool bootloader)
{
    if (bootloader)
        bl_version = v;
    else
        fw_version = v;
    // The window tells every model of a connected device its identity, opened
    // or not; a page without its widgets keeps it for its build.
    if (build_state == BuildDeferred) {
        (bootloader ? pending_bootloader : pending_firmware) = true;
        return;
    }
    version_changed(v, bootloader);
}

// Follows the same deferral as set_version, for the serial number.
void KDevice::set_serial(const quint32 &value)
{
    serial = value;
    if (build_state == BuildDeferred) {
        pending_serial = true;
        return;
    }
    serial_changed(value);
}

// Only a built page can be deferred; a page that is already deferred or mid-build is left as it
// is.
void KDevice::defer_build()
{
    if (build_state == Built)
        build_state = BuildDeferred;
}

void KDevice::build()
{
}

void KDevice::fresh_page_built()
{
}

namespace {
// Set on a page once fresh_page_built has run.
const char *const fresh_noted = "fresh_page_noted";
} // namespace

// The dynamic property makes fresh_page_built run once per page, whichever path gets there first.
// The state is Building while build runs, and the blocker lasts to the end, so build,
// fresh_page_built and the replayed hooks emit no signals.
void KDevice::ensure_built()
{
    if (build_state == Built && !property(fresh_noted).toBool()) {
        // A page built in its constructor is as fresh when the first way in
        // reaches it as a page building here is: none has run before.
        setProperty(fresh_noted, true);
        fresh_page_built();
    }
    if (build_state != BuildDeferred)
        return;
    build_state = Building;
    const QSignalBlocker quiet(this);
    build();
    build_state = Built;
    setProperty(fresh_noted, true);
    fresh_page_built();
    // In the order the window sets them: firmware, bootloader, serial number.
    // Only the last value of each was kept, which is what the page shows.
    if (pending_firmware)
        version_changed(fw_version, false);
    if (pending_bootloader)
        version_changed(bl_version, true);
    if (pending_serial)
        serial_changed(serial);
    // Clearing the flags means that a later defer and rebuild replays only values set after it.
    pending_firmware = pending_bootloader = pending_serial = false;
}

// Every wrapper below calls this first, so the virtual it then calls acts on a built page.
KDevice *KDevice::built()
{
    ensure_built();
    return this;
}

bool KDevice::run_reset_defaults(bool ask) { return built()->reset_defaults(ask); }
void KDevice::run_toggle_advanced() { built()->toggle_advanced(); }
bool KDevice::run_read_cfg_from_device(KProto *proto) { return built()->read_cfg_from_device(proto); }
bool KDevice::run_write_eeprom(KProto *proto) { return built()->write_eeprom(proto); }
bool KDevice::run_load_config(const QByteArray &text) { return built()->load_config(text); }
bool KDevice::run_save_config(QByteArray &out) { return built()->save_config(out); }
bool KDevice::run_compare_file(QIODevice *file) { return built()->compare_file(file); }
bool KDevice::run_compare_to_device(KProto *proto) { return built()->compare_to_device(proto); }
void KDevice::run_end_compare(bool comparing) { built()->end_compare(comparing); }
bool KDevice::run_upgrade(KProto *proto, QByteArray &file) { return built()->upgrade(proto, file); }
bool KDevice::run_set_serial_number(KProto *proto, const char *digits)
{
    return built()->set_serial_number(proto, digits);
}
bool KDevice::ask_has_advanced() { return built()->has_advanced(); }
int KDevice::ask_tools_tab_index() { return built()->tools_tab_index(); }
bool KDevice::ask_can_save_config() { return built()->can_save_config(); }
bool KDevice::ask_can_open_config() { return built()->can_open_config(); }
bool KDevice::ask_can_reset_defaults() { return built()->can_reset_defaults(); }
bool KDevice::ask_can_compare_file() { return built()->can_compare_file(); }
bool KDevice::ask_can_compare_device() { return built()->can_compare_device(); }
bool KDevice::ask_can_write_device() { return built()->can_write_device(); }
bool KDevice::ask_can_read_device() { return built()->can_read_device(); }
bool KDevice::ask_can_upgrade() { return built()->can_upgrade(); }
bool KDevice::ask_can_set_serial() { return built()->can_set_serial(); }
bool KDevice::ask_can_write_dump() { return built()->can_write_dump(); }
bool KDevice::ask_can_read_dump() { return built()->can_read_dump(); }

bool KDevice::run_value_from_widget(QWidget *editor, int param_index, float *value)
{
    return built()->value_from_widget(editor, param_index, value);
}

bool KDevice::run_value_to_widget(QWidget *editor, int param_index, float *value, bool compare)
{
    return built()->value_to_widget(editor, param_index, value, compare);
}

// Without a bar nothing happens. repaint draws at once, even while the caller keeps the event loop
// busy.
void KDevice::show_progress_text(const QString &text)
{
    if (!progress_bar)
        return;
    progress_bar->setFormat(text);
    progress_bar->setTextVisible(true);
    progress_bar->repaint();
}

void KDevice::set_progress(int value)
{
    if (!progress_bar)
        return;
    progress_bar->setValue(value);
    progress_bar->repaint();
}

void KDevice::set_progress_max(int maximum)
{
    if (!progress_bar)
        return;
    progress_bar->setMaximum(maximum);
    progress_bar->repaint();
}

// Pending events run for up to 10 ms on each step, with or without a bar.
void KDevice::step_progress(int delta)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!progress_bar)
        return;
    progress_bar->setValue(progress_bar->value() + delta);
    progress_bar->repaint();
}

// Moves the bar from minimum to maximum over 2 s and waits in a local loop that ignores user
// input. The loop runs only if the animation did not stop at once, since otherwise nothing would
// quit it.
void KDevice::play_progress_animation()
{
    if (!animation || !progress_bar)
        return;
    animation->setTargetObject(progress_bar);
    animation->setPropertyName("value");
    animation->setDuration(2000);
    animation->setStartValue(progress_bar->minimum());
    animation->setEndValue(progress_bar->maximum());
    QEventLoop loop;
    connect(animation, &QAbstractAnimation::finished, &loop, &QEventLoop::quit);
    animation->start();
    if (animation->state() != QAbstractAnimation::Stopped)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QString KDevice::device_section(bool compact)
{
    // Compact gives "[Device]", otherwise "[ Device ]".
    const char *pattern = compact ? "[%1]" : "[ %1 ]";
    return QString::fromLatin1(pattern).arg(QStringLiteral("Device"));
}

QString KDevice::wrong_type_text()
{
    return tr("File corresponds to another type of device");
}

// Appends '!' to the caller's own text, shows it on the bar and blocks in a modal box. A null
// title becomes "Error", while an empty non-null one is used as given.
void KDevice::report_error(QString &text, const QString &title)
{
    text += QLatin1Char('!');
    show_progress_text(text);
    QMessageBox box(QMessageBox::Critical, title.isNull() ? tr("Error") : title, text,
                    QMessageBox::Ok);
    box.exec();
}

// Success only updates the bar text; failure goes through report_error and its modal box.
void KDevice::report_upgrade_result(bool ok)
{
    if (ok) {
        show_progress_text(tr("Firmware upgraded successfully"));
        return;
    }
    QString text = tr("Firmware upgrade failed");
    report_error(text);
}

// The list that config_filters returns unless a subclass overrides it.
QStringList KDevice::default_config_filters()
{
    return QStringList() << tr("Configuration (*.cfg)") << tr("All files (*.*)");
}
