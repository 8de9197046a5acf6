#include "platform/number_locale.h"

namespace bridge::platform {

locale_t CLocale() noexcept {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

ThreadNumbersInCLocale::ThreadNumbersInCLocale() noexcept {
    // A copy of what the thread uses now (the process's locale, unless the thread has its own),
    // with the C locale's numbers.
    const locale_t current = duplocale(uselocale(static_cast<locale_t>(0)));
    if (current == static_cast<locale_t>(0)) return;
    own_ = newlocale(LC_NUMERIC_MASK, "C", current);
    if (own_ == static_cast<locale_t>(0)) {
        freelocale(current);
        return;
    }
    previous_ = uselocale(own_);
}

ThreadNumbersInCLocale::~ThreadNumbersInCLocale() {
    if (own_ == static_cast<locale_t>(0)) return;
    uselocale(previous_);
    freelocale(own_);
}

}  // namespace bridge::platform
