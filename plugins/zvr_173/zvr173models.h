#ifndef ZVR173MODELS_H
#define ZVR173MODELS_H

#include "kzvrx7xmodel.h"

// The four ZVR-173 barriers in catalogue order. The codes 52 and 53 (suffix
// ending in 11) take thermoresistances and resistance inputs only.
enum { zvr173_model_count = 4 };
extern const KZVRx7xModel zvr173_model_table[zvr173_model_count];

#endif // ZVR173MODELS_H
