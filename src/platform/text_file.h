// Text files that the user supplies, read as the system reads its configuration: only a regular
// file holds text to read (a folder has no bytes, a FIFO blocks until someone writes to it, a
// device may never end), a file that another program changes while it is read is told by its
// size and modification time, so that nothing of it is taken, and the bytes of a file saved in another
// encoding than GBK are told apart, so that the user can be told how to mend it.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

namespace bridge::platform {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

// In place of an errno: the file is there, but no regular file (a folder, a FIFO, a device).
inline constexpr int kNotARegularFile = -1;

// The file opened for reading its bytes when `path` names a regular file (symbolic links
// followed); null for anything else and for a file that cannot be opened, with `error` (when
// given) set to the open's errno or kNotARegularFile. Opening never waits: a FIFO without a
// writer is refused at once.
InputFile OpenRegularFile(const std::filesystem::path& path, int* error = nullptr);

// What came of reading a regular file.
enum class ReadingOutcome {
    kRead,       // read as far as it was wanted, and the file stayed as it was opened
    kNotOpened,  // not a regular file, or it could not be opened
    kFailed,     // a read failed; `error` holds its errno
    kChanged,    // it ended before its size at the open, or its size or modification time moved
                 // meanwhile: rewritten, cut short or appended to; nothing read counts
};

struct FileReading {
    ReadingOutcome outcome = ReadingOutcome::kNotOpened;
    int error = 0;  // kNotOpened: the open's errno or kNotARegularFile; kFailed: the read's errno
};

// Why a file was not opened or not read, as messages show it (GBK): "不是普通文件" for
// kNotARegularFile, else the system's text for the errno.
std::string ReadingFailureText(int error);

// A regular file read from its start, no further than the size it had when it was opened, and
// watched meanwhile. A file read only in part counts as changed just as one read whole: what is
// compared is the file as a whole, at the open and when the reading ends, since a file another
// program is writing is no input to take in part.
class RegularFileReading {
public:
    explicit RegularFileReading(const std::filesystem::path& path);

    bool Opened() const { return file_ != nullptr; }
    // The next bytes, at most `size`, into `buffer`; 0 at the size the file had when opened,
    // after a read that failed, and where the file ends before that size.
    size_t Read(char* buffer, size_t size);
    // What came of the reading so far, the file as it is now held against the file at the open.
    FileReading Finish() const;

private:
    int openError_ = 0;  // before the file, which the open that sets it initialises
    InputFile file_;
    struct stat atOpen_ {};
    uint64_t left_ = 0;
    int error_ = 0;
    bool endedEarly_ = false;
};

// A stream that reads the regular file at `path` as RegularFileReading does; it is in the failed
// state from the start when the file is refused or cannot be opened. Finish tells, once the
// stream has been read as far as wanted, whether what it gave can be taken.
class RegularFileStream : public std::istream {
public:
    explicit RegularFileStream(const std::filesystem::path& path);

    FileReading Finish() const { return buffer_.Finish(); }

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(const std::filesystem::path& path) : reading_(path) {}
        bool Opened() const { return reading_.Opened(); }
        FileReading Finish() const { return reading_.Finish(); }

    protected:
        int_type underflow() override;

    private:
        RegularFileReading reading_;
        char chunk_[4096];
    };

    Buffer buffer_;
};

// Hands the bytes of the regular file at `path` to `take` piece by piece, in order, until `take`
// returns false or the file ends at the size it had when it was opened; then tells what came of
// it, as RegularFileReading::Finish does. Whatever `take` was given is to be dropped unless the
// outcome is kRead.
FileReading ReadRegularFile(const std::filesystem::path& path,
                            const std::function<bool(std::string_view)>& take);

// True when `bytes` are valid UTF-8 (no overlong form, no surrogate, nothing above U+10FFFF)
// and hold at least one character outside ASCII: a text saved as UTF-8. GBK text of Chinese
// characters practically never passes, and pure ASCII is both encodings at once.
bool IsNonAsciiUtf8(std::string_view bytes);

}  // namespace bridge::platform
