#include "support/file_faults.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>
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

// The kernel shows an unnamed file's descriptor as "<folder>/#<inode> (deleted)".
std::vector<std::filesystem::path> UnnamedFilesOpenIn(const std::filesystem::path& folder,
                                                      long pid) {
    const std::filesystem::path descriptors =
        "/proc/" + (pid == 0 ? std::to_string(getpid()) : std::to_string(pid)) + "/fd";
    const std::string prefix = std::filesystem::weakly_canonical(folder).string() + "/#";
    const std::string suffix = " (deleted)";
    std::vector<std::pair<long, std::filesystem::path>> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(descriptors, error)) {
        std::error_code linkError;
        const std::string target = std::filesystem::read_symlink(entry.path(), linkError).string();
        if (linkError || target.rfind(prefix, 0) != 0 || target.size() < prefix.size() + suffix.size() ||
            target.compare(target.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        found.emplace_back(std::stol(entry.path().filename().string()), entry.path());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> paths;
    for (const auto& [descriptor, path] : found) paths.push_back(path);
    return paths;
}

}  // namespace bridge::test
