#include "platform/standard_descriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bridge::platform {
namespace {

bool IsClosed(int descriptor) { return fcntl(descriptor, F_GETFD) == -1 && errno == EBADF; }

// /dev/null when it is the null device; a regular file of that name (a chroot's stand-in)
// would take the output instead of discarding it.
int OpenNullDevice() {
    const int descriptor = open("/dev/null", O_RDWR | O_NOCTTY);
    if (descriptor < 0) return -1;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISCHR(status.st_mode)) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

}  // namespace

void OccupyClosedStandardDescriptors() noexcept {
    const int savedErrno = errno;
    for (int slot = STDIN_FILENO; slot <= STDERR_FILENO; ++slot) {
        if (!IsClosed(slot)) continue;
        // The lowest free number is taken, which is this slot: the lower ones are open by now.
        int descriptor = OpenNullDevice();
        if (descriptor < 0) descriptor = open("/", O_PATH);
        // Another thread of a host may have taken the slot in between; ours is then not needed.
        if (descriptor > STDERR_FILENO) close(descriptor);
    }
    errno = savedErrno;
}

bool IsDiscardingStandIn(int descriptor) noexcept {
    const int savedErrno = errno;
    const int flags = fcntl(descriptor, F_GETFL);
    errno = savedErrno;
    return flags != -1 && (flags & O_PATH) != 0;
}

}  // namespace bridge::platform
