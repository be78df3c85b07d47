#ifndef KUSBHID_H
#define KUSBHID_H

#include "kzvrbackend.h"
#include "hidport.h"

#include <memory>

class KHidMonitor;

// The USB HID transport: one device of the supported kind, found by the HID
// presence monitor that this transport creates and owns. Frames travel as
// reports with report id 0: 65-byte transfers for the byte protocol and raw
// firmware uploads, 256-byte ones for the block protocol.
class KUsbHid : public KZvrBackend
{
    Q_OBJECT
public:
    // port: the HID access to use; the system's when null. Tests pass a
    // simulated one.
    explicit KUsbHid(std::shared_ptr<HidPort> port = nullptr);
    ~KUsbHid() override;

    bool write(const QByteArray &frame, quint16 size) override;
    bool read(QByteArray &frame, quint16 size) override;
    bool probe() override;
    void open() override;
    void close() override;
    void drain() override;

    // Creates the presence monitor for the supported device, once; a second
    // call does nothing. The ids come from the program's settings.
    void start_monitor(quint16 vendor_id, quint16 product_id);

private:
    std::unique_ptr<HidPort::Device> handle;
    KHidMonitor *monitor = nullptr;
    std::shared_ptr<HidPort> port;
};

#endif // KUSBHID_H
