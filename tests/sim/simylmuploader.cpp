#include "simylmuploader.h"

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
    if (fail_writes || size != report_length + 1)
        return false;
    QByteArray report = frame.left(report_length);
    report.append(QByteArray(report_length - report.size(), '\0'));
    frames << report;

    switch (report.at(0)) {
    case 0x03:
        partial += report.mid(1);
        if (partial.size() >= 2) {
            const int length = (quint8(partial.at(0)) << 8) | quint8(partial.at(1));
            if (partial.size() >= length + 2) {
                records << partial.left(length + 2);
                partial.clear();
                answer(record_answers.isEmpty() ? default_answer : record_answers.takeFirst());
            }
        }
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
