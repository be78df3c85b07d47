/*
 * Hands synthetic input to the window system's queue, aimed at the middle of a widget in its
 * top-level window, so that it waits until the application next processes events. place works out
 * the point in both window and screen coordinates. Each input function does nothing when the
 * widget has no window handle.
 */
#include "queuedinput.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace queuedinput {

namespace {

using Async = QWindowSystemInterface::AsynchronousDelivery;

// The widget's middle in the coordinates of its top-level QWindow, and on
// the screen.
bool place(QWidget *widget, QWindow **window, QPointF *local, QPointF *global)
{
    // A null widget, or one whose top-level has no window handle yet (not shown), makes place
    // return false.
    QWidget *top = widget ? widget->window() : nullptr;
    *window = top ? top->windowHandle() : nullptr;
    if (!*window)
        return false;
    const QPoint middle = widget->rect().center();
    *local = widget->mapTo(top, middle);
    *global = widget->mapToGlobal(middle);
    return true;
}

} // namespace

void click(QWidget *widget)
{
    QWindow *window = nullptr;
    QPointF local, global;
    if (!place(widget, &window, &local, &global))
        return;
    QWindowSystemInterface::handleMouseEvent<Async>(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                    QEvent::MouseButtonPress);
    // After the release no button is held, but the left button is named as the one that changed.
    QWindowSystemInterface::handleMouseEvent<Async>(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                    QEvent::MouseButtonRelease);
}

// The wheel event has no pixel delta. Its angle delta is vertical: for example, steps 2 gives 240
// and steps -1 gives -120. Unlike click and key, it is not given the Async template argument.
void wheel(QWidget *widget, int steps)
{
    QWindow *window = nullptr;
    QPointF local, global;
    if (!place(widget, &window, &local, &global))
        return;
    // One notch is 120 eighths of a degree.
    QWindowSystemInterface::handleWheelEvent(window, local, global, QPoint(), QPoint(0, 120 * steps));
}

void key(QWidget *widget, int key)
{
    QWindow *window = nullptr;
    QPointF local, global;
    if (!place(widget, &window, &local, &global))
        return;
    // Key events are addressed to the window, not to a position; Qt hands them to the window's
    // focus widget.
    QWindowSystemInterface::handleKeyEvent<Async>(window, QEvent::KeyPress, key, Qt::NoModifier);
    QWindowSystemInterface::handleKeyEvent<Async>(window, QEvent::KeyRelease, key, Qt::NoModifier);
}

int pending()
{
    return QWindowSystemInterface::windowSystemEventsQueued();
}

void deliver()
{
    // The wake-up makes a dispatcher that is waiting notice the queued window-system events.
    // processEvents with AllEvents then delivers them, user input included.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace queuedinput
