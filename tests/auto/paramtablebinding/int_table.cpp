// An array of something else than rows.
#include "kparamdesc.h"

int sample_params[] = {1, 2, 3};
ZVR_PARAM_TABLE(sample_params)
