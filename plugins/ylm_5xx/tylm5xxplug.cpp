#include "tylm5xxplug.h"

#include "tylm5xx.h"
#include "ylmmodels.h"

// The page texts shared with the converter line (serial settings, file and
// device messages) come with the converters' translation.
TYLM5xxPlug::TYLM5xxPlug()
    : KZVRDevPlug("ylm-5xx_ru", "zvr-x7x_ru")
{
}

QStringList TYLM5xxPlug::device_list()
{
    QStringList names;
    model_names(names, false);
    return names;
}

QString TYLM5xxPlug::family_name()
{
    return tr("YLM-5XX");
}

QString TYLM5xxPlug::description()
{
    return tr("The YLM-5XX devices are input/output blocks of discrete signals. They are "
              "intended for use as part of distributed automated systems. Data exchange via "
              "the RS-485 interface by Modbus RTU protocol is provided.");
}

QString TYLM5xxPlug::group_picture()
{
    return QStringLiteral(":/ylm_5xx/group");
}

KDevice *TYLM5xxPlug::create_device(const QString &model)
{
    return new TYLM5xx(model);
}
