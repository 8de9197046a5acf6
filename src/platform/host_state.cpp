/*
 * Saves the calling thread's cancellation state and floating-point environment and puts them back,
 * so each object must end on the thread that made it.
 */
#include "platform/host_state.h"

#include <pthread.h>

namespace bridge::platform {

CancellationHeld::CancellationHeld() noexcept {
    held_ = pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &previous_) == 0;
}

CancellationHeld::~CancellationHeld() { Restore(); }

// True when cancellation was enabled before.
bool CancellationHeld::Restore() noexcept {
    if (!held_) return false;
    // Cleared first, so that the destructor restores nothing more when pthread_testcancel unwinds
    // the thread after ActOnCancellation.
    held_ = false;
    int disabled = 0;
    pthread_setcancelstate(previous_, &disabled);
    return previous_ == PTHREAD_CANCEL_ENABLE;
}

void CancellationHeld::ActOnCancellation() {
    if (Restore()) pthread_testcancel();
}

DefaultFloatingPoint::DefaultFloatingPoint() noexcept {
    saved_ = fegetenv(&host_) == 0;
    if (saved_) fesetenv(FE_DFL_ENV);
}

DefaultFloatingPoint::~DefaultFloatingPoint() {
    if (saved_) fesetenv(&host_);
}

}  // namespace bridge::platform
