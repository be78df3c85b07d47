/*
 * Takes the two file-access override capabilities out of the calling thread's effective set for
 * the object's lifetime. It uses raw capget and capset calls with a version 3 header for the
 * current thread.
 */
#include "permissionsenforced.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const unsigned read_rights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Both go to the calling thread alone (pid 0).
bool get_caps(__user_cap_data_struct *data)
{
    __user_cap_header_struct header = { _LINUX_CAPABILITY_VERSION_3, 0 };
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool set_caps(__user_cap_data_struct *data)
{
    __user_cap_header_struct header = { _LINUX_CAPABILITY_VERSION_3, 0 };
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

PermissionsEnforced::PermissionsEnforced()
{
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    // If the current set can't be read, dropped stays false and the destructor restores nothing.
    if (!get_caps(data))
        return;
    // Both rights are in the first word.
    if (!(data[0].effective & read_rights)) {
        // Neither right is held, so there is nothing to take: this counts as dropped, and restore
        // stays false.
        dropped = true;
        return;
    }
    data[0].effective &= ~read_rights;
    dropped = set_caps(data);
    restore = dropped;
}

PermissionsEnforced::~PermissionsEnforced()
{
    if (!restore)
        return;
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (get_caps(data)) {
        // Only rights still in the permitted set are put back, so a right lost meanwhile is not
        // asked for.
        data[0].effective |= data[0].permitted & read_rights;
        set_caps(data);
    }
}
