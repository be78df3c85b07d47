#ifndef KCHOSENFILE_H
#define KCHOSENFILE_H

#include <QByteArray>
#include <QString>

#include <functional>

// A file the user chose in a dialog, read once and never past a bound.
//
// A chosen name may lead to anything: a folder, a named pipe (opening one
// waits for a writer, and reading one never ends while a writer stays), a
// device, a file the user may not read, or nothing any more. Only a regular
// file is opened, without waiting, and it is looked at again through the open
// descriptor, since by then the name may lead elsewhere. It is read without
// waiting too: some of the kernel's files call themselves regular and give
// their bytes only as they come, and one whose read would wait is refused.
// Whatever size the file system reports, no more than the bound and one byte
// is read: a file that grows, or one of the kernel's files that report no
// size at all, costs no more than that.
class KChosenFile
{
public:
    enum Outcome {
        Read,       // bytes() holds the whole file
        Missing,    // the name leads to no file (error() says how)
        Folder,
        NotRegular, // a named pipe, a device or a socket
        Unreadable, // the system refused to open or read it (error())
        TooLarge,   // larger than the bound (size())
        WouldWait   // it has nothing to give now: a read would wait for more
    };

    // Reads the file at path, at most bound bytes of it.
    Outcome read(const QString &path, qint64 bound);

    Outcome outcome() const { return result; }
    const QByteArray &bytes() const { return data; }
    // The system's error number for Missing and Unreadable, else 0.
    int error() const { return error_number; }
    // For TooLarge: the size the file system reports, or, for a file that
    // gave more than it reported, at least what was read.
    qint64 size() const { return found_size; }

    // Reads from fd until its end or until more than bound bytes came: at
    // most bound + 1 bytes are taken from it. False, with the system's error
    // number in error, when a read fails.
    static bool read_at_most(int fd, qint64 bound, QByteArray *bytes, int *error);

    // Test seam, empty in the program. Called on the reading thread with
    // BeforeOpen (fd -1) between the look by name and the open, and with
    // BeforeRead and the open descriptor after the look through it, so that
    // a test can change what the name or the descriptor leads to there, as
    // another program or the kernel may.
    enum SeamPoint { BeforeOpen, BeforeRead };
    static std::function<void(SeamPoint point, int fd)> test_seam;

private:
    Outcome fail(Outcome outcome, int error = 0);

    Outcome result = Missing;
    QByteArray data;
    int error_number = 0;
    qint64 found_size = 0;
};

#endif // KCHOSENFILE_H
