/*
 * Eats every wheel event it sees; over a combo it also moves the pointer.
 */
#include "kwheelfilter.h"

#include <QComboBox>
#include <QCursor>
#include <QEvent>

bool KWheelFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    if (auto *combo = qobject_cast<QComboBox *>(watched)) {
        const QPoint pointer = QCursor::pos();
        // inside is the pointer's height within the box, so the pointer lands one pixel above the
        // box's top.
        const int inside = combo->mapFromGlobal(pointer).y();
        QCursor::setPos(pointer.x(), pointer.y() - inside - 1);
    }
    return true;
}
