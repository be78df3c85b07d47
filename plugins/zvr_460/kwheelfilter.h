#ifndef KWHEELFILTER_H
#define KWHEELFILTER_H

#include <QObject>

// Keeps the wheel from changing the rack tab's combo boxes: the tab is a
// long scrolling list, and a wheel turn meant for the list would otherwise
// change whichever module box passes under the pointer. The turn is eaten
// and the pointer moved just above the box, so the next turn scrolls.
class KWheelFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif // KWHEELFILTER_H
