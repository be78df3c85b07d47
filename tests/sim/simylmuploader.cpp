/*
 * Simulates the transport of a firmware upload. Each write logs its size, pads or cuts the frame
 * to one 64-byte report and interprets it. Record frames and end frames queue one-byte answers in
 * pending. Each read hands out the oldest pending answer.
 */
#include "simylmuploader.h"
#include "simylmrecord.h"

namespace {

constexpr int report_length = 64;

} // namespace

SimYlmUploader::SimYlmUploader(QObject *parent)
    : KZvrBackend(parent)
{
}

bool SimYlmUploader::write(const QByteArray &frame, quint16 size)
{
    write_sizes << size;
    // Any size other than 65 is refused; it still appears in write_sizes but not in frames.
    if (fail_writes || size != report_length + 1)
        return false;
    QByteArray report = frame.left(report_length);
    // Frames shorter than 64 bytes are padded with zeros.
    report.append(QByteArray(report_length - report.size(), '\0'));
    frames << report;

    switch (report.at(0)) {
    case 0x03:
        if (gather_ylm_record(partial, records, report.mid(1)))
            answer(record_answers.isEmpty() ? default_answer : record_answers.takeFirst());
        break;
    case 0x04:
        ++end_frames;
        if (erase_on_end)
            erase_on_end->fill(char(0xFF));
        answer(end_answer);
        break;
    default:
        break;
    }
    return true;
}

bool SimYlmUploader::read(QByteArray &frame, quint16 size)
{
    ++reads;
    if (size != report_length + 1 || pending.isEmpty()) {
        frame.clear();
        return false;
    }
    frame = pending.takeFirst();
    return true;
}

void SimYlmUploader::answer(int code)
{
    if (code == Silent)
        return;
    QByteArray report(report_length, '\0');
    report[0] = char(code);
    pending << report;
}
