#include "loadedplugin.h"

#include "kdeviceinterface.h"

namespace {

// Qt's message handler is a plain function: it reaches the list being
// filled through this pointer, set only while a plug-in loads.
QStringList *collecting = nullptr;

void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (collecting)
        *collecting << message;
}

} // namespace

LoadedPlugin::LoadedPlugin(const QString &file)
    : loader(file)
{
}

KDeviceInterface *LoadedPlugin::load()
{
    collecting = &logged;
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    QObject *root = loader.instance();
    qInstallMessageHandler(previous);
    collecting = nullptr;
    return qobject_cast<KDeviceInterface *>(root);
}

QStringList LoadedPlugin::failed_translations() const
{
    QStringList failures;
    for (const QString &line : logged) {
        if (line.contains(QLatin1String("Failed to load translation")))
            failures << line;
    }
    return failures;
}
