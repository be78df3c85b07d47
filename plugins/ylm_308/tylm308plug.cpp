/*
 * Lists the YLM-308 family's model names and makes a TYLM308 page for a requested model; the
 * family's name, description and group picture come from ylm308_family.
 */
#include "tylm308plug.h"

#include "tylm308.h"
#include "ylmmodels.h"

namespace {

// QT_TRANSLATE_NOOP only marks these strings for translation in the TYLM308Plug context; they are
// translated where they are shown.
const KFamilyPlug::Family ylm308_family = {
    QT_TRANSLATE_NOOP("TYLM308Plug", "YLM-308"),
    QT_TRANSLATE_NOOP("TYLM308Plug",
                      "The YLM-308 devices are communication blocks for input/output blocks YLM-5XX. "
                      "They are intended for use as part of distributed automated systems. Data exchange "
                      "via the RS-485 interface by Modbus RTU protocol is provided."),
    ":/ylm_308/group",
};

} // namespace

TYLM308Plug::TYLM308Plug()
    : KFamilyPlug(ylm308_family, "ylm-308_ru", "zvr-x7x_ru")
{
}

QStringList TYLM308Plug::device_list()
{
    QStringList names;
    model_names(names, true);
    return names;
}

KDevice *TYLM308Plug::create_device(const QString &model)
{
    return new TYLM308(model);
}
