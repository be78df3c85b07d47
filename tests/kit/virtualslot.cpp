#include "virtualslot.h"

#include <QFile>
#include <QList>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The protection of the mapping that holds the address, as /proc/self/maps
// gives it; -1 when no mapping holds it.
int protection_at(std::uintptr_t address)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2)
            continue;
        const QList<QByteArray> range = fields.at(0).split('-');
        bool ok_from = false;
        bool ok_to = false;
        const std::uintptr_t from = range.value(0).toULongLong(&ok_from, 16);
        const std::uintptr_t to = range.value(1).toULongLong(&ok_to, 16);
        if (!ok_from || !ok_to || address < from || address >= to)
            continue;
        const QByteArray perms = fields.at(1);
        int protection = PROT_NONE;
        if (perms.contains('r'))
            protection |= PROT_READ;
        if (perms.contains('w'))
            protection |= PROT_WRITE;
        if (perms.contains('x'))
            protection |= PROT_EXEC;
        return protection;
    }
    return -1;
}

} // namespace

VirtualSlot::VirtualSlot(const void *object, std::size_t index, void *replacement)
{
    void **table = *static_cast<void **const *>(object);
    void **at = table + index;
    saved = *at;
    if (write(at, replacement))
        entry = at;
}

VirtualSlot::~VirtualSlot()
{
    if (entry)
        write(entry, saved);
}

bool VirtualSlot::write(void **at, void *value)
{
    // Tables lie in memory made read-only once the loader has relocated
    // them: the page is opened for the write and given its protection back.
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    const int protection = protection_at(address);
    if (protection < 0)
        return false;
    const std::uintptr_t page_size = std::uintptr_t(sysconf(_SC_PAGESIZE));
    void *page = reinterpret_cast<void *>(address & ~(page_size - 1));
    if (!(protection & PROT_WRITE) && mprotect(page, page_size, protection | PROT_WRITE) != 0)
        return false;
    *at = value;
    if (!(protection & PROT_WRITE))
        mprotect(page, page_size, protection);
    return true;
}
