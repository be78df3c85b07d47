#ifndef SIMUSBLINK_H
#define SIMUSBLINK_H

#include <QByteArray>
#include <memory>

class KUsbHid;
class SimHidDevice;
class SimHidPort;

// The USB transport with a simulated device on the far end: the real
// KUsbHid over a SimHidPort, its presence monitor finding the device.
class SimUsbLink
{
public:
    SimUsbLink();
    ~SimUsbLink();

    // Puts device at the transport's end and opens it; the endpoints bound
    // to the transport get connected() and probe it. The first call waits
    // for the presence monitor to find the device; later ones swap the
    // device behind the same path and open it again, as a replug does.
    bool connect_device(SimHidDevice *device);
    // The transport closes: disconnected() reaches the endpoints.
    void disconnect_device();

    KUsbHid *usb() const { return transport; }

private:
    std::shared_ptr<SimHidPort> port;
    KUsbHid *transport;
    bool monitor_started = false;
};

#endif // SIMUSBLINK_H
