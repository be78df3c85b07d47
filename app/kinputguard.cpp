#include "kinputguard.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

KInputGuard::KInputGuard(QWidget *window, QObject *parent)
    : QObject(parent)
    , window(window)
{
}

KInputGuard::~KInputGuard()
{
    if (held)
        QCoreApplication::instance()->removeEventFilter(this);
}

void KInputGuard::hold()
{
    if (held)
        return;
    held = true;
    QCoreApplication::instance()->installEventFilter(this);
}

void KInputGuard::release()
{
    if (!held)
        return;
    // Input given meanwhile that an event loop of the operation left queued
    // comes out now, into the filter, and not once the caller has given the
    // controls back. The event dispatcher hands on the window system's queue
    // only in a round that follows a wake-up: the operation's own rounds have
    // used up the one that came with the input, and a round without one
    // would leave the input queued until anything else wakes the
    // application, when the controls take it again.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    held = false;
    QCoreApplication::instance()->removeEventFilter(this);
}

bool KInputGuard::is_user_input(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

bool KInputGuard::aimed_at_window(QObject *watched) const
{
    if (!window)
        return false;
    // Input from the window system reaches the window's QWindow first, then
    // the widget under the cursor or with the focus; an event sent to a
    // widget directly skips the first step.
    if (watched->isWidgetType())
        return static_cast<QWidget *>(watched)->window() == window;
    if (watched->isWindowType())
        return watched == window->windowHandle();
    return false;
}

bool KInputGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (held && is_user_input(event) && aimed_at_window(watched))
        return true;
    return QObject::eventFilter(watched, event);
}
