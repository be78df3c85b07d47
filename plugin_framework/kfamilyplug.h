#ifndef KFAMILYPLUG_H
#define KFAMILYPLUG_H

#include "kdeviceinterface.h"
#include "kzvrdevplug.h"

#include <QObject>

// Root object base of a device plug-in whose family caption, description and
// group picture never change: the derived root object names them once and
// gives the model names and their pages. The texts are kept untranslated
// (marked with QT_TRANSLATE_NOOP in the derived class's context) and
// translated when asked for, in that context, as the derived class's own
// tr() would.
class KFamilyPlug : public QObject, public KDeviceInterface, public KZVRDevPlug
{
    Q_OBJECT
    // The interface cast answers here for every root object built on this
    // base (each also lists it, as a plug-in's root class does).
    Q_INTERFACES(KDeviceInterface)
public:
    struct Family
    {
        const char *name;          // caption of the group tile
        const char *description;
        const char *group_picture; // resource path
    };

    // The translation files as for KZVRDevPlug.
    KFamilyPlug(const Family &family, const char *main_file, const char *second_file = nullptr);

    QString family_name() override;
    QString description() override;
    QString group_picture() override;

private:
    const Family family;
};

#endif // KFAMILYPLUG_H
