/*
 * Maps the plug-in's two model names to test pages. Both models share one picture and differ only
 * in type id: 120 for TST-100 and 121 for TST-200. Any other name gives null.
 */
#include "kfwtestplug.h"
#include "ktestpage.h"

KFwTestPlug::KFwTestPlug()
    : KZVRDevPlug("fwtest_ru")
{
}

QStringList KFwTestPlug::device_list()
{
    return {QStringLiteral("TST-100"), QStringLiteral("TST-200")};
}

QString KFwTestPlug::family_name()
{
    return QStringLiteral("Test devices");
}

QString KFwTestPlug::description()
{
    return QStringLiteral("Two test models on the plug-in framework");
}

QString KFwTestPlug::group_picture()
{
    return QStringLiteral(":/fwtest/group");
}

KDevice *KFwTestPlug::create_device(const QString &model)
{
    if (model == QLatin1String("TST-100"))
        return new KTestPage(model, 120, QStringLiteral(":/fwtest/model"));
    if (model == QLatin1String("TST-200"))
        return new KTestPage(model, 121, QStringLiteral(":/fwtest/model"));
    // An unknown model name yields no page; the caller gets null rather than a default model.
    return nullptr;
}
