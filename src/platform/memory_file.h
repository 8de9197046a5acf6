// Bytes in an anonymous file in memory, for a library that reads only from a path it opens
// itself: the path names these bytes alone, and nothing outside the process can change them or
// put something else in their place between a check of the bytes and the library's read.
#pragma once

#include <string>
#include <string_view>

namespace bridge::platform {

class MemoryFile {
public:
    // Holds a copy of `bytes`; not open when the system gives no such file.
    explicit MemoryFile(std::string_view bytes);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // A path that opens the bytes from their start, while this object lives.
    std::string Path() const;

private:
    int fd_ = -1;
};

}  // namespace bridge::platform
