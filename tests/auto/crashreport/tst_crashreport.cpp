// A test program that crashes ends at once, CTest reports it as a crash, and
// the summary of a test run (scripts/show-failures.sh) names the test
// function, whichever way the program runs: as one test, as a part of a
// program split into tests (zvr_add_test ... PARTS), as the rest of such a
// program, and as a child process a test starts. The programs with a crash
// planted in them (planted/) are made with the project's own test helpers
// and kit and this build's compiler and flags, and run by ctest; each way is
// tried with each way of crashing: a write through a null pointer, an
// abort, a failed assertion, an overflowed stack; and with a hang, which
// the program ends itself near its time-out, naming the test function and
// row, and one it can't (every signal blocked), which CTest ends and the
// summary still shows with the last line the program printed, though a row
// failed before.
//
// On a crash QtTest runs gdb on the program to print its stack, unless the
// test's settings say not to, for as long as that takes: minutes on an
// overflowed stack, past the test's time-out. The ctest runs here find a
// stand-in "gdb" first on their path, one that never comes back while the
// program lives and notes that it was called, so that a debugger started
// shows here as a time-out and is named, whether gdb is installed or not.
// The settings are the planted tests' own: this test's are taken out of
// what they inherit.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs the program to its end: an empty string, or what went wrong, with
// the program's output. A program that has to succeed fails on any status
// but 0.
QString run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
            const QString &folder, int limit_ms, bool must_succeed, QString *output)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return QStringLiteral("%1 did not start: %2").arg(program, process.errorString());
    const bool ended = process.waitForFinished(limit_ms);
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    *output = QString::fromLocal8Bit(process.readAll());
    const QString command = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    if (!ended)
        return QStringLiteral("%1 did not end in %2 s:\n%3").arg(command).arg(limit_ms / 1000).arg(output->right(3000));
    if (must_succeed && (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0))
        return QStringLiteral("%1 failed:\n%2").arg(command, output->right(6000));
    return QString();
}

bool write_executable(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The lines of the summary under "<test>:".
QString summary_of(const QString &summary, const QString &test)
{
    QStringList block;
    bool inside = false;
    for (const QString &line : summary.split(QLatin1Char('\n'))) {
        if (inside && !line.startsWith(QLatin1Char(' ')))
            break;
        if (inside)
            block << line;
        inside = inside || line == test + QLatin1Char(':');
    }
    return block.join(QLatin1Char('\n'));
}

} // namespace

class tst_crashreport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void crash_reported_data();
    void crash_reported();

private:
    // One ctest run of the planted tests with one way of crashing.
    struct Run
    {
        QString error;
        QString output;
        QString summary;
        QString debugger_calls;
    };
    const Run &run_planted(const QString &crash);

    QTemporaryDir bin;
    QProcessEnvironment environment;
    QHash<QString, Run> runs;
};

void tst_crashreport::initTestCase()
{
    QVERIFY(bin.isValid());
    QVERIFY(write_executable(bin.filePath(QStringLiteral("gdb")),
                             QStringLiteral("#!/bin/sh\n"
                                            "echo \"$*\" >> '%1'\n"
                                            "while kill -0 \"$2\" 2>/dev/null; do sleep 0.2; done\n")
                                 .arg(bin.filePath(QStringLiteral("debugger-calls")))
                                 .toUtf8()));
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    // What the planted tests are run with comes from their own settings
    // alone, not from this test's.
    environment.remove(QStringLiteral("QTEST_DISABLE_STACK_DUMP"));

    QFile settings(QStringLiteral(PLANTED_SETTINGS));
    QVERIFY2(settings.open(QIODevice::ReadOnly), qPrintable(settings.fileName()));
    QStringList configure{QStringLiteral("-S"), QStringLiteral(PLANTED_SOURCE), QStringLiteral("-B"),
                          QStringLiteral(PLANTED_BUILD)};
    configure << QString::fromUtf8(settings.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QString output;
    QString error =
        run(QStringLiteral(CMAKE_PROGRAM), configure, environment, QDir::currentPath(), 300000, true, &output);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error = run(QStringLiteral(CMAKE_PROGRAM), {QStringLiteral("--build"), QStringLiteral(PLANTED_BUILD)},
                environment, QDir::currentPath(), 600000, true, &output);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

const tst_crashreport::Run &tst_crashreport::run_planted(const QString &crash)
{
    if (runs.contains(crash))
        return runs[crash];
    Run &done = runs[crash];
    const QString build = QStringLiteral(PLANTED_BUILD);
    const QString calls = bin.filePath(QStringLiteral("debugger-calls"));
    QFile::remove(calls);
    QProcessEnvironment planted = environment;
    planted.insert(QStringLiteral("PLANTED"), crash);
    // The planted tests end in 40 s at the most, side by side.
    done.error = run(QStringLiteral(CTEST_PROGRAM), {QStringLiteral("--output-on-failure"), QStringLiteral("-j4")},
                     planted, build, 150000, false, &done.output);
    if (!done.error.isEmpty())
        return done;
    // Where scripts/test.sh keeps ctest's output for the summary.
    QFile log(build + QStringLiteral("/ctest-output.log"));
    if (!log.open(QIODevice::WriteOnly) || log.write(done.output.toLocal8Bit()) < 0) {
        done.error = QStringLiteral("could not write %1").arg(log.fileName());
        return done;
    }
    log.close();
    done.error = run(QStringLiteral(SHOW_FAILURES), {build}, planted, build, 60000, true, &done.summary);
    QFile noted(calls);
    if (noted.open(QIODevice::ReadOnly))
        done.debugger_calls = QString::fromLocal8Bit(noted.readAll()).trimmed();
    return done;
}

void tst_crashreport::crash_reported_data()
{
    QTest::addColumn<QString>("crash");
    QTest::addColumn<QString>("test");
    QTest::addColumn<QStringList>("functions");
    // A crash in the program CTest runs shows as one; the program that
    // started a child reports the child's crash as a failed check.
    QTest::addColumn<bool>("crashed");
    for (const char *crash : {"null write", "abort", "failed assertion", "stack overflow"}) {
        const QString how = QString::fromLatin1(crash);
        QTest::addRow("%s, whole program", crash) << how << "whole" << QStringList{"crashes(planted)"} << true;
        QTest::addRow("%s, part", crash) << how << "split_in_part" << QStringList{"in_part(planted)"} << true;
        QTest::addRow("%s, rest", crash) << how << "split" << QStringList{"crashes(planted)"} << true;
        QTest::addRow("%s, child", crash) << how << "split_starts_child"
                                          << QStringList{"starts_child()", "crashes(planted)"} << false;
    }
    // A hang shows as the program's own end, before CTest's time-out; a
    // child that hangs is given up by the test that started it.
    const QString hang = QStringLiteral("endless wait");
    const QString said = QStringLiteral("Timed out in test function ");
    QTest::newRow("endless wait, whole program") << hang << "whole" << QStringList{said + "crashes(planted)"} << true;
    QTest::newRow("endless wait, part") << hang << "split_in_part" << QStringList{said + "in_part(planted)"} << true;
    QTest::newRow("endless wait, rest") << hang << "split" << QStringList{said + "crashes(planted)"} << true;
    QTest::newRow("endless wait, child") << hang << "split_starts_child"
                                         << QStringList{"starts_child()", "the child never ended"} << false;
    // Ended by CTest: the failed row and the last line of output both show.
    const QString unreported = QStringLiteral("unreported hang");
    const QString last = QStringLiteral("last line of its output: ");
    QTest::newRow("unreported hang, whole program") << unreported << "whole"
                                                    << QStringList{"crashes(before)", last} << true;
    QTest::newRow("unreported hang, part") << unreported << "split_in_part"
                                           << QStringList{"in_part(before)", last} << true;
    QTest::newRow("unreported hang, rest") << unreported << "split" << QStringList{"crashes(before)", last}
                                           << true;
}

void tst_crashreport::crash_reported()
{
    QFETCH(QString, crash);
    QFETCH(QString, test);
    QFETCH(QStringList, functions);
    QFETCH(bool, crashed);
    const Run &done = run_planted(crash);
    QVERIFY2(done.error.isEmpty(), qPrintable(done.error));

    // " 1/4 Test #2: split ..........Subprocess aborted***Exception:   0.66 sec"
    const QRegularExpression result(
        QStringLiteral("Test +#\\d+: %1 [ .]*(.*?) +([0-9.]+) sec$").arg(QRegularExpression::escape(test)),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch line = result.match(done.output);
    QVERIFY2(line.hasMatch(), qPrintable(done.output));
    const QString status = line.captured(1);
    const bool unreported = crash == QLatin1String("unreported hang");
    const QLatin1String ended = unreported ? QLatin1String("***Timeout")
                                : crashed  ? QLatin1String("***Exception")
                                           : QLatin1String("***Failed");
    QVERIFY2(status.contains(ended), qPrintable(line.captured(0)));
    // A crash ends it well before the planted tests' time-out of 40 s, even
    // in the sanitizer build on a busy machine.
    if (!crash.endsWith(QLatin1String("hang")) && crash != QLatin1String("endless wait"))
        QVERIFY2(line.captured(2).toDouble() < 20, qPrintable(line.captured(0)));
    QVERIFY2(done.debugger_calls.isEmpty(), qPrintable(QStringLiteral("QtTest started a debugger: gdb %1")
                                                           .arg(done.debugger_calls)));

    const QString summary = summary_of(done.summary, test);
    for (const QString &function : qAsConst(functions)) {
        QVERIFY2(summary.contains(function),
                 qPrintable(QStringLiteral("the summary does not name %1:\n%2").arg(function, done.summary)));
    }
}

QTEST_MAIN(tst_crashreport)
#include "tst_crashreport.moc"
