/*
 * Starts the window before the first test function and closes it after the last, keeping window in
 * step with program.window.
 */
#include "usbwindowtest.h"

#include <QtTest>

void UsbWindowTest::initTestCase()
{
    QVERIFY(start(UsbMainWindow::Settings()));
}

void UsbWindowTest::cleanupTestCase()
{
    program.stop();
    window = nullptr;
}

bool UsbWindowTest::start(const UsbMainWindow::Settings &settings)
{
    const bool started = program.start(settings);
    window = program.window;
    return started;
}
