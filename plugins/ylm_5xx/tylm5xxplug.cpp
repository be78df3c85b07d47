#include "tylm5xxplug.h"

#include "tylm5xx.h"
#include "ylmmodels.h"

namespace {

const KFamilyPlug::Family ylm5xx_family = {
    QT_TRANSLATE_NOOP("TYLM5xxPlug", "YLM-5XX"),
    QT_TRANSLATE_NOOP("TYLM5xxPlug",
                      "The YLM-5XX devices are input/output blocks of discrete signals. They are "
                      "intended for use as part of distributed automated systems. Data exchange via "
                      "the RS-485 interface by Modbus RTU protocol is provided."),
    ":/ylm_5xx/group",
};

} // namespace

// The page texts shared with the converter line (serial settings, file and
// device messages) come with the converters' translation.
TYLM5xxPlug::TYLM5xxPlug()
    : KFamilyPlug(ylm5xx_family, "ylm-5xx_ru", "zvr-x7x_ru")
{
}

QStringList TYLM5xxPlug::device_list()
{
    QStringList names;
    model_names(names, false);
    return names;
}

KDevice *TYLM5xxPlug::create_device(const QString &model)
{
    return new TYLM5xx(model);
}
