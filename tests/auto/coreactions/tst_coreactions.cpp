// The window's action buttons and file front ends, driven through the main
// window with the test plug-in's pages, in-memory devices, files in a
// temporary folder, and file dialogs and message boxes answered by the test.
#include "core.h"
#include "ui_core.h"

#include "appglobals.h"
#include "filebounds.h"
#include "kabstractdevicetile.h"
#include "kconndevinfotile.h"
#include "kbitwidget.h"
#include "kchosenfile.h"
#include "kdevice.h"
#include "kfixablecombobox.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "kpelmory.h"
#include "kusbhid.h"
#include "permissionsenforced.h"
#include "simpelmorydevice.h"
#include "simusblink.h"
#include "tnumberdialog.h"
#include "usbmainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPasswordDigestor>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QThread>
#include <QWaitCondition>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const int act100_type = 120;

// A device that answers like MemoryProto and runs a hook inside the first
// configuration read, while the window's operation is under way.
class HookedDevice : public MemoryProto
{
public:
    bool read_cfg_block(quint16 address, QByteArray *data) override
    {
        if (during_read) {
            auto hook = during_read;
            during_read = nullptr;
            hook();
        }
        return MemoryProto::read_cfg_block(address, data);
    }
    bool write_firmware(const QByteArray &packet) override
    {
        if (!MemoryProto::write_firmware(packet))
            return false;
        // The new firmware reports its own version from now on.
        fw_version = version_after_upgrade;
        return true;
    }

    std::function<void()> during_read;
    KVersion version_after_upgrade = KVersion(2, 0, 0);
};

QString hash_line(const QString &password)
{
    const QByteArray salt = QByteArray::fromHex("0123456789abcdef0123456789abcdef");
    const QByteArray hash = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), salt, 100000, 32);
    return QStringLiteral("pbkdf2-sha256$100000$%1$%2")
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

QByteArray read_file(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool write_file(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Another program's end of a named pipe: fed some bytes and held open, or,
// with nothing to feed, not opened at all. A window that opens the pipe waits
// for a writer, and one that reads it waits while the writer stays; so that
// such a window fails the test instead of hanging it, the writer gives up
// after a while and ends the pipe, again and again until it is stopped.
class PipeWriter : public QThread
{
public:
    PipeWriter(const QString &path, const QByteArray &feed) : path(QFile::encodeName(path))
    {
        if (!feed.isEmpty()) {
            // Never waits: a writer that reads as well needs no reader.
            fd = ::open(this->path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0 && ::write(fd, feed.constData(), size_t(feed.size())) != feed.size()) {
                ::close(fd);
                fd = -1;
            }
        }
        start();
    }
    ~PipeWriter() override
    {
        {
            QMutexLocker lock(&mutex);
            stopping = true;
            wake.wakeAll();
        }
        wait();
        if (fd >= 0)
            ::close(fd);
    }

    // True when something waited on the pipe long enough for the writer to
    // give up.
    bool released()
    {
        QMutexLocker lock(&mutex);
        return gave_up;
    }
    // Bytes fed and not read; -1 once the writer has given up.
    int unread()
    {
        QMutexLocker lock(&mutex);
        int count = -1;
        if (fd < 0 || ::ioctl(fd, FIONREAD, &count) != 0)
            return -1;
        return count;
    }

protected:
    void run() override
    {
        QMutexLocker lock(&mutex);
        // Far beyond what a window that leaves the pipe alone takes.
        QDeadlineTimer patience(10000);
        while (!stopping && !patience.hasExpired())
            wake.wait(&mutex, patience);
        if (stopping)
            return;
        gave_up = true;
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
        // A reader waiting in open() goes on once a writer comes; when that
        // writer leaves, its reads end.
        while (!stopping) {
            const int end = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (end >= 0)
                ::close(end);
            wake.wait(&mutex, 20);
        }
    }

private:
    const QByteArray path;
    QMutex mutex;
    QWaitCondition wake;
    bool stopping = false;
    bool gave_up = false;
    int fd = -1;
};

} // namespace

// A helper's QVERIFY ends only the helper; this ends the test too.
#define CHECKED(call) \
    do { \
        call; \
        if (QTest::currentTestFailed()) \
            return; \
    } while (false)

class tst_coreactions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unsaved_changes_guard_data();
    void unsaved_changes_guard();
    void back_ends_comparison_first();
    void failed_compare_keeps_comparison_data();
    void failed_compare_keeps_comparison();
    void compare_toggles_sub_buttons();
    void device_read_and_write_data();
    void device_read_and_write();
    void config_round_trip();
    void failed_config_save_keeps_old_file();
    void legacy_check_sum_question_data();
    void legacy_check_sum_question();
    void open_from_catalogue_data();
    void open_from_catalogue();
    void compare_with_file();
    void nothing_interleaves_an_operation();
    void page_takes_no_input_during_an_operation_data();
    void page_takes_no_input_during_an_operation();
    void service_actions_need_service_mode();
    void dump_round_trip();
    void dump_write_keeps_tail();
    void failed_dump_write_keeps_old_file();
    void failed_write_names_reason_data();
    void failed_write_names_reason();
    void serial_number_data();
    void serial_number();
    void serial_number_without_password();
    void firmware_upgrade_data();
    void firmware_upgrade();
    void simulated_usb_device();
    void detach_during_tile_read();
    void device_changes_during_dialog_data();
    void device_changes_during_dialog();
    void config_file_without_configuration_data();
    void config_file_without_configuration();
    void file_far_too_large_is_refused_data();
    void file_far_too_large_is_refused();
    void file_at_the_bound_is_used_data();
    void file_at_the_bound_is_used();
    void unreadable_file_is_refused_data();
    void unreadable_file_is_refused();

private:
    KAbstractDeviceTile *model_tile(const QString &name);
    void open_offline(const QString &name);
    void open_connected(const QString &name);
    QWidget *editor(int row);
    // Every editor's value, in row order.
    QVariantList page_values();
    void set_page_values();
    void answer_file(const QString &file, const QString &filter = QString());
    void cancel_file();
    // Runs a file action of the window on the file: "open file", "open file
    // from the catalogue", "compare with file", "upgrade", "read dump" or
    // "write dump".
    void run_file_action(const QString &action, const QString &path);
    // A file for the action that the window would use: the page's values
    // away from the defaults as a configuration file, the page's image as a
    // dump, a firmware table whose entry is a 400-byte image (three pieces)
    // at its start. `image` gets that firmware image.
    QByteArray file_for(const QString &action, QByteArray *image);

    QTemporaryDir dir;
    core *window = nullptr;
    MessageBoxAnswerer *boxes = nullptr;
    HookedDevice device;
    QList<KFileRequest> requests;
    QList<KFileAnswer> answers;
};

void tst_coreactions::initTestCase()
{
    register_resources();
    QVERIFY(dir.isValid());
    device.type_id = act100_type;
    device.dev_string = QStringLiteral("ACT-100");
    device.fw_version = KVersion(1, 0, 0);
    device.bl_version = KVersion(0, 5, 0);
    device.mfg_number = 4711;
}

void tst_coreactions::init()
{
    service_mode = false;
    UsbMainWindow::remove_settings();
    device.memory.fill(char(0xFF));
    device.calls.clear();
    device.firmware_packets.clear();
    device.heal(MemoryProto::ReadCfgBlock);
    device.heal(MemoryProto::WriteCfgBlock);
    device.heal(MemoryProto::WriteFirmware);
    device.fw_version = KVersion(1, 0, 0);
    device.mfg_number = 4711;
    requests.clear();
    answers.clear();

    window = new core(QRect(0, 0, 1200, 900));
    window->show();
    window->finalInit();
    QCoreApplication::processEvents();
    QCOMPARE(window->group_tiles.size(), 1);
    // The file dialogs of the window are answered from `answers`; with none
    // queued the dialog counts as cancelled.
    window->file_chooser = [this](const KFileRequest &request) {
        requests << request;
        return answers.isEmpty() ? KFileAnswer() : answers.takeFirst();
    };
    boxes = new MessageBoxAnswerer();
}

void tst_coreactions::cleanup()
{
    KChosenFile::test_seam = nullptr;
    delete boxes;
    boxes = nullptr;
    delete window;
    window = nullptr;
    service_mode = false;
    UsbMainWindow::remove_settings();
}

KAbstractDeviceTile *tst_coreactions::model_tile(const QString &name)
{
    for (KAbstractDeviceTile *group : qAsConst(window->group_tiles)) {
        for (KAbstractDeviceTile *tile : group->children()) {
            if (tile->name() == name)
                return tile;
        }
    }
    return nullptr;
}

void tst_coreactions::open_offline(const QString &name)
{
    KAbstractDeviceTile *tile = model_tile(name);
    QVERIFY(tile);
    if (!tile->mother->expanded())
        QTest::mouseClick(tile->mother, Qt::LeftButton);
    QTest::mouseClick(tile, Qt::LeftButton);
    QCOMPARE(window->state, (KCoreStateInterface *)window->confn_state);
}

// The page of the model opened offline, then the device plugged in: the
// window takes the device's page silently.
void tst_coreactions::open_connected(const QString &name)
{
    open_offline(name);
    device.attach();
    window->proto_attached(&device);
    QCoreApplication::processEvents();
    QCOMPARE(window->state, (KCoreStateInterface *)window->confc_state);
    QCOMPARE(window->current_proto, (KProto *)&device);
}

QWidget *tst_coreactions::editor(int row)
{
    return window->current_device->page->findChild<QWidget *>(QStringLiteral("row%1_editor").arg(row));
}

QVariantList tst_coreactions::page_values()
{
    QVariantList values;
    for (int row = 0; row < 15; ++row) {
        QWidget *w = editor(row);
        if (auto spin = qobject_cast<QSpinBox *>(w))
            values << spin->value();
        else if (auto dspin = qobject_cast<QDoubleSpinBox *>(w))
            values << dspin->value();
        else if (auto combo = qobject_cast<QComboBox *>(w))
            values << combo->currentIndex();
        else if (auto fixable = qobject_cast<KFixableComboBox *>(w))
            values << fixable->currentIndex();
        else if (auto check = qobject_cast<QCheckBox *>(w))
            values << check->isChecked();
        else if (auto bits = qobject_cast<KBitWidget *>(w)) {
            int word = 0;
            for (int i = 0; i < bits->size(); ++i)
                word |= bits->testBit(i) << i;
            values << word;
        } else {
            values << QVariant();
        }
    }
    return values;
}

// Values away from every default, each at the precision its file entry keeps
// (six significant digits).
void tst_coreactions::set_page_values()
{
    for (int row = 0; row < 15; ++row)
        QVERIFY2(editor(row), qPrintable(QStringLiteral("row %1").arg(row)));
    qobject_cast<QComboBox *>(editor(0))->setCurrentIndex(2);
    qobject_cast<QCheckBox *>(editor(1))->setChecked(false);
    qobject_cast<QComboBox *>(editor(2))->setCurrentIndex(3);
    qobject_cast<QCheckBox *>(editor(3))->setChecked(true);
    qobject_cast<QSpinBox *>(editor(4))->setValue(-128);
    qobject_cast<QSpinBox *>(editor(5))->setValue(-32768);
    qobject_cast<QSpinBox *>(editor(6))->setValue(65535);
    qobject_cast<QDoubleSpinBox *>(editor(7))->setValue(-123.457);
    qobject_cast<QDoubleSpinBox *>(editor(8))->setValue(65.535);
    qobject_cast<QDoubleSpinBox *>(editor(9))->setValue(-49.5);
    qobject_cast<QSpinBox *>(editor(10))->setValue(123456);
    auto bits = qobject_cast<KBitWidget *>(editor(11));
    for (int i = 0; i < bits->size(); ++i)
        bits->set_bit_value(i, i % 3 == 0);
    qobject_cast<KFixableComboBox *>(editor(12))->setCurrentIndex(2);
    // "Note" lives in files only and the last row nowhere: both keep their
    // defaults, so every source compares whole.
    qobject_cast<QComboBox *>(editor(13))->setCurrentIndex(1);
    qobject_cast<QComboBox *>(editor(14))->setCurrentIndex(0);
}

void tst_coreactions::answer_file(const QString &file, const QString &filter)
{
    KFileAnswer answer;
    answer.accepted = true;
    answer.file = file;
    answer.selected_filter = filter;
    answers << answer;
}

void tst_coreactions::unsaved_changes_guard_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("yes");

    for (const char *action : {"back", "close", "exit", "reset"}) {
        QTest::newRow(QByteArray(action).append(", No").constData()) << action << false;
        QTest::newRow(QByteArray(action).append(", Yes").constData()) << action << true;
    }
}

void tst_coreactions::unsaved_changes_guard()
{
    QFETCH(QString, action);
    QFETCH(bool, yes);

    CHECKED(open_offline(QStringLiteral("ACT-100")));
    QVERIFY(!window->is_modified);
    auto period = qobject_cast<QSpinBox *>(editor(6));
    QVERIFY(period);
    const int default_period = period->value();
    period->setValue(default_period + 7);
    QVERIFY(window->is_modified);

    boxes->set_answer(yes ? QMessageBox::Yes : QMessageBox::No);
    if (action == QLatin1String("back"))
        QTest::mouseClick(window->ui->back_btn, Qt::LeftButton);
    else if (action == QLatin1String("close"))
        window->close(); // the title bar's close button
    else if (action == QLatin1String("exit"))
        window->exit_btn_click(); // hidden on a page; the slot itself
    else
        QTest::mouseClick(window->ui->reset_defaults_btn, Qt::LeftButton);

    QCOMPARE(boxes->count(), 1);
    QCOMPARE(boxes->last().icon, QMessageBox::Warning);
    QCOMPARE(boxes->last().title, QStringLiteral("Your configuration is modified"));
    QCOMPARE(boxes->last().text,
             QStringLiteral("Configiration changes is not saved. Are you sure you want to proceed?"));
    QCOMPARE(boxes->last().buttons, QMessageBox::Yes | QMessageBox::No);

    if (!yes) {
        // No keeps everything: the page, its value and the mark of changes.
        QCOMPARE(window->state, (KCoreStateInterface *)window->confn_state);
        QVERIFY(!window->isHidden());
        QCOMPARE(period->value(), default_period + 7);
        QVERIFY(window->is_modified);
        return;
    }
    QVERIFY(!window->is_modified);
    if (action == QLatin1String("back")) {
        QCOMPARE(window->state, (KCoreStateInterface *)window->showcase_state);
        QCOMPARE(window->ui->workspace->currentIndex(), 0);
    } else if (action == QLatin1String("reset")) {
        QCOMPARE(period->value(), 1000); // the default of the model
    } else {
        QVERIFY(window->isHidden());
    }

    // Without changes nothing is asked.
    if (action == QLatin1String("reset")) {
        QTest::mouseClick(window->ui->reset_defaults_btn, Qt::LeftButton);
        QTest::mouseClick(window->ui->back_btn, Qt::LeftButton);
        QCOMPARE(window->state, (KCoreStateInterface *)window->showcase_state);
        QCOMPARE(boxes->count(), 1);
    }
}

void tst_coreactions::back_ends_comparison_first()
{
    CHECKED(open_connected(QStringLiteral("ACT-100")));
    qobject_cast<QSpinBox *>(editor(6))->setValue(1234);
    QVERIFY(window->is_modified);

    QTest::mouseClick(window->ui->compare_btn, Qt::LeftButton);
    QVERIFY(!window->ui->compare_to_device_btn->isHidden());
    QTest::mouseClick(window->ui->compare_to_device_btn, Qt::LeftButton);
    QVERIFY(window->compare_active);
    QWidget *mark = window->current_device->page->findChild<QWidget *>(QStringLiteral("row6_cmp"));
    QVERIFY(mark && !mark->isHidden());

    // The first Back only ends the comparison, without asking.
    boxes->set_answer(QMessageBox::No);
    QTest::mouseClick(window->ui->back_btn, Qt::LeftButton);
    QCOMPARE(boxes->count(), 0);
    QVERIFY(!window->compare_active);
    QVERIFY(mark->isHidden());
    QCOMPARE(window->state, (KCoreStateInterface *)window->confc_state);

    // The next one asks; No stays.
    QTest::mouseClick(window->ui->back_btn, Qt::LeftButton);
    QCOMPARE(boxes->count(), 1);
    QCOMPARE(window->state, (KCoreStateInterface *)window->confc_state);
}

void tst_coreactions::failed_compare_keeps_comparison_data()
{
    QTest::addColumn<bool>("with_file");
    QTest::newRow("device does not answer") << false;
    QTest::newRow("file of another device") << true;
}

// A compare that fails leaves the page as it was: a compare shown before it
// stays on, and Back still ends that compare first.
void tst_coreactions::failed_compare_keeps_comparison()
{
    QFETCH(bool, with_file);
    CHECKED(open_connected(QStringLiteral("ACT-100")));
    qobject_cast<QSpinBox *>(editor(6))->setValue(1234);
    QTest::mouseClick(window->ui->compare_btn, Qt::LeftButton);
    QTest::mouseClick(window->ui->compare_to_device_btn, Qt::LeftButton);
    QVERIFY(window->compare_active);
    QWidget *mark = window->current_device->page->findChild<QWidget *>(QStringLiteral("row6_cmp"));
    QVERIFY(mark && !mark->isHidden());

    if (with_file) {
        const QString path = dir.filePath(QStringLiteral("other.cfg"));
        QVERIFY(write_file(path, "[Device]\r\nid = 99\r\n"));
        answer_file(path);
        QTest::mouseClick(window->ui->compare_to_file_btn, Qt::LeftButton);
    } else {
        device.fail(MemoryProto::ReadCfgBlock);
        QTest::mouseClick(window->ui->compare_to_device_btn, Qt::LeftButton);
    }
    QCOMPARE(boxes->count(), 1); // the page's report of the failure
    QVERIFY(window->compare_active);
    QVERIFY(!mark->isHidden());

    QTest::mouseClick(window->ui->back_btn, Qt::LeftButton);
    QVERIFY(!window->compare_active);
    QVERIFY(mark->isHidden());
    QCOMPARE(window->state, (KCoreStateInterface *)window->confc_state);
    QCOMPARE(boxes->count(), 1);
}

void tst_coreactions::compare_toggles_sub_buttons()
{
    CHECKED(open_connected(QStringLiteral("ACT-100")));
    const int reads = device.count(MemoryProto::ReadCfgBlock);
    for (int press = 1; press <= 3; ++press) {
        QTest::mouseClick(window->ui->compare_btn, Qt::LeftButton);
        const bool offered = press % 2 == 1;
        QCOMPARE(window->compare_mode, offered);
        QCOMPARE(!window->ui->compare_to_file_btn->isHidden(), offered);
        QCOMPARE(!window->ui->compare_to_device_btn->isHidden(), offered);
    }
    // The toggle compares nothing itself.
    QCOMPARE(device.count(MemoryProto::ReadCfgBlock), reads);
    QVERIFY(!window->compare_active);
    QVERIFY(requests.isEmpty());
}

void tst_coreactions::device_read_and_write_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("device answers") << false;
    QTest::newRow("device fails") << true;
}

void tst_coreactions::device_read_and_write()
{
    QFETCH(bool, fails);

    // Read device, without a device: nothing happens.
    CHECKED(open_offline(QStringLiteral("ACT-100")));
    window->read_eeprom_click();
    window->write_eeprom_click();
    QVERIFY(device.calls.isEmpty());
    QVERIFY(window->ui->read_eeprom_btn->isHidden());
    QTest::mouseClick(window->ui->back_btn, Qt::LeftButton);

    CHECKED(open_connected(QStringLiteral("ACT-100")));
    CHECKED(set_page_values());
    const QVariantList written = page_values();
    if (fails)
        device.fail(MemoryProto::WriteCfgBlock);
    QTest::mouseClick(window->ui->write_eeprom_btn, Qt::LeftButton);
    // A failed write keeps the changes marked unsaved.
    QCOMPARE(window->is_modified, fails);
    QCOMPARE(boxes->count(), fails ? 1 : 0);
    QTRY_VERIFY(window->isEnabled() && window->ui->button_shed->isEnabled());

    device.heal(MemoryProto::WriteCfgBlock);
    window->write_eeprom_click();
    QVERIFY(!window->is_modified);

    boxes->boxes.clear();
    window->current_device->run_reset_defaults(false);
    QVERIFY(page_values() != written);
    QVERIFY(window->is_modified);
    if (fails)
        device.fail(MemoryProto::ReadCfgBlock);
    QTest::mouseClick(window->ui->read_eeprom_btn, Qt::LeftButton);
    if (fails) {
        // The page reports the failure; its unsaved changes stay marked.
        QCOMPARE(boxes->count(), 1);
        QVERIFY(window->is_modified);
        QVERIFY(page_values() != written);
    } else {
        QCOMPARE(boxes->count(), 0);
        QVERIFY(!window->is_modified);
        QCOMPARE(page_values(), written);
    }
    // Every operation ends the busy indication.
    QVERIFY(!window->is_busy());
    QCOMPARE(window->ui->pbar->value(), window->ui->pbar->maximum());
}

void tst_coreactions::config_round_trip()
{
    CHECKED(open_offline(QStringLiteral("ACT-100")));
    CHECKED(set_page_values());
    const QVariantList saved_values = page_values();
    QVERIFY(window->is_modified);

    // Saved under a name without suffix while the configuration filter is
    // selected: the file gets ".cfg".
    const QString chosen = dir.filePath(QStringLiteral("round"));
    answer_file(chosen, QStringLiteral("Configuration (*.cfg)"));
    QTest::mouseClick(window->ui->write_config_btn, Qt::LeftButton);
    QCOMPARE(requests.size(), 1);
    const KFileRequest save = requests.takeFirst();
    QCOMPARE(save.title, QStringLiteral("Save configuration file"));
    QCOMPARE(save.accept_mode, QFileDialog::AcceptSave);
    QCOMPARE(save.file_mode, QFileDialog::AnyFile);
    QVERIFY(save.confirm_overwrite);
    QCOMPARE(save.default_suffix, QStringLiteral("cfg"));
    QCOMPARE(save.name_filters, KDevice::default_config_filters());
    QCOMPARE(save.parent, (QWidget *)window);
    QVERIFY(QFile::exists(chosen + QStringLiteral(".cfg")));
    QVERIFY(!QFile::exists(chosen));
    QVERIFY(!window->is_modified);
    QCOMPARE(boxes->count(), 0);

    // With "All files" the name stays as typed.
    answer_file(chosen, QStringLiteral("All files (*.*)"));
    window->write_config_click();
    QVERIFY(QFile::exists(chosen));
    QCOMPARE(read_file(chosen), read_file(chosen + QStringLiteral(".cfg")));

    boxes->set_answer(QMessageBox::Yes);
    window->current_device->run_reset_defaults(false);
    QVERIFY(page_values() != saved_values);

    requests.clear();
    answer_file(chosen + QStringLiteral(".cfg"));
    QTest::mouseClick(window->ui->read_config_btn, Qt::LeftButton);
    QCOMPARE(requests.size(), 1);
    const KFileRequest open = requests.takeFirst();
    QCOMPARE(open.title, QStringLiteral("Read configuration file"));
    QCOMPARE(open.accept_mode, QFileDialog::AcceptOpen);
    QCOMPARE(open.file_mode, QFileDialog::ExistingFile);
    QCOMPARE(open.name_filters, KDevice::default_config_filters());
    QCOMPARE(page_values(), saved_values);
    QVERIFY(!window->is_modified);
    QCOMPARE(boxes->count(), 0); // no check sum: no question

    // A cancelled dialog and a file that is gone change nothing.
    window->current_device->run_reset_defaults(false);
    const QVariantList defaults = page_values();
    window->read_config_click();
    QCOMPARE(boxes->count(), 0);
    // A file that is gone is refused at once, before the question of the
    // check sum, and nothing is loaded.
    const QString gone = dir.filePath(QStringLiteral("gone.cfg"));
    answer_file(gone);
    window->read_config_click();
    QCOMPARE(boxes->count(), 1);
    QCOMPARE(boxes->last().title, QStringLiteral("Error"));
    QCOMPARE(boxes->last().text, QStringLiteral("Unable to read file \"%1\": %2.")
                                     .arg(gone, QString::fromLocal8Bit(std::strerror(ENOENT))));
    QCOMPARE(page_values(), defaults);
    QVERIFY(!window->is_busy());
}

void tst_coreactions::failed_config_save_keeps_old_file()
{
    CHECKED(open_offline(QStringLiteral("ACT-100")));
    CHECKED(set_page_values());
    const QString path = dir.filePath(QStringLiteral("kept.cfg"));
    const QByteArray old_text = "[Device]\r\nid = 120\r\nname = old\r\n";
    QVERIFY(write_file(path, old_text));

    // The disk takes no more than a few bytes: the new content fails half-way.
    struct rlimit saved_limit;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
    struct rlimit small = saved_limit;
    small.rlim_cur = 16;
    void (*saved_handler)(int) = ::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    answer_file(path, QStringLiteral("Configuration (*.cfg)"));
    window->write_config_click();
    ::setrlimit(RLIMIT_FSIZE, &saved_limit);
    ::signal(SIGXFSZ, saved_handler);

    QCOMPARE(read_file(path), old_text);
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("kept*")}, QDir::Files),
             QStringList{QStringLiteral("kept.cfg")});
    QCOMPARE(boxes->count(), 1);
    QCOMPARE(boxes->last().icon, QMessageBox::Critical);
    QCOMPARE(boxes->last().text, QStringLiteral("Unable to write file \"%1\": %2.")
                                     .arg(path, QString::fromLocal8Bit(std::strerror(EFBIG))));
    QVERIFY(window->is_modified);

    // A folder that does not exist: the same message with its reason,
    // nothing created.
    const QString missing = dir.filePath(QStringLiteral("missing/page.cfg"));
    answer_file(missing, QStringLiteral("Configuration (*.cfg)"));
    window->write_config_click();
    QCOMPARE(boxes->count(), 2);
    QCOMPARE(boxes->last().text, QStringLiteral("Unable to write file \"%1\": %2.")
                                     .arg(missing, QString::fromLocal8Bit(std::strerror(ENOENT))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing"))));
    QVERIFY(window->is_modified);
    QVERIFY(!window->is_busy());
}

void tst_coreactions::legacy_check_sum_question_data()
{
    QTest::addColumn<QByteArray>("reqs");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("loaded");

    // The only summed value of the test page's files is the id "120":
    // 49 + 50 + 48 = 147.
    QTest::newRow("matching code") << QByteArray("[Reqs]\r\nCheckCode=147\r\n") << false << false << true;
    QTest::newRow("wrong code, No") << QByteArray("[Reqs]\r\nCheckCode=146\r\n") << true << false << false;
    QTest::newRow("wrong code, Yes") << QByteArray("[Reqs]\r\nCheckCode=146\r\n") << true << true << true;
}

void tst_coreactions::legacy_check_sum_question()
{
    QFETCH(QByteArray, reqs);
    QFETCH(bool, asked);
    QFETCH(bool, yes);
    QFETCH(bool, loaded);

    CHECKED(open_offline(QStringLiteral("ACT-100")));
    CHECKED(set_page_values());
    const QVariantList file_values = page_values();
    QByteArray text;
    QVERIFY(window->current_device->run_save_config(text));
    const QString path = dir.filePath(QStringLiteral("coded%1.cfg").arg(QTest::currentDataTag()));
    QVERIFY(write_file(path, text + reqs));

    boxes->set_answer(QMessageBox::Yes);
    window->current_device->run_reset_defaults(false);
    window->is_modified = true;
    const QVariantList defaults = page_values();

    boxes->boxes.clear();
    boxes->set_answer(yes ? QMessageBox::Yes : QMessageBox::No);
    answer_file(path);
    window->read_config_click();
    QCOMPARE(boxes->count(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(boxes->last().icon, QMessageBox::Warning);
        QCOMPARE(boxes->last().title, QStringLiteral("Configuration data checking"));
        QCOMPARE(boxes->last().text, QStringLiteral("Configuration file data is probably incorrect. "
                                                    "Are you sure you want to use this data?"));
        QCOMPARE(boxes->last().buttons, QMessageBox::Yes | QMessageBox::No);
    }
    QCOMPARE(page_values(), loaded ? file_values : defaults);
    // Declined: the page and its unsaved changes stay as they were.
    QCOMPARE(window->is_modified, !loaded);
}

void tst_coreactions::open_from_catalogue_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<bool>("selects");

    QTest::newRow("ACT-100's type") << QByteArray("120") << true;
    QTest::newRow("unknown type") << QByteArray("99") << false;
    QTest::newRow("no type") << QByteArray("") << false;
}

void tst_coreactions::open_from_catalogue()
{
    QFETCH(QByteArray, id);
    QFETCH(bool, selects);

    // The file comes from ACT-100's page.
    CHECKED(open_offline(QStringLiteral("ACT-100")));
    CHECKED(set_page_values());
    const QVariantList file_values = page_values();
    QByteArray text;
    QVERIFY(window->current_device->run_save_config(text));
    text.replace("id = 120", "id = " + id);
    const QString path = dir.filePath(QStringLiteral("catalogue.cfg"));
    QFile::remove(path);
    QVERIFY(write_file(path, text));
    boxes->set_answer(QMessageBox::Yes);
    window->current_device->run_reset_defaults(false);
    QTest::mouseClick(window->ui->back_btn, Qt::LeftButton);
    QCOMPARE(window->state, (KCoreStateInterface *)window->showcase_state);

    // A file without an id fails the older check; the question is answered Yes.
    boxes->boxes.clear();
    answer_file(path);
    QVERIFY(!window->ui->read_config_btn->isHidden());
    QTest::mouseClick(window->ui->read_config_btn, Qt::LeftButton);
    QCOMPARE(requests.last().name_filters, KDevice::default_config_filters());
    if (selects) {
        QCOMPARE(boxes->count(), 0);
        QCOMPARE(window->state, (KCoreStateInterface *)window->confn_state);
        QCOMPARE(window->current_device->model_name(), QStringLiteral("ACT-100"));
        QCOMPARE(page_values(), file_values);
    } else {
        QCOMPARE(window->state, (KCoreStateInterface *)window->showcase_state);
        QVERIFY(boxes->count() >= 1);
        QCOMPARE(boxes->last().icon, QMessageBox::Critical);
        QCOMPARE(boxes->last().title, QStringLiteral("Configuration data checking"));
        QCOMPARE(boxes->last().text, QStringLiteral("Configuration file data is incorrect."));
    }
    QVERIFY(!window->is_modified);
    QVERIFY(!window->is_busy());
}

void tst_coreactions::compare_with_file()
{
    CHECKED(open_offline(QStringLiteral("ACT-100")));
    const QString path = dir.filePath(QStringLiteral("compare.cfg"));
    QByteArray text;
    QVERIFY(window->current_device->run_save_config(text));
    QVERIFY(write_file(path, text));
    qobject_cast<QSpinBox *>(editor(6))->setValue(4321);

    QTest::mouseClick(window->ui->compare_btn, Qt::LeftButton);
    QVERIFY(!window->ui->compare_to_file_btn->isHidden());
    answer_file(path);
    QTest::mouseClick(window->ui->compare_to_file_btn, Qt::LeftButton);
    QCOMPARE(requests.last().title, QStringLiteral("Read configuration file"));
    QVERIFY(window->compare_active);
    QWidget *cmp = window->current_device->page->findChild<QWidget *>(QStringLiteral("row6_cmp"));
    QVERIFY(cmp && !cmp->isHidden());
    // The compare column is headed with the chosen file's own name.
    auto heading = window->current_device->page->findChild<QLabel *>(QStringLiteral("cmp_dest"));
    QVERIFY(heading && !heading->isHidden());
    QCOMPARE(heading->text(), QStringLiteral("compare.cfg"));
    // The page keeps its own values; a compare is not a load.
    QCOMPARE(qobject_cast<QSpinBox *>(editor(6))->value(), 4321);
    QVERIFY(window->is_modified);
}

void tst_coreactions::nothing_interleaves_an_operation()
{
    CHECKED(open_connected(QStringLiteral("ACT-100")));
    KAbstractDeviceTile *other_tile = model_tile(QStringLiteral("ACT-200"));
    QVERIFY(other_tile);

    struct Seen
    {
        bool ran = false;
        bool busy = false;
        bool buttons_enabled = true;
        bool tiles_enabled = true;
        KCoreStateInterface *state_after = nullptr;
        KDevice *device_after = nullptr;
        bool window_open = false;
        int reads_before = 0;
        int reads_after = 0;
        int writes_after = 0;
        int requests_after = 0;
    } seen;

    device.during_read = [&]() {
        seen.ran = true;
        seen.busy = window->is_busy();
        seen.buttons_enabled = window->ui->button_shed->isEnabled();
        seen.tiles_enabled = window->ui->showcase->isEnabled();
        seen.reads_before = device.count(MemoryProto::ReadCfgBlock);
        // What a user or the world might do while the read runs.
        window->read_eeprom_click();
        window->write_eeprom_click();
        window->compare_device_click();
        window->read_config_click();
        window->write_config_click();
        window->upgrade_btn_click();
        window->back_btn_click();
        window->reset_defaults_btn_click();
        window->tile_clicked(other_tile);
        window->close();
        window->proto_detached(&device); // the device is unplugged meanwhile
        QCoreApplication::processEvents();
        seen.state_after = window->state;
        seen.device_after = window->current_device;
        seen.window_open = !window->isHidden();
        seen.reads_after = device.count(MemoryProto::ReadCfgBlock);
        seen.writes_after = device.count(MemoryProto::WriteCfgBlock);
        seen.requests_after = requests.size();
    };
    window->is_modified = true;
    boxes->set_answer(QMessageBox::Yes);
    QTest::mouseClick(window->ui->read_eeprom_btn, Qt::LeftButton);

    QVERIFY(seen.ran);
    QVERIFY(seen.busy);
    QVERIFY(!seen.buttons_enabled);
    QVERIFY(!seen.tiles_enabled);
    QCOMPARE(seen.state_after, (KCoreStateInterface *)window->confc_state);
    QCOMPARE(seen.device_after->model_name(), QStringLiteral("ACT-100"));
    QVERIFY(seen.window_open);
    QCOMPARE(seen.reads_after, seen.reads_before);
    QCOMPARE(seen.writes_after, 0);
    QCOMPARE(seen.requests_after, 0);
    QCOMPARE(boxes->count(), 0);

    // Once the read is over, the unplugging held meanwhile takes effect.
    QVERIFY(!window->is_busy());
    QVERIFY(window->ui->button_shed->isEnabled());
    QTRY_COMPARE(window->state, (KCoreStateInterface *)window->confn_state);
    QVERIFY(!window->current_proto);
    QVERIFY(!window->isHidden());
}

void tst_coreactions::page_takes_no_input_during_an_operation_data()
{
    QTest::addColumn<QString>("action");
    for (const char *action : {"read", "write", "compare with the device", "tile with ReadFromConnected", "upgrade",
                               "serial number", "read dump", "write dump", "open file",
                               "open file from the catalogue"})
        QTest::newRow(action) << action;
}

// Whichever way a device or file operation starts, the page and its tab bar
// take no input until it ends: a key sent to an editor meanwhile changes
// nothing.
// Afterwards every widget of the page is as enabled as before, including
// those the page itself keeps disabled.
void tst_coreactions::page_takes_no_input_during_an_operation()
{
    QFETCH(QString, action);

    service_mode = true;
    window->settings.setValue(QStringLiteral("ServicePasswordHash"), hash_line(QStringLiteral("Service 42")));
    CHECKED(open_connected(QStringLiteral("ACT-100")));
    CHECKED(set_page_values());
    KDevice *page = window->current_device;
    // The device holds what the page shows, so a read changes nothing.
    QVERIFY(page->run_write_eeprom(&device));
    const QString dump_path = dir.filePath(QStringLiteral("input.bin"));
    QVERIFY(write_file(dump_path, device.memory.left(30)));
    QByteArray firmware;
    firmware.append(char(0x10)).append(char(act100_type)).append(QByteArray(400, '\x33'));
    const QString firmware_path = dir.filePath(QStringLiteral("input.fw"));
    QVERIFY(write_file(firmware_path, firmware));
    QByteArray config;
    QVERIFY(page->run_save_config(config));
    const QString config_path = dir.filePath(QStringLiteral("input.cfg"));
    QVERIFY(write_file(config_path, config));
    boxes->set_dialog_handler([](QDialog *dialog) {
        auto number = qobject_cast<TNumberDialog *>(dialog);
        if (!number) {
            dialog->reject();
            return;
        }
        number->serial_edit->setText(QStringLiteral("00123456"));
        number->password_edit->setText(QStringLiteral("Service 42"));
        number->findChild<QPushButton *>(QStringLiteral("ok_btn"))->click();
    });

    auto enabled_states = [page]() {
        QList<QPair<QString, bool>> states;
        for (QWidget *w : page->page->findChildren<QWidget *>())
            states << qMakePair(w->objectName(), w->isEnabled());
        states << qMakePair(QStringLiteral("tab bar"), page->tab_bar->isEnabled());
        return states;
    };
    const QList<QPair<QString, bool>> before = enabled_states();
    // The page's own choice: the compare field of a check box row never edits.
    QWidget *kept_disabled = page->page->findChild<QWidget *>(QStringLiteral("row1_cmp"));
    QVERIFY(kept_disabled && !kept_disabled->isEnabled());

    auto spin = qobject_cast<QSpinBox *>(editor(6));
    QVERIFY(spin && spin->isEnabled());
    const int value = spin->value();
    struct Seen
    {
        int times = 0;
        bool editor_enabled = true;
        bool tabs_enabled = true;
        int value = 0;
    } seen;
    // The operation moves the progress bar while the window counts it busy.
    QMetaObject::Connection hook = connect(window->ui->pbar, &QProgressBar::valueChanged, this, [&]() {
        if (!window->is_busy() || seen.times++)
            return;
        seen.editor_enabled = spin->isEnabled();
        seen.tabs_enabled = page->tab_bar->isEnabled();
        QTest::keyClick(spin, Qt::Key_Up);
        seen.value = spin->value();
    });

    if (action == QLatin1String("read")) {
        QTest::mouseClick(window->ui->read_eeprom_btn, Qt::LeftButton);
    } else if (action == QLatin1String("write")) {
        QTest::mouseClick(window->ui->write_eeprom_btn, Qt::LeftButton);
    } else if (action == QLatin1String("compare with the device")) {
        QTest::mouseClick(window->ui->compare_btn, Qt::LeftButton);
        QTest::mouseClick(window->ui->compare_to_device_btn, Qt::LeftButton);
    } else if (action == QLatin1String("tile with ReadFromConnected")) {
        window->is_modified = false;
        QTest::mouseClick(window->ui->back_btn, Qt::LeftButton);
        QCOMPARE(window->state, (KCoreStateInterface *)window->showcase_state);
        window->read_from_connected = true;
        QCOMPARE(window->info_tiles.size(), 1);
        QTest::mouseClick(window->info_tiles.first(), Qt::LeftButton);
        QCOMPARE(window->current_device, page);
    } else if (action == QLatin1String("upgrade")) {
        answer_file(firmware_path);
        QTest::mouseClick(window->ui->upgrade_btn, Qt::LeftButton);
        QVERIFY(!device.firmware_packets.isEmpty());
    } else if (action == QLatin1String("serial number")) {
        QTest::mouseClick(window->ui->set_number_btn, Qt::LeftButton);
        QCOMPARE(device.mfg_number, quint32(123456));
    } else if (action == QLatin1String("open file")) {
        answer_file(config_path);
        QTest::mouseClick(window->ui->read_config_btn, Qt::LeftButton);
    } else if (action == QLatin1String("open file from the catalogue")) {
        window->is_modified = false;
        QTest::mouseClick(window->ui->back_btn, Qt::LeftButton);
        QCOMPARE(window->state, (KCoreStateInterface *)window->showcase_state);
        answer_file(config_path);
        QTest::mouseClick(window->ui->read_config_btn, Qt::LeftButton);
        QCOMPARE(window->current_device, page);
    } else if (action == QLatin1String("read dump")) {
        answer_file(dump_path);
        QTest::mouseClick(window->ui->read_bin_file_btn, Qt::LeftButton);
    } else {
        answer_file(dir.filePath(QStringLiteral("written.bin")));
        QTest::mouseClick(window->ui->write_bin_file_btn, Qt::LeftButton);
    }
    disconnect(hook);

    QVERIFY(seen.times > 0);
    QVERIFY(!seen.editor_enabled);
    QVERIFY(!seen.tabs_enabled);
    QCOMPARE(seen.value, value);
    QVERIFY(!window->is_busy());
    QCOMPARE(boxes->count(), 0);
    QCOMPARE(spin->value(), value);
    QCOMPARE(enabled_states(), before);
    QVERIFY(!kept_disabled->isEnabled());
    QVERIFY(spin->isEnabled());
}

void tst_coreactions::service_actions_need_service_mode()
{
    const char *const service_buttons[] = {"set_number_btn", "read_bin_file_btn", "write_bin_file_btn"};
    CHECKED(open_connected(QStringLiteral("ACT-100")));
    for (const char *name : service_buttons)
        QVERIFY2(window->findChild<QPushButton *>(QLatin1String(name))->isHidden(), name);
    // Even asked directly, nothing happens.
    window->settings.setValue(QStringLiteral("ServicePasswordHash"), hash_line(QStringLiteral("pw")));
    window->read_bin_file_btn_click();
    window->write_bin_file_btn_click();
    window->set_number_btn_click();
    QVERIFY(requests.isEmpty());
    QCOMPARE(boxes->count(), 0);
    QVERIFY(boxes->dialogs.isEmpty());
    QCOMPARE(device.count(MemoryProto::WriteMfgNumber), 0);

    // With "-s" the page offers them.
    QTest::mouseClick(window->ui->back_btn, Qt::LeftButton);
    service_mode = true;
    QTest::mouseClick(model_tile(QStringLiteral("ACT-100")), Qt::LeftButton);
    QCOMPARE(window->state, (KCoreStateInterface *)window->confc_state);
    for (const char *name : service_buttons)
        QVERIFY2(!window->findChild<QPushButton *>(QLatin1String(name))->isHidden(), name);
}

void tst_coreactions::dump_round_trip()
{
    service_mode = true;
    CHECKED(open_connected(QStringLiteral("ACT-100")));
    CHECKED(set_page_values());
    const QVariantList values = page_values();
    window->write_eeprom_click();
    const QByteArray image = device.memory.mid(10, 20);

    const QString path = dir.filePath(QStringLiteral("round.bin"));
    answer_file(path);
    QTest::mouseClick(window->ui->write_bin_file_btn, Qt::LeftButton);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.last().title, QString::fromUtf8("Записать двоичные данные изделия в файл"));
    QCOMPARE(requests.last().accept_mode, QFileDialog::AcceptSave);
    QCOMPARE(requests.last().file_mode, QFileDialog::AnyFile);
    QVERIFY(requests.last().name_filters.isEmpty());
    QCOMPARE(boxes->count(), 0);

    // A new dump: as long as the highest address written plus one, the
    // configuration byte at address A at offset A, the gap before zero.
    const QByteArray dump = read_file(path);
    QCOMPARE(dump.size(), 30);
    QCOMPARE(dump.mid(10), image);
    QCOMPARE(dump.left(10), QByteArray(10, '\0'));

    boxes->set_answer(QMessageBox::Yes);
    window->current_device->run_reset_defaults(false);
    QVERIFY(page_values() != values);
    window->is_modified = true;

    answer_file(path);
    QTest::mouseClick(window->ui->read_bin_file_btn, Qt::LeftButton);
    QCOMPARE(requests.last().title, QString::fromUtf8("Прочитать двоичные данные изделия из файла"));
    QCOMPARE(requests.last().accept_mode, QFileDialog::AcceptOpen);
    QCOMPARE(requests.last().file_mode, QFileDialog::ExistingFile);
    QCOMPARE(page_values(), values);
    QCOMPARE(boxes->count(), 0);
    // The dump is a file, not the device: the page's mark is the page's own.
    QVERIFY(window->is_modified);
    // The device itself was not touched by the dump operations.
    QCOMPARE(device.count(MemoryProto::ReadCfgBlock), 0);

    // Offline too: the dump stands in for a device.
    QTest::mouseClick(window->ui->back_btn, Qt::LeftButton);
    CHECKED(open_offline(QStringLiteral("ACT-200")));
    answer_file(path);
    QTest::mouseClick(window->ui->read_bin_file_btn, Qt::LeftButton);
    // All but the file-only rows, which a dump does not hold.
    QCOMPARE(page_values().mid(0, 13), values.mid(0, 13));
}

void tst_coreactions::dump_write_keeps_tail()
{
    service_mode = true;
    CHECKED(open_offline(QStringLiteral("ACT-100")));
    CHECKED(set_page_values());
    QByteArray image;
    {
        // The image the page writes, as a device would get it.
        MemoryProto memory;
        QVERIFY(window->current_device->run_write_eeprom(&memory));
        image = memory.memory.mid(10, 20);
    }

    QByteArray old_dump(100, '\0');
    for (int i = 0; i < old_dump.size(); ++i)
        old_dump[i] = char(0xA0 + i % 16);
    const QString path = dir.filePath(QStringLiteral("long.bin"));
    QVERIFY(write_file(path, old_dump));

    answer_file(path);
    QTest::mouseClick(window->ui->write_bin_file_btn, Qt::LeftButton);
    QCOMPARE(boxes->count(), 0);
    const QByteArray dump = read_file(path);
    QCOMPARE(dump.size(), 100);
    QCOMPARE(dump.left(10), old_dump.left(10));
    QCOMPARE(dump.mid(10, 20), image);
    QCOMPARE(dump.mid(30), old_dump.mid(30));
}

void tst_coreactions::failed_dump_write_keeps_old_file()
{
    service_mode = true;
    CHECKED(open_offline(QStringLiteral("ACT-100")));
    const QByteArray old_dump(64, char(0x5A));
    const QString path = dir.filePath(QStringLiteral("kept.bin"));
    QVERIFY(write_file(path, old_dump));

    // The disk refuses the new dump half-way.
    struct rlimit saved_limit;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
    struct rlimit small = saved_limit;
    small.rlim_cur = 8;
    void (*saved_handler)(int) = ::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    answer_file(path);
    window->write_bin_file_btn_click();
    ::setrlimit(RLIMIT_FSIZE, &saved_limit);
    ::signal(SIGXFSZ, saved_handler);

    QCOMPARE(read_file(path), old_dump);
    QCOMPARE(boxes->count(), 1);
    QCOMPARE(boxes->last().icon, QMessageBox::Critical);
    QCOMPARE(boxes->last().text, QStringLiteral("Unable to write file \"%1\": %2.")
                                     .arg(path, QString::fromLocal8Bit(std::strerror(EFBIG))));

    // A dump that isn't there: the window says so, nothing else changes.
    answer_file(dir.filePath(QStringLiteral("none.bin")));
    window->read_bin_file_btn_click();
    QCOMPARE(boxes->count(), 2);
    QCOMPARE(boxes->last().text, QStringLiteral("Unable to read file \"%1\": %2.")
                                     .arg(dir.filePath(QStringLiteral("none.bin")),
                                          QString::fromLocal8Bit(std::strerror(ENOENT))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.bin"))));
    QVERIFY(!window->is_busy());
}

void tst_coreactions::failed_write_names_reason_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
    for (const char *action : {"save", "write dump"}) {
        for (const char *kind : {"new file, folder not writable", "old file, folder not writable"})
            QTest::newRow(QByteArray(action).append(", ").append(kind).constData()) << action << kind << denied;
    }
    // (A dump chosen where a folder is is refused before it is written.)
    QTest::newRow("save, a folder in the file's place")
        << "save" << "folder" << "Filename refers to a directory";
}

// A configuration file save and a dump write that fail say why, in the
// system's words, and keep the old file whole.
void tst_coreactions::failed_write_names_reason()
{
    QFETCH(QString, action);
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    service_mode = true;
    CHECKED(open_offline(QStringLiteral("ACT-100")));
    CHECKED(set_page_values());
    const bool save = action == QLatin1String("save");
    const QString folder = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + (save ? QStringLiteral("/page.cfg") : QStringLiteral("/page.bin"));
    const QByteArray old_text = "old contents\n";
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind.startsWith(QLatin1String("old file")))
        QVERIFY(write_file(path, old_text));

    const bool locked = kind.endsWith(QLatin1String("not writable"));
    if (locked)
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    {
        std::unique_ptr<PermissionsEnforced> enforced;
        if (locked) {
            enforced.reset(new PermissionsEnforced());
            QVERIFY(enforced->ok());
            const QByteArray probe = QFile::encodeName(folder + QStringLiteral("/probe"));
            const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            QVERIFY2(fd < 0 && error == EACCES, "the folder can be written: the row would test nothing");
        }
        answer_file(path, save ? QStringLiteral("Configuration (*.cfg)") : QString());
        if (save)
            window->write_config_click();
        else
            window->write_bin_file_btn_click();
    }
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QCOMPARE(boxes->count(), 1);
    QCOMPARE(boxes->last().icon, QMessageBox::Critical);
    QCOMPARE(boxes->last().title, QStringLiteral("Error"));
    QCOMPARE(boxes->last().text, QStringLiteral("Unable to write file \"%1\": %2.").arg(path, reason));
    if (kind == QLatin1String("folder"))
        QVERIFY(QFileInfo(path).isDir());
    else if (kind.startsWith(QLatin1String("old file")))
        QCOMPARE(read_file(path), old_text);
    else
        QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             kind.startsWith(QLatin1String("new file")) ? QStringList() : QStringList{QFileInfo(path).fileName()});
    if (save)
        QVERIFY(window->is_modified);
    QVERIFY(!window->is_busy());
}

void tst_coreactions::serial_number_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("written");

    QTest::newRow("right password") << "Service 42" << true;
    QTest::newRow("wrong password") << "service 42" << false;
}

void tst_coreactions::serial_number()
{
    QFETCH(QString, typed);
    QFETCH(bool, written);

    service_mode = true;
    window->settings.setValue(QStringLiteral("ServicePasswordHash"), hash_line(QStringLiteral("Service 42")));
    CHECKED(open_connected(QStringLiteral("ACT-100")));
    QCOMPARE(window->ui->mfg_number->text(), QStringLiteral("00004711"));

    QString offered;
    bool stayed_open = false;
    QString password_left;
    boxes->set_dialog_handler([&](QDialog *dialog) {
        auto number = qobject_cast<TNumberDialog *>(dialog);
        if (!number) {
            dialog->reject();
            return;
        }
        offered = number->serial_edit->text();
        number->serial_edit->setText(QStringLiteral("00123456"));
        number->password_edit->setText(typed);
        number->findChild<QPushButton *>(QStringLiteral("ok_btn"))->click();
        stayed_open = number->isVisible();
        password_left = number->password_edit->text();
        if (stayed_open)
            number->reject();
    });
    QTest::mouseClick(window->ui->set_number_btn, Qt::LeftButton);

    QCOMPARE(boxes->dialogs.size(), 1);
    QCOMPARE(boxes->dialogs.last().title, QStringLiteral("Serial number setting"));
    // The number offered is that of the device whose page is open.
    QCOMPARE(offered, QStringLiteral("00004711"));
    QCOMPARE(stayed_open, !written);
    if (written) {
        QCOMPARE(device.count(MemoryProto::WriteMfgNumber), 1);
        QCOMPARE(device.mfg_number, quint32(123456));
        // The identity is read again: the header shows the new number.
        QCOMPARE(window->ui->mfg_number->text(), QStringLiteral("00123456"));
        QCOMPARE(window->current_device->serial, quint32(123456));
    } else {
        QVERIFY(password_left.isEmpty());
        QCOMPARE(device.count(MemoryProto::WriteMfgNumber), 0);
        QCOMPARE(device.mfg_number, quint32(4711));
        QCOMPARE(window->ui->mfg_number->text(), QStringLiteral("00004711"));
    }
    QVERIFY(!window->is_busy());
}

void tst_coreactions::serial_number_without_password()
{
    service_mode = true;
    CHECKED(open_connected(QStringLiteral("ACT-100")));
    QVERIFY(!window->ui->set_number_btn->isHidden());
    // None set, or a line too weak to be taken: the write is refused before
    // any password is asked.
    for (const QString &line : {QString(), QStringLiteral("Service 42"),
                                QString(hash_line(QStringLiteral("Service 42"))).replace(QStringLiteral("100000"),
                                                                                       QStringLiteral("1000"))}) {
        if (line.isEmpty())
            window->settings.remove(QStringLiteral("ServicePasswordHash"));
        else
            window->settings.setValue(QStringLiteral("ServicePasswordHash"), line);
        const int before = boxes->count();
        QTest::mouseClick(window->ui->set_number_btn, Qt::LeftButton);
        QCOMPARE(boxes->count(), before + 1);
        QCOMPARE(boxes->last().icon, QMessageBox::Warning);
        QCOMPARE(boxes->last().title, QStringLiteral("Serial number setting"));
        // The stored line is never shown.
        QVERIFY(line.isEmpty() || !boxes->last().text.contains(line));
    }
    QVERIFY(boxes->dialogs.isEmpty());
    QCOMPARE(device.count(MemoryProto::WriteMfgNumber), 0);
    QCOMPARE(device.mfg_number, quint32(4711));
}

void tst_coreactions::firmware_upgrade_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("upload accepted") << false;
    QTest::newRow("upload refused") << true;
}

void tst_coreactions::firmware_upgrade()
{
    QFETCH(bool, refused);

    const QString updates = QCoreApplication::applicationDirPath() + QStringLiteral("/updates");
    QDir(updates).removeRecursively();
    CHECKED(open_connected(QStringLiteral("ACT-100")));
    QCOMPARE(window->ui->device_version->text(), KVersion(1, 0, 0).to_string());

    // One image of 400 bytes for type 120: three pieces.
    QByteArray file;
    file.append(char(0x10)).append(char(act100_type));
    for (int i = 0; i < 400; ++i)
        file.append(char(i));
    const QString path = dir.filePath(QStringLiteral("act.fw"));
    QVERIFY(write_file(path, file));
    if (refused)
        device.fail(MemoryProto::WriteFirmware, 1);

    answer_file(path);
    QTest::mouseClick(window->ui->upgrade_btn, Qt::LeftButton);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.last().title, QStringLiteral("Select firmware file"));
    QCOMPARE(requests.last().accept_mode, QFileDialog::AcceptOpen);
    QCOMPARE(requests.last().file_mode, QFileDialog::ExistingFile);
    QCOMPARE(requests.last().name_filters, window->current_device->firmware_filters());
    // The dialog starts in the updates folder, made when it was missing.
    QCOMPARE(requests.last().directory, updates);
    QVERIFY(QFileInfo(updates).isDir());

    if (refused) {
        QCOMPARE(device.firmware_packets.size(), 1);
        QCOMPARE(boxes->count(), 1);
        QCOMPARE(boxes->last().text, QStringLiteral("Firmware upgrade failed!"));
    } else {
        QCOMPARE(device.firmware_packets.size(), 3);
        QCOMPARE(boxes->count(), 0);
        QCOMPARE(window->ui->pbar->format(), QStringLiteral("Firmware upgraded successfully"));
    }
    // Either way the window reads the identity again and shows what the
    // device now reports.
    QCOMPARE(window->ui->device_version->text(), KVersion(2, 0, 0).to_string());
    QCOMPARE(window->current_device->version(false), KVersion(2, 0, 0));
    QVERIFY(!window->is_busy());

    // A cancelled dialog or a file that does not open sends nothing; the
    // file that does not open is named in a box.
    const int packets = device.firmware_packets.size();
    const int shown = boxes->count();
    window->upgrade_btn_click();
    QCOMPARE(boxes->count(), shown);
    answer_file(dir.filePath(QStringLiteral("missing.fw")));
    window->upgrade_btn_click();
    QCOMPARE(device.firmware_packets.size(), packets);
    QCOMPARE(boxes->count(), shown + 1);
    QVERIFY(boxes->last().text.contains(dir.filePath(QStringLiteral("missing.fw"))));
    QDir(updates).removeRecursively();
}

// The whole road over the block protocol: a simulated USB device found by the
// transport, probed and attached, then read, upgraded and given a serial
// number through the window.
void tst_coreactions::simulated_usb_device()
{
    service_mode = true;
    window->settings.setValue(QStringLiteral("ServicePasswordHash"), hash_line(QStringLiteral("Service 42")));

    SimUsbLink link;
    SimPelmoryDevice sim;
    sim.memory[104] = char(act100_type);
    sim.set_text(175, QByteArray("ACT-100") + QByteArray(25, '\0'));
    sim.set_text(88, QByteArray::fromHex("0000000004070101"));
    // The configuration the device holds: the image of the values below.
    CHECKED(open_offline(QStringLiteral("ACT-200")));
    CHECKED(set_page_values());
    const QVariantList device_values = page_values();
    MemoryProto image;
    QVERIFY(window->current_device->run_write_eeprom(&image));
    sim.memory.replace(10, 20, image.memory.mid(10, 20));
    boxes->set_answer(QMessageBox::Yes);
    QTest::mouseClick(window->ui->back_btn, Qt::LeftButton);

    KPelmory pelmory;
    connect(&pelmory, &KProto::attached, window, &core::proto_attached);
    connect(&pelmory, &KProto::detached, window, &core::proto_detached);
    pelmory.set_backend(link.usb());
    CHECKED(open_offline(QStringLiteral("ACT-100")));
    QVERIFY(link.connect_device(&sim));
    QTRY_COMPARE(window->state, (KCoreStateInterface *)window->confc_state);
    QCOMPARE(window->current_proto, (KProto *)&pelmory);
    QCOMPARE(window->ui->device_version->text(), KVersion(2, 5, 7).to_string());
    QCOMPARE(window->ui->mfg_number->text(), QStringLiteral("00004711"));

    QTest::mouseClick(window->ui->read_eeprom_btn, Qt::LeftButton);
    QCOMPARE(page_values().mid(0, 13), device_values.mid(0, 13));

    // The upgrade: three pieces, and the device's new version in the header.
    QByteArray file;
    file.append(char(0x10)).append(char(act100_type));
    for (int i = 0; i < 400; ++i)
        file.append(char(i * 7));
    const QString path = dir.filePath(QStringLiteral("sim.fw"));
    QVERIFY(write_file(path, file));
    sim.fw_version[0] = 3;
    sim.fw_version[1] = 0;
    sim.fw_version[2] = 0;
    boxes->boxes.clear();
    answer_file(path);
    QTest::mouseClick(window->ui->upgrade_btn, Qt::LeftButton);
    QCOMPARE(boxes->count(), 0);
    QCOMPARE(window->ui->pbar->format(), QStringLiteral("Firmware upgraded successfully"));
    QCOMPARE(sim.firmware.size(), 3);
    QByteArray received;
    for (const SimPelmoryDevice::FirmwareBlock &block : qAsConst(sim.firmware))
        received += block.data;
    QCOMPARE(received, file.mid(2));
    QCOMPARE(window->ui->device_version->text(), KVersion(3, 0, 0).to_string());

    // A device that refuses the upload.
    sim.firmware.clear();
    sim.firmware_status = 1;
    answer_file(path);
    QTest::mouseClick(window->ui->upgrade_btn, Qt::LeftButton);
    QCOMPARE(boxes->count(), 1);
    QCOMPARE(boxes->last().text, QStringLiteral("Firmware upgrade failed!"));
    QCOMPARE(sim.firmware.size(), 1);

    // The serial number, with the right password.
    boxes->set_dialog_handler([](QDialog *dialog) {
        auto number = qobject_cast<TNumberDialog *>(dialog);
        if (!number) {
            dialog->reject();
            return;
        }
        number->serial_edit->setText(QStringLiteral("00123456"));
        number->password_edit->setText(QStringLiteral("Service 42"));
        number->findChild<QPushButton *>(QStringLiteral("ok_btn"))->click();
    });
    QTest::mouseClick(window->ui->set_number_btn, Qt::LeftButton);
    QCOMPARE(boxes->dialogs.size(), 1);
    QCOMPARE(sim.memory.mid(88, 8), QByteArray::fromHex("0000010203040506"));
    QCOMPARE(window->ui->mfg_number->text(), QStringLiteral("00123456"));

    link.disconnect_device();
    QTRY_COMPARE(window->state, (KCoreStateInterface *)window->confn_state);
}

// With "ReadFromConnected" on, a click on a connected device's tile reads it;
// the device is unplugged during that read. The detach waits for the read
// and then removes the very tile whose mouse handler started it: the tile
// must still exist when the click's dispatch returns (Qt's own code reads the
// widget after its handler, unseen by AddressSanitizer), and go after that.
void tst_coreactions::detach_during_tile_read()
{
    device.attach();
    window->proto_attached(&device);
    QCoreApplication::processEvents();
    QCOMPARE(window->info_tiles.size(), 1);
    QPointer<KConnDevInfoTile> info = window->info_tiles.first();
    QPointer<KAbstractDeviceTile> model = info->model_tile;
    QVERIFY(model);
    window->read_from_connected = true;

    bool read_ran = false;
    device.during_read = [&]() {
        read_ran = true;
        window->proto_detached(&device);
    };
    QTest::mouseClick(info, Qt::LeftButton);

    QVERIFY(read_ran);
    QVERIFY(info);
    QTRY_VERIFY(!info);
    QVERIFY(window->info_tiles.isEmpty());
    QVERIFY(!window->current_info_tile);
    QCOMPARE(window->state, (KCoreStateInterface *)window->confn_state);
    QVERIFY(!window->current_proto);
    // The model's own catalogue tile stays, no longer connected.
    QVERIFY(model && !model->connected);
}

void tst_coreactions::device_changes_during_dialog_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("done");

    for (const char *action : {"upgrade", "serial number"}) {
        const QByteArray a(action);
        QTest::newRow(a + ", nothing changes") << action << "none" << true;
        QTest::newRow(a + ", detached") << action << "detach" << false;
        // The same endpoint object carries the next USB device.
        QTest::newRow(a + ", unplugged and plugged again") << action << "replug" << false;
        QTest::newRow(a + ", another module of the model") << action << "other" << false;
    }
}

// The device a firmware file or a serial number was chosen for goes while
// the modal dialog is open; another may take its place. Nothing is sent to
// whatever is there after the dialog.
void tst_coreactions::device_changes_during_dialog()
{
    QFETCH(QString, action);
    QFETCH(QString, change);
    QFETCH(bool, done);

    service_mode = true;
    window->settings.setValue(QStringLiteral("ServicePasswordHash"), hash_line(QStringLiteral("Service 42")));
    CHECKED(open_connected(QStringLiteral("ACT-100")));
    HookedDevice other;
    other.type_id = act100_type;
    other.dev_string = QStringLiteral("ACT-100");
    other.fw_version = KVersion(1, 0, 0);
    other.mfg_number = 815;

    auto change_device = [&]() {
        if (change == QLatin1String("none"))
            return;
        window->proto_detached(&device);
        QCoreApplication::processEvents();
        if (change == QLatin1String("replug")) {
            window->proto_attached(&device);
        } else if (change == QLatin1String("other")) {
            other.attach();
            window->proto_attached(&other);
        }
        QCoreApplication::processEvents();
    };

    QByteArray file;
    file.append(char(0x10)).append(char(act100_type));
    file.append(QByteArray(400, '\x5A'));
    const QString path = dir.filePath(QStringLiteral("changing.fw"));
    QVERIFY(write_file(path, file));
    window->file_chooser = [&](const KFileRequest &request) {
        requests << request;
        change_device();
        KFileAnswer answer;
        answer.accepted = true;
        answer.file = path;
        return answer;
    };
    boxes->set_dialog_handler([&](QDialog *dialog) {
        auto number = qobject_cast<TNumberDialog *>(dialog);
        if (!number) {
            dialog->reject();
            return;
        }
        number->serial_edit->setText(QStringLiteral("00123456"));
        number->password_edit->setText(QStringLiteral("Service 42"));
        change_device();
        number->findChild<QPushButton *>(QStringLiteral("ok_btn"))->click();
    });

    if (action == QLatin1String("upgrade"))
        window->upgrade_btn_click();
    else
        window->set_number_btn_click();

    const bool upgrade = action == QLatin1String("upgrade");
    QCOMPARE(device.firmware_packets.size(), done && upgrade ? 3 : 0);
    QCOMPARE(device.count(MemoryProto::WriteMfgNumber), done && !upgrade ? 1 : 0);
    QCOMPARE(other.firmware_packets.size(), 0);
    QCOMPARE(other.count(MemoryProto::WriteMfgNumber), 0);
    QCOMPARE(other.mfg_number, quint32(815));
    QVERIFY(!window->is_busy());
    if (change == QLatin1String("detach")) {
        // The detach itself was shown as usual.
        QCOMPARE(window->state, (KCoreStateInterface *)window->confn_state);
        QVERIFY(!window->current_proto);
    }
    window->proto_detached(&other);
    QCoreApplication::processEvents();
}

void tst_coreactions::run_file_action(const QString &action, const QString &path)
{
    answer_file(path);
    if (action == QLatin1String("open file")) {
        QTest::mouseClick(window->ui->read_config_btn, Qt::LeftButton);
    } else if (action == QLatin1String("open file from the catalogue")) {
        QTest::mouseClick(window->ui->read_config_btn, Qt::LeftButton);
    } else if (action == QLatin1String("compare with file")) {
        QTest::mouseClick(window->ui->compare_btn, Qt::LeftButton);
        QTest::mouseClick(window->ui->compare_to_file_btn, Qt::LeftButton);
    } else if (action == QLatin1String("upgrade")) {
        QTest::mouseClick(window->ui->upgrade_btn, Qt::LeftButton);
    } else if (action == QLatin1String("read dump")) {
        QTest::mouseClick(window->ui->read_bin_file_btn, Qt::LeftButton);
    } else {
        QTest::mouseClick(window->ui->write_bin_file_btn, Qt::LeftButton);
    }
    // Every action asked for its file once.
    QCOMPARE(requests.size(), 1);
}

QByteArray tst_coreactions::file_for(const QString &action, QByteArray *image)
{
    image->clear();
    KDevice *page = window->current_device;
    if (action.contains(QLatin1String("file"))) {
        QByteArray text;
        if (!page->run_save_config(text))
            return QByteArray();
        return text;
    }
    if (action == QLatin1String("upgrade")) {
        for (int i = 0; i < 400; ++i)
            image->append(char(i * 7));
        // One table entry of kind 0 (the device's), the image right after it.
        QByteArray entry(12, '\0');
        entry[4] = char(14);
        entry[8] = char(400 & 0xFF);
        entry[9] = char(400 >> 8);
        return QByteArray(1, char(0x11)) + char(act100_type) + entry + *image;
    }
    MemoryProto memory;
    if (!page->run_write_eeprom(&memory))
        return QByteArray();
    return memory.memory.left(30);
}

void tst_coreactions::config_file_without_configuration_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("content");

    const QByteArray binary("\x00\x01\x02\xFF\xFE\x80\x1B\x7F", 8);
    for (const char *action : {"open file", "compare with file"}) {
        QTest::newRow(QByteArray(action).append(", empty file").constData()) << action << QByteArray();
        QTest::newRow(QByteArray(action).append(", binary file").constData()) << action << binary;
    }
}

// An empty file is no more a configuration than a binary one: after the
// question of the check sum, both are refused in the same words, and the
// page stays as it was.
void tst_coreactions::config_file_without_configuration()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, content);

    CHECKED(open_offline(QStringLiteral("ACT-100")));
    CHECKED(set_page_values());
    const QVariantList values = page_values();
    QVERIFY(window->is_modified);
    const QString path = dir.filePath(QStringLiteral("nothing.cfg"));
    QFile::remove(path);
    QVERIFY(write_file(path, content));
    QCOMPARE(QFileInfo(path).size(), qint64(content.size()));

    boxes->set_answer(QMessageBox::Yes);
    CHECKED(run_file_action(action, path));

    QCOMPARE(boxes->count(), 2);
    QCOMPARE(boxes->boxes.first().icon, QMessageBox::Warning);
    QCOMPARE(boxes->boxes.first().title, QStringLiteral("Configuration data checking"));
    QCOMPARE(boxes->last().icon, QMessageBox::Critical);
    QCOMPARE(boxes->last().title, QStringLiteral("Read config failed"));
    QCOMPARE(boxes->last().text, QStringLiteral("Incompatible config file!"));
    QCOMPARE(window->ui->pbar->format(), QStringLiteral("Incompatible config file!"));
    QCOMPARE(page_values(), values);
    QVERIFY(window->is_modified);
    QVERIFY(!window->compare_active);
    QVERIFY(!window->is_busy());
}

void tst_coreactions::file_far_too_large_is_refused_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<QString>("message");

    const QString config = QStringLiteral("The file \"%1\" is too large to be a configuration file "
                                          "(%2 bytes; the limit is %3 bytes).");
    const QString firmware = QStringLiteral("The file \"%1\" is too large to be a firmware file "
                                            "(%2 bytes; the limit is %3 bytes).");
    const QString dump = QStringLiteral("The file \"%1\" is too large to be a dump "
                                        "(%2 bytes; the limit is %3 bytes).");
    const qint64 huge = qint64(100) * 1024 * 1024;
    const struct
    {
        const char *action;
        qint64 bound;
        QString message;
    } kinds[] = {
        {"open file", max_config_file_size, config},
        {"open file from the catalogue", max_config_file_size, config},
        {"compare with file", max_config_file_size, config},
        {"upgrade", max_firmware_file_size, firmware},
        {"read dump", max_dump_file_size, dump},
        {"write dump", max_dump_file_size, dump},
    };
    for (const auto &kind : kinds) {
        QTest::newRow(QByteArray(kind.action).append(", one byte over").constData())
            << kind.action << kind.bound + 1 << kind.bound << kind.message;
        QTest::newRow(QByteArray(kind.action).append(", 100 MiB").constData())
            << kind.action << huge << kind.bound << kind.message;
    }
}

// A file larger than any of its kind that a device can use is refused with
// a message before anything of it is read. Each file starts with what the
// action would use, so had it been read the page, the device or the file
// would show it; the size is sparse and costs no disk.
void tst_coreactions::file_far_too_large_is_refused()
{
    QFETCH(QString, action);
    QFETCH(qint64, size);
    QFETCH(qint64, bound);
    QFETCH(QString, message);

    service_mode = true;
    CHECKED(open_connected(QStringLiteral("ACT-100")));
    CHECKED(set_page_values());
    QByteArray image;
    const QByteArray content = file_for(action, &image);
    QVERIFY(!content.isEmpty());
    // The page now differs from the file in every value the file gives.
    boxes->set_answer(QMessageBox::Yes);
    window->current_device->run_reset_defaults(false);
    window->is_modified = true;
    boxes->boxes.clear();
    boxes->set_answer(QMessageBox::Yes);
    const QVariantList values = page_values();
    if (action == QLatin1String("open file from the catalogue")) {
        window->is_modified = false;
        QTest::mouseClick(window->ui->back_btn, Qt::LeftButton);
        QCOMPARE(window->state, (KCoreStateInterface *)window->showcase_state);
    }
    KCoreStateInterface *const state = window->state;
    KDevice *const page = window->current_device;
    const bool modified = window->is_modified;
    const int calls = device.calls.size();

    const QString path = dir.filePath(QStringLiteral("huge.file"));
    QFile::remove(path);
    QVERIFY(write_file(path, content));
    QVERIFY(QFile::resize(path, size));
    const QDateTime written = QFileInfo(path).lastModified();

    CHECKED(run_file_action(action, path));

    // One box says why, and nothing else is asked.
    QCOMPARE(boxes->count(), 1);
    QCOMPARE(boxes->last().icon, QMessageBox::Critical);
    QCOMPARE(boxes->last().title, QStringLiteral("Error"));
    QCOMPARE(boxes->last().text, message.arg(path, QString::number(size), QString::number(bound)));
    // The window and its page as they were; the device and the file untouched.
    QCOMPARE(window->state, state);
    QCOMPARE(window->current_device, page);
    if (page)
        QCOMPARE(page_values(), values);
    QCOMPARE(window->is_modified, modified);
    QVERIFY(!window->compare_active);
    QCOMPARE(device.calls.size(), calls);
    QVERIFY(device.firmware_packets.isEmpty());
    QCOMPARE(QFileInfo(path).size(), size);
    QCOMPARE(QFileInfo(path).lastModified(), written);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(content.size()), content);
    file.close();
    QVERIFY(!window->is_busy());
    QVERIFY(QFile::remove(path));
}

void tst_coreactions::file_at_the_bound_is_used_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<qint64>("size");

    QTest::newRow("open file") << "open file" << max_config_file_size;
    QTest::newRow("compare with file") << "compare with file" << max_config_file_size;
    QTest::newRow("upgrade") << "upgrade" << max_firmware_file_size;
    QTest::newRow("read dump") << "read dump" << max_dump_file_size;
    QTest::newRow("write dump") << "write dump" << max_dump_file_size;
}

// A file as large as the bound of its kind is still used as any other.
void tst_coreactions::file_at_the_bound_is_used()
{
    QFETCH(QString, action);
    QFETCH(qint64, size);

    service_mode = true;
    CHECKED(open_connected(QStringLiteral("ACT-100")));
    CHECKED(set_page_values());
    const QVariantList file_values = page_values();
    QByteArray image;
    QByteArray content = file_for(action, &image);
    QVERIFY(!content.isEmpty());
    if (action.contains(QLatin1String("file"))) {
        // A comment fills the text up to the bound.
        const QByteArray tail = "\r\n";
        content += ';' + QByteArray(int(size - content.size() - 1 - tail.size()), ' ') + tail;
        QCOMPARE(qint64(content.size()), size);
    }
    boxes->set_answer(QMessageBox::Yes);
    window->current_device->run_reset_defaults(false);
    window->is_modified = true;
    const QVariantList defaults = page_values();
    QVERIFY(defaults != file_values);

    const QString path = dir.filePath(QStringLiteral("bound.file"));
    QFile::remove(path);
    QVERIFY(write_file(path, content));
    QVERIFY(QFile::resize(path, size));

    if (action == QLatin1String("write dump"))
        CHECKED(set_page_values());
    CHECKED(run_file_action(action, path));

    QCOMPARE(boxes->count(), 0);
    QVERIFY(!window->is_busy());
    if (action == QLatin1String("open file")) {
        QCOMPARE(page_values(), file_values);
        QVERIFY(!window->is_modified);
    } else if (action == QLatin1String("compare with file")) {
        QVERIFY(window->compare_active);
        QCOMPARE(page_values(), defaults);
    } else if (action == QLatin1String("upgrade")) {
        QCOMPARE(window->ui->pbar->format(), QStringLiteral("Firmware upgraded successfully"));
        QByteArray sent;
        for (const QByteArray &packet : qAsConst(device.firmware_packets))
            sent += packet.mid(4);
        QCOMPARE(sent, image);
    } else if (action == QLatin1String("read dump")) {
        // All but the file-only rows, which a dump does not hold.
        QCOMPARE(page_values().mid(0, 13), file_values.mid(0, 13));
    } else {
        // The page's image at its offsets, the rest of the old dump kept.
        QCOMPARE(QFileInfo(path).size(), size);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(30), content);
    }
    QVERIFY(QFile::remove(path));
}

void tst_coreactions::unreadable_file_is_refused_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    const QString not_regular = QStringLiteral("Not a regular file");
    const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
    const QString missing = QString::fromLocal8Bit(std::strerror(ENOENT));
    const QString would_wait = QStringLiteral("Reading it would wait for data that may never come");
    const struct
    {
        const char *kind;
        QString reason;
    } kinds[] = {
        {"named pipe", not_regular},
        {"named pipe fed by a writer", not_regular},
        {"device", not_regular},
        {"folder", QStringLiteral("Is a folder")},
        {"no read permission", denied},
        {"gone", missing},
        {"gone with its folder", missing},
        {"pipe fed by a writer once opened", not_regular},
        {"read that would wait", would_wait},
    };
    for (const char *action : {"open file", "open file from the catalogue", "compare with file", "upgrade",
                               "read dump", "write dump"}) {
        for (const auto &kind : kinds) {
            // A dump is written into a new file as well: a name that leads
            // to no file in a folder that is there is a new dump.
            if (!std::strcmp(action, "write dump") && !std::strcmp(kind.kind, "gone"))
                continue;
            QTest::newRow(QByteArray(action).append(", ").append(kind.kind).constData())
                << action << kind.kind << kind.reason;
        }
    }
}

// A file chosen for an action that is not a regular file (also one whose name
// leads to a pipe only by the time it is opened), that the user may not read,
// whose name leads nowhere any more or whose read would wait for bytes to
// come is refused at once: one box
// names the file and the reason, no question comes first, nothing waits on a
// pipe or reads from it, and the window, the page, the device and the file
// stay as they were. Each file would be what the action uses, had it been
// read: the page's file, the device's firmware or the page's dump.
void tst_coreactions::unreadable_file_is_refused()
{
    QFETCH(QString, action);
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    service_mode = true;
    CHECKED(open_connected(QStringLiteral("ACT-100")));
    CHECKED(set_page_values());
    QByteArray image;
    const QByteArray content = file_for(action, &image);
    QVERIFY(!content.isEmpty());
    // The page now differs from the file in every value the file gives.
    boxes->set_answer(QMessageBox::Yes);
    window->current_device->run_reset_defaults(false);
    window->is_modified = true;
    boxes->boxes.clear();
    const QVariantList values = page_values();
    if (action == QLatin1String("open file from the catalogue")) {
        window->is_modified = false;
        QTest::mouseClick(window->ui->back_btn, Qt::LeftButton);
        QCOMPARE(window->state, (KCoreStateInterface *)window->showcase_state);
    }
    KCoreStateInterface *const state = window->state;
    KDevice *const page = window->current_device;
    const bool modified = window->is_modified;
    const int calls = device.calls.size();

    const QString folder = dir.filePath(QStringLiteral("chosen"));
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QDir().mkpath(folder));
    QString path = folder + QStringLiteral("/chosen.file");
    std::unique_ptr<PipeWriter> writer;
    // Whether the file was changed under the window's read as the row means.
    const std::shared_ptr<bool> changed(new bool(false));
    if (kind == QLatin1String("pipe fed by a writer once opened")) {
        // A regular file when the window looks at its name; by the time it
        // is opened, another program has put a fed pipe in its place.
        QVERIFY(write_file(path, content));
        const QString other = folder + QStringLiteral("/other.fifo");
        QVERIFY(::mkfifo(QFile::encodeName(other).constData(), 0600) == 0);
        writer.reset(new PipeWriter(other, content));
        QCOMPARE(writer->unread(), content.size());
        const QByteArray from = QFile::encodeName(other);
        const QByteArray to = QFile::encodeName(path);
        KChosenFile::test_seam = [from, to, changed](KChosenFile::SeamPoint point, int) {
            if (point == KChosenFile::BeforeOpen)
                *changed = ::rename(from.constData(), to.constData()) == 0;
        };
    } else if (kind == QLatin1String("read that would wait")) {
        // Regular, as the open descriptor says, yet it gives its bytes only
        // as they come (as the kernel's message log does): after the look,
        // the descriptor leads to a pipe whose writer stays and gave one
        // byte, opened waiting or not as the file was.
        QVERIFY(write_file(path, content));
        const QString source = folder + QStringLiteral("/source.fifo");
        QVERIFY(::mkfifo(QFile::encodeName(source).constData(), 0600) == 0);
        writer.reset(new PipeWriter(source, QByteArray("x")));
        QCOMPARE(writer->unread(), 1);
        const QByteArray from = QFile::encodeName(source);
        KChosenFile::test_seam = [from, changed](KChosenFile::SeamPoint point, int fd) {
            if (point != KChosenFile::BeforeRead)
                return;
            const int flags = ::fcntl(fd, F_GETFL);
            if (flags == -1)
                return;
            // The writer is there: this open never waits.
            const int end = ::open(from.constData(), O_RDONLY | O_CLOEXEC | (flags & O_NONBLOCK));
            *changed = end >= 0 && ::dup2(end, fd) == fd;
            if (end >= 0)
                ::close(end);
        };
    } else if (kind.startsWith(QLatin1String("named pipe"))) {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        const bool fed = kind.contains(QLatin1String("fed"));
        writer.reset(new PipeWriter(path, fed ? content : QByteArray()));
        if (fed)
            QCOMPARE(writer->unread(), content.size());
    } else if (kind == QLatin1String("device")) {
        // Reads as empty, should anything read it.
        path = QStringLiteral("/dev/null");
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QVERIFY(write_file(path, content));
        if (kind == QLatin1String("no read permission"))
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        else if (kind == QLatin1String("gone"))
            QVERIFY(QFile::remove(path));
        else
            QVERIFY(QDir(folder).removeRecursively());
    }

    {
        std::unique_ptr<PermissionsEnforced> enforced;
        if (kind == QLatin1String("no read permission")) {
            enforced.reset(new PermissionsEnforced());
            QVERIFY(enforced->ok());
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            QVERIFY2(fd < 0 && error == EACCES, "the file can be read: the row would test nothing");
        }
        CHECKED(run_file_action(action, path));
    }

    if (writer) {
        QVERIFY2(!writer->released(), "the window waited on the pipe");
        // Not a byte of it was taken.
        if (kind.contains(QLatin1String("fed")))
            QCOMPARE(writer->unread(), content.size());
        writer.reset();
    }
    // One box says which file and why, and nothing is asked.
    QCOMPARE(boxes->count(), 1);
    QCOMPARE(boxes->last().icon, QMessageBox::Critical);
    QCOMPARE(boxes->last().title, QStringLiteral("Error"));
    const QString message = action == QLatin1String("write dump")
                                    ? QStringLiteral("Unable to write file \"%1\": %2.")
                                    : QStringLiteral("Unable to read file \"%1\": %2.");
    QCOMPARE(boxes->last().text, message.arg(path, reason));
    // The window and its page as they were; the device untouched.
    QCOMPARE(window->state, state);
    QCOMPARE(window->current_device, page);
    if (page)
        QCOMPARE(page_values(), values);
    QCOMPARE(window->is_modified, modified);
    QVERIFY(!window->compare_active);
    QCOMPARE(device.calls.size(), calls);
    QVERIFY(device.firmware_packets.isEmpty());
    QVERIFY(!window->is_busy());
    // The file as it was.
    const QFileInfo after(path);
    if (kind.startsWith(QLatin1String("named pipe"))) {
        struct stat info;
        QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode));
    } else if (kind == QLatin1String("pipe fed by a writer once opened")
               || kind == QLatin1String("read that would wait")) {
        QVERIFY2(*changed, "the file was not changed under the read: the row tests nothing");
        if (kind == QLatin1String("read that would wait"))
            QCOMPARE(read_file(path), content);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(after.isDir());
        QVERIFY(QDir(path).isEmpty());
    } else if (kind == QLatin1String("no read permission")) {
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(read_file(path), content);
    } else if (kind == QLatin1String("gone")) {
        QVERIFY(!after.exists());
    } else if (kind == QLatin1String("gone with its folder")) {
        QVERIFY(!QFileInfo::exists(folder));
    }
}

QTEST_MAIN(tst_coreactions)
#include "tst_coreactions.moc"
