// The sensor list of an analog page: taking characteristics from the sensor
// plug-ins, finding them again by combo position or id, and applying a
// characteristic's range row to the page's editors.
#include "kaniodevice.h"
#include "kaniodescr.h"
#include "ksensorinterface.h"
#include "ksensorrange.h"
#include "ksensorref.h"

#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QSignalBlocker>

namespace {

using namespace sensor_kind;

const quint8 unplaced = 255;

// The shortest text that reads back as the same float: 50, 53, 100, 0.5.
QString shortest_number(float value)
{
    int digits = 1;
    while (digits < 9 && QString::number(double(value), 'g', digits).toFloat() != value)
        ++digits;
    // Through the short decimal, so 50 is written "50", not "5e+01".
    const double shown = QString::number(double(value), 'g', digits).toDouble();
    return QString::number(shown, 'g', QLocale::FloatingPointShortest);
}

} // namespace

void KAnIODevice::plugin_loaded(QObject *instance)
{
    KSensorInterface *set = qobject_cast<KSensorInterface *>(instance);
    if (!set)
        return;
    const QList<quint32> ids = set->characteristic_ids();
    for (quint32 id : ids) {
        KSensorChar *chr = set->create_characteristic(int(id));
        if (!chr)
            continue;
        KSensorRef *entry = new KSensorRef{chr, unplaced, unplaced};
        // Bound here, with this plug-in's model description: inside the
        // sensor plug-in there was none.
        if (!chr->bind_range() || !add_sensor(entry)) {
            delete chr;
            delete entry;
        }
    }
}

bool KAnIODevice::add_sensor(KSensorRef *entry)
{
    if (!entry || !entry->chr)
        return false;
    const int kind = entry->chr->data.kind;
    if (kind < thermoresistance || kind > resistance)
        return false;
    if (rtd_only && (kind == thermocouple || kind == voltage))
        return false;
    const quint8 type_index = kind == thermoresistance ? 0 : (rtd_only ? 1 : quint8(kind - 1));
    quint8 char_index = 0;
    for (const KSensorRef *other : qAsConst(*sensors)) {
        if (other->chr->data.id == entry->chr->data.id)
            return false;
        if (other->type_index == type_index)
            ++char_index;
    }
    entry->type_index = type_index;
    entry->char_index = char_index;
    sensors->append(entry);
    return true;
}

KSensorRef *KAnIODevice::lookupSensor(int type_index, int char_index) const
{
    for (KSensorRef *entry : qAsConst(*sensors))
        if (entry->type_index == type_index && entry->char_index == char_index)
            return entry;
    qDebug() << "[KAnIODevice::lookupSensor] Sensor typeIdx" << type_index << "charIdx"
             << char_index << "lookup failed, map absent";
    return nullptr;
}

KSensorRef *KAnIODevice::lookupSensor(int id) const
{
    const quint32 wanted = quint16(id);
    for (KSensorRef *entry : qAsConst(*sensors))
        if (entry->chr->data.id == wanted)
            return entry;
    qDebug() << "[KAnIODevice::lookupSensor] Sensor id" << id << "lookup failed, map absent";
    return nullptr;
}

bool KAnIODevice::copy_sensor(KSensorChar &target, int type_index, int char_index) const
{
    const KSensorRef *entry = lookupSensor(type_index, char_index);
    if (!entry)
        return false;
    target.assign(*entry->chr);
    return true;
}

void KAnIODevice::set_range_limits(quint8 channel, int sensor_id, QDoubleSpinBox *min_spin,
                                   QDoubleSpinBox *max_spin, bool reset)
{
    const int code = connection_code(channel);
    float max = 0.0f;
    float min = 0.0f;
    if (anio_descr) {
        max = float(anio_descr->sensor_limit(sensor_id, true, code));
        min = float(anio_descr->sensor_limit(sensor_id, false, code));
    }
    if (max_spin) {
        max_spin->setMaximum(max);
        max_spin->setMinimum(min);
        if (max_spin->value() > max || reset)
            max_spin->setValue(max);
    }
    if (min_spin) {
        min_spin->setMinimum(min);
        min_spin->setMaximum(max);
        if (min_spin->value() < min || reset)
            min_spin->setValue(min);
    }
}

void KAnIODevice::fill_base_resistances(const KSensorChar &chr, QComboBox *combo) const
{
    if (!combo || chr.data.kind != thermoresistance)
        return;
    combo->clear();
    const KSensorRange *row = chr.range;
    if (!row)
        return;
    int selected = -1;
    const quint32 count = qMin<quint32>(row->base_count, KSensorRange::max_bases);
    for (quint32 i = 0; i < count; ++i) {
        const float base = row->base_resistances[i];
        combo->addItem(shortest_number(base) + tr(" Ohm"));
        if (base == row->nominal && selected < 0)
            selected = int(i);
    }
    combo->setCurrentIndex(qMax(selected, 0));
}

// A channel that is no thermoresistance still stores its "Sensor R" row, only
// hidden. What the combo offers must not hang on the thermoresistance the
// channel had before: a fresh page reading what this page wrote would offer
// other positions, refuse the one stored and write 0xFF back. So every such
// channel offers the positions of the model's longest list, which hold any
// position a thermoresistance of the model stores.
void KAnIODevice::fill_every_base_position(QComboBox *combo) const
{
    if (!combo || !anio_descr || !anio_descr->ranges)
        return;
    const KSensorRange *longest = nullptr;
    for (quint32 i = 0; i < anio_descr->range_count; ++i) {
        const KSensorRange &row = anio_descr->ranges[i];
        if (!longest || row.base_count > longest->base_count)
            longest = &row;
    }
    if (!longest)
        return;
    // The position is the stored value: it stays, and no slot takes it for
    // a choice of the user (the base slot would recompute the wire resistance).
    const QSignalBlocker blocker(combo);
    const int position = combo->currentIndex();
    combo->clear();
    const quint32 count = qMin<quint32>(longest->base_count, KSensorRange::max_bases);
    for (quint32 i = 0; i < count; ++i)
        combo->addItem(shortest_number(longest->base_resistances[i]) + tr(" Ohm"));
    combo->setCurrentIndex(position < combo->count() ? position : -1);
}

void KAnIODevice::comboPosTo_TR_base(int position, KSensorChar &chr) const
{
    const KSensorRange *row = chr.range;
    if (chr.data.kind != thermoresistance || !row || position < 0)
        return;
    if (quint32(position) < qMin<quint32>(row->base_count, KSensorRange::max_bases)) {
        chr.r0 = row->base_resistances[position];
        return;
    }
    chr.r0 = row->nominal;
    qDebug() << "[KAnIODevice::comboPosTo_TR_base] Unsupported sensor_base value";
}
