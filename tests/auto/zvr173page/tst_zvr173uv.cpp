// The voltage switch "-uV" counts only as the first argument of the program:
// a child process makes a page under each command line and reports.
#include <QProcess>
#include <QtTest>

class tst_zvr173uv : public QObject
{
    Q_OBJECT
private slots:
    void switch_place_data();
    void switch_place();
};

void tst_zvr173uv::switch_place_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("report");
    // Only -uV as the very first argument gives three decimals and lets a 1 mV range pass. The
    // switch after -l, or in another case, changes nothing.
    QTest::newRow("first") << QStringList{"-uV"} << "decimals=3 span=1";
    QTest::newRow("first, then -l") << QStringList{"-uV", "-l"} << "decimals=3 span=1";
    QTest::newRow("after -l") << QStringList{"-l", "-uV"} << "decimals=0 span=0";
    QTest::newRow("none") << QStringList{} << "decimals=0 span=0";
    QTest::newRow("other case") << QStringList{"-uv"} << "decimals=0 span=0";
}

void tst_zvr173uv::switch_place()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, report);
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // offscreen lets the child build its widgets without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(env);
    // The UV_PROBE macro names the probe program, and the arguments become its command line.
    probe.start(QStringLiteral(UV_PROBE), arguments);
    // The child gets a minute; a hang fails the test instead of blocking it.
    QVERIFY(probe.waitForFinished(60000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(QString::fromLatin1(probe.readAllStandardOutput()).trimmed(), report);
}

QTEST_MAIN(tst_zvr173uv)
#include "tst_zvr173uv.moc"
