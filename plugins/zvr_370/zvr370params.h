#ifndef ZVR370PARAMS_H
#define ZVR370PARAMS_H

#include "kaniodescr.h"
#include "kparamdesc.h"

// The ZVR-370's parameter table (the plug-in's param_table) and its model
// description (the family's anio_descr), both built when the library loads.
enum { zvr370_param_count = 71 };
extern KParamDesc zvr370_params[zvr370_param_count];
extern KAnIODescr zvr370_descr;

#endif // ZVR370PARAMS_H
