// The memory a process can still have. Where an address-space limit (ulimit -v) or the
// kernel's commit limit is near, allocations fail, and not every part of the program survives
// that: some steps are begun only when the memory they could need is there.
#pragma once

#include <cstddef>

namespace bridge::platform {

// True when `bytes` more of memory can be had at this moment: a private mapping of that size
// is made and given back at once, untouched, so the check itself costs no memory.
bool MemoryAvailable(std::size_t bytes) noexcept;

// Memory for a long run of small allocations by code that uses what it allocates without
// checking that it got it (the spreadsheet library's cells and rows). Each step announces at most
// how much it allocates; the memory is checked again whenever the steps since the last check
// would take more than that check covered, so that a step is begun only where its memory is there
// and the checks cost next to nothing. Each check asks for more than it covers: where the heap
// cannot grow in place, the allocator maps a whole megabyte for the next small allocation.
class MemoryHeadroom {
public:
    // True when a step that allocates at most `bytes` may be begun. Once false, false for good:
    // a run of steps that had to leave one out is incomplete.
    bool Allows(std::size_t bytes) noexcept;
    bool Exhausted() const noexcept { return exhausted_; }

    // What one check covers (at least), and what it asks for beyond that.
    static constexpr std::size_t kCoveredBytes = 256u << 10;
    static constexpr std::size_t kAllocatorBytes = 1280u << 10;

private:
    std::size_t covered_ = 0;  // what the last check still covers
    bool exhausted_ = false;
};

}  // namespace bridge::platform
