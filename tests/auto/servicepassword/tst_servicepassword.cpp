/*
 * Checks KServicePassword on lines of the form pbkdf2-sha256$iterations$salt$hash with base64 salt
 * and hash: lines made outside the program, one read back through an INI settings file, and
 * malformed lines built by make_line. A line must parse before verify accepts any text, and a
 * refused line leaves the object unset.
 */
#include "kservicepassword.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPasswordDigestor>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Lines made with Python's hashlib.pbkdf2_hmac, as the README tells, over the
// salt 00 01 ... 0F and 100000 iterations.
static const char python_line_ascii[] =
    "pbkdf2-sha256$100000$AAECAwQFBgcICQoLDA0ODw==$zxStUDUoBKinwaP8X0iQp/b7Jitec6mGzqsWHFcFIpw=";
// Same salt and iteration count as the line above; only the password differs, a Cyrillic one.
static const char python_line_cyrillic[] =
    "pbkdf2-sha256$100000$AAECAwQFBgcICQoLDA0ODw==$7qXy2WJpZ0Pls5SGE9BBTPuly6l3EC55s6f8BVcDt8M=";

// Derives PBKDF2-HMAC-SHA256 over the UTF-8 password and joins scheme, count, salt and hash with
// '$'; a hash_size below 32 yields the short hash a refusal row needs.
static QString make_line(const QString &password, int iterations, const QByteArray &salt,
                         int hash_size = 32)
{
    const QByteArray hash = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, quint64(hash_size));
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

class tst_servicepassword : public QObject
{
    Q_OBJECT

private slots:
    void python_lines();
    void through_settings_file();
    void refused_lines_data();
    void refused_lines();
};

void tst_servicepassword::python_lines()
{
    KServicePassword password;
    QVERIFY(password.parse(QString::fromLatin1(python_line_ascii)));
    QVERIFY(password.is_set());
    QVERIFY(password.verify(QStringLiteral("Secret-2026")));
    // Case, a missing last character and empty text each fail.
    QVERIFY(!password.verify(QStringLiteral("secret-2026")));
    QVERIFY(!password.verify(QStringLiteral("Secret-202")));
    QVERIFY(!password.verify(QString()));

    // The typed text goes in as UTF-8, as Python encodes it.
    KServicePassword cyrillic;
    QVERIFY(cyrillic.parse(QString::fromLatin1(python_line_cyrillic)));
    QVERIFY(cyrillic.verify(QString::fromUtf8("пароль")));
}

void tst_servicepassword::through_settings_file()
{
    // The line as the README has it pasted into the settings file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zvrcfg.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("[ZVR_Config]\nReadFromConnected=No\nServicePasswordHash=")
               + python_line_ascii + "\n");
    file.close();

    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("ZVR_Config"));
    KServicePassword password;
    // The '$' signs and base64 '=' padding must come through QSettings' INI reading unchanged.
    QVERIFY(password.parse(settings.value(QStringLiteral("ServicePasswordHash")).toString()));
    QVERIFY(password.verify(QStringLiteral("Secret-2026")));
}

void tst_servicepassword::refused_lines_data()
{
    QTest::addColumn<QString>("line");

    const QByteArray salt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const QString good = make_line(QStringLiteral("pw"), 100000, salt);
    // Each row below is this accepted line with one defect, so a refusal cannot stem from a bad
    // base line.
    QVERIFY(KServicePassword().parse(good));

    QTest::newRow("empty") << QString();
    QTest::newRow("plain text") << QStringLiteral("Secret-2026");
    QTest::newRow("other scheme") << QString(good).replace(QStringLiteral("sha256"), QStringLiteral("sha1"));
    // 100000 iterations is the least accepted; one fewer is refused.
    QTest::newRow("too few iterations") << make_line(QStringLiteral("pw"), 99999, salt);
    QTest::newRow("iterations not a number") << QString(good).replace(QStringLiteral("100000"), QStringLiteral("1e5"));
    // A 16-byte salt and a 32-byte hash parse; one byte less of either is refused.
    QTest::newRow("short salt") << make_line(QStringLiteral("pw"), 100000, salt.left(15));
    QTest::newRow("short hash") << make_line(QStringLiteral("pw"), 100000, salt, 15);
    // '!' lies outside the base64 alphabet.
    QTest::newRow("broken base64") << QString(good).replace(QLatin1Char('A'), QLatin1Char('!'));
    // Keeps scheme, iterations and salt, dropping the hash.
    QTest::newRow("missing part") << good.section(QLatin1Char('$'), 0, 2);
    QTest::newRow("extra part") << good + QStringLiteral("$x");
}

void tst_servicepassword::refused_lines()
{
    QFETCH(QString, line);

    KServicePassword password;
    QVERIFY(!password.parse(line));
    QVERIFY(!password.is_set());
    // No line, no password: not even the empty text nor the line itself passes.
    QVERIFY(!password.verify(QString()));
    QVERIFY(!password.verify(QStringLiteral("pw")));
    QVERIFY(!password.verify(line));
}

QTEST_GUILESS_MAIN(tst_servicepassword)
#include "tst_servicepassword.moc"
