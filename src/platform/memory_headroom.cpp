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

}  // namespace bridge::platform
