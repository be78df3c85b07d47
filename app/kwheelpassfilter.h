#ifndef KWHEELPASSFILTER_H
#define KWHEELPASSFILTER_H

#include <QObject>

// Keeps wheel turns from the widgets it watches and leaves them to what holds
// those widgets. A combo box in a scrolling list takes every turn that passes
// over it and changes its choice on the way; watched, it lets the list scroll
// instead, and its choice changes only by a click or from the keyboard.
class KWheelPassFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif // KWHEELPASSFILTER_H
