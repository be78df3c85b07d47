#ifndef KSETTINGSFILE_H
#define KSETTINGSFILE_H

#include <QCoreApplication>
#include <QString>
#include <QVariant>

// The program's settings file (INI), changed one key at a time without
// QSettings' writer: that one rewrites the whole file through a buffered
// QSaveFile, whose commit() in Qt 5 answers true after the last flush
// failed, and a full disk left the file cut off or empty. Here the key's
// value is put into the file's text where QSettings' reader finds the key,
// so every byte the change does not concern (other keys and groups,
// comments, line ends) stays as it was; the whole text then replaces the
// file in one checked step, or nothing does.
//
// A file edited by hand can hold what leaves no place for the value: a
// quotation mark never closed makes the rest of the file one value, and a
// backslash at its very end joins whatever follows to the last line. Such
// a change is refused, and so is any the reader would take otherwise than
// meant: before anything is written, the new text is read back through
// QSettings, as the program reads the file at its start, and must give the
// new value with every other key as before.
class KSettingsFile
{
    Q_DECLARE_TR_FUNCTIONS(KSettingsFile)

public:
    explicit KSettingsFile(const QString &path);

    // Sets key in group to value: the key's value where it stands (each
    // time, should it stand twice), else a new line after the group's last
    // key, else the group at the end; a missing file is made. Group, key and
    // value are plain text that needs no escaping ("Yes", "No"). False on
    // any failure or refusal, the file then as it was and error_string()
    // saying why (the line that stops the change, where one does).
    bool set_value(const QString &group, const QString &key, const QString &value);
    QString error_string() const { return error; }

private:
    bool reads_back(const QByteArray &old_text, const QByteArray &new_text, const QString &key,
                    const QString &value);
    bool read_as_program(const QByteArray &text, QVariantMap *values);

    QString path;
    QString error;
};

#endif // KSETTINGSFILE_H
