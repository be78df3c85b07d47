/*
 * Keeps the last seen list of serial ports under a mutex and compares it with a fresh list from
 * its source on each refresh. Readers get copies, so a list replaced in the meantime never changes
 * a caller's view. The source defaults to the system's ports, but it can be any function, such as
 * one listing pseudo-terminals by location only.
 */
#include "kserialmonitor.h"

#include <QMutexLocker>

QString KSerialMonitor::Port::name() const
{
    // Entries without port info, as from a source that gives locations only, are named by their
    // location.
    return info.isNull() ? location : info.portName();
}

KSerialMonitor::KSerialMonitor(PortSource source)
    : source(source ? std::move(source) : PortSource(&KSerialMonitor::system_ports))
{
    // The list is filled before start(), so it exists from the first read.
    kept_ports = this->source();
    start();
}

KSerialMonitor::~KSerialMonitor()
{
    stop();
}

bool KSerialMonitor::search()
{
    return refresh();
}

bool KSerialMonitor::check()
{
    return refresh();
}

bool KSerialMonitor::refresh()
{
    const QList<Port> now = source();
    QMutexLocker locker(&lock);
    // Returns false when the list has changed, storing the new one, and true only when it is
    // unchanged and not empty.
    if (!same_ports(now, kept_ports)) {
        kept_ports = now;
        return false;
    }
    return !kept_ports.isEmpty();
}

bool KSerialMonitor::same_ports(const QList<Port> &a, const QList<Port> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        // Names are compared in order, so the same ports listed in another order count as a
        // change.
        if (a.at(i).name() != b.at(i).name())
            return false;
    }
    return true;
}

QList<KSerialMonitor::Port> KSerialMonitor::system_ports()
{
    QList<Port> list;
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        list.append(Port{info, info.systemLocation()});
    return list;
}

QList<QSerialPortInfo> KSerialMonitor::ports() const
{
    QList<QSerialPortInfo> infos;
    for (const Port &port : port_entries())
        infos.append(port.info);
    return infos;
}

QList<KSerialMonitor::Port> KSerialMonitor::port_entries() const
{
    QMutexLocker locker(&lock);
    return kept_ports;
}

QStringList KSerialMonitor::port_names() const
{
    QStringList names;
    for (const Port &port : port_entries()) {
        const QString description = port.info.description();
        // Each entry is the port name, followed by its description in parentheses when the
        // description is not empty.
        names.append(description.isEmpty() ? port.name()
                                           : port.name() + QStringLiteral(" (") + description + QLatin1Char(')'));
    }
    return names;
}

QSerialPortInfo KSerialMonitor::port_info(int index) const
{
    const QList<Port> copy = port_entries();
    if (index < 0 || index >= copy.size())
        return QSerialPortInfo();
    return copy.at(index).info;
}
