// The main window's run-time slots: busy indication, device identity,
// attach and detach of endpoints, tile selection, page changes and the tile
// list margin.
#include "core.h"
#include "ui_core.h"

#include "kabstractdevicetile.h"
#include "kcorestateinterface.h"
#include "kserialroottile.h"
#include "kdevice.h"
#include "kinputguard.h"
#include "kproto.h"

#include <QDebug>
#include <QGuiApplication>
#include <QTabBar>
#include <QTimer>

void core::start_progress()
{
    // A bar still waiting to be hidden from the last operation belongs to
    // this one now; its cursor is taken over rather than set twice.
    pbar_timer->stop();
    ui->pbar->setValue(0);
    ui->pbar->setMaximum(100);
    ui->pbar->show();
    ui->pbar->setFormat(QString());
    if (!cursor_set) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        cursor_set = true;
    }
    if (!busy) {
        busy = true;
        set_controls_enabled(false);
        // Disabled controls ignore a click, but the window still gets it, and
        // an event loop of the operation that excludes user input only holds
        // it back until the controls are enabled again.
        input_guard->hold();
        // The port chooser refills (and so closes the port) on every change
        // of the port list; such a change waits for the operation's end.
        for (KAbstractDeviceTile *tile : qAsConst(group_tiles)) {
            if (qobject_cast<KSerialRootTile *>(tile))
                tile->installEventFilter(this);
        }
    }
}

void core::end_progress()
{
    const int maximum = ui->pbar->maximum();
    if (ui->pbar->value() != maximum)
        ui->pbar->setValue(maximum);
    else if (!pbar_timer->isActive())
        pbar_timer->start();
    if (!busy)
        return;
    // Still busy meanwhile: whatever the queued events set off is held or
    // refused as during the operation.
    input_guard->release();
    busy = false;
    set_controls_enabled(true);
    if (port_list_held) {
        port_list_held = false;
        for (KAbstractDeviceTile *tile : qAsConst(group_tiles)) {
            if (KSerialRootTile *root = qobject_cast<KSerialRootTile *>(tile))
                root->fill_port_combo();
        }
    }
    // What arrived meanwhile runs once the caller's stack has unwound: the
    // operation may have been started from a tile's mouse handler, and a
    // held detach deletes tiles.
    schedule_held();
}

void core::call_when_idle(const std::function<void()> &action)
{
    // Behind what is still waiting, so everything runs in order of arrival.
    if (busy || !held.isEmpty()) {
        held.append(action);
        if (!busy)
            schedule_held();
    } else {
        action();
    }
}

void core::schedule_held()
{
    if (held_scheduled || held.isEmpty())
        return;
    held_scheduled = true;
    QMetaObject::invokeMethod(this, &core::apply_held, Qt::QueuedConnection);
}

void core::apply_held()
{
    held_scheduled = false;
    // In order; an action may itself start an operation, which holds the rest
    // again until that one ends.
    while (!busy && !held.isEmpty())
        held.takeFirst()();
}

void core::set_controls_enabled(bool enabled)
{
    ui->button_shed->setEnabled(enabled);
    // The catalogue and the open page. A page keeps the window alive while
    // it works (it builds a device's tables between the processed events),
    // and an edit landing then would split what it sends between two states
    // of the page. A disabled container leaves the page's own choices alone:
    // whatever the page disabled stays so when the container comes back.
    ui->workspace->setEnabled(enabled);
    hold_tab_bar(!enabled);
}

void core::hold_tab_bar(bool hold)
{
    // The page's tab bar sits in the header, outside the workspace. Only a
    // bar that was enabled is held, and only the held one is given back.
    QTabBar *bar = hold && current_device ? current_device->tab_bar.data() : nullptr;
    if (held_tab_bar && held_tab_bar != bar) {
        held_tab_bar->setEnabled(true);
        held_tab_bar = nullptr;
    }
    if (bar && !held_tab_bar && bar->isEnabled()) {
        bar->setEnabled(false);
        held_tab_bar = bar;
    }
}

void core::pbar_changed(int value)
{
    if (value >= ui->pbar->maximum())
        pbar_timer->start();
}

void core::pbar_timeout()
{
    ui->pbar->hide();
    ui->pbar->setTextVisible(false);
    if (cursor_set) {
        QGuiApplication::restoreOverrideCursor();
        cursor_set = false;
    }
}

bool core::read_device_specs(quint8 address, int *type_id, QString *name,
                             KVersion *fw_version, KVersion *bl_version, quint32 *serial_number)
{
    KProto *proto = address == 0xFF ? direct_proto : bus_slave(address);
    if (!proto) {
        qDebug() << "[core::read_device_specs]" << "invalid address!";
        return false;
    }
    // Every value is asked for even after a failure, so whatever the device
    // does answer is shown.
    bool ok = true;
    if (!proto->read_id(type_id)) {
        qDebug() << "[core::read_device_specs]" << "id read failed!";
        ok = false;
    }
    if (!proto->read_dev_string(name)) {
        qDebug() << "[core::read_device_specs]" << "dev string read failed!";
        ok = false;
    }
    if (!proto->read_fw_version(fw_version)) {
        qDebug() << "[core::read_device_specs]" << "fw version read failed!";
        ok = false;
    }
    if (!proto->read_bl_version(bl_version)) {
        qDebug() << "[core::read_device_specs]" << "bl version read failed!";
        ok = false;
    }
    if (!proto->read_mfg_number(serial_number)) {
        qDebug() << "[core::read_device_specs]" << "mfg number read failed!";
        ok = false;
    }
    return ok;
}

void core::set_state(KCoreStateInterface *next)
{
    if (next)
        state = next;
    state->updateVisualElements();
    // A page opened during an operation (a file chosen in the catalogue)
    // waits for its end like the page that was open.
    if (busy)
        hold_tab_bar(true);
}

void core::proto_attached(KProto *proto)
{
    QPointer<KProto> guarded(proto);
    call_when_idle([this, guarded]() {
        if (guarded)
            attach_now(guarded);
    });
}

void core::proto_detached(KProto *proto)
{
    QPointer<KProto> guarded(proto);
    call_when_idle([this, guarded]() {
        if (guarded)
            detach_now(guarded);
    });
}

void core::attach_now(KProto *proto)
{
    int slave = bus_slave_address(proto);
    quint8 address = 0xFF;
    if (slave >= 0)
        address = quint8(slave);
    else
        direct_proto = proto;
    set_state(state->connect_device(address));
    activateWindow();
}

void core::detach_now(KProto *proto)
{
    int slave = bus_slave_address(proto);
    const quint8 address = slave >= 0 ? quint8(slave) : 0xFF;
    ++detach_count[address];
    set_state(state->disconnect_device(address));
    // Forgotten only now: the state's disconnect compares against it.
    if (slave < 0 && proto == direct_proto)
        direct_proto = nullptr;
}

void core::modified()
{
    is_modified = true;
    if (current_device)
        ui->advanced_btn->setVisible(current_device->ask_has_advanced());
}

void core::adjust_to_show()
{
    QMargins margins = ui->showcase_all_lay->contentsMargins();
    margins.setRight(5);
    ui->showcase_all_lay->setContentsMargins(margins);
}

void core::adjust_to_hide()
{
    QMargins margins = ui->showcase_all_lay->contentsMargins();
    margins.setRight(0);
    ui->showcase_all_lay->setContentsMargins(margins);
}

bool core::eventFilter(QObject *watched, QEvent *event)
{
    // The bus poller runs on the monitor's beat as a queued call; while a
    // device operation is under way its ticks are dropped, so no poll request
    // lands in the middle of the operation's exchanges.
    if (busy && event->type() == QEvent::MetaCall) {
        if (is_bus_manager(watched))
            return true;
        if (qobject_cast<KSerialRootTile *>(watched)) {
            port_list_held = true;
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void core::tile_clicked(KAbstractDeviceTile *tile)
{
    if (busy)
        return;
    set_state(state->select_device(tile));
    // The page then shows the device's configuration without a second click.
    if (read_from_connected && tile && tile->connected)
        read_eeprom_click();
}
