/*
 * Shows one device in a catalogue tile: name, connection picture and tooltip, address jumpers,
 * firmware and bootloader versions and serial number. The label pointers are filled from the
 * tile's form, and each method checks the ones it touches, so a tile whose form lacks a widget
 * just skips that step.
 */
#include "ktile.h"
#include "appglobals.h"

#include <QLabel>
#include <QPixmap>

KTile::KTile(QWidget *parent)
    : QFrame(parent)
{
}

KTile::~KTile() = default;

// Kind 0 asks for configuration, 1 gives the serial text and 2 the USB text; any other kind gives
// an empty string.
QString KTile::connection_text(int kind)
{
    switch (kind) {
    case 0:
        return QObject::tr("configure this device");
    case 1:
        return QObject::tr("Connected to Serial");
    case 2:
        return QObject::tr("Connected to USB");
    default:
        return QString();
    }
}

void KTile::set_address(int address)
{
    // Only tiles that can show a connection carry all of these; a serial bus
    // group has no address switches to show.
    if (!addr_label || !addr_widget || !conn_label || !bl_version || !bl_label)
        return;

    // Bootloader and jumper widgets are hidden first, so an address outside both ranges below
    // leaves them hidden.
    bl_version->hide();
    bl_label->hide();
    addr_widget->hide();

    // Addresses 8 to 15 pick a jumper picture by offset; for example, address 10 shows
    // jumper_pictures.at(2).
    if (address >= 8 && address <= 15) {
        addr_label->setPixmap(QPixmap(jumper_pictures.at(address - 8)));
        addr_widget->show();
        conn_label->setToolTip(connection_text(1));
    } else if (address == 255) {
        // Address 255 has no jumper picture and shows the bootloader version instead.
        addr_label->clear();
        conn_label->setToolTip(connection_text(2));
        bl_version->show();
        bl_label->show();
    }
}

void KTile::set_name(const QString &text)
{
    if (caption)
        caption->setText(text);
}

QString KTile::name() const
{
    return caption ? caption->text() : QString();
}

void KTile::set_connection_picture(const QString &path)
{
    if (conn_label)
        conn_label->setPixmap(QPixmap(path));
}

void KTile::set_versions(const KVersion &firmware, const KVersion &bootloader, quint32 serial)
{
    show_fw_version(firmware);
    show_bl_version(bootloader);
    show_serial(serial);
}

void KTile::show_connected_info(bool on)
{
    // Null entries in this array belong to widgets this tile's form lacks and are skipped.
    QWidget *const widgets[] = { conn_label, bl_label, bl_version, device_label,
                                 fw_version, serial_label, serial_number };
    for (QWidget *w : widgets) {
        if (w)
            w->setVisible(on);
    }
}

QString KTile::serial_text() const
{
    return serial_number ? serial_number->text() : QString();
}

void KTile::show_fw_version(const KVersion &version)
{
    if (fw_version)
        fw_version->setText(version.to_string());
}

void KTile::show_bl_version(const KVersion &version)
{
    if (!bl_version || !bl_label)
        return;
    // An invalid bootloader version hides both the value and its caption rather than showing an
    // empty field.
    if (version.is_valid()) {
        bl_version->setText(version.to_string());
        bl_version->show();
        bl_label->show();
    } else {
        bl_version->hide();
        bl_label->hide();
    }
}

void KTile::show_serial(quint32 serial)
{
    // Zero-padded to eight digits, so serial 1234 shows as "00001234".
    if (serial_number)
        serial_number->setText(QString::asprintf("%08u", serial));
}
