/*
 * Works out a channel page's numbers apart from its widgets: filter coefficients from a response
 * power, threshold spin limits from a range, and the labels of the sample frequencies.
 */
#include "kzvrx7xmath.h"

#include <QCoreApplication>
#include <cmath>

void ab_filter_coefficients(int power, float *alpha, float *beta)
{
    // A power of zero or below takes the defaults and never divides by zero.
    if (power <= 0) {
        *alpha = 0.467f;
        *beta = 0.0146f;
        return;
    }
    const float lambda = 1.0f / float(power);
    const float root = std::sqrt(8.0f * lambda + lambda * lambda);
    // For power 2: lambda is 0.5, root is sqrt(4.25), about 2.0616, r is about 0.6096, alpha is
    // about 0.6284 and beta is about 0.3048.
    const float r = (lambda + 4.0f - root) / 4.0f;
    const float a = 1.0f - r * r;
    *alpha = a;
    *beta = 2.0f * (2.0f - a) - 4.0f * std::sqrt(1.0f - a);
}

void threshold_limits(float range_min, float range_max, int *low, int *high)
{
    *low = int(std::trunc(range_min));
    *high = int(std::trunc(range_max));
}

QStringList sample_frequency_items()
{
    static const char *const numbers[] = {"4.17", "6.25", "8.33", "10.0", "12.5", "16.7a", "16.7b",
                                          "19.6", "33.2", "39.0", "50.0", "62", "123"};
    QStringList items;
    for (const char *n : numbers) {
        QString number = QString::fromLatin1(n);
        QString unit;
        // Two converter settings share 16.7 Hz; the letter tells them apart.
        if (number.endsWith(QLatin1Char('a'))) {
            number.chop(1);
            unit = QCoreApplication::translate("KZVRx7xDevice", "Hz (a)");
        } else if (number.endsWith(QLatin1Char('b'))) {
            number.chop(1);
            unit = QCoreApplication::translate("KZVRx7xDevice", "Hz (b)");
        } else {
            unit = QCoreApplication::translate("KZVRx7xDevice", "Hz");
        }
        // Number and unit are joined by one space, in array order.
        items << number + QLatin1Char(' ') + unit;
    }
    return items;
}
