#ifndef KSETTINGSFILE_H
#define KSETTINGSFILE_H

#include <QString>

// The program's settings file (INI), changed one key at a time without
// QSettings' writer: that one rewrites the whole file through a buffered
// QSaveFile, whose commit() in Qt 5 answers true after the last flush
// failed, and a full disk left the file cut off or empty. Here the key's
// value is put into the file's text where the key stands, found as QSettings
// reads the file, so every byte the change does not concern (other keys and
// groups, comments, line ends) stays as it was; the whole text then replaces
// the file in one checked step, or nothing does.
class KSettingsFile
{
public:
    explicit KSettingsFile(const QString &path);

    // Sets key in group to value: the key's value where it stands (each
    // time, should it stand twice), else a new line after the group's last
    // key, else the group at the end; a missing file is made. Group, key and
    // value are plain text that needs no escaping ("Yes", "No"). False on
    // any failure, the file then as it was and error_string() saying why.
    bool set_value(const QString &group, const QString &key, const QString &value);
    QString error_string() const { return error; }

private:
    QString path;
    QString error;
};

#endif // KSETTINGSFILE_H
