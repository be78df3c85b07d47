#ifndef KSERIAL_H
#define KSERIAL_H

#include "kzvrbackend.h"

class KSerialMonitor;
class QSerialPort;

// The serial transport: one port at 9600 baud, 8 data bits, no parity, one
// stop bit, no flow control. A frame ends when the line stays silent for
// about 50 character times.
class KSerial : public KZvrBackend
{
    Q_OBJECT
public:
    KSerial();
    ~KSerial() override;

    // The size arguments are ignored: serial frames carry their own length.
    bool write(const QByteArray &frame, quint16 size) override;
    bool read(QByteArray &frame, quint16 size) override;
    void drain() override;

    // The monitor whose port list open_port() picks from; set once.
    void set_monitor(KSerialMonitor *monitor);

    // Opens the monitor's port at index. Without a monitor nothing changes;
    // otherwise the old port is closed first.
    bool open_port(int index);
    // Opens the port at a system location (/dev/ttyUSB0, a pseudo-terminal),
    // at the bus's speed unless told otherwise. Every wait of the transport
    // follows the speed: a slower line (a test's simulated one) gives the
    // far end more time before its silence ends a frame.
    bool open_location(const QString &location, qint32 speed = bus_baud);
    void close_port();

    // The speed of the devices' serial bus.
    static constexpr qint32 bus_baud = 9600;

private:
    // The port's speed as both directions use it; 9600 if they differ.
    qint32 baud() const;

    KSerialMonitor *monitor = nullptr;
    QSerialPort *port = nullptr;
};

#endif // KSERIAL_H
