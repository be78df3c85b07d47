/*
 * Talks to USB devices in the framed block protocol. Each operation builds a frame
 * [length][command][payload][check byte], where the check byte makes the first length bytes sum to
 * zero modulo 256. The frame is sent as one 256-byte report through the backend, and the answer's
 * sum, echoed command and length byte are checked. backend_connected must run first: it skips
 * devices that answer the backend's probe, reads the capability word, stores its complement in
 * unsupported and sets is_attached, which most operations require. Firmware goes out in 192-byte
 * blocks, each acknowledged with a status byte, and the serial number lives as eight digit bytes
 * at configuration address 88.
 */
#include "kpelmory.h"
#include "commhelpers_p.h"
#include "deviceidentity.h"
#include "kzvrbackend.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

using comm_helpers::byte_at;
using comm_helpers::wait_ms;

namespace {

const quint16 serial_number_address = 88;
const int serial_digits = 8;
// The device needs this long to prepare an answer before it can be read.
const int answer_delay_ms = 100;
const int firmware_answer_window_ms = 500;

// A request with no payload: a length of 3 covers the length byte, the command and the check byte.
QByteArray request(quint8 command)
{
    QByteArray frame;
    frame.append(char(3));
    frame.append(char(command));
    KPelmory::append_crc(frame);
    return frame;
}

} // namespace

KPelmory::KPelmory() = default;

void KPelmory::append_crc(QByteArray &frame)
{
    // The length byte must hold size plus one, so 254 bytes before the check byte is the most that
    // fits.
    if (frame.size() > 254) {
        qDebug() << "[KPelmory::append_crc]" << "array too big";
        return;
    }
    // Byte 0 must already equal the finished length, check byte included; a mismatch is only
    // logged and the byte is still appended.
    if (frame.isEmpty() || byte_at(frame, 0) != frame.size() + 1)
        qDebug() << "[KPelmory::append_crc]" << "wrong frame header";
    quint8 sum = 0;
    for (char c : qAsConst(frame))
        sum = quint8(sum + quint8(c));
    // Example: 03 FF sums to 0x02, so 0xFE is appended, and 03+FF+FE is 0x200, which is zero in a
    // byte.
    frame.append(char(quint8(-sum)));
}

bool KPelmory::check_crc(const QByteArray &answer)
{
    if (answer.size() < 2)
        return false;
    const int length = byte_at(answer, 0);
    // Only the first length bytes count; the rest of the report is padding.
    if (length < 2 || length > answer.size())
        return false;
    quint8 sum = 0;
    for (int i = 0; i < length; ++i)
        sum = quint8(sum + quint8(answer.at(i)));
    return sum == 0;
}

bool KPelmory::transact(QByteArray &frame)
{
    if (!backend)
        return false;
    // A late answer to an earlier request may still wait in the input; it
    // must not be read as the answer to this one.
    backend->drain();
    if (!backend->write(frame, report_size))
        return false;
    wait_ms(answer_delay_ms);
    if (!backend->read(frame, report_size))
        return false;
    return check_crc(frame);
}

bool KPelmory::query(quint16 capability, quint8 command, QByteArray &answer)
{
    if (!is_attached || !supports(capability))
        return false;
    answer = request(command);
    // The answer must echo the command in byte 1.
    return transact(answer) && byte_at(answer, 1) == command;
}

bool KPelmory::query_version(quint16 capability, quint8 command, KVersion *version)
{
    if (!version)
        return false;
    QByteArray answer;
    // A version answer has length 6: the length byte, the command, three version bytes and the
    // check byte.
    if (!query(capability, command, answer) || byte_at(answer, 0) != 6)
        return false;
    version->set_major(byte_at(answer, 2));
    version->set_minor(byte_at(answer, 3));
    version->set_build(byte_at(answer, 4));
    return true;
}

bool KPelmory::write_cfg_block(quint16 address, const QByteArray &data)
{
    if (!is_attached || data.size() > max_block || !supports(CapWriteBlock))
        return false;
    QByteArray frame;
    // The length is the data plus the length byte, the command, two address bytes (high first) and
    // the check byte. The answer's byte 2 must report the number of bytes written.
    frame.append(char(data.size() + 5));
    frame.append(char(CmdWriteBlock));
    frame.append(char(address >> 8));
    frame.append(char(address & 0xFF));
    frame.append(data);
    append_crc(frame);
    return transact(frame) && byte_at(frame, 1) == CmdWriteBlock
        && byte_at(frame, 2) == data.size();
}

bool KPelmory::write_cfg_data(quint16 address, quint8 value)
{
    return write_cfg_block(address, QByteArray(1, char(value)));
}

bool KPelmory::read_cfg_block(quint16 address, QByteArray *data)
{
    if (!is_attached || !data || !supports(CapReadBlock))
        return false;
    const int count = data->size();
    QByteArray frame;
    // Request length 6 covers the length byte, the command, the count, address high, address low
    // and the check byte; for a count of 8 the answer's length must be 12.
    frame.append(char(6));
    frame.append(char(CmdReadBlock));
    frame.append(char(count & 0xFF));
    frame.append(char(address >> 8));
    frame.append(char(address & 0xFF));
    append_crc(frame);
    // The length byte must match the count asked for, so the data taken are
    // exactly the block and never the check byte or the report's padding.
    if (!transact(frame) || byte_at(frame, 1) != CmdReadBlock || byte_at(frame, 2) != count
        || byte_at(frame, 0) != count + 4)
        return false;
    *data = frame.mid(3, count);
    return true;
}

bool KPelmory::read_cfg_data(quint16 address, quint8 *value)
{
    if (!value)
        return false;
    QByteArray one(1, '\0');
    if (!read_cfg_block(address, &one))
        return false;
    *value = quint8(one.at(0));
    return true;
}

bool KPelmory::write_firmware(const QByteArray &packet)
{
    const bool wide = supports(CapFirmware32);
    if (!backend || !is_attached || packet.size() < 4 || (!wide && !supports(CapFirmware16))) {
        qDebug() << "[KPelmory::write_firmware]" << "start error";
        return false;
    }
    // The packet starts with the base address, least significant byte first; the rest is the
    // image.
    const quint32 base = quint32(byte_at(packet, 0)) | quint32(byte_at(packet, 1)) << 8
        | quint32(byte_at(packet, 2)) << 16 | quint32(byte_at(packet, 3)) << 24;
    const QByteArray payload = packet.mid(4);

    for (int offset = 0; offset < payload.size(); offset += firmware_block) {
        const quint32 address = base + quint32(offset);
        QByteArray body;
        // The 32-bit command carries the block address high byte first in four bytes; the 16-bit
        // one carries only its low two bytes.
        if (wide) {
            body.append(char(CmdFirmware32));
            body.append(char(address >> 24));
            body.append(char((address >> 16) & 0xFF));
            body.append(char((address >> 8) & 0xFF));
            body.append(char(address & 0xFF));
        } else {
            body.append(char(CmdFirmware16));
            body.append(char((address >> 8) & 0xFF));
            body.append(char(address & 0xFF));
        }
        body.append(payload.mid(offset, firmware_block));
        QByteArray frame;
        // Example: a full 192-byte block with the 32-bit command gives a body of 197 bytes and a
        // length byte of 199.
        frame.append(char(body.size() + 2));
        frame.append(body);
        append_crc(frame);

        backend->drain();
        if (!backend->write(frame, report_size)) {
            qDebug() << "[KPelmory::write_firmware]" << "back->write error," << "address =" << address;
            return false;
        }
        QByteArray answer;
        bool answered = false;
        QElapsedTimer window;
        window.start();
        // The read is retried until an answer comes or 500 ms pass.
        while (window.elapsed() < firmware_answer_window_ms) {
            if (backend->read(answer, report_size)) {
                answered = true;
                break;
            }
        }
        if (!answered) {
            // An empty answer fails the sum check below, so a timeout ends the upload.
            answer.clear();
            qDebug() << "[KPelmory::write_firmware]" << "back->read timeout," << "address =" << address;
        }
        if (!check_crc(answer)) {
            qDebug() << "[KPelmory::write_firmware]" << "response CRC failed," << "address =" << address;
            return false;
        }
        // Byte 2 of the acknowledgement is the device's status; any value other than zero stops
        // the upload at this block.
        const quint8 status = byte_at(answer, 2);
        if (status != 0) {
            qDebug().noquote() << QString::asprintf(
                "%s error: response code from device = %u, %u bytes to write, address = %u",
                "[KPelmory::write_firmware]", unsigned(status), unsigned(body.size()),
                unsigned(address));
            return false;
        }
    }
    return true;
}

bool KPelmory::read_id(int *type_id)
{
    if (!type_id)
        return false;
    return read_type_id(this, type_id);
}

bool KPelmory::read_dev_string(QString *name)
{
    if (!is_attached || !name)
        return false;
    return read_device_name(this, name);
}

bool KPelmory::read_fw_version(KVersion *version)
{
    return query_version(CapFirmwareVersion, CmdFirmwareVersion, version);
}

bool KPelmory::read_bl_version(KVersion *version)
{
    return query_version(CapBootloaderVersion, CmdBootloaderVersion, version);
}

int KPelmory::read_fw_kind()
{
    QByteArray answer;
    // The answer has length 4: the length byte, the command, the kind and the check byte. -1 means
    // no kind could be read.
    if (!query(CapFirmwareKind, CmdFirmwareKind, answer) || byte_at(answer, 0) != 4)
        return -1;
    return byte_at(answer, 2);
}

bool KPelmory::read_mfg_number(quint32 *number)
{
    if (!number)
        return false;
    QByteArray digits(serial_digits, '\0');
    if (!read_cfg_block(serial_number_address, &digits))
        return false;
    quint32 value = 0;
    // Digits are stored most significant first; for example, bytes 0 0 1 2 3 4 5 6 give 123456.
    quint32 weight = 10000000;
    for (int i = 0; i < serial_digits; ++i, weight /= 10) {
        const quint8 digit = quint8(digits.at(i));
        // An erased byte stands for a digit the device never had written.
        if (digit != 0xFF)
            value += digit * weight;
    }
    *number = value;
    return true;
}

bool KPelmory::write_mfg_number(quint32 number)
{
    // Eight digit bytes hold at most 99999999; a larger number would put a
    // byte above 9 in the first place and read back as something else.
    if (number > 99999999)
        return false;
    QByteArray digits;
    quint32 weight = 10000000;
    for (int i = 0; i < serial_digits; ++i, weight /= 10) {
        // Example: 12345678 gives the bytes 1 2 3 4 5 6 7 8, one digit value per byte, not
        // characters.
        const quint32 digit = number / weight;
        digits.append(char(digit));
        number -= digit * weight;
    }
    return write_cfg_block(serial_number_address, digits);
}

void KPelmory::backend_connected()
{
    if (!backend)
        return;
    // A device that answers the byte protocol's read is KTarvo's.
    if (backend->probe())
        return;
    QByteArray answer = request(CmdCapabilities);
    if (!transact(answer))
        return;
    // A capability answer has length 5: the command, the word high byte first, and the check byte.
    if (byte_at(answer, 0) != 5 || byte_at(answer, 1) != CmdCapabilities)
        return;
    // Because of the complement, a set bit in unsupported marks a missing capability. For example,
    // the word 0x0046 leaves CapReadBlock (0x0004) supported and makes CapWriteBlock (0x0008)
    // refused.
    unsupported = quint16(~((byte_at(answer, 2) << 8) | byte_at(answer, 3)));
    is_attached = true;
    emit attached(this);
}
