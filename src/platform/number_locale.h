// Numbers in the C locale's syntax, whatever locale the host of the library has set.
#pragma once

#include <locale.h>

namespace bridge::platform {

// The C locale as an object, for the functions that take one (strtod_l, strerror_l): made once, never
// freed; (locale_t)0 where it could not be made.
locale_t CLocale() noexcept;

// While it lives, the calling thread reads and writes numbers as the C locale does (a decimal
// point, no grouping), through a locale of its own (uselocale): what C functions and the
// libraries called meanwhile format or parse (printf, strtod) comes out the same under any
// host locale, and neither the process's locale nor another thread's changes, not even for a
// moment. The thread's other categories stay as they were. Where no locale can be made
// (memory runs out) nothing changes.
class ThreadNumbersInCLocale {
public:
    ThreadNumbersInCLocale() noexcept;
    ~ThreadNumbersInCLocale();
    ThreadNumbersInCLocale(const ThreadNumbersInCLocale&) = delete;
    ThreadNumbersInCLocale& operator=(const ThreadNumbersInCLocale&) = delete;

private:
    locale_t own_ = static_cast<locale_t>(0);
    locale_t previous_ = static_cast<locale_t>(0);
};

}  // namespace bridge::platform
