#ifndef ZVR370FIXTURE_H
#define ZVR370FIXTURE_H

#include "kzvr370device.h"
#include "kzvr370plug.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace Ui { class KZVRx7x; }

// Sensor type indexes of the channel tabs.
enum SensorType { rtd = 0, tc = 1, volts = 2, ohms = 3 };

// One placed element of a diagram.
struct Placed
{
    QString id;
    int x;
    int y;
    bool operator==(const Placed &o) const { return id == o.id && x == o.x && y == o.y; }
};

// The elements placed after the definitions, in document order.
QList<Placed> placed_elements(const QByteArray &svg);
QString describe(const QList<Placed> &list);

// A page of the named model from the plug-in's root object.
std::unique_ptr<KZVR370Device> make_page(KZVR370Plug &plug, const QString &model);
Ui::KZVRx7x *channel(KZVR370Device &page, int c);
QString model_name(const char *suffix); // "ЗВР-370" + suffix

#endif // ZVR370FIXTURE_H
