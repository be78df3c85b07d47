#include "kparamchecker.h"
#include "kdeviceinterface.h"
#include "kdeviceregistry_p.h"
#include "kparamdesc.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

KParamChecker::KParamChecker(KDeviceInterface *iface)
    // The application takes it along when it ends before the check ran.
    : QObject(QCoreApplication::instance())
    , timer(new QTimer(this))
    , interface(iface)
{
    connect(timer, &QTimer::timeout, this, &KParamChecker::timeout);
    timer->setInterval(1000);
    timer->setSingleShot(true);
    timer->start();
}

void KParamChecker::timeout()
{
    // A root object destroyed within the second (a test's, say) can't be asked
    // for its name any more.
    if (live_interface(interface))
        check_param_table(interface->family_name());
    deleteLater();
}

int KParamChecker::first_fault(QString *reason)
{
    for (int i = 0; i < param_count; ++i) {
        const KParamDesc &row = param_table[i];
        if (!row.mask)
            continue;
        if (row.type != PT_BOOL && row.type != PT_UINT8) {
            if (reason)
                *reason = QString::fromUtf8("Битовая маска не соответствует типу параметра");
            return i;
        }
        for (int j = 0; j < param_count; ++j) {
            if (param_table[j].address == row.address && !param_table[j].mask) {
                if (reason)
                    *reason = QString::fromUtf8("Задана битовая маска, но у другого параметра "
                                                "с таким же адресом маска не задана");
                return i;
            }
        }
    }
    return -1;
}

bool KParamChecker::check_param_table(const QString &title)
{
    QString reason;
    const int row = first_fault(&reason);
    if (row < 0)
        return false;
    // Shown as it stands in every interface language.
    QMessageBox::critical(nullptr, title,
                          QString::fromUtf8("Ошибка в описании параметра %1.\n%2.")
                              .arg(row)
                              .arg(reason),
                          QMessageBox::Ok);
    return true;
}

// Built here rather than in the library's shared moc unit, so that a program
// using another class of the framework does not pull in the table check.
#include "moc_kparamchecker.cpp"
