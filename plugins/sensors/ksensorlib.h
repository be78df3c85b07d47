#ifndef KSENSORLIB_H
#define KSENSORLIB_H

#include "ksensorinterface.h"

struct KSensorCharEntry;

// The sensor interface over a constant table of characteristic entries. It
// owns nothing: the table is constant data of the plug-in.
class KSensorLib : public KSensorInterface
{
public:
    KSensorLib(qint32 count, const KSensorCharEntry *const *table);
    ~KSensorLib() override;

    QList<quint32> characteristic_ids() override;
    KSensorChar *create_characteristic(int id) override;

    qint32 count;
    const KSensorCharEntry *const *table;
};

#endif // KSENSORLIB_H
