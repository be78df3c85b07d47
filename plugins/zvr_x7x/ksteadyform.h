#ifndef KSTEADYFORM_H
#define KSTEADYFORM_H

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QVector>

class QBoxLayout;
class QGridLayout;
class QScrollArea;
class QSpacerItem;

// Keeps a form that is centred in a scroll area where the user works in it.
// The form is a row: a blank edge, a grid of captions and editors, what
// follows the grid, a blank edge. Centred freely, it moved its editors with
// every value that shows or hides a row (the grid sizes its columns by the
// rows it shows) or that changes the width of what follows the grid (the
// Tools tab's test-point table takes a column per quantity).
//
// The form is centred when the area is shown and when the area's size
// changes, never because of what the form holds: the grid's columns then
// take the width of their widest row, shown or not, and the left edge keeps
// the width it got while there is room for it, so that the form's width
// changes on its right. It is centred as the form was first shown, so that
// the same form in an area of the same size stands in one place whatever
// values it held when the area last changed. In an area too narrow for the
// form the edge gives way: whole, rather than steady.
class KSteadyForm : public QObject
{
    Q_OBJECT
public:
    // The form is area's widget, laid out by row; left_edge and grid are
    // row's. Owned by area.
    KSteadyForm(QScrollArea *area, QBoxLayout *row, QSpacerItem *left_edge, QGridLayout *grid);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hold_columns();
    void centre();

    QPointer<QScrollArea> area;
    // What the filter watches, compared as plain objects: it also sees the
    // events sent while the area is being destroyed, when it is no longer a
    // scroll area.
    QObject *area_object;
    QObject *viewport_object;
    QBoxLayout *row;
    QSpacerItem *left_edge;
    QGridLayout *grid;
    QSize edge_hint;
    // The least column widths the page gave the grid.
    QVector<int> page_least;
    // The area's size the form was centred in.
    QSize centred_for;
    // The form's least width when it was first centred.
    int first_width = -1;
};

#endif // KSTEADYFORM_H
