// Numbers in the C locale's syntax, whatever locale the host of the library has set.
#pragma once

#include <locale.h>

namespace bridge::platform {

// The C locale as an object, for the functions that take one (strtod_l, strerror_l): made once, never
// freed; (locale_t)0 where it could not be made.
locale_t CLocale() noexcept;

// While it lives, the calling thread uses the C locale (uselocale), all its categories: what C
// functions and the libraries called meanwhile format or parse (printf, strtod) comes out as in a
// host in "C" whatever locale the host set, and neither the process's locale nor another
// thread's changes, not even for a moment. The locale is the one object CLocale gives, so that
// nothing is made or freed for a call: glibc's newlocale keeps a little memory for good on
// every call where LOCPATH is set. The thread's own locale comes back at the end. Where no C
// locale could be made nothing changes.
class ThreadNumbersInCLocale {
public:
    ThreadNumbersInCLocale() noexcept;
    ~ThreadNumbersInCLocale();
    ThreadNumbersInCLocale(const ThreadNumbersInCLocale&) = delete;
    ThreadNumbersInCLocale& operator=(const ThreadNumbersInCLocale&) = delete;

private:
    locale_t previous_ = static_cast<locale_t>(0);
};

}  // namespace bridge::platform
