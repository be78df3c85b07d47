#ifndef KTESTLAYOUT_H
#define KTESTLAYOUT_H

// One setting row of a test page: the editor made for a parameter row and
// where the row hangs in the widget tree.
struct KTestRow
{
    enum Kind { Check, Spin, DoubleSpin, Combo, Fixable, Bits };

    int param;          // parameter table row
    Kind kind;
    const char *caption;
    int parent;         // layout index of the parent row, -1: the page root
    const char *mask;   // visibility of the row in the parent's value rows
    const char *items;  // combo items separated by '|', or the bit count
    double minimum;
    double maximum;
    int decimals;
};

// The plug-in's layout, next to its parameter table; rows in page order,
// a parent before its children.
extern const KTestRow test_layout[];
extern const int test_layout_count;

#endif // KTESTLAYOUT_H
