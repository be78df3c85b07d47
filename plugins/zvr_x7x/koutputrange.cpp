/*
 * Holds the converter family's output-range table and turns a row into its translated label, unit
 * and span.
 */
#include "koutputrange.h"

#include <QObject>
#include <cmath>

// Row i carries id i, which output_range_label relies on when it indexes by id; the indicator
// rows' -1 limits give a span of 0.
const KOutputRange output_ranges[9] = {
    //  id  min  max  unit
    {0, 0, 20, 'I'},
    {1, 4, 20, 'I'},
    {2, 0, 5, 'U'},
    {3, 1, 5, 'U'},
    {4, 0, 10, 'U'},
    {5, 2, 10, 'U'},
    {6, -1, -1, 0}, // external indicator
    {7, -1, -1, 0}, // external indicator, economy model
    {8, 20, 4, 'I'}, // falling output
};

QString KOutputRange::unit_text() const
{
    return unit == 'I' ? QObject::tr("mA") : QObject::tr("V");
}

QString KOutputRange::label() const
{
    switch (id) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 8:
        return QObject::tr("%1..%2 %3")
            .arg(QString::number(min), QString::number(max), unit_text());
    case 6:
        return QObject::tr("ZVR-934");
    case 7:
        return QObject::tr("ZVR-934 eco.");
    case 255:
        return QObject::tr("Off");
    default:
        return QString();
    }
}

double KOutputRange::span() const
{
    return std::fabs(max - min);
}

QString output_range_label(unsigned id)
{
    // Id 255 falls past the table, so it yields an empty string here, never the "Off" that label()
    // gives.
    if (id >= unsigned(output_range_count_all))
        return QString();
    return output_ranges[id].label();
}
