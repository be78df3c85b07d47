/*
 * Prepares the application's resources, plug-ins and translations, then builds and shows the main
 * window in a rectangle fitted to the primary screen.
 */
#include "programstart.h"

#include "appglobals.h"
#include "core.h"
#include "startrect.h"

#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QTranslator>

namespace {

void install_translation(const QString &file, const char *what)
{
    // Parented to the application, so it is deleted along with it.
    auto translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file))
        qDebug() << "failed to load translation for" << what;
    // Installed even when loading failed; an empty translator just passes text through unchanged.
    QCoreApplication::installTranslator(translator);
}

} // namespace

core *start_program()
{
    register_resources();
    const QString folder = QCoreApplication::applicationDirPath();
    QCoreApplication::addLibraryPath(folder + QStringLiteral("/plugins"));
    install_translation(folder + QStringLiteral("/translations/ru/core_ru"), "core");
    install_translation(folder + QStringLiteral("/translations/ru/qt_ru"), "qt");

    QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1200 x 700 area at the origin stands in.
    const QRect start = start_rect(screen ? screen->availableGeometry() : QRect(0, 0, 1200, 700));
    auto window = new core(start, nullptr);
    // The style is applied before setGeometry and show, so the window's first paint uses it.
    set_header_style_sheet(window);
    window->setGeometry(start);
    window->show();
    return window;
}
