// The front ends that connect the selected device page with files: configuration
// files, firmware files, the serial number and raw dumps.
#include "core.h"
#include "ui_core.h"

#include "appglobals.h"
#include "configfile.h"
#include "filebounds.h"
#include "kchosenfile.h"
#include "kcorestateinterface.h"
#include "kdevice.h"
#include "kfileproto.h"
#include "kprivatecopy.h"
#include "kproto.h"
#include "kservicepassword.h"
#include "legacyconfig.h"
#include "tnumberdialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

#include <cstring>

namespace {

// A file not written, with the system's reason when there is one (a page
// that failed to fill the file's copy gives none).
void report_write_failure(QWidget *parent, const QString &path, const QString &reason)
{
    const QString name = QDir::toNativeSeparators(path);
    QMessageBox::critical(parent, core::tr("Error"),
                          reason.isEmpty() ? core::tr("Unable to write file \"%1\".").arg(name)
                                           : core::tr("Unable to write file \"%1\": %2.").arg(name, reason));
}

enum class FileKind { Config, Firmware, Dump };

qint64 bound_of(FileKind kind)
{
    switch (kind) {
    case FileKind::Config:
        return max_config_file_size;
    case FileKind::Firmware:
        return max_firmware_file_size;
    case FileKind::Dump:
        break;
    }
    return max_dump_file_size;
}

QString too_large_text(FileKind kind)
{
    switch (kind) {
    case FileKind::Config:
        return core::tr("The file \"%1\" is too large to be a configuration file "
                        "(%2 bytes; the limit is %3 bytes).");
    case FileKind::Firmware:
        return core::tr("The file \"%1\" is too large to be a firmware file "
                        "(%2 bytes; the limit is %3 bytes).");
    case FileKind::Dump:
        break;
    }
    return core::tr("The file \"%1\" is too large to be a dump "
                    "(%2 bytes; the limit is %3 bytes).");
}

// Why a chosen file was not read, in the system's words where it has some.
QString refusal_reason(const KChosenFile &file)
{
    switch (file.outcome()) {
    case KChosenFile::Folder:
        return core::tr("Is a folder");
    case KChosenFile::NotRegular:
        return core::tr("Not a regular file");
    case KChosenFile::WouldWait:
        return core::tr("Reading it would wait for data that may never come");
    default:
        return QString::fromLocal8Bit(std::strerror(file.error()));
    }
}

// Tells the user why the chosen file at path is not used: too large for its
// kind, or not to be read at all. `writing`: the file was chosen to be
// written into (a dump, whose old tail is kept).
void report_refused_file(QWidget *parent, const QString &path, FileKind kind,
                         const KChosenFile &file, bool writing = false)
{
    const QString name = QDir::toNativeSeparators(path);
    QString message;
    if (file.outcome() == KChosenFile::TooLarge) {
        message = too_large_text(kind).arg(name, QString::number(file.size()),
                                           QString::number(bound_of(kind)));
    } else if (writing) {
        message = core::tr("Unable to write file \"%1\": %2.").arg(name, refusal_reason(file));
    } else {
        message = core::tr("Unable to read file \"%1\": %2.").arg(name, refusal_reason(file));
    }
    QMessageBox::critical(parent, core::tr("Error"), message);
}

// Reads the chosen file once, before anything else is done with it or asked
// about it, within the bound of its kind: a folder, a pipe, a device, a file
// the user may not read, a name that leads nowhere any more, a file whose
// read would wait and a file far too large are each refused at once with a
// box naming the file and the reason. Whatever the file system says of a
// size, no more than the bound and one byte is read.
bool read_chosen_file(QWidget *parent, const QString &path, FileKind kind, KChosenFile *file)
{
    if (file->read(path, bound_of(kind)) == KChosenFile::Read)
        return true;
    report_refused_file(parent, path, kind, *file);
    return false;
}

} // namespace

std::unique_ptr<KPrivateCopy> core::open_config_file(int *type_id)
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
    KChosenFile chosen;
    if (!read_chosen_file(this, answer.file, FileKind::Config, &chosen))
        return nullptr;
    // The check sum test reads a file by name, through the INI reader, and a
    // page's compare may read it again: both get a private copy of the bytes
    // read above, never the chosen name a second time.
    std::unique_ptr<KPrivateCopy> file(new KPrivateCopy());
    if (!file->make(answer.file, chosen.bytes())) {
        QMessageBox::critical(this, tr("Error"),
                              tr("Unable to read file \"%1\": %2.")
                                  .arg(QDir::toNativeSeparators(answer.file), file->error_string()));
        return nullptr;
    }

    if (!check_legacy_config(file->path(), type_id)) {
        const QMessageBox::StandardButton use = QMessageBox::warning(
            this, tr("Configuration data checking"),
            tr("Configuration file data is probably incorrect. Are you sure you want to use this data?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (use != QMessageBox::Yes)
            return nullptr;
    }
    return file;
}

void core::read_config_click()
{
    if (is_busy())
        return;
    int type_id = 255;
    std::unique_ptr<KPrivateCopy> file = open_config_file(&type_id);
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
        loaded = current_device->run_load_config(file->bytes());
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
    std::unique_ptr<KPrivateCopy> file = open_config_file(&type_id);
    if (!file)
        return;
    start_progress();
    // As with the device: a refused file leaves a compare shown before it on.
    if (current_device->run_compare_file(file->file()))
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
    QString reason;
    const bool saved = save_config_file(path, text, &reason);
    end_progress();
    if (saved)
        is_modified = false;
    else
        report_write_failure(this, path, reason);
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
    KChosenFile chosen;
    if (!read_chosen_file(this, answer.file, FileKind::Firmware, &chosen))
        return;
    // The page deciphers its copy in place.
    QByteArray contents = chosen.bytes();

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
    // A dump to be read, or one to be written into: its tail is kept, so it
    // is read as well, unless it is a new one.
    KChosenFile chosen;
    const KChosenFile::Outcome outcome = chosen.read(answer.file, max_dump_file_size);
    const bool new_dump = !read && outcome == KChosenFile::Missing
                          && QFileInfo(QFileInfo(answer.file).absolutePath()).isDir();
    if (outcome != KChosenFile::Read && !new_dump) {
        report_refused_file(this, answer.file, FileKind::Dump, chosen, !read);
        return;
    }

    bool write_failed = false;
    QString reason;
    if (read) {
        start_progress();
        KFileProto dump(answer.file, chosen.bytes(), KFileProto::ReadOnly);
        current_device->run_read_cfg_from_device(&dump);
        end_progress();
    } else {
        // The page writes into a copy of the dump; the file is replaced only
        // when the whole image got there, so a failed write loses nothing. A
        // dump that can't be replaced (write-protected) is refused before the
        // page is asked.
        KFileProto dump(answer.file, chosen.bytes(), KFileProto::ReadWrite);
        if (dump.is_open()) {
            start_progress();
            write_failed = !current_device->run_write_eeprom(&dump) || !dump.commit();
            end_progress();
        } else {
            write_failed = true;
        }
        reason = dump.error_string();
    }
    if (write_failed)
        report_write_failure(this, answer.file, reason);
}
