#include "kcorestateshowcase.h"
#include "kcorestateconfc.h"
#include "kcorestateconfn.h"
#include "core.h"
#include "ui_core.h"
#include "kabstractdevicetile.h"
#include "kdevice.h"

#include <QDebug>
#include <QTabBar>

KCoreStateShowcase::KCoreStateShowcase(class core *window)
    : KCoreStateInterface(window)
{
}

KCoreStateInterface *KCoreStateShowcase::select_device(KAbstractDeviceTile *tile)
{
    if (!tile)
        return this;
    if (tile->type_id() == 0) {
        // Type id 0 stands for the first model of the group.
        const QList<KAbstractDeviceTile *> children = tile->children();
        if (children.isEmpty())
            return this;
        tile = children.first();
    }

    KDevice *device = nullptr;
    const int match = core->find_model_device(tile->type_id(), tile->model, &device);
    if (match != core::MatchByType && match != core::MatchByName) {
        core->current_device = nullptr;
        qDebug() << "[KCoreStateShowcase::select_device]" << "Wrong device selected";
        return this;
    }

    core->open_page(device);
    if (device->tab_bar) {
        // The header shares its width between the tabs and the model's name:
        // the tabs keep their whole width and the name gives up size.
        core->ui->tabbar_lay->insertWidget(0, device->tab_bar);
    }
    core->current_device = device;

    KCoreStateInterface *next;
    const int address = tile->address();
    if (address == 0xFE) {
        reset_versions(device);
        core->ui->device_name->setText(tile->name());
        next = core->confn_state;
    } else {
        int type_id = 0;
        QString identity;
        KVersion firmware;
        KVersion bootloader;
        quint32 serial = 0;
        // What could not be read keeps its default and shows as such.
        if (!core->read_device_specs(quint8(address), &type_id, &identity, &firmware, &bootloader,
                                     &serial))
            qDebug() << "[KCoreStateShowcase::select_device]" << "failed to get device specs";
        core->show_device_header(quint8(address), tile->name(), firmware, bootloader, serial);
        device->set_version(firmware, false);
        device->set_version(bootloader, true);
        device->set_serial(serial);
        select_proto(address);
        next = core->confc_state;
    }
    next->connect_tab_bar(device);
    return next;
}

void KCoreStateShowcase::updateVisualElements()
{
    hide_all_elements();
    // The catalogue's few buttons take no more room than they need; only a
    // page keeps the width of every button it may show.
    core->ui->button_shed->setMinimumWidth(0);
    core->ui->device_name->setText(QObject::tr("Devices"));
    core->ui->exit_btn->show();
    core->ui->read_config_btn->show();
}

KCoreStateInterface *KCoreStateShowcase::announce_connected(KCoreStateInterface *, const QString &,
                                                            quint32)
{
    // In the catalogue the lit tile says enough.
    return this;
}
