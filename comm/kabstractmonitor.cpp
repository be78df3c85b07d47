#include "kabstractmonitor.h"

#include <QThread>
#include <QTimer>

#include <pthread.h>

namespace {
constexpr int tick_interval_ms = 500;

// QThread::wait() returns once the thread has left its event loop, but the
// thread gives back its reference to Qt's per-thread data only on its way
// out, in the destructor of a thread-specific key of Qt's. Qt deletes that
// key when the program exits; a monitor thread that gets there only
// afterwards (a busy machine delays it) skips Qt's destructor and the data
// is never freed. So the monitor thread also holds a key of ours: its
// destructor asks to be called once more, and that second call comes after
// every destructor of the first round, Qt's included.
thread_local bool exit_rearmed = false;

void thread_through(void *semaphore);

pthread_key_t exit_key()
{
    static const pthread_key_t key = [] {
        pthread_key_t created;
        pthread_key_create(&created, thread_through);
        return created;
    }();
    return key;
}

void thread_through(void *semaphore)
{
    if (!exit_rearmed) {
        exit_rearmed = true;
        pthread_setspecific(exit_key(), semaphore);
        return;
    }
    static_cast<QSemaphore *>(semaphore)->release();
}
} // namespace

KAbstractMonitor::KAbstractMonitor()
    : thread(new QThread)
{
    moveToThread(thread);
    connect(thread, &QThread::started, this, [this] {
        pthread_setspecific(exit_key(), &exit_passed);
        exit_watched = true;
    }, Qt::DirectConnection);
    connect(thread, &QThread::started, this, &KAbstractMonitor::initialize);
    // The timer belongs to the monitor thread, and a timer may only be
    // stopped by its own thread: it goes as that thread finishes.
    connect(thread, &QThread::finished, this, [this] {
        delete timer;
        timer = nullptr;
    }, Qt::DirectConnection);
}

KAbstractMonitor::~KAbstractMonitor()
{
    stop();
}

void KAbstractMonitor::start()
{
    if (thread && !stopping)
        thread->start(QThread::InheritPriority);
}

void KAbstractMonitor::stop()
{
    if (!thread)
        return;
    stopping = true;
    thread->quit();
    thread->wait();
    if (exit_watched)
        exit_passed.acquire();
    delete thread;
    thread = nullptr;
}

void KAbstractMonitor::initialize()
{
    timer = new QTimer;
    timer->setInterval(tick_interval_ms);
    connect(timer, &QTimer::timeout, this, &KAbstractMonitor::tick);
    timer->start();
}

void KAbstractMonitor::tick()
{
    if (stopping)
        return;
    present = present ? check() : search();
    if (present && !was_present)
        emit found();
    else if (!present && was_present)
        emit lost();
    else
        emit beat();
    was_present = present;
}
