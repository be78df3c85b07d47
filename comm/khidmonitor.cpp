/*
 * Finds and tracks a HID interface through the shared HidPort. search() keeps the first enumerated
 * path under the lock, check() enumerates again and looks for that path, and path() hands other
 * threads a copy of it.
 */
#include "khidmonitor.h"
#include "hidport.h"

#include <QMutexLocker>

KHidMonitor::KHidMonitor(quint16 vendor_id, quint16 product_id, std::shared_ptr<HidPort> port)
    : vendor_id(vendor_id), product_id(product_id), port(std::move(port))
{
    start();
}

KHidMonitor::~KHidMonitor()
{
    stop();
}

bool KHidMonitor::search()
{
    {
        QMutexLocker locker(&lock);
        // Cleared first so that a failed search leaves no stale path for path() to return.
        device_path.clear();
    }
    if (!port)
        return false;
    // The first matching interface in enumeration order wins.
    const QList<QByteArray> paths = port->enumerate(vendor_id, product_id);
    if (paths.isEmpty())
        return false;
    QMutexLocker locker(&lock);
    device_path = paths.first();
    return true;
}

bool KHidMonitor::check()
{
    const QByteArray kept = path();
    if (kept.isEmpty() || !port)
        return false;
    return port->enumerate(vendor_id, product_id).contains(kept);
}

QByteArray KHidMonitor::path() const
{
    QMutexLocker locker(&lock);
    return device_path;
}
