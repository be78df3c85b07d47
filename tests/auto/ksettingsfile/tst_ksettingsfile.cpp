#include "filesizelimit.h"
#include "ksettingsfile.h"
#include "permissionsenforced.h"
#include "settingsview.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString group = QStringLiteral("ZVR_Config");

QByteArray read_file(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write_file(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const char password_line[] =
    "pbkdf2-sha256$100000$AAECAwQFBgcICQoLDA0ODw==$zxStUDUoBKinwaP8X0iQp/b7Jitec6mGzqsWHFcFIpw=";

// The settings file as a user has it: the USB ids, the service password, the
// three settings and a group of another program's.
QByteArray whole_file(const char *min)
{
    return QByteArray("[ZVR_Config]\nUsbVendorId=1a2b\nUsbProductId=00c4\nServicePasswordHash=")
           + password_line + "\nReadFromConnected=No\nMin=" + min
           + "\nEnglish=No\n\n[Site]\nNote=kept\n";
}

} // namespace

// One key of the program's group set in the settings file: the file's other
// bytes kept, and the file kept whole when the write fails.
class tst_KSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void sets_one_key_data();
    void sets_one_key();
    void refuses_what_would_read_otherwise_data();
    void refuses_what_would_read_otherwise();
    void generated_texts_read_back();
    void failed_write_keeps_file_data();
    void failed_write_keeps_file();
};

void tst_KSettingsFile::sets_one_key_data()
{
    QTest::addColumn<QByteArray>("before"); // null: no file
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("no file") << QByteArray() << QByteArray("[ZVR_Config]\nMin=Yes\n");
    QTest::newRow("empty file") << QByteArray("") << QByteArray("[ZVR_Config]\nMin=Yes\n");
    QTest::newRow("whole file") << whole_file("No") << whole_file("Yes");
    QTest::newRow("blanks and a comment around the value")
        << QByteArray("[ZVR_Config]\nMin \t= No ; by hand\nEnglish=No\n")
        << QByteArray("[ZVR_Config]\nMin \t= Yes ; by hand\nEnglish=No\n");
    QTest::newRow("empty value") << QByteArray("[ZVR_Config]\nMin=\nEnglish=No\n")
                                 << QByteArray("[ZVR_Config]\nMin=Yes\nEnglish=No\n");
    QTest::newRow("blanks in the group's header")
        << QByteArray("[ ZVR_Config ]\nMin=No\n") << QByteArray("[ ZVR_Config ]\nMin=Yes\n");
    QTest::newRow("same key in another group")
        << QByteArray("[Other]\nMin=No\n[ZVR_Config]\nMin=No\n")
        << QByteArray("[Other]\nMin=No\n[ZVR_Config]\nMin=Yes\n");
    QTest::newRow("key only in another group")
        << QByteArray("[Other]\nMin=No\n") << QByteArray("[Other]\nMin=No\n\n[ZVR_Config]\nMin=Yes\n");
    QTest::newRow("no line break at the end, no group")
        << QByteArray("[Other]\nA=1") << QByteArray("[Other]\nA=1\n\n[ZVR_Config]\nMin=Yes\n");
    // A new key goes after the group's last key, before comments that lead
    // to the next group.
    QTest::newRow("key missing")
        << QByteArray("; settings\n[ZVR_Config]\nUsbVendorId=1a2b ; ours\n; next: the site\n\n[Site]\nNote=kept\n")
        << QByteArray("; settings\n[ZVR_Config]\nUsbVendorId=1a2b ; ours\nMin=Yes\n; next: the site\n\n[Site]\nNote=kept\n");
    QTest::newRow("group without keys") << QByteArray("[ZVR_Config]\n[Site]\nA=1\n")
                                        << QByteArray("[ZVR_Config]\nMin=Yes\n[Site]\nA=1\n");
    QTest::newRow("key missing, no line break at the end")
        << QByteArray("[ZVR_Config]\nEnglish=No") << QByteArray("[ZVR_Config]\nEnglish=No\nMin=Yes\n");
    QTest::newRow("value without line break at the end")
        << QByteArray("[ZVR_Config]\nMin=No") << QByteArray("[ZVR_Config]\nMin=Yes");
    QTest::newRow("line breaks of two bytes")
        << QByteArray("[ZVR_Config]\r\nEnglish=No\r\n") << QByteArray("[ZVR_Config]\r\nEnglish=No\r\nMin=Yes\r\n");
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[ZVR_Config]\nMin=No\n")
                                     << QByteArray("\xEF\xBB\xBF[ZVR_Config]\nMin=Yes\n");
    // The reader joins a group that appears twice and takes a key's last
    // line: every line of the key gets the value.
    QTest::newRow("group twice")
        << QByteArray("[ZVR_Config]\nMin=No\n[Site]\nA=1\n[ZVR_Config]\nEnglish=No\nMin=No\n")
        << QByteArray("[ZVR_Config]\nMin=Yes\n[Site]\nA=1\n[ZVR_Config]\nEnglish=No\nMin=Yes\n");
    QTest::newRow("group twice, key missing")
        << QByteArray("[ZVR_Config]\nA=1\n[Site]\nB=2\n[ZVR_Config]\nC=3\n[End]\n")
        << QByteArray("[ZVR_Config]\nA=1\n[Site]\nB=2\n[ZVR_Config]\nC=3\nMin=Yes\n[End]\n");
    // Keys are told apart by case; a commented-out line is no key.
    QTest::newRow("keys like it")
        << QByteArray("[ZVR_Config]\nMinimum=No\nmin=No\n;Min=No\nMin2=No\n")
        << QByteArray("[ZVR_Config]\nMinimum=No\nmin=No\n;Min=No\nMin2=No\nMin=Yes\n");
    // A quoted value and a backslash carry a line on past its line break.
    QTest::newRow("quoted value over two lines")
        << QByteArray("[ZVR_Config]\nMin=\"No\nMin=No\"\nEnglish=No\n")
        << QByteArray("[ZVR_Config]\nMin=Yes\nEnglish=No\n");
    QTest::newRow("line carried on by a backslash")
        << QByteArray("[ZVR_Config]\nNote=a\\\nMin=No\n")
        << QByteArray("[ZVR_Config]\nNote=a\\\nMin=No\nMin=Yes\n");
    QTest::newRow("comment sign and key in a quoted value")
        << QByteArray("[ZVR_Config]\nNote=\"x;Min=No\"\nMin=No\n")
        << QByteArray("[ZVR_Config]\nNote=\"x;Min=No\"\nMin=Yes\n");
    // Edited by hand, yet with a place for the value: a quotation closed on
    // a later line, a quotation or a backslash left open in a group after
    // the program's, a backslash that ends a comment or escapes a letter.
    QTest::newRow("quotation closed on a later line, key missing")
        << QByteArray("[ZVR_Config]\nNote=\"5 screen\nMin=No\"\n")
        << QByteArray("[ZVR_Config]\nNote=\"5 screen\nMin=No\"\nMin=Yes\n");
    QTest::newRow("open quotation in a later group")
        << QByteArray("[ZVR_Config]\nEnglish=No\n[Site]\nNote=5\" screen\nMin=No\n")
        << QByteArray("[ZVR_Config]\nEnglish=No\nMin=Yes\n[Site]\nNote=5\" screen\nMin=No\n");
    QTest::newRow("backslash at the end of a later group")
        << QByteArray("[ZVR_Config]\nEnglish=No\n[Site]\nPath=C:\\Logs\\")
        << QByteArray("[ZVR_Config]\nEnglish=No\nMin=Yes\n[Site]\nPath=C:\\Logs\\");
    QTest::newRow("backslash at the end of the value set")
        << QByteArray("[ZVR_Config]\nMin=No\\") << QByteArray("[ZVR_Config]\nMin=Yes");
    QTest::newRow("backslash at the end of a comment")
        << QByteArray("[ZVR_Config]\nEnglish=No ; C:\\Logs\\")
        << QByteArray("[ZVR_Config]\nEnglish=No ; C:\\Logs\\\nMin=Yes\n");
    // A line break after the backslash is taken by it: the new line comes
    // after one more.
    QTest::newRow("backslash and a line break at the very end")
        << QByteArray("[ZVR_Config]\nPath=C:\\Logs\\\n")
        << QByteArray("[ZVR_Config]\nPath=C:\\Logs\\\n\nMin=Yes\n");
    QTest::newRow("backslash and a line break of two bytes at the very end")
        << QByteArray("[ZVR_Config]\r\nPath=C:\\Logs\\\r\n")
        << QByteArray("[ZVR_Config]\r\nPath=C:\\Logs\\\r\n\r\nMin=Yes\r\n");
    QTest::newRow("escaped letter at the very end")
        << QByteArray("[ZVR_Config]\nNote=a\\b") << QByteArray("[ZVR_Config]\nNote=a\\b\nMin=Yes\n");
    // The reader skips only spaces, tabs and line breaks before a key: a
    // vertical tab or a form feed makes another key of it.
    QTest::newRow("vertical tab and form feed before the key")
        << QByteArray("[ZVR_Config]\n\vMin=No\n\fMin=No\n")
        << QByteArray("[ZVR_Config]\n\vMin=No\n\fMin=No\nMin=Yes\n");
    QTest::newRow("lone carriage returns")
        << QByteArray("[ZVR_Config]\rMin=No\rEnglish=No") << QByteArray("[ZVR_Config]\rMin=Yes\rEnglish=No");
}

void tst_KSettingsFile::sets_one_key()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("zvrcfg.ini"));
    if (!before.isNull())
        QVERIFY(write_file(path, before));

    KSettingsFile file(path);
    QVERIFY2(file.set_value(group, QStringLiteral("Min"), QStringLiteral("Yes")),
             qPrintable(file.error_string()));
    QVERIFY(file.error_string().isEmpty());
    QCOMPARE(read_file(path), after);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("zvrcfg.ini")});

    // Read as the program reads it, the file differs from the old one in
    // that key alone: the key was found where the reader finds it.
    QVariantMap expected = settings_view(before);
    expected.insert(QStringLiteral("ZVR_Config/Min"), QStringLiteral("Yes"));
    QCOMPARE(settings_view(after), expected);
}

void tst_KSettingsFile::refuses_what_would_read_otherwise_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("reason");

    const QString open_quote = QStringLiteral(
        "Line %1 opens a quotation mark that is never closed, so the rest of the file reads as one value");
    const QString open_backslash =
        QStringLiteral("Line %1 ends the file with a backslash, which would join the next line to it");
    const QString not_read = QStringLiteral("Read back, the changed file would not give the new value of \"%1\"");

    // The reader takes the rest of the file as the value of "Note": the
    // key, added at the end, would be part of it.
    QTest::newRow("open quotation in the group")
        << QByteArray("[ZVR_Config]\nUsbVendorId=1234\nNote=5\" screen\nEnglish=Yes\n") << open_quote.arg(3);
    QTest::newRow("open quotation in the group, lines of two bytes")
        << QByteArray("[ZVR_Config]\r\nUsbVendorId=1234\r\nNote=5\" screen\r\nMin=No\r\n")
        << open_quote.arg(3);
    QTest::newRow("open quotation in a group before")
        << QByteArray("; by hand\n[Site]\nNote=5\" screen\n[ZVR_Config]\nMin=No\n") << open_quote.arg(3);
    QTest::newRow("open quotation, no line break at the end")
        << QByteArray("[ZVR_Config]\nNote=\"a") << open_quote.arg(2);
    QTest::newRow("open quotation in a group header")
        << QByteArray("\xEF\xBB\xBF[ZVR_Config\"]\nMin=No\n") << open_quote.arg(1);
    // Put in place of a value that opens a quotation, the new value would
    // drop the lines after it.
    QTest::newRow("open quotation in the value set")
        << QByteArray("[ZVR_Config]\nMin=\"No\nEnglish=Yes\n") << open_quote.arg(2);
    // The reader joins whatever follows a backslash at the very end to its
    // line: the new line would change "Path".
    QTest::newRow("backslash at the very end")
        << QByteArray("[ZVR_Config]\nEnglish=No\nPath=C:\\Logs\\") << open_backslash.arg(3);
    QTest::newRow("backslash and a lone carriage return at the very end")
        << QByteArray("[ZVR_Config]\rPath=C:\\Logs\\\r") << open_backslash.arg(2);
    QTest::newRow("backslash at the very end, no group")
        << QByteArray("[Site]\nPath=C:\\") << open_backslash.arg(2);
    // Names the reader decodes: set where it stands, the value is still
    // overridden by a later line that reads as the same key.
    QTest::newRow("key decoded after it")
        << QByteArray("[ZVR_Config]\nMin=No\nM%69n=No\n") << not_read.arg(QStringLiteral("ZVR_Config/Min"));
    QTest::newRow("group decoded after it")
        << QByteArray("[ZVR_Config]\nMin=No\n[ZVR%5FConfig]\nMin=No\n")
        << not_read.arg(QStringLiteral("ZVR_Config/Min"));
}

// Where the value has no place the reader would find it at, without taking
// another key's with it, nothing is written and the reason is given.
void tst_KSettingsFile::refuses_what_would_read_otherwise()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("zvrcfg.ini"));
    QVERIFY(write_file(path, before));

    KSettingsFile file(path);
    for (int time = 0; time < 2; ++time) {
        QVERIFY(!file.set_value(group, QStringLiteral("Min"), QStringLiteral("Yes")));
        QCOMPARE(file.error_string(), reason);
        QCOMPARE(read_file(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("zvrcfg.ini")});
    }
}

namespace {

// Pieces of lines that a hand may leave in the file. The plain ones leave a
// place for any value; the others may not (quotation marks, backslashes,
// names the reader decodes).
const char *const plain_pieces[] = {
    "[ZVR_Config]", "[ ZVR_Config ]", "[ZVR_Config", "[Site]", "[General]", "[zvr_config]",
    "Min=No", "Min = Yes", "English=No", "ReadFromConnected=No ; by hand", "UsbVendorId=1a2b",
    "min=No", "Minimum=No", "Note=a, b", "Note=x;y", "Note", "=No", "Min=", "; comment", ";Min=No",
    "\vMin=No", "Min\f=No", "\f", " ", "\t", "", "ZVR_Config/Min=No", "Note==", "Min=No ; a=b"};
const char *const risky_pieces[] = {
    "Note=5\" screen", "Note=\"a", "b\"", "\"", "Note=\"x;Min=No\"", "Path=C:\\Logs\\", "\\",
    "Note=a\\", "M%69n=No", "[ZVR%5FConfig]", "ZVR_Config\\Min=No", "Min=%55", "[%general]",
    "Min=\"No\"", "Note=\"\\\""};
const char *const line_breaks[] = {"\n", "\r\n", "\r", "\n\r"};

template<size_t N>
QByteArray any_of(QRandomGenerator *random, const char *const (&pieces)[N])
{
    return QByteArray(pieces[random->bounded(int(N))]);
}

QByteArray generated_text(QRandomGenerator *random, bool plain)
{
    QByteArray text = random->bounded(8) == 0 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    const int lines = random->bounded(10);
    for (int i = 0; i < lines; ++i) {
        text += !plain && random->bounded(4) == 0 ? any_of(random, risky_pieces) : any_of(random, plain_pieces);
        if (i + 1 < lines || random->bounded(3) != 0)
            text += any_of(random, line_breaks);
    }
    return text;
}

} // namespace

// Files built at random (the same each run) from pieces of hand-edited
// lines: a change said as made reads back, through QSettings, as the new
// value with every other key as before; a refused one leaves every byte.
// Files of plain lines are never refused.
void tst_KSettingsFile::generated_texts_read_back()
{
    QRandomGenerator random(20261217);
    const QString keys[] = {QStringLiteral("Min"), QStringLiteral("English"), QStringLiteral("ReadFromConnected")};
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("zvrcfg.ini"));
    int stored_risky = 0;
    int refused = 0;
    for (int round = 0; round < 1500; ++round) {
        const bool plain = round % 3 == 0;
        const QByteArray before = generated_text(&random, plain);
        const QString key = keys[random.bounded(3)];
        const QString value = random.bounded(2) ? QStringLiteral("Yes") : QStringLiteral("No");
        QVERIFY(write_file(path, before));

        KSettingsFile file(path);
        const bool stored = file.set_value(group, key, value);
        const QByteArray after = read_file(path);
        const QByteArray shown = before.toPercentEncoding(" ;=[]") + " (" + key.toLatin1() + "=" + value.toLatin1() + ")";
        if (stored) {
            QVariantMap expected = settings_view(before);
            expected.insert(group + QLatin1Char('/') + key, value);
            QVERIFY2(settings_view(after) == expected, shown.constData());
            stored_risky += plain ? 0 : 1;
        } else {
            QVERIFY2(!plain, qPrintable(shown + ": " + file.error_string()));
            QVERIFY2(!file.error_string().isEmpty(), shown.constData());
            QVERIFY2(after == before, shown.constData());
            ++refused;
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("zvrcfg.ini")});
    }
    // Both ways were taken, or the check would test little.
    QVERIFY2(stored_risky > 100 && refused > 50,
             qPrintable(QStringLiteral("%1 risky files stored, %2 refused").arg(stored_risky).arg(refused)));
}

void tst_KSettingsFile::failed_write_keeps_file_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    const QString too_large = QString::fromLocal8Bit(std::strerror(EFBIG));
    const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
    QTest::newRow("disk takes all but the last byte") << "all but the last byte" << too_large;
    QTest::newRow("disk takes no byte") << "no byte" << too_large;
    QTest::newRow("folder not writable") << "folder not writable" << denied;
    QTest::newRow("file not readable") << "file not readable" << denied;
    QTest::newRow("folder gone") << "folder gone" << QString::fromLocal8Bit(std::strerror(ENOENT));
    QTest::newRow("a folder in the file's place") << "folder" << "Filename refers to a directory";
}

void tst_KSettingsFile::failed_write_keeps_file()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/zvrcfg.ini");
    const QByteArray old_text = whole_file("No");
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind != QLatin1String("folder gone"))
        QVERIFY(write_file(path, old_text));
    else
        QVERIFY(QDir(folder).removeRecursively());

    KSettingsFile file(path);
    bool stored = true;
    if (kind.contains(QLatin1String("byte"))) {
        // The new text is one byte longer ("Yes" for "No").
        FileSizeLimit limit(kind == QLatin1String("no byte") ? 0 : old_text.size());
        QVERIFY(limit.ok());
        stored = file.set_value(group, QStringLiteral("Min"), QStringLiteral("Yes"));
    } else if (kind == QLatin1String("folder not writable") || kind == QLatin1String("file not readable")) {
        const bool folder_kind = kind.startsWith(QLatin1String("folder"));
        QVERIFY(QFile::setPermissions(folder_kind ? folder : path,
                                      folder_kind ? QFile::ReadOwner | QFile::ExeOwner : QFile::WriteOwner));
        {
            PermissionsEnforced enforced;
            QVERIFY(enforced.ok());
            // Checked, not trusted: a file system that ignores modes would
            // make the row test nothing.
            const QByteArray probe = QFile::encodeName(folder_kind ? folder + QStringLiteral("/probe") : path);
            const int fd = ::open(probe.constData(), folder_kind ? O_WRONLY | O_CREAT | O_EXCL : O_RDONLY, 0600);
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            QVERIFY2(fd < 0 && error == EACCES, "the permissions do not hold: the row would test nothing");
            stored = file.set_value(group, QStringLiteral("Min"), QStringLiteral("Yes"));
        }
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    } else {
        stored = file.set_value(group, QStringLiteral("Min"), QStringLiteral("Yes"));
    }

    QVERIFY(!stored);
    QCOMPARE(file.error_string(), reason);
    // The old file has every byte it had, and nothing was left beside it.
    if (kind == QLatin1String("folder")) {
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QDir(path).isEmpty());
    } else if (kind == QLatin1String("folder gone")) {
        QVERIFY(!QFileInfo::exists(folder));
    } else {
        QCOMPARE(read_file(path), old_text);
    }
    if (kind != QLatin1String("folder gone"))
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("zvrcfg.ini")});
}

QTEST_MAIN(tst_KSettingsFile)
#include "tst_ksettingsfile.moc"
