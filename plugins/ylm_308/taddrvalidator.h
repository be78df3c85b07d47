#ifndef TADDRVALIDATOR_H
#define TADDRVALIDATOR_H

#include <QIntValidator>

// Validator of the slave address editors: a decimal number in its range
// without sign, blank or leading zero. Every text it accepts is announced,
// so the page can mark itself modified.
class TAddrValidator : public QIntValidator
{
    Q_OBJECT
public:
    TAddrValidator(int bottom, int top);

    State validate(QString &text, int &pos) const override;

signals:
    void accepted() const;
};

#endif // TADDRVALIDATOR_H
