#include "runtimefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool make_runtime_folder(const QString &path)
{
    const QFileDevice::Permissions owner_only =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (!QDir().mkpath(path) || !QFile::setPermissions(path, owner_only))
        return false;
    // What Qt checks: the permissions as they are, user bits included.
    const QFileDevice::Permissions all = QFileInfo(path).permissions();
    return (all & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser)) == owner_only;
}
