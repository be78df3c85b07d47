#include "kapproxtable.h"

#include <cmath>

void KApproxTable::clear()
{
    ends.clear();
    slopes.clear();
    intercepts.clear();
}

QVector<double> KApproxTable::tolerances(double out_span)
{
    QVector<double> list;
    const double step = 5e-5 * out_span;
    const double limit = 0.00033 * out_span;
    if (!(step > 0))
        return list;
    // Summed, not multiplied: the device tables were always made with these
    // very values.
    for (double tolerance = step; tolerance <= limit; tolerance += step)
        list.append(tolerance);
    return list;
}

bool KApproxTable::build(const SignalFunction &x_of, double in_min, double in_max, double out_lo,
                         double out_hi, double tolerance, int points)
{
    clear();
    // An empty or reversed range has no output line to follow.
    if (!(in_max > in_min) || points <= 0)
        return false;

    auto y_of = [&](double t) {
        return out_lo + (t - in_min) * (out_hi - out_lo) / (in_max - in_min);
    };

    double start = in_min;
    double anchor = out_lo; // output at the segment start, so the curve stays continuous
    QVector<double> xs;
    QVector<double> ys;
    for (;;) {
        // The signal over the grid from this segment's start; every trial end
        // below reuses it.
        xs.clear();
        ys.clear();
        for (int k = 0; start + k <= in_max; ++k) {
            xs.append(x_of(start + k));
            ys.append(y_of(start + k));
        }

        double end = in_max;
        int n = xs.size();
        double slope = 0;
        double intercept = 0;
        for (;;) {
            while (n > 0 && start + (n - 1) > end)
                --n;
            const double x0 = xs.isEmpty() ? 0 : xs[0];
            double sxx = 0;
            double sxy = 0;
            for (int k = 0; k < n; ++k) {
                const double dx = xs[k] - x0;
                sxx += dx * dx;
                sxy += (ys[k] - anchor) * dx;
            }
            // A flat stretch of the signal (sxx 0) has no line through the
            // anchor; it counts as not fitting rather than as a NaN segment.
            bool fits = sxx > 0;
            if (fits) {
                slope = sxy / sxx;
                intercept = anchor - slope * x0;
                // The largest deviation only matters against the tolerance:
                // the first point beyond it decides.
                for (int k = 0; k < n && fits; ++k)
                    fits = std::fabs(ys[k] - (slope * xs[k] + intercept)) <= tolerance;
            }
            if (fits)
                break;
            end -= 1;
            if (start + 1 > end) {
                clear();
                return false;
            }
        }

        if (ends.size() >= points) {
            clear();
            return false;
        }
        const double x_end = x_of(end);
        ends.append(x_end);
        slopes.append(slope);
        intercepts.append(intercept);
        if (end >= in_max)
            return true;
        anchor = slope * x_end + intercept;
        start = end;
    }
}
