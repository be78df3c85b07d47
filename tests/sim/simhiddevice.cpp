/*
 * Carries reports between the host and a protocol subclass. write_report() records each request
 * and, by fault, drops it, echoes it, or passes it padded to handle(). The subclass answers
 * through answer(), which spends the answer budget, corrupts, pads or holds back. read_report()
 * hands queued reports out one at a time.
 */
#include "simhiddevice.h"

SimHidDevice::SimHidDevice(int in_length, int out_length)
    : input_length(in_length)
    , output_length(out_length)
{
}

SimHidDevice::~SimHidDevice() = default;

void SimHidDevice::write_report(const QByteArray &data)
{
    received.append(data);
    switch (fault) {
    case Silent:
        return;
    case Echo:
        queue(data);
        return;
    default:
        // A short report reaches a real device padded to its length.
        handle(data.leftJustified(output_length, '\0'));
    }
}

bool SimHidDevice::read_report(QByteArray *data, bool waited)
{
    if (waited)
        before_read();
    // A waited read that finds nothing releases the held answers but still fails; the next read
    // gets them.
    if (input.isEmpty()) {
        if (!waited)
            return false;
        // Whatever was held back arrives now, after the host stopped waiting.
        input.append(held);
        held.clear();
        return false;
    }
    *data = input.takeFirst();
    return true;
}

void SimHidDevice::answer(const QByteArray &data)
{
    // A budget of 0 drops the answer; -1 never counts down.
    if (answers_left == 0)
        return;
    if (answers_left > 0)
        --answers_left;
    QByteArray report = data;
    if (fault == CorruptCheck)
        corrupt(report);
    // Truncation is allowed, so the report ends up exactly input_length bytes.
    report = report.leftJustified(input_length, '\0', true);
    if (fault == Late)
        held.append(report);
    else
        input.append(report);
}

void SimHidDevice::queue(const QByteArray &data)
{
    // Bypasses the answer budget and every fault.
    input.append(data.leftJustified(input_length, '\0', true));
}
