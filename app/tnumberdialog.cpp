/*
 * Builds the serial-number dialog from two labelled line edits and checks both fields when OK is
 * pressed. accept() follows only when both checks pass, and only after password_ok has been set.
 */
#include "tnumberdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TNumberDialog::TNumberDialog(QWidget *owner, const QString &serial_text,
                             const KServicePassword &password)
    : TDialog(owner)
    , service_password(password)
{
    QVBoxLayout *content = new QVBoxLayout();
    content->addWidget(new QLabel(tr("New serial number:"), this));

    serial_edit = new QLineEdit(this);
    serial_edit->setObjectName(QStringLiteral("serial_edit"));
    serial_edit->setAlignment(Qt::AlignCenter);
    serial_edit->setMaxLength(8);
    // Each 9 asks for a required digit, so hasAcceptableInput stays false until all eight places
    // are filled.
    serial_edit->setInputMask(QStringLiteral("99999999"));
    serial_edit->setText(serial_text);
    content->addWidget(serial_edit);

    content->addWidget(new QLabel(tr("Password:"), this));
    password_edit = new QLineEdit(this);
    password_edit->setObjectName(QStringLiteral("password_edit"));
    password_edit->setAlignment(Qt::AlignCenter);
    password_edit->setEchoMode(QLineEdit::Password);
    content->addWidget(password_edit);

    set_content(content, tr("Serial number setting"));
}

void TNumberDialog::okPressed()
{
    // The device takes eight digits; a shorter number would be read as a
    // different one, so it is not sent at all.
    if (!serial_edit->hasAcceptableInput()) {
        serial_edit->setFocus();
        return;
    }
    // The check runs against the password copied in when the dialog was built.
    if (!service_password.verify(password_edit->text())) {
        password_edit->clear();
        password_edit->setFocus();
        return;
    }
    // Set before accept(), so a caller that reads the flag after the dialog closes sees it true.
    password_ok = true;
    accept();
}
