#include "kprivatecopy.h"

#include <QFileInfo>

bool KPrivateCopy::make(const QString &original, const QByteArray &bytes)
{
    copy.close();
    data = bytes;
    error.clear();
    // A folder of its own for each copy: the INI reader keeps what it parsed
    // by file name, and must never answer for one copy with another's.
    folder.reset(new QTemporaryDir());
    if (!folder->isValid()) {
        error = folder->errorString();
        return false;
    }
    copy.setFileName(folder->filePath(QFileInfo(original).fileName()));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.flush()) {
        error = copy.errorString();
        copy.close();
        return false;
    }
    copy.close();
    if (!copy.open(QIODevice::ReadOnly)) {
        error = copy.errorString();
        return false;
    }
    return true;
}
