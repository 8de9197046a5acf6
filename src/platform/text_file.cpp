#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace bridge::platform {
namespace {

// The length of the UTF-8 sequence that starts at `at`, 0 when none starts there.
size_t Utf8SequenceLength(std::string_view bytes, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length;
    unsigned char low = 0x80;   // the range of the first continuation byte, which rules out
    unsigned char high = 0xBF;  // overlong forms, surrogates and code points above U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = at + 2; i < at + length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

InputFile OpenRegularFile(const std::filesystem::path& path) {
    // Without O_NONBLOCK the open of a FIFO waits for a writer; on a regular file the flag
    // changes nothing, and the type is asked of the opened file, so it cannot change between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        return nullptr;
    }
    return InputFile(file);
}

RegularFileStream::RegularFileStream(const std::filesystem::path& path)
    : std::istream(nullptr), buffer_(OpenRegularFile(path)) {
    rdbuf(&buffer_);
    if (!buffer_.Opened()) setstate(std::ios::failbit);
}

RegularFileStream::Buffer::int_type RegularFileStream::Buffer::underflow() {
    if (!file_) return traits_type::eof();
    const size_t got = std::fread(chunk_, 1, sizeof chunk_, file_.get());
    if (got == 0) return traits_type::eof();
    setg(chunk_, chunk_, chunk_ + got);
    return traits_type::to_int_type(chunk_[0]);
}

bool ReadRegularFile(const std::filesystem::path& path, const std::function<bool(std::string_view)>& take) {
    const InputFile file = OpenRegularFile(path);
    struct stat status {};
    if (!file || ::fstat(::fileno(file.get()), &status) != 0) return false;
    // Read by the descriptor, not through the stream's buffer, which would read ahead of the size.
    const int fd = ::fileno(file.get());
    auto left = static_cast<uint64_t>(status.st_size);
    char chunk[65536];
    while (left > 0) {
        const ssize_t got = ::read(fd, chunk, static_cast<size_t>(std::min<uint64_t>(left, sizeof chunk)));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;  // cut short meanwhile
        left -= static_cast<uint64_t>(got);
        if (!take(std::string_view(chunk, static_cast<size_t>(got)))) break;
    }
    return true;
}

bool IsNonAsciiUtf8(std::string_view bytes) {
    bool nonAscii = false;
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = Utf8SequenceLength(bytes, at);
        if (length == 0) return false;
        nonAscii = nonAscii || length > 1;
        at += length;
    }
    return nonAscii;
}

}  // namespace bridge::platform
