#include "platform/memory_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

namespace bridge::platform {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

MemoryFile::MemoryFile(std::string_view bytes) : fd_(::memfd_create("bridgedraw", MFD_CLOEXEC)) {
    if (fd_ >= 0 && !WriteAll(fd_, bytes)) {
        ::close(fd_);
        fd_ = -1;
    }
}

MemoryFile::~MemoryFile() {
    if (fd_ >= 0) ::close(fd_);
}

// Opening the descriptor's entry in /proc gives a new open file with its own offset, at 0.
std::string MemoryFile::Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

}  // namespace bridge::platform
