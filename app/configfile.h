#ifndef CONFIGFILE_H
#define CONFIGFILE_H

#include <QByteArray>
#include <QString>

// The extension a configuration file filter names, as in "Configuration
// (*.cfg)" or "*.cfg" (cfg); false for a filter without one, such as
// "All files (*.*)".
bool config_default_extension(const QString &filter, QString *extension);

// The name a configuration file is saved under: the chosen name, with a dot
// and the default extension appended when the name has no suffix and the
// selected filter names an extension.
QString config_save_name(const QString &chosen, const QString &selected_filter,
                         const QString &default_extension);

// Writes the whole text into the file in one step: the old file stays whole
// until the new one is complete, and stays whole on any failure, when
// *error (if given) receives the system's reason.
bool save_config_file(const QString &path, const QByteArray &text, QString *error = nullptr);

#endif // CONFIGFILE_H
