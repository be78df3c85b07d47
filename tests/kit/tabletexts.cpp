/*
 * Walks each shown column of a table, comparing its width with what the header section and each
 * text cell need, and collects one message per fault found.
 */
#include "tabletexts.h"

#include <QHeaderView>
#include <QTableView>

QStringList unreadable_table_texts(const QTableView *table)
{
    QStringList faults;
    const QString name = table->objectName();
    const QHeaderView *header = table->horizontalHeader();
    const QAbstractItemModel *model = table->model();
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int width = header->sectionSize(column);
        const QString text = model->headerData(column, Qt::Horizontal).toString();
        // A hidden header takes no room on screen, so its text is only measured while the header
        // shows.
        if (header->isVisible() && width < header->sectionSizeHint(column)) {
            faults << QStringLiteral("%1: header \"%2\" needs %3 px, has %4")
                          .arg(name, text).arg(header->sectionSizeHint(column)).arg(width);
        }
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, column);
            // Cells holding an editor widget or no text are passed over; the rest are measured
            // with the view's own size hint for that index.
            if (table->indexWidget(index) || index.data().toString().isEmpty())
                continue;
            const QString cell = index.data().toString();
            if (width < table->sizeHintForIndex(index).width()) {
                faults << QStringLiteral("%1: cell %2,%3 \"%4\" needs %5 px, has %6")
                              .arg(name).arg(row).arg(column).arg(cell)
                              .arg(table->sizeHintForIndex(index).width()).arg(width);
            }
            // An item without ItemIsEnabled is drawn greyed even in an enabled table; in a
            // disabled table every cell is greyed anyway, so only the enabled case is a fault.
            if (table->isEnabled() && !(index.flags() & Qt::ItemIsEnabled))
                faults << QStringLiteral("%1: cell %2,%3 \"%4\" is drawn disabled")
                              .arg(name).arg(row).arg(column).arg(cell);
        }
    }
    return faults;
}
