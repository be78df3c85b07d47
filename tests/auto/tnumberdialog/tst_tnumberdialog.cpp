/*
 * Tests TNumberDialog's serial-number form and its OK and Cancel buttons against a stored service
 * password. password_of builds a KServicePassword from a PBKDF2-SHA256 key in a
 * "pbkdf2-sha256$iterations$salt$hash" record. initTestCase stores one for "Service 42" in the
 * shared member service, and each later test passes it to a fresh dialog. press finds a dialog
 * button by object name and clicks it. ok_press is data-driven: each row sets a serial and a typed
 * password, presses OK, then checks password_ok, visibility, the result code and what is left in
 * the password field.
 */
#include "tnumberdialog.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QPasswordDigestor>
#include <QPushButton>
#include <QtTest>

namespace {

// The iteration count 100000 is used both for the derivation and in the parsed record, so the two
// agree. 32 bytes is the full SHA-256 output. Salt and hash go into the record Base64-encoded.
KServicePassword password_of(const QString &text)
{
    const QByteArray salt = QByteArray::fromHex("f00dfeedf00dfeedf00dfeedf00dfeed");
    const QByteArray hash = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, text.toUtf8(), salt, 100000, 32);
    KServicePassword password;
    password.parse(QStringLiteral("pbkdf2-sha256$100000$%1$%2")
                       .arg(QString::fromLatin1(salt.toBase64()),
                            QString::fromLatin1(hash.toBase64())));
    return password;
}

// QVERIFY inside this void helper returns only from the helper, so a missing button records a
// failure while the calling test function goes on.
void press(QDialog *dialog, const char *button)
{
    QPushButton *ok = dialog->findChild<QPushButton *>(QLatin1String(button));
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
}

} // namespace

class tst_tnumberdialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void form();
    void ok_press_data();
    void ok_press();
    void cancel_leaves_password_unchecked();

private:
    // Set once in initTestCase, which QtTest runs before any other slot. Read by every test that
    // builds a dialog.
    KServicePassword service;
};

void tst_tnumberdialog::initTestCase()
{
    service = password_of(QStringLiteral("Service 42"));
    // Fails early if parse rejected the record; otherwise every later test would run against an
    // unset password.
    QVERIFY(service.is_set());
}

void tst_tnumberdialog::form()
{
    TNumberDialog dialog(nullptr, QStringLiteral("00012345"), service);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Serial number setting"));
    QCOMPARE(dialog.serial_edit->text(), QStringLiteral("00012345"));
    QCOMPARE(dialog.serial_edit->inputMask(), QStringLiteral("99999999"));
    // Masked because alignment() also carries the vertical flags.
    QCOMPARE(dialog.serial_edit->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QCOMPARE(dialog.password_edit->echoMode(), QLineEdit::Password);
    QVERIFY(dialog.password_edit->text().isEmpty());
    QVERIFY(!dialog.password_ok);

    // The mask takes digits only, eight at most.
    dialog.serial_edit->clear();
    // The 'a' is refused by the "99999999" mask and typing stops after eight digits, so
    // "12a34567890" leaves "12345678".
    QTest::keyClicks(dialog.serial_edit, QStringLiteral("12a34567890"));
    QCOMPARE(dialog.serial_edit->text(), QStringLiteral("12345678"));
}

// Expectations across rows: only the right password with eight digits is accepted. A wrong or
// empty password clears the field ("service 42" differs only in case). A bad serial keeps the
// typed password in the field but still leaves password_ok false.
void tst_tnumberdialog::ok_press_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("password_left");

    QTest::newRow("right password") << "87654321" << "Service 42" << true << "Service 42";
    QTest::newRow("wrong password") << "87654321" << "service 42" << false << QString();
    QTest::newRow("no password") << "87654321" << QString() << false << QString();
    QTest::newRow("seven digits") << "8765432" << "Service 42" << false << "Service 42";
    QTest::newRow("no digits") << QString() << "Service 42" << false << "Service 42";
}

void tst_tnumberdialog::ok_press()
{
    QFETCH(QString, serial);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, password_left);

    TNumberDialog dialog(nullptr, QStringLiteral("00000000"), service);
    dialog.show();
    // Waits until the window is exposed so the mouse click in press reaches a shown button.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.serial_edit->setText(serial);
    dialog.password_edit->setText(typed);
    press(&dialog, "ok_btn");

    QCOMPARE(dialog.password_ok, accepted);
    QCOMPARE(dialog.isHidden(), accepted);
    // result() returns int, so the enum values are cast for QCOMPARE.
    QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(dialog.password_edit->text(), password_left);

    // A rejected OK leaves the dialog open and usable, so a second, valid attempt must still
    // succeed on the same object.
    if (!accepted) {
        // Still open: the right password and eight digits get through now.
        dialog.serial_edit->setText(QStringLiteral("87654321"));
        dialog.password_edit->setText(QStringLiteral("Service 42"));
        press(&dialog, "ok_btn");
        QVERIFY(dialog.password_ok);
        QVERIFY(dialog.isHidden());
    }
    // Holds on both paths: the accepted rows already typed "87654321", and the rejected ones set
    // it in the retry.
    QCOMPARE(dialog.serial_edit->text(), QStringLiteral("87654321"));
}

void tst_tnumberdialog::cancel_leaves_password_unchecked()
{
    TNumberDialog dialog(nullptr, QStringLiteral("00000000"), service);
    dialog.show();
    dialog.password_edit->setText(QStringLiteral("Service 42"));
    press(&dialog, "cancel_btn");
    QVERIFY(dialog.isHidden());
    QVERIFY(!dialog.password_ok);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    // Without a stored password nothing is ever accepted.
    TNumberDialog unset(nullptr, QStringLiteral("00000000"), KServicePassword());
    unset.show();
    unset.password_edit->setText(QStringLiteral("Service 42"));
    press(&unset, "ok_btn");
    QVERIFY(!unset.isHidden());
    QVERIFY(!unset.password_ok);
    QVERIFY(unset.password_edit->text().isEmpty());
}

QTEST_MAIN(tst_tnumberdialog)
#include "tst_tnumberdialog.moc"
