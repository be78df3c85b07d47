#include "kpictureroom.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>

KPictureRoom::KPictureRoom(QWidget *parent)
    : QLayout(parent)
    , group(std::make_shared<Group>())
{
    group->rooms.append(this);
    setContentsMargins(0, 0, 0, 0);
    setSpacing(10);
}

KPictureRoom::~KPictureRoom()
{
    group->rooms.removeAll(this);
    delete settings;
    delete column_item;
    delete legend_item;
}

void KPictureRoom::set_settings(QLayoutItem *item)
{
    delete settings;
    settings = item;
    // A widget already in the holder is left where it is: adding it again
    // would first take it out of this very layout.
    if (QLayout *layout = item ? item->layout() : nullptr) {
        if (layout->parent() != this)
            addChildLayout(layout);
    } else if (QWidget *widget = item ? item->widget() : nullptr) {
        if (widget->parentWidget() != parentWidget())
            addChildWidget(widget);
    }
    invalidate();
}

void KPictureRoom::set_picture(QWidget *column, QWidget *picture_)
{
    hold(column_item, column);
    picture = picture_;
    invalidate();
}

void KPictureRoom::set_legend(QWidget *legend)
{
    hold(legend_item, legend);
    invalidate();
}

void KPictureRoom::hold(QWidgetItem *&item, QWidget *widget)
{
    delete item;
    item = nullptr;
    if (widget) {
        if (widget->parentWidget() != parentWidget())
            addChildWidget(widget);
        item = new QWidgetItemV2(widget);
    }
}

void KPictureRoom::share_scale(KPictureRoom *other)
{
    if (!other || other->group == group)
        return;
    group->rooms.removeAll(this);
    group = other->group;
    group->rooms.append(this);
    invalidate();
}

KPictureRoom *KPictureRoom::replace_row(QBoxLayout *row, QWidget *column, QWidget *picture)
{
    QWidget *holder = row->parentWidget();
    QLayoutItem *settings = nullptr;
    while (row->count() > 0) {
        QLayoutItem *item = row->takeAt(0);
        if (item->widget() == column || item->spacerItem()) {
            // The column is taken again below; the spacers only centred the
            // row, which the room does itself.
            delete item;
        } else {
            delete settings;
            settings = item;
        }
    }
    const QMargins margins = row->contentsMargins();
    delete row;
    auto *room = new KPictureRoom(holder);
    room->setContentsMargins(margins);
    room->set_settings(settings);
    room->set_picture(column, picture);
    return room;
}

void KPictureRoom::addItem(QLayoutItem *item)
{
    // Designer-like callers add the settings first, then nothing else: the
    // column comes through set_picture.
    if (!settings)
        set_settings(item);
    else
        delete item;
}

int KPictureRoom::count() const
{
    return (settings ? 1 : 0) + (column_item ? 1 : 0) + (legend_item ? 1 : 0);
}

QLayoutItem *KPictureRoom::itemAt(int index) const
{
    QLayoutItem *items[] = {settings, column_item, legend_item};
    for (QLayoutItem *item : items) {
        if (item && index-- == 0)
            return item;
    }
    return nullptr;
}

QLayoutItem *KPictureRoom::takeAt(int index)
{
    QLayoutItem *item = itemAt(index);
    if (item == settings)
        settings = nullptr;
    else if (item == column_item)
        column_item = nullptr;
    else if (item == legend_item)
        legend_item = nullptr;
    if (item && item->layout())
        item->layout()->setParent(nullptr);
    invalidate();
    return item;
}

QSize KPictureRoom::sizeHint() const
{
    const QSize wanted = settings ? settings->sizeHint() : QSize(0, 0);
    QSize hint = wanted;
    if (column_shown()) {
        QSize column_hint = column_item->sizeHint();
        if (legend_shown())
            column_hint.rheight() += spacing() + legend_item->sizeHint().height();
        hint = QSize(wanted.width() + spacing() + column_hint.width(),
                     std::max(wanted.height(), column_hint.height()));
    }
    const QMargins m = contentsMargins();
    return hint + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize KPictureRoom::minimumSize() const
{
    const QSize needed = settings ? settings->minimumSize() : QSize(0, 0);
    QSize least = needed;
    if (column_shown()) {
        const QSize column_min = column_item->minimumSize();
        least = QSize(needed.width() + spacing() + column_min.width(),
                      std::max(needed.height(), column_min.height()));
    }
    const QMargins m = contentsMargins();
    return least + QSize(m.left() + m.right(), m.top() + m.bottom());
}

Qt::Orientations KPictureRoom::expandingDirections() const
{
    return Qt::Horizontal | Qt::Vertical;
}

bool KPictureRoom::column_shown() const
{
    return column_item && !column_item->isEmpty() && picture_width() > 0;
}

int KPictureRoom::picture_width() const
{
    return picture ? picture->sizeHint().width() : 0;
}

int KPictureRoom::settings_width(int room) const
{
    if (!settings)
        return 0;
    const int least = settings_min.width();
    return std::max(least, std::min(settings_hint.width(), room));
}

int KPictureRoom::column_height(int width) const
{
    if (column_item->hasHeightForWidth())
        return column_item->heightForWidth(width);
    return column_item->sizeHint().height();
}

bool KPictureRoom::legend_shown() const
{
    return legend_item && !legend_item->isEmpty();
}

int KPictureRoom::legend_height(int width) const
{
    if (!legend_shown())
        return 0;
    if (legend_item->hasHeightForWidth())
        return legend_item->heightForWidth(width);
    return legend_item->sizeHint().height();
}

int KPictureRoom::fitting_width(int w, int h, bool legend_under) const
{
    const auto height = [this, legend_under](int width) {
        int total = column_height(width);
        if (legend_under && legend_shown())
            total += spacing() + legend_height(width);
        return total;
    };
    const int least = std::max(1, column_item->minimumSize().width());
    if (w < least || height(least) > h)
        return 0;
    // The column grows taller as it grows wider: the widest one that fits.
    int fits = least;
    int too_wide = w + 1;
    while (too_wide - fits > 1) {
        const int middle = fits + (too_wide - fits) / 2;
        if (height(middle) <= h)
            fits = middle;
        else
            too_wide = middle;
    }
    return fits;
}

KPictureRoom::Placement KPictureRoom::best_placement(const QSize &size, double *scale) const
{
    Placement beside;
    beside.room_width = std::max(0, size.width() - settings_width(size.width()) - spacing());
    beside.room_height = size.height();
    const int beside_width = fitting_width(beside.room_width, beside.room_height, true);

    Placement under;
    under.below = true;
    int below_width = 0;
    if (settings && settings_min.width() <= size.width()) {
        const int needed = settings_needed_height;
        const int least = settings_least_height;
        // Settings that scroll give up at most half of the height.
        under.settings_height = std::max(least, std::min(needed, size.height() / 2));
        int top = under.settings_height;
        const int right = size.width() - settings_width(size.width()) - spacing();
        under.legend_beside = legend_shown() && right >= std::max(1, legend_item->minimumSize().width());
        if (under.legend_beside)
            top = std::max(top, legend_height(right));
        under.room_width = size.width();
        under.room_height = std::max(0, size.height() - top - spacing());
        below_width = fitting_width(under.room_width, under.room_height, !under.legend_beside);
    }

    const int natural = std::max(1, picture_width());
    if (below_width > beside_width) {
        *scale = double(below_width) / natural;
        return under;
    }
    *scale = double(beside_width) / natural;
    return beside;
}

void KPictureRoom::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect r = rect.marginsRemoved(contentsMargins());
    if (!column_shown()) {
        if (settings)
            settings->setGeometry(r);
        return;
    }

    // A page sets up the settings of a tab when the tab is first shown, so
    // only what a shown room measured counts.
    const bool shown = parentWidget() && parentWidget()->isVisible();
    if (settings && (shown || !measured)) {
        settings_hint = settings->sizeHint();
        settings_min = settings->minimumSize();
        settings_needed_height = settings_hint.height();
        // A scroll area's hint is bounded to some lines of text; below the
        // settings the picture may take all that their content leaves.
        auto *area = qobject_cast<QScrollArea *>(settings->widget());
        if (area && area->widget()) {
            const QWidget *content = area->widget();
            settings_needed_height = content->sizeHint().expandedTo(content->minimumSize()).height()
                                     + 2 * area->frameWidth();
            // It scrolls, whatever its size policy says.
            settings_least_height = area->minimumSizeHint().height();
        } else {
            settings_least_height = settings_min.height();
        }
    }
    measured = measured || shown;
    double own = 0;
    const Placement placement = best_placement(r.size(), &own);
    // The rooms of the group are measured in this room's size: they lie in
    // the same page, one at a time.
    double shared = own;
    for (const KPictureRoom *room : qAsConst(group->rooms)) {
        if (room == this || !room->measured || !room->column_shown())
            continue;
        double theirs = 0;
        room->best_placement(r.size(), &theirs);
        shared = std::min(shared, theirs);
    }
    const int natural = picture_width();
    const int width = std::min(placement.room_width, int(shared * natural));
    below = placement.below;
    shown_scale = double(width) / natural;
    // A hidden room drawn larger than the group now allows is laid out again
    // when it is next shown. Only hidden ones: two shown rooms of different
    // sizes would otherwise send each other back and forth.
    for (KPictureRoom *room : qAsConst(group->rooms)) {
        QWidget *holder = room->parentWidget();
        if (room != this && holder && !holder->isVisible() && room->shown_scale > shared * 1.001)
            room->invalidate();
    }

    const int column_h = column_height(width);
    if (below) {
        const int settings_w = std::min(r.width(), settings_width(r.width()));
        int top = placement.settings_height;
        if (placement.legend_beside) {
            // Settings at the left, the legend in the room right of them.
            const int legend_x = r.x() + settings_w + spacing();
            const int legend_w = r.right() + 1 - legend_x;
            const int legend_h = legend_height(legend_w);
            if (settings)
                settings->setGeometry(QRect(r.x(), r.y(), settings_w, placement.settings_height));
            legend_item->setGeometry(QRect(legend_x, r.y(), legend_w, legend_h));
            top = std::max(top, legend_h);
        } else if (settings) {
            settings->setGeometry(QRect(r.x() + (r.width() - settings_w) / 2, r.y(), settings_w,
                                        placement.settings_height));
        }
        const QRect column(r.x() + (r.width() - width) / 2, r.y() + top + spacing(), width, column_h);
        column_item->setGeometry(column);
        if (legend_shown() && !placement.legend_beside)
            legend_item->setGeometry(QRect(column.x(), column.bottom() + 1 + spacing(), width,
                                           legend_height(width)));
    } else {
        const int settings_w = settings_width(r.width());
        const int used = settings_w + spacing() + width;
        const int left = r.x() + std::max(0, (r.width() - used) / 2);
        if (settings)
            settings->setGeometry(QRect(left, r.y(), settings_w, r.height()));
        const QRect column(left + settings_w + spacing(), r.y(), width, column_h);
        column_item->setGeometry(column);
        if (legend_shown())
            legend_item->setGeometry(QRect(column.x(), column.bottom() + 1 + spacing(), width,
                                           legend_height(width)));
    }
}
