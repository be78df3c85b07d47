#include "kfileproto.h"

#include "kwholefile.h"

#include <QFileInfo>

KFileProto::KFileProto(const QString &file_name, Mode open_mode)
    : mode(open_mode)
{
    open(file_name);
}

KFileProto::KFileProto(const QString &file_name, const QByteArray &contents, Mode open_mode)
    : mode(open_mode)
{
    open(file_name, contents);
}

KFileProto::~KFileProto()
{
    file.close();
}

bool KFileProto::open(const QString &file_name)
{
    file.close();
    copy.clear();
    opened = false;
    held = mode == ReadWrite;
    file.setFileName(file_name);

    // Only a plain file holds a dump: a folder can't be read as one, and a
    // device or a pipe never ends (reading it whole would not return) or
    // blocks the open until some other program writes to it.
    const QFileInfo info(file_name);
    if (info.exists() && !info.isFile())
        return false;
    if (mode == ReadOnly) {
        opened = file.open(QIODevice::ReadOnly);
        return opened;
    }

    // A dump that exists must be readable (its tail is kept) and writable
    // (it is replaced on commit); a missing one starts empty.
    if (info.exists()) {
        if (info.size() > max_dump_size)
            return false;
        if (!info.isWritable() || !file.open(QIODevice::ReadOnly))
            return false;
        copy = file.readAll();
        const bool whole = copy.size() == file.size();
        file.close();
        if (!whole) {
            copy.clear();
            return false;
        }
    }
    opened = true;
    return true;
}

bool KFileProto::open(const QString &file_name, const QByteArray &contents)
{
    file.close();
    copy.clear();
    opened = false;
    held = true;
    file.setFileName(file_name);
    if (contents.size() > max_dump_size)
        return false;
    // A dump that exists is replaced on commit, so it must be writable.
    if (mode == ReadWrite) {
        const QFileInfo info(file_name);
        if (info.exists() && !info.isWritable())
            return false;
    }
    copy = contents;
    opened = true;
    return true;
}

bool KFileProto::commit()
{
    if (!opened || mode != ReadWrite)
        return false;
    write_error.clear();
    return KWholeFile::write(file.fileName(), copy, &write_error);
}

bool KFileProto::write_at(qint64 offset, const QByteArray &data)
{
    if (!opened || mode != ReadWrite)
        return false;
    // Nothing written reaches no address: the dump keeps its length.
    if (data.isEmpty())
        return true;
    const qint64 end = offset + data.size();
    if (end > copy.size())
        copy.append(QByteArray(int(end - copy.size()), '\0'));
    copy.replace(int(offset), data.size(), data);
    return true;
}

bool KFileProto::read_at(qint64 offset, int count, QByteArray *data)
{
    data->clear();
    if (!opened)
        return false;
    if (held) {
        *data = copy.mid(int(offset), count);
    } else {
        if (!file.seek(offset))
            return false;
        *data = file.read(count);
    }
    return data->size() == count;
}

bool KFileProto::write_cfg_block(quint16 address, const QByteArray &data)
{
    return write_at(address, data);
}

bool KFileProto::write_cfg_data(quint16 address, quint8 value)
{
    return write_at(address, QByteArray(1, char(value)));
}

bool KFileProto::read_cfg_block(quint16 address, QByteArray *data)
{
    if (!data)
        return false;
    QByteArray bytes;
    if (!read_at(address, data->size(), &bytes))
        return false;
    *data = bytes;
    return true;
}

bool KFileProto::read_cfg_data(quint16 address, quint8 *value)
{
    if (!value)
        return false;
    QByteArray bytes;
    if (!read_at(address, 1, &bytes))
        return false;
    *value = quint8(bytes.at(0));
    return true;
}

bool KFileProto::write_firmware(const QByteArray &packet)
{
    return write_at(0, packet);
}

bool KFileProto::read_id(int *)
{
    return false;
}

bool KFileProto::read_dev_string(QString *)
{
    return false;
}

bool KFileProto::read_fw_version(KVersion *)
{
    return false;
}

bool KFileProto::read_bl_version(KVersion *)
{
    return false;
}

bool KFileProto::read_mfg_number(quint32 *)
{
    return false;
}
