#include "platform/text_file.h"

#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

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

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The file's content as it was opened, as far as the file system tells: a write in place moves
// the modification time, a truncation or an append the size as well (to the nanosecond where the
// file system keeps it; two writes within one tick of its clock share a time, and a program that
// sets the time back after writing, as copies that keep times do, leaves no trace that a check of
// times can find). The change time is not compared: it moves with every change of what the file
// system keeps about the file besides its content (a chmod, a link or a name added or removed, an
// extended attribute, the access time, the copy an overlay file system makes of a file opened for
// writing), none of which changes a byte that was read. Asked of the open descriptor, so of the
// file opened whatever its name leads to by then: a file put in its place under the name, as an
// editor saves by renaming, leaves the one opened, and read, as it was.
bool Unchanged(const struct stat& atOpen, const struct stat& now) {
    return atOpen.st_size == now.st_size && SameTime(atOpen.st_mtim, now.st_mtim);
}

}  // namespace

InputFile OpenRegularFile(const std::filesystem::path& path, int* error) {
    int ignored = 0;
    int& failure = error != nullptr ? *error : ignored;
    // Without O_NONBLOCK the open of a FIFO waits for a writer; on a regular file the flag
    // changes nothing, and the type is asked of the opened file, so it cannot change between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failure = errno;
        return nullptr;
    }
    struct stat status {};
    const bool asked = ::fstat(fd, &status) == 0;
    if (!asked || !S_ISREG(status.st_mode)) {
        failure = asked ? kNotARegularFile : errno;
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        failure = errno;
        ::close(fd);
        return nullptr;
    }
    return InputFile(file);
}

std::string ReadingFailureText(int error) {
    return error == kNotARegularFile ? std::string("不是普通文件") : SystemErrorText(error);
}

RegularFileReading::RegularFileReading(const std::filesystem::path& path)
    : file_(OpenRegularFile(path, &openError_)) {
    if (file_ && ::fstat(::fileno(file_.get()), &atOpen_) != 0) {
        openError_ = errno;
        file_.reset();
    }
    if (file_) left_ = static_cast<uint64_t>(atOpen_.st_size);
}

size_t RegularFileReading::Read(char* buffer, size_t size) {
    if (!file_ || left_ == 0 || error_ != 0 || endedEarly_) return 0;
    // By the descriptor, not through the stream's buffer, which would read ahead of the size.
    const int fd = ::fileno(file_.get());
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(left_, size));
    ssize_t got;
    do {
        got = ::read(fd, buffer, wanted);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        error_ = errno;
        return 0;
    }
    if (got == 0) {
        endedEarly_ = true;  // cut short since the open
        return 0;
    }
    left_ -= static_cast<uint64_t>(got);
    return static_cast<size_t>(got);
}

FileReading RegularFileReading::Finish() const {
    if (!file_) return {ReadingOutcome::kNotOpened, openError_};
    if (error_ != 0) return {ReadingOutcome::kFailed, error_};
    struct stat now {};
    if (::fstat(::fileno(file_.get()), &now) != 0) return {ReadingOutcome::kFailed, errno};
    if (endedEarly_ || !Unchanged(atOpen_, now)) return {ReadingOutcome::kChanged, 0};
    return {ReadingOutcome::kRead, 0};
}

RegularFileStream::RegularFileStream(const std::filesystem::path& path)
    : std::istream(nullptr), buffer_(path) {
    rdbuf(&buffer_);
    if (!buffer_.Opened()) setstate(std::ios::failbit);
}

RegularFileStream::Buffer::int_type RegularFileStream::Buffer::underflow() {
    const size_t got = reading_.Read(chunk_, sizeof chunk_);
    if (got == 0) return traits_type::eof();
    setg(chunk_, chunk_, chunk_ + got);
    return traits_type::to_int_type(chunk_[0]);
}

FileReading ReadRegularFile(const std::filesystem::path& path,
                            const std::function<bool(std::string_view)>& take) {
    RegularFileReading reading(path);
    // On the heap: a host thread may have a small stack.
    std::vector<char> chunk(65536);
    for (size_t got; (got = reading.Read(chunk.data(), chunk.size())) > 0;) {
        if (!take(std::string_view(chunk.data(), got))) break;
    }
    return reading.Finish();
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
