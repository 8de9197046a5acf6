#include "platform/memory_headroom.h"

#include <sys/mman.h>

namespace bridge::platform {

bool MemoryAvailable(std::size_t bytes) noexcept {
    // Writable and private, as malloc's memory is: counted against the address-space limit
    // and, under strict overcommit, against the commit limit.
    void* const mapping =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) return false;
    munmap(mapping, bytes);
    return true;
}

bool MemoryHeadroom::Allows(std::size_t bytes) noexcept {
    if (!exhausted_ && bytes > covered_) {
        const std::size_t covering = bytes > kCoveredBytes ? bytes : kCoveredBytes;
        exhausted_ = !MemoryAvailable(covering + kAllocatorBytes);
        covered_ = exhausted_ ? 0 : covering;
    }
    if (exhausted_) return false;
    covered_ -= bytes;
    return true;
}

}  // namespace bridge::platform
