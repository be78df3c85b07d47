/*
 * Serves a device protocol's calls from a byte array and from plain fields. Each call is first
 * logged in calls, then checked against any failure injected with fail(), then answered. A failure
 * lets its first after calls pass and then fails the next times calls; a negative times fails
 * every call from then on, and heal() removes the failure. Calls that fail or fall outside memory
 * are still logged, so count() and calls_of() include them.
 */
#include "memoryproto.h"

MemoryProto::MemoryProto(int size, char fill)
    : memory(size, fill)
{
}

void MemoryProto::fail(Op op, int after, int times)
{
    // A second fail() for the same operation replaces the first, counters and all.
    m_failures.insert(op, {after, times});
}

void MemoryProto::heal(Op op)
{
    m_failures.remove(op);
}

int MemoryProto::count(Op op) const
{
    return calls_of(op).size();
}

QList<MemoryProto::Call> MemoryProto::calls_of(Op op) const
{
    QList<Call> out;
    for (const Call &call : calls) {
        if (call.op == op)
            out << call;
    }
    return out;
}

void MemoryProto::attach()
{
    is_attached = true;
    emit attached(this);
}

// Logs the call; false when an injected failure hits it.
bool MemoryProto::log_and_check(const Call &call)
{
    // The call is logged before any check, so failed calls are counted as well.
    calls << call;
    auto it = m_failures.find(call.op);
    if (it == m_failures.end())
        return true;
    // E.g. fail(ReadId, 2, 1): the first two reads pass, the third fails, and the fourth passes
    // again because times has reached 0. With times of -1 it is never decremented, so every call
    // after the first two fails.
    if (it->after > 0) {
        --it->after;
        return true;
    }
    if (it->times == 0)
        return true;
    if (it->times > 0)
        --it->times;
    return false;
}

bool MemoryProto::in_range(quint16 address, int size) const
{
    // Counted in int, so the sum cannot wrap. E.g. with 1024 bytes of memory, address 1020 takes a
    // size of 4 but not 5.
    return int(address) + size <= memory.size();
}

bool MemoryProto::write_cfg_block(quint16 address, const QByteArray &data)
{
    // A write that fails or falls outside memory leaves memory unchanged.
    if (!log_and_check({WriteCfgBlock, address, data.size(), data}) || !in_range(address, data.size()))
        return false;
    memory.replace(address, data.size(), data);
    return true;
}

bool MemoryProto::write_cfg_data(quint16 address, quint8 value)
{
    const QByteArray data(1, char(value));
    if (!log_and_check({WriteCfgData, address, 1, data}) || !in_range(address, 1))
        return false;
    memory[int(address)] = char(value);
    return true;
}

bool MemoryProto::read_cfg_block(quint16 address, QByteArray *data)
{
    // The caller sets the read's length by sizing *data beforehand. A null data is still logged,
    // with size 0, before the call fails.
    const int size = data ? data->size() : 0;
    if (!log_and_check({ReadCfgBlock, address, size, QByteArray()}) || !data || !in_range(address, size))
        return false;
    *data = memory.mid(address, size);
    return true;
}

bool MemoryProto::read_cfg_data(quint16 address, quint8 *value)
{
    if (!log_and_check({ReadCfgData, address, 1, QByteArray()}) || !value || !in_range(address, 1))
        return false;
    *value = quint8(memory.at(address));
    return true;
}

bool MemoryProto::write_firmware(const QByteArray &packet)
{
    if (!log_and_check({WriteFirmware, 0, packet.size(), packet}))
        return false;
    firmware_packets << packet;
    return true;
}

bool MemoryProto::read_id(int *id)
{
    if (!log_and_check({ReadId, 0, 0, QByteArray()}) || !id)
        return false;
    *id = type_id;
    return true;
}

bool MemoryProto::read_dev_string(QString *name)
{
    if (!log_and_check({ReadDevString, 0, 0, QByteArray()}) || !name)
        return false;
    *name = dev_string;
    return true;
}

bool MemoryProto::read_fw_version(KVersion *version)
{
    if (!log_and_check({ReadFwVersion, 0, 0, QByteArray()}) || !version)
        return false;
    *version = fw_version;
    return true;
}

bool MemoryProto::read_bl_version(KVersion *version)
{
    if (!log_and_check({ReadBlVersion, 0, 0, QByteArray()}) || !version)
        return false;
    *version = bl_version;
    return true;
}

int MemoryProto::read_fw_kind()
{
    // Failure is -1 here, since the method returns the kind itself.
    if (!log_and_check({ReadFwKind, 0, 0, QByteArray()}))
        return -1;
    return fw_kind;
}

bool MemoryProto::read_mfg_number(quint32 *number)
{
    if (!log_and_check({ReadMfgNumber, 0, 0, QByteArray()}) || !number)
        return false;
    *number = mfg_number;
    return true;
}

bool MemoryProto::write_mfg_number(quint32 number)
{
    QByteArray data(4, '\0');
    // The number is logged as 4 bytes, low byte first, e.g. 0x12345678 as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        data[i] = char(number >> (8 * i));
    // The call is logged even when mfg_writable is false and the write is refused.
    if (!log_and_check({WriteMfgNumber, 0, 4, data}) || !mfg_writable)
        return false;
    mfg_number = number;
    return true;
}

void MemoryProto::backend_connected()
{
    // Attaches on the first connection only, and only when answers_probe is set; later connections
    // change nothing.
    if (answers_probe && !is_attached)
        attach();
}
