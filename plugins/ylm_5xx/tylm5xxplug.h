#ifndef TYLM5XXPLUG_H
#define TYLM5XXPLUG_H

#include "kfamilyplug.h"

// Root object of the YLM-5XX plug-in: the five discrete I/O module models and
// a page for each of them.
class TYLM5xxPlug : public KFamilyPlug
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "ylm_5xx_plug" FILE "ylm_5xx_plug.json")
    Q_INTERFACES(KDeviceInterface)
public:
    TYLM5xxPlug();

    QStringList device_list() override;
    KDevice *create_device(const QString &model) override;
};

#endif // TYLM5XXPLUG_H
