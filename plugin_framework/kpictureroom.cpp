#include "kpictureroom.h"

#include "kgridcolumns.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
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
    chosen = false;
    invalidate();
}

void KPictureRoom::set_picture(QWidget *column, QWidget *picture_)
{
    hold(column_item, column);
    picture = picture_;
    chosen = false;
    invalidate();
}

void KPictureRoom::set_legend(QWidget *legend)
{
    hold(legend_item, legend);
    chosen = false;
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
    chosen = false;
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
        // Settings that do not scroll keep room above the picture for rows
        // that may appear, up to all they hold: in a room that scrolls, as
        // far as half of the height; elsewhere, where nothing could bring a
        // row that finds no room into view, as far as two thirds, the
        // picture keeping a third.
        bool steady = true;
        if (!settings_scroll()) {
            const int share = holding_area() ? size.height() / 2 : size.height() * 2 / 3;
            under.settings_height = std::max(under.settings_height, std::min(settings_tallest, share));
            // Where the room left above the picture does not hold every row
            // the settings have, a value could show rows that find none: the
            // page would have to be arranged anew under the pointer, and once
            // the value went back it would stand otherwise than before.
            steady = settings_tallest <= under.settings_height;
        }
        int top = under.settings_height;
        const int right = size.width() - settings_width(size.width()) - spacing();
        under.legend_beside = legend_shown() && right >= std::max(1, legend_item->minimumSize().width());
        if (under.legend_beside)
            top = std::max(top, legend_height(right));
        under.room_width = size.width();
        under.room_height = std::max(0, size.height() - top - spacing());
        below_width = fitting_width(under.room_width, under.room_height, !under.legend_beside);
        // Beside the settings, rows that appear move nothing: the picture
        // goes there, unless it would be drawn there at less than half the
        // size it gets below them (long captions on a small screen), too
        // small to be read. It then stays below, where a value that shows
        // more rows than the room holds still has the page arranged anew.
        if (!steady && beside_width > 0 && 2 * beside_width >= below_width)
            below_width = 0;
    }

    const int natural = std::max(1, picture_width());
    if (below_width > beside_width) {
        *scale = double(below_width) / natural;
        return under;
    }
    *scale = double(beside_width) / natural;
    return beside;
}

bool KPictureRoom::settings_scroll() const
{
    return settings && qobject_cast<QScrollArea *>(settings->widget());
}

QScrollArea *KPictureRoom::holding_area() const
{
    QWidget *holder = parentWidget();
    QWidget *viewport = holder ? holder->parentWidget() : nullptr;
    auto *area = viewport ? qobject_cast<QScrollArea *>(viewport->parentWidget()) : nullptr;
    return area && area->widget() == holder ? area : nullptr;
}

QSize KPictureRoom::outer_size(const QSize &room) const
{
    if (const QScrollArea *area = holding_area())
        return area->size();
    return room;
}

void KPictureRoom::watch_holder()
{
    QWidget *holder = parentWidget();
    if (holder == watched_holder)
        return;
    if (watched_holder)
        watched_holder->removeEventFilter(this);
    watched_holder = holder;
    if (holder)
        holder->installEventFilter(this);
}

bool KPictureRoom::eventFilter(QObject *watched, QEvent *event)
{
    // A page shown (opened, its tab chosen, the window back from the
    // catalogue) is arranged for what it holds now.
    if (watched == watched_holder && event->type() == QEvent::Show) {
        chosen = false;
        invalidate();
    }
    return QLayout::eventFilter(watched, event);
}

namespace {

void grids_in(QLayout *layout, QVector<QGridLayout *> *grids)
{
    if (!layout)
        return;
    if (auto *grid = qobject_cast<QGridLayout *>(layout))
        grids->append(grid);
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->layout())
            grids_in(item->layout(), grids);
    }
}

// How tall a grid is with every row shown: the most its rows can ask for.
int all_rows_height(QGridLayout *grid)
{
    QVector<int> heights(grid->rowCount(), -1);
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        QLayoutItem *item = grid->itemAt(i);
        if (rows != 1 || row < 0 || row >= heights.size())
            continue;
        int height = item->sizeHint().height();
        if (QWidget *widget = item->widget())
            height = std::max(widget->sizeHint().height(), widget->minimumSizeHint().height());
        heights[row] = std::max(heights[row], height);
    }
    int total = 0;
    int used = 0;
    for (int height : qAsConst(heights)) {
        if (height >= 0) {
            total += height;
            ++used;
        }
    }
    const QMargins m = grid->contentsMargins();
    return total + std::max(0, used - 1) * std::max(0, grid->verticalSpacing()) + m.top() + m.bottom();
}

} // namespace

void KPictureRoom::measure_settings()
{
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
            // With every row it may show: the band the settings keep must not
            // hang on the rows that the values showed when it was chosen.
            if (auto *grid = qobject_cast<QGridLayout *>(content->layout()))
                settings_needed_height = std::max(settings_needed_height,
                                                  all_rows_height(grid) + 2 * area->frameWidth());
            // It scrolls, whatever its size policy says.
            settings_least_height = area->minimumSizeHint().height();
        } else {
            settings_least_height = settings_min.height();
        }
        settings_tallest = settings_needed_height;
        if (auto *grid = qobject_cast<QGridLayout *>(settings->layout()))
            settings_tallest = std::max(settings_tallest, all_rows_height(grid));
    }
    measured = measured || shown;
}

void KPictureRoom::hold_columns()
{
    // A grid sizes its columns by the rows it shows: a value that hides the
    // row with the longest caption or the widest editor would narrow the
    // column and move every editor right of it, and one that shows a wider
    // row would widen the settings past what the arrangement gave them. A
    // column that shows something takes the width of its widest row, shown
    // or not; one that shows nothing (compare fields outside a comparison)
    // is left to the page. A page's own least width is kept: what this room
    // set is taken back first, unless the page has set another since.
    QVector<QGridLayout *> grids;
    if (settings && settings->layout())
        grids_in(settings->layout(), &grids);
    auto *area = settings ? qobject_cast<QScrollArea *>(settings->widget()) : nullptr;
    if (area && area->widget())
        grids_in(area->widget()->layout(), &grids);
    QVector<HeldGrid> now;
    for (QGridLayout *grid : qAsConst(grids)) {
        HeldGrid held;
        held.grid = grid;
        held.page_least.resize(grid->columnCount());
        held.own_least.fill(-1, grid->columnCount());
        for (int column = 0; column < grid->columnCount(); ++column)
            held.page_least[column] = grid->columnMinimumWidth(column);
        for (const HeldGrid &before : qAsConst(held_grids)) {
            if (before.grid != grid)
                continue;
            for (int column = 0; column < before.own_least.size() && column < grid->columnCount(); ++column) {
                if (before.own_least[column] >= 0 && grid->columnMinimumWidth(column) == before.own_least[column])
                    held.page_least[column] = before.page_least[column];
            }
        }
        QVector<bool> shows;
        const QVector<int> widths = widest_grid_columns(grid, &shows);
        for (int column = 0; column < widths.size(); ++column) {
            const int least = shows[column] ? std::max(widths[column], held.page_least[column])
                                            : held.page_least[column];
            if (grid->columnMinimumWidth(column) != least)
                grid->setColumnMinimumWidth(column, least);
            if (shows[column])
                held.own_least[column] = least;
        }
        now.append(held);
    }
    held_grids = now;
}

void KPictureRoom::release_columns()
{
    for (HeldGrid &held : held_grids) {
        if (!held.grid)
            continue;
        for (int column = 0; column < held.own_least.size() && column < held.grid->columnCount(); ++column) {
            if (held.own_least[column] >= 0 && held.grid->columnMinimumWidth(column) == held.own_least[column])
                held.grid->setColumnMinimumWidth(column, held.page_least[column]);
            held.own_least[column] = -1;
        }
    }
}

void KPictureRoom::choose(const QRect &r)
{
    hold_columns();
    // In a room too narrow for every row's width the settings take only
    // what the rows shown need: whole, rather than steady.
    const QMargins m = contentsMargins();
    if (settings && !settings_scroll() && minimumSize().width() > r.width() + m.left() + m.right())
        release_columns();
    measure_settings();
    double own = 0;
    placement = best_placement(r.size(), &own);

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
    column_width = std::min(placement.room_width, int(shared * natural));
    below = placement.below;
    shown_scale = double(column_width) / natural;
    // A hidden room drawn larger than the group now allows is arranged again
    // when it is next laid out. Only hidden ones: two shown rooms of
    // different sizes would otherwise send each other back and forth.
    for (KPictureRoom *room : qAsConst(group->rooms)) {
        QWidget *holder = room->parentWidget();
        if (room != this && holder && !holder->isVisible() && room->shown_scale > shared * 1.001) {
            room->chosen = false;
            room->invalidate();
        }
    }

    if (below) {
        settings_w = std::min(r.width(), settings_width(r.width()));
        settings_left = placement.legend_beside ? 0 : (r.width() - settings_w) / 2;
        int top = placement.settings_height;
        if (placement.legend_beside) {
            const int legend_w = r.width() - settings_w - spacing();
            top = std::max(top, legend_height(legend_w));
        }
        column_left = (r.width() - column_width) / 2;
        column_top = top + spacing();
        if (!settings_scroll()) {
            // Settings that do not scroll grow when rows appear: the picture
            // waits for them at the bottom, where they don't reach it.
            int under = column_height(column_width);
            if (legend_shown() && !placement.legend_beside)
                under += spacing() + legend_height(column_width);
            column_top = std::max(column_top, r.height() - under);
        }
    } else {
        settings_w = settings_width(r.width());
        const int used = settings_w + spacing() + column_width;
        settings_left = std::max(0, (r.width() - used) / 2);
        column_left = settings_left + settings_w + spacing();
        column_top = 0;
    }
    chosen_for = outer_size(r.size());
    chosen = true;
}

bool KPictureRoom::still_fits() const
{
    if (!settings)
        return true;
    const QSize least = settings->minimumSize();
    if (least.width() > settings_w)
        return false;
    return !below || settings_scroll() || least.height() <= column_top - spacing();
}

void KPictureRoom::place(const QRect &r)
{
    const QRect column(r.x() + column_left, r.y() + column_top, column_width, column_height(column_width));
    if (below) {
        // Settings that scroll keep their share; others reach the picture.
        const int band = settings_scroll() ? placement.settings_height : column_top - spacing();
        if (settings)
            settings->setGeometry(QRect(r.x() + settings_left, r.y(), settings_w, band));
        if (legend_shown() && placement.legend_beside) {
            // The legend in the room right of the settings.
            const int legend_x = r.x() + settings_w + spacing();
            const int legend_w = r.right() + 1 - legend_x;
            legend_item->setGeometry(QRect(legend_x, r.y(), legend_w, legend_height(legend_w)));
        }
    } else if (settings) {
        settings->setGeometry(QRect(r.x() + settings_left, r.y(), settings_w, r.height()));
    }
    column_item->setGeometry(column);
    if (legend_shown() && !(below && placement.legend_beside))
        legend_item->setGeometry(QRect(column.x(), column.bottom() + 1 + spacing(), column_width,
                                       legend_height(column_width)));
}

void KPictureRoom::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    watch_holder();
    const QRect r = rect.marginsRemoved(contentsMargins());
    if (!column_shown()) {
        if (settings)
            settings->setGeometry(r);
        // The column shown again (a comparison ended) is arranged anew.
        chosen = false;
        return;
    }
    // The arrangement stays while the user works in the page; only a new
    // size from outside, or settings that no longer fit it, choose again.
    // Once the rows that did not fit have gone, the page is arranged as it
    // was before they came.
    const bool resized = !chosen || outer_size(r.size()) != chosen_for;
    const int height = settings ? settings->minimumSize().height() : 0;
    if (resized || !still_fits()) {
        overflowed = !resized;
        choose(r);
        if (!overflowed)
            fitting_height = height;
    } else if (overflowed && height <= fitting_height) {
        overflowed = false;
        choose(r);
    }
    place(r);
}
