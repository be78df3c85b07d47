// scripts/run.sh without a display: Qt would end the program at its start,
// after a build that can take minutes, so the script says that no display
// was found and ends with status 1 before it installs or builds anything.
// The package query and cmake are stand-ins of the test's own that note
// each call; the build folder is a new one, and stays empty.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool write_stand_in(const QString &path, const QString &calls)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral("#!/bin/sh\necho \"$0 $*\" >> '%1'\nexit 0\n").arg(calls).toUtf8());
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

class tst_runscript : public QObject
{
    Q_OBJECT
private slots:
    void no_display_data();
    void no_display();
};

void tst_runscript::no_display_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing set") << QStringList() << QStringList();
    QTest::newRow("X11 asked for") << QStringList{"QT_QPA_PLATFORM=xcb"} << QStringList{"-l"};
    QTest::newRow("empty display") << QStringList{"DISPLAY="} << QStringList();
}

void tst_runscript::no_display()
{
    QFETCH(QStringList, settings);
    QFETCH(QStringList, arguments);
    QTemporaryDir bin;
    QTemporaryDir build;
    QVERIFY(bin.isValid() && build.isValid());
    const QString calls = bin.filePath(QStringLiteral("calls"));
    for (const char *tool : {"dpkg-query", "apt-get", "sudo", "cmake", "ninja", "make"})
        QVERIFY(write_stand_in(bin.filePath(QLatin1String(tool)), calls));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("BUILD_DIR"), build.path());
    for (const QString &setting : qAsConst(settings))
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    QProcess script;
    script.setProcessEnvironment(env);
    script.start(QStringLiteral(RUN_SCRIPT), arguments);
    QVERIFY(script.waitForFinished(30000));
    const QString err = QString::fromUtf8(script.readAllStandardError());
    QCOMPARE(script.exitStatus(), QProcess::NormalExit);
    QCOMPARE(script.exitCode(), 1);
    QVERIFY2(err.startsWith(QStringLiteral("run.sh: no display found")), qPrintable(err));
    // Nothing installed, configured or built.
    QVERIFY2(!QFile::exists(calls), qPrintable(QString::fromUtf8([&] {
                 QFile f(calls);
                 return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
             }())));
    QCOMPARE(QDir(build.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

QTEST_MAIN(tst_runscript)
#include "tst_runscript.moc"
