// An output file written whole or not at all. It is written under a unique temporary name
// (mkstemp) in the folder of its target and renamed over the target once it is complete, so
// whoever opens the target finds the previous file or the new one, never a part of it, also
// when two processes write the same name at once. A symbolic link at the target's name is
// replaced by the file; the file it pointed to is left as it was.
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
    // Where the writer writes, while the file is staged.
    const std::filesystem::path& TemporaryPath() const { return temporary_; }

    // Call when every writer of the temporary file has closed it without error: gives it the
    // permissions a newly created file gets (0666 less the umask, where the file system keeps
    // permissions), flushes it to the disk and renames it over the target. False when a step fails; the temporary file is then removed
    // and the target stays as it was.
    bool Commit();

private:
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int descriptor_ = -1;
};

}  // namespace bridge::platform
