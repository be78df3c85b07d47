#ifndef USBWINDOWTEST_H
#define USBWINDOWTEST_H

#include "usbmainwindow.h"

#include <QObject>
#include <memory>

class core;
class SimHidPort;

// The frame of a test that runs the program's main window on a simulated
// USB port: the window starts (English, USB monitor on) before the first
// test function and closes after the last. A test that needs other
// settings declares its own initTestCase and calls start().
class UsbWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

protected:
    bool start(const UsbMainWindow::Settings &settings);

    UsbMainWindow program;
    core *window = nullptr;
    std::shared_ptr<SimHidPort> hid = program.hid;
};

#endif // USBWINDOWTEST_H
