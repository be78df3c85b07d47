#include "ksensorlib.h"
#include "ksensorchar.h"

KSensorLib::KSensorLib(qint32 count, const KSensorCharEntry *const *table)
    : count(count)
    , table(table)
{
}

KSensorLib::~KSensorLib() = default;

QList<quint32> KSensorLib::characteristic_ids()
{
    QList<quint32> ids;
    for (qint32 i = 0; i < count; ++i)
        ids << table[i]->id;
    return ids;
}

KSensorChar *KSensorLib::create_characteristic(int id)
{
    if (id < 0)
        return nullptr;
    for (qint32 i = 0; i < count; ++i) {
        if (table[i]->id != quint32(id))
            continue;
        KSensorChar *chr = new KSensorChar;
        // There is no model description in a sensor plug-in, so the object
        // leaves unbound; the page that takes it binds it to its own rows.
        chr->load(table[i]);
        return chr;
    }
    return nullptr;
}
