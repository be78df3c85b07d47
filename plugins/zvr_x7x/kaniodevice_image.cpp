// The analog page's own life and its configuration image: reading and
// checking it, and building it on write with the values the device computes
// from each channel's sensor.
#include "kaniodevice.h"

#include "kaniocodes.h"
#include "kaniodescr.h"
#include "kapproxtable.h"
#include "kconfignode.h"
#include "kparamdesc.h"
#include "kparamfunctors.h"
#include "kproto.h"
#include "ksensorref.h"
#include "kwidgettreeitem.h"

#include <QDebug>
#include <QMessageBox>

namespace {

// Reads and writes go to the device in blocks of this many bytes, and the progress steps count
// them.
const int block_size = 64;

// The bytes of a row's place in the image; empty when the row has none or
// the image ends before it.
QByteArray place_of(const QByteArray &image, quint32 address, int size)
{
    // For example, address 60 with size 8 in a 64-byte image gives an empty result.
    if (address + quint32(size) > quint32(image.size()))
        return QByteArray();
    return image.mid(int(address), size);
}

// Puts bytes at their place; false when the image ends before it.
bool put_at(QByteArray &image, quint32 address, const QByteArray &bytes)
{
    // Empty bytes also count as failure, so a failed encode never reports success here.
    if (bytes.isEmpty() || address + quint32(bytes.size()) > quint32(image.size()))
        return false;
    image.replace(int(address), bytes.size(), bytes);
    return true;
}

// Encodes a value with a parameter row into the row's place.
bool put_row(QByteArray &image, const KParamDesc &row, float value)
{
    // A row without an address is never written.
    if (!row.has_address())
        return false;
    // The row's current bytes give encode a buffer of exactly the row's size.
    QByteArray bytes = place_of(image, row.address, row.size());
    if (bytes.isEmpty() || !row.encode(value, bytes))
        return false;
    return put_at(image, row.address, bytes);
}

// Encodes a single value and places it; false when either the encoding or the placing fails.
bool put_i8(QByteArray &image, quint32 address, double value)
{
    QByteArray bytes;
    return encode_i8(value, bytes) && put_at(image, address, bytes);
}

bool put_float(QByteArray &image, quint32 address, double value)
{
    QByteArray bytes;
    return encode_float(value, bytes) && put_at(image, address, bytes);
}

} // namespace

// With verify set, checks the stored checksum; otherwise writes a new one into the image. A null
// image gives false.
bool KAnIODevice::image_checksum(QByteArray *image, bool verify)
{
    if (!image)
        return false;
    return verify ? image_crc_ok(*image) : put_image_crc(*image);
}

// The returned array is heap-allocated and belongs to the caller. It spans from address 0 to the
// image end, with 0xFF before image_base; on any failure it is deleted and null returned.
QByteArray *KAnIODevice::read_image(KProto *proto)
{
    if (!proto || !anio_descr || image_base == NO_ADDRESS)
        return nullptr;
    const int base = image_base;
    const int end = base + anio_descr->image_length;
    auto image = new QByteArray(end, char(0xFF));
    set_progress_max(anio_descr->image_length / block_size);

    for (int address = base; address < end; address += block_size) {
        const int size = qMin(block_size, end - address);
        QByteArray block(size, char(0xFF));
        // A block of another length than asked counts as failed, so nothing
        // shifted ever lands in the image.
        if (!proto->read_cfg_block(quint16(address), &block) || block.size() != size) {
            QString text = tr("Unable to read the configuration data");
            report_error(text);
            delete image;
            return nullptr;
        }
        image->replace(address, size, block);
        step_progress(1);
    }

    // Only the part from image_base onward carries the checksum.
    QByteArray stored = image->mid(base);
    if (!image_checksum(&stored, true)) {
        QString text = tr("Configuration checksum is incorrect! The stored in device settings are "
                          "probably damaged");
        report_error(text);
        delete image;
        return nullptr;
    }
    step_progress(1);
    return image;
}

void KAnIODevice::encode_input_connection(bool to_device, quint8 channel, const KSensorChar &chr,
                                          QByteArray &image)
{
    if (!anio_descr)
        return;
    // A channel's connection row is connection_row plus the channel number.
    const int index = anio_descr->connection_row + channel;
    if (index < 0 || index >= param_count)
        return;
    const KParamDesc &row = param_table[index];
    float value = 0;
    // When the row has no address or its value cannot be decoded, the image is left untouched.
    if (!row.has_address() || !row.decode(place_of(image, row.address, row.size()), &value))
        return;
    const int kind = chr.data.kind;
    // to_device turns the page's value into the device's code, otherwise the reverse; the result
    // replaces the row's value in place.
    const int code = to_device ? connection_to_device(kind, int(value), *anio_descr)
                               : connection_from_device(kind, int(value), *anio_descr);
    put_row(image, row, float(code));
}

// Returns 0 when a gain was stored, otherwise a reason for confirm_write_anyway: 1 without a
// description or channel ranges, or for a channel above 1; 3 when the gain step is negative; 5 for
// any other kind; 4 when the gain byte cannot be written.
int KAnIODevice::select_adc_gain(quint8 channel, QByteArray &image)
{
    float in_min = 0, in_max = 0, out_lo = 0, out_hi = 0, out_span = 0;
    if (!anio_descr || channel > 1
        || !channel_ranges(channel, &in_min, &in_max, &out_lo, &out_hi, &out_span))
        return 1;
    const KSensorChar &chr = channel_chars[channel];
    int gain = -1;
    switch (chr.data.kind) {
    case 2: {
        const int step = thermocouple_gain_step(chr.forward(in_max), anio_descr->signal_thresholds);
        if (step < 0)
            return 3;
        // The stored gain is the step plus the model's gain_offset.
        gain = step + anio_descr->gain_offset;
        break;
    }
    case 3: {
        const int step = voltage_gain_step(in_min, in_max, anio_descr->signal_thresholds);
        if (step < 0)
            return 3;
        gain = step + anio_descr->gain_offset;
        break;
    }
    case 1:
    case 4: {
        const int code = connection_code(channel);
        if (code == 3)
            return channel < inputs ? 2 : 0; // a channel without input stores nothing
        // The sensor's resistance at the range top, its base resistance included.
        gain = resistance_gain_step(chr.forward(in_max), *anio_descr, code);
        if (gain < 0)
            return 3;
        break;
    }
    default:
        return 5;
    }
    // Each channel's gain is one signed byte at gain_address plus the channel number.
    return put_i8(image, anio_descr->gain_address + channel, gain) ? 0 : 4;
}

bool KAnIODevice::linearize(quint8 channel, QByteArray &image)
{
    float in_min = 0, in_max = 0, out_lo = 0, out_hi = 0, out_span = 0;
    if (!channel_ranges(channel, &in_min, &in_max, &out_lo, &out_hi, &out_span))
        return false;
    // Tries the tolerances in the order KApproxTable::tolerances gives for the output span, one
    // progress step each, and keeps the first table that builds.
    for (double tolerance : KApproxTable::tolerances(out_span)) {
        step_progress(1);
        if (build_approx_table(channel, in_min, in_max, out_lo, out_hi, tolerance, image))
            return true;
    }
    return false;
}

bool KAnIODevice::build_approx_table(quint8 channel, float in_min, float in_max, float out_lo,
                                     float out_hi, double tolerance, QByteArray &image)
{
    if (channel > 1 || !anio_descr)
        return false;
    const KSensorChar &chr = channel_chars[channel];
    KApproxTable table;
    if (!table.build([&chr](double t) { return chr.forward(float(t)); }, in_min, in_max, out_lo,
                     out_hi, tolerance, int(anio_descr->points)))
        return false;

    const int n = table.count();
    // Models store either the segment count or the count less one, chosen by count_is_n.
    bool ok = put_i8(image, anio_descr->count_address + channel,
                     anio_descr->count_is_n == 1 ? n : n - 1);
    for (int i = 0; i < n; ++i) {
        // The two channels are interleaved in each of the three tables: entry i of channel c sits
        // at 8 * i + 4 * c. For example, entry 2 of channel 1 is at offset 20.
        const quint32 offset = quint32(8 * i + 4 * channel);
        // ok stays false after a failure, yet every put_float is still evaluated, because it comes
        // before the &&.
        ok = put_float(image, anio_descr->table_base[0] + offset, table.ends[i]) && ok;
        ok = put_float(image, anio_descr->table_base[1] + offset, table.slopes[i]) && ok;
        ok = put_float(image, anio_descr->table_base[2] + offset, table.intercepts[i]) && ok;
    }
    return ok;
}

bool KAnIODevice::confirm_write_anyway(quint8 channel, int reason)
{
    QString why;
    switch (reason) {
    case 1: why = tr("unable to make the piecewise linear approximation table"); break;
    case 2: why = tr("incorrect connection type for resistance sensor"); break;
    case 3: why = tr("high limit of ADC range is exceeded"); break;
    case 5: why = tr("sensor type is incorrect"); break;
    default: why = tr("ADC gain is incorrect"); break;
    }
    const QString text = tr("Channel %1: ").arg(channel + 1) + why
                         + tr(". The device may not work properly. Write data to device?");
    QMessageBox box(QMessageBox::Warning, tr("Attention!"), text,
                    QMessageBox::Yes | QMessageBox::No);
    // No is the default button, so pressing Enter cancels the write.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool KAnIODevice::write_eeprom(KProto *proto)
{
    if (!check_before_write())
        return false;
    if (!anio_descr || image_base == NO_ADDRESS)
        return false;
    const int length = anio_descr->image_length;
    // Built from address 0 like read_image's array and filled with 0xFF; only the part from
    // image_base onward is sent.
    QByteArray image(int(image_base) + length, char(0xFF));
    set_progress(0);
    // Six steps per page for the channel work plus one per block sent.
    set_progress_max(pages * 6 + length / block_size);

    wte_t walk = wte;
    walk.data = &image;
    walk.device = this;
    // The widgets' values go into the image first through the wte walk; the sensor-derived values
    // below are written on top of them.
    tree_root->apply(walk);

    // At most two channels are handled, whatever pages says.
    for (quint8 ch = 0; ch < pages && ch < 2; ++ch) {
        const int id_row = anio_descr->sensor_id_row + ch;
        if (id_row >= 0 && id_row < param_count)
            put_row(image, param_table[id_row], float(channel_chars[ch].data.id));
        encode_input_connection(true, ch, channel_chars[ch], image);

        // A nonzero reason asks the user. A No stops the write before anything is sent to the
        // device.
        const int reason = select_adc_gain(ch, image);
        if (reason != 0) {
            qDebug().noquote()
                << QStringLiteral("[KAnIODevice::write_eeprom] unable to set operating range for ch%1")
                       .arg(ch);
            if (!confirm_write_anyway(ch, reason))
                return false;
        }
        // Only channels below inputs get a linearization table. A failure stops the write without
        // sending anything.
        if (ch < inputs && !linearize(ch, image)) {
            QMessageBox box(QMessageBox::Warning, tr("Attention!"),
                            tr("Unable to linearize. Change upper or lower limit of the channel %1.")
                                .arg(ch + 1),
                            QMessageBox::Ok);
            box.exec();
            return false;
        }
    }

    // The progress jumps to the end of the channel part, however many steps linearize took.
    set_progress(pages * 6);
    QByteArray data = image.mid(image_base);
    // The checksum goes into the copy that is sent, after every value is in place.
    image_checksum(&data, false);
    step_progress(1);

    for (int offset = 0; offset < data.size(); offset += block_size) {
        // A null proto fails at the first block. A failed block leaves the blocks before it
        // already written.
        if (!proto || !proto->write_cfg_block(quint16(image_base + offset), data.mid(offset, block_size))) {
            QString text = tr("Hardware fault or protocol error");
            report_error(text, QStringLiteral(""));
            return false;
        }
        step_progress(1);
    }
    return true;
}

KSensorRef *KAnIODevice::sensor_from_image(quint8 channel, QByteArray &image, const char *log_tag)
{
    if (!anio_descr)
        return nullptr;
    const int index = anio_descr->sensor_id_row + channel;
    if (index < 0 || index >= param_count)
        return nullptr;
    const KParamDesc &row = param_table[index];
    float value = 0;
    if (!row.decode(place_of(image, row.address, row.size()), &value)) {
        qDebug().noquote() << QStringLiteral("%1unable to convert sensor id from eeprom. Channel: %2, "
                                             "addr: %3, size: %4")
                                  .arg(QString::fromUtf8(log_tag ? log_tag : ""))
                                  .arg(channel)
                                  .arg(row.address)
                                  .arg(row.size());
        return nullptr;
    }
    // A known sensor also turns the image's connection value into the page's form, in place. An
    // unknown id gives null and leaves that value alone.
    KSensorRef *entry = lookupSensor(int(value));
    if (entry)
        encode_input_connection(false, channel, *entry->chr, image);
    return entry;
}

void KAnIODevice::widgets_to_config(KConfigNode *root)
{
    Q_ASSERT(is_built());
    // Each channel's sensor heads its section, before the table's rows.
    if (root && anio_descr) {
        for (quint8 ch = 0; ch < pages && ch < 2; ++ch) {
            const int index = anio_descr->sensor_id_row + ch;
            if (index < 0 || index >= param_count)
                continue;
            auto section = new KConfigNode;
            section->name = param_table[ch].section_header(true);
            auto key = new KConfigNode;
            key->name = param_table[index].name;
            key->value = QVariant(int(channel_chars[ch].data.id));
            section->children.append(key);
            root->children.append(section);
        }
    }
    KCfgDevice::widgets_to_config(root);
}

bool KAnIODevice::compare_file(QIODevice *file)
{
    KConfigNode *tree = open_compare_file(file);
    if (!tree)
        return false;
    ccw_t walk = ccw;
    walk.data = tree;
    walk.device = this;
    // The walk compares the parsed tree with the widgets, and the widget tree is switched to
    // compare mode. The parsed tree is deleted once the walk is done.
    tree_root->apply(walk);
    tree_root->set_compare_mode(true);
    tree_root->set_visible(true);
    delete tree;
    return true;
}
