// Any bytes as a device's configuration image.
#define ROUNDTRIP_KIND RoundTripInputs::DeviceImage
#include "fuzz_roundtrip.h"
