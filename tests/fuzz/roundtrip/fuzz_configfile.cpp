// Any bytes as a configuration file.
#define ROUNDTRIP_KIND RoundTripInputs::ConfigFile
#include "fuzz_roundtrip.h"
