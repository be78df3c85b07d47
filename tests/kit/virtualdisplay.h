#ifndef VIRTUALDISPLAY_H
#define VIRTUALDISPLAY_H

#include <QSize>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// A display server of its own for a window test that must see the window as
// a user does. The offscreen platform lays a window out with fonts of its
// own (twelve points, where a desktop without settings of its own gives the
// X11 platform nine), and a page that keeps its arrangement at one font size
// may not at the other; the test then runs on the X11 platform against a
// virtual X server (Xvfb, which scripts/deps.sh installs), started before the
// application exists:
//     int main(int argc, char **argv)
//     {
//         VirtualDisplay display;
//         if (!display.start(QSize(1280, 1024))) ...
//         QApplication app(argc, argv);
// The server picks a free display number itself, so tests can start their
// own side by side; it ends with this object, or with the test program
// should that end first (a crash included).
//
// The window runs as Qt runs without GL: where the display offers GLX, Qt's
// X11 platform would load the machine's GL driver for its GL integration,
// which no widget of the program uses, and a test would then depend on that
// driver. Mesa's software driver, for one, leaks a block that the leak
// checker finds at exit, and it is unloaded by then, so nothing can name it.
class VirtualDisplay
{
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // Starts the server with one screen of that size and points DISPLAY and
    // QT_QPA_PLATFORM at it; false, with the reason in error(), when it does
    // not come up within limit_ms.
    bool start(const QSize &screen, int limit_ms = 60000);
    QString error() const { return reason; }

    // The GL drivers this process has loaded (their files): none while a
    // window shown on this display runs as it should.
    static QStringList loaded_gl_drivers();

private:
    pid_t server = -1;
    QString reason;
};

#endif // VIRTUALDISPLAY_H
