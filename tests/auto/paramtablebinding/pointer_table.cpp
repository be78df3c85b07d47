// A pointer is no table: the framework would read whatever it points at as
// rows, with a count it cannot know.
#include "kparamdesc.h"

KParamDesc *sample_params = nullptr;
ZVR_PARAM_TABLE(sample_params)
