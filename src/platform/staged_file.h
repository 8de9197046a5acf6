// An output file written whole or not at all. It is written to a temporary file in the folder of
// its target and renamed over the target once it is complete, so whoever opens the target finds
// the previous file or the new one, never a part of it, also when two processes write the same
// name at once. A symbolic link at the target's name is replaced by the file; the file it pointed
// to is left as it was.
//
// Where the file system allows it the temporary file has no name (O_TMPFILE) until it is
// complete: a process killed while writing leaves nothing behind, the kernel frees the file. It
// is named (".bridgedraw-" and six random characters) just before the rename. Elsewhere it is a
// named temporary file from the start (mkostemp), removed unless the process is killed.
#pragma once

#include <filesystem>

namespace bridge::platform {

class StagedFile {
public:
    // Creates the temporary file beside `target`. Nothing is created for a target that a
    // plain open for writing would refuse too: a folder, or a file without write permission.
    explicit StagedFile(const std::filesystem::path& target);
    // Removes the temporary file unless it was committed.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    bool Created() const { return descriptor_ >= 0; }
    // Where the writers open the temporary file: the /proc/self/fd path of the descriptor held
    // here, so that no writer reopens it by a name in the folder, which another user of the
    // folder could have swapped for a link meanwhile; the temporary name only without /proc.
    const std::filesystem::path& TemporaryPath() const { return writerPath_; }
    // True when the temporary file has no name in the folder.
    bool Unnamed() const { return temporary_.empty(); }

    // Call when every writer of the temporary file has closed it without error: gives it the
    // permissions a newly created file gets (0666 less the umask, where the file system keeps
    // permissions), flushes it to the disk, names it when it has no name and renames it over the
    // target. False when a step fails; the temporary file is then removed and the target stays
    // as it was.
    bool Commit();

private:
    bool GiveUniqueName();
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;   // empty while the file has no name
    std::filesystem::path writerPath_;
    int descriptor_ = -1;
};

}  // namespace bridge::platform
