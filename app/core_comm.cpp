// The main window's communication objects: their creation, wiring and
// tear-down, and its view of the serial bus endpoints.
#include "core.h"
#include "ui_core.h"

#include "tile_adjuster.h"

#include <QGuiApplication>
#include <QTimer>

core::~core()
{
    // Endpoints go before their transports; each monitor's thread is joined
    // by the monitor's own destructor before anything it uses is gone.
    bus_manager = nullptr;
    serial_monitor = nullptr;
    delete pbar_timer;
    pbar_timer = nullptr;
    delete ui;
    ui = nullptr;
    pelmory = nullptr;
    tarvo = nullptr;
    direct_proto = nullptr;
    current_proto = nullptr;
    serial = nullptr;
    usb = nullptr;
    delete adjuster;
    adjuster = nullptr;
    if (cursor_set) {
        QGuiApplication::restoreOverrideCursor();
        cursor_set = false;
    }
}


KProto *core::bus_slave(quint8) const
{
    return nullptr;
}

int core::bus_slave_address(KProto *) const
{
    return -1;
}

bool core::is_bus_manager(QObject *) const
{
    return false;
}
