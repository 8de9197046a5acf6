/*
 * Assembles the environment for a host process and, under AddressSanitizer, finds the sanitizer's
 * runtime in the memory map of the current process.
 */
#include "support/library_host.h"

#include <fstream>

namespace bridge::test {

std::vector<std::string> LibraryHostEnvironment() {
    std::vector<std::string> environment = {"LC_ALL=C.UTF-8"};
#ifdef __SANITIZE_ADDRESS__
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        // The path is the last field of a maps line, so it runs from the first slash to the end.
        const size_t path = line.find('/');
        if (path != std::string::npos && line.find("libasan.so", path) != std::string::npos) {
            environment.push_back("LD_PRELOAD=" + line.substr(path));
            environment.push_back("ASAN_OPTIONS=detect_leaks=0");
            break;
        }
    }
#endif
    return environment;
}

}  // namespace bridge::test
