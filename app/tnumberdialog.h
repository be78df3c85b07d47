#ifndef TNUMBERDIALOG_H
#define TNUMBERDIALOG_H

#include "kservicepassword.h"
#include "tdialog.h"

class QLineEdit;

// "Serial number setting": the new serial number and the service password.
// "OK" closes the dialog (accepted) only for eight digits and the right
// password; a wrong password empties its field and the dialog stays.
class TNumberDialog : public TDialog
{
    Q_OBJECT
public:
    TNumberDialog(QWidget *owner, const QString &serial_text, const KServicePassword &password);

    QLineEdit *serial_edit;
    QLineEdit *password_edit;
    bool password_ok = false;

public slots:
    void okPressed() override;

private:
    KServicePassword service_password;
};

#endif // TNUMBERDIALOG_H
