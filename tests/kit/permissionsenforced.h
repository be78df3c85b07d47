#ifndef PERMISSIONSENFORCED_H
#define PERMISSIONSENFORCED_H

// While one lives, file permissions hold for the thread that made it, even
// when the tests run as root (as CI runs them): root reads a file of mode 000
// through the capabilities CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH, which
// this takes out of the thread's effective set and puts back at the end
// (they stay in its permitted set). For anyone else it changes nothing.
// Capabilities belong to a thread: the code under test must run in this one.
//
// A test still checks that the file it means to be unreadable is so, rather
// than trusting this: ok() false, or a file system that ignores modes,
// would otherwise let it pass without testing anything.
class PermissionsEnforced
{
public:
    PermissionsEnforced();
    ~PermissionsEnforced();
    PermissionsEnforced(const PermissionsEnforced &) = delete;
    PermissionsEnforced &operator=(const PermissionsEnforced &) = delete;

    // False when the capabilities could not be taken away.
    bool ok() const { return dropped; }

private:
    bool dropped = false;
    bool restore = false;
};

#endif // PERMISSIONSENFORCED_H
