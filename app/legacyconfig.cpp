/*
 * Checks configuration files against the older check sum. Each value is read as Latin-1 text
 * through a fresh QSettings, and its bytes are added one by one. The device id and, for each of
 * the two channels, a fixed key list plus the range pair chosen by that channel's "Sensor type"
 * are summed in a set order and compared with "CheckCode".
 */
#include "legacyconfig.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <cstdlib>
#include <cstring>

namespace {

const int value_buffer_size = 100;

// Each byte is taken as unsigned; for example, "12" sums to 49 + 50 = 99.
quint32 byte_sum(const char *text, int length)
{
    quint32 sum = 0;
    for (int i = 0; i < length; ++i)
        sum += quint32(quint8(text[i]));
    return sum;
}

} // namespace

int read_ini_value(const QString &group, const QString &key, char *out, const QString &path)
{
    // Emptied first, so a missing value leaves a zero-length string that adds nothing to a sum.
    out[0] = '\0';
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(group);
    const QString text = ini.value(key).toString();
    ini.endGroup();
    if (text.isEmpty())
        return 0;
    // Characters outside Latin-1 become '?', and longer text is cut to 99 bytes.
    const QByteArray bytes = text.toLatin1();
    const int length = qMin(bytes.size(), value_buffer_size - 1);
    std::memcpy(out, bytes.constData(), size_t(length));
    out[length] = '\0';
    return length;
}

bool sensor_range_keys(int sensor_type, QString *max_key, QString *min_key)
{
    switch (sensor_type) {
    case 1:
    case 2:
        *max_key = QStringLiteral("Temperature max");
        *min_key = QStringLiteral("Temperature min");
        return true;
    case 3:
        *max_key = QStringLiteral("Voltage max");
        *min_key = QStringLiteral("Voltage min");
        return true;
    case 4:
        *max_key = QStringLiteral("Resistance max");
        *min_key = QStringLiteral("Resistance min");
        return true;
    default:
        return false;
    }
}

bool check_legacy_config(const QString &path, int *type_id)
{
    char value[value_buffer_size];

    // A file without "CheckCode" passes unchecked, and expected keeps 1.
    bool coded = true;
    qint32 expected = 1;
    if (read_ini_value(QStringLiteral("Reqs"), QStringLiteral("CheckCode"), value, path) > 0)
        expected = qint32(std::atoi(value));
    else
        coded = false;

    quint32 sum = 0;
    *type_id = 255;
    int length = read_ini_value(QStringLiteral("Device"), QStringLiteral("id"), value, path);
    if (length > 0) {
        sum = byte_sum(value, length);
        *type_id = int(std::strtol(value, nullptr, 10));
    } else {
        // Without a device id the sum is still compared, against 1 when "CheckCode" is missing
        // too.
        coded = true;
    }

    // The order of the keys is the order the older program summed them in;
    // the range pair comes right after "Cold junction temp".
    static const char *const head_keys[] = {
        "Input mode", "Sensor id", "Sensor type", "Sensor R",
        "Input connection", "Cold junction comp", "Cold junction temp"
    };
    static const char *const tail_keys[] = { "Splitting", "Output direction", "Output mode" };

    for (int channel = 1; channel <= 2; ++channel) {
        const QString group = QStringLiteral("Channel %1").arg(channel);
        QStringList keys;
        for (const char *key : head_keys)
            keys << QString::fromLatin1(key);
        // An empty or non-numeric sensor type reads as 0 through atoi, which selects no range
        // pair.
        read_ini_value(group, QStringLiteral("Sensor type"), value, path);
        QString max_key;
        QString min_key;
        if (sensor_range_keys(std::atoi(value), &max_key, &min_key))
            keys << max_key << min_key;
        for (const char *key : tail_keys)
            keys << QString::fromLatin1(key);

        // Missing keys add nothing, but every key still keeps its place in the order.
        for (const QString &key : qAsConst(keys)) {
            length = read_ini_value(group, key, value, path);
            sum += byte_sum(value, length);
        }
    }

    if (!coded)
        return true;
    // Both sides are compared as unsigned 32-bit numbers; the sum wraps on overflow.
    return quint32(expected) == sum;
}
