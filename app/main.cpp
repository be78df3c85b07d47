#include "appglobals.h"
#include "core.h"
#include "kinstancegate.h"
#include "messagehandler.h"
#include "startrect.h"

#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

int main(int argc, char *argv[])
{
    const CommandLine line = parse_command_line(argc, argv);
    service_mode = line.service;
    if (line.log)
        qInstallMessageHandler(message_handler);

    QApplication *app = new QApplication(argc, argv);
    register_resources();
    const QString folder = QCoreApplication::applicationDirPath();
    QCoreApplication::addLibraryPath(folder + QStringLiteral("/plugins"));

    QTranslator *core_translator = new QTranslator();
    if (!core_translator->load(folder + QStringLiteral("/translations/ru/core_ru")))
        qDebug() << "failed to load translation for core";
    QTranslator *qt_translator = new QTranslator();
    if (!qt_translator->load(folder + QStringLiteral("/translations/ru/qt_ru")))
        qDebug() << "failed to load translation for qt";
    QCoreApplication::installTranslator(core_translator);
    QCoreApplication::installTranslator(qt_translator);

    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect start = start_rect(screen ? screen->availableGeometry() : QRect(0, 0, 1200, 700));

    core *window = new core(start, nullptr);
    set_header_style_sheet(window);
    window->setGeometry(start);
    window->show();

    int result = 0;
    if (acquire_instance(QStringLiteral("ZVR_Config"), window)) {
        QTimer::singleShot(500, window, &core::finalInit);
        result = app->exec();
        release_instance();
    }

    delete window;
    delete core_translator;
    delete qt_translator;
    delete app;
    return result;
}
