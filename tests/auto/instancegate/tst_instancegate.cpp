#include "kinstancegate.h"
#include "runtimefolder.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

// The single-instance gate: a second configurator of the same user ends with
// status 0 and brings the first to the front; a lock left by a killed first
// instance does not stop the next start.
class tst_instancegate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void second_process_exits_and_raises_first();
    void lock_of_killed_instance_does_not_block();
    void lock_nobody_answers_for_is_taken_data();
    void lock_nobody_answers_for_is_taken();
    void in_process_gate_raises_minimised_window_data();
    void in_process_gate_raises_minimised_window();
    void other_requests_are_refused_data();
    void other_requests_are_refused();
    void runtime_folder_is_the_users_own();
    void refused_runtime_folder_runs_without_gate();

private:
    QProcess *start(const QStringList &arguments = QStringList{"-l"});
    bool wait_for_output(QProcess *process, QByteArray *out, const QByteArray &text);

    QTemporaryDir folder;
    QString runtime;
};

void tst_instancegate::initTestCase()
{
    // The program runs from a copy of its own, with a runtime folder that no
    // other test and no user session shares.
    QVERIFY(folder.isValid());
    QVERIFY(QFile::copy(QStringLiteral(CONFIGURATOR_PATH), folder.filePath("configurator")));
    const QString library = QFileInfo(QStringLiteral(COMMON_LIBRARY_PATH)).fileName();
    QVERIFY(QFile::copy(QStringLiteral(COMMON_LIBRARY_PATH), folder.filePath(library)));
    runtime = folder.filePath("run");
    QVERIFY(make_runtime_folder(runtime));
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
}

QProcess *tst_instancegate::start(const QStringList &arguments)
{
    QProcess *process = new QProcess(this);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    process->setProcessEnvironment(environment);
    process->start(folder.filePath("configurator"), arguments);
    return process;
}

bool tst_instancegate::wait_for_output(QProcess *process, QByteArray *out, const QByteArray &text)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        *out += process->readAllStandardOutput();
        if (out->contains(text))
            return true;
        if (process->state() == QProcess::NotRunning)
            return false;
        process->waitForReadyRead(200);
    }
    return false;
}

void tst_instancegate::second_process_exits_and_raises_first()
{
    QProcess *first = start();
    // Ended whatever fails below: the cases after this one need the gate.
    const auto end_first = qScopeGuard([first] {
        first->kill();
        first->waitForFinished();
    });
    QByteArray first_out;
    // Plug-ins load after the gate, once the event loop runs.
    QVERIFY(wait_for_output(first, &first_out, "plugins loading"));

    QProcess *second = start();
    QVERIFY(second->waitForFinished(30000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    // The second never entered its event loop, so it never loaded plug-ins;
    // its log says in one line why it ends.
    const QByteArray second_out = second->readAllStandardOutput();
    QVERIFY(!second_out.contains("plugins loading"));
    QList<QByteArray> said;
    for (const QByteArray &line : second_out.split('\n')) {
        if (line.contains("another instance"))
            said << line;
    }
    QCOMPARE(said.size(), 1);
    const QByteArray expected = "Debug: [KInstanceGate::acquire] another instance runs for this user "
                                "and was asked to come up; this one ends (instance gate in "
                                + QFile::encodeName(runtime) + ")";
    QCOMPARE(said.first(), expected);

    QVERIFY(wait_for_output(first, &first_out, "[KInstanceGate::new_connection] activate request"));
    QCOMPARE(first->state(), QProcess::Running);
}

void tst_instancegate::lock_of_killed_instance_does_not_block()
{
    QProcess *first = start();
    QByteArray out;
    QVERIFY(wait_for_output(first, &out, "plugins loading"));
    first->kill();
    QVERIFY(first->waitForFinished());
    const QString base = runtime + QStringLiteral("/ZVR_Config") + QString::number(getuid());
    QVERIFY(QFile::exists(base + QStringLiteral(".lock")));
    QVERIFY(QFile::exists(base + QStringLiteral(".socket")));

    QProcess *next = start();
    QByteArray next_out;
    QVERIFY(wait_for_output(next, &next_out, "plugins loading"));

    // The new instance is the one a later start finds.
    QProcess *later = start();
    QVERIFY(later->waitForFinished(30000));
    QCOMPARE(later->exitCode(), 0);
    QVERIFY(wait_for_output(next, &next_out, "activate request"));

    next->kill();
    next->waitForFinished();
}

void tst_instancegate::lock_nobody_answers_for_is_taken_data()
{
    QTest::addColumn<QByteArray>("content");
    // What a crash at the wrong moment leaves: the file made, nothing in it.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("unreadable") << QByteArray("\xff\xfe not a lock\n");
    // A process id that is not of a configurator (this test's own, alive).
    QTest::newRow("other program") << QByteArray::number(qint64(getpid())) + "\nsomething\nhost\n";
}

void tst_instancegate::lock_nobody_answers_for_is_taken()
{
    QFETCH(QByteArray, content);
    const QString base = runtime + QStringLiteral("/ZVR_Config") + QString::number(getuid());
    QFile::remove(base + QStringLiteral(".socket"));
    {
        QFile lock(base + QStringLiteral(".lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(lock.write(content), qint64(content.size()));
    }

    // The program starts and shows its window (plug-ins load only then).
    QProcess *first = start();
    QByteArray out;
    QVERIFY2(wait_for_output(first, &out, "plugins loading"), out.constData());
    QVERIFY(out.contains("taking it over"));

    // And it holds the gate from now on.
    QProcess *later = start();
    QVERIFY(later->waitForFinished(30000));
    QCOMPARE(later->exitCode(), 0);
    QVERIFY(!later->readAllStandardOutput().contains("plugins loading"));
    QVERIFY(wait_for_output(first, &out, "activate request"));

    first->kill();
    first->waitForFinished();
}

void tst_instancegate::in_process_gate_raises_minimised_window_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal") << false;
    // Restored as it was before it was minimised.
    QTest::newRow("maximised") << true;
}

void tst_instancegate::in_process_gate_raises_minimised_window()
{
    QFETCH(bool, maximised);
    QWidget window;
    window.setWindowState(maximised ? Qt::WindowMaximized | Qt::WindowMinimized
                                    : Qt::WindowMinimized);
    window.show();
    QVERIFY(window.isMinimized());

    KInstanceGate first;
    QVERIFY(first.acquire(QStringLiteral("gate_test"), &window));
    KInstanceGate second;
    QVERIFY(!second.acquire(QStringLiteral("gate_test"), nullptr));
    QTRY_VERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
    QCOMPARE(window.isMaximized(), maximised);

    // Released: the next one gets it.
    first.release();
    KInstanceGate third;
    QVERIFY(third.acquire(QStringLiteral("gate_test"), &window));
}

void tst_instancegate::other_requests_are_refused_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("other word") << QByteArray("quit");
    QTest::newRow("longer") << QByteArray("activate now");
    QTest::newRow("upper case") << QByteArray("ACTIVATE");
}

void tst_instancegate::other_requests_are_refused()
{
    QFETCH(QByteArray, request);
    QWidget window;
    window.showMinimized();
    KInstanceGate gate;
    QVERIFY(gate.acquire(QStringLiteral("gate_refuse"), &window));

    QLocalSocket socket;
    socket.connectToServer(runtime + QStringLiteral("/gate_refuse") + QString::number(getuid())
                           + QStringLiteral(".socket"));
    QVERIFY(socket.waitForConnected(5000));
    socket.write(request);
    QVERIFY(socket.waitForBytesWritten(5000));
    // The gate closes the connection without acting on it.
    QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
    QVERIFY(window.isMinimized());
}

void tst_instancegate::runtime_folder_is_the_users_own()
{
    // Without XDG_RUNTIME_DIR the gate must not fall back to the shared
    // temporary folder, where another user could take its names first.
    const QByteArray kept = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("XDG_RUNTIME_DIR not set"));
    const QString folder = KInstanceGate::runtime_folder();
    qputenv("XDG_RUNTIME_DIR", kept);

    QVERIFY(QDir(folder) != QDir(QDir::tempPath()));
    const QFileInfo info(folder);
    QVERIFY(info.isDir());
    QCOMPARE(info.ownerId(), uint(getuid()));
    QCOMPARE(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                   | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());
}

void tst_instancegate::refused_runtime_folder_runs_without_gate()
{
    // No XDG_RUNTIME_DIR, and the folder Qt would make instead can't be a
    // folder: Qt refuses it. The program runs without the gate rather than
    // moving it to the shared temporary folder.
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const struct passwd *user = getpwuid(getuid());
    QVERIFY(user);
    const QString taken = temp.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(user->pw_name));
    QVERIFY(QFile(taken).open(QIODevice::WriteOnly));
    const QByteArray kept_runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray kept_temp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("XDG_RUNTIME_DIR not set"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a directory"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("running without the instance gate"));
    const QString name = QStringLiteral("gate_refused");
    KInstanceGate gate;
    const bool runs = gate.acquire(name, nullptr);
    const QString temp_path = QDir::tempPath();
    qputenv("XDG_RUNTIME_DIR", kept_runtime);
    if (kept_temp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", kept_temp);

    QVERIFY(runs);
    QCOMPARE(QDir(temp_path), QDir(temp.path()));
    QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(taken).fileName()});
    const QString leaf = name + QString::number(getuid());
    QVERIFY(!QFile::exists(QDir::tempPath() + QLatin1Char('/') + leaf + QStringLiteral(".lock")));
}

QTEST_MAIN(tst_instancegate)
#include "tst_instancegate.moc"
