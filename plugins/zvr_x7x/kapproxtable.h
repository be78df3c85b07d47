#ifndef KAPPROXTABLE_H
#define KAPPROXTABLE_H

#include <QVector>
#include <functional>

// The piecewise linear table a converter channel uses to turn its measured
// signal x (Ohm or mV of the sensor) into the output quantity: segment i is
// slope[i] * x + intercept[i] up to the signal ends[i].
class KApproxTable
{
public:
    // Signal of the sensor at the input value T (°C, mV or Ohm).
    using SignalFunction = std::function<double(double)>;

    // Builds the table for the input range [in_min, in_max], whose ends map to
    // out_lo and out_hi, with no point of the 1-unit grid further than
    // tolerance from the straight output line. Each segment is made as long as
    // the tolerance allows, its end searched from the range top downwards in
    // steps of 1. False (table emptied) when a segment can't be fitted or more
    // than `points` segments would be needed.
    bool build(const SignalFunction &x_of, double in_min, double in_max, double out_lo,
               double out_hi, double tolerance, int points);

    // The tolerances tried one after the other for an output span: from
    // 0.005 % of the span in steps of 0.005 % while not above 0.033 %.
    static QVector<double> tolerances(double out_span);

    int count() const { return ends.size(); }
    void clear();

    QVector<double> ends;
    QVector<double> slopes;
    QVector<double> intercepts;
};

#endif // KAPPROXTABLE_H
