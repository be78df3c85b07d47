/*
 * Runs the main window while a device's page is open and that device is connected. It refuses
 * connects at the invalid address or at the active one and hands the rest to the base. It falls
 * back to the not-connected state when the active device goes away. Header fields and buttons
 * depend on whether the active address is on the bus (8 to 15) or direct (0xFF). The specs and
 * enter hooks are turned off, so a later attach neither re-enters the page nor overwrites its
 * versions.
 */
#include "kcorestateconfc.h"
#include "kcorestateconfn.h"
#include "core.h"
#include "ui_core.h"
#include "appglobals.h"
#include "kabstractdevicetile.h"
#include "kconndevinfotile.h"
#include "kdevice.h"

#include <QDebug>
#include <QPixmap>
#include <QTabBar>

KCoreStateConfC::KCoreStateConfC(class core *window)
    : KCoreStateInterface(window)
{
}

KCoreStateInterface *KCoreStateConfC::connect_device(int address)
{
    // 0xFE is what active_address reports when no protocol is in use, so a connect there is only
    // logged.
    if (address == 0xFE) {
        qDebug() << "[KCoreStateConfC::connect_device]" << "invalid address connected";
        return this;
    }
    // Otherwise the base would find this model's tile already connected and add an extra tile for
    // the same device.
    if (is_active_address(address)) {
        qDebug() << "[KCoreStateConfC::connect_device]" << "same address connected";
        return this;
    }
    return KCoreStateInterface::connect_device(address);
}

KCoreStateInterface *KCoreStateConfC::disconnect_device(int address)
{
    // Tiles for the address go whichever way the state goes, so even a disconnect of another
    // device updates the catalogue.
    core->remove_connected_tiles(quint8(address));
    KCoreStateInterface *next;
    // Invalid address or no protocol: the page cannot stay connected. The active address: the
    // protocol is dropped and both versions reset. Any other address belongs to another device, so
    // the state stays.
    if (address == 0xFE) {
        qDebug() << "[KCoreStateConfC::disconnect_device]" << "invalid address disconnected";
        next = core->confn_state;
    } else if (!core->current_proto) {
        qDebug() << "[KCoreStateConfC::disconnect_device]" << "in conf_c with no active proto";
        next = core->confn_state;
    } else if (is_active_address(address)) {
        core->current_proto = nullptr;
        reset_versions(core->current_device);
        next = core->confn_state;
    } else {
        next = this;
    }
    // The tab-bar signal moves with the state, so OnTabChanged runs on the state that holds the
    // page. It does nothing when next is this.
    move_tab_connection(next);
    return next;
}

void KCoreStateConfC::updateVisualElements()
{
    Ui::core *ui = core->ui;
    hide_all_elements();
    const quint8 a = active_address();
    // Bus addresses 8 to 15 also show the address field. Each kind of connection gets its own tool
    // tip text.
    if (a >= 8 && a <= 15) {
        ui->device_addr->show();
        ui->device_conn->setToolTip(KTile::connection_text(1));
    } else if (a == 0xFF) {
        ui->device_conn->setToolTip(KTile::connection_text(2));
    } else {
        qDebug() << "[KCoreStateConfC::updateVisualElements]"
                 << "Error! Consider device with bad address" << a;
        // Back stays reachable, or the window would have no way out.
        ui->exit_btn->hide();
        ui->back_btn->show();
        // Returning here skips OnTabChanged, so no action button of the page shows.
        return;
    }
    ui->device_conn->show();
    ui->device_label->show();
    ui->device_version->show();
    ui->mfg_label->show();
    ui->mfg_number->show();
    // Only the direct connection shows the bootloader fields.
    if (a == 0xFF) {
        ui->boot_label->show();
        ui->boot_version->show();
    }
    ui->exit_btn->hide();
    ui->back_btn->show();
    OnTabChanged();
}

void KCoreStateConfC::OnFirmwareUpgrade()
{
    int type_id = 0;
    QString identity;
    KVersion firmware;
    KVersion bootloader;
    quint32 serial = 0;
    // The identity is read again from the device whose page is open, which
    // may be a bus slave as well as the USB device.
    const quint8 address = active_address();
    if (!core->read_device_specs(address, &type_id, &identity, &firmware, &bootloader, &serial)) {
        qDebug() << "[KCoreStateConfC::OnFirmwareUpgrade]" << "failed to get device specs";
        return;
    }
    // The info tile is found by the address that make_info_tile gave its model tile. If no address
    // matches, only the header is refreshed.
    KConnDevInfoTile *connected = nullptr;
    for (KConnDevInfoTile *info : qAsConst(core->info_tiles)) {
        if (info->model_tile && info->model_tile->address() == address) {
            connected = info;
            break;
        }
    }
    KAbstractDeviceTile *tile = nullptr;
    const int match = core->find_model_tile(type_id, identity, &tile);
    if (match == core::MatchByType || match == core::MatchByName) {
        core->current_device->set_version(firmware, false);
        core->current_device->set_version(bootloader, true);
        core->current_device->set_serial(serial);
        // Modules of one model on the bus report the same identity string, so
        // the look-up finds the first of their tiles; the versions belong on
        // the tile of the module at this address.
        if (connected)
            tile = connected->model_tile;
        // Without an info tile this is the tile that find_model_tile returned.
        tile->set_versions(firmware, bootloader, serial);
    }
    if (connected)
        connected->set_versions(firmware, bootloader, serial);
    core->show_device_header(address, identity, firmware, bootloader, serial);
}

void KCoreStateConfC::OnTabChanged()
{
    // The base shows the configuration buttons and sets the panel width first. The device buttons
    // below stay hidden on the tools tab.
    KCoreStateInterface::OnTabChanged();
    KDevice *device = core->current_device;
    if (!device)
        return;
    Ui::core *ui = core->ui;
    const bool tools =
            device->tab_bar && device->tab_bar->currentIndex() == device->ask_tools_tab_index();
    ui->upgrade_btn->setVisible(!tools && device->ask_can_upgrade());
    // Setting a serial number also needs service mode, and comparing to the device needs compare
    // mode.
    ui->set_number_btn->setVisible(!tools && device->ask_can_set_serial() && service_mode);
    ui->read_eeprom_btn->setVisible(!tools && device->ask_can_read_device());
    ui->write_eeprom_btn->setVisible(!tools && device->ask_can_write_device());
    ui->compare_to_device_btn->setVisible(!tools && core->compare_mode
                                          && device->ask_can_compare_device());
}

void KCoreStateConfC::set_device_specs(KDevice *, const KVersion &, const KVersion &, quint32)
{
    // The page of the device in use keeps the versions it was entered with.
}

// Returns null, and announce_connected then keeps the window in this state. The connected box is
// still shown, because null is not confc_state.
KCoreStateInterface *KCoreStateConfC::enter_connected(int, const QString &, KDevice *,
                                                      const KVersion &, const KVersion &, quint32)
{
    return nullptr;
}
