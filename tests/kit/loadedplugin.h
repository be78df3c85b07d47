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

    // How the loaded plug-in differs from what the program relies on: the
    // metadata's IID, class name and keys as given, its root object a
    // class_name that casts to the device interface the loader handed out.
    // Empty when all hold.
    QStringList identity_mismatches(const QString &iid, const QString &class_name,
                                    const QStringList &keys);

    QPluginLoader loader;
    QStringList logged;
};

#endif // LOADEDPLUGIN_H
