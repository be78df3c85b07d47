#include "writebacktable.h"

#include "devicelines.h"

#include <QStringList>

namespace {

struct Patch
{
    int address;
    QByteArray bytes;
};

QByteArray le16(int value)
{
    QByteArray bytes(2, 0);
    bytes[0] = char(value & 0xFF);
    bytes[1] = char((value >> 8) & 0xFF);
    return bytes;
}

// Values no editor of the row can hold, by line: limits far beyond every
// sensor's range, thresholds beyond every range, module codes the rack's
// table lacks, commutation codes no list offers, a baud code beyond the
// list. A converter with one input has no editors for channel 2, whose rows
// it always writes as 0xFF: its channel 2 bytes stay as the seed has them.
QList<Patch> out_of_range_patches(const QString &line, bool two_inputs)
{
    QList<Patch> patches;
    auto channels = [&patches, two_inputs](int first, int second, int value) {
        patches << Patch{first, le16(value)};
        if (two_inputs)
            patches << Patch{second, le16(value)};
    };
    if (line == QLatin1String("ZVR-370")) {
        channels(2052, 2054, 30000);  // Temperature max
        channels(2048, 2050, -30000); // Temperature min
        channels(2068, 2070, 30000);  // Voltage max
        channels(2064, 2066, -30000); // Voltage min
        channels(2060, 2062, 65000);  // Resistance max
        channels(2076, 2078, 30000);  // High threshold value
        channels(2072, 2074, -30000); // Low threshold value
        return patches;
    }
    if (line == QLatin1String("ZVR-173")) {
        channels(308, 310, 30000);   // Temperature max
        channels(312, 314, -30000);  // Temperature min
        channels(306, 320, 30000);   // Voltage max
        channels(1018, 1020, -30000); // Voltage min
        return patches;
    }
    if (line == QLatin1String("ZVR-460"))
        return {{9, QByteArray::fromHex("107fff")}}; // "Barrier" of M1-M3
    if (line == QLatin1String("ZVR-625"))
        return {{10, QByteArray::fromHex("7f7f")}}; // "Commutation" TX, RX
    if (line == QLatin1String("YLM-5XX"))
        return {{2, QByteArray::fromHex("09")}}; // "Baud rate index"
    if (line == QLatin1String("YLM-308"))
        return {{2, QByteArray::fromHex("09")}, {52, QByteArray::fromHex("09")}}; // slave, master baud
    return {};
}

bool holds(const WriteBackEntry &entry, const QString &model, const QString &image, RoundTrip::Route route)
{
    return model.startsWith(QLatin1String(entry.model)) && image == QLatin1String(entry.image)
           && (entry.routes & route_bit(route));
}

// Addresses in order as runs, "2048-2055 3629-3630".
QString runs_of(const QList<int> &addresses)
{
    QStringList runs;
    for (int i = 0; i < addresses.size();) {
        int j = i;
        while (j + 1 < addresses.size() && addresses.at(j + 1) == addresses.at(j) + 1)
            ++j;
        runs << (i == j ? QString::number(addresses.at(i))
                        : QStringLiteral("%1-%2").arg(addresses.at(i)).arg(addresses.at(j)));
        i = j + 1;
    }
    return runs.join(QLatin1Char(' '));
}

} // namespace

const QList<WriteBackEntry> &write_back_table()
{
    // The rules, in words:
    const char *const clamped =
        "a value read outside its editor's range shows clamped to that range and marked, and an unchanged "
        "write stores what the editor shows: the mark tells the user, the clamped value is written";
    const char *const segments =
        "every write builds the channel's ADC gain and linearisation segments (ends, slopes, intercepts) "
        "from the channel's limits as the editors hold them: clamped limits give the segments of the "
        "clamped range";
    const char *const checksum = "the image's checksum covers the bytes before it and is worked out on every write";
    const char *const coding =
        "a commutation coding that the final lists do not offer stays marked, without a choice, and is "
        "written back as 0xFF";
    const char *const directions =
        "after any read or load the port directions follow the final commutations, as after a user's "
        "choice, and are written as they follow: a port no commutation runs through is off (00)";
    const char *const baud =
        "a baud code outside the page's list leaves the baud choice empty and marked, and the row is "
        "written back as 0xFF";
    const char *const interval =
        "the interval word is made from the interval and the baud rate; without a baud rate it does not "
        "fit in three bytes, the row is refused and its bytes are written as 0xFF";
    const char *const out = "out of range";
    static const QList<WriteBackEntry> table = {
        // The ZVR-370 converters: every limit and threshold beyond its
        // editor's range, on each channel the model has (channel 1 at the
        // first two bytes, channel 2 at the next two).
        {"ZVR-370-", out, both_routes, 2048, 4, "Temperature min", "t_min_spin", "written clamped", clamped},
        {"ZVR-370-", out, both_routes, 2052, 4, "Temperature max", "t_max_spin", "written clamped", clamped},
        {"ZVR-370-", out, both_routes, 2060, 4, "Resistance max", "r_max_spin", "written clamped", clamped},
        {"ZVR-370-", out, both_routes, 2064, 4, "Voltage min", "v_min_spin", "written clamped", clamped},
        {"ZVR-370-", out, both_routes, 2068, 4, "Voltage max", "v_max_spin", "written clamped", clamped},
        {"ZVR-370-", out, both_routes, 2072, 4, "Low threshold value", "low_threshold_spin", "written clamped", clamped},
        {"ZVR-370-", out, both_routes, 2076, 4, "High threshold value", "high_threshold_spin", "written clamped", clamped},
        // Channel 2 of the two-channel models, whose segments follow its
        // clamped limits.
        {"ZVR-370-2", out, both_routes, 2012, 2, "ADC gain", nullptr, "rebuilt from the clamped limits", segments},
        {"ZVR-370-2", out, both_routes, 2034, 2, "segment count", nullptr, "rebuilt from the clamped limits", segments},
        {"ZVR-370-2", out, both_routes, 2112, 488, "segment ends", nullptr, "rebuilt from the clamped limits", segments},
        {"ZVR-370-2", out, both_routes, 2600, 488, "segment slopes", nullptr, "rebuilt from the clamped limits", segments},
        {"ZVR-370-2", out, both_routes, 3088, 488, "segment intercepts", nullptr, "rebuilt from the clamped limits", segments},
        {"ZVR-370-", out, both_routes, 3629, 2, "checksum", nullptr, "covers the bytes written clamped", checksum},

        // The ZVR-173 converters: the voltage limits of each channel the
        // model has and channel 2's temperature limits are beyond their
        // editors' ranges
        // (channel 1's input in the image is a linear resistance, whose
        // temperature editors take any int16).
        {"ZVR-173-", out, both_routes, 306, 2, "Voltage max", "v_max_spin", "written clamped", clamped},
        {"ZVR-173-", out, both_routes, 1018, 2, "Voltage min", "v_min_spin", "written clamped", clamped},
        {"ZVR-173-2", out, both_routes, 310, 2, "Temperature max", "t_max_spin", "written clamped", clamped},
        {"ZVR-173-2", out, both_routes, 314, 2, "Temperature min", "t_min_spin", "written clamped", clamped},
        {"ZVR-173-2", out, both_routes, 320, 2, "Voltage max", "v_max_spin", "written clamped", clamped},
        {"ZVR-173-2", out, both_routes, 1020, 2, "Voltage min", "v_min_spin", "written clamped", clamped},
        {"ZVR-173-2", out, both_routes, 368, 2, "segment count", nullptr, "rebuilt from the clamped limits", segments},
        {"ZVR-173-2", out, both_routes, 370, 216, "segment ends", nullptr, "rebuilt from the clamped limits", segments},
        {"ZVR-173-2", out, both_routes, 586, 216, "segment slopes", nullptr, "rebuilt from the clamped limits", segments},
        {"ZVR-173-2", out, both_routes, 802, 216, "segment intercepts", nullptr, "rebuilt from the clamped limits", segments},
        {"ZVR-173-", out, both_routes, 1022, 2, "checksum", nullptr, "covers the bytes written clamped", checksum},

        // The ZVR-625 transceivers: commutation codes no list offers.
        {"ZVR-625-", out, both_routes, 10, 1, "Commutation", "optical_tx_comm_combo", "written as 0xFF", coding},
        {"ZVR-625-", out, both_routes, 11, 1, "Commutation", "optical_rx_comm_combo", "written as 0xFF", coding},
        {"ZVR-625-", out, both_routes, 16, 1, "Direction", nullptr, "follows the commutations", directions},
        {"ZVR-625-003", out, both_routes, 17, 1, "Direction", nullptr, "follows the commutations", directions},
        {"ZVR-625-103", out, both_routes, 17, 1, "Direction", nullptr, "follows the commutations", directions},
        {"ZVR-625-123", out, both_routes, 17, 1, "Direction", nullptr, "follows the commutations", directions},

        // The YLM modules and gateways: a baud code beyond the list.
        {"YLM-5", out, both_routes, 2, 1, "Baud rate index", "baud_rate_combo", "written as 0xFF", baud},
        {"YLM-5", out, both_routes, 31, 3, "Interframe interval", nullptr, "no word without a baud rate", interval},
        {"YLM-308", out, both_routes, 2, 1, "Baud rate index", "baud_rate_combo", "written as 0xFF", baud},
        {"YLM-308", out, both_routes, 31, 3, "Interframe interval", nullptr, "no word without a baud rate", interval},
        {"YLM-308", out, both_routes, 52, 1, "Baud rate index", "baud_rate_combo", "written as 0xFF", baud},
        {"YLM-308", out, both_routes, 71, 3, "Interframe interval", nullptr, "no word without a baud rate", interval},

        // The ZVR-460 racks keep every module code as read: no entry.
    };
    return table;
}

QString write_back_model(const DeviceLines &lines, int model)
{
    const DeviceLines::Model &m = lines.models.at(model);
    QString name = m.name;
    // The converter lines' models are named in Cyrillic, the line's name as
    // the tests call it in Latin letters of the same count.
    if (m.line->name.startsWith(QLatin1String("ZVR")) && !name.startsWith(QLatin1String("ZVR")))
        name.replace(0, 3, QStringLiteral("ZVR"));
    return name;
}

QByteArray write_back_image(const DeviceLines &lines, RoundTrip &trip, int model, const QString &image)
{
    const QByteArray varied = trip.seed(model, QStringLiteral("varied"));
    if (image == QLatin1String("varied") || varied.isEmpty())
        return varied;
    if (image != QLatin1String("out of range"))
        return QByteArray();
    QByteArray memory = varied;
    const QString name = write_back_model(lines, model);
    const bool two_inputs = name.startsWith(QLatin1String("ZVR-370-2")) || name.startsWith(QLatin1String("ZVR-173-2"));
    for (const Patch &patch : out_of_range_patches(lines.models.at(model).line->name, two_inputs))
        memory.replace(patch.address, patch.bytes.size(), patch.bytes);
    // image_at lays the windows' bytes out again with their checksum.
    QByteArray windows;
    for (const DeviceLines::Window &window : lines.models.at(model).line->windows)
        windows += memory.mid(window.address, window.size);
    return lines.image_at(model, windows);
}

QString check_write_back(const QString &model, const QString &image, RoundTrip::Route route,
                         const QList<int> &changed, const QStringList &marked)
{
    QList<const WriteBackEntry *> entries;
    for (const WriteBackEntry &entry : write_back_table()) {
        if (holds(entry, model, image, route))
            entries << &entry;
    }
    QStringList faults;
    QList<int> unlisted;
    for (int address : changed) {
        bool listed = false;
        for (const WriteBackEntry *entry : qAsConst(entries))
            listed = listed || (address >= entry->address && address < entry->address + entry->count);
        if (!listed)
            unlisted << address;
    }
    if (!unlisted.isEmpty())
        faults << QStringLiteral("bytes changed that no entry lists: %1").arg(runs_of(unlisted));
    for (const WriteBackEntry *entry : qAsConst(entries)) {
        bool seen = false;
        for (int address : changed)
            seen = seen || (address >= entry->address && address < entry->address + entry->count);
        if (!seen)
            faults << QStringLiteral("\"%1\" at %2 (%3 bytes) no longer changes")
                          .arg(QLatin1String(entry->row)).arg(entry->address).arg(entry->count);
        else if (entry->editor && !marked.contains(QLatin1String(entry->editor)))
            faults << QStringLiteral("\"%1\" at %2 changes, but no %3 shows the mark of a value it could not hold")
                          .arg(QLatin1String(entry->row)).arg(entry->address).arg(QLatin1String(entry->editor));
    }
    return faults.join(QStringLiteral("; "));
}
