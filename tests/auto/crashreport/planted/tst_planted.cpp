// Test functions with a crash planted in them (tst_crashreport builds and
// runs them): PLANTED says how the row "planted" of crashes() and in_part()
// ends, "null write", "abort", "failed assertion", "stack overflow",
// "endless wait" (a wait for an event that never comes, as a test waits for
// a signal) or "unreported hang" (the same wait with every signal blocked,
// so that the program can't say where it is and CTest ends it, after a
// failed row before); without it they pass.
// starts_child() runs crashes() in a child process, as a test that starts
// its own program does, and fails, with what the child said of its end,
// when the child did not end well.
#include <QEventLoop>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <cstdlib>
#include <pthread.h>

namespace {

int deeper(int depth)
{
    volatile char frame[256];
    frame[0] = char(depth);
    // Work after the call, so that the compiler can't make a loop of it.
    return deeper(depth + 1) + frame[0];
}

void plant()
{
    const QByteArray how = qgetenv("PLANTED");
    if (how == "null write") {
        int *volatile nowhere = nullptr;
        *nowhere = 1;
    } else if (how == "abort") {
        std::abort();
    } else if (how == "failed assertion") {
        Q_ASSERT_X(false, "plant", "planted");
    } else if (how == "stack overflow") {
        deeper(0);
    } else if (how == "endless wait" || how == "unreported hang") {
        if (how == "unreported hang") {
            sigset_t every;
            sigfillset(&every);
            pthread_sigmask(SIG_BLOCK, &every, nullptr);
        }
        QEventLoop wait;
        wait.exec();
    }
}

void fail_before_unreported_hang()
{
    if (qgetenv("PLANTED") == "unreported hang")
        QFAIL("a failure before the hang");
}

void rows()
{
    QTest::addColumn<bool>("planted");
    QTest::newRow("before") << false;
    QTest::newRow("planted") << true;
}

} // namespace

class tst_planted : public QObject
{
    Q_OBJECT
private slots:
    void passes();
    void crashes_data() { rows(); }
    void crashes();
    void in_part_data() { rows(); }
    void in_part();
    void starts_child();
};

// Runs before the crash: the crash must be put on the function it was in.
void tst_planted::passes()
{
    QVERIFY(true);
}

void tst_planted::crashes()
{
    QFETCH(bool, planted);
    if (!planted)
        fail_before_unreported_hang();
    else
        plant();
}

void tst_planted::in_part()
{
    QFETCH(bool, planted);
    if (!planted)
        fail_before_unreported_hang();
    else
        plant();
}

void tst_planted::starts_child()
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("crashes")});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    // Below the test's time-out: a child that never ends is said so here.
    if (!child.waitForFinished(25000)) {
        child.kill();
        child.waitForFinished();
        QFAIL("the child never ended");
    }
    QStringList said;
    for (const QByteArray &line : child.readAll().split('\n')) {
        if (line.contains("QFATAL") || line.startsWith("Aborted") || line.startsWith("Ended by the sanitizer")
            || line.contains("ERROR: ") || line.contains("runtime error"))
            said << QString::fromLocal8Bit(line.trimmed());
    }
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(QStringLiteral("the child ended badly: %1").arg(said.join(QStringLiteral(" | ")))));
}

QTEST_MAIN(tst_planted)
#include "tst_planted.moc"
