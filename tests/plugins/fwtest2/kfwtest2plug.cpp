/*
 * Maps the single model name TST-300 to a test page of type id 122 with its own picture. Any other
 * name gives null.
 */
#include "kfwtest2plug.h"
#include "ktestpage.h"

KFwTest2Plug::KFwTest2Plug()
    : KZVRDevPlug("fwtest2_ru")
{
}

QStringList KFwTest2Plug::device_list()
{
    return {QStringLiteral("TST-300")};
}

QString KFwTest2Plug::family_name()
{
    return QStringLiteral("Second test devices");
}

QString KFwTest2Plug::description()
{
    return QStringLiteral("One small test model");
}

QString KFwTest2Plug::group_picture()
{
    return QStringLiteral(":/fwtest2/group");
}

KDevice *KFwTest2Plug::create_device(const QString &model)
{
    if (model == QLatin1String("TST-300"))
        return new KTestPage(model, 122, QStringLiteral(":/fwtest2/model"));
    // Any name but TST-300 gives null.
    return nullptr;
}
