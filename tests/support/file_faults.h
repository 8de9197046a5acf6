// Write failures without a full file system, and what a failed write leaves behind.
#pragma once

#include <sys/resource.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace bridge::test {

// Caps the size of every file this process writes from now on (RLIMIT_FSIZE): a write past
// `bytes` fails (EFBIG) as a write to a full file system does (ENOSPC). Only for a child
// process (RunInChild): the cap cannot be raised again.
void LimitFileSize(std::size_t bytes);

// While it lives, this process can open only `more` further files: the soft limit on
// descriptors (RLIMIT_NOFILE) stands just above the descriptors it holds, so the open after
// those fails with EMFILE. The previous limit comes back on destruction.
class OpenFileLimit {
public:
    explicit OpenFileLimit(int more);
    ~OpenFileLimit();
    OpenFileLimit(const OpenFileLimit&) = delete;
    OpenFileLimit& operator=(const OpenFileLimit&) = delete;

private:
    rlimit previous_{};
};

// Makes every open of an unnamed file (O_TMPFILE) fail with EOPNOTSUPP from now on, as it fails
// on file systems without such files, through a seccomp filter. Only for a child process
// (RunInChild): the filter cannot be removed. False where the filter could not be installed.
bool RefuseUnnamedFiles();

// The same for every open that creates a file (O_CREAT or O_TMPFILE), which fails with `error`
// from now on: EROFS as on a file system mounted read-only, ENOSPC as on a full one, EACCES as in
// a folder without write permission (which root does not meet otherwise).
bool RefuseCreatingFiles(int error);

// The same for every close of `descriptor`, which fails with `error` (EIO as when a network file
// system reports at the close that the data could not be written) and leaves it open.
bool RefuseClosing(int descriptor, int error);

// The entries of a folder (hidden ones too), sorted; none for a missing folder.
std::vector<std::filesystem::path> FolderEntries(const std::filesystem::path& folder);

// Whether the file system of `folder` makes files without a name (O_TMPFILE): ext4, tmpfs and
// most others do, some (FAT, older overlay file systems) do not, and outputs are then staged
// under a name.
bool UnnamedFilesSupported(const std::filesystem::path& folder);

// The temporary files being written in `folder`: the unnamed ones that this process holds open
// (their /proc paths) and the named ones (".bridgedraw-…").
std::vector<std::filesystem::path> StagedFilesIn(const std::filesystem::path& folder);

// A file that a process holds open: its descriptor, the /proc path of the descriptor and what
// the kernel shows the descriptor leads to.
struct OpenFile {
    int descriptor = -1;
    std::filesystem::path path;
    std::string target;
};

// The files in `folder`, named or not, that process `pid` (0: this one) holds open, sorted by
// descriptor.
std::vector<OpenFile> FilesOpenIn(const std::filesystem::path& folder, long pid = 0);

// The files without a name in `folder` (O_TMPFILE) that process `pid` holds open, as the
// /proc/<pid>/fd paths through which they can be read, one for each file (its lowest
// descriptor); sorted by descriptor.
std::vector<std::filesystem::path> UnnamedFilesOpenIn(const std::filesystem::path& folder,
                                                      long pid = 0);

}  // namespace bridge::test
