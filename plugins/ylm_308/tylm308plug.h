#ifndef TYLM308PLUG_H
#define TYLM308PLUG_H

#include "kfamilyplug.h"

// Root object of the YLM-308 plug-in: the four gateway models of the YLM
// model table, one TYLM308 page each.
class TYLM308Plug : public KFamilyPlug
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "ylm_308_plug" FILE "ylm_308_plug.json")
    Q_INTERFACES(KDeviceInterface)
public:
    TYLM308Plug();

    QStringList device_list() override;
    // Never null: every name gets a page.
    KDevice *create_device(const QString &model) override;
};

#endif // TYLM308PLUG_H
