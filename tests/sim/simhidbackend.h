#ifndef SIMHIDBACKEND_H
#define SIMHIDBACKEND_H

#include "kzvrbackend.h"

class SimHidDevice;

// A USB transport wired straight to a simulated device, with the rules of
// the real one: reports start with id 0 and are padded to the transfer size,
// a transfer whose size does not match the device's report length fails and
// sends nothing, and the probe is the byte protocol's read of 60003.
class SimHidBackend : public KZvrBackend
{
    Q_OBJECT
public:
    explicit SimHidBackend(SimHidDevice *device = nullptr);

    void plug(SimHidDevice *device); // opens and emits connected()
    void unplug();                   // emits disconnected()

    bool write(const QByteArray &frame, quint16 size) override;
    bool read(QByteArray &frame, quint16 size) override;
    bool probe() override;
    void open() override;
    void close() override;
    void drain() override;

    int drains = 0;

private:
    SimHidDevice *device;
    bool is_open = false;
};

#endif // SIMHIDBACKEND_H
