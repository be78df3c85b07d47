// A screenshot aid, not part of the program: starts the configurator's window
// as the program does (its single-instance gate aside) and, once the
// catalogue is loaded, opens one model's page offline as a user would, by
// unfolding its group and clicking its tile. It runs from a folder laid out
// like the program's (scripts/screenshot.sh makes one), so it finds the
// plug-ins, translations and settings there.
//   show_page [model name] [tab index]
// Without a model name it shows the catalogue; an unknown name lists the
// models on standard error and ends with 1. Once the catalogue or the page is
// on the display, drawn in full, it prints "show_page: shown" on standard
// output: the screenshot script takes its picture then, and not while the
// loading window or a half-built page is up.
#include "core.h"
#include "kabstractdevicetile.h"
#include "kdevice.h"
#include "programstart.h"

#include <QApplication>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

KAbstractDeviceTile *find_model_tile(core *window, const QString &model, QStringList *all)
{
    for (KAbstractDeviceTile *group : qAsConst(window->group_tiles)) {
        for (KAbstractDeviceTile *tile : group->children()) {
            *all << tile->model;
            if (tile->model == model)
                return tile;
        }
    }
    return nullptr;
}

// Says so once the window is on the display with everything drawn. Drawing
// waits for the display to show the window (a window not yet exposed is not
// drawn at all); then the window is drawn in full at once, and a read of one
// pixel from the display returns only after the X server has carried out
// every drawing request sent before it.
void announce_when_shown(core *window)
{
    auto poll = new QTimer(window);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll] {
        QWindow *handle = window->windowHandle();
        if (!handle || !handle->isExposed())
            return;
        poll->stop();
        QCoreApplication::sendPostedEvents(); // layouts still to be done
        window->repaint();
        if (QScreen *screen = handle->screen())
            screen->grabWindow(window->winId(), 0, 0, 1, 1);
        std::printf("show_page: shown\n");
        std::fflush(stdout);
    });
    poll->start();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString model = args.value(0);
    const int tab = args.value(1, QStringLiteral("-1")).toInt();

    const std::unique_ptr<core> owner(start_program());
    core &window = *owner;

    int result = 0;
    QTimer::singleShot(500, &window, [&window, &model, tab, &result] {
        window.finalInit();
        if (model.isEmpty()) {
            announce_when_shown(&window);
            return;
        }
        QStringList all;
        KAbstractDeviceTile *tile = find_model_tile(&window, model, &all);
        if (!tile) {
            std::fprintf(stderr, "show_page: no model \"%s\"; the models are:\n%s\n",
                         qPrintable(model), qPrintable(all.join(QLatin1Char('\n'))));
            result = 1;
            QCoreApplication::exit(1);
            return;
        }
        if (!tile->mother->expanded())
            tile->mother->toggle_children();
        window.tile_clicked(tile);
        KDevice *device = window.current_device;
        if (device && device->tab_bar && tab >= 0)
            device->tab_bar->setCurrentIndex(tab);
        announce_when_shown(&window);
    });
    const int loop = app.exec();
    return result ? result : loop;
}
