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
//   - for every model of every device line, the first open of its page: the
//     tile clicked in the unfolded catalogue until the page is drawn, each
//     in a process of its own, so every figure is a first open;
// and the same start and memory figures for a bare Qt Widgets program that
// shows an empty main window, the floor. Every child registers the program's
// resources as the program does, so the pages find their pictures.
//
// With --quick it is no measurement but a short check that the program still
// starts and shows its catalogue, and that the first model of each device
// line opens its page, each in a child of its own: a fifth of the children
// of one full run, none of them with the delay.
#include "appglobals.h"
#include "core.h"
#include "kabstractdevicetile.h"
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

void print_text(const QString &key, const QString &text)
{
    std::printf("%s %s\n", qPrintable(key), text.toUtf8().constData());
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
    register_resources();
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
    // The pages are this program's: nothing else holds them once counted
    // (the window would, and deletes them with itself).
    qDeleteAll(pages);
    return 0;
}

// The program's start-up without the delay, then model `index` of device
// line `line` (group tiles in load order, models in catalogue order) opened
// offline as a user opens it.
int child_open(int argc, char *argv[], int line, int index)
{
    QApplication app(argc, argv);
    core *window = start_program();
    int result = 0;
    QTimer::singleShot(0, window, [window, line, index, &result] {
        window->finalInit();
        print_result(QStringLiteral("lines"), window->group_tiles.size());
        KAbstractDeviceTile *group = window->group_tiles.value(line);
        const QList<KAbstractDeviceTile *> models =
            group ? group->children() : QList<KAbstractDeviceTile *>();
        print_result(QStringLiteral("models"), models.size());
        if (index >= models.size()) {
            std::fprintf(stderr, "startup_cost: no model %d in device line %d\n", index, line);
            result = 1;
            QCoreApplication::exit(1);
            return;
        }
        // The catalogue unfolded and drawn before the clock starts.
        if (!group->expanded())
            group->toggle_children();
        QCoreApplication::sendPostedEvents();
        window->repaint();

        QElapsedTimer clock;
        clock.start();
        window->tile_clicked(models.at(index));
        QCoreApplication::sendPostedEvents(); // layouts and polish of the page
        window->repaint();
        const double elapsed = clock.nsecsElapsed() / 1e6;
        const bool opened = window->current_device != nullptr;
        print_text(QStringLiteral("model"), models.at(index)->model);
        if (opened)
            print_result(QStringLiteral("open_ms"), elapsed);
        QCoreApplication::exit(opened ? 0 : 1);
    });
    const int loop = app.exec();
    delete window;
    return result ? result : loop;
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

// One child run; its "key value" lines, numbers into the result and any
// other value into texts when given.
QMap<QString, double> run_child(const QString &program, const QString &mode,
                                QMap<QString, QString> *texts = nullptr)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZVR_BENCH_T0"), QString::number(monotonic_ns()));
    child.setProcessEnvironment(env);
    child.start(program, QStringList{QStringLiteral("--child")} + mode.split(QLatin1Char(' ')));
    QMap<QString, double> out;
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0) {
        // Its log says why; a good run's log is only noise here.
        std::fprintf(stderr, "startup_cost: the %s run failed:\n%s\n", qPrintable(mode),
                     child.readAllStandardError().constData());
        return out;
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QByteArray trimmed = line.trimmed();
        const int space = trimmed.indexOf(' ');
        if (space <= 0)
            continue;
        const QString key = QString::fromLatin1(trimmed.left(space));
        const QByteArray value = trimmed.mid(space + 1);
        bool number = false;
        const double figure = value.toDouble(&number);
        if (number)
            out.insert(key, figure);
        else if (texts)
            texts->insert(key, QString::fromUtf8(value));
    }
    return out;
}

// The quick pass: the catalogue shown once, then the first model of every
// device line opened. False when a child failed or a line opened no page.
bool quick_pass(const QString &program)
{
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    const QMap<QString, double> start = run_child(program, QStringLiteral("immediate"));
    if (!start.contains(QStringLiteral("shown_ms")))
        return false;
    out << "startup_cost: quick pass, no measurement (run it with --runs N for one)\n"
        << "  catalogue shown, no delay:      " << start.value(QStringLiteral("shown_ms")) << " ms\n";
    bool passed = true;
    int lines = 1;
    for (int line = 0; line < lines; ++line) {
        QMap<QString, QString> texts;
        const QMap<QString, double> result =
                run_child(program, QStringLiteral("open %1 0").arg(line), &texts);
        if (!result.contains(QStringLiteral("open_ms"))) {
            passed = false;
            if (line == 0)
                break; // no count of the lines to go on with
            continue;
        }
        if (line == 0)
            lines = int(result.value(QStringLiteral("lines")));
        out << "  first open, " << texts.value(QStringLiteral("model")) << ": "
            << result.value(QStringLiteral("open_ms")) << " ms\n";
    }
    out << "  device lines: " << lines << "\n";
    return passed;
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
            if (mode == "open" && i + 3 < argc)
                return child_open(argc, argv, QByteArray(argv[i + 2]).toInt(),
                                  QByteArray(argv[i + 3]).toInt());
            return child_program(argc, argv, mode == "delayed" ? 500 : 0);
        }
    }

    QCoreApplication app(argc, argv);
    int runs = 5;
    bool strict = false;
    bool quick = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = qMax(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--strict"))
            strict = true;
        else if (args[i] == QLatin1String("--quick"))
            quick = true;
    }

    const QString program = make_stage(QCoreApplication::applicationFilePath());
    if (quick) {
        if (quick_pass(program))
            return 0;
        std::fprintf(stderr, "startup_cost: a child run failed\n");
        return 1;
    }
    QMap<QString, QVector<double>> figures;
    bool failed_run = false;
    // The device lines as the first open run finds them, and every model of
    // each as the first open of that line's first model finds them, in
    // catalogue order.
    int lines = -1;
    QVector<int> line_sizes;
    QStringList models;
    for (int r = 0; r < runs; ++r) {
        for (const QString mode : {"plugins", "delayed", "immediate", "bare"}) {
            const QMap<QString, double> result = run_child(program, mode);
            if (result.isEmpty())
                failed_run = true;
            for (auto it = result.cbegin(); it != result.cend(); ++it)
                figures[mode + QLatin1Char('.') + it.key()] << it.value();
        }
        int flat = 0; // the model's place among every line's models
        for (int line = 0; lines < 0 || line < lines; ++line) {
            for (int index = 0; index < line_sizes.value(line, 1); ++index, ++flat) {
                QMap<QString, QString> texts;
                const QMap<QString, double> result =
                    run_child(program, QStringLiteral("open %1 %2").arg(line).arg(index), &texts);
                if (!result.contains(QStringLiteral("open_ms"))) {
                    failed_run = true;
                    if (lines < 0 || line_sizes.size() <= line)
                        break; // no count to go on with
                    continue;
                }
                if (lines < 0)
                    lines = int(result.value(QStringLiteral("lines")));
                if (line_sizes.size() <= line)
                    line_sizes << int(result.value(QStringLiteral("models")));
                if (models.size() <= flat)
                    models << texts.value(QStringLiteral("model"));
                figures[QStringLiteral("open%1.ms").arg(flat)] << result.value(QStringLiteral("open_ms"));
            }
            if (lines < 0 || line_sizes.size() <= line)
                break;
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
        << " MiB)\n"
        << "  catalogue against bare window:  "
        << m("immediate.shown_ms") / m("bare.shown_ms") << " times\n";
    double slowest_open = 0;
    for (int model = 0; model < models.size(); ++model) {
        const double open = median(figures.value(QStringLiteral("open%1.ms").arg(model)));
        // A model whose every run failed has no figure and misses the target.
        slowest_open = std::isfinite(open) ? qMax(slowest_open, open) : qInf();
        out << "  first open, " << models.at(model) << ": " << open << " ms\n";
    }

    QStringList missed;
    if (!(m("plugins.load_ms") < 150))
        missed << QStringLiteral("plug-in loading under 150 ms");
    if (!(m("delayed.shown_ms") <= 700))
        missed << QStringLiteral("catalogue within 700 ms");
    if (!(m("delayed.rss_mib") - m("bare.rss_mib") <= 24))
        missed << QStringLiteral("memory within 24 MiB of the bare window");
    if (!(m("immediate.shown_ms") <= 4 * m("bare.shown_ms")))
        missed << QStringLiteral("catalogue without the delay within four times the bare window");
    if (models.isEmpty() || !(slowest_open < 100))
        missed << QStringLiteral("first open of every page under 100 ms");
    for (const QString &target : missed)
        out << "  missed: " << target << "\n";
    out.flush();
    if (failed_run) {
        std::fprintf(stderr, "startup_cost: a child run failed\n");
        return 1;
    }
    return strict && !missed.isEmpty() ? 1 : 0;
}
