/*
 * Starts and stops a main window wired to a simulated HID port: start() first clears any earlier
 * window, writes the settings file the window reads, then builds, shows and finishes the window;
 * stop() deletes it and removes that file.
 */
#include "usbmainwindow.h"

#include "core.h"
#include "simhidport.h"

#include <QCoreApplication>
#include <QFile>

UsbMainWindow::UsbMainWindow()
    : hid(std::make_shared<SimHidPort>())
{
}

UsbMainWindow::~UsbMainWindow()
{
    stop();
}

bool UsbMainWindow::start(const Settings &settings)
{
    // Restarting with new settings tears the old window down first, which also removes its file
    // before the new one is written.
    stop();
    if (!write_settings(settings))
        return false;
    core::Links links;
    links.hid_port = hid;
    window = new core(settings.geometry, nullptr, links);
    window->show();
    window->finalInit();
    return true;
}

void UsbMainWindow::stop()
{
    if (!window)
        return;
    delete window;
    window = nullptr;
    remove_settings();
}

QString UsbMainWindow::settings_path()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/zvrcfg.ini");
}

bool UsbMainWindow::write_settings(const Settings &settings)
{
    QFile file(settings_path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray text = "[ZVR_Config]\n";
    // The ids go in as lowercase hexadecimal without a prefix, as arg(value, 0, 16) formats them.
    if (settings.usb_ids)
        text += QStringLiteral("UsbVendorId=%1\nUsbProductId=%2\n")
                    .arg(SimHidPort::vendor_id, 0, 16)
                    .arg(SimHidPort::product_id, 0, 16)
                    .toLatin1();
    if (settings.english)
        text += "English=Yes\n";
    return file.write(text) == text.size();
}

void UsbMainWindow::remove_settings()
{
    QFile::remove(settings_path());
}
