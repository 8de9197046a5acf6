// An output file written whole or not at all. It is written to a temporary file in the folder of
// its target and renamed over the target once it is complete, so whoever opens the target finds
// the previous file or the new one, never a part of it, also when two processes write the same
// name at once. A symbolic link at the target's name is replaced by the file; the file it pointed
// to is left as it was.
//
// Where the file system allows it the temporary file has no name (O_TMPFILE) until it is
// complete: a process killed while writing leaves nothing behind, the kernel frees the file. It
// is named (".bridgedraw-" and six random characters) just before the rename. Elsewhere it has
// such a name from the start, and is removed unless the process is killed.
//
// The file is created as a plain open(O_CREAT, 0666) creates a file, and its permissions are
// never changed afterwards: 0666 less the umask, or what the folder's default ACL gives a new
// file (a later chmod would rewrite the ACL's mask and take away what it grants).
#pragma once

#include <signal.h>

#include <filesystem>
#include <string>

namespace bridge::platform {

// The signals that end a run by default and that a user, a terminal or a service manager sends
// (SIGTERM, SIGINT, SIGHUP, SIGQUIT), held back in the calling thread while it lives: one that
// comes meanwhile ends the run only at the end, once what was begun is done (a temporary file
// named and renamed, or created and removed). It then takes its course as it would have, and no
// temporary name is left behind. SIGKILL cannot be held back; another thread of a host that does
// not hold them back may still be ended by one.
class TerminationSignalsHeldBack {
public:
    TerminationSignalsHeldBack() noexcept;
    // A signal that came meanwhile is delivered here, as the previous mask is given back.
    ~TerminationSignalsHeldBack();
    TerminationSignalsHeldBack(const TerminationSignalsHeldBack&) = delete;
    TerminationSignalsHeldBack& operator=(const TerminationSignalsHeldBack&) = delete;

private:
    sigset_t previous_;
    bool holding_ = false;
};

// Why a commit failed.
enum class CommitFailure {
    kNone,        // no commit failed
    kIncomplete,  // the disk may not hold all of the file: flushing it failed (or there was
                  // no file)
    kNotPlaced,   // the file is whole, but the folder refused it a name or the rename over
                  // the target
};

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
    // Why the temporary file was not created: the errno of the refusal (EISDIR for a folder at
    // the target, EACCES for a file there without write permission) or of the creation.
    int CreationError() const { return creationError_; }
    // Where the writers open the temporary file: the /proc/self/fd path of the descriptor held
    // here, so that no writer reopens it by a name in the folder, which another user of the
    // folder could have swapped for a link meanwhile; the temporary name only without /proc.
    const std::filesystem::path& TemporaryPath() const { return writerPath_; }
    // True when the temporary file has no name in the folder.
    bool Unnamed() const { return temporary_.empty(); }

    // Call when every writer of the temporary file has closed it without error: flushes it to
    // the disk, names it when it has no name and renames it over the target. False when a step
    // fails; the temporary file is then removed, the target stays as it was, and LastFailure and
    // LastError tell why. From the naming to the rename the calling thread holds back SIGTERM,
    // SIGINT, SIGHUP and SIGQUIT: one that comes meanwhile ends the run once the file has the
    // target's name (or has gone, when the rename failed), so it leaves no temporary name.
    bool Commit();
    CommitFailure LastFailure() const { return failure_; }
    // The system's error number (errno) of the step that failed.
    int LastError() const { return error_; }

private:
    bool GiveUniqueName();
    void Discard();
    bool Fail(CommitFailure failure, int error);

    std::filesystem::path target_;
    std::filesystem::path temporary_;   // empty while the file has no name
    std::filesystem::path writerPath_;
    int descriptor_ = -1;
    int creationError_ = 0;
    CommitFailure failure_ = CommitFailure::kNone;
    int error_ = 0;
};

// What a failed commit is reported by (GBK), for a target its user knows as `gbkShownName`:
// "无法替换文件: <name>（<the system's reason>）" for a file that was whole but not put in place,
// `gbkIncomplete` with the reason ("写入失败：图形文件不完整（Input/output error）") otherwise.
std::string CommitFailureMessage(const StagedFile& staged, const std::string& gbkShownName,
                                 const std::string& gbkIncomplete);

}  // namespace bridge::platform
