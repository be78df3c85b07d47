#ifndef KSENSORCHAR_H
#define KSENSORCHAR_H

#include "ksensorcharentry.h"

#include <QString>

struct KSensorRange;

// A sensor characteristic in use: the table copied from a sensor plug-in,
// bound to the device model's range row, with the base resistance chosen for
// a channel. Created in a sensor plug-in and owned and deleted by an analog
// device page in another library, so it has no virtual operations and every
// library builds it from this one definition.
class KSensorChar
{
public:
    KSensorChar();

    QString kind_name() const;
    // Binds range to the row of the current model description with this id
    // and takes its nominal as r0. No row: unbound, r0 100, false. No model
    // description in this library (a sensor plug-in): unbound, r0 kept, false.
    bool bind_range();
    // Takes the entry's name and a copy of the whole entry, then binds.
    bool load(const KSensorCharEntry *entry);
    void assign(const KSensorChar &other);

    // Signal at abscissa x, clamped to the table, scaled to r0.
    double forward(float x) const;
    // Abscissa of signal y; outside the table it extrapolates along the end
    // segment. Always finite.
    double inverse(float y) const;

    float r0;    // base resistance of the channel; <= 1 means the row's nominal
    QString name;
    const KSensorRange *range;
    KSensorCharEntry data;

private:
    // The scale of a value: s / nominal, as a pair, both positive.
    void scale(double *s, double *nominal) const;
};

#endif // KSENSORCHAR_H
