// The binding as every plug-in writes it.
#include "kparamdesc.h"

KParamDesc sample_params[] = {
    KParamDesc(PT_UINT8, 1, 0, QStringLiteral("Common"), QStringLiteral("A")),
};
ZVR_PARAM_TABLE(sample_params)
