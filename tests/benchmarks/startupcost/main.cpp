// Start-up cost of the configurator with every plug-in of the build folder.
//
// The parent runs each measurement several times, each in a fresh child
// process (a copy of this program in a folder laid out like the program's),
// and prints the medians:
//   - loading every plug-in of plugins/;
//   - creating one page of every model of every device plug-in;
//   - process start to the catalogue shown, with the program's 500 ms
//     delayed initialisation and without it;
//   - the peak resident memory of the whole program, catalogue shown;
// and the same start and memory figures for a bare Qt Widgets program that
// shows an empty main window, the floor.
#include "core.h"
#include "kdeviceinterface.h"
#include "kdevice.h"
#include "programstart.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPluginLoader>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

qint64 monotonic_ns()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

double peak_rss_mib()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Milliseconds since the parent started this process.
double since_start_ms()
{
    const qint64 t0 = qEnvironmentVariable("ZVR_BENCH_T0").toLongLong();
    return (monotonic_ns() - t0) / 1e6;
}

void print_result(const QString &key, double value)
{
    std::printf("%s %.3f\n", qPrintable(key), value);
    std::fflush(stdout);
}

// The program's own start-up, as main() runs it (the single-instance gate
// left out, so a running configurator does not stop the measurement).
int child_program(int argc, char *argv[], int delay_ms)
{
    QApplication app(argc, argv);
    core *window = start_program();
    QTimer::singleShot(delay_ms, window, [window] {
        window->finalInit();
        // Shown once the event loop has painted what finalInit built.
        QTimer::singleShot(0, window, [] {
            print_result(QStringLiteral("shown_ms"), since_start_ms());
            print_result(QStringLiteral("rss_mib"), peak_rss_mib());
            QCoreApplication::exit(0);
        });
    });
    const int result = app.exec();
    delete window;
    return result;
}

// Every plug-in loaded as the program loads them (case-insensitive name
// order), then one page of every model of every device plug-in.
int child_plugins(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"));
    folder.setSorting(QDir::Name | QDir::IgnoreCase);
    QElapsedTimer clock;
    clock.start();
    QList<QObject *> roots;
    for (const QString &file : folder.entryList(QDir::Files)) {
        QPluginLoader loader(folder.absoluteFilePath(file));
        if (QObject *root = loader.instance())
            roots << root;
    }
    print_result(QStringLiteral("load_ms"), clock.nsecsElapsed() / 1e6);

    clock.restart();
    QList<KDevice *> pages;
    for (QObject *root : roots) {
        auto plug = qobject_cast<KDeviceInterface *>(root);
        if (!plug)
            continue;
        for (const QString &model : plug->device_list()) {
            if (KDevice *page = plug->create_device(model))
                pages << page;
        }
    }
    print_result(QStringLiteral("pages_ms"), clock.nsecsElapsed() / 1e6);
    print_result(QStringLiteral("pages"), pages.size());
    print_result(QStringLiteral("plugins"), roots.size());
    return 0;
}

int child_bare(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1200, 700);
    window.show();
    QTimer::singleShot(0, &window, [] {
        print_result(QStringLiteral("shown_ms"), since_start_ms());
        print_result(QStringLiteral("rss_mib"), peak_rss_mib());
        QCoreApplication::exit(0);
    });
    return app.exec();
}

// A folder laid out like the program's, holding a copy of this program.
QString make_stage(const QString &self)
{
    const QString stage = QFileInfo(self).absolutePath() + QStringLiteral("/stage");
    QDir().mkpath(stage);
    const QString copy = stage + QStringLiteral("/startup_cost");
    QFile::remove(copy);
    QFile::copy(self, copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const char *entry : {"plugins", "translations"}) {
        const QString link = stage + QLatin1Char('/') + QLatin1String(entry);
        QFile::remove(link);
        QFile::link(QStringLiteral(ZVR_OUTPUT_DIR "/") + QLatin1String(entry), link);
    }
    return copy;
}

// One child run; its "key value" lines.
QMap<QString, double> run_child(const QString &program, const QString &mode)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZVR_BENCH_T0"), QString::number(monotonic_ns()));
    child.setProcessEnvironment(env);
    child.start(program, {QStringLiteral("--child"), mode});
    QMap<QString, double> out;
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0) {
        // Its log says why; a good run's log is only noise here.
        std::fprintf(stderr, "startup_cost: the %s run failed:\n%s\n", qPrintable(mode),
                     child.readAllStandardError().constData());
        return out;
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 2)
            out.insert(QString::fromLatin1(parts[0]), parts[1].toDouble());
    }
    return out;
}

double median(QVector<double> values)
{
    if (values.isEmpty())
        return qQNaN();
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--child") == 0) {
            const QByteArray mode = argv[i + 1];
            if (mode == "plugins")
                return child_plugins(argc, argv);
            if (mode == "bare")
                return child_bare(argc, argv);
            return child_program(argc, argv, mode == "delayed" ? 500 : 0);
        }
    }

    QCoreApplication app(argc, argv);
    int runs = 5;
    bool strict = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = qMax(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--strict"))
            strict = true;
    }

    const QString program = make_stage(QCoreApplication::applicationFilePath());
    QMap<QString, QVector<double>> figures;
    bool failed_run = false;
    for (int r = 0; r < runs; ++r) {
        for (const QString mode : {"plugins", "delayed", "immediate", "bare"}) {
            const QMap<QString, double> result = run_child(program, mode);
            if (result.isEmpty())
                failed_run = true;
            for (auto it = result.cbegin(); it != result.cend(); ++it)
                figures[mode + QLatin1Char('.') + it.key()] << it.value();
        }
    }

    auto m = [&figures](const char *key) { return median(figures.value(QLatin1String(key))); };
    // A count as a whole number; "none" when every run of its kind failed
    // (a NaN converted to int would be undefined).
    auto count = [&m](const char *key) {
        const double value = m(key);
        return std::isfinite(value) ? QString::number(qRound64(value)) : QStringLiteral("none");
    };
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    out << "startup_cost: medians of " << runs << " runs, platform "
        << qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("(default)")) << "\n"
        << "  plug-ins loaded:                " << count("plugins.plugins") << " in "
        << m("plugins.load_ms") << " ms\n"
        << "  pages created:                  " << count("plugins.pages") << " in "
        << m("plugins.pages_ms") << " ms\n"
        << "  catalogue shown, 500 ms delay:  " << m("delayed.shown_ms") << " ms\n"
        << "  catalogue shown, no delay:      " << m("immediate.shown_ms") << " ms\n"
        << "  bare window shown:              " << m("bare.shown_ms") << " ms\n"
        << "  peak resident memory:           " << m("delayed.rss_mib") << " MiB (bare window "
        << m("bare.rss_mib") << " MiB, difference " << m("delayed.rss_mib") - m("bare.rss_mib")
        << " MiB)\n";

    QStringList missed;
    if (!(m("plugins.load_ms") < 150))
        missed << QStringLiteral("plug-in loading under 150 ms");
    if (!(m("delayed.shown_ms") <= 700))
        missed << QStringLiteral("catalogue within 700 ms");
    if (!(m("delayed.rss_mib") - m("bare.rss_mib") <= 24))
        missed << QStringLiteral("memory within 24 MiB of the bare window");
    for (const QString &target : missed)
        out << "  missed: " << target << "\n";
    out.flush();
    if (failed_run) {
        std::fprintf(stderr, "startup_cost: a child run failed\n");
        return 1;
    }
    return strict && !missed.isEmpty() ? 1 : 0;
}
