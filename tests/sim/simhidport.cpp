#include "simhidport.h"
#include "simhiddevice.h"

#include <QThread>

namespace {

// One open interface of a simulated device. Reports reach the device without
// the report id, as the system hands them.
class SimOpenDevice : public HidPort::Device
{
public:
    explicit SimOpenDevice(SimHidDevice *sim) : sim(sim) {}

    int input_report_length() const override { return sim->input_report_length(); }
    int output_report_length() const override { return sim->output_report_length(); }

    bool write_report(const QByteArray &report) override
    {
        sim->write_report(report.mid(1));
        return true;
    }

    HidPort::ReadResult read_report(QByteArray *report, int timeout_ms) override
    {
        if (sim->read_report(report, timeout_ms > 0))
            return HidPort::ReadResult::Report;
        // A silent device lets the whole deadline pass, as a real one does.
        if (timeout_ms > 0)
            QThread::msleep(ulong(timeout_ms));
        return HidPort::ReadResult::Timeout;
    }

private:
    SimHidDevice *sim;
};

} // namespace

void SimHidPort::plug(const QByteArray &path, SimHidDevice *device)
{
    QMutexLocker locker(&lock);
    devices.insert(path, device);
}

void SimHidPort::unplug(const QByteArray &path)
{
    QMutexLocker locker(&lock);
    devices.remove(path);
}

QList<QByteArray> SimHidPort::enumerate(quint16 vendor, quint16 product)
{
    QMutexLocker locker(&lock);
    if (vendor != vendor_id || product != product_id)
        return {};
    return devices.keys();
}

std::unique_ptr<HidPort::Device> SimHidPort::open(const QByteArray &path)
{
    QMutexLocker locker(&lock);
    SimHidDevice *device = devices.value(path);
    if (!device)
        return nullptr;
    return std::make_unique<SimOpenDevice>(device);
}
