// Linked into every test program (zvr_add_test): the program ends only once
// its other threads have ended.
//
// QtTest runs a watchdog thread beside the test functions and ends it when
// they are done. QThread::wait() returns before such a thread has given back
// Qt's per-thread data, which it does on its way out, in the destructor of a
// thread-specific key of Qt's. Qt deletes that key when the program exits; a
// thread that gets there only afterwards (a busy machine delays it) keeps
// the data for good, and the leak checker of the sanitizer build reports it.
// The program's own static objects are destroyed at exit before Qt's library
// is finalised, so the wait is the destructor of one.
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <unistd.h>

namespace {

// Far beyond the moment a thread needs for its way out, even on a loaded
// machine; a thread that never ends is said so, and the exit goes on.
constexpr auto wait_limit = std::chrono::seconds(20);

int other_threads()
{
    DIR *tasks = opendir("/proc/self/task");
    if (!tasks)
        return 0;
    int count = 0;
    while (const dirent *entry = readdir(tasks)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    closedir(tasks);
    return count - 1;
}

struct ThreadsEndedAtExit
{
    ~ThreadsEndedAtExit()
    {
        const auto until = std::chrono::steady_clock::now() + wait_limit;
        while (other_threads() > 0 && std::chrono::steady_clock::now() < until)
            usleep(1000);
        if (const int left = other_threads())
            std::fprintf(stderr, "%d other thread(s) still run at exit\n", left);
    }
} threads_ended_at_exit;

} // namespace
