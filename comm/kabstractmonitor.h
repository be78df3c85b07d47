#ifndef KABSTRACTMONITOR_H
#define KABSTRACTMONITOR_H

#include <QObject>
#include <QSemaphore>
#include <atomic>

class QThread;
class QTimer;

// Watches, from a thread of its own, whether the thing behind a transport is
// there. Every 500 ms it asks search() (while absent) or check() (while
// present) and emits exactly one of found(), lost() or beat(). Receivers in
// other threads get the signals queued.
//
// Create it without a parent: it lives in its own thread. A derived monitor
// calls start() at the end of its constructor and stop() first thing in its
// destructor, so no tick reaches search() or check() while its members are
// being destroyed.
class KAbstractMonitor : public QObject
{
    Q_OBJECT
public:
    KAbstractMonitor();
    ~KAbstractMonitor() override;

    // Asked on a tick while the thing is absent: is it there now?
    virtual bool search() = 0;
    // Asked on a tick while the thing is present: is it still there?
    virtual bool check() = 0;

signals:
    void found();
    void lost();
    void beat();

public slots:
    void initialize();
    void tick();

protected:
    // Starts the thread, with the creating thread's priority.
    void start();
    // Stops the timer in the monitor thread, ends the thread and waits for
    // it. Returns once no tick is running or will run and the thread has
    // given back Qt's per-thread data. Safe to call twice.
    void stop();

private:
    QTimer *timer = nullptr;
    QThread *thread = nullptr;
    bool present = false;
    bool was_present = false;
    std::atomic<bool> stopping{false};
    // Released by the monitor thread at the end of its way out; watched once
    // the thread has started.
    QSemaphore exit_passed;
    std::atomic<bool> exit_watched{false};
};

#endif // KABSTRACTMONITOR_H
