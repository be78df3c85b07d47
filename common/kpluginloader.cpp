#include "kpluginloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

void KPluginLoader::load(QObject *)
{
    QDir folder(QCoreApplication::applicationDirPath());
    if (!folder.cd(QStringLiteral("plugins")))
        return;
    const QFileInfoList files =
        folder.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        // The loader only finds the library; it is never unloaded, so the
        // root instance outlives it.
        QPluginLoader loader(file.absoluteFilePath());
        if (QObject *instance = loader.instance())
            plugin_loaded(instance);
    }
}
