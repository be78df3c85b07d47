#include "kabstractmonitor.h"

#include <QThread>
#include <QTimer>

namespace {
constexpr int tick_interval_ms = 500;
}

KAbstractMonitor::KAbstractMonitor()
    : thread(new QThread)
{
    moveToThread(thread);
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
