#include "ksensorinterface.h"

// Out of line, so the interface has one vtable and one type, in this library.
KSensorInterface::~KSensorInterface() = default;
