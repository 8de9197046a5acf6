// The environment of a process that loads the shared library from outside (Python's ctypes,
// a shell command): under AddressSanitizer the library needs the sanitizer's runtime loaded
// first, which the host program does not have, and the host's own memory at exit is no leak of
// ours.
#pragma once

#include <string>
#include <vector>

namespace bridge::test {

// "NAME=value" entries for RunProgram: a UTF-8 locale (the console shows UTF-8) and, in the
// sanitizer build, the preloaded sanitizer runtime.
std::vector<std::string> LibraryHostEnvironment();

}  // namespace bridge::test
