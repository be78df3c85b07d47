#ifndef SHOWNVALUE_H
#define SHOWNVALUE_H

#include <QString>

class QWidget;

// What an editor shows, as a person reads it: a combo box's current text,
// "checked" or "unchecked" for a check box, a spin box's number without its
// prefix and suffix, a label's text. Empty for any other widget.
QString shown_value(const QWidget *editor);

#endif // SHOWNVALUE_H
