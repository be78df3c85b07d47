/*
 * Implements the byte protocol on top of a backend. Each request is a command byte and a
 * big-endian address sent as one report, and each answer's value is its first byte. Block reads
 * and writes loop over the single-byte calls, so a block costs one round trip per byte. The byte
 * calls refuse to run until backend_connected has probed the device and set is_attached, and
 * requests drain stale reports first. The version, name and serial number readers are built on
 * these calls.
 */
#include "ktarvo.h"
#include "commhelpers_p.h"
#include "deviceidentity.h"
#include "kzvrbackend.h"
#include "ylmmodels.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

using comm_helpers::wait_ms;

namespace {

// Six digit characters of the serial number start at this configuration address.
const quint16 tarvo_serial_address = 90;
const int tarvo_serial_digits = 6;
// The only type id missing from the name table whose name is read from the device itself.
const int named_type_id = 60;
// Major, minor and build of the bootloader version sit in three bytes starting here.
const quint16 bootloader_version_address = 60000;
// The device takes this long to store a byte or a firmware chunk.
const int write_pause_ms = 30;
const int version_pause_ms = 200;
// The first answer byte that write_firmware counts as success.
const quint8 firmware_accepted = 0x11;

// Ids in these ranges are named "deprecated" without any lookup: 14 is one, 12 is not.
bool is_deprecated_type(int type_id)
{
    return (type_id >= 0 && type_id <= 8) || (type_id >= 13 && type_id <= 16)
        || (type_id >= 30 && type_id <= 33);
}

// Builds the command, then the address high byte, then the low byte, so 60000 (0xEA60) gives
// command, EA, 60. Callers append any value byte after it.
QByteArray address_request(quint8 command, quint16 address)
{
    QByteArray frame;
    frame.append(char(command));
    frame.append(char(address >> 8));
    frame.append(char(address & 0xFF));
    return frame;
}

} // namespace

KTarvo::KTarvo() = default;

// Writes consecutive addresses and stops at the first failure, so bytes before it stay written.
// Empty data succeeds with nothing sent, and the address wraps as a quint16.
bool KTarvo::write_cfg_block(quint16 address, const QByteArray &data)
{
    for (int i = 0; i < data.size(); ++i) {
        if (!write_cfg_data(quint16(address + i), quint8(data.at(i))))
            return false;
    }
    return true;
}

bool KTarvo::write_cfg_data(quint16 address, quint8 value)
{
    if (!backend)
        return false;
    if (!is_attached) {
        qDebug() << "[KTarvo::write_cfg_data] not attached";
        return false;
    }
    QByteArray frame = address_request(CmdWriteByte, address);
    frame.append(char(value));
    // Some devices answer a write; that answer, never read, is dropped here
    // before it can be taken for the answer to a later read.
    backend->drain();
    const bool ok = backend->write(frame, report_size);
    // The pause follows only a frame that was sent; a failed write returns at once.
    if (ok)
        wait_ms(write_pause_ms);
    return ok;
}

// The caller chooses the length through the current size of *data; an empty array reads nothing
// and succeeds.
bool KTarvo::read_cfg_block(quint16 address, QByteArray *data)
{
    if (!data)
        return false;
    // A block cut short by a failure is not handed back half new, half old.
    QByteArray block(data->size(), '\0');
    for (int i = 0; i < block.size(); ++i) {
        quint8 value = 0;
        if (!read_cfg_data(quint16(address + i), &value))
            return false;
        block[i] = char(value);
    }
    *data = block;
    return true;
}

bool KTarvo::read_cfg_data(quint16 address, quint8 *value)
{
    if (!backend)
        return false;
    if (!is_attached) {
        qDebug() << "[KTarvo::read_cfg_data]" << "not attached";
        return false;
    }
    if (!value) {
        qDebug() << "[KTarvo::read_cfg_data]" << "data pointer null";
        return false;
    }
    backend->drain();
    if (!backend->write(address_request(CmdReadByte, address), report_size)) {
        qDebug() << "[KTarvo::read_cfg_data]" << "write failed";
        return false;
    }
    QByteArray answer;
    if (!backend->read(answer, report_size)) {
        qDebug() << "[KTarvo::read_cfg_data]" << "read failed";
        return false;
    }
    if (answer.isEmpty()) {
        qDebug() << "[KTarvo::read_cfg_data]" << "read frame empty";
        return false;
    }
    *value = quint8(answer.at(0));
    return true;
}

// Each chunk is the firmware command byte followed by up to 63 packet bytes, so 130 bytes go out
// as 63, 63 and 4, each followed by the store pause. Success needs one answer after the last chunk
// whose first byte is firmware_accepted.
bool KTarvo::write_firmware(const QByteArray &packet)
{
    if (!backend || !is_attached || packet.isEmpty())
        return false;
    // Only before the first chunk: the device answers the packet as a whole,
    // and nothing may be dropped between its chunks and that answer.
    backend->drain();
    for (int offset = 0; offset < packet.size(); offset += chunk_size) {
        QByteArray chunk;
        chunk.append(char(CmdFirmwareChunk));
        chunk.append(packet.mid(offset, chunk_size));
        if (!backend->write(chunk, report_size))
            return false;
        wait_ms(write_pause_ms);
    }
    QByteArray answer;
    return backend->read(answer, report_size) && !answer.isEmpty()
        && quint8(answer.at(0)) == firmware_accepted;
}

bool KTarvo::read_id(int *type_id)
{
    if (!type_id)
        return false;
    return read_type_id(this, type_id);
}

// Tries the deprecated ranges first, then the model name table, then the name stored on the
// device.
bool KTarvo::read_dev_string(QString *name)
{
    if (!name)
        return false;
    int type_id = 0;
    if (!read_id(&type_id))
        return false;
    if (is_deprecated_type(type_id)) {
        *name = tr("deprecated");
        return true;
    }
    QString model;
    if (name_by_id(type_id, model)) {
        *name = model;
        return true;
    }
    // Any other type missing from the table succeeds with *name left as it was.
    if (type_id != named_type_id)
        return true;

    return read_device_name(this, name);
}

// Parts 0, 1 and 2 fill major, minor and build, each with its own drain and pause. A failure
// partway leaves the earlier parts already set.
bool KTarvo::read_fw_version(KVersion *version)
{
    if (!backend || !is_attached || !version)
        return false;
    for (quint8 part = 0; part < 3; ++part) {
        QByteArray request;
        request.append(char(CmdVersionByte));
        request.append(char(0x00));
        request.append(char(part));
        backend->drain();
        if (!backend->write(request, report_size))
            return false;
        wait_ms(version_pause_ms);
        QByteArray answer;
        if (!backend->read(answer, report_size) || answer.isEmpty())
            return false;
        const quint8 value = quint8(answer.at(0));
        if (part == 0)
            version->set_major(value);
        else if (part == 1)
            version->set_minor(value);
        else
            version->set_build(value);
    }
    return true;
}

// The backend check is left to read_cfg_data. A failure partway leaves the earlier parts set.
bool KTarvo::read_bl_version(KVersion *version)
{
    if (!is_attached || !version)
        return false;
    quint8 value = 0;
    if (!read_cfg_data(bootloader_version_address, &value))
        return false;
    version->set_major(value);
    if (!read_cfg_data(bootloader_version_address + 1, &value))
        return false;
    version->set_minor(value);
    if (!read_cfg_data(bootloader_version_address + 2, &value))
        return false;
    version->set_build(value);
    return true;
}

// Stored "123456" becomes "12003456", giving 12003456. Reading stops at the first zero byte. Fewer
// than two digits, or text that is no number, gives 0 while the call still returns true.
bool KTarvo::read_mfg_number(quint32 *number)
{
    if (!number)
        return false;
    QByteArray bytes(tarvo_serial_digits, '\0');
    if (!read_cfg_block(tarvo_serial_address, &bytes))
        return false;
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // The device keeps six of the eight digits: the third and fourth are
    // always zero and are not stored.
    QString text = QString::fromLatin1(bytes);
    text.insert(qMin(2, text.size()), QLatin1String("00"));
    bool ok = false;
    const quint32 value = text.toUInt(&ok);
    *number = (ok && bytes.size() >= 2) ? value : 0;
    return true;
}

// Works as the inverse of read_mfg_number. 12003456 becomes "123456", six bytes with no
// terminator, and 1200345 becomes "12345" plus a zero byte.
bool KTarvo::write_mfg_number(quint32 number)
{
    QString text = QString::number(number);
    if (text.size() > 2)
        text.remove(2, 2);
    QByteArray bytes = text.toLatin1();
    // A shorter number ends with a zero byte, or the old number's last
    // digits would be read back behind it.
    if (bytes.size() < tarvo_serial_digits)
        bytes.append('\0');
    return write_cfg_block(tarvo_serial_address, bytes);
}

// Attaches and announces the endpoint only when the probe answers; a failed probe leaves it
// detached and emits nothing.
void KTarvo::backend_connected()
{
    if (!backend)
        return;
    if (backend->probe()) {
        is_attached = true;
        emit attached(this);
    }
}
