/*
 * Gives the probe plug-in's root object a fixed object name.
 */
#include "loaderprobe.h"

LoaderProbe::LoaderProbe(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("loader_probe"));
}
