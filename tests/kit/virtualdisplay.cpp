/*
 * Forks and runs Xvfb, reads the display number it reports through a pipe within a time limit,
 * then points the process's environment at that display so an application made afterwards connects
 * to it. The destructor ends the server; loaded_gl_drivers() scans the process's own memory map.
 */
#include "virtualdisplay.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

VirtualDisplay::~VirtualDisplay()
{
    // server stays -1 when start() never ran and is negative when fork failed, so only a real
    // child is signalled; waitpid then reaps it.
    if (server <= 0)
        return;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

bool VirtualDisplay::start(const QSize &screen, int limit_ms)
{
    // The server writes the number of the display it took, and a new line,
    // to this pipe once it accepts connections.
    int ready[2];
    // Both ends are close-on-exec, so no other descriptor of the pipe reaches the server, and the
    // read end meets end-of-file once the child's copy closes.
    if (pipe2(ready, O_CLOEXEC) != 0) {
        reason = QStringLiteral("no pipe for the display server: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    // The screen's size at 24-bit depth: QSize(1280, 1024) gives "1280x1024x24".
    const QByteArray geometry = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()).toLatin1();
    const pid_t parent = getpid();
    server = fork();
    if (server == 0) {
        // The server goes with the test program, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have ended before prctl took effect, and then no death signal would ever
        // come, so the child gives up.
        if (getppid() != parent)
            _exit(127);
        dup2(ready[1], 3); // without close-on-exec
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", geometry.constData(), "-nolisten",
               "tcp", "-noreset", static_cast<char *>(nullptr));
        // Reached only when execlp fails, such as Xvfb missing from the PATH; the parent then sees
        // the pipe close with nothing written.
        _exit(127);
    }
    // The parent drops its write end so that, once the child's copy closes, read reports
    // end-of-file instead of blocking.
    close(ready[1]);
    if (server < 0) {
        close(ready[0]);
        reason = QStringLiteral("unable to start Xvfb: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }

    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (!number.endsWith('\n')) {
        const qint64 left = limit_ms - clock.elapsed();
        pollfd wait_for{ready[0], POLLIN, 0};
        // The time left is recomputed each pass, so partial reads share one limit; once it is
        // spent poll is skipped and a seen of 0 reports the time-out.
        const int seen = left > 0 ? poll(&wait_for, 1, int(left)) : 0;
        if (seen < 0 && errno == EINTR)
            continue;
        char bytes[16];
        const ssize_t got = seen > 0 ? read(ready[0], bytes, sizeof bytes) : 0;
        // A got of 0 after seen > 0 means the pipe closed before a full line came; a poll error
        // other than EINTR also takes the second message.
        if (got <= 0) {
            close(ready[0]);
            reason = seen == 0 ? QStringLiteral("Xvfb did not start within %1 ms").arg(limit_ms)
                               : QStringLiteral("Xvfb ended before it took a display (is it installed? "
                                                "scripts/deps.sh installs it)");
            return false;
        }
        number.append(bytes, int(got));
    }
    close(ready[0]);
    // Xvfb writes the bare number and a new line, such as "99\n", which gives DISPLAY ":99".
    const QByteArray display = ':' + number.trimmed();
    setenv("DISPLAY", display.constData(), 1);
    // These take effect only because they are set before the application exists, which reads them
    // to pick its platform.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    return true;
}

QStringList VirtualDisplay::loaded_gl_drivers()
{
    // A driver is a Mesa DRI module, a GL vendor library that the GL
    // dispatcher loads on first use, or Qt's own GL integration plug-in.
    static const QRegularExpression driver(
        QStringLiteral("/(dri|xcbglintegrations)/[^/]+$|/lib(GLX|EGL)_[^/]+$"));
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("(unable to read /proc/self/maps: %1)").arg(maps.errorString())};
    QStringList found;
    // A maps line ends in the mapped file's path when there is one, starting at its first '/';
    // anonymous mappings have none and are skipped, and a library mapped in several segments is
    // listed once.
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int at = line.indexOf('/');
        const QString file = at < 0 ? QString() : QString::fromLocal8Bit(line.mid(at));
        if (!file.isEmpty() && driver.match(file).hasMatch() && !found.contains(file))
            found << file;
    }
    return found;
}
