#ifndef ZVR173PARAMS_H
#define ZVR173PARAMS_H

#include "kaniodescr.h"
#include "kparamdesc.h"

// The ZVR-173's parameter table (the plug-in's param_table) and its model
// description (the family's anio_descr), both built when the library loads.
enum { zvr173_param_count = 52 };
extern KParamDesc zvr173_params[zvr173_param_count];
extern KAnIODescr zvr173_descr;

// Rows the device page reads by index (channel 1; channel 2 is the next row).
enum {
    zvr173_wire_r_row = 16,
    zvr173_output_direction_row = 48
};

// The wire resistance a page shows for the page value v of a "Wire R" row
// (stored / 100 - 0.005): v rounded to hundredths of an Ohm with the
// stored half-step taken back, so that reading and writing again keeps the
// device's value and 53 and 53.5 both show 0.53.
double zvr173_wire_r_shown(double v);

#endif // ZVR173PARAMS_H
