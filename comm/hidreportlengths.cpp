/*
 * Walks the descriptor's items one by one and tracks the global report size, count and id, saving
 * and restoring them on push and pop. Each Input or Output main item adds size times count bits to
 * its report id's total for that direction. The result is the largest total per direction, rounded
 * up to whole bytes.
 */
#include "hidreportlengths.h"

#include <QHash>
#include <QVector>

namespace {

// Item prefixes (tag and type, size bits cleared).
enum : quint8 {
    item_input = 0x80,
    item_output = 0x90,
    item_report_size = 0x74,
    item_report_id = 0x84,
    item_report_count = 0x94,
    item_push = 0xA4,
    item_pop = 0xB4,
    item_long = 0xFE,
};

// The global item state that push saves and pop restores; main items read it.
struct Globals
{
    quint32 report_size = 0;
    quint32 report_count = 0;
    quint32 report_id = 0;
};

} // namespace

bool hid_report_lengths(const QByteArray &descriptor, int *input_length, int *output_length)
{
    const auto *bytes = reinterpret_cast<const quint8 *>(descriptor.constData());
    const int end = descriptor.size();
    Globals globals;
    QVector<Globals> stack;
    // Bits per report id.
    QHash<quint32, quint64> input_bits;
    QHash<quint32, quint64> output_bits;

    int pos = 0;
    while (pos < end) {
        const quint8 prefix = bytes[pos];
        if (prefix == item_long) {
            if (pos + 1 >= end)
                return false;
            // A long item is the prefix, a data-size byte, a tag byte and that many data bytes,
            // and it is skipped whole.
            pos += 3 + bytes[pos + 1];
            if (pos > end)
                return false;
            continue;
        }
        static const int data_sizes[4] = {0, 1, 2, 4};
        // The low two bits give the data size, with 3 meaning four bytes. For example, 0x75 has
        // one data byte and masks to item_report_size.
        const int size = data_sizes[prefix & 0x03];
        if (pos + 1 + size > end)
            return false;
        quint32 value = 0;
        // Data bytes are little-endian, so 0x00 0x01 gives 256.
        for (int i = 0; i < size; ++i)
            value |= quint32(bytes[pos + 1 + i]) << (8 * i);
        pos += 1 + size;

        switch (prefix & 0xFC) {
        case item_report_size: globals.report_size = value; break;
        case item_report_count: globals.report_count = value; break;
        case item_report_id: globals.report_id = value; break;
        case item_push: stack.append(globals); break;
        case item_pop:
            if (!stack.isEmpty())
                globals = stack.takeLast();
            break;
        case item_input:
            input_bits[globals.report_id] += quint64(globals.report_size) * globals.report_count;
            break;
        case item_output:
            output_bits[globals.report_id] += quint64(globals.report_size) * globals.report_count;
            break;
        default: break;
        }
    }
    if (input_bits.isEmpty() && output_bits.isEmpty())
        return false;

    auto longest = [](const QHash<quint32, quint64> &bits) {
        quint64 most = 0;
        for (auto it = bits.cbegin(); it != bits.cend(); ++it)
            most = qMax(most, it.value());
        // Rounds bits up to bytes and caps the result at 1 MiB. For example, 512 bits gives 64,
        // and a direction with no reports gives 0.
        return int(qMin<quint64>((most + 7) / 8, 1 << 20));
    };
    *input_length = longest(input_bits);
    *output_length = longest(output_bits);
    return true;
}
