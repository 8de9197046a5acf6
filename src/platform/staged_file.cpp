#include "platform/staged_file.h"

#include "platform/files.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>

namespace bridge::platform {
namespace {

// A fixed prefix whatever the target's name: a long target name cannot make it too long.
constexpr char kTemporaryPrefix[] = ".bridgedraw-";
constexpr int kRandomCharacters = 6;
// Attempts at a free temporary name; a clash needs another run's name among 62⁶.
constexpr int kNamingAttempts = 100;

// What a plain open for writing would refuse, as the errno it would refuse it with: a folder, or
// an existing file (not a link, which is replaced) without write permission; 0 for anything else.
int PlainOpenRefusal(const std::filesystem::path& target) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(target, error);
    if (error || status.type() == std::filesystem::file_type::not_found) return 0;
    if (status.type() == std::filesystem::file_type::directory) return EISDIR;
    if (status.type() == std::filesystem::file_type::symlink || access(target.c_str(), W_OK) == 0) return 0;
    return errno;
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

// The mode a plain creation asks for: the kernel takes the umask away from it, or, where the
// folder has a default ACL, masks the ACL by it.
constexpr mode_t kCreationMode = 0666;

// An unnamed file in `folder`, or -1 where the file system (or the kernel) has none, or the
// writers could not reach it through /proc.
int CreateUnnamedFile(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, kCreationMode);
    if (descriptor < 0) return -1;
    if (DescriptorPathWorks(descriptor)) return descriptor;
    close(descriptor);
    return -1;
}

// A new file under a free temporary name in `folder` (which `name` receives), or -1. Made here
// rather than by mkostemp, which creates its files 0600.
int CreateNamedFile(const std::filesystem::path& folder, std::filesystem::path& name) {
    for (int attempt = 0; attempt < kNamingAttempts; ++attempt) {
        const std::filesystem::path candidate = folder / RandomTemporaryName();
        const int descriptor = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kCreationMode);
        if (descriptor >= 0) {
            name = candidate;
            return descriptor;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

TerminationSignalsHeldBack::TerminationSignalsHeldBack() noexcept {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaddset(&held, signal);
    holding_ = pthread_sigmask(SIG_BLOCK, &held, &previous_) == 0;
}

TerminationSignalsHeldBack::~TerminationSignalsHeldBack() {
    if (holding_) pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

StagedFile::StagedFile(const std::filesystem::path& target) : target_(target) {
    creationError_ = PlainOpenRefusal(target);
    if (creationError_ != 0) return;
    const std::filesystem::path folder = FolderOf(target);
    descriptor_ = CreateUnnamedFile(folder);
    if (descriptor_ >= 0) {
        writerPath_ = DescriptorPath(descriptor_);
        return;
    }
    // Where the file system has no unnamed files the named one tells why none can be made.
    descriptor_ = CreateNamedFile(folder, temporary_);
    if (descriptor_ < 0) {
        creationError_ = errno;
        return;
    }
    writerPath_ = DescriptorPathWorks(descriptor_) ? std::filesystem::path(DescriptorPath(descriptor_))
                                                   : temporary_;
}

StagedFile::~StagedFile() { Discard(); }

void StagedFile::Discard() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

bool StagedFile::Fail(CommitFailure failure, int error) {
    failure_ = failure;
    error_ = error;
    Discard();
    return false;
}

// linkat does not replace an existing name, so the file gets a free name of its own first and
// is then renamed over the target, which replaces in one step. False with errno set.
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

// A failure to flush may have lost written bytes; a failure to name or rename leaves the file
// whole. The file is closed only once it has the target's name: fsync has put all of it on the
// disk, so the close has nothing of it left to lose, and the time the file holds a temporary name
// is kept short.
bool StagedFile::Commit() {
    if (descriptor_ < 0) return Fail(CommitFailure::kIncomplete, EBADF);
    // Flushed before it is named: a name never stands for a file the disk does not hold yet.
    if (fsync(descriptor_) != 0) return Fail(CommitFailure::kIncomplete, errno);
    {
        const TerminationSignalsHeldBack held;
        if (Unnamed() && !GiveUniqueName()) return Fail(CommitFailure::kNotPlaced, errno);
        if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail(CommitFailure::kNotPlaced, errno);
        temporary_.clear();
    }
    close(descriptor_);
    descriptor_ = -1;
    return true;
}

std::string CommitFailureMessage(const StagedFile& staged, const std::string& gbkShownName,
                                 const std::string& gbkIncomplete) {
    const std::string reason = "（" + SystemErrorText(staged.LastError()) + "）";
    if (staged.LastFailure() == CommitFailure::kNotPlaced) return "无法替换文件: " + gbkShownName + reason;
    return gbkIncomplete + reason;
}

}  // namespace bridge::platform
