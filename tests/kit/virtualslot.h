#ifndef VIRTUALSLOT_H
#define VIRTUALSLOT_H

#include <cstddef>
#include <cstdint>
#include <cstring>

// Puts another function into one entry of a class's table of virtual
// functions while the object lives, and the original back afterwards. For
// tests that must see when a virtual function runs that only the class's own
// code calls (a page's operations behind its doors): the probe is what the
// class's code calls then.
//
// The table is the class's, so every object of that class calls the
// replacement meanwhile; tests swap an entry around one call on one object.
// The layout is the one of the C++ ABI this project builds with on Linux
// (GCC and Clang): an object's first word points at its class's table, a
// pointer to a virtual member function holds one plus the entry's byte
// offset there, and a member function takes the object as its first argument.
class VirtualSlot
{
public:
    // object: any object of the class, reached through the class that the
    // member pointer's index belongs to at offset 0 (a primary base).
    VirtualSlot(const void *object, std::size_t index, void *replacement);
    ~VirtualSlot();
    VirtualSlot(const VirtualSlot &) = delete;
    VirtualSlot &operator=(const VirtualSlot &) = delete;

    // False when the entry could not be written; nothing was swapped then.
    bool swapped() const { return entry != nullptr; }
    void *original() const { return saved; }

private:
    static bool write(void **at, void *value);

    void **entry = nullptr;
    void *saved = nullptr;
};

// The table index of a virtual member function; -1 for one that is not
// virtual.
template <class Member>
std::ptrdiff_t virtual_index(Member member)
{
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t), "a member function pointer");
    std::ptrdiff_t words[2];
    std::memcpy(words, &member, sizeof words);
    if ((words[0] & 1) == 0)
        return -1;
    return (words[0] - 1) / std::ptrdiff_t(sizeof(void *));
}

#endif // VIRTUALSLOT_H
