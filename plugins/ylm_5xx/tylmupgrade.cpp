// The YLM firmware upgrade: the page checks and decodes the firmware file
// itself and sends its records as raw HID frames on the endpoint's own
// transport, one answer per record. Around the upload the device's
// configuration is read into the page and written back afterwards as it was
// read, together with the type id, so the device keeps its settings.
#include "tylmdevice.h"

#include "kproto.h"
#include "kzvrbackend.h"

#include <cstdlib>

namespace {

constexpr int frame_size = 65;     // handed to the transport; byte 64 never travels
constexpr int frame_payload = 63;  // record bytes behind the frame's command byte
constexpr char record_command = 0x03;
constexpr char end_command = 0x04;
constexpr char record_accepted = 0x11;
constexpr char upgrade_done = 0x33;
constexpr int max_refusals = 3;    // the fourth refusal in a row ends the upload
constexpr int type_id_address = 104;

// Where the kind tag sits in the file text.
constexpr int tag_position = 132;
constexpr int tag_length = 4;

// The kind tag a firmware file must carry for a device type; empty: no
// firmware fits that type.
QByteArray kind_tag(int type_id)
{
    switch (type_id) {
    case 9:
    case 10:
    case 11:
    case 12:
        return QByteArrayLiteral("E8F2");
    case 17:
        return QByteArrayLiteral("3A8B");
    case 34:
    case 35:
    case 36:
    case 37:
        return QByteArrayLiteral("29EE");
    default:
        return QByteArray();
    }
}

// The file text as image bytes, two characters a byte (a final single
// character stands alone). A pair is read as a hexadecimal number, leading
// blanks and a sign allowed, up to the first character that is no digit; a
// pair other than "00" that reads as 0 or as all ones is no image byte.
bool decode_hex(const QByteArray &text, QByteArray *image)
{
    image->clear();
    image->reserve(text.size() / 2 + 1);
    for (int i = 0; i < text.size(); i += 2) {
        const QByteArray pair = text.mid(i, 2); // terminated, for strtol
        if (pair == "00") {
            image->append('\0');
            continue;
        }
        const long number = std::strtol(pair.constData(), nullptr, 16);
        if (number == 0 || number == -1)
            return false;
        image->append(char(number & 0xFF));
    }
    return true;
}

// Every record lies wholly inside the image: its two length bytes and its
// data. A chain that runs past the end would have the upload send bytes the
// file does not hold.
bool records_whole(const QByteArray &image)
{
    int pos = 0;
    while (pos < image.size()) {
        if (image.size() - pos < 2)
            return false;
        const int length = (quint8(image.at(pos)) << 8) | quint8(image.at(pos + 1));
        if (image.size() - pos - 2 < length)
            return false;
        pos += length + 2;
    }
    return true;
}

} // namespace

bool TYLMDevice::upgrade(KProto *proto, QByteArray &file)
{
    const QByteArray expected = kind_tag(type_id);
    QByteArray image;
    if (expected.isEmpty() || file.size() < tag_position + tag_length
        || file.mid(tag_position, tag_length) != expected || !decode_hex(file, &image)) {
        QString text = wrong_type_text();
        report_error(text);
        return false;
    }
    // Refusals from here on come before anything is read or sent: a broken
    // record chain, or an endpoint without a USB transport of its own (the
    // serial bus).
    if (!records_whole(image) || !proto || !proto->backend) {
        report_upgrade_result(false);
        return false;
    }

    upgrade_reading = true;
    read_before_upgrade(proto);
    upgrade_reading = false;

    wait(3000);
    KZvrBackend *transport = proto->backend;
    bool success = false;
    if (upload_records(transport, image)) {
        QByteArray frame(frame_size, '\0');
        frame[0] = end_command;
        if (transport->write(frame, frame_size)) {
            wait(500);
            frame = QByteArray(frame_size, '\0');
            success = transport->read(frame, frame_size) && !frame.isEmpty()
                      && frame.at(0) == upgrade_done;
        }
    }
    report_upgrade_result(success);

    wait(5000);
    write_after_upgrade(proto);
    // A module whose type id write is refused is left with a type id no page
    // takes (a fresh one holds 0xFF there): that is no upgrade, whatever the
    // upload answered. The report replaces what the bar said.
    if (!proto->write_cfg_data(type_id_address, quint8(type_id))) {
        report_write_failure();
        return false;
    }
    return success;
}

bool TYLMDevice::read_before_upgrade(KProto *proto)
{
    upgrade_block.reset();
    return read_cfg_from_device(proto);
}

void TYLMDevice::write_after_upgrade(KProto *proto)
{
    write_upgrade_block(proto);
}

bool TYLMDevice::write_upgrade_block(KProto *proto)
{
    // Only a good read goes back: what a failed read left in the editors is
    // not the device's configuration. Re-encoded through the editors, a code
    // outside their lists would come back as 0xFF and an interval word
    // rounded.
    std::optional<QByteArray> block;
    block.swap(upgrade_block);
    if (!block)
        return false;
    if (!proto->write_cfg_block(image_base, *block)) {
        report_write_failure();
        return false;
    }
    return true;
}

bool TYLMDevice::upload_records(KZvrBackend *transport, const QByteArray &records)
{
    set_progress(0);
    set_progress_max(records.size());
    if (records.isEmpty())
        return true;
    if (!transport || !records_whole(records))
        return false;

    int pos = 0;
    int refusals = 0;
    while (pos < records.size()) {
        const int length = (quint8(records.at(pos)) << 8) | quint8(records.at(pos + 1));
        const int end = pos + length + 2;

        for (int cur = pos; cur < end;) {
            QByteArray frame(frame_size, '\0');
            frame[0] = record_command;
            const int taken = qMin(frame_payload, end - cur);
            frame.replace(1, taken, records.constData() + cur, taken);
            transport->write(frame, frame_size); // the answer decides
            cur += taken;
        }
        step_progress(length + 2);
        wait(30);

        QByteArray answer(frame_size, '\0');
        if (!transport->read(answer, frame_size)) {
            pos = end; // no answer: taken as delivered
            continue;
        }
        if (!answer.isEmpty() && answer.at(0) == record_accepted) {
            refusals = 0;
            pos = end;
            continue;
        }
        if (++refusals > max_refusals)
            return false;
    }
    return true;
}
