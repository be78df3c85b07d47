#ifndef STARTRECT_H
#define STARTRECT_H

#include <QRect>

// The main window's first rectangle: the available screen area less a
// margin of 1/24 of its width on the left and right and 1/12 of its height
// at the top and bottom, each margin dropped when what remains would not be
// above 1200 x 700.
QRect start_rect(const QRect &available);

#endif // STARTRECT_H
