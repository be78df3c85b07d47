/*
 * The constructor lowers only the soft RLIMIT_FSIZE and sets SIGXFSZ to be ignored, keeping both
 * old values. The destructor puts them back only when the limit was set.
 */
#include "filesizelimit.h"

#include <csignal>
#include <sys/resource.h>

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    struct rlimit limit;
    if (bytes < 0 || ::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    saved_soft = limit.rlim_cur;
    // The signal is ignored before the limit drops, so a write that overflows fails with EFBIG
    // instead of ending the process.
    saved_handler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    if (!set)
        std::signal(SIGXFSZ, saved_handler);
}

FileSizeLimit::~FileSizeLimit()
{
    if (!set)
        return;
    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
        limit.rlim_cur = rlim_t(saved_soft);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::signal(SIGXFSZ, saved_handler);
}
