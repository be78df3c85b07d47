/*
 * Turns show and hide events of the watched object into signals, filtering none out.
 */
#include "tile_adjuster.h"

#include <QEvent>

bool tile_adjuster::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Show)
        emit shown();
    else if (event->type() == QEvent::Hide)
        emit hidden();
    return false;
}
