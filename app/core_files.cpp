// The front ends that connect the selected device page with files: configuration
// files, firmware files, the serial number and raw dumps.
#include "core.h"
#include "ui_core.h"

#include "appglobals.h"
#include "configfile.h"
#include "filebounds.h"
#include "kcorestateinterface.h"
#include "kdevice.h"
#include "kfileproto.h"
#include "kproto.h"
#include "kservicepassword.h"
#include "legacyconfig.h"
#include "tnumberdialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace {

void report_write_failure(QWidget *parent, const QString &path)
{
    QMessageBox::critical(parent, core::tr("Error"),
                          core::tr("Unable to write file \"%1\".").arg(QDir::toNativeSeparators(path)));
}

enum class FileKind { Config, Firmware, Dump };

// Refuses a file larger than any of its kind that a device can use, with a
// box naming the reason, before anything of it is read. The size is the one
// the file system reports, so even a sparse file of any size costs nothing
// to refuse. A missing file is not refused here; what each action does with
// one stays as it was.
bool refuse_too_large(QWidget *parent, const QString &path, FileKind kind)
{
    qint64 bound = 0;
    const char *text = nullptr;
    switch (kind) {
    case FileKind::Config:
        bound = max_config_file_size;
        text = QT_TRANSLATE_NOOP("core", "The file \"%1\" is too large to be a configuration file "
                                         "(%2 bytes; the limit is %3 bytes).");
        break;
    case FileKind::Firmware:
        bound = max_firmware_file_size;
        text = QT_TRANSLATE_NOOP("core", "The file \"%1\" is too large to be a firmware file "
                                         "(%2 bytes; the limit is %3 bytes).");
        break;
    case FileKind::Dump:
        bound = max_dump_file_size;
        text = QT_TRANSLATE_NOOP("core", "The file \"%1\" is too large to be a dump "
                                         "(%2 bytes; the limit is %3 bytes).");
        break;
    }
    const QFileInfo info(path);
    if (!info.exists() || info.size() <= bound)
        return false;
    const QString message = core::tr(text).arg(QDir::toNativeSeparators(path),
                                               QString::number(info.size()), QString::number(bound));
    QMessageBox::critical(parent, core::tr("Error"), message);
    return true;
}

} // namespace

std::unique_ptr<QFile> core::open_config_file(int *type_id)
{
    KFileRequest request;
    request.parent = this;
    request.title = tr("Read configuration file");
    request.accept_mode = QFileDialog::AcceptOpen;
    request.file_mode = QFileDialog::ExistingFile;
    request.name_filters = current_device ? current_device->config_filters()
                                          : KDevice::default_config_filters();
    const KFileAnswer answer = file_chooser(request);
    if (!answer.accepted)
        return nullptr;
    // Before the check sum test, which reads the file as well.
    if (refuse_too_large(this, answer.file, FileKind::Config))
        return nullptr;

    if (!check_legacy_config(answer.file, type_id)) {
        const QMessageBox::StandardButton use = QMessageBox::warning(
            this, tr("Configuration data checking"),
            tr("Configuration file data is probably incorrect. Are you sure you want to use this data?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (use != QMessageBox::Yes)
            return nullptr;
    }

    std::unique_ptr<QFile> file(new QFile(answer.file));
    if (!file->exists() || !file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

void core::read_config_click()
{
    if (is_busy())
        return;
    int type_id = 255;
    std::unique_ptr<QFile> file = open_config_file(&type_id);
    if (!file)
        return;

    start_progress();
    if (!current_device) {
        // From the catalogue the file chooses the model, when exactly one has
        // its type.
        KAbstractDeviceTile *tile = nullptr;
        if (find_model_tile(type_id, QString(), &tile) == MatchByType && tile) {
            set_state(state->select_device(tile));
        } else {
            QMessageBox::critical(this, tr("Configuration data checking"),
                                  tr("Configuration file data is incorrect."), QMessageBox::Ok);
        }
    }
    bool loaded = false;
    if (current_device)
        loaded = current_device->run_load_config(file->readAll());
    end_progress();
    file.reset();
    // A refused file leaves the page as it was, unsaved changes included.
    if (loaded || !current_device)
        is_modified = false;
}

void core::compare_file_click()
{
    if (is_busy() || !current_device)
        return;
    int type_id = 255;
    std::unique_ptr<QFile> file = open_config_file(&type_id);
    if (!file)
        return;
    start_progress();
    // As with the device: a refused file leaves a compare shown before it on.
    if (current_device->run_compare_file(file.get()))
        compare_active = true;
    end_progress();
}

void core::write_config_click()
{
    if (is_busy() || !current_device)
        return;
    QByteArray text;
    if (!current_device->run_save_config(text))
        return;

    const QStringList filters = current_device->config_filters();
    QString extension;
    if (filters.isEmpty() || !config_default_extension(filters.first(), &extension))
        extension.clear();

    KFileRequest request;
    request.parent = this;
    request.title = tr("Save configuration file");
    request.accept_mode = QFileDialog::AcceptSave;
    request.file_mode = QFileDialog::AnyFile;
    request.confirm_overwrite = true;
    request.name_filters = filters;
    request.default_suffix = extension;
    const KFileAnswer answer = file_chooser(request);
    if (!answer.accepted)
        return;

    const QString path = config_save_name(answer.file, answer.selected_filter, extension);
    start_progress();
    const bool saved = save_config_file(path, text);
    end_progress();
    if (saved)
        is_modified = false;
    else
        report_write_failure(this, path);
}

void core::upgrade_btn_click()
{
    if (is_busy() || !current_device || !current_proto)
        return;
    const ActionTarget target = action_target();

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/updates");
    QDir().mkpath(folder);

    KFileRequest request;
    request.parent = this;
    request.title = tr("Select firmware file");
    request.accept_mode = QFileDialog::AcceptOpen;
    request.file_mode = QFileDialog::ExistingFile;
    request.name_filters = current_device->firmware_filters();
    request.directory = folder;
    const KFileAnswer answer = file_chooser(request);
    // The device may have gone, or another module taken its place, while the
    // dialog was open: the firmware was chosen for the one that was there.
    if (!answer.accepted || !(action_target() == target))
        return;
    if (refuse_too_large(this, answer.file, FileKind::Firmware))
        return;

    QFile file(answer.file);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    QByteArray contents = file.readAll();
    file.close();

    start_progress();
    current_device->run_upgrade(current_proto, contents);
    // Whatever the result, the device may now report other versions.
    state->OnFirmwareUpgrade();
    end_progress();
}

void core::set_number_btn_click()
{
    if (!service_mode || is_busy() || !current_device || !current_proto)
        return;

    KServicePassword password;
    if (!password.parse(settings.value(QStringLiteral("ServicePasswordHash")).toString())) {
        QMessageBox::warning(this, tr("Serial number setting"),
                             tr("No service password is set; the serial number cannot be written."));
        return;
    }

    const ActionTarget target = action_target();
    const QString serial_text = QStringLiteral("%1").arg(current_device->serial, 8, 10, QLatin1Char('0'));
    TNumberDialog dialog(this, serial_text, password);
    if (dialog.exec() != QDialog::Accepted || !dialog.password_ok)
        return;
    // The number was typed for the device that was there when the dialog
    // opened; if it went or another took its place, nothing is written.
    if (!(action_target() == target))
        return;

    const QByteArray digits = dialog.serial_edit->text().toLatin1();
    // The write and the identity read that follows are one device operation:
    // nothing else may talk to the device in between.
    start_progress();
    current_device->run_set_serial_number(current_proto, digits.constData());
    state->OnFirmwareUpgrade();
    end_progress();
}

void core::read_bin_file_btn_click()
{
    binary_file(true);
}

void core::write_bin_file_btn_click()
{
    binary_file(false);
}

void core::binary_file(bool read)
{
    if (!service_mode || is_busy() || !current_device)
        return;

    KFileRequest request;
    request.parent = this;
    if (read) {
        request.title = QStringLiteral("Прочитать двоичные данные изделия из файла");
        request.accept_mode = QFileDialog::AcceptOpen;
        request.file_mode = QFileDialog::ExistingFile;
    } else {
        request.title = QStringLiteral("Записать двоичные данные изделия в файл");
        request.accept_mode = QFileDialog::AcceptSave;
        request.file_mode = QFileDialog::AnyFile;
        request.confirm_overwrite = true;
    }
    const KFileAnswer answer = file_chooser(request);
    if (!answer.accepted)
        return;
    // A dump to be read, or one to be written into (its tail is kept, so it
    // is read as well).
    if (refuse_too_large(this, answer.file, FileKind::Dump))
        return;

    bool write_failed = false;
    if (read) {
        start_progress();
        KFileProto dump(answer.file, KFileProto::ReadOnly);
        current_device->run_read_cfg_from_device(&dump);
        end_progress();
    } else {
        // The page writes into a copy of the dump; the file is replaced only
        // when the whole image got there, so a failed write loses nothing. A
        // file that can't be taken as a dump (unreadable, not a plain file)
        // is refused before the page is asked.
        KFileProto dump(answer.file, KFileProto::ReadWrite);
        if (dump.is_open()) {
            start_progress();
            write_failed = !current_device->run_write_eeprom(&dump) || !dump.commit();
            end_progress();
        } else {
            write_failed = true;
        }
    }
    if (write_failed)
        report_write_failure(this, answer.file);
}
