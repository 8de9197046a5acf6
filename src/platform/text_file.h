// Text files that the user supplies, read as the system reads its configuration: only a regular
// file holds text to read (a folder has no bytes, a FIFO blocks until someone writes to it, a
// device may never end), and the bytes of a file saved in another encoding than GBK are told
// apart, so that the user can be told how to mend it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <streambuf>
#include <string_view>
#include <utility>

namespace bridge::platform {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

// The file opened for reading its bytes when `path` names a regular file (symbolic links
// followed); null for anything else and for a file that cannot be opened. Opening never waits:
// a FIFO without a writer is refused at once.
InputFile OpenRegularFile(const std::filesystem::path& path);

// A stream that reads the regular file at `path` as OpenRegularFile opens it; it is in the failed
// state from the start when the file is refused or cannot be opened.
class RegularFileStream : public std::istream {
public:
    explicit RegularFileStream(const std::filesystem::path& path);

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(InputFile file) : file_(std::move(file)) {}
        bool Opened() const { return file_ != nullptr; }

    protected:
        int_type underflow() override;

    private:
        InputFile file_;
        char chunk_[4096];
    };

    Buffer buffer_;
};

// Hands the bytes of the regular file at `path` to `take` piece by piece, in order, until `take`
// returns false or the file ends; it ends at the size it had when it was opened, so that a file
// another process keeps appending to is read to an end. False when OpenRegularFile refuses the
// file or a read fails.
bool ReadRegularFile(const std::filesystem::path& path, const std::function<bool(std::string_view)>& take);

// True when `bytes` are valid UTF-8 (no overlong form, no surrogate, nothing above U+10FFFF)
// and hold at least one character outside ASCII: a text saved as UTF-8. GBK text of Chinese
// characters practically never passes, and pure ASCII is both encodings at once.
bool IsNonAsciiUtf8(std::string_view bytes);

}  // namespace bridge::platform
