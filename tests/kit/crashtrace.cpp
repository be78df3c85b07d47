// Linked into every test program (zvr_add_test): a program that aborts says
// in which test function, with a short stack, and ends at once.
//
// QtTest catches a crash (SIGSEGV, SIGBUS, SIGFPE, ...), names the test
// function in its "Received signal" line and aborts. Before that it would
// run a debugger on the program to print every thread's stack with its
// variables, which takes as long as the stack is deep, minutes on an
// overflowed one, past the test's time-out: the tests switch that off
// (QTEST_DISABLE_STACK_DUMP, set by zvr_add_test). SIGABRT QtTest leaves
// alone, so an abort of any kind (a failed assertion, an exception nothing
// caught, a heap the C library found broken, QtTest's own after a crash)
// comes here: the test function and its data row, then the innermost frames
// of the aborting thread's stack, in one bounded pass that reads no debug
// information. The program's own frames show as offsets (addr2line -f -C -e
// <program> <offset> names them), those in libraries by their mangled names.
//
// A sanitizer ends the program after its own report and stack with a status
// of 1, as a failed check does. Within a test function the program names the
// function here and ends by SIGABRT instead, so that CTest shows a crash.
//
// A program that hangs ends itself the same way shortly before CTest's
// time-out (ZVR_TEST_TIME_LIMIT, in seconds, set by zvr_add_test), first
// saying "Timed out in test function <function>(<row>)": ended by CTest, it
// would say nothing of where it was, and QtTest's own time-out counts one
// function only, so it can't fire before CTest's, which counts the whole
// program. The stack that follows is the main thread's, where the test
// functions run.
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int most_frames = 48;

void say(const char *text)
{
    if (text)
        (void)!write(STDERR_FILENO, text, std::strlen(text));
}

// "<what> in test function <function>(<row>)", or "<what>" outside them.
// Reads QtTest's current names only: nothing here may take a lock or
// allocate, the abort may have come from inside malloc.
bool say_where(const char *what)
{
    say(what);
    const char *function = QTest::currentTestFunction();
    if (function) {
        say(" in test function ");
        say(function);
        say("(");
        say(QTest::currentDataTag());
        say(")");
    }
    return function != nullptr;
}

void on_abort(int)
{
    say("\n");
    say_where("Aborted");
    say("\nThe aborting thread's stack, innermost first:\n");
    void *frames[most_frames];
    backtrace_symbols_fd(frames, backtrace(frames, most_frames), STDERR_FILENO);
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

// Made before the time is up: the handler only writes it.
char deadline_text[160];

void on_deadline(int)
{
    say("\n");
    say_where("Timed out");
    say(deadline_text);
    on_abort(SIGABRT);
}

// Seconds since this process started (before an exec too: ZvrTestRest.sh
// runs the program in its own place, and CTest counts from the start of
// that shell), or -1 where the system does not say.
double seconds_since_start()
{
    FILE *stat = std::fopen("/proc/self/stat", "r");
    if (!stat)
        return -1;
    char text[1024];
    const size_t got = std::fread(text, 1, sizeof text - 1, stat);
    std::fclose(stat);
    text[got] = 0;
    // The name in parentheses may hold spaces; the fields after it don't.
    // The start time is the 22nd field, the 20th after the name.
    const char *field = std::strrchr(text, ')');
    for (int n = 0; field && n < 20; ++n)
        field = std::strchr(field + 1, ' ');
    timespec now;
    if (!field || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    const double started = std::strtod(field + 1, nullptr) / double(sysconf(_SC_CLK_TCK));
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9 - started;
}

// Sets the alarm for the main thread, a few seconds before CTest would end
// the program: the report must be out by then, stack and all.
void arm_deadline()
{
    const char *limit_text = std::getenv("ZVR_TEST_TIME_LIMIT");
    const double limit = limit_text ? std::strtod(limit_text, nullptr) : 0;
    if (limit <= 0)
        return;
    const double deadline = limit - std::max(5.0, limit / 20);
    const double left = std::max(1.0, deadline - std::max(0.0, seconds_since_start()));
    std::snprintf(deadline_text, sizeof deadline_text,
                  ", %.0f s after the program started; its time limit is %.0f s\n", deadline, limit);

    struct sigaction action = {};
    action.sa_handler = on_deadline;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    sigevent event = {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = SIGALRM;
    event._sigev_un._tid = pid_t(syscall(SYS_gettid));
    timer_t timer;
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0)
        return;
    itimerspec when = {};
    when.it_value.tv_sec = time_t(left);
    when.it_value.tv_nsec = long((left - double(time_t(left))) * 1e9);
    timer_settime(timer, 0, &when, nullptr);
}

void on_sanitizer_death()
{
    // Outside the test functions (the leak check at exit, a child process
    // that runs no tests) the report says all there is.
    if (!QTest::currentTestFunction())
        return;
    say("\n");
    say_where("Ended by the sanitizer");
    say("\n");
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

// g++ links one runtime library per sanitizer (libasan, libubsan), each
// with its own way out and its own callback; clang links one into the
// program, found with the program's own symbols.
int tell_sanitizer(dl_phdr_info *library, size_t, void *)
{
    const bool program = !library->dlpi_name[0];
    if (!program && !std::strstr(library->dlpi_name, "san.so"))
        return 0;
    void *handle = dlopen(program ? nullptr : library->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return 0;
    using SetCallback = void (*)(void (*)());
    if (auto set = reinterpret_cast<SetCallback>(dlsym(handle, "__sanitizer_set_death_callback")))
        set(on_sanitizer_death);
    dlclose(handle);
    return 0;
}

struct AbortTrace
{
    AbortTrace()
    {
        // The first backtrace() loads the unwinder, which allocates: done
        // here, not in the handler.
        void *frame[1];
        backtrace(frame, 1);
        struct sigaction action = {};
        action.sa_handler = on_abort;
        // On the alternate stack QtTest sets up for a stack overflow, when
        // the abort comes from its handler of the overflow.
        action.sa_flags = SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(SIGABRT, &action, nullptr);
        dl_iterate_phdr(tell_sanitizer, nullptr);
        arm_deadline();
    }
} abort_trace;

} // namespace
