#include "ksteadyform.h"

#include "kgridcolumns.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>

#include <algorithm>

KSteadyForm::KSteadyForm(QScrollArea *area, QBoxLayout *row, QSpacerItem *left_edge, QGridLayout *grid)
    : QObject(area), area(area), area_object(area), viewport_object(area->viewport()), row(row), left_edge(left_edge), grid(grid), edge_hint(left_edge->sizeHint())
{
    for (int column = 0; column < grid->columnCount(); ++column)
        page_least << grid->columnMinimumWidth(column);
    area->installEventFilter(this);
    // The viewport is sized within the area's own resize handling, after
    // the area's filters have seen it.
    area->viewport()->installEventFilter(this);
}

bool KSteadyForm::eventFilter(QObject *watched, QEvent *event)
{
    // A form shown (its tab chosen, the page opened) is centred for what it
    // holds now; in an area of a new size as well. A viewport that only
    // narrows for a scroll bar the form's rows brought keeps the form.
    if (watched == area_object && event->type() == QEvent::Show)
        centre();
    else if (watched == viewport_object && event->type() == QEvent::Resize) {
        const QWidget *holder = qobject_cast<QWidget *>(area_object);
        if (holder && holder->isVisible() && holder->size() != centred_for)
            centre();
    }
    return QObject::eventFilter(watched, event);
}

void KSteadyForm::hold_columns()
{
    // The captions and editors are measured now, in the style and language
    // the form is shown in.
    QVector<int> widths = widest_grid_columns(grid);
    for (int column = 0; column < widths.size() && column < page_least.size(); ++column)
        widths[column] = std::max(widths[column], page_least[column]);
    // A caption over several columns (a long Russian one, shown for one
    // sensor type only) widens the last of them by what it lacks.
    const int spacing = std::max(0, grid->horizontalSpacing());
    for (int i = 0; i < grid->count(); ++i) {
        int row_at = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row_at, &column, &rows, &columns);
        if (columns < 2 || column < 0 || column + columns > widths.size())
            continue;
        int spanned = (columns - 1) * spacing;
        for (int c = column; c < column + columns; ++c)
            spanned += widths[c];
        const int lacking = grid_cell_width(grid->itemAt(i)) - spanned;
        if (lacking > 0)
            widths[column + columns - 1] += lacking;
    }
    for (int column = 0; column < widths.size(); ++column) {
        if (grid->columnMinimumWidth(column) != widths[column])
            grid->setColumnMinimumWidth(column, widths[column]);
    }
}

void KSteadyForm::centre()
{
    QWidget *form = area->widget();
    if (!form || form->layout() != row)
        return;
    hold_columns();
    // Laid out once with a free edge, in the width the area gives the form,
    // to learn where centring puts the grid; then the edge keeps that width.
    left_edge->changeSize(edge_hint.width(), edge_hint.height(), QSizePolicy::Expanding, QSizePolicy::Minimum);
    row->invalidate();
    const QSize least = form->minimumSizeHint().expandedTo(form->minimumSize());
    // The room the viewport gives the form once the area has laid itself out
    // for it, not the viewport as it is now: the scroll bars shown when the
    // area appears or is resized may be those of its size before, and a form
    // centred beside a bar that then goes would stand elsewhere than the
    // same form centred at the same size another time.
    const QSize inside = area->contentsRect().size();
    int room = inside.width();
    if (least.height() > inside.height() && area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        room -= area->verticalScrollBar()->sizeHint().width();
    const int width = std::max(room, least.width());
    const int height = std::max(inside.height(), least.height());
    row->setGeometry(QRect(0, 0, width, height));
    // Centred for the form as it was first shown. Its width follows what
    // its editors hold (the calculator's units, the test-point table's
    // columns), and a form centred by the width its values give it now would
    // stand elsewhere, once they went back, than the same form at the same
    // size before: the edge takes half the difference.
    if (first_width < 0)
        first_width = least.width();
    int edge = left_edge->geometry().width();
    if (width > least.width())
        edge = std::max(0, edge + (least.width() - first_width) / 2);
    left_edge->changeSize(edge, edge_hint.height(), QSizePolicy::Maximum, QSizePolicy::Minimum);
    row->invalidate();
    centred_for = area->size();
}
