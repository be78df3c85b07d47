#ifndef CUTOFFWIDGETS_H
#define CUTOFFWIDGETS_H

#include <QStringList>

class QWidget;

// What of a window a user can't see whole and has no way to reach, one line
// per widget shown under root: a widget lying partly outside its parent, or
// given less room than its layout's least size for it (its text or frame is
// then cut), unless the parent is a scroll area's viewport whose scroll bars
// reach the rest. What compound widgets (spin and combo boxes, item views,
// tab bars, scroll bars) hold is theirs and not looked into; a table's texts
// are the business of unreadable_table_texts. Empty when everything shown
// can be reached.
QStringList cut_off_widgets(const QWidget *root);

#endif // CUTOFFWIDGETS_H
