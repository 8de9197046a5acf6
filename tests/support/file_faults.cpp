#include "support/file_faults.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <system_error>

namespace bridge::test {

void LimitFileSize(std::size_t bytes) {
    // Without this the write past the cap kills the process instead of failing.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    setrlimit(RLIMIT_FSIZE, &limit);
}

std::vector<std::filesystem::path> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        entries.push_back(entry.path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace bridge::test
