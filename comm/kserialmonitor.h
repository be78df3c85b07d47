#ifndef KSERIALMONITOR_H
#define KSERIALMONITOR_H

#include "kabstractmonitor.h"

#include <QList>
#include <QMutex>
#include <QSerialPortInfo>
#include <QStringList>
#include <functional>

// Keeps the list of serial ports present on the machine. A change of the
// set reports absent for one tick; the next unchanged tick reports present
// again when the list isn't empty.
class KSerialMonitor : public KAbstractMonitor
{
    Q_OBJECT
public:
    // One listed port: what the system tells of it, and where to open it.
    // The system lists real ports only, so a pseudo-terminal comes as an
    // empty info with its location.
    struct Port
    {
        QSerialPortInfo info;
        QString location;

        // The port name, or the location for a port the system doesn't list.
        QString name() const;
    };
    using PortSource = std::function<QList<Port>()>;

    // source: where the ports come from; the system's list when empty. It
    // is called in the creating thread once and then in the monitor thread.
    explicit KSerialMonitor(PortSource source = PortSource());
    ~KSerialMonitor() override;

    bool search() override;
    bool check() override;
    bool refresh();

    // Same length and, index by index, the same port name.
    static bool same_ports(const QList<Port> &a, const QList<Port> &b);
    static QList<Port> system_ports();

    // Copies of the kept list, each taken under the lock.
    QList<QSerialPortInfo> ports() const;
    QList<Port> port_entries() const;
    QStringList port_names() const;
    // The entry at index; an empty info outside the list.
    QSerialPortInfo port_info(int index) const;

private:
    const PortSource source;
    mutable QMutex lock;
    QList<Port> kept_ports;
};

#endif // KSERIALMONITOR_H
