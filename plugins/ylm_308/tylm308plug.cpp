#include "tylm308plug.h"

#include "tylm308.h"
#include "ylmmodels.h"

TYLM308Plug::TYLM308Plug()
    : KZVRDevPlug("ylm-308_ru", "zvr-x7x_ru")
{
}

QStringList TYLM308Plug::device_list()
{
    QStringList names;
    model_names(names, true);
    return names;
}

QString TYLM308Plug::family_name()
{
    return tr("YLM-308");
}

QString TYLM308Plug::description()
{
    return tr("The YLM-308 devices are communication blocks for input/output blocks YLM-5XX. "
              "They are intended for use as part of distributed automated systems. Data exchange "
              "via the RS-485 interface by Modbus RTU protocol is provided.");
}

QString TYLM308Plug::group_picture()
{
    return QStringLiteral(":/ylm_308/group");
}

KDevice *TYLM308Plug::create_device(const QString &model)
{
    return new TYLM308(model);
}
