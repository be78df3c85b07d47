/*
 * start lays out the test program's folder: the plugins link, no settings file, and the
 * translations. It then makes the core window at the rect start_rect picks for the screen, shows
 * it, waits until it is exposed and runs finalInit. Last, it checks that device lines loaded and
 * that the Exit button's text fits the language asked for. The MessageBoxAnswerer is made before
 * the window so that boxes shown during start-up are answered. open and back drive the window with
 * mouse clicks and settle after each.
 */
#include "programwindow.h"

#include "appglobals.h"
#include "core.h"
#include "kabstractdevicetile.h"
#include "kdevice.h"
#include "startrect.h"
#include "ui_core.h"

#include <QCoreApplication>
#include <QFile>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

ProgramWindow::ProgramWindow() = default;

ProgramWindow::~ProgramWindow()
{
    delete window;
}

bool ProgramWindow::start(const QString &plugin_folder, const QString &translations_folder,
                          bool english, const QSize &screen, QString *error)
{
    const QString folder = QCoreApplication::applicationDirPath();
    // Removes a link left by an earlier run, since QFile::link fails when the link name already
    // exists.
    QFile::remove(folder + QStringLiteral("/plugins"));
    if (!QFile::link(plugin_folder, folder + QStringLiteral("/plugins"))) {
        *error = QStringLiteral("unable to link %1 into %2").arg(plugin_folder, folder);
        return false;
    }
    QFile::remove(folder + QStringLiteral("/zvrcfg.ini"));
    register_resources();
    if (!translations.install(folder, translations_folder, !english, error))
        return false;

    boxes = std::make_unique<MessageBoxAnswerer>();
    const QRect start = start_rect(QRect(QPoint(0, 0), screen));
    core::Links links;
    // An unset port source becomes one that lists no ports.
    links.serial_ports = serial_ports ? serial_ports : [] { return QList<KSerialMonitor::Port>(); };
    window = new core(start, nullptr, links);
    set_header_style_sheet(window);
    window->setGeometry(start);
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        *error = QStringLiteral("the window does not show");
        return false;
    }
    window->finalInit();
    if (window->devices.isEmpty()) {
        *error = QStringLiteral("no device line was loaded from %1").arg(plugin_folder);
        return false;
    }
    // Passes when English is asked and the text is Exit, or Russian is asked and the text is
    // anything else.
    if ((window->ui->exit_btn->text() == QLatin1String("Exit")) != english) {
        *error = QStringLiteral("the window speaks the other language: \"%1\"")
                     .arg(window->ui->exit_btn->text());
        return false;
    }
    settle();
    return true;
}

void ProgramWindow::settle()
{
    // Four rounds, because each round's layouts can post the requests for the next level down.
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

KDevice *ProgramWindow::open(const QString &model)
{
    for (KAbstractDeviceTile *group : qAsConst(window->group_tiles)) {
        for (KAbstractDeviceTile *tile : group->children()) {
            if (tile->model != model)
                continue;
            // A collapsed group is unfolded first so that its tile can be reached by a click.
            if (!group->expanded())
                QTest::mouseClick(group, Qt::LeftButton);
            QTest::mouseClick(tile, Qt::LeftButton);
            settle();
            KDevice *device = window->current_device;
            // Null unless the click made a current device whose page is the workspace's shown
            // widget and which has a tab bar.
            if (!device || window->ui->workspace->currentWidget() != device->page || !device->tab_bar)
                return nullptr;
            return device;
        }
    }
    // Also null when no tile in any group has the model.
    return nullptr;
}

bool ProgramWindow::back()
{
    QTest::mouseClick(window->ui->back_btn, Qt::LeftButton);
    settle();
    return window->ui->workspace->currentWidget() == window->ui->showcase;
}
