/*
 * Base for the program's fixed-size dialogs: set_content places the caller's layout above OK and
 * Cancel buttons and sets the title.
 */
#include "tdialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TDialog::TDialog(QWidget *owner)
    : QDialog(owner, Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , owner(owner)
{
}

void TDialog::set_content(QLayout *content, const QString &title)
{
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok_btn"));
    QPushButton *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel_btn"));
    // okPressed is virtual, so this connection runs a subclass's override.
    connect(ok, &QPushButton::clicked, this, &TDialog::okPressed);
    // Cancel only closes; nothing the dialog shows is stored.
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    QHBoxLayout *buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addSpacing(12);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->addLayout(content);
    layout->addStretch();
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // The dialog keeps the size its contents ask for, and the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setWindowTitle(title);
}

// Default OK behaves like Cancel; subclasses override it to store their values first.
void TDialog::okPressed()
{
    close();
}
