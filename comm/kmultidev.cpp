/*
 * Talks to one module on the shared serial bus. transact builds a request from the module address,
 * the function and a body that depends on the function, appends the CRC-16/MODBUS low byte first,
 * sends it through the backend and takes whatever arrives. It accepts the answer only if the CRC
 * and answer_fits both agree. Each read and write operation wraps one transact call and then picks
 * its values out of the whole answer frame, whose byte 2 is the announced length and whose data
 * start at byte 3.
 */
#include "kmultidev.h"
#include "commhelpers_p.h"
#include "kzvrbackend.h"
#include "crc16.h"

using comm_helpers::byte_at;

namespace {

// Largest count transact accepts; a bigger data buffer is refused before any request is built.
const int max_block = 200;
const quint16 crc_init = 0xFFFF;
const quint16 crc_poly = 0xA001;

} // namespace

KMultidev::KMultidev(quint8 bus_address)
    : address(bus_address)
{
}

bool KMultidev::transact(quint8 function, quint16 reg, QByteArray *data)
{
    if (!data || !backend)
        return false;
    const int count = data->size();
    if (count > max_block)
        return false;

    QByteArray request;
    request.append(char(address));
    request.append(char(function));
    if (function == ReadConfig || function == WriteConfig) {
        request.append(char(reg >> 8));
        request.append(char(reg & 0xFF));
        request.append(char(count >> 8));
        request.append(char(count & 0xFF));
        request.append(char(count & 0xFF));
        if (function == WriteConfig)
            request.append(*data);
    } else if (function == ReadFirmwareVersion || function == ReadBootloaderVersion) {
        request.append(char(0x00));
        request.append(char(0x01));
    }
    // The CRC covers address, function and body only, and goes out low byte first as the bus
    // expects.
    const quint16 crc = crc16(request, crc_init, crc_poly);
    request.append(char(crc & 0xFF));
    request.append(char(crc >> 8));

    // An answer that came after its request had given up is still waiting in
    // the input; dropped here, it can't be taken for the answer to this one.
    backend->drain();
    if (!backend->write(request, quint16(request.size())))
        return false;
    QByteArray answer;
    if (!backend->read(answer, 0))
        return false;
    // Running the same CRC over a frame that ends in its own CRC, low byte first, yields zero, so
    // any other result means a damaged or cut answer.
    if (crc16(answer, crc_init, crc_poly) != 0)
        return false;
    if (!answer_fits(function, request, count, answer))
        return false;
    *data = answer;
    return true;
}

// Several modules share the line and some adapters echo what they send, so a
// frame with a right CRC can still be the wrong module's, an answer to another
// function, too short for what it announces, or our own request coming back.
bool KMultidev::answer_fits(quint8 function, const QByteArray &request, int count,
                            const QByteArray &answer) const
{
    // Four bytes is the least any frame can have: address, function and two CRC bytes.
    if (answer.size() < 4 || quint8(answer.at(0)) != address)
        return false;
    // A write's answer is checked only for the module address and its CRC.
    if (function == WriteConfig)
        return true;
    if (quint8(answer.at(1)) != function || answer == request)
        return false;
    const int announced = quint8(answer.at(2));
    switch (function) {
    case ReadConfig:
        // Example: a count of 4 needs an announced length of 4 and at least 9 bytes, which are
        // address, function, length, four data bytes and two CRC bytes.
        return announced == count && answer.size() >= count + 5;
    case ReadTypeId:
        // read_id reads only byte 2, so five bytes are enough.
        return answer.size() >= 5;
    default:
        return answer.size() >= announced + 5;
    }
}

bool KMultidev::write_cfg_block(quint16 addr, const QByteArray &data)
{
    QByteArray frame = data;
    return transact(WriteConfig, addr, &frame);
}

bool KMultidev::write_cfg_data(quint16 addr, quint8 value)
{
    // A one-byte block, sent like any other write.
    QByteArray frame(1, char(value));
    return transact(WriteConfig, addr, &frame);
}

bool KMultidev::read_cfg_block(quint16 addr, QByteArray *data)
{
    if (!data)
        return false;
    // The buffer size is the count the module is asked for; its contents are never sent.
    QByteArray frame(data->size(), '\0');
    if (!transact(ReadConfig, addr, &frame))
        return false;
    *data = frame.mid(3, quint8(frame.at(2)));
    return true;
}

bool KMultidev::read_cfg_data(quint16 addr, quint8 *value)
{
    if (!value)
        return false;
    QByteArray one(1, '\0');
    const bool ok = read_cfg_block(addr, &one);
    *value = (ok && !one.isEmpty()) ? quint8(one.at(0)) : 0;
    return ok;
}

bool KMultidev::write_firmware(const QByteArray &)
{
    return false;
}

bool KMultidev::read_id(int *type_id)
{
    if (!type_id)
        return false;
    QByteArray frame;
    // Byte 2 of the answer is taken as a signed type id, so 0xFF gives -1.
    if (!transact(ReadTypeId, 0, &frame))
        return false;
    *type_id = qint8(frame.at(2));
    return true;
}

bool KMultidev::read_dev_string(QString *name)
{
    if (!name)
        return false;
    QByteArray frame;
    if (!transact(ReadName, 0, &frame))
        return false;
    // Takes the announced number of bytes after the three-byte header, cuts them at the first zero
    // byte and decodes them as UTF-8.
    QByteArray text = frame.mid(3, quint8(frame.at(2)));
    const int zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    *name = QString::fromUtf8(text);
    return true;
}

bool KMultidev::query_version(quint8 function, KVersion *version)
{
    if (!version)
        return false;
    QByteArray frame;
    if (!transact(function, 0, &frame))
        return false;
    // Parts the module does not announce stay at 255; for example, an announced length of 2 gives
    // major.minor.255.
    version->set(255, 255, 255);
    const int parts = quint8(frame.at(2));
    if (parts >= 1)
        version->set_major(byte_at(frame, 3));
    if (parts >= 2)
        version->set_minor(byte_at(frame, 4));
    if (parts >= 3)
        version->set_build(byte_at(frame, 5));
    return true;
}

bool KMultidev::read_fw_version(KVersion *version)
{
    return query_version(ReadFirmwareVersion, version);
}

bool KMultidev::read_bl_version(KVersion *version)
{
    return query_version(ReadBootloaderVersion, version);
}

bool KMultidev::read_mfg_number(quint32 *number)
{
    if (!number)
        return false;
    QByteArray frame;
    if (!transact(ReadSerialNumber, 0, &frame))
        return false;
    // Bytes are taken most significant first: a length of 3 with bytes 01 02 03 gives 0x010203.
    const int length = quint8(frame.at(2));
    quint32 value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | byte_at(frame, 3 + i);
    *number = value;
    return true;
}
