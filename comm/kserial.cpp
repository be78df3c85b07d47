#include "kserial.h"
#include "kserialmonitor.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QThread>

namespace {

// A read that keeps receiving without a pause, or more than any answer of
// the bus can hold, is noise or a second talker: it fails instead of
// blocking the program or growing without end.
constexpr int read_limit_ms = 2000;
constexpr int frame_limit = 260;

} // namespace

KSerial::KSerial() = default;

KSerial::~KSerial()
{
    close_port();
}

void KSerial::set_monitor(KSerialMonitor *monitor)
{
    this->monitor = monitor;
}

bool KSerial::open_port(int index)
{
    if (!monitor)
        return false;
    close_port();
    if (index < 0)
        return false;
    // Count and entry from one copy: the monitor thread may replace the list.
    const QList<KSerialMonitor::Port> snapshot = monitor->port_entries();
    if (index >= snapshot.size())
        return false;
    return open_location(snapshot.at(index).location);
}

bool KSerial::open_location(const QString &location, qint32 speed)
{
    close_port();
    port = new QSerialPort;
    port->setPortName(location);
    if (!port->open(QIODevice::ReadWrite)) {
        // The system's reason, so a user can tell a missing permission (the
        // dialout group) from a missing or busy port.
        qDebug() << "[KSerial::open_location]" << "can't open" << location << ":" << port->errorString();
        close_port();
        return false;
    }
    port->setBaudRate(speed, QSerialPort::AllDirections);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

void KSerial::close_port()
{
    if (port && port->isOpen()) {
        // What has not left yet is dropped: closing must not wait for output
        // that a line with nothing attached may never take.
        port->clear(QSerialPort::AllDirections);
    }
    delete port;
    port = nullptr;
}

qint32 KSerial::baud() const
{
    const qint32 rate = port->baudRate(QSerialPort::AllDirections);
    return rate > 0 ? rate : bus_baud;
}

bool KSerial::write(const QByteArray &frame, quint16 size)
{
    Q_UNUSED(size);
    if (!port)
        return false;
    if (port->write(frame) < 1)
        return false;
    // Ten bits per character.
    const double char_ms = 10000.0 / baud();
    port->waitForBytesWritten(int(frame.size() * char_ms));
    QThread::msleep(qMax(1, int(4 * char_ms)));
    return true;
}

bool KSerial::read(QByteArray &frame, quint16 size)
{
    Q_UNUSED(size);
    if (!port)
        return false;
    frame.clear();
    // About 50 character times.
    const int silence_ms = qMax(1, int(500000 / baud()));
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Bytes that came while the request went out are already buffered.
        if (port->bytesAvailable() > 0) {
            frame += port->readAll();
            if (frame.size() > frame_limit) {
                frame.clear();
                return false;
            }
        }
        const qint64 left = read_limit_ms - clock.elapsed();
        if (left <= 0) {
            frame.clear();
            return false;
        }
        const int wait_ms = int(qMin<qint64>(silence_ms, left));
        if (port->waitForReadyRead(wait_ms))
            continue;
        const QSerialPort::SerialPortError error = port->error();
        port->clearError();
        if (error != QSerialPort::TimeoutError && error != QSerialPort::NoError) {
            frame.clear();
            return false;
        }
        if (wait_ms < silence_ms) {
            // The time ran out before the line fell silent.
            frame.clear();
            return false;
        }
        break;
    }
    return !frame.isEmpty();
}

void KSerial::drain()
{
    if (port)
        port->clear(QSerialPort::Input);
}
