#include "ksensorchar.h"
#include "kaniodescr.h"
#include "ksensorrange.h"

#include <QCoreApplication>

#include <cmath>
#include <cstring>

// A row's nominal when the characteristic is unbound: the tables hold
// thermoresistances at 100 Ohm.
static const float unbound_nominal = 100.0f;

KSensorChar::KSensorChar()
    : r0(unbound_nominal)
    , name(QStringLiteral("Unknown characteristic"))
    , range(nullptr)
{
    std::memset(&data, 0, sizeof data);
    data.x0 = -200.0f;
    data.step = 1.0f;
    data.count = 1;
    data.values[0] = 1.0f;
}

QString KSensorChar::kind_name() const
{
    switch (data.kind) {
    case 1: return QCoreApplication::translate("QObject", "Thermoresistance");
    case 2: return QCoreApplication::translate("QObject", "Thermocouple");
    case 3: return QCoreApplication::translate("QObject", "Voltage");
    case 4: return QCoreApplication::translate("QObject", "Resistance");
    default: return QStringLiteral("Unknown sensor");
    }
}

bool KSensorChar::bind_range()
{
    if (!anio_descr) {
        range = nullptr;
        return false;
    }
    range = anio_descr->range_of(int(data.id));
    if (!range) {
        r0 = unbound_nominal;
        return false;
    }
    r0 = range->nominal;
    return true;
}

bool KSensorChar::load(const KSensorCharEntry *entry)
{
    if (!entry)
        return false;
    name = QString::fromUtf8(entry->name);
    data = *entry;
    return bind_range();
}

void KSensorChar::assign(const KSensorChar &other)
{
    r0 = other.r0;
    name = other.name;
    range = other.range;
    data = other.data;
}

void KSensorChar::scale(double *s, double *nominal) const
{
    *nominal = range ? range->nominal : unbound_nominal;
    *s = r0 > 1.0f ? double(r0) : *nominal;
    // A broken row must not turn every conversion into an infinity.
    if (!(*nominal > 0.0) || !(*s > 0.0))
        *s = *nominal = 1.0;
}

// The table is never read beyond values[count - 1], whatever count says.
static int used_values(const KSensorCharEntry &e)
{
    return std::min<int>(e.count, KSensorCharEntry::max_values);
}

double KSensorChar::forward(float x) const
{
    const int n = used_values(data);
    if (n < 1)
        return 0.0;
    const double x0 = data.x0;
    const double step = data.step;
    double v;
    if (n == 1 || !(step > 0.0)) {
        v = data.values[0];
    } else {
        const double x_end = x0 + (n - 1) * step;
        double xc = x;
        if (!(xc >= x0)) // NaN included
            xc = x0;
        if (xc > x_end)
            xc = x_end;
        const int i = int((xc - x0) / step);
        if (i >= n - 1) {
            v = data.values[n - 1];
        } else {
            const double a = data.values[i];
            const double b = data.values[i + 1];
            v = a + (xc - i * step - x0) * (b - a) / step;
        }
    }
    double s, nominal;
    scale(&s, &nominal);
    return v * s / nominal;
}

double KSensorChar::inverse(float y) const
{
    const int n = used_values(data);
    const double x0 = data.x0;
    const double step = data.step;
    if (n < 2)
        return x0;
    double s, nominal;
    scale(&s, &nominal);
    const double yp = double(y) * nominal / s;
    if (!std::isfinite(yp))
        return x0;

    // The first segment that reaches the signal; below values[0] that is the
    // first one, above the table the last one, each extrapolated.
    int i = 0;
    while (i < n - 2 && double(data.values[i + 1]) - data.values[i] < yp - data.values[i])
        ++i;
    const double a = data.values[i];
    const double d = double(data.values[i + 1]) - a;
    // A flat segment (the N table starts with two equal values) has no
    // single abscissa: its start is taken.
    if (d == 0.0)
        return x0 + i * step;
    return x0 + i * step + (yp - a) * step / d;
}
