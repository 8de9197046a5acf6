/*
 * Switches a thread to one shared C locale object and back again by scope.
 */
#include "platform/number_locale.h"

namespace bridge::platform {

locale_t CLocale() noexcept {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

ThreadNumbersInCLocale::ThreadNumbersInCLocale() noexcept {
    // For a thread without its own locale this yields LC_GLOBAL_LOCALE, which is nonzero, so the
    // destructor restores that too.
    if (CLocale() != static_cast<locale_t>(0)) previous_ = uselocale(CLocale());
}

ThreadNumbersInCLocale::~ThreadNumbersInCLocale() {
    if (previous_ != static_cast<locale_t>(0)) uselocale(previous_);
}

}  // namespace bridge::platform
