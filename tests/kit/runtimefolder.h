#ifndef RUNTIMEFOLDER_H
#define RUNTIMEFOLDER_H

#include <QString>

// Makes path a runtime folder for a program a test starts (its
// XDG_RUNTIME_DIR): a folder of the user's alone, mode 0700, as Qt wants it.
// Qt refuses a folder others may read and falls back to the runtime-<user>
// folder under the temporary folder, the one a configurator the same user
// runs may use; the started program would then meet that one's instance
// gate and end as a second instance. False when the folder can't be made so.
bool make_runtime_folder(const QString &path);

#endif // RUNTIMEFOLDER_H
