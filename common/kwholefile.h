#ifndef KWHOLEFILE_H
#define KWHOLEFILE_H

#include "kcommon_global.h"
#include <QByteArray>
#include <QString>

// Puts new contents in a file's place in one step: the bytes go to a
// temporary file beside it, which takes the file's name only when every byte
// got there. On any failure the old file keeps every byte it had (or there
// is still none), and no temporary file is left behind.
class KCOMMON_EXPORT KWholeFile
{
public:
    // False on any failure, with the system's reason in *error when given
    // (such as "No space left on device").
    static bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);
};

#endif // KWHOLEFILE_H
