#include "taddrvalidator.h"

TAddrValidator::TAddrValidator(int bottom, int top)
    : QIntValidator(bottom, top, nullptr)
{
}

QValidator::State TAddrValidator::validate(QString &text, int &pos) const
{
    if (text.isEmpty())
        return Intermediate;
    const QChar first = text.at(0);
    if (first == QLatin1Char(' ') || first == QLatin1Char('0') || first == QLatin1Char('+'))
        return Invalid;
    // Plain digits only: no locale's group separators or other digit forms.
    for (const QChar c : qAsConst(text)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Invalid;
    }
    // A number above the range can't become valid by typing more digits.
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number > top())
        return Invalid;
    const State state = QIntValidator::validate(text, pos);
    if (state == Acceptable)
        emit accepted();
    return state;
}
