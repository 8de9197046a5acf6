// What a host's thread brings into a routine that the routine must not depend on, and must
// leave as it found it: whether the thread can be cancelled, and its floating-point environment.
#pragma once

#include <fenv.h>

namespace bridge::platform {

// While it lives, the calling thread cannot be cancelled (pthread_cancel): a cancellation that
// comes meanwhile waits, so that nothing the routine does is cut off half-way (a console write,
// a file being written, a temporary file not yet removed). ActOnCancellation gives the thread
// its previous state back and, where cancellation was enabled, acts on one that came: the thread
// then ends there, as at a cancellation point of the host's own, with the routine complete. The
// destructor gives the state back without acting on it (an exception is leaving meanwhile).
class CancellationHeld {
public:
    CancellationHeld() noexcept;
    ~CancellationHeld();
    CancellationHeld(const CancellationHeld&) = delete;
    CancellationHeld& operator=(const CancellationHeld&) = delete;

    void ActOnCancellation();

private:
    bool Restore() noexcept;

    int previous_ = 0;
    bool held_ = false;
};

// While it lives, the calling thread computes in the default floating-point environment:
// rounding to nearest, no exception trapped, subnormal numbers kept (no flush to zero), no
// exception flag raised. The host's environment, its flags included, comes back at the end.
class DefaultFloatingPoint {
public:
    DefaultFloatingPoint() noexcept;
    ~DefaultFloatingPoint();
    DefaultFloatingPoint(const DefaultFloatingPoint&) = delete;
    DefaultFloatingPoint& operator=(const DefaultFloatingPoint&) = delete;

private:
    fenv_t host_ {};
    bool saved_ = false;
};

}  // namespace bridge::platform
