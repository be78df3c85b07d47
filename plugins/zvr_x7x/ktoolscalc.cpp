/*
 * Converts between a sensor's temperature, its input signal and the measured value, and maps
 * measured values linearly onto an output range and back. It also places the table's test points
 * and rounds them. The three tools_from_ functions share one rule: only a thermocouple with a
 * nonzero cold-junction temperature is compensated, by adding or subtracting the signal at cj
 * through the characteristic's forward and inverse curves.
 */
#include "ktoolscalc.h"

#include "koutputrange.h"
#include "ksensorchar.h"

#include <algorithm>
#include <cmath>

const QString table_text_pad = QStringLiteral("  ");

namespace {

using namespace sensor_kind;

bool is_temperature(const KSensorChar &chr)
{
    return chr.data.kind == thermoresistance || chr.data.kind == thermocouple;
}

// Only a thermocouple with its cold junction away from 0 °C is compensated.
bool compensated(const KSensorChar &chr, double cj)
{
    return chr.data.kind == thermocouple && cj != 0.0;
}

bool falling(const KOutputRange &out)
{
    return out.max < out.min;
}

} // namespace

QString join_text(const QString &a, const QString &b)
{
    // Both parts are substituted in one arg call, so a "%2" inside a is not replaced again by b.
    return QStringLiteral("%1%2").arg(a, b);
}

QString table_cell_text(double value, int decimals)
{
    return join_text(QString::number(value, 'f', decimals), table_text_pad);
}

double tools_output_value(double x, double lo, double hi, const KOutputRange &out)
{
    const double width = hi - lo;
    // The finiteness test also catches an infinite or NaN end of the measuring range.
    if (width == 0.0 || !std::isfinite(width))
        return out.min;
    const double d = (x - lo) * out.span() / width;
    return falling(out) ? out.min - d : out.min + d;
}

double tools_input_from_output(double y, double lo, double hi, const KOutputRange &out)
{
    const double span = out.span();
    if (span == 0.0)
        return lo;
    // For a falling range the distance is counted down from min, mirroring tools_output_value.
    const double d = falling(out) ? out.min - y : y - out.min;
    return lo + d * (hi - lo) / span;
}

double tools_output_band(const KOutputRange &out, double band_percent)
{
    return out.span() * band_percent / 100.0;
}

QString tools_band_text(double value, const KOutputRange &out)
{
    return QStringLiteral("%1 %2").arg(QString::number(value, 'f', 3), out.unit_text());
}

KToolsReading tools_from_temperature(const KSensorChar &chr, double t, double cj)
{
    KToolsReading r;
    r.temperature = t;
    // Every conversion passes through float, so the results carry float precision only.
    r.input = chr.forward(float(t));
    if (!is_temperature(chr))
        r.measured = r.input;
    else if (compensated(chr, cj))
        r.measured = chr.inverse(float(r.input + chr.forward(float(cj))));
    else
        r.measured = t;
    return r;
}

KToolsReading tools_from_input(const KSensorChar &chr, double x, double cj)
{
    KToolsReading r;
    r.input = x;
    if (!is_temperature(chr)) {
        r.temperature = x;
        r.measured = x;
        return r;
    }
    r.temperature = chr.inverse(float(x));
    r.measured = compensated(chr, cj) ? chr.inverse(float(chr.forward(float(cj)) + x))
                                      : r.temperature;
    return r;
}

KToolsReading tools_from_measured(const KSensorChar &chr, double m, double cj)
{
    KToolsReading r;
    r.measured = m;
    if (!is_temperature(chr)) {
        r.input = m;
        r.temperature = m;
        return r;
    }
    // For a thermoresistance the input is the curve's value at m. A thermocouple's signal at m is
    // reduced by the signal at cj, which gives what the junction actually delivers.
    double x = chr.forward(float(m));
    if (chr.data.kind == thermocouple) {
        if (cj != 0.0)
            x -= chr.forward(float(cj));
        r.temperature = chr.inverse(float(x));
    } else {
        r.temperature = m;
    }
    r.input = x;
    return r;
}

double test_point_temperature(double x)
{
    // Example: 12.37 gives 1237 hundredths with last digit 7, so the result is (1237 - 7 + 10) /
    // 100 = 12.4. -12.37 gives (-1237 + 7 - 10) / 100 = -12.4. A kept value is returned as given,
    // not cut to hundredths.
    double hundredths = 100.0 * x;
    // 0.29 * 100 is 28.999...: a product this close to a whole number is
    // that number, so the digit rule sees the digits the user sees.
    const double whole = std::round(hundredths);
    if (std::fabs(hundredths - whole) < 1e-6 * std::max(1.0, std::fabs(whole)))
        hundredths = whole;
    const double r = std::trunc(hundredths);
    const double d = std::fmod(r, 10.0); // carries the sign of r
    if (std::fabs(d) < 6.0)
        return x;
    return d > 0 ? (r - d + 10.0) / 100.0 : (r - d - 10.0) / 100.0;
}

QVector<double> test_point_positions(double lo, double hi, int n, double offset_percent)
{
    QVector<double> points;
    if (n < 1)
        return points;
    const double offset = offset_percent / 100.0 * (hi - lo);
    const double step = n > 1 ? (hi - lo) / (n - 1) : 0.0;
    points.reserve(n);
    // Example: 0..100 with five points and offset 5 gives 5, 25, 50, 75, 95. With one point, both
    // shifts hit the same point and it stays at lo.
    for (int i = 0; i < n; ++i) {
        double x = lo + i * step;
        if (i == 0)
            x += offset;
        if (i == n - 1)
            x -= offset;
        points.append(x);
    }
    return points;
}
