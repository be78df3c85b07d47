// Linearises the widest ranges the ZVR-370 offers (K -270..1370 °C and
// B 300..1820 °C) with the sensor plug-ins' characteristics, as a write to
// the device does, and prints the segments, the tolerance and the time.
//   linearize            the two widest ranges
//   linearize --all      every range row of the model, at its full width
// The exit status is 1 when a range can't be made into a table of the
// model's size, 2 when the sensor plug-ins are missing; the time is only
// reported.
#include "kaniodescr.h"
#include "kapproxtable.h"
#include "ksensorchar.h"
#include "ksensorinterface.h"
#include "ksensorrange.h"
#include "zvr370params.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QPluginLoader>
#include <QTextStream>

#include <cmath>
#include <memory>

namespace {

// Every characteristic the sensor plug-ins of the folder publish, bound to
// the ZVR-370's range rows.
QHash<int, std::shared_ptr<KSensorChar>> load_sensors(const QString &folder)
{
    QHash<int, std::shared_ptr<KSensorChar>> sensors;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*sensors_plug*")},
                                                           QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        QPluginLoader loader(file.absoluteFilePath());
        auto set = qobject_cast<KSensorInterface *>(loader.instance());
        if (!set)
            continue;
        for (quint32 id : set->characteristic_ids()) {
            std::shared_ptr<KSensorChar> chr(set->create_characteristic(int(id)));
            if (chr && chr->bind_range() && !sensors.contains(int(id)))
                sensors.insert(int(id), chr);
        }
    }
    return sensors;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const bool all = app.arguments().contains(QStringLiteral("--all"));

    const QHash<int, std::shared_ptr<KSensorChar>> sensors = load_sensors(QStringLiteral(ZVR_PLUGIN_DIR));
    if (sensors.isEmpty()) {
        out << "linearize: no sensor plug-ins in " << ZVR_PLUGIN_DIR << "\n";
        return 2;
    }

    QList<int> ids;
    if (all) {
        for (quint32 i = 0; i < zvr370_descr.range_count; ++i)
            ids << int(zvr370_descr.ranges[i].id);
    } else {
        ids << 12 << 9; // K and B
    }

    int failures = 0;
    QElapsedTimer total;
    total.start();
    for (int id : ids) {
        const std::shared_ptr<KSensorChar> chr = sensors.value(id);
        if (!chr) {
            out << "id " << id << ": no characteristic\n";
            ++failures;
            continue;
        }
        const double in_min = zvr370_descr.sensor_limit(id, false, 3);
        const double in_max = zvr370_descr.sensor_limit(id, true, 3);
        const double span = std::fabs(in_max - in_min);
        KApproxTable table;
        double used = 0;
        int tries = 0;
        QElapsedTimer timer;
        timer.start();
        // The same search as a write: the finest tolerance that fits.
        for (double tolerance : KApproxTable::tolerances(span)) {
            ++tries;
            if (table.build([&chr](double t) { return chr->forward(float(t)); }, in_min, in_max,
                            in_min, in_max, tolerance, int(zvr370_descr.points))) {
                used = tolerance;
                break;
            }
        }
        const qint64 ms = timer.elapsed();
        out << qSetFieldWidth(14) << Qt::left << chr->name << qSetFieldWidth(0)
            << QStringLiteral("%1..%2").arg(in_min).arg(in_max) << ": ";
        if (table.count() == 0) {
            out << "no table of " << zvr370_descr.points << " segments";
            ++failures;
        } else {
            out << table.count() << " segments at tolerance " << used << " (try " << tries << ")";
        }
        out << ", " << ms << " ms\n";
    }
    out << "total " << total.elapsed() << " ms\n";
    return failures ? 1 : 0;
}
