#ifndef KPLUGINLOADER_H
#define KPLUGINLOADER_H

#include "kcommon_global.h"

class QObject;

// Mix-in that loads every file of the `plugins` folder beside the program and
// hands each plug-in's root object to plugin_loaded(), which decides by the
// interface id whether the plug-in is of its kind. The libraries stay loaded
// for the rest of the run, so the root objects stay valid.
class KCOMMON_EXPORT KPluginLoader
{
public:
    // context is accepted and not used.
    void load(QObject *context);
    virtual void plugin_loaded(QObject *instance) = 0;

protected:
    // Never deleted through the mix-in.
    ~KPluginLoader() = default;
};

#endif // KPLUGINLOADER_H
