#include "kzvr460plug.h"
#include "kzvr460.h"

namespace {
constexpr int TYPE_8_PLACES = 70;
constexpr int TYPE_16_PLACES = 71;
} // namespace

KZVR460Plug::KZVR460Plug()
    : KZVRDevPlug("zvr-460_ru", "zvr-x7x_ru")
    , models({tr("ZVR-460-102"), tr("ZVR-460-202")})
{
}

QStringList KZVR460Plug::device_list()
{
    return models;
}

QString KZVR460Plug::family_name()
{
    return tr("ZVR-460");
}

QString KZVR460Plug::description()
{
    return tr("Modules ZVR-460 with 8/16 places for integration with PLC. They ensure "
              "minimization of installation errors, organization of duplicated power supply "
              "with individual diagnostics of sources and targeted identification of "
              "malfunctions of installed modules with localization up to 1 channel.");
}

QString KZVR460Plug::group_picture()
{
    return QStringLiteral(":/zvr460/group");
}

KDevice *KZVR460Plug::create_device(const QString &model)
{
    return new KZVR460(model == models.first() ? TYPE_8_PLACES : TYPE_16_PLACES, model);
}
