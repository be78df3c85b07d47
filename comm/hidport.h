#ifndef HIDPORT_H
#define HIDPORT_H

#include <QByteArray>
#include <QList>
#include <memory>

// The platform's USB HID access, as the transport and its presence monitor
// need it: find the interfaces of one vendor and product id, open one by its
// path, and move whole reports. The system implementation sits on hidapi's
// hidraw backend (hidport_hidapi.cpp); tests put a simulated device behind
// the same interface.
//
// Threads: the presence monitor calls enumerate() from its own thread while
// the GUI thread opens devices and uses them, so an implementation keeps
// enumerate() and open() safe to call at the same time. A Device is used by
// one thread only.
class HidPort
{
public:
    enum class ReadResult { Report, Timeout, Error };

    // One open interface. Destroying it closes it.
    class Device
    {
    public:
        virtual ~Device() = default;

        // Report lengths from the interface's report descriptor, counting
        // the data bytes only (the report id in front is not counted).
        // 64 for a 65-byte transfer, 255 for a 256-byte one.
        virtual int input_report_length() const = 0;
        virtual int output_report_length() const = 0;

        // Sends one output report: the report id (0) first, then the data.
        // The caller has checked the length against output_report_length().
        virtual bool write_report(const QByteArray &report) = 0;

        // Waits up to timeout_ms (0: only what is already waiting) for one
        // input report and stores it in report as the device sent it: the
        // data bytes without the report id, however many they are, so the
        // caller can refuse a report of the wrong size.
        virtual ReadResult read_report(QByteArray *report, int timeout_ms) = 0;
    };

    virtual ~HidPort() = default;

    // Paths of the present interfaces with these ids that this user may open
    // for reading and writing, in enumeration order.
    virtual QList<QByteArray> enumerate(quint16 vendor_id, quint16 product_id) = 0;

    // Opens an interface by its path; null when it can't be opened or its
    // report lengths can't be learned.
    virtual std::unique_ptr<Device> open(const QByteArray &path) = 0;

    // The system's HID access.
    static std::shared_ptr<HidPort> create_system_port();
};

#endif // HIDPORT_H
