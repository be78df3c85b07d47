// A program whose thread is still on its way out when the program ends:
//
//   exit_scene monitor-late  a presence monitor is deleted just before the end
//   exit_scene thread-late   a QThread without an event loop (as QtTest's
//                            watchdog) ends just before the end
//
// QThread::wait() returns as soon as the thread has left its work, but the
// thread gives back its reference to Qt's per-thread data only later, in the
// destructor of a thread-specific key of Qt's, on its way out. When the
// program exits Qt deletes that key; a thread that reaches its key
// destructors after that skips Qt's, and the data is never freed: the leak
// checker of the sanitizer build reports it.
//
// Here the thread is held at its C++ thread-local destructors (they run
// before the key destructors) until Qt has deleted its key, two seconds at
// the most; once the thread is gone the leak checker looks. The scene says
// whether the thread was past that hold when Qt deleted its key, not whether
// it had ended: a monitor's delete waits until its thread has given back
// Qt's data, and the thread's last steps after that may come later still,
// harmlessly, on a busy machine. Whether the exit's own check comes before
// or after Qt deletes its key depends on the order in which the libraries
// are finalised, so the scene runs one itself.
// tst_exitleaks runs the scene built alone (exit_scene) and with what every
// test program links (exit_scene_kit).
#include "kserialmonitor.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto hold_limit = std::chrono::seconds(2);
constexpr auto end_limit = std::chrono::seconds(30);

// Atomics and polls only: the last of this runs at exit, after the program's
// own static objects are gone.
std::atomic<int> qt_key{-1};
std::atomic<pid_t> held_thread{0};
std::atomic<bool> key_deleted{false};
std::atomic<bool> past_hold{false};

bool thread_gone(pid_t tid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d", int(tid));
    return access(path, F_OK) != 0;
}

struct HeldExit
{
    void arm() { held_thread = gettid(); }
    ~HeldExit()
    {
        if (held_thread != gettid())
            return;
        const auto until = Clock::now() + hold_limit;
        while (!key_deleted && Clock::now() < until)
            usleep(1000);
        past_hold = true;
    }
};
thread_local HeldExit held_exit;

class ArmedThread : public QThread
{
protected:
    void run() override { held_exit.arm(); }
};

void monitor_late(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QThread *const main_thread = QThread::currentThread();
    auto *monitor = new KSerialMonitor([main_thread] {
        if (QThread::currentThread() != main_thread)
            held_exit.arm();
        return QList<KSerialMonitor::Port>{};
    });
    // The first tick has asked for the ports in the monitor thread.
    QEventLoop loop;
    QObject::connect(monitor, &KSerialMonitor::beat, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    delete monitor;
}

void thread_late()
{
    auto *thread = new ArmedThread;
    thread->start();
    thread->wait();
    delete thread;
}

} // namespace

// Qt's key for its per-thread data is the one whose destructor is Qt's.
extern "C" int pthread_key_create(pthread_key_t *key, void (*destructor)(void *))
{
    static const auto real = reinterpret_cast<int (*)(pthread_key_t *, void (*)(void *))>(
        dlsym(RTLD_NEXT, "pthread_key_create"));
    const int result = real(key, destructor);
    Dl_info info;
    if (result == 0 && destructor && dladdr(reinterpret_cast<void *>(destructor), &info) && info.dli_fname
        && std::strstr(info.dli_fname, "libQt5Core"))
        qt_key = int(*key);
    return result;
}

// Qt deletes its key at exit: the held thread, if still there, goes on; once
// it is gone the leak checker looks.
extern "C" int pthread_key_delete(pthread_key_t key)
{
    static const auto real = reinterpret_cast<int (*)(pthread_key_t)>(dlsym(RTLD_NEXT, "pthread_key_delete"));
    const int result = real(key);
    const pid_t tid = held_thread;
    if (int(key) != qt_key || tid == 0)
        return result;
    if (past_hold)
        std::fputs("exit_scene: the thread was past its hold before Qt deleted its key\n", stderr);
    else
        std::fputs("exit_scene: the thread was still held when Qt deleted its key\n", stderr);
    key_deleted = true;
    const auto until = Clock::now() + end_limit;
    while (!thread_gone(tid) && Clock::now() < until)
        usleep(1000);
#ifdef __SANITIZE_ADDRESS__
    __lsan_do_recoverable_leak_check();
#endif
    return result;
}

int main(int argc, char **argv)
{
    const char *scene = argc > 1 ? argv[1] : "";
    if (std::strcmp(scene, "monitor-late") == 0)
        monitor_late(argc, argv);
    else if (std::strcmp(scene, "thread-late") == 0)
        thread_late();
    else
        return 2;
    return 0;
}
