#ifndef KFUNCTOR_H
#define KFUNCTOR_H

#include "kcommon_global.h"

class KWidgetTreeItem;
class KCfgDevice;

// The one operation that KWidgetTreeItem::apply runs on every item of a page's
// widget tree. The concrete functors of the plug-in framework move values
// between the editors, the configuration image and configuration files.
class KCOMMON_EXPORT KFunctor
{
public:
    explicit KFunctor(bool all_params = false);
    virtual int action(KWidgetTreeItem *item) = 0;
    virtual ~KFunctor();

    bool all_params;      // visit rows without an image address too
    void *data = nullptr; // the store the functor works on; not owned
    KCfgDevice *device = nullptr; // the page whose hooks are called; not owned
};

#endif // KFUNCTOR_H
