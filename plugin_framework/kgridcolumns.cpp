/*
 * Measures a grid's cells and columns regardless of whether their widgets are shown:
 * grid_cell_width gives one cell's wanted width, and widest_grid_columns keeps the widest
 * single-column cell of each column.
 */
#include "kgridcolumns.h"

#include <QGridLayout>
#include <QWidget>

#include <algorithm>

int grid_cell_width(QLayoutItem *item)
{
    if (QWidget *widget = item->widget()) {
        if (widget->isWindow())
            return 0;
        const int wanted = std::max(widget->sizeHint().width(), widget->minimumSizeHint().width());
        // The larger size hint, clamped to the widget's width limits; e.g. hints 80 and 60 with
        // maximum 70 give 70.
        return std::min(std::max(wanted, widget->minimumWidth()), widget->maximumWidth());
    }
    return item->sizeHint().width();
}

QVector<int> widest_grid_columns(QGridLayout *grid, QVector<bool> *shows)
{
    QVector<int> widths(grid->columnCount(), 0);
    if (shows)
        shows->fill(false, grid->columnCount());
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        QLayoutItem *item = grid->itemAt(i);
        // Spanning cells widen no column.
        if (columns != 1 || column < 0 || column >= widths.size())
            continue;
        widths[column] = std::max(widths[column], grid_cell_width(item));
        if (shows && item->widget() && !item->widget()->isHidden())
            (*shows)[column] = true;
    }
    return widths;
}
