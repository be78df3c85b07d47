/*
 * Connects KZvrBackend calls to a SimHidDevice. write() and read() check the transfer size against
 * the device's report lengths and pass reports through. plug() and unplug() swap the device and
 * signal the connection, and drain() empties the device's input.
 */
#include "simhidbackend.h"
#include "simhiddevice.h"

#include <QThread>

SimHidBackend::SimHidBackend(SimHidDevice *sim)
    : device(sim)
{
}

void SimHidBackend::plug(SimHidDevice *sim)
{
    device = sim;
    open();
}

void SimHidBackend::unplug()
{
    close();
    device = nullptr;
}

bool SimHidBackend::write(const QByteArray &frame, quint16 size)
{
    // size counts the report id byte, so 64-byte reports need size 65; frame is cut or zero-padded
    // to size - 1.
    if (!is_open || !device || size < 1 || size - 1 != device->output_report_length())
        return false;
    device->write_report(frame.left(size - 1).leftJustified(size - 1, '\0'));
    return true;
}

bool SimHidBackend::read(QByteArray &frame, quint16 size)
{
    if (!is_open || !device)
        return false;
    frame.clear();
    // frame is cleared before the size check, so a mismatch leaves it empty.
    if (size < 1 || size - 1 != device->input_report_length())
        return false;
    QByteArray report;
    if (!device->read_report(&report))
        return false;
    frame = report;
    return true;
}

bool SimHidBackend::probe()
{
    if (!write(QByteArray("\x01\xEA\x63", 3), 65))
        return false;
    // Gives the device time to queue its answer before the read.
    QThread::msleep(100);
    QByteArray answer;
    if (!read(answer, 65))
        return false;
    if (answer.startsWith(QByteArray("\x02\xFE", 2)))
        return false;
    return !answer.isEmpty();
}

void SimHidBackend::open()
{
    if (!device)
        return;
    is_open = true;
    emit connected();
}

void SimHidBackend::close()
{
    emit disconnected();
    is_open = false;
}

void SimHidBackend::drain()
{
    ++drains;
    if (!device)
        return;
    QByteArray stale;
    // Not waiting discards stale input but leaves held late answers where they are.
    while (device->read_report(&stale, false)) {
    }
}
