/*
 * Tests the helpers that turn a file-dialog filter into a default extension, build the name a
 * configuration is saved under, and write a configuration file. The data rows show that the
 * extension comes from the first pattern in the filter's brackets, or from a bare pattern, and is
 * only added to a chosen name without a suffix. The file tests require that a save replaces the
 * whole old file, that a failed save keeps the old content, and that neither leaves any other file
 * behind.
 */
#include "configfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

class tst_configfile : public QObject
{
    Q_OBJECT

private slots:
    void default_extension_data();
    void default_extension();
    void save_name_data();
    void save_name();
    void save_replaces_file();
    void failed_save_keeps_old_file();
};

void tst_configfile::default_extension_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("extension");

    QTest::newRow("configuration") << "Configuration (*.cfg)" << true << "cfg";
    QTest::newRow("translated") << QString::fromUtf8("Конфигурация (*.cfg)") << true << "cfg";
    QTest::newRow("all files") << "All files (*.*)" << false << QString();
    QTest::newRow("bare pattern") << "*.cfg" << true << "cfg";
    // A bracket without a pattern yields no extension, even when a bare pattern stands before it.
    QTest::newRow("bare pattern before a bracket") << "*.cfg (old)" << false << QString();
    // With several patterns only the first counts, so "ini" is expected and not "cfg".
    QTest::newRow("first of several") << "Files (*.ini *.cfg)" << true << "ini";
    QTest::newRow("no pattern") << "Configuration" << false << QString();
    QTest::newRow("case kept") << "Old (*.CFG)" << true << "CFG";
}

void tst_configfile::default_extension()
{
    QFETCH(QString, filter);
    QFETCH(bool, found);
    QFETCH(QString, extension);

    QString result;
    // Where nothing is found the result is expected to stay empty, as the rows give QString().
    QCOMPARE(config_default_extension(filter, &result), found);
    QCOMPARE(result, extension);
}

void tst_configfile::save_name_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");

    QTest::newRow("no suffix, cfg filter") << "/tmp/a/page" << "Configuration (*.cfg)" << "/tmp/a/page.cfg";
    QTest::newRow("no suffix, all files") << "/tmp/a/page" << "All files (*.*)" << "/tmp/a/page";
    QTest::newRow("own suffix kept") << "/tmp/a/page.txt" << "Configuration (*.cfg)" << "/tmp/a/page.txt";
    // The suffix is judged on the file name alone: the dot in "a.b" does not count, so ".cfg" is
    // still added.
    QTest::newRow("dot in folder only") << "/tmp/a.b/page" << "Configuration (*.cfg)" << "/tmp/a.b/page.cfg";
}

void tst_configfile::save_name()
{
    QFETCH(QString, chosen);
    QFETCH(QString, filter);
    QFETCH(QString, saved);

    QCOMPARE(config_save_name(chosen, filter, QStringLiteral("cfg")), saved);
}

void tst_configfile::save_replaces_file()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.cfg"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old file is 4000 bytes, far longer than the new text, so any of its tail left after the
    // save would show in the comparison below.
    old.write(QByteArray(4000, 'o'));
    old.close();

    QVERIFY(save_config_file(path, "[Device]\nid=12\n"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[Device]\nid=12\n"));
    // Nothing but the file itself is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("page.cfg")});
}

void tst_configfile::failed_save_keeps_old_file()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.cfg"));
    const QByteArray old_text = "[Device]\nid=12\n[Channel 1]\nSensor id=3\n";
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(old_text);
    old.close();

    // A file-size limit makes the disk refuse the new content half-way, for
    // every user: the write fails as on a full disk.
    struct rlimit saved_limit;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
    struct rlimit small = saved_limit;
    // 16 bytes is less than either text written below, so each save crosses the limit.
    small.rlim_cur = 16;
    // Past the limit the system raises SIGXFSZ, which by default ends the process; ignored, the
    // write returns an error instead.
    void (*saved_handler)(int) = ::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // A text larger than the write buffer, and one that fits in it: the
    // second fails only when the buffer goes to disk.
    const bool saved_large = save_config_file(path, QByteArray(100000, 'n'));
    const bool saved = saved_large || save_config_file(path, QByteArray(40, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved_limit);
    ::signal(SIGXFSZ, saved_handler);
    // The limit and handler are restored before this check, because a failing QVERIFY returns at
    // once and would leave them in force.
    QVERIFY(!saved);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old_text);
    // A failed save leaves no partial or temporary file in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("page.cfg")});

    // A name inside a missing folder fails too, and creates nothing.
    QVERIFY(!save_config_file(dir.filePath(QStringLiteral("missing/page.cfg")), "x"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing"))));
}

QTEST_GUILESS_MAIN(tst_configfile)
#include "tst_configfile.moc"
