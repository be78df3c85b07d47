#ifndef LOADEDPLUGIN_H
#define LOADEDPLUGIN_H

#include <QPluginLoader>
#include <QStringList>

class KDeviceInterface;

// A built device plug-in, loaded as the program loads it, with every line
// logged while it loaded: a plug-in says there which of its translations it
// could not find.
//     LoadedPlugin built(QStringLiteral(ZVR460_PLUGIN));
//     KDeviceInterface *plugin = built.load();
//     QVERIFY2(plugin, qPrintable(built.loader.errorString()));
class LoadedPlugin
{
public:
    explicit LoadedPlugin(const QString &file);

    // The plug-in's device interface; null when the file does not load or
    // is no device plug-in (the loader's errorString() says why).
    KDeviceInterface *load();

    // The logged lines of translations that failed to load.
    QStringList failed_translations() const;

    QPluginLoader loader;
    QStringList logged;
};

#endif // LOADEDPLUGIN_H
