#ifndef KINPUTGUARD_H
#define KINPUTGUARD_H

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps what a user clicks, types or scrolls away from one window while the
// window runs an operation, and lets none of it act afterwards.
//
// The operations keep the window painted by processing events. Where they
// exclude user input, Qt does not drop that input: it stays queued and is
// delivered at the next ordinary event processing, which is after the window
// has enabled its buttons again, so a click on a greyed-out "Write device"
// would start a write once the read is over. Where they take every event,
// the input would act in the middle of the operation.
//
// While held, an application-wide filter drops every input event aimed at
// the window, its widgets or its tab bar; release() first lets whatever
// input is still queued reach that filter. Other windows keep their input,
// so a message box that the operation opens can still be answered. Paint
// events, timers and queued calls pass as before.
class KInputGuard : public QObject
{
    Q_OBJECT
public:
    explicit KInputGuard(QWidget *window, QObject *parent = nullptr);
    ~KInputGuard() override;

    void hold();
    void release();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the event is one a user gives: a click, a key, a wheel turn, a
    // touch, a context menu request, a shortcut or a drop.
    static bool is_user_input(const QEvent *event);
    bool aimed_at_window(QObject *watched) const;

    QPointer<QWidget> window;
    bool held = false;
};

#endif // KINPUTGUARD_H
