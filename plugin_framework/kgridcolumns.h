#ifndef KGRIDCOLUMNS_H
#define KGRIDCOLUMNS_H

#include <QVector>

class QGridLayout;
class QLayoutItem;

// A grid sizes its columns by the rows it shows, so a value that hides the
// row with the longest caption or the widest editor narrows a column and
// moves every editor right of it. What a column takes with every row shown,
// for the layouts that hold their grids' columns at that width.

// How wide a grid's cell wants to be, its widget shown or not (a widget
// that is a window of its own takes no room in the grid).
int grid_cell_width(QLayoutItem *item);

// Each column's widest cell that lies in that column alone, shown or not;
// in *shows (when given), whether any widget of the column is shown.
QVector<int> widest_grid_columns(QGridLayout *grid, QVector<bool> *shows = nullptr);

#endif // KGRIDCOLUMNS_H
