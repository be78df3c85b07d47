/*
 * Connects a real KUsbHid transport to a SimHidPort that both share, so tests can plug, swap and
 * unplug simulated devices at one fixed path.
 */
#include "simusblink.h"
#include "simhidport.h"
#include "kusbhid.h"

#include <QSignalSpy>

namespace {
const QByteArray device_path = "/dev/hidraw-sim0";
}

SimUsbLink::SimUsbLink()
    : port(std::make_shared<SimHidPort>())
    , transport(new KUsbHid(port))
{
}

SimUsbLink::~SimUsbLink()
{
    delete transport;
}

bool SimUsbLink::connect_device(SimHidDevice *device)
{
    port->plug(device_path, device);
    QSignalSpy connected(transport, &KZvrBackend::connected);
    if (!monitor_started) {
        monitor_started = true;
        transport->start_monitor(SimHidPort::vendor_id, SimHidPort::product_id);
        // The first connect waits up to ten seconds for the monitor; later ones expect open() to
        // emit connected before returning.
        return connected.wait(10000);
    }
    transport->open();
    return connected.count() == 1;
}

void SimUsbLink::disconnect_device()
{
    transport->close();
}
