#ifndef ZVR370MODELS_H
#define ZVR370MODELS_H

#include "kzvrx7xmodel.h"

// The ten ZVR-370 models in catalogue order.
enum { zvr370_model_count = 10 };
extern const KZVRx7xModel zvr370_model_table[zvr370_model_count];

#endif // ZVR370MODELS_H
