#include "platform/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace bridge::platform {
namespace {

// A fixed name whatever the target's: a long target name cannot make it too long.
constexpr char kTemporaryName[] = ".bridgedraw-XXXXXX";

// The process's umask. /proc tells it without changing it; umask() itself can only be read by
// setting it, which for a moment changes it for every thread of the process.
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

// What a plain open for writing would refuse: a folder, or an existing file (not a link, which
// is replaced) without write permission.
bool PlainOpenWouldRefuse(const std::filesystem::path& target) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(target, error);
    if (error || status.type() == std::filesystem::file_type::not_found) return false;
    if (status.type() == std::filesystem::file_type::directory) return true;
    return status.type() != std::filesystem::file_type::symlink && access(target.c_str(), W_OK) != 0;
}

}  // namespace

StagedFile::StagedFile(const std::filesystem::path& target) : target_(target) {
    if (PlainOpenWouldRefuse(target)) return;
    const std::string pattern = (target.parent_path() / kTemporaryName).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    descriptor_ = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor_ >= 0) temporary_ = name.data();
}

StagedFile::~StagedFile() { Discard(); }

void StagedFile::Discard() {
    if (descriptor_ < 0) return;
    close(descriptor_);
    descriptor_ = -1;
    unlink(temporary_.c_str());
}

bool StagedFile::Commit() {
    if (descriptor_ < 0) return false;
    // Not every file system keeps permissions (a FAT stick refuses the change): the file is
    // whole without them.
    (void)fchmod(descriptor_, 0666 & ~CurrentUmask());
    const bool flushed = fsync(descriptor_) == 0;
    const bool complete = close(descriptor_) == 0 && flushed;
    descriptor_ = -1;
    if (complete && std::rename(temporary_.c_str(), target_.c_str()) == 0) return true;
    unlink(temporary_.c_str());
    return false;
}

}  // namespace bridge::platform
