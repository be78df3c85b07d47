#ifndef PROGRAMWINDOW_H
#define PROGRAMWINDOW_H

#include "kserialmonitor.h"
#include "messageboxanswerer.h"
#include "programtranslations.h"

#include <QRect>
#include <QString>
#include <memory>

class core;
class KDevice;

// The program's window as a user meets it, with every plug-in the build
// made. The test program's folder is laid out as the program's: plugins/
// links to the build's plug-in folder, translations/ru holds a fresh copy of
// the built translations unless the test runs in English, and there is no
// settings file. The window then opens as the program opens it on a screen
// of the given size, with the header's style, and finishes its start-up;
// message boxes are answered meanwhile. The machine's own serial ports stay
// out of it: a change of their list would refill the catalogue's port
// chooser while a test measures, and they differ from machine to machine. A
// test that needs ports lists its own in serial_ports before start.
//     ProgramWindow program;
//     QString error;
//     QVERIFY2(program.start(PLUGIN_FOLDER, TRANSLATIONS_FOLDER, ENGLISH,
//                            QSize(1024, 768), &error), qPrintable(error));
//     KDevice *page = program.open(QStringLiteral("ZVR-460-102"));
class ProgramWindow
{
public:
    ProgramWindow();
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow &) = delete;
    ProgramWindow &operator=(const ProgramWindow &) = delete;

    // False, with the reason in *error, when the folder can't be laid out or
    // the window doesn't come up in the language asked for.
    bool start(const QString &plugin_folder, const QString &translations_folder, bool english,
               const QSize &screen, QString *error);

    // Runs the layouts requested meanwhile, which are done from posted
    // requests one level at a time.
    void settle();
    // The model's page opened from the catalogue as a user opens it (its
    // group unfolded, its tile clicked), or null when it doesn't show.
    KDevice *open(const QString &model);
    // Back to the catalogue as a click on Back goes; true when the catalogue
    // shows (a page with unsaved changes asks first).
    bool back();

    core *window = nullptr;
    // The ports the window's serial monitor lists: none unless set.
    KSerialMonitor::PortSource serial_ports;
    // What boxes the window showed; set once the window starts.
    std::unique_ptr<MessageBoxAnswerer> boxes;

private:
    ProgramTranslations translations;
};

#endif // PROGRAMWINDOW_H
