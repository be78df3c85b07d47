#ifndef WIDGETSTATE_H
#define WIDGETSTATE_H

#include <QStringList>

class QTabBar;
class QWidget;

// What a user sees of a page, one line per widget under root, in object tree
// order (the widgets in an item view's cells row by row, column by column):
// the widget's path (object names, or class and place among unnamed
// siblings of its class), class, whether it shows within root and is hidden
// itself, whether it is enabled, and what it holds: an editor's value, text,
// range and items, a button's text and check, a tab bar's tabs and current
// tab, a stack's current page, an item view's texts, a picture's file and
// what it draws, and the style sheet by which a page marks a value it cannot
// show. Two pages that should look alike compare equal line by
// line; the first line that differs names the widget.
QStringList widget_state(QWidget *root);

// A tab bar's tabs, current tab and which tabs are enabled and shown, as one
// line of widget_state (a device's tab bar is not under its page).
QString tab_bar_state(const QTabBar *bar);

#endif // WIDGETSTATE_H
