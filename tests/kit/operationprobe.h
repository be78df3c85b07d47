#ifndef OPERATIONPROBE_H
#define OPERATIONPROBE_H

#include "kdevice.h"
#include "virtualslot.h"

#include <QString>
#include <QStringList>
#include <memory>

// Watches a page's build() and, when given, one of its virtual operations,
// in the order they run: each run adds a line to events. An operation's line
// tells whether the page counted as built when it began. The operation
// itself does not run (it answers false, 0 or nothing); the build runs when
// run_build says so, else the page only counts as built afterwards, without
// its widgets, which is all a destructor needs. A second build is only
// noted, never run: it is the fault a test looks for, and the page's real
// build made again over its widgets could take the test's whole time. While
// a probe lives, every page of the same class calls it; one probe at a time.
class OperationProbe
{
public:
    // build and operation: the page class's pointers to these members,
    // taken where they are accessible (see PageMembers in a test).
    template <class Operation>
    OperationProbe(KDevice *page, void (KDevice::*build)(), bool run_build, Operation operation)
        : OperationProbe(page, build, run_build)
    {
        operation_slot.reset(new VirtualSlot(page, std::size_t(virtual_index(operation)),
                                             recorder(operation)));
    }
    OperationProbe(KDevice *page, void (KDevice::*build)(), bool run_build)
        : run_build(run_build)
    {
        current = this;
        build_slot.reset(new VirtualSlot(page, std::size_t(virtual_index(build)),
                                         reinterpret_cast<void *>(&record_build)));
    }
    ~OperationProbe()
    {
        operation_slot.reset();
        build_slot.reset();
        current = nullptr;
    }
    OperationProbe(const OperationProbe &) = delete;
    OperationProbe &operator=(const OperationProbe &) = delete;

    bool swapped() const { return build_slot->swapped() && (!operation_slot || operation_slot->swapped()); }
    int builds() const { return events.count(QStringLiteral("build")); }

    QStringList events;

private:
    template <class Class, class R, class... A>
    static void *recorder(R (Class::*)(A...))
    {
        return reinterpret_cast<void *>(&record_operation<R, A...>);
    }

    template <class R, class... A>
    static R record_operation(KDevice *page, A...)
    {
        current->events << QStringLiteral("operation on a %1 page")
                               .arg(QLatin1String(page->is_built() ? "built" : "unbuilt"));
        return R();
    }

    static void record_build(KDevice *page)
    {
        current->events << QStringLiteral("build");
        if (current->run_build && current->builds() == 1)
            reinterpret_cast<void (*)(KDevice *)>(current->build_slot->original())(page);
    }

    static inline OperationProbe *current = nullptr;
    bool run_build;
    std::unique_ptr<VirtualSlot> build_slot;
    std::unique_ptr<VirtualSlot> operation_slot;
};

#endif // OPERATIONPROBE_H
