#include "zvr625modelcode.h"

QString make_model_code(int port1_type, int port2_type, int optics)
{
    return QStringLiteral("%1%2%3").arg(port1_type).arg(port2_type).arg(optics + 1);
}

bool parse_model_code(const QString &code, int *port1_type, int *port2_type, int *optics)
{
    if (code.size() != 3)
        return false;
    // Digits only: a sign or blanks, which a number parse would take, are no
    // part of a model code.
    for (const QChar c : code) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    const int n = code.toInt();
    const int d3 = n % 10;
    const int d2 = (n / 10) % 10;
    const int d1 = n / 100;
    if (d3 < 1 || d3 > 3 || d2 > 2 || d1 > 2)
        return false;
    *optics = d3 - 1;
    *port2_type = d2;
    *port1_type = d1;
    return true;
}
