// The standard descriptors 0, 1 and 2. A process may be started with one of them closed (a
// host run with `>&-`, a daemon); the next file it opens then takes that number, and whatever
// is printed to the stream goes into that file: a drawing, a workbook, a library's file.
#pragma once

namespace bridge::platform {

// Opens /dev/null on each of the three standard descriptors that is closed, so that no file
// the system or a library opens afterwards can take its number. Where /dev/null cannot be had
// as a device (a chroot without /dev), the slot holds a path-only descriptor of the root
// folder instead: nothing can be read or written through it, and a write fails with EBADF
// without raising a signal. Open descriptors are left as they are.
void OccupyClosedStandardDescriptors() noexcept;

// True for the stand-in that OccupyClosedStandardDescriptors puts on a closed standard
// descriptor where there is no null device (a descriptor of the root folder, which nothing can
// be written to): what is written there is discarded, as it would be on /dev/null.
bool IsDiscardingStandIn(int descriptor) noexcept;

}  // namespace bridge::platform
