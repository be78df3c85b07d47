/*
 * Loads a plug-in through QPluginLoader while a temporary message handler copies every logged line
 * into logged; the other methods then inspect those lines and the loader's metadata.
 * failed_translations() only has something to find after load() has run. identity_mismatches()
 * calls instance() itself, so it works after load() or without it.
 */
#include "loadedplugin.h"

#include "kdeviceinterface.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Qt's message handler is a plain function: it reaches the list being
// filled through this pointer, set only while a plug-in loads.
QStringList *collecting = nullptr;

// The message type and context are dropped; only the text is kept.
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
    // collecting is set before the handler goes in and cleared after the old handler comes back,
    // so collect() never writes through a stale pointer. Only instance() runs the plug-in's code,
    // so only it is wrapped. Meanwhile, messages reach only this list and not the previous
    // handler.
    collecting = &logged;
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    QObject *root = loader.instance();
    qInstallMessageHandler(previous);
    collecting = nullptr;
    // Null both when instance() failed and when the root object is no device interface.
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

QStringList LoadedPlugin::identity_mismatches(const QString &iid, const QString &class_name,
                                              const QStringList &keys)
{
    QStringList wrong;
    // Each mismatch reads like IID: "x", not "y".
    auto expect = [&wrong](const char *what, const QString &actual, const QString &expected) {
        if (actual != expected)
            wrong << QStringLiteral("%1: \"%2\", not \"%3\"").arg(QLatin1String(what), actual, expected);
    };
    const QJsonObject meta = loader.metaData();
    expect("IID", meta.value(QStringLiteral("IID")).toString(), iid);
    expect("className", meta.value(QStringLiteral("className")).toString(), class_name);
    QStringList listed;
    // The keys sit under MetaData in the loader's JSON. Both lists are joined with commas before
    // they are compared, so order and count must match too.
    const QJsonArray array = meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
    for (const QJsonValue &key : array)
        listed << (key.isString() ? key.toString() : QStringLiteral("<not a string>"));
    expect("Keys", listed.join(QLatin1Char(',')), keys.join(QLatin1Char(',')));
    QObject *root = loader.instance();
    if (!root)
        return wrong << QStringLiteral("no root object: %1").arg(loader.errorString());
    // qt_metacast hands back the object itself only when class_name is the root's class or one of
    // its bases.
    if (root->qt_metacast(class_name.toLatin1().constData()) != static_cast<void *>(root))
        wrong << QStringLiteral("the root object is no %1").arg(class_name);
    KDeviceInterface *plugin = qobject_cast<KDeviceInterface *>(root);
    // The interface pointer from qobject_cast must be the same one qt_metacast yields for the
    // interface's IID.
    if (!plugin || root->qt_metacast(KDeviceInterface_iid) != static_cast<void *>(plugin))
        wrong << QStringLiteral("the root object does not cast to %1").arg(QLatin1String(KDeviceInterface_iid));
    return wrong;
}
