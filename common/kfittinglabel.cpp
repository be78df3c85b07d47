/*
 * Draws the label's text at the largest point size whose width fits the label's present width,
 * stepping down one point at a time to the least size. The size hints are measured at those two
 * sizes: the preferred size at the largest, the minimum width at the smallest, and the height
 * always at the largest.
 */
#include "kfittinglabel.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

KFittingLabel::KFittingLabel(QWidget *parent)
    : QLabel(parent)
{
}

void KFittingLabel::set_point_sizes(int largest_, int smallest_)
{
    // Clamping keeps both sizes at least 1 and the least never above the largest:
    // set_point_sizes(10, 20) gives 10 and 10.
    largest = std::max(1, largest_);
    smallest = std::max(1, std::min(smallest_, largest));
    updateGeometry();
    update();
}

QFont KFittingLabel::font_at(int point_size) const
{
    QFont shown = font();
    shown.setPointSize(point_size);
    return shown;
}

QSize KFittingLabel::text_size(int point_size) const
{
    const QFontMetrics metrics(font_at(point_size));
    const QMargins margins = contentsMargins();
    return QSize(metrics.horizontalAdvance(text()) + 2 * margin() + margins.left() + margins.right(),
                 metrics.height() + 2 * margin() + margins.top() + margins.bottom());
}

QSize KFittingLabel::sizeHint() const
{
    return text_size(largest);
}

QSize KFittingLabel::minimumSizeHint() const
{
    // The height stays that of the largest size, so the header does not
    // jump when the name changes.
    return QSize(text_size(smallest).width(), text_size(largest).height());
}

int KFittingLabel::shown_point_size() const
{
    // Tries each size from the largest down to one above the smallest; the smallest is used even
    // when its text is still wider than the label.
    for (int size = largest; size > smallest; --size) {
        if (text_size(size).width() <= width())
            return size;
    }
    return smallest;
}

void KFittingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font_at(shown_point_size()));
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, int(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(), isEnabled(), text(), foregroundRole());
}
