#ifndef OPENEDPAGE_H
#define OPENEDPAGE_H

#include <utility>

// A device page as the window hands it to a user: a page that puts off
// making its widgets until it is opened has made them. For tests that reach
// a page's forms and editors straight after making it, as only an opened
// page lets a user do.
template <class Page>
class OpenedPage : public Page
{
public:
    template <class... Args>
    explicit OpenedPage(Args &&...args)
        : Page(std::forward<Args>(args)...)
    {
        this->ensure_built();
    }
};

#endif // OPENEDPAGE_H
