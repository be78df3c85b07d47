// A thread still on its way out when the program ends must not leave Qt's
// per-thread data behind for the leak checker of the sanitizer build: a
// deleted presence monitor has let its thread end, and a test program waits
// at its exit for a thread QtTest ended just before (its watchdog). The
// scenes are those of exit_scene.
#include <QProcess>
#include <QtTest>

class tst_exitleaks : public QObject
{
    Q_OBJECT
private slots:
    void thread_ended_before_qt_data_went_data();
    void thread_ended_before_qt_data_went();
};

void tst_exitleaks::thread_ended_before_qt_data_went_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("scene");

    QTest::newRow("monitor deleted at the end") << EXIT_SCENE_PATH << "monitor-late";
    QTest::newRow("test program's thread ended at the end") << EXIT_SCENE_KIT_PATH << "thread-late";
}

void tst_exitleaks::thread_ended_before_qt_data_went()
{
#ifndef __SANITIZE_ADDRESS__
    QSKIP("needs the leak checker of the sanitizer build");
#endif
    QFETCH(QString, program);
    QFETCH(QString, scene);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", "detect_leaks=1");
    environment.remove("LSAN_OPTIONS");
    process.setProcessEnvironment(environment);
    process.start(program, {scene});
    QVERIFY2(process.waitForFinished(120000), qPrintable(process.errorString()));
    const QByteArray output = process.readAllStandardError();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(output.contains("the thread was past its hold before Qt deleted its key"), output.constData());
    QVERIFY2(!output.contains("LeakSanitizer"), output.constData());
    QCOMPARE(process.exitCode(), 0);
}

QTEST_MAIN(tst_exitleaks)
#include "tst_exitleaks.moc"
