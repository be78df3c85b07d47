#ifndef TABLETEXTS_H
#define TABLETEXTS_H

#include <QStringList>

class QTableView;

// What keeps a table's texts from being read whole, one line each: a header
// section narrower than its text needs (with the fonts and paddings of the
// style sheets in force), a column narrower than one of its item cells, an
// item cell drawn disabled in an enabled table. Cells that hold an editor
// widget are the editor's own business and are skipped. Empty when every
// text shows whole and readable.
QStringList unreadable_table_texts(const QTableView *table);

#endif // TABLETEXTS_H
