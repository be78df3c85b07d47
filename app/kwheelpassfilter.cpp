#include "kwheelpassfilter.h"

#include <QEvent>

bool KWheelPassFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    // Refused rather than taken: the application then offers a turn from the
    // window system to the watched widget's parents in turn, up to the
    // scroll area that holds it, as it does for a widget that has no use for
    // the wheel.
    event->ignore();
    return true;
}
