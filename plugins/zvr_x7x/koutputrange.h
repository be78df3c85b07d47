#ifndef KOUTPUTRANGE_H
#define KOUTPUTRANGE_H

#include <QString>

// One output signal range of the converter family. The ids are the stored
// "Output mode" codes; the two external-indicator rows have no limits.
class KOutputRange
{
public:
    // Translated unit of the row: "mA" for a current range, else "V".
    QString unit_text() const;
    // "4..20 mA" for the signal ranges, the indicator names for ids 6 and 7,
    // "Off" for id 255, empty for any other id.
    QString label() const;
    // |max - min|: the falling 20..4 mA range spans 16 like 4..20 mA.
    double span() const;

    int id;
    double min;
    double max;
    char unit; // 'I' current, 'U' voltage, 0 none
};

// The family's nine output ranges, by id 0 to 8.
extern const KOutputRange output_ranges[9];
constexpr int output_range_count_all = 9;

// Label of the output range with that id; empty for an id above 8.
QString output_range_label(unsigned id);

#endif // KOUTPUTRANGE_H
