#ifndef APPGLOBALS_H
#define APPGLOBALS_H

#include <QString>
#include <QStringList>

class QWidget;
class QWindow;

// Process-wide values of the configurator.

// Set by the command-line switch "-s": the serial-number and dump buttons
// are offered only then.
extern bool service_mode;
// Shown in the window's footer.
extern const QString program_version;
// "ZVR_Config" once the main window exists: the settings group and the name
// of the single-instance gate.
extern QString settings_group;
// Resource paths of the address-switch pictures, index = bus address - 8.
extern const QStringList jumper_pictures;
// The caption-high window that shows the plug-in loading progress while the
// plug-ins load; null at any other time.
extern QWindow *loading_window;

// Registers the compiled-in pictures (they live in a static library, so the
// program and the tests register them explicitly).
void register_resources();
// The program's table header style, given to the main window: it reaches the
// window, its pages and the dialogs it owns. Set on the application instead,
// it would put every widget of the process under the style sheet engine,
// the device pages that are built off-screen included, which is most of the
// start-up time and memory.
void set_header_style_sheet(QWidget *window);

#endif // APPGLOBALS_H
