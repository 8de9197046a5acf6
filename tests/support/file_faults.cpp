/*
 * Makes file operations of the current process fail on demand, through resource limits and seccomp
 * filters, and reads folders and /proc to show which files are staged or held open. The refusing
 * functions build a filter program and hand it to InstallFilter, whose result they return. On the
 * listing side StagedFilesIn joins the unnamed files, which UnnamedFilesOpenIn picks out of
 * FilesOpenIn, with the named ones from FolderEntries. Installed filters stay and add up, so the
 * order of calls in a test matters.
 */
#include "support/file_faults.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <fcntl.h>

#include <algorithm>
#include <csignal>
#include <set>
#include <string>
#include <system_error>

namespace bridge::test {

void LimitFileSize(std::size_t bytes) {
    // Without this the write past the cap kills the process instead of failing.
    std::signal(SIGXFSZ, SIG_IGN);
    // Lowering the hard limit along with the soft one is what makes the cap final for an
    // unprivileged process.
    const rlimit limit = {static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// An open takes the lowest free descriptor: after `more` opens the next one would take the
// (more + 1)-th free number, which the limit then refuses.
OpenFileLimit::OpenFileLimit(int more) {
    getrlimit(RLIMIT_NOFILE, &previous_);
    int freeSeen = 0;
    int descriptor = 0;
    // With 0, 1 and 2 open and `more` = 2, the third free number seen is 5 and the loop leaves
    // `descriptor` at 6. The limit becomes 5, so 3 and 4 can still be opened and 5 is refused.
    for (; freeSeen <= more; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) ++freeSeen;
    }
    // The hard limit is passed on unchanged, so that the destructor can raise the soft limit again
    // without privilege.
    const rlimit limit = {static_cast<rlim_t>(descriptor - 1), previous_.rlim_max};
    setrlimit(RLIMIT_NOFILE, &limit);
}

OpenFileLimit::~OpenFileLimit() { setrlimit(RLIMIT_NOFILE, &previous_); }

namespace {

#if defined(__x86_64__)
constexpr unsigned kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kArchitecture = 0;
#endif

// Each argument takes eight bytes whatever its C type, so argument 2 starts 16 bytes after
// argument 0.
unsigned ArgumentOffset(int index) {
    return static_cast<unsigned>(offsetof(seccomp_data, args) + index * sizeof(__u64));
}

bool InstallFilter(sock_filter* program, std::size_t length) {
    // System call numbers differ between architectures, so without a known one no filter can be
    // written and the caller gets false.
    if (kArchitecture == 0) return false;
    const sock_fprog filter = {static_cast<unsigned short>(length), program};
    // An unprivileged process may load a filter only once no_new_privs is set, so this order is
    // required.
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// Every open and openat whose flags hold one of `bits` fails with `error`.
bool RefuseOpensWith(unsigned bits, int error) {
    // The flags are the third argument of openat, the second of open, their low 32 bits first
    // on these little-endian machines.
    const unsigned refused = SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA);
    // The last two numbers of a BPF_JUMP say how many instructions to skip when the test holds and
    // when it does not. The 4 after a system call number passes over the load, the flag test and
    // both returns, so an instruction added to such a block changes the count. BPF_JSET holds as
    // soon as one of `bits` is set.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        // openat: refused with the bits, allowed without them; any other call goes on to open.
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, ArgumentOffset(2)),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, bits, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, refused),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
#ifdef SYS_open
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_open, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, ArgumentOffset(1)),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, bits, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, refused),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
#endif
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return InstallFilter(program, sizeof program / sizeof program[0]);
}

// The bit that O_TMPFILE adds to O_DIRECTORY.
constexpr unsigned kTmpfileBit = O_TMPFILE & ~O_DIRECTORY;

}  // namespace

// O_TMPFILE contains O_DIRECTORY, so a test for any bit of the whole constant would also refuse
// plain opens of folders.
bool RefuseUnnamedFiles() { return RefuseOpensWith(kTmpfileBit, EOPNOTSUPP); }

// The filter sees flags and no path, so an open with O_CREAT is refused even when the file already
// exists.
bool RefuseCreatingFiles(int error) { return RefuseOpensWith(O_CREAT | kTmpfileBit, error); }

bool RefuseClosing(int descriptor, int error) {
    const unsigned refused = SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA);
    // The 3 after SYS_close leads straight to the final allow. A refused call is answered before
    // it runs, which is why the descriptor stays open.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_close, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, ArgumentOffset(0)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(descriptor), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, refused),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return InstallFilter(program, sizeof program / sizeof program[0]);
}

std::vector<std::filesystem::path> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    // With an error code the constructor yields an end iterator for a folder it cannot open, so
    // the loop is skipped instead of an exception thrown.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        entries.push_back(entry.path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool UnnamedFilesSupported(const std::filesystem::path& folder) {
    // The file never gets a name, so closing the descriptor removes it and the folder stays as it
    // was. Any failure of the open counts as no support, a missing folder included.
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    close(descriptor);
    return true;
}

std::vector<std::filesystem::path> StagedFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> staged = UnnamedFilesOpenIn(folder);
    for (const std::filesystem::path& entry : FolderEntries(folder)) {
        if (entry.filename().string().rfind(".bridgedraw-", 0) == 0) staged.push_back(entry);
    }
    return staged;
}

std::vector<OpenFile> FilesOpenIn(const std::filesystem::path& folder, long pid) {
    const std::filesystem::path descriptors =
        "/proc/" + (pid == 0 ? std::to_string(getpid()) : std::to_string(pid)) + "/fd";
    // The kernel shows resolved paths, hence the canonical form. The closing slash keeps /tmp/ab
    // out of a search in /tmp/a; files in deeper folders do match.
    const std::string prefix = std::filesystem::weakly_canonical(folder).string() + "/";
    std::vector<OpenFile> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(descriptors, error)) {
        std::error_code linkError;
        const std::string target = std::filesystem::read_symlink(entry.path(), linkError).string();
        // A descriptor may be closed between the listing and the reading of its link; such an
        // entry is skipped, as are sockets and pipes, whose targets are no paths.
        if (linkError || target.rfind(prefix, 0) != 0) continue;
        found.push_back({std::stoi(entry.path().filename().string()), entry.path(), target});
    }
    std::sort(found.begin(), found.end(),
              [](const OpenFile& a, const OpenFile& b) { return a.descriptor < b.descriptor; });
    return found;
}

// The kernel shows an unnamed file's descriptor as "<folder>/#<inode> (deleted)".
std::vector<std::filesystem::path> UnnamedFilesOpenIn(const std::filesystem::path& folder,
                                                      long pid) {
    const std::string prefix = std::filesystem::weakly_canonical(folder).string() + "/#";
    const std::string suffix = " (deleted)";
    std::set<std::string> files;  // a file open through several descriptors counts once
    std::vector<std::filesystem::path> paths;
    for (const OpenFile& open : FilesOpenIn(folder, pid)) {
        const std::string& target = open.target;
        const bool unnamed = target.rfind(prefix, 0) == 0 && target.size() >= prefix.size() + suffix.size() &&
                             target.compare(target.size() - suffix.size(), suffix.size(), suffix) == 0;
        // insert reports true only for a target not seen before, and the list comes sorted by
        // descriptor, so the path kept is that of the lowest one.
        if (unnamed && files.insert(target).second) paths.push_back(open.path);
    }
    return paths;
}

}  // namespace bridge::test
