/*
 * Hands its base the family record: a translatable title and description and a resource path for
 * the group picture. It offers two translated model names and makes a KZVR460 page for the model
 * chosen. The page gets the type id for 8 or 16 places.
 */
#include "kzvr460plug.h"
#include "kzvr460.h"

namespace {
constexpr int TYPE_8_PLACES = 70;
constexpr int TYPE_16_PLACES = 71;

const KFamilyPlug::Family zvr460_family = {
    QT_TRANSLATE_NOOP("KZVR460Plug", "ZVR-460"),
    QT_TRANSLATE_NOOP("KZVR460Plug",
                      "Modules ZVR-460 with 8/16 places for integration with PLC. They ensure "
                      "minimization of installation errors, organization of duplicated power supply "
                      "with individual diagnostics of sources and targeted identification of "
                      "malfunctions of installed modules with localization up to 1 channel."),
    ":/zvr460/group",
};

} // namespace

KZVR460Plug::KZVR460Plug()
    : KFamilyPlug(zvr460_family, "zvr-460_ru", "zvr-x7x_ru")
    , models({tr("ZVR-460-102"), tr("ZVR-460-202")})
{
}

QStringList KZVR460Plug::device_list()
{
    return models;
}

KDevice *KZVR460Plug::create_device(const QString &model)
{
    // The comparison is with the translated first name. A model string in another language, or any
    // unknown string, gets 16 places.
    return new KZVR460(model == models.first() ? TYPE_8_PLACES : TYPE_16_PLACES, model);
}
