// The program's own settings: zvrcfg.ini in the program folder, group
// "ZVR_Config".
#include "core.h"
#include "ui_core.h"

#include "appglobals.h"
#include "ksettingsfile.h"
#include "tconfigdialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QMessageBox>

static const QString read_key = QStringLiteral("ReadFromConnected");
static const QString min_key = QStringLiteral("Min");
static const QString english_key = QStringLiteral("English");
static const QString vendor_key = QStringLiteral("UsbVendorId");
static const QString product_key = QStringLiteral("UsbProductId");

static bool is_yes(const QSettings &settings, const QString &key)
{
    return settings.value(key).toString() == QLatin1String("Yes");
}

void core::read_settings()
{
    settings.beginGroup(settings_group);
    read_from_connected = is_yes(settings, read_key);
    if (is_yes(settings, min_key)) {
        min_size = true;
        setMinimumSize(1200, 700);
    }
    english = is_yes(settings, english_key);
    // The folder always follows the stored choice; the translators were
    // loaded before, so the language changes at the next start.
    switch_translations(english);
}

void core::switch_translations(bool to_english)
{
    QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/translations"));
    if (to_english)
        folder.rename(QStringLiteral("ru"), QStringLiteral("ru_"));
    else
        folder.rename(QStringLiteral("ru_"), QStringLiteral("ru"));
}

bool core::store_setting(const QString &key, bool value)
{
    // Written at once and checked to the last byte: on any failure the file
    // keeps every byte, and nothing of the value stays behind to be written
    // later, neither here nor in `settings`.
    KSettingsFile file(settings.fileName());
    if (!file.set_value(settings_group, key, value ? QStringLiteral("Yes") : QStringLiteral("No"))) {
        settings_error = file.error_string();
        return false;
    }
    settings_error.clear();
    // With no change of its own pending, sync() only reads the file again
    // (when its size or time changed), so later reads see what is on disk.
    settings.sync();
    return true;
}

bool core::set_read_from_connected(bool value)
{
    if (!store_setting(read_key, value))
        return false;
    read_from_connected = value;
    return true;
}

bool core::set_min_size(bool value)
{
    if (!store_setting(min_key, value))
        return false;
    min_size = value;
    return true;
}

bool core::set_english(bool value)
{
    if (!store_setting(english_key, value))
        return false;
    switch_translations(value);
    english = value;
    return true;
}

void core::report_settings_error()
{
    // The system's reason, when the last write gave one, follows the name.
    QString text = tr("Unable to write data to settings file") + QStringLiteral(" \"")
                   + settings.fileName() + QLatin1Char('"');
    if (!settings_error.isEmpty())
        text += QStringLiteral(": ") + settings_error;
    QMessageBox::warning(this, tr("Error"), text + QLatin1Char('.'), QMessageBox::Ok);
}

void core::settings_btn_click()
{
    const bool old_min_size = min_size;
    const bool old_english = english;
    TConfigDialog *dialog = new TConfigDialog(this);
    dialog->exec();
    delete dialog;
    if (min_size != old_min_size || english != old_english)
        QMessageBox::information(this, tr("Attention!"),
                                 tr("To make the changes take effect, restart the program."),
                                 QMessageBox::Ok);
}

bool core::usb_ids(quint16 *vendor_id, quint16 *product_id)
{
    bool vendor_ok = false;
    bool product_ok = false;
    const uint vendor = settings.value(vendor_key).toString().trimmed().toUInt(&vendor_ok, 16);
    const uint product = settings.value(product_key).toString().trimmed().toUInt(&product_ok, 16);
    if (!vendor_ok || !product_ok || vendor > 0xFFFF || product > 0xFFFF)
        return false;
    *vendor_id = quint16(vendor);
    *product_id = quint16(product);
    return true;
}
