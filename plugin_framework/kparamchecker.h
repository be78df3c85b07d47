#ifndef KPARAMCHECKER_H
#define KPARAMCHECKER_H

#include <QObject>

class QTimer;
class KDeviceInterface;

// One-time check of the plug-in's parameter table, one second after the
// plug-in's interface was built (the interface is complete only then, and the
// program is showing its window). It goes after the check, or with the
// application when that ends first.
class KParamChecker : public QObject
{
    Q_OBJECT
public:
    explicit KParamChecker(KDeviceInterface *interface);

    // Shows the first fault of the table's bit-mask rules in a critical box
    // with the given title; true when a fault was shown.
    static bool check_param_table(const QString &title);

    // Index of the first row breaking the bit-mask rules, -1 when none;
    // reason gets the text shown for it.
    static int first_fault(QString *reason);

public slots:
    void timeout();

private:
    QTimer *timer;
    KDeviceInterface *interface; // not owned
};

#endif // KPARAMCHECKER_H
