// scripts/screenshot.sh as a user runs it, on the build folder the test was
// built in: what it refuses (an output path that is no regular file, a tab
// the page does not have, an unknown model, --tab without --model, missing
// or empty values, two output paths, a bad screen size) it refuses with its
// own message before it writes anything, and the picture already at the
// output path stays; a picture takes the place of a file only once it is
// whole; the time-out also covers a virtual display that never comes up, and
// ends a display and a program that ignore the request to end, with their
// children; a converter is named in either spelling in either language; the
// screen size is the one asked for. It needs what the script needs: the
// built program and screenshot aid, Xvfb and the picture tools.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

struct Run
{
    int status = -1;
    QString out;
    QString err;
    qint64 milliseconds = 0;
};

QString converter()
{
    return QString::fromUtf8("\u0417\u0412\u0420-370-220");
}

// What the folder holds, one "name kind" line per entry, hidden ones too:
// a picture left half-written beside the output shows here.
QStringList listing(const QString &folder)
{
    QStringList lines;
    const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        QString kind = QStringLiteral("other");
        if (entry.isSymLink())
            kind = QStringLiteral("link");
        else if (entry.isDir())
            kind = QStringLiteral("folder");
        else if (entry.isFile())
            kind = QStringLiteral("file");
        lines << entry.fileName() + QLatin1Char(' ') + kind;
    }
    return lines;
}

// A small picture at path, as an earlier run left it; its bytes.
QByteArray plant_picture(const QString &path)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(path, "png"))
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An executable shell script of the test's own.
bool write_script(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        return false;
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

qint64 pid_in(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

bool is_png(const QString &path, QSize *size = nullptr)
{
    QImageReader reader(path, "png");
    if (!reader.canRead())
        return false;
    if (size)
        *size = reader.size();
    return true;
}

// A process is gone when it has no entry, or only that of a zombie its new
// parent has not yet collected.
bool process_gone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const int end = line.lastIndexOf(')');
    return end > 0 && line.mid(end + 2, 1) == "Z";
}

} // namespace

class tst_screenshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void output_that_is_no_file_is_refused_data();
    void output_that_is_no_file_is_refused();
    void picture_replaces_a_file_when_whole_data();
    void picture_replaces_a_file_when_whole();
    void wrong_tab_or_model_is_refused_data();
    void wrong_tab_or_model_is_refused();
    void wrong_arguments_are_refused_data();
    void wrong_arguments_are_refused();
    void tab_of_the_page_is_taken();
    void display_that_never_comes_up_times_out();
    void time_out_ends_what_ignores_the_request_to_end();
    void model_in_either_spelling_data();
    void model_in_either_spelling();
    void screen_size_data();
    void screen_size();

private:
    Run run(const QStringList &arguments, const QStringList &environment = QStringList(),
            int limit = 120000);

    QTemporaryDir folder;
};

void tst_screenshot::initTestCase()
{
    QVERIFY(folder.isValid());
    QVERIFY2(QFileInfo(QStringLiteral(SHOW_PAGE)).isExecutable(), "the screenshot aid is not built");
    for (const char *tool : {"xvfb-run", "Xvfb", "xwd", "xwdtopnm", "pnmtopng", "setsid"}) {
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                 qPrintable(QStringLiteral("%1 missing (scripts/deps.sh installs it)").arg(tool)));
    }
}

Run tst_screenshot::run(const QStringList &arguments, const QStringList &environment, int limit)
{
    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BUILD_DIR"), QStringLiteral(BUILD_FOLDER));
    env.remove(QStringLiteral("SCREEN_SIZE"));
    env.remove(QStringLiteral("SCREENSHOT_TIMEOUT"));
    for (const QString &setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    script.setProcessEnvironment(env);
    script.setWorkingDirectory(folder.path());
    QElapsedTimer clock;
    clock.start();
    script.start(QStringLiteral(SCREENSHOT_SCRIPT), arguments);
    Run result;
    if (!script.waitForStarted() || !script.waitForFinished(limit)) {
        script.kill();
        script.waitForFinished();
        result.err = QStringLiteral("the script did not end within %1 s").arg(limit / 1000);
        return result;
    }
    result.milliseconds = clock.elapsed();
    result.status = script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
    result.out = QString::fromUtf8(script.readAllStandardOutput());
    result.err = QString::fromUtf8(script.readAllStandardError());
    return result;
}

void tst_screenshot::output_that_is_no_file_is_refused_data()
{
    QTest::addColumn<QString>("kind");
    // Never the machine's own /dev/null: the fault this guards against
    // deleted what was at the path.
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link to a pipe") << "link to a pipe";
    QTest::newRow("character device") << "device";
}

void tst_screenshot::output_that_is_no_file_is_refused()
{
    QFETCH(QString, kind);
    QTemporaryDir place;
    QVERIFY(place.isValid());
    const QString path = place.filePath(QStringLiteral("out.png"));
    const QString pipe = place.filePath(QStringLiteral("pipe"));
    if (kind == QLatin1String("pipe")) {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("link to a pipe")) {
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(QFile::link(pipe, path));
    } else {
        // A node like /dev/null, of the test's own; only root can make one.
        if (mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("making a device node needs root");
    }
    const QStringList before = listing(place.path());

    const Run result = run({QStringLiteral("--model"), QStringLiteral("YLM-523"), path});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains(QStringLiteral("is not a regular file")), qPrintable(result.err));
    // Nothing removed, nothing written beside it.
    QCOMPARE(listing(place.path()), before);
    QFileInfo left(path);
    QVERIFY(left.exists());
    QVERIFY(!left.isFile());
}

void tst_screenshot::picture_replaces_a_file_when_whole_data()
{
    QTest::addColumn<bool>("through_link");
    QTest::newRow("file") << false;
    QTest::newRow("link to a file") << true;
}

void tst_screenshot::picture_replaces_a_file_when_whole()
{
    QFETCH(bool, through_link);
    QTemporaryDir place;
    QVERIFY(place.isValid());
    const QString file = place.filePath(QStringLiteral("old.png"));
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older picture");
    }
    QString path = file;
    if (through_link) {
        path = place.filePath(QStringLiteral("link.png"));
        QVERIFY(QFile::link(file, path));
    }
    const QStringList before = listing(place.path());

    const Run result = run({QStringLiteral("--model"), QStringLiteral("YLM-523"), path});
    QVERIFY2(result.status == 0, qPrintable(result.err));
    // The link stays a link; the file it names holds the new picture.
    QCOMPARE(listing(place.path()), before);
    QVERIFY(is_png(file));
}

void tst_screenshot::wrong_tab_or_model_is_refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("not_said");

    const QStringList ylm_tabs{"its tabs are:\n0 ", "\n1 "};
    const QStringList converter_tabs{"its tabs are:\n0 ", "\n1 ", "\n2 ", "\n3 "};
    QTest::newRow("beyond the tabs")
            << QStringList{"--model", "YLM-523", "--tab", "9"} << (QStringList{"no tab \"9\""} + ylm_tabs)
            << QStringList{"\n2 "};
    QTest::newRow("just beyond") << QStringList{"--model", "YLM-523", "--tab", "2"}
                                 << (QStringList{"no tab \"2\""} + ylm_tabs) << QStringList{"\n2 "};
    QTest::newRow("not a number") << QStringList{"--model", converter(), "--tab", "two"}
                                  << (QStringList{"no tab \"two\""} + converter_tabs) << QStringList{"\n4 "};
    QTest::newRow("negative") << QStringList{"--model", converter(), "--tab", "-1"}
                              << (QStringList{"no tab \"-1\""} + converter_tabs) << QStringList{"\n4 "};
    QTest::newRow("without a model") << QStringList{"--tab", "1"} << QStringList{"needs --model"}
                                     << QStringList();
    QTest::newRow("unknown model") << QStringList{"--model", "ZVR-999"}
                                   << QStringList{"no model \"ZVR-999\"", "\nZVR-460-102\n"} << QStringList();
}

void tst_screenshot::wrong_tab_or_model_is_refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, said);
    QFETCH(QStringList, not_said);
    QTemporaryDir place;
    QVERIFY(place.isValid());
    // An earlier run's picture: a refused run is no reason to lose it.
    const QString path = place.filePath(QStringLiteral("page.png"));
    const QByteArray earlier = plant_picture(path);
    QVERIFY(!earlier.isEmpty());
    const QStringList before = listing(place.path());

    const Run result = run(arguments + QStringList{path});
    QCOMPARE(result.status, 1);
    for (const QString &text : said)
        QVERIFY2(result.err.contains(text), qPrintable(result.err));
    for (const QString &text : not_said)
        QVERIFY2(!result.err.contains(text), qPrintable(result.err));
    QCOMPARE(listing(place.path()), before);
    QCOMPARE(contents(path), earlier);
}

void tst_screenshot::wrong_arguments_are_refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said");

    // "@" is the output path, "@2" a second one.
    QTest::newRow("empty tab") << QStringList{"--model", "YLM-523", "--tab", "", "@"}
                               << "screenshot: --tab needs a tab number";
    QTest::newRow("tab last") << QStringList{"--model", "YLM-523", "@", "--tab"}
                              << "screenshot: --tab needs a tab number";
    QTest::newRow("empty model") << QStringList{"--model", "", "@"} << "screenshot: --model needs a model name";
    QTest::newRow("model last") << QStringList{"@", "--model"} << "screenshot: --model needs a model name";
    QTest::newRow("two paths") << QStringList{"--model", "YLM-523", "@", "@2"}
                               << "screenshot: one output path only";
    QTest::newRow("two paths, the same") << QStringList{"@", "--english", "@"}
                                         << "screenshot: one output path only";
}

void tst_screenshot::wrong_arguments_are_refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    QTemporaryDir place;
    QVERIFY(place.isValid());
    const QString path = place.filePath(QStringLiteral("page.png"));
    const QByteArray earlier = plant_picture(path);
    QVERIFY(!earlier.isEmpty());
    const QStringList before = listing(place.path());
    for (QString &argument : arguments) {
        if (argument == QLatin1String("@"))
            argument = path;
        else if (argument == QLatin1String("@2"))
            argument = place.filePath(QStringLiteral("other.png"));
    }

    const Run result = run(arguments);
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.startsWith(said), qPrintable(result.err));
    // The script's own words only, not the shell's error text, which names
    // the script file and its line.
    QVERIFY2(!result.err.contains(QStringLiteral("screenshot.sh")), qPrintable(result.err));
    QCOMPARE(result.err.count(QLatin1Char('\n')), 1);
    QCOMPARE(listing(place.path()), before);
    QCOMPARE(contents(path), earlier);
}

void tst_screenshot::tab_of_the_page_is_taken()
{
    // The last tab is taken, and it is not the one the page opens on.
    QTemporaryDir place;
    QVERIFY(place.isValid());
    const QString first = place.filePath(QStringLiteral("first.png"));
    const QString last = place.filePath(QStringLiteral("last.png"));
    Run result = run({QStringLiteral("--model"), converter(), first});
    QVERIFY2(result.status == 0, qPrintable(result.err));
    result = run(
            {QStringLiteral("--model"), converter(), QStringLiteral("--tab"), QStringLiteral("3"), last});
    QVERIFY2(result.status == 0, qPrintable(result.err));
    QImage a(first);
    QImage b(last);
    QVERIFY(!a.isNull() && !b.isNull());
    QVERIFY(a != b);
}

void tst_screenshot::display_that_never_comes_up_times_out()
{
    // A display server that never says it is ready: xvfb-run waits for it
    // without end.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString pid_file = bin.filePath(QStringLiteral("pid"));
    {
        QFile fake(bin.filePath(QStringLiteral("Xvfb")));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write(QStringLiteral("#!/bin/sh\necho $$ > '%1'\nexec sleep 300\n").arg(pid_file).toUtf8());
        fake.close();
        QVERIFY(fake.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                    | QFileDevice::ExeOwner));
    }
    QTemporaryDir place;
    QVERIFY(place.isValid());
    const QString path = place.filePath(QStringLiteral("catalogue.png"));
    const QByteArray earlier = plant_picture(path);
    QVERIFY(!earlier.isEmpty());
    const QStringList before = listing(place.path());
    const QString search = bin.path() + QLatin1Char(':') + QString::fromLocal8Bit(qgetenv("PATH"));

    const Run result = run({path}, {QStringLiteral("PATH=") + search, QStringLiteral("SCREENSHOT_TIMEOUT=3")},
                           60000);
    qint64 pid = 0;
    QFile written(pid_file);
    if (written.open(QIODevice::ReadOnly))
        pid = written.readAll().trimmed().toLongLong();
    if (pid > 0 && !process_gone(pid))
        ::kill(pid_t(pid), SIGKILL); // what the script should have ended
    QVERIFY2(result.status == 1, qPrintable(result.err));
    QVERIFY2(result.err.contains(QStringLiteral("virtual display did not start within 3 s")),
             qPrintable(result.err));
    QVERIFY(pid > 0);
    // Ended with the script, not left behind.
    QTRY_VERIFY_WITH_TIMEOUT(process_gone(pid), 10000);
    QCOMPARE(listing(place.path()), before);
    QCOMPARE(contents(path), earlier);
    // Bounded by the time-out, with room for a busy machine.
    QVERIFY2(result.milliseconds < 30000, qPrintable(QString::number(result.milliseconds)));
}

void tst_screenshot::time_out_ends_what_ignores_the_request_to_end()
{
    // A display server and a program that both ignore SIGTERM, the program
    // with a child that inherits that; the program never says its window is
    // shown. The display says at once that it is ready (xvfb-run waits for
    // its SIGUSR1, sent again in case the first comes before xvfb-run waits).
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString pids = bin.filePath(QStringLiteral("pids"));
    QVERIFY(QDir().mkdir(pids));
    QVERIFY(write_script(bin.filePath(QStringLiteral("Xvfb")),
                         QStringLiteral("#!/bin/sh\ntrap '' TERM\necho $$ > '%1/display'\n"
                                        "for i in 1 2 3 4 5 6; do kill -USR1 $PPID; sleep 0.5; done\n"
                                        "exec sleep 300\n")
                                 .arg(pids)));
    // A build folder of the test's own, holding only what the script looks
    // for, with the program in place of the screenshot aid.
    QTemporaryDir build;
    QVERIFY(build.isValid());
    QVERIFY(QDir().mkpath(build.filePath(QStringLiteral("bin/translations/ru"))));
    QVERIFY(QDir().mkpath(build.filePath(QStringLiteral("tests/auto/wholeprogram"))));
    QVERIFY(write_script(build.filePath(QStringLiteral("tests/auto/wholeprogram/show_page")),
                         QStringLiteral("#!/bin/sh\ntrap '' TERM\necho $$ > '%1/program'\n"
                                        "sleep 300 &\necho $! > '%1/child'\nwait\n")
                                 .arg(pids)));
    // The script's scratch folder goes there too: nothing of it may stay.
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    QTemporaryDir place;
    QVERIFY(place.isValid());
    const QString path = place.filePath(QStringLiteral("catalogue.png"));
    const QByteArray earlier = plant_picture(path);
    QVERIFY(!earlier.isEmpty());
    const QStringList before = listing(place.path());
    const QString search = bin.path() + QLatin1Char(':') + QString::fromLocal8Bit(qgetenv("PATH"));

    const Run result = run({path},
                           {QStringLiteral("PATH=") + search, QStringLiteral("SCREENSHOT_TIMEOUT=6"),
                            QStringLiteral("BUILD_DIR=") + build.path(),
                            QStringLiteral("TMPDIR=") + temporary.path()},
                           120000);
    QList<qint64> started;
    for (const char *name : {"display", "program", "child"})
        started << pid_in(pids + QLatin1Char('/') + QLatin1String(name));
    QList<bool> gone;
    for (qint64 pid : qAsConst(started)) {
        gone << (pid > 0 && process_gone(pid));
        if (pid > 0 && !gone.last())
            ::kill(pid_t(pid), SIGKILL); // what the script should have ended
    }
    QVERIFY2(result.status == 1, qPrintable(result.err));
    QVERIFY2(result.err.contains(QStringLiteral("the window was not shown within 6 s")),
             qPrintable(result.err));
    // Each was running, and each had ended by the time the script did.
    QVERIFY(started.at(0) > 0 && started.at(1) > 0 && started.at(2) > 0);
    QCOMPARE(gone, (QList<bool>{true, true, true}));
    // No partial picture beside the output, the earlier one as it was, no
    // scratch folder left.
    QCOMPARE(listing(place.path()), before);
    QCOMPARE(contents(path), earlier);
    QCOMPARE(listing(temporary.path()), QStringList());
}

void tst_screenshot::model_in_either_spelling_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("model");
    QTest::newRow("English, Latin") << true << "ZVR-370-220";
    QTest::newRow("English, Cyrillic") << true << converter();
    QTest::newRow("Russian, Cyrillic") << false << converter();
    QTest::newRow("Russian, Latin") << false << "ZVR-370-220";
    QTest::newRow("English, other line") << true << "YLM-523";
}

void tst_screenshot::model_in_either_spelling()
{
    QFETCH(bool, english);
    QFETCH(QString, model);
    QTemporaryDir place;
    QVERIFY(place.isValid());
    const QString path = place.filePath(QStringLiteral("page.png"));
    QStringList arguments{QStringLiteral("--model"), model, path};
    if (english)
        arguments.prepend(QStringLiteral("--english"));
    const Run result = run(arguments);
    QVERIFY2(result.status == 0, qPrintable(result.err));
    QVERIFY(is_png(path));
}

void tst_screenshot::screen_size_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QSize>("size");
    QTest::newRow("default") << QString() << QSize(1280, 1024);
    QTest::newRow("1024x768") << "1024x768" << QSize(1024, 768);
    QTest::newRow("not a size") << "1024" << QSize();
    QTest::newRow("zero") << "0x768" << QSize();
}

void tst_screenshot::screen_size()
{
    QFETCH(QString, setting);
    QFETCH(QSize, size);
    QTemporaryDir place;
    QVERIFY(place.isValid());
    const QString path = place.filePath(QStringLiteral("catalogue.png"));
    QStringList environment;
    if (!setting.isNull())
        environment << QStringLiteral("SCREEN_SIZE=") + setting;
    const Run result = run({path}, environment);
    if (!size.isValid()) {
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains(QStringLiteral("SCREEN_SIZE must be")), qPrintable(result.err));
        QCOMPARE(listing(place.path()), QStringList());
        return;
    }
    QVERIFY2(result.status == 0, qPrintable(result.err));
    QSize taken;
    QVERIFY(is_png(path, &taken));
    QCOMPARE(taken, size);
}

QTEST_MAIN(tst_screenshot)
#include "tst_screenshot.moc"
