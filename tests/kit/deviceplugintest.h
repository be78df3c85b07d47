#ifndef DEVICEPLUGINTEST_H
#define DEVICEPLUGINTEST_H

#include "loadedplugin.h"

#include <QObject>

class KDeviceInterface;

// The frame of a test of one built device plug-in: before the first test
// function the plug-in is loaded as the program loads it, and the loader,
// what it logged and the device interface stay at hand.
//     class tst_x : public DevicePluginTest
//     {
//         Q_OBJECT
//     public:
//         tst_x() : DevicePluginTest(QStringLiteral(X_PLUGIN)) {}
//     private slots:
//         ...
class DevicePluginTest : public QObject
{
    Q_OBJECT
public:
    explicit DevicePluginTest(const QString &file);

private slots:
    void initTestCase();

protected:
    LoadedPlugin built;
    QPluginLoader &loader;
    KDeviceInterface *plugin = nullptr;
};

#endif // DEVICEPLUGINTEST_H
