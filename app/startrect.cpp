/*
 * Rectangles for the main window and the loading bar.
 */
#include "startrect.h"

QRect start_rect(const QRect &available)
{
    const int w = available.width();
    const int h = available.height();
    // On 1920 x 1080, dx is 80 and dy is 90; both margins stay, giving 1760 x 900.
    int dx = w / 24;
    int dy = h / 12;
    if (w - 2 * dx <= 1200)
        dx = 0;
    if (h - 2 * dy <= 700)
        dy = 0;
    return available.adjusted(dx, dy, -dx, -dy);
}

QRect loading_rect(const QRect &screen, int caption)
{
    const int m = int(screen.width() / 2.7);
    return QRect(screen.x() + m, screen.y() + screen.height() / 2 - 2 * caption,
                 screen.width() - 2 * m, caption);
}
