#ifndef KHIDMONITOR_H
#define KHIDMONITOR_H

#include "kabstractmonitor.h"

#include <QByteArray>
#include <QMutex>
#include <memory>

class HidPort;

// Watches for the first present USB HID interface with the supported vendor
// and product id and keeps its path. Once found, a tick only looks whether
// that same path is still listed.
class KHidMonitor : public KAbstractMonitor
{
    Q_OBJECT
public:
    KHidMonitor(quint16 vendor_id, quint16 product_id, std::shared_ptr<HidPort> port);
    ~KHidMonitor() override;

    bool search() override;
    bool check() override;

    // A copy of the kept device path, taken under the lock; empty when none.
    QByteArray path() const;

private:
    const quint16 vendor_id;
    const quint16 product_id;
    const std::shared_ptr<HidPort> port;
    mutable QMutex lock;
    QByteArray device_path;
};

#endif // KHIDMONITOR_H
