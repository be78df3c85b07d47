#ifndef HIDREPORTLENGTHS_H
#define HIDREPORTLENGTHS_H

#include <QByteArray>

// Walks a HID report descriptor and gives the longest input and output report
// in bytes, without the report id byte. A device that numbers its reports
// has one length per report id; the longest counts, as on the system where
// the devices were first used. False when the descriptor is cut short or
// declares neither kind of report; the lengths are left as they were then.
bool hid_report_lengths(const QByteArray &descriptor, int *input_length, int *output_length);

#endif // HIDREPORTLENGTHS_H
