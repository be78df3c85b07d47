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

namespace {

// The deviation check of one trial segment. Whether every point is within the
// tolerance does not depend on the order the points are looked at, so the
// point that failed the previous, one point longer trial is looked at first:
// as the trial end comes down it usually fails this one too, and a long
// segment is refused after one look instead of a walk from its start.
class KDeviationCheck
{
public:
    KDeviationCheck(const QVector<double> &xs, const QVector<double> &ys, double tolerance)
        : xs(xs), ys(ys), tolerance(tolerance)
    {
    }

    // True when every one of the first n points lies within the tolerance of
    // slope * x + intercept.
    bool fits(int n, double slope, double intercept)
    {
        if (last_outside >= 0 && last_outside < n && !within(last_outside, slope, intercept))
            return false;
        for (int k = 0; k < n; ++k) {
            if (!within(k, slope, intercept)) {
                last_outside = k;
                return false;
            }
        }
        return true;
    }

private:
    bool within(int k, double slope, double intercept) const
    {
        return std::fabs(ys[k] - (slope * xs[k] + intercept)) <= tolerance;
    }

    const QVector<double> &xs;
    const QVector<double> &ys;
    const double tolerance;
    int last_outside = -1;
};

} // namespace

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
    // The two least-squares sums over the first n points of the grid are
    // sxx_upto[n] and sxy_upto[n]. Each is added up point after point from the
    // segment start, the very additions a sum over the first n points makes,
    // so a trial end costs no summing and its slope is the same double.
    QVector<double> sxx_upto;
    QVector<double> sxy_upto;
    for (;;) {
        // The signal over the grid from this segment's start; every trial end
        // below reuses it.
        xs.clear();
        ys.clear();
        for (int k = 0; start + k <= in_max; ++k) {
            xs.append(x_of(start + k));
            ys.append(y_of(start + k));
        }
        const double x0 = xs.isEmpty() ? 0 : xs[0];
        sxx_upto.fill(0, xs.size() + 1);
        sxy_upto.fill(0, xs.size() + 1);
        double sxx = 0;
        double sxy = 0;
        for (int k = 0; k < xs.size(); ++k) {
            const double dx = xs[k] - x0;
            sxx += dx * dx;
            sxy += (ys[k] - anchor) * dx;
            sxx_upto[k + 1] = sxx;
            sxy_upto[k + 1] = sxy;
        }

        KDeviationCheck deviation(xs, ys, tolerance);
        double end = in_max;
        int n = xs.size();
        double slope = 0;
        double intercept = 0;
        for (;;) {
            while (n > 0 && start + (n - 1) > end)
                --n;
            // A flat stretch of the signal (sxx 0) has no line through the
            // anchor; it counts as not fitting rather than as a NaN segment.
            bool fits = sxx_upto[n] > 0;
            if (fits) {
                slope = sxy_upto[n] / sxx_upto[n];
                intercept = anchor - slope * x0;
                fits = deviation.fits(n, slope, intercept);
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
