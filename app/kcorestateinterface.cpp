/*
 * Base of the main window's states. Each handler works on the shared core window and returns the
 * state the window should take next, or this when nothing changes. A connect reads the device's
 * specs and finds its model tile and device. It then marks the tile connected, or adds an extra
 * tile for a second module of a connected model, and adds an info tile. Subclasses steer this
 * through set_device_specs and enter_connected. Shared helpers show buttons, pick the protocol by
 * address and move the tab bar's signal between states.
 */
#include "kcorestateinterface.h"
#include "kcorestateconfc.h"
#include "kcorestateshowcase.h"
#include "core.h"
#include "ui_core.h"
#include "appglobals.h"
#include "kabstractdevicetile.h"
#include "kconndevinfotile.h"
#include "kdevice.h"
#include "kmultidevmanager.h"

#include <QDebug>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <iterator>

KCoreStateInterface::KCoreStateInterface(class core *window)
    : core(window)
{
}

KCoreStateInterface::~KCoreStateInterface() = default;

KCoreStateInterface *KCoreStateInterface::connect_device(int address)
{
    int type_id = 0;
    QString identity;
    KVersion firmware;
    KVersion bootloader;
    quint32 serial = 0;
    // If the specs cannot be read, the state is unchanged and no tile is added.
    if (!core->read_device_specs(quint8(address), &type_id, &identity, &firmware, &bootloader,
                                 &serial)) {
        qDebug() << "[KCoreStateInterface::connect_device]" << "failed to get device specs";
        return this;
    }

    KAbstractDeviceTile *tile = nullptr;
    int match = core->find_model_tile(type_id, identity, &tile);
    // Only a match by type or by name counts. Any other result means there is no tile.
    if (match != core::MatchByType && match != core::MatchByName) {
        qDebug() << "[KCoreStateInterface::connect_device]" << "error: tile not found for id ="
                 << type_id << "and name =" << identity;
        return this;
    }

    KDevice *device = nullptr;
    // A device is needed only when the model is already connected. Without one, a first tile is
    // still marked connected.
    match = core->find_model_device(type_id, identity, &device);
    if (match != core::MatchByType && match != core::MatchByName)
        device = nullptr;

    KCoreStateInterface *next = this;
    if (tile->connected) {
        // A device of this model is connected already: the newcomer gets a
        // tile of its own right after the first one.
        if (!device) {
            qDebug() << "[KCoreStateInterface::connect_device]" << "device not found";
            return this;
        }
        // In the connected state this does nothing, so the open page keeps its versions.
        set_device_specs(device, firmware, bootloader, serial);
        KAbstractDeviceTile *extra_tile = core->make_device_tile(device);
        extra_tile->extra = true;
        // Into the list first: a tile shown while it has no parent yet would
        // flash up as a window of its own.
        QBoxLayout *list = core->ui->showcase_all_lay;
        list->insertWidget(list->indexOf(tile) + 1, extra_tile);
        KAbstractDeviceTile *group = nullptr;
        // The extra tile takes the group's fold state, so it shows only while the group is
        // unfolded.
        if (core->find_group_tile(type_id, &group)) {
            extra_tile->setVisible(group->expanded());
            group->add_child(extra_tile);
        } else {
            qDebug() << "[KCoreStateInterface::connect_device]" << "no mother tile found";
        }
        // Clicks on the extra tile reach the window as catalogue clicks do.
        QObject::connect(extra_tile, &KTile::tile_click, core, &core::tile_clicked);
        tile = extra_tile;
    } else if (device && device == core->current_device) {
        next = enter_connected(address, device->display_name(), device, firmware, bootloader,
                               serial);
    }

    // From here tile is the extra tile when one was made, so the name, versions and connected flag
    // go to it.
    tile->model = identity;
    if (device)
        tile->set_name(device->display_name());
    tile->set_versions(firmware, bootloader, serial);
    tile->show_connected_info(true);
    tile->connected = true;

    // The caption comes from the name just set on the tile. make_info_tile gives both tiles the
    // address, which OnFirmwareUpgrade later matches on.
    KConnDevInfoTile *info = make_info_tile(address, identity, tile->name(), firmware, bootloader,
                                            serial, tile);
    core->insert_info_tile(info);

    return announce_connected(next, identity, serial);
}

KCoreStateInterface *KCoreStateInterface::disconnect_device(int address)
{
    core->remove_connected_tiles(quint8(address));
    return this;
}

KCoreStateInterface *KCoreStateInterface::select_device(KAbstractDeviceTile *tile)
{
    // The base state ignores tile selection and only logs it.
    if (tile)
        qDebug() << "Spurious select " << tile->name();
    else
        qDebug() << "Spurious select NULL";
    return this;
}

KCoreStateInterface *KCoreStateInterface::leave()
{
    // The tab bar leaves the header and its signal is disconnected before the device is dropped,
    // so the showcase state gets no tab changes.
    detach_tab_bar();
    core->ui->workspace->setCurrentIndex(0);
    if (core->current_device)
        disconnect_tab_bar(core->current_device);
    core->current_proto = nullptr;
    core->current_device = nullptr;
    return core->showcase_state;
}

void KCoreStateInterface::OnFirmwareUpgrade()
{
}

void KCoreStateInterface::OnTabChanged()
{
    KDevice *device = core->current_device;
    if (!device) {
        qDebug() << "[KCoreStateInterface::OnTabChanged]" << "no active device";
        return;
    }
    Ui::core *ui = core->ui;
    // Each button follows what the device says it can do. Dump buttons also need service mode, and
    // comparing to a file needs compare mode.
    ui->read_config_btn->setVisible(device->ask_can_open_config());
    ui->write_config_btn->setVisible(device->ask_can_save_config());
    ui->reset_defaults_btn->setVisible(device->ask_can_reset_defaults());
    ui->advanced_btn->setVisible(device->ask_has_advanced());
    ui->compare_btn->setVisible(device->ask_can_compare_file() || device->ask_can_compare_device());
    ui->compare_to_file_btn->setVisible(core->compare_mode && device->ask_can_compare_file());
    ui->read_bin_file_btn->setVisible(service_mode && device->ask_can_read_dump());
    ui->write_bin_file_btn->setVisible(service_mode && device->ask_can_write_dump());
    keep_panel_width();
}

void KCoreStateInterface::set_device_specs(KDevice *device, const KVersion &firmware,
                                           const KVersion &bootloader, quint32 serial)
{
    device->set_version(firmware, false);
    device->set_version(bootloader, true);
    device->set_serial(serial);
}

KCoreStateInterface *KCoreStateInterface::enter_connected(int address, const QString &caption,
                                                          KDevice *device,
                                                          const KVersion &firmware,
                                                          const KVersion &bootloader,
                                                          quint32 serial)
{
    set_device_specs(device, firmware, bootloader, serial);
    // The specs are stored before the protocol is chosen. For a bus address, select_proto also
    // selects that address on the bus manager, which active_address later reads.
    select_proto(address);
    core->show_device_header(quint8(address), caption, firmware, bootloader, serial);
    return core->confc_state;
}

KCoreStateInterface *KCoreStateInterface::announce_connected(KCoreStateInterface *next,
                                                             const QString &identity,
                                                             quint32 serial)
{
    // A connect that enters the page shows no box.
    if (next == core->confc_state)
        return next;
    // The box is shown once the window has taken the state returned here: a
    // modal box runs its own event loop, and an attach or detach delivered
    // there must not be overwritten by the state this call returns.
    const QString text = QObject::tr("The device %1 with serial number %2 was connected.")
                                 .arg(identity)
                                 .arg(serial, 8, 10, QLatin1Char('0'));
    // Only the window pointer is captured. A timer tied to the window is dropped if the window is
    // destroyed first.
    class core *window = core;
    QTimer::singleShot(0, window, [window, text]() {
        QMessageBox::information(window, QObject::tr("Device connected"), text, QMessageBox::Ok);
    });
    // A null next, as the connected state's enter_connected returns, keeps the window in this
    // state.
    return next ? next : this;
}

void KCoreStateInterface::hide_all_elements()
{
    Ui::core *ui = core->ui;
    QWidget *const widgets[] = {
        ui->device_addr,        ui->device_conn,           ui->boot_label,
        ui->boot_version,       ui->device_label,          ui->device_version,
        ui->mfg_label,          ui->mfg_number,            ui->read_eeprom_btn,
        ui->write_eeprom_btn,   ui->compare_to_device_btn, ui->upgrade_btn,
        ui->set_number_btn,     ui->back_btn,              ui->read_config_btn,
        ui->write_config_btn,   ui->read_bin_file_btn,     ui->write_bin_file_btn,
        ui->compare_btn,        ui->compare_to_file_btn,   ui->advanced_btn,
        ui->reset_defaults_btn,
    };
    for (QWidget *w : widgets)
        w->hide();
}

void KCoreStateInterface::keep_panel_width()
{
    // The panel would be as wide as its widest shown button, and which
    // buttons show changes with the tab (a converter's Tools tab has no file
    // or device actions), the page's settings and the connection: the page
    // beside it would change width with them. It is as wide as the widest
    // button a page can show in this run instead, shown or not.
    Ui::core *ui = core->ui;
    const QPushButton *const service_buttons[] = {ui->set_number_btn, ui->read_bin_file_btn,
                                                  ui->write_bin_file_btn};
    // Service-only buttons count only in service mode, so a normal run is not widened for buttons
    // it never shows.
    int widest = 0;
    for (const QPushButton *button : ui->button_shed->findChildren<QPushButton *>()) {
        if (!service_mode
            && std::find(std::begin(service_buttons), std::end(service_buttons), button)
                       != std::end(service_buttons))
            continue;
        widest = qMax(widest, button->sizeHint().width());
    }
    // The layout's side margins are added, because the minimum width covers the whole panel.
    const QMargins margins = ui->button_shed_lay->contentsMargins();
    ui->button_shed->setMinimumWidth(widest + margins.left() + margins.right());
}

void KCoreStateInterface::detach_tab_bar()
{
    // The tab bar belongs to its device; it only visits the header.
    QLayoutItem *item = core->ui->tabbar_lay->itemAt(0);
    if (!item)
        return;
    core->ui->tabbar_lay->takeAt(0);
    // Without a parent the tab bar is not destroyed with the header. Deleting the layout item
    // leaves the widget alone.
    if (QWidget *w = item->widget())
        w->setParent(nullptr);
    delete item;
}

void KCoreStateInterface::reset_versions(KDevice *device)
{
    // Both versions are reset: false selects the firmware and true the bootloader.
    device->set_version(KVersion(255, 255, 255), false);
    device->set_version(KVersion(255, 255, 255), true);
}

void KCoreStateInterface::select_proto(int address)
{
    // 0xFE means no protocol and 0xFF the direct one. Any other address is selected on the bus
    // manager, which then becomes the protocol.
    if (address == 0xFE) {
        core->current_proto = nullptr;
    } else if (address == 0xFF) {
        core->current_proto = core->direct_proto;
    } else {
        core->bus_manager->select_address(quint8(address));
        core->current_proto = core->bus_manager;
    }
}

quint8 KCoreStateInterface::active_address()
{
    // Reverse of select_proto: the bus gives its selected address, direct gives 0xFF, and none
    // gives 0xFE.
    if (core->current_proto && core->current_proto == core->bus_manager)
        return quint8(core->bus_manager->current_address());
    if (core->current_proto && core->current_proto == core->direct_proto)
        return 0xFF;
    return 0xFE;
}

bool KCoreStateInterface::is_active_address(int address)
{
    // A bus manager matches on its selected address. When the protocol is not a bus manager, 0xFF
    // matches as long as a direct protocol exists.
    if (auto *manager = qobject_cast<KMultidevManager *>(core->current_proto))
        return manager->current_address() == address;
    return address == 0xFF && core->direct_proto;
}

KConnDevInfoTile *KCoreStateInterface::make_info_tile(int address, const QString &identity,
                                                      const QString &caption,
                                                      const KVersion &firmware,
                                                      const KVersion &bootloader, quint32 serial,
                                                      KAbstractDeviceTile *model_tile)
{
    // Created without a parent. The caller hands it to insert_info_tile.
    auto *info = new KConnDevInfoTile;
    info->model = identity;
    info->set_caption(caption);
    info->set_versions(firmware, bootloader, serial);
    info->show_connected_info(true);
    // 0xFF gets the USB picture and every other address the bus picture.
    info->set_connection_picture(address == 0xFF ? QStringLiteral(":/usb")
                                                 : QStringLiteral(":/modbus"));
    info->model_tile = model_tile;
    info->set_address(address);
    model_tile->set_address(address);
    return info;
}

void KCoreStateInterface::move_tab_connection(KCoreStateInterface *next)
{
    // Nothing moves without a next state, without an open device, or when the state stays the
    // same.
    if (!next || !core->current_device || next == this)
        return;
    disconnect_tab_bar(core->current_device);
    next->connect_tab_bar(core->current_device);
}

void KCoreStateInterface::connect_tab_bar(KDevice *device)
{
    // A device whose tab_bar is empty gets no connection, and disconnect_tab_bar skips it too.
    if (device->tab_bar)
        QObject::connect(device->tab_bar.data(), &QTabBar::currentChanged, this,
                         &KCoreStateInterface::OnTabChanged);
}

void KCoreStateInterface::disconnect_tab_bar(KDevice *device)
{
    if (device->tab_bar)
        QObject::disconnect(device->tab_bar.data(), &QTabBar::currentChanged, this,
                            &KCoreStateInterface::OnTabChanged);
}
