#ifndef KZVRX7XMATH_H
#define KZVRX7XMATH_H

#include <QStringList>

// The arithmetic of a converter channel page, apart from its widgets.

// Alpha and beta of the input filter for a response "power" p: for p > 0,
// lambda = 1/p, r = (lambda + 4 - sqrt(8 lambda + lambda^2)) / 4,
// alpha = 1 - r^2, beta = 2 (2 - alpha) - 4 sqrt(1 - alpha); every step in
// single precision, as the device computes it. p <= 0 gives the device's
// defaults 0.467 and 0.0146.
void ab_filter_coefficients(int power, float *alpha, float *beta);

// Threshold spin limits from a range: each end truncated toward zero, so the
// thresholds never reach outside the range (-50.5 .. 150.9 gives -50 .. 150).
void threshold_limits(float range_min, float range_max, int *low, int *high);

// A threshold pair is marked when the low one is not below the high one.
inline bool thresholds_crossed(int low, int high) { return low >= high; }

// The 13 sample frequencies of the input converter, in the order of their
// stored codes: "4.17 Hz" ... "16.7 Hz (a)", "16.7 Hz (b)" ... "123 Hz".
QStringList sample_frequency_items();

// Wire compensation. A characteristic C gives forward(float x) (signal at
// temperature x) and inverse(float y); t is the lower limit of the channel's
// temperature range, where the wires matter most.
//
// Temperature equivalent to a wire resistance r: the temperature whose signal
// is the signal at t plus r, less t.
template <class C> double wire_res_to_temp(const C &chr, float t, double r)
{
    const float T = float(chr.inverse(float(chr.forward(t) + r)));
    return double(T - t);
}

// Wire resistance of an equivalent temperature d: the signal gained from t to
// t + d.
template <class C> double wire_temp_to_res(const C &chr, float t, double d)
{
    const float high = float(chr.forward(float(double(t) + d)));
    const float low = float(chr.forward(t));
    return double(high - low);
}

#endif // KZVRX7XMATH_H
