/*
 * Plays a block-protocol device on top of SimHidDevice. handle() checks the request's length byte
 * and its zero-sum check, then answers by command from the capability bits, the version fields,
 * the 65536-byte memory or the firmware log. Commands whose capability bit is clear, and unknown
 * commands, go to refuse(). frame() builds every answer, and corrupt() breaks its check byte when
 * the base class asks.
 */
#include "simpelmorydevice.h"

namespace {
const int pelmory_report_length = 255;

quint8 byte_at(const QByteArray &frame, int index)
{
    return index < frame.size() ? quint8(frame.at(index)) : 0;
}
}

SimPelmoryDevice::SimPelmoryDevice()
    : SimHidDevice(pelmory_report_length, pelmory_report_length)
    , memory(65536, '\0')
{
}

QByteArray SimPelmoryDevice::frame(const QByteArray &body)
{
    QByteArray result;
    // The length counts itself and the check byte, so a 3-byte body gives length 5.
    result.append(char(body.size() + 2));
    result.append(body);
    quint8 sum = 0;
    for (char c : qAsConst(result))
        sum = quint8(sum + quint8(c));
    // The check is the negated sum, so all bytes total 0 modulo 256; bytes 05 C8 sum to 0xCD,
    // giving check 0x33.
    result.append(char(quint8(-sum)));
    return result;
}

void SimPelmoryDevice::set_text(int address, const QByteArray &text)
{
    memory.replace(address, text.size(), text);
}

void SimPelmoryDevice::handle(const QByteArray &request)
{
    const int length = byte_at(request, 0);
    // The length must cover at least itself and the command, and must fit inside the padded
    // report.
    if (length < 2 || length > request.size())
        return;
    quint8 sum = 0;
    // Only the first length bytes are summed, so the report's zero padding is ignored.
    for (int i = 0; i < length; ++i)
        sum = quint8(sum + quint8(request.at(i)));
    if (sum != 0)
        return; // a broken frame gets no answer
    const quint8 command = byte_at(request, 1);
    auto supported = [this](quint16 bit) { return (capabilities & bit) != 0; };
    QByteArray body;
    body.append(char(command));

    switch (command) {
    case 0xFF:
        body.append(char(capabilities >> 8));
        body.append(char(capabilities & 0xFF));
        break;
    case 0xFE:
        if (!supported(0x0010))
            return refuse(request);
        body.append(char(fw_kind));
        break;
    case 0xFD:
    case 0xFC: {
        if (!supported(command == 0xFD ? 0x0040 : 0x0020))
            return refuse(request);
        const quint8 *version = command == 0xFD ? fw_version : bl_version;
        body.append(reinterpret_cast<const char *>(version), 3);
        break;
    }
    case 0xC8: {
        if (!supported(0x0008))
            return refuse(request);
        const int address = (byte_at(request, 2) << 8) | byte_at(request, 3);
        // The request is [length][C8][address high][address low][data][check], so the data is
        // length - 5 bytes.
        const QByteArray data = request.mid(4, length - 5);
        memory.replace(address, data.size(), data);
        body.append(char(data.size()));
        break;
    }
    case 0xC9: {
        if (!supported(0x0004))
            return refuse(request);
        const int count = byte_at(request, 2);
        const int address = (byte_at(request, 3) << 8) | byte_at(request, 4);
        body.append(char(count));
        // read_skew lengthens or shortens the data while the count byte still reports the
        // requested count; qMax keeps the mid() length non-negative.
        body.append(memory.mid(address, qMax(0, count + read_skew)));
        break;
    }
    case 0xCE:
    case 0xCA: {
        if (!supported(command == 0xCE ? 0x1000 : 0x0002))
            return refuse(request);
        // 0xCE carries four address bytes and 0xCA two; the data runs up to the byte before the
        // check.
        const int header = command == 0xCE ? 6 : 4;
        quint32 address = 0;
        for (int i = 2; i < header; ++i)
            address = (address << 8) | byte_at(request, i);
        // Blocks are logged in the order received, and each one is answered with firmware_status.
        firmware.append({command, address, request.mid(header, length - header - 1)});
        body.append(char(firmware_status));
        break;
    }
    default:
        return refuse(request);
    }
    answer(frame(body));
}

void SimPelmoryDevice::refuse(const QByteArray &request)
{
    if (unknown == UnknownError) {
        QByteArray body;
        body.append(char(0x00));
        // Safe because handle() already required length >= 2 and length <= size.
        body.append(request.at(1));
        answer(frame(body));
    } else if (unknown == UnknownEcho) {
        answer(request);
    }
}

void SimPelmoryDevice::corrupt(QByteArray &answer)
{
    // frame() puts the check at length - 1; flipping its low bit makes the sum nonzero.
    const int length = quint8(answer.at(0));
    answer[length - 1] = char(answer.at(length - 1) ^ 0x01);
}
