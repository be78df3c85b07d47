// The configuration-file type check and the common firmware upload.
#include "kdevice.h"
#include "kconfignode.h"
#include "kproto.h"

#include <QCoreApplication>
#include <QDebug>
#include <QtEndian>

bool KDevice::check_file_type(KConfigNode *root)
{
    if (!root)
        return false;
    KConfigNode *section = root->find_by_name(device_section(true));
    if (!section)
        section = root->find_by_name(device_section(false));
    if (!section)
        return false;
    KConfigNode *id = section->find_by_name(QStringLiteral("id"));
    if (!id)
        return false;
    const short value = id->value.toString().toShort(nullptr, 10); // not a number: 0
    return int(value) == type_id;
}

namespace {

const char single_image_format = 0x10;
const int header_size = 2;
const int entry_size = 12;

struct ImageRef
{
    qint64 offset = 0;
    qint64 length = 0;
};

// The first table entry of that kind among the entries that the file holds
// whole; an entry cut short by the end of the file is not looked at.
bool find_entry(const QByteArray &file, quint8 kind, ImageRef *image)
{
    const int count = quint8(file.at(0)) >> 4;
    const auto *bytes = reinterpret_cast<const uchar *>(file.constData());
    for (int i = 0; i < count; ++i) {
        const int at = header_size + i * entry_size;
        if (at + entry_size > file.size())
            break;
        if (bytes[at] != kind)
            continue;
        image->offset = qFromLittleEndian<qint32>(bytes + at + 4);
        image->length = qFromLittleEndian<qint32>(bytes + at + 8);
        return true;
    }
    return false;
}

bool lies_in_file(const ImageRef &image, qint64 file_size)
{
    return image.offset >= 0 && image.length > 0 && image.offset + image.length <= file_size;
}

QByteArray make_packet(quint32 position, const QByteArray &piece, bool length_byte)
{
    QByteArray packet(4, '\0');
    qToLittleEndian<quint32>(position, reinterpret_cast<uchar *>(packet.data()));
    if (length_byte)
        packet.append(char(quint8(piece.size())));
    packet.append(piece);
    return packet;
}

bool is_blank(const QByteArray &piece)
{
    for (char c : piece) {
        if (quint8(c) != 0xFF)
            return false;
    }
    return true;
}

} // namespace

bool KDevice::upgrade_firmware(KProto *proto, const QByteArray &file, quint16 chunk,
                               bool length_byte, bool skip_blank)
{
    // A file shorter than its two header bytes names no device type.
    if (file.size() < header_size || !is_type(qint8(file.at(1)))) {
        QString text = wrong_type_text();
        report_error(text);
        return false;
    }
    if (!proto) {
        qDebug() << "[KDevice::upgrade_firmware]" << "no endpoint";
        report_upgrade_result(false);
        return false;
    }

    ImageRef image;
    if (file.at(0) == single_image_format) {
        image.offset = header_size;
        image.length = file.size() - header_size;
    } else {
        const quint8 kind = quint8(proto->read_fw_kind() & 0xFF);
        if (!find_entry(file, kind, &image)) {
            QString text = tr("File has not suitable firmware kind");
            report_error(text);
            return false;
        }
    }

    // Never send a truncated or empty image: the device would be left with a
    // half-written firmware while the upgrade looked successful.
    if (!lies_in_file(image, file.size()) || chunk < 1) {
        qDebug() << "[KDevice::upgrade_firmware]" << "image outside the file or no chunk size:"
                 << "offset" << image.offset << "length" << image.length
                 << "file size" << file.size() << "chunk" << chunk;
        report_upgrade_result(false);
        return false;
    }

    const QByteArray data = file.mid(int(image.offset), int(image.length));
    const qint64 total = data.size();
    set_progress_max(int(total));
    for (qint64 position = 0; position < total; position += chunk) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const QByteArray piece = data.mid(int(position), chunk);
        // A whole chunk of erased flash needs no writing; the device keeps
        // the gap blank. A shorter last piece is always sent.
        if (skip_blank && piece.size() == chunk && is_blank(piece))
            continue;
        if (!proto->write_firmware(make_packet(quint32(position), piece, length_byte))) {
            report_upgrade_result(false);
            return false;
        }
        set_progress(int(position));
    }
    report_upgrade_result(true);
    return true;
}
