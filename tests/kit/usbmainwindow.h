#ifndef USBMAINWINDOW_H
#define USBMAINWINDOW_H

#include <QRect>
#include <QString>
#include <memory>

class core;
class SimHidPort;

// The main window as the program starts it, with a simulated USB port in
// place of the system's: the settings file beside the test program (the
// window reads zvrcfg.ini from its program folder) is written first, then
// the window is made, shown, and finishes its start-up (plug-ins, catalogue,
// monitors) as the program does once its event loop runs. Plug devices into
// hid; stop() (or the destructor) closes the window and removes the file.
//     UsbMainWindow program;
//     QVERIFY(program.start());
//     program.hid->plug("/dev/hidraw-sim", &device);
class UsbMainWindow
{
public:
    struct Settings
    {
        // The simulated port's vendor and product ids: the USB monitor runs
        // only with them set. A test without devices may leave it off.
        bool usb_ids = true;
        bool english = true;
        QRect geometry = QRect(0, 0, 1400, 1000);
    };

    UsbMainWindow();
    ~UsbMainWindow();
    UsbMainWindow(const UsbMainWindow &) = delete;
    UsbMainWindow &operator=(const UsbMainWindow &) = delete;

    // False when the settings file cannot be written; no window then.
    bool start(const Settings &settings);
    bool start() { return start(Settings()); }
    void stop();

    // The window's settings file, and what start() writes into it; also for
    // tests that make their window with other links.
    static QString settings_path();
    static bool write_settings(const Settings &settings);
    static void remove_settings();

    core *window = nullptr;
    std::shared_ptr<SimHidPort> hid;
};

#endif // USBMAINWINDOW_H
