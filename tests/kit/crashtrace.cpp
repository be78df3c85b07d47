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
#include <QtTest>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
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
    }
} abort_trace;

} // namespace
