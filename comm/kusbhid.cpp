#include "kusbhid.h"
#include "khidmonitor.h"

#include <QDebug>
#include <QThread>

#include <algorithm>
#include <cerrno>

namespace {

// How long a read waits for the device's report.
constexpr int read_deadline_ms = 1000;
constexpr int probe_pause_ms = 100;
// A device that keeps talking must not keep drain() from returning.
constexpr int drain_report_limit = 64;

} // namespace

KUsbHid::KUsbHid(std::shared_ptr<HidPort> port)
    : port(port ? std::move(port) : HidPort::create_system_port())
{
}

KUsbHid::~KUsbHid()
{
    handle.reset();
    delete monitor;
}

bool KUsbHid::write(const QByteArray &frame, quint16 size)
{
    if (!handle)
        return false;
    // A report whose length isn't the device's is never sent: the device
    // would take it as something else.
    if (int(size) - 1 != handle->output_report_length())
        return false;
    // Report id 0, then the frame cut or padded with zeros to the report.
    QByteArray report(size, '\0');
    std::copy_n(frame.constData(), qMin(frame.size(), int(size) - 1), report.data() + 1);
    if (!handle->write_report(report)) {
        qDebug() << "[KUsbHid::write]" << "error of overlapped result";
        return false;
    }
    return true;
}

bool KUsbHid::read(QByteArray &frame, quint16 size)
{
    if (!handle)
        return false;
    frame.clear();
    if (int(size) - 1 != handle->input_report_length()) {
        // The device can't give a report of this size.
        qDebug("%s reading start error: %lu, dataSize=%u", "[KUsbHid::read]", ulong(EINVAL), uint(size));
        return false;
    }
    QByteArray report;
    switch (handle->read_report(&report, read_deadline_ms)) {
    case HidPort::ReadResult::Timeout:
        qDebug() << "[KUsbHid::read]" << "read timeout";
        return false;
    case HidPort::ReadResult::Error:
        qDebug() << "[KUsbHid::read]" << "error of overlapped result";
        return false;
    case HidPort::ReadResult::Report:
        break;
    }
    // The system hands the report without its id byte; a whole report has
    // exactly size - 1 data bytes. The count logged includes the id, as size does.
    if (report.size() != int(size) - 1) {
        qDebug() << "[KUsbHid::read]" << "error: data reading packet is short. Reading data size =" << size
                 << ", transferred =" << report.size() + 1;
        return false;
    }
    frame = report;
    return true;
}

bool KUsbHid::probe()
{
    // Byte protocol read of configuration address 60003, high byte first.
    const QByteArray request = QByteArray::fromHex("01ea63");
    if (!write(request, 65))
        return false;
    QThread::msleep(probe_pause_ms);
    QByteArray answer;
    if (!read(answer, 65))
        return false;
    // 02 FE is the byte protocol's refusal.
    if (answer.startsWith(QByteArray::fromHex("02fe")))
        return false;
    return !answer.isEmpty();
}

void KUsbHid::open()
{
    handle.reset();
    const QByteArray path = monitor ? monitor->path() : QByteArray();
    handle = port->open(path);
    if (handle)
        emit connected();
}

void KUsbHid::close()
{
    // Endpoints detach while the device is still open.
    emit disconnected();
    handle.reset();
}

void KUsbHid::drain()
{
    if (!handle)
        return;
    QByteArray report;
    for (int i = 0; i < drain_report_limit; ++i) {
        if (handle->read_report(&report, 0) != HidPort::ReadResult::Report)
            break;
    }
}

void KUsbHid::start_monitor(quint16 vendor_id, quint16 product_id)
{
    if (monitor)
        return;
    monitor = new KHidMonitor(vendor_id, product_id, port);
    connect(monitor, &KHidMonitor::found, this, &KUsbHid::mon_connected);
    connect(monitor, &KHidMonitor::lost, this, &KUsbHid::mon_disconnected);
}
