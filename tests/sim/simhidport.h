#ifndef SIMHIDPORT_H
#define SIMHIDPORT_H

#include "hidport.h"

#include <QMap>
#include <QMutex>

class SimHidDevice;

// The HID access of the USB transport with simulated devices plugged in
// instead of real ones: KUsbHid and its presence monitor find them by
// vendor and product id and talk to them through their reports.
// The devices are not owned.
class SimHidPort : public HidPort
{
public:
    static const quint16 vendor_id = 0x1234;
    static const quint16 product_id = 0x5678;

    // A device at path; a device already there is replaced (the next open
    // of the path reaches the new one).
    void plug(const QByteArray &path, SimHidDevice *device);
    void unplug(const QByteArray &path);

    QList<QByteArray> enumerate(quint16 vendor, quint16 product) override;
    std::unique_ptr<Device> open(const QByteArray &path) override;

private:
    QMutex lock; // the presence monitor enumerates from its own thread
    QMap<QByteArray, SimHidDevice *> devices;
};

#endif // SIMHIDPORT_H
