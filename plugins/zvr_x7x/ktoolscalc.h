#ifndef KTOOLSCALC_H
#define KTOOLSCALC_H

#include <QString>
#include <QVector>

class KOutputRange;
class KSensorChar;

// The arithmetic of the Tools calculator, apart from its widgets.

// Two blanks after every text of the test-point table, so the right-aligned
// numbers keep clear of the grid lines.
extern const QString table_text_pad;

// a followed by b.
QString join_text(const QString &a, const QString &b);

// A table cell: the number in fixed notation with that many decimals, then
// the pad ("12.5" with one decimal is "12.5  ").
QString table_cell_text(double value, int decimals);

// Output signal of x over the measuring range lo..hi. A falling range (its
// max below its min, 20..4 mA) runs down from its min. An empty measuring
// range gives the output range's min rather than an infinity.
double tools_output_value(double x, double lo, double hi, const KOutputRange &out);
// The measured value x whose output is y: the inverse of the above. An output
// range without span gives lo.
double tools_input_from_output(double y, double lo, double hi, const KOutputRange &out);

// Half width of the tolerance band of an output: band percent of its span.
double tools_output_band(const KOutputRange &out, double band_percent);
// "12.016 mA": the value with three decimals and the range's unit.
QString tools_band_text(double value, const KOutputRange &out);

// One state of the calculator. temperature is the temperature whose signal,
// with the cold junction at 0 °C, is the input; measured is what the output
// stands for: the compensated temperature of a thermocouple, the temperature
// of a thermoresistance, the input itself of a linear sensor.
struct KToolsReading
{
    double temperature;
    double input;
    double measured;
};

// From the temperature field. A thermocouple whose cold junction is not at
// 0 °C measures the temperature of input plus the signal at cj.
KToolsReading tools_from_temperature(const KSensorChar &chr, double t, double cj);
// From the input field.
KToolsReading tools_from_input(const KSensorChar &chr, double x, double cj);
// From the measured value (found from the output): the input a thermocouple
// gives with its cold junction at cj, and the temperature of that input.
KToolsReading tools_from_measured(const KSensorChar &chr, double m, double cj);

// The temperature of a test point as the table uses it: hundredths whose
// last digit is 6 or more (in size) go on to the next tenth away from zero,
// others are kept (12.37 becomes 12.4, 12.34 stays).
double test_point_temperature(double x);

// The n equidistant test points over lo..hi, the first moved up and the last
// down by offset_percent of the span.
QVector<double> test_point_positions(double lo, double hi, int n, double offset_percent);

#endif // KTOOLSCALC_H
