/*
 * Starts the program once per session: it reads the flags, builds the application and main window,
 * then runs the event loop only when the instance gate admits it.
 */
#include "appglobals.h"
#include "core.h"
#include "kinstancegate.h"
#include "messagehandler.h"
#include "programstart.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    // Flags are read before QApplication exists, so logging catches its messages.
    const CommandLine line = parse_command_line(argc, argv);
    service_mode = line.service;
    if (line.log)
        qInstallMessageHandler(message_handler);

    QApplication *app = new QApplication(argc, argv);
    core *window = start_program();

    int result = 0;
    if (acquire_instance(QStringLiteral("ZVR_Config"), window)) {
        // Runs once, half a second after the event loop starts.
        QTimer::singleShot(500, window, &core::finalInit);
        result = app->exec();
        release_instance();
    }

    // The window goes before the application it belongs to.
    delete window;
    delete app;
    return result;
}
