// The catalogue part of the main window: every device plug-in becomes a group
// tile with one page and one model tile per model, and a connected device is
// tied to the model it reports.
#include "core.h"
#include "ui_core.h"
#include "appglobals.h"
#include "kdevice.h"
#include "kdeviceinterface.h"
#include "kdevicetile.h"
#include "kserialroottile.h"
#include "kconndevinfotile.h"

#include <QPixmap>
#include <QProgressBar>
#include <QScopedPointer>
#include <QWindow>

namespace {

// The serial bus family: its plug-in gets the group with the port chooser.
bool is_bus_type(int type_id)
{
    return type_id == 70 || type_id == 71;
}

// The common rule of the two model look-ups: candidates of the type id in
// list order; one is taken whatever its identity string, several are told
// apart by an equal identity string.
template <typename T, typename Identity>
int match_candidates(const QList<T *> &candidates, const QString &identity, T **out,
                     Identity identity_of)
{
    if (candidates.isEmpty())
        return core::MatchNone;
    *out = candidates.first();
    if (candidates.size() == 1)
        return identity_of(candidates.first()) == identity ? core::MatchByName : core::MatchByType;
    for (T *candidate : candidates) {
        if (identity_of(candidate) == identity) {
            *out = candidate;
            return core::MatchByName;
        }
    }
    return core::MatchAmbiguous;
}

// The device objects made by the plug-ins stay alive until the process
// ends, as the plug-ins themselves do; a window only lends them its page
// area and its progress bar. This list holds them for that time.
QList<KDevice *> &process_devices()
{
    static auto list = new QList<KDevice *>;
    return *list;
}

} // namespace

void core::plugin_loaded(QObject *instance)
{
    if (!instance)
        return;
    auto *plugin = static_cast<KDeviceInterface *>(instance->qt_metacast(KDeviceInterface_iid));
    if (!plugin)
        return;

    const QStringList models = plugin->device_list();
    // The first model's page tells whether the line lives on the serial bus.
    // It is kept as that model's page rather than made twice: a converter
    // page costs a good part of the start-up time.
    KDevice *first = models.isEmpty() ? nullptr : plugin->create_device(models.first());
    KAbstractDeviceTile *group = make_group_tile(plugin, first ? first->type_id : -1);
    for (int i = 0; i < models.size(); ++i) {
        // Raised first, so a model that yields no page still moves the bar.
        ui->pbar->setValue(ui->pbar->value() + 1);
        KDevice *device = i == 0 ? first : plugin->create_device(models.at(i));
        if (!device)
            continue;
        const QString text = tr("Plugin loading: ") + device->display_name();
        if (loading_window)
            loading_window->setTitle(text);
        ui->pbar->setFormat(text);
        ui->pbar->setTextVisible(true);
        ui->pbar->repaint();
        device->set_progress_bar(ui->pbar);
        device->set_animation(&pbar_animation);
        devices.append(device);
        process_devices().append(device);
        connect(device, &KDevice::modified, this, &core::modified);
        add_model_tile(device, group);
    }
}

KAbstractDeviceTile *core::make_group_tile(KDeviceInterface *plugin, int first_type)
{
    KAbstractDeviceTile *tile;
    if (is_bus_type(first_type)) {
        auto *root = new KSerialRootTile(255);
        root->set_serial_backend(serial);
        root->set_monitor(serial_monitor);
        root->set_bus_manager(bus_manager);
        tile = root;
    } else {
        tile = new KDeviceTile(255);
    }
    tile->set_name(plugin->family_name());
    tile->set_description(plugin->description());
    tile->set_picture(plugin->group_picture());
    tile->set_address(0xFE);
    tile->show_connected_info(false);
    tile->set_button_text(tr("be more specific"));

    group_tiles.append(tile);
    ui->showcase_all_lay->addWidget(tile);
    connect(tile, &KTile::tile_click, this, &core::tile_clicked);
    return tile;
}

KAbstractDeviceTile *core::make_device_tile(KDevice *device)
{
    auto *tile = new KDeviceTile(device->type_id);
    tile->set_description(device->model_description());
    tile->set_picture(device->model_picture());
    tile->set_button_text(KTile::connection_text(0));
    if (is_bus_type(device->type_id))
        tile->set_connection_picture(QStringLiteral(":/modbus"));
    // Indents the model tiles under their group, by a rule of the catalogue's
    // style sheet that picks them by this property: a style sheet of their
    // own made each model tile restyle all its widgets once more.
    tile->setProperty("model_tile", true);
    return tile;
}

KAbstractDeviceTile *core::fill_model_tile(KDevice *device, int address)
{
    KAbstractDeviceTile *tile = make_device_tile(device);
    tile->model = device->model_name();
    tile->set_name(device->display_name());
    tile->set_address(address);
    tile->show_connected_info(false);
    tile->hide();
    return tile;
}

void core::add_model_tile(KDevice *device, KAbstractDeviceTile *group)
{
    KAbstractDeviceTile *tile = fill_model_tile(device, 0xFE);
    tile->mother = group;
    ui->showcase_all_lay->addWidget(tile);
    // The page joins the workspace when it is first opened (open_page), not
    // here: moving a finished page under the window's style sheet restyles
    // every widget on it and gives every combo box its popup list, which made
    // up most of the start-up time and memory of the catalogue.
    connect(tile, &KTile::tile_click, this, &core::tile_clicked);
    group->add_child(tile);
}

void core::open_page(KDevice *device)
{
    // A page may make its widgets only when first opened. It does so here,
    // at once and before it joins the workspace, so that its tabs, editors
    // and answers to the window's questions are there for what the state
    // change does next.
    device->ensure_built();
    if (!device->page)
        return;
    if (ui->workspace->indexOf(device->page) < 0) {
        // A page is built away from the window, in the program's font, and
        // the workspace's style sheet gives every widget another: joining
        // as it is, the page changes font in the middle of the restyle,
        // every label and editor measured again in the new font and every
        // combo box making its popup list there and then, in the window's
        // style. Held for a moment by a plain widget with the workspace's
        // font, the page takes the font first, in the plain style, and the
        // restyle finds every widget in the font it is shown in. The page
        // gets no font of its own: its widgets end as they would without.
        QWidget holder;
        holder.setFont(ui->workspace->font());
        device->page->setParent(&holder);
        ui->workspace->addWidget(device->page);
    }
    ui->workspace->setCurrentWidget(device->page);
}

bool core::find_group_tile(int type_id, KAbstractDeviceTile **group)
{
    for (KAbstractDeviceTile *candidate : qAsConst(group_tiles)) {
        const QList<KAbstractDeviceTile *> children = candidate->children();
        for (KAbstractDeviceTile *child : children) {
            if (child->type_id() == type_id) {
                *group = candidate;
                return true;
            }
        }
    }
    return false;
}

int core::find_model_device(int type_id, const QString &identity, KDevice **device)
{
    QList<KDevice *> candidates;
    for (KDevice *candidate : qAsConst(devices)) {
        if (candidate->type_id == type_id)
            candidates.append(candidate);
    }
    return match_candidates(candidates, identity, device,
                            [](KDevice *d) { return d->model_name(); });
}

int core::find_model_tile(int type_id, const QString &identity, KAbstractDeviceTile **tile)
{
    QList<KAbstractDeviceTile *> candidates;
    for (KAbstractDeviceTile *group : qAsConst(group_tiles)) {
        if (group->type_id() == type_id)
            candidates.append(group);
        const QList<KAbstractDeviceTile *> children = group->children();
        for (KAbstractDeviceTile *child : children) {
            if (child->type_id() == type_id)
                candidates.append(child);
        }
    }
    return match_candidates(candidates, identity, tile,
                            [](KAbstractDeviceTile *t) { return t->model; });
}

void core::insert_info_tile(KConnDevInfoTile *info)
{
    current_info_tile = info;
    // The directly attached device goes to the top; bus slaves follow in
    // order of connection, just above the catalogue's scroll area.
    int position = 0;
    if (info->model_tile && quint8(info->model_tile->address()) < 255)
        position = ui->showcase_lay->count() - 1;
    ui->showcase_lay->insertWidget(position, info);
    info_tiles.append(info);
    connect(info, &KTile::tile_click, this, &core::tile_clicked);
}

void core::remove_connected_tiles(quint8 address)
{
    KConnDevInfoTile *info = nullptr;
    for (KConnDevInfoTile *candidate : qAsConst(info_tiles)) {
        if (candidate->model_tile && candidate->model_tile->address() == address) {
            info = candidate;
            break;
        }
    }
    if (!info)
        return;
    info_tiles.removeOne(info);

    if (KAbstractDeviceTile *tile = info->model_tile) {
        tile->set_address(0xFE);
        tile->show_connected_info(false);
        tile->connected = false;
        if (tile->extra) {
            if (tile->mother)
                tile->mother->remove_child(tile);
            drop_tile(tile, ui->showcase_all_lay);
            info->model_tile = nullptr;
        }
    }

    disconnect(info, &KTile::tile_click, this, &core::tile_clicked);
    if (info == current_info_tile)
        current_info_tile = nullptr;
    drop_tile(info, ui->showcase_lay);
}

void core::drop_tile(QWidget *tile, QLayout *list)
{
    // Out of the list and out of sight now; deleted from the event loop, as
    // the detach may run inside this very tile's mouse handler.
    const int index = list->indexOf(tile);
    if (index >= 0)
        delete list->takeAt(index);
    tile->hide();
    tile->deleteLater();
}

void core::show_device_header(quint8 address, const QString &caption, const KVersion &fw_version,
                              const KVersion &bl_version, const quint32 &serial)
{
    ui->device_conn->setPixmap(QPixmap(address == 0xFF ? QStringLiteral(":/usb")
                                                       : QStringLiteral(":/modbus")));
    if (address >= 8 && address <= 15)
        ui->device_addr->setPixmap(QPixmap(jumper_pictures.at(address - 8)));
    ui->device_name->setText(caption);
    ui->device_version->setText(fw_version.to_string());
    if (bl_version.is_valid()) {
        ui->boot_version->setText(bl_version.to_string());
        ui->boot_version->show();
        ui->boot_label->show();
    } else {
        ui->boot_version->hide();
        ui->boot_label->hide();
    }
    ui->mfg_number->setText(QString::asprintf("%08u", serial));
}
