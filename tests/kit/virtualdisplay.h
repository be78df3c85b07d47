#ifndef VIRTUALDISPLAY_H
#define VIRTUALDISPLAY_H

#include <QSize>
#include <QString>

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

private:
    pid_t server = -1;
    QString reason;
};

#endif // VIRTUALDISPLAY_H
