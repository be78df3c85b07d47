#ifndef KPRIVATECOPY_H
#define KPRIVATECOPY_H

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The bytes of a chosen file, copied under the file's own name into a folder
// of this program's alone, for code that takes a file by name rather than
// bytes: the INI reader behind the older check sum, and a page's compare,
// which heads its column with the file's name and may read the file again.
// Whatever the chosen name leads to meanwhile, they all see the bytes that
// were read once. The folder goes with the object.
class KPrivateCopy
{
public:
    // False when the copy can't be made; error_string() then says why.
    bool make(const QString &original, const QByteArray &bytes);

    const QByteArray &bytes() const { return data; }
    QString path() const { return copy.fileName(); }
    // The copy, open for reading from its start.
    QFile *file() { return &copy; }
    QString error_string() const { return error; }

private:
    std::unique_ptr<QTemporaryDir> folder;
    QFile copy;
    QByteArray data;
    QString error;
};

#endif // KPRIVATECOPY_H
