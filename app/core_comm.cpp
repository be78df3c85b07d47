// The main window's communication objects: their creation, wiring and
// tear-down, and its view of the serial bus endpoints.
#include "core.h"
#include "ui_core.h"

#include "kcorestateconfc.h"
#include "kcorestateconfn.h"
#include "kcorestateshowcase.h"
#include "kdevice.h"
#include "kmultidev.h"
#include "kmultidevmanager.h"
#include "kpelmory.h"
#include "kserial.h"
#include "kserialmonitor.h"
#include "ktarvo.h"
#include "kusbhid.h"
#include "tile_adjuster.h"

#include <QDebug>
#include <QGuiApplication>
#include <QTimer>

void core::create_communication(const Links &links)
{
    usb = new KUsbHid(links.hid_port);
    serial = new KSerial();
    // Its thread starts here; the port list is there before the catalogue.
    serial_monitor = new KSerialMonitor(links.serial_ports);
    pelmory = new KPelmory();
    tarvo = new KTarvo();
    direct_proto = nullptr;
    bus_manager = new KMultidevManager();
    // Bus polls arrive as queued calls; the filter holds them back while a
    // device operation runs.
    bus_manager->installEventFilter(this);
}

void core::setup_communication()
{
    connect(pelmory, &KProto::attached, this, &core::proto_attached);
    connect(pelmory, &KProto::detached, this, &core::proto_detached);
    connect(tarvo, &KProto::attached, this, &core::proto_attached);
    connect(tarvo, &KProto::detached, this, &core::proto_detached);
    connect(bus_manager, &KProto::attached, this, &core::proto_attached, Qt::QueuedConnection);
    connect(bus_manager, &KProto::detached, this, &core::proto_detached, Qt::QueuedConnection);

    serial->set_monitor(serial_monitor);
    // Bound in this order, the block-protocol endpoint reacts first when the
    // USB transport connects, and the byte-protocol one only when the device
    // did not answer it.
    pelmory->set_backend(usb);
    tarvo->set_backend(usb);
    bus_manager->set_backend(serial);
}

void core::start_usb_monitor()
{
    quint16 vendor_id = 0;
    quint16 product_id = 0;
    if (!usb_ids(&vendor_id, &product_id)) {
        qDebug() << "[core::finalInit]"
                 << "no UsbVendorId and UsbProductId in the settings; USB devices are not watched";
        return;
    }
    usb->start_monitor(vendor_id, product_id);
}

core::~core()
{
    // The bus manager and the serial monitor go first, so no poll and no
    // port-list change reaches anything that is being destroyed; endpoints
    // go before the transports they use; each monitor joins its thread
    // before its members go (the USB transport deletes its HID monitor).
    delete bus_manager;
    bus_manager = nullptr;
    delete serial_monitor;
    serial_monitor = nullptr;
    delete pbar_timer;
    pbar_timer = nullptr;
    delete ui;
    ui = nullptr;
    delete pelmory;
    pelmory = nullptr;
    delete tarvo;
    tarvo = nullptr;
    direct_proto = nullptr;
    current_proto = nullptr;
    delete serial;
    serial = nullptr;
    delete usb;
    usb = nullptr;
    delete adjuster;
    adjuster = nullptr;
    // Pages never opened are not in the workspace yet; they go with the
    // window all the same.
    for (KDevice *device : qAsConst(devices)) {
        if (device->page && !device->page->parent())
            delete device->page.data();
    }
    if (cursor_set) {
        QGuiApplication::restoreOverrideCursor();
        cursor_set = false;
    }
    // The window states go last: nothing above calls them any more.
    state = nullptr;
    delete confc_state;
    confc_state = nullptr;
    delete confn_state;
    confn_state = nullptr;
    delete showcase_state;
    showcase_state = nullptr;
}

KProto *core::bus_slave(quint8 address) const
{
    return bus_manager ? bus_manager->find_device(address) : nullptr;
}

int core::bus_slave_address(KProto *proto) const
{
    KMultidev *slave = qobject_cast<KMultidev *>(proto);
    return slave ? int(slave->address) : -1;
}

core::ActionTarget core::action_target() const
{
    ActionTarget target;
    target.device = current_device;
    target.proto = current_proto;
    if (current_proto && current_proto == bus_manager)
        target.address = bus_manager->current_address();
    else if (current_proto && current_proto == direct_proto)
        target.address = 0xFF;
    target.detaches = detach_count.value(target.address);
    return target;
}

bool core::is_bus_manager(QObject *object) const
{
    return bus_manager && object == bus_manager;
}
