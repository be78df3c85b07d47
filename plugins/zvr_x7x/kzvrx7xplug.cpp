/*
 * Builds the plug-in's model list from a model table and makes a page per table row. The
 * constructor copies each row's name into model_names. create_device looks a name up in that list,
 * and create_by_index checks the row and hands the subclass's create_page a caption built from the
 * family word and the row's suffix.
 */
#include "kzvrx7xplug.h"

#include "kzvrx7xmodel.h"
#include "x7xtext.h"

KZVRx7xPlug::KZVRx7xPlug(int model_count_, const KZVRx7xModel *model_table_, const char *object_name)
    : QObject(nullptr)
    , KDeviceInterface()
    , KZVRDevPlug("zvr-x7x_ru")
    , model_count(model_count_)
    , model_table(model_table_)
{
    setObjectName(QString::fromUtf8(object_name));
    for (int row = 0; row < model_count; ++row)
        model_names << QString::fromUtf8(model_table_[row].name);
}

KZVRx7xPlug::~KZVRx7xPlug() = default;

QStringList KZVRx7xPlug::device_list()
{
    return model_names;
}

QString KZVRx7xPlug::family_name()
{
    return family;
}

KDevice *KZVRx7xPlug::create_device(const QString &model)
{
    // indexOf gives the first match, so a row whose name repeats an earlier one is reachable only
    // through create_by_index.
    const int row = model_names.indexOf(model);
    return row < 0 ? nullptr : create_by_index(row);
}

KDevice *KZVRx7xPlug::create_by_index(int row)
{
    // The row is checked against model_count, not model_names, so create_page is never asked for a
    // row past the table.
    if (row < 0 || row >= model_count)
        return nullptr;
    // The suffix is appended straight after the family word, with no separator added.
    return create_page(row, x7x_text(0) + QString::fromUtf8(model_table[row].suffix));
}
