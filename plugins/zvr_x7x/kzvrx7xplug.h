#ifndef KZVRX7XPLUG_H
#define KZVRX7XPLUG_H

#include "kdeviceinterface.h"
#include "kzvrdevplug.h"

#include <QObject>
#include <QStringList>

class KDevice;
struct KZVRx7xModel;

// Root object base of the converter plug-ins: the model names of the line's
// model table, the family translation "zvr-x7x_ru", and a page per model
// name. A model line gives the family name, the description, the group
// picture and the page of a table row.
class KZVRx7xPlug : public QObject, public KDeviceInterface, public KZVRDevPlug
{
    Q_OBJECT
    Q_INTERFACES(KDeviceInterface)
public:
    KZVRx7xPlug(int model_count, const KZVRx7xModel *model_table, const char *object_name);
    ~KZVRx7xPlug() override;

    QStringList device_list() override;
    QString family_name() override;
    // The page of the first row with that name; null for a name not listed.
    KDevice *create_device(const QString &model) override;
    // A new page for a row of the model table, captioned with the family
    // prefix and the row's suffix; null for a row outside the table.
    KDevice *create_by_index(int row);

    QStringList model_names; // one per table row, in table order
    QString family;          // set by the model line
    int model_count;

protected:
    // The model line's page for a row inside the table.
    virtual KDevice *create_page(int row, const QString &caption) = 0;

    const KZVRx7xModel *const model_table;
};

#endif // KZVRX7XPLUG_H
