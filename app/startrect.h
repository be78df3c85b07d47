#ifndef STARTRECT_H
#define STARTRECT_H

#include <QRect>

// The main window's first rectangle: the available screen area less a
// margin of 1/24 of its width on the left and right and 1/12 of its height
// at the top and bottom, each margin dropped when what remains would not be
// above 1200 x 700.
QRect start_rect(const QRect &available);

// The caption-high window that shows the plug-in loading progress: centred
// on the screen's width less 1/2.7 of it on each side, two captions above
// the middle.
QRect loading_rect(const QRect &screen, int caption);

#endif // STARTRECT_H
