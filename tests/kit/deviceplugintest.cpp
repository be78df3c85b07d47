/*
 * Loads the plug-in before any test function; a failed load fails initTestCase with the loader's
 * reason.
 */
#include "deviceplugintest.h"

#include <QtTest>

DevicePluginTest::DevicePluginTest(const QString &file)
    : built(file)
    , loader(built.loader)
{
}

void DevicePluginTest::initTestCase()
{
    plugin = built.load();
    QVERIFY2(plugin, qPrintable(loader.errorString()));
}
