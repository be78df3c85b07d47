#ifndef KPARAMWIDGETS_H
#define KPARAMWIDGETS_H

#include <QString>

class QWidget;
class KBitWidget;

// Value routines of the page editors (combo boxes, fixable combo boxes, spin
// boxes, double spin boxes, check boxes and bit widgets). Page values travel as
// floats whatever the editor.

// The editor's value; false for a widget of another kind (value untouched).
bool widget_value(QWidget *editor, float *value);
// A combo box's current text, a spin box's clean text; false for other kinds,
// a fixable combo box included (the page reads its text itself).
bool widget_text(QWidget *editor, QString *text);
// Sets the editor; a value outside the editor's range is set anyway and marks
// the editor red. False for a widget of another kind (a fixable combo box too).
bool set_widget_value(QWidget *editor, float value, bool block_signals);
// Shows the value in the compare widget in the editor's form; true when shown.
bool show_compare_value(QWidget *editor, QWidget *compare, float value);
// Empties a compare widget: no text, no bits, not ticked, no mark.
void clear_compare_value(QWidget *compare);
// The value within the editor's range: a spin box's nearest limit, a combo
// box's first item for an index it does not have. Other editors and a value
// that is no number are left as they are.
float clamp_to_editor(QWidget *editor, float value);
// Marks the editor as holding a value it could not take.
void mark_unreadable_value(QWidget *editor);
// Bit i of the widget := bit i of the value truncated to an unsigned 64-bit word.
void bits_from_value(KBitWidget *bits, float value);

// The style sheet of an editor holding a value outside its range.
extern const char *const out_of_range_style;

#endif // KPARAMWIDGETS_H
