// The memory a process can still have. Where an address-space limit (ulimit -v) or the
// kernel's commit limit is near, allocations fail, and not every part of the program survives
// that: some steps are begun only when the memory they could need is there.
#pragma once

#include <cstddef>

namespace bridge::platform {

// True when `bytes` more of memory can be had at this moment: a private mapping of that size
// is made and given back at once, untouched, so the check itself costs no memory.
bool MemoryAvailable(std::size_t bytes) noexcept;

}  // namespace bridge::platform
