#include "platform/staged_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace bridge::platform {
namespace {

// A fixed prefix whatever the target's name: a long target name cannot make it too long.
constexpr char kTemporaryPrefix[] = ".bridgedraw-";
constexpr int kRandomCharacters = 6;
// Attempts at a free name for the finished file; a clash needs another run's name among 62⁶.
constexpr int kNamingAttempts = 100;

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

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string DescriptorPath(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

// True when the /proc path of `descriptor` leads to its file (/proc may not be mounted).
bool DescriptorPathWorks(int descriptor) {
    struct stat opened {};
    struct stat reached {};
    return fstat(descriptor, &opened) == 0 && stat(DescriptorPath(descriptor).c_str(), &reached) == 0 &&
           opened.st_dev == reached.st_dev && opened.st_ino == reached.st_ino;
}

// ".bridgedraw-" and six random letters or digits.
std::string RandomTemporaryName() {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[kRandomCharacters] = {};
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // Without the kernel's generator a clash is only less unlikely; linkat still refuses it.
        static unsigned counter = 0;
        const unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u ^
                              static_cast<unsigned>(std::time(nullptr)) ^ (++counter * 40503u);
        for (int i = 0; i < kRandomCharacters; ++i) random[i] = static_cast<unsigned char>(seed >> (4 * i));
    }
    std::string name = kTemporaryPrefix;
    for (const unsigned char byte : random) name += kAlphabet[byte % (sizeof kAlphabet - 1)];
    return name;
}

// An unnamed file in `folder`, or -1 where the file system (or the kernel) has none, or the
// writers could not reach it through /proc.
int CreateUnnamedFile(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0) return -1;
    if (DescriptorPathWorks(descriptor)) return descriptor;
    close(descriptor);
    return -1;
}

}  // namespace

StagedFile::StagedFile(const std::filesystem::path& target) : target_(target) {
    if (PlainOpenWouldRefuse(target)) return;
    const std::filesystem::path folder = FolderOf(target);
    descriptor_ = CreateUnnamedFile(folder);
    if (descriptor_ >= 0) {
        writerPath_ = DescriptorPath(descriptor_);
        return;
    }
    const std::string pattern = (folder / (std::string(kTemporaryPrefix) + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    descriptor_ = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor_ < 0) return;
    temporary_ = name.data();
    writerPath_ = DescriptorPathWorks(descriptor_) ? std::filesystem::path(DescriptorPath(descriptor_))
                                                   : temporary_;
}

StagedFile::~StagedFile() { Discard(); }

void StagedFile::Discard() {
    if (descriptor_ < 0) return;
    close(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

// linkat does not replace an existing name, so the file gets a free name of its own first and
// is then renamed over the target, which replaces in one step.
bool StagedFile::GiveUniqueName() {
    const std::filesystem::path folder = FolderOf(target_);
    for (int attempt = 0; attempt < kNamingAttempts; ++attempt) {
        const std::filesystem::path name = folder / RandomTemporaryName();
        if (linkat(AT_FDCWD, DescriptorPath(descriptor_).c_str(), AT_FDCWD, name.c_str(),
                   AT_SYMLINK_FOLLOW) == 0) {
            temporary_ = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool StagedFile::Commit() {
    if (descriptor_ < 0) return false;
    // Not every file system keeps permissions (a FAT stick refuses the change): the file is
    // whole without them.
    (void)fchmod(descriptor_, 0666 & ~CurrentUmask());
    // Flushed before it is named: a name never stands for a file the disk does not hold yet.
    if (fsync(descriptor_) != 0 || (Unnamed() && !GiveUniqueName())) {
        Discard();
        return false;
    }
    const bool closed = close(descriptor_) == 0;
    descriptor_ = -1;
    if (closed && std::rename(temporary_.c_str(), target_.c_str()) == 0) {
        temporary_.clear();
        return true;
    }
    unlink(temporary_.c_str());
    temporary_.clear();
    return false;
}

}  // namespace bridge::platform
