// Linearises the widest ranges the ZVR-370 offers (K -270..1370 °C and
// B 300..1820 °C) with the sensor plug-ins' characteristics, as a write to
// the device does, and prints the segments, the tolerance and the median
// time of a few runs.
//   linearize              the two widest ranges
//   linearize --all        every range row of the model, at its full width
//   linearize --runs N     N runs of each range (default 9)
// For scale: a ZVR-370 image takes 26 blocks of at least 100 ms each to
// write, so the linearisation of one channel should stay below a twentieth of
// that, 130 ms. The exit status is 1 when a range can't be made into a table
// of the model's size, 2 when the sensor plug-ins are missing; the time is
// only reported.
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

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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
    const QStringList args = app.arguments();
    const bool all = args.contains(QStringLiteral("--all"));
    int runs = 9;
    const int runs_at = args.indexOf(QStringLiteral("--runs"));
    if (runs_at > 0 && runs_at + 1 < args.size())
        runs = qMax(1, args.at(runs_at + 1).toInt());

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
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            used = 0;
            tries = 0;
            // The same search as a write: the finest tolerance that fits.
            for (double tolerance : KApproxTable::tolerances(span)) {
                ++tries;
                if (table.build([&chr](double t) { return chr->forward(float(t)); }, in_min, in_max,
                                in_min, in_max, tolerance, int(zvr370_descr.points))) {
                    used = tolerance;
                    break;
                }
            }
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        out << qSetFieldWidth(14) << Qt::left << chr->name << qSetFieldWidth(0)
            << QStringLiteral("%1..%2").arg(in_min).arg(in_max) << ": ";
        if (table.count() == 0) {
            out << "no table of " << zvr370_descr.points << " segments";
            ++failures;
        } else {
            out << table.count() << " segments at tolerance " << used << " (try " << tries << ")";
        }
        out << ", " << QString::number(median, 'f', 1) << " ms (median of " << runs << ", "
            << QString::number(times.front(), 'f', 1) << " to " << QString::number(times.back(), 'f', 1)
            << ")\n";
    }
    out << "total of all runs " << total.elapsed() << " ms\n";
    return failures ? 1 : 0;
}
