#ifndef FILESIZELIMIT_H
#define FILESIZELIMIT_H

#include <QtGlobal>

// While one lives, no file of this process can grow past `bytes`: a write
// beyond that point fails with EFBIG ("File too large"), as a full disk fails
// one, at a byte the test chooses, for every user, root included. SIGXFSZ,
// which the system sends then, is ignored meanwhile; the end puts back the
// limit and the signal's handling as they were (raising the limit again to
// where it was needs no privilege).
//
// The limit is the whole process's: nothing else should write a file while it
// lives (a test's log into a file would be cut short too), so a test checks
// its results after it ended.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // False when the limit could not be set.
    bool ok() const { return set; }

private:
    bool set = false;
    quint64 saved_soft = 0;
    void (*saved_handler)(int) = nullptr;
};

#endif // FILESIZELIMIT_H
