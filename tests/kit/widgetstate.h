#ifndef WIDGETSTATE_H
#define WIDGETSTATE_H

#include <QStringList>

#include <functional>

class QTabBar;
class QWidget;

// How much of a widget a state line tells.
enum class StateDetail {
    // What it holds, whether it shows and is enabled, and a page's marking
    // style sheet; pictures by a small rendering.
    Contents,
    // Also how it looks: the colours it does not take from its parent
    // (palette, foreground and background roles, filled background), a font
    // of its own, tool tips, the colours and tips of items in lists, tables
    // and tab bars, a label's pixmap, a button's icon, whether a progress bar
    // shows its text, and a page's pictures by the bytes they are drawn
    // from, so that a mark too thin or too faint for a small rendering still
    // shows.
    Looks,
};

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
QStringList widget_state(QWidget *root, StateDetail detail = StateDetail::Contents);

// A tab bar's tabs, current tab and which tabs are enabled and shown, as one
// line of widget_state (a device's tab bar is not under its page).
QString tab_bar_state(const QTabBar *bar, StateDetail detail = StateDetail::Contents);

// Calls at for each widget under root, parents before their children, in
// the order and with the paths by which widget_state names them.
void for_each_widget(QWidget *root, const std::function<void(QWidget *w, const QString &path)> &at);

// The path by which widget_state names w, a widget under root; empty when
// w is not under root.
QString widget_path(QWidget *root, QWidget *w);

#endif // WIDGETSTATE_H
