#ifndef KCOMMON_GLOBAL_H
#define KCOMMON_GLOBAL_H

#include <QtCore/qglobal.h>

// The common library is linked by the program and by every device plug-in;
// its classes are the contract between them and are exported explicitly
// because the plug-ins are built with hidden visibility.
#if defined(KCOMMON_LIBRARY)
#  define KCOMMON_EXPORT Q_DECL_EXPORT
#else
#  define KCOMMON_EXPORT Q_DECL_IMPORT
#endif

#endif // KCOMMON_GLOBAL_H
