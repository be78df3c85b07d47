#ifndef QUEUEDINPUT_H
#define QUEUEDINPUT_H

#include <QPoint>

class QWidget;

// Input as a person gives it: queued by the window system for the window
// that holds the widget, and delivered only when the application next
// processes events that include user input. The widget's window must be
// shown. Unlike QTest's clicks, which reach a widget at once, this input can
// wait in the queue while an event loop excludes user input, as a real
// click does, and is picked by position: it reaches whatever is under it
// when it is delivered, enabled or not.
namespace queuedinput {

// A left click (press and release) in the middle of the widget.
void click(QWidget *widget);
// Wheel turns over the middle of the widget: steps of one notch each,
// positive away from the user.
void wheel(QWidget *widget, int steps);
// A key pressed and released, for the widget's window (it goes to the focus).
void key(QWidget *widget, int key);
// Events the window system still holds for the application.
int pending();
// Delivers what the window system holds, as the application's next event
// processing does once anything wakes it (input that an event loop excluded
// stays queued until then).
void deliver();

} // namespace queuedinput

#endif // QUEUEDINPUT_H
