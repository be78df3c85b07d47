#ifndef X7XPARAMS_H
#define X7XPARAMS_H

class KParamDesc;
struct KAnIODescr;

// What the converter parameter tables do beyond their rows, the same for
// every line: the rows are laid out alike, channel 1 in the even row.

// Makes the range of a linear input (KSensorRange::linear_voltage_id or
// linear_resistance_id), unclamped by any wiring, the default of both
// channels' limit rows of that input. Asks the description for the range, so
// it runs after the description is bound and the rows are built.
void x7x_default_linear_limits(KParamDesc *params, const KAnIODescr &descr, int linear_id);

#endif // X7XPARAMS_H
