#ifndef KDEVICE_H
#define KDEVICE_H

#include "kcommon_global.h"
#include "kversion.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QByteArray>

class QIODevice;
class QProgressBar;
class QPropertyAnimation;
class QTabBar;
class QWidget;
class KProto;
class KConfigNode;

// One configurable device model with its page. The program keeps one object
// per model for its whole run and drives every device action through the
// virtual operations below, by way of the public doors that build the page
// first; plug-ins implement them. Their order and the field order are part
// of the plug-in contract.
class KCOMMON_EXPORT KDevice : public QObject
{
    Q_OBJECT
public:
    explicit KDevice(int type_id);
    ~KDevice() override;

    virtual QString model_name() = 0;
    virtual QString display_name() = 0;
    virtual QString model_description() = 0;
    virtual QString model_picture() = 0;
    virtual QStringList firmware_filters();
    virtual QStringList config_filters();

protected:
    virtual bool can_save_config();
    virtual bool can_open_config();
    virtual bool can_reset_defaults();
    virtual bool has_advanced();
    virtual bool can_compare_file();
    virtual bool can_compare_device();
    virtual bool can_write_device();
    virtual bool can_read_device();
    virtual bool can_upgrade();
    virtual bool can_set_serial();
    virtual bool can_write_dump();
    virtual bool can_read_dump();
    virtual int tools_tab_index();

    // The hooks read and set the page's editors: the walks of the page's
    // own operations call them, outside code through the doors below.
    virtual bool value_from_widget(QWidget *editor, int param_index, float *value);
    virtual bool value_to_widget(QWidget *editor, int param_index, float *value, bool compare);

public:
    virtual void set_progress_bar(QProgressBar *bar);

protected:
    // Run by set_version and set_serial on a built page, or by its build.
    virtual void version_changed(const KVersion &version, bool bootloader);
    virtual void serial_changed(const quint32 &serial);

public:
    virtual bool is_type(qint8 type_id);

protected:
    virtual bool reset_defaults(bool) = 0;
    virtual void toggle_advanced();
    virtual bool read_cfg_from_device(KProto *proto) = 0;
    virtual bool write_eeprom(KProto *proto) = 0;
    // True when the file was taken into the page.
    virtual bool load_config(const QByteArray &text) = 0;
    virtual bool save_config(QByteArray &out) = 0;
    virtual bool compare_file(QIODevice *file) = 0;
    virtual bool compare_to_device(KProto *proto) = 0;
    virtual void end_compare(bool comparing) = 0;
    virtual bool upgrade(KProto *proto, QByteArray &file) = 0;
    virtual bool set_serial_number(KProto *proto, const char *digits);

public:
    // A page may make its widgets only when it is first opened, and the
    // operations above expect them. So every way in from outside the page
    // (the window, a model line's helper, a test) goes through these: each
    // builds the page, then runs the operation. The page's own code, which
    // runs on a built page, calls the operations themselves.
    bool run_reset_defaults(bool ask);
    void run_toggle_advanced();
    bool run_read_cfg_from_device(KProto *proto);
    bool run_write_eeprom(KProto *proto);
    bool run_load_config(const QByteArray &text);
    bool run_save_config(QByteArray &out);
    bool run_compare_file(QIODevice *file);
    bool run_compare_to_device(KProto *proto);
    void run_end_compare(bool comparing);
    bool run_upgrade(KProto *proto, QByteArray &file);
    bool run_set_serial_number(KProto *proto, const char *digits);
    bool ask_has_advanced();
    int ask_tools_tab_index();
    bool ask_can_save_config();
    bool ask_can_open_config();
    bool ask_can_reset_defaults();
    bool ask_can_compare_file();
    bool ask_can_compare_device();
    bool ask_can_write_device();
    bool ask_can_read_device();
    bool ask_can_upgrade();
    bool ask_can_set_serial();
    bool ask_can_write_dump();
    bool ask_can_read_dump();
    // The transfer functors' way to the value hooks.
    bool run_value_from_widget(QWidget *editor, int param_index, float *value);
    bool run_value_to_widget(QWidget *editor, int param_index, float *value, bool compare);

    // Builds the page's widgets if the page put that off (defer_build) and has
    // not built yet: runs build() once, with this object's signals blocked so
    // that the defaults a build puts into the editors never reach the window
    // as a user's change, then hands the page the versions and serial number
    // it was given meanwhile. The window calls it before it shows the page,
    // and each door above before its operation. Does nothing for a page
    // built in its constructor, and nothing when called from within build().
    void ensure_built();
    // False only for a page that deferred its build and has not built yet.
    bool is_built() const { return build_state != BuildDeferred; }

    KVersion version(bool bootloader) const;
    void set_animation(QPropertyAnimation *animation);
    void set_version(const KVersion &version, bool bootloader);
    void set_serial(const quint32 &serial);

    void show_progress_text(const QString &text);
    void set_progress(int value);
    void set_progress_max(int maximum);
    void step_progress(int delta);
    void play_progress_animation();

    static QString device_section(bool compact);
    bool check_file_type(KConfigNode *root);
    void report_error(QString &text, const QString &title = QString());
    static QString wrong_type_text();
    void report_upgrade_result(bool ok);
    static QStringList default_config_filters();

    // The common firmware upload: container check, image choice by firmware
    // kind, chunked packets.
    bool upgrade_firmware(KProto *proto, const QByteArray &file, quint16 chunk,
                          bool length_byte, bool skip_blank);
    // Deciphers the firmware file in place, then runs upgrade_firmware. Defined
    // by the plug-in framework, which holds each plug-in's firmware key; hidden,
    // so every plug-in calls its own copy and never deciphers under another's key.
    Q_DECL_HIDDEN bool upgrade_enciphered_firmware(KProto *proto, QByteArray &file, quint16 chunk,
                                                   bool length_byte, bool skip_blank);

    // Reads an unsigned decimal number as the serial-number command does:
    // leading blanks skipped, digits up to the first other character, no
    // digit gives 0, anything above 4294967295 gives 4294967295.
    static quint32 parse_serial_digits(const char *digits);

    QProgressBar *progress_bar = nullptr;
    QPropertyAnimation *animation = nullptr;
    QPointer<QWidget> page;
    quint32 serial = 0;
    KVersion fw_version;
    KVersion bl_version;
    QString device_title;
    int type_id;
    QPointer<QTabBar> tab_bar;

signals:
    void modified();

protected:
    // Adds a tab for the page's next tab widget; the build adds them in order.
    int add_tab(const QString &text);

    // A page that builds its widgets when first opened calls this in its
    // constructor, which then sets only what registration and device matching
    // ask (type id, names, pictures), and overrides build() with the rest.
    void defer_build();
    // The rest of a deferring page's construction: forms, tabs, defaults,
    // pictures. Runs once, from ensure_built(). New virtual operations go
    // last, after those the program calls through.
    virtual void build();
    // Runs once, right after build(), on the page as a fresh page of its
    // model shows: what that page holds is what it gives later for the
    // settings a configuration file leaves out.
    virtual void fresh_page_built();

private:
    // This page, built first: the doors' way to their operation.
    KDevice *built();

    enum BuildState : quint8 { Built, BuildDeferred, Building };
    BuildState build_state = Built;
    // What set_version and set_serial stored before the build; their hooks
    // run when the page builds.
    bool pending_firmware = false;
    bool pending_bootloader = false;
    bool pending_serial = false;
};

#endif // KDEVICE_H
