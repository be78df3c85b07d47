#include "kchosenfile.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a read asks for at a time: a configuration file comes in one piece,
// a dump or a firmware file in a few hundred.
const qint64 read_piece = 64 * 1024;

class Descriptor
{
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    const int fd;
};

KChosenFile::Outcome kind_of(mode_t mode)
{
    if (S_ISREG(mode))
        return KChosenFile::Read;
    return S_ISDIR(mode) ? KChosenFile::Folder : KChosenFile::NotRegular;
}

} // namespace

std::function<void(KChosenFile::SeamPoint, int)> KChosenFile::test_seam;

KChosenFile::Outcome KChosenFile::fail(Outcome outcome, int error)
{
    data.clear();
    error_number = error;
    result = outcome;
    return result;
}

KChosenFile::Outcome KChosenFile::read(const QString &path, qint64 bound)
{
    Q_ASSERT(bound >= 0 && bound < INT_MAX);
    data.clear();
    error_number = 0;
    found_size = 0;
    const QByteArray name = QFile::encodeName(path);

    // By name first, so that a folder, a pipe or a device is refused without
    // being opened at all: opening a pipe waits for a writer, and opening a
    // device may already act on it.
    struct stat info;
    if (::stat(name.constData(), &info) != 0) {
        const int error = errno;
        return fail(error == ENOENT || error == ENOTDIR ? Missing : Unreadable, error);
    }
    if (kind_of(info.st_mode) != Read)
        return fail(kind_of(info.st_mode));
    if (test_seam)
        test_seam(BeforeOpen, -1);

    // Without waiting, should the name lead to a pipe by now.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd < 0) {
        const int error = errno;
        return fail(error == ENOENT || error == ENOTDIR ? Missing : Unreadable, error);
    }
    if (::fstat(file.fd, &info) != 0)
        return fail(Unreadable, errno);
    if (kind_of(info.st_mode) != Read)
        return fail(kind_of(info.st_mode));
    if (info.st_size > bound) {
        found_size = info.st_size;
        return fail(TooLarge);
    }
    if (test_seam)
        test_seam(BeforeRead, file.fd);

    // The descriptor stays non-blocking. A regular file on a disk reads the
    // same either way, but some of the kernel's files call themselves regular
    // (size 0) and give their bytes only as they come: read blocking, the
    // kernel's message log (/proc/kmsg, which root may open) would keep the
    // window waiting for messages that may never come.
    data.reserve(int(info.st_size) + 1);
    int error = 0;
    if (!read_at_most(file.fd, bound, &data, &error)) {
        if (error == EAGAIN || error == EWOULDBLOCK)
            return fail(WouldWait);
        return fail(Unreadable, error);
    }
    if (data.size() > bound) {
        // It grew, or it is one of the files whose size says nothing.
        found_size = qMax(qint64(data.size()), ::fstat(file.fd, &info) == 0 ? qint64(info.st_size) : 0);
        return fail(TooLarge);
    }
    result = Read;
    return result;
}

bool KChosenFile::read_at_most(int fd, qint64 bound, QByteArray *bytes, int *error)
{
    bytes->clear();
    const qint64 most = bound + 1;
    qint64 taken = 0;
    while (taken < most) {
        const qint64 want = qMin(read_piece, most - taken);
        bytes->resize(int(taken + want));
        const ssize_t got = ::read(fd, bytes->data() + taken, size_t(want));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            bytes->clear();
            return false;
        }
        if (got == 0)
            break;
        taken += got;
    }
    bytes->resize(int(taken));
    return true;
}
