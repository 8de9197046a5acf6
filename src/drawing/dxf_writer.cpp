#include "drawing/dxf_writer.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace bridge {
namespace {

constexpr size_t kBufferSize = 1 << 16;
// The longest code line: "-2147483648\n".
constexpr size_t kCodeLineSize = 12;
// Values up to this length go through the buffer; longer ones are written straight out.
constexpr size_t kLongestBufferedValue = kBufferSize / 2;

// Cuts the zeros after the last significant decimal, keeping one digit after the point: the
// library's rule ("2.5000" → "2.5", "3.0000" → "3.0"); a text without a point is kept.
size_t TrimmedLength(const char* text, size_t length) {
    const char* dot = static_cast<const char*>(std::memchr(text, '.', length));
    if (dot == nullptr) return length;
    size_t end = static_cast<size_t>(dot - text) + 2;
    for (size_t i = end - 1; i < length; ++i) {
        if (text[i] != '0') end = i + 1;
    }
    return end < length ? end : length;
}

// Writes the real's text into `text` (room for any double in fixed notation), returns its
// length. std::to_chars formats exactly as printf("%.16f") does in the C locale (both are
// correctly rounded; the tests prove the bytes over a wide sample), several times faster;
// "nan" and "inf" take printf itself.
size_t RealText(double value, int precision, char* text, size_t size) {
    if (!std::isfinite(value)) {
        const int n = std::snprintf(text, size, "%.*f", precision, value);
        return n > 0 ? static_cast<size_t>(n) : 0;
    }
    const auto result = std::to_chars(text, text + size, value, std::chars_format::fixed, precision);
    return static_cast<size_t>(result.ptr - text);
}

int RealPrecision(DL_Codes::version version) { return version == DL_Codes::AC1009_MIN ? 6 : 16; }

// "  7\n", " 70\n", "100\n": the code right-aligned in three columns, as the library writes
// it (a negative code counts as below 10). Returns the end of the line.
char* PutCode(char* at, int gc) {
    const int pad = gc < 10 ? 2 : (gc < 100 ? 1 : 0);
    for (int i = 0; i < pad; ++i) *at++ = ' ';
    at = std::to_chars(at, at + kCodeLineSize, gc).ptr;
    *at++ = '\n';
    return at;
}

}  // namespace

// The base writer's own stream is never written, and it is given no file: an empty name opens
// nothing. (A name such as /dev/null would be created, emptied or waited on where it is not the
// null device: a container's bare /dev, a file bound over it, a FIFO.) The file stream is
// unbuffered: every write it gets is a whole buffer of this writer.
DxfWriter::DxfWriter(const std::filesystem::path& path, DL_Codes::version version)
    : DL_WriterA("", version), buffer_(new char[kBufferSize]), next_(buffer_.get()) {
    out_.rdbuf()->pubsetbuf(nullptr, 0);
    errno = 0;
    out_.open(path, std::ios::out | std::ios::trunc);
    NoteFailure();
}

DxfWriter::~DxfWriter() { Drain(); }

void DxfWriter::close() const {
    Drain();
    out_.close();
}

bool DxfWriter::Finish() const {
    Drain();
    out_.flush();
    const bool written = !out_.fail();
    errno = 0;
    out_.close();
    NoteFailure();
    return written && !out_.fail();
}

void DxfWriter::NoteFailure() const {
    if (out_.fail() && error_ == 0) error_ = errno;
}

void DxfWriter::Put(const char* bytes, size_t size) const {
    // A stream that has failed (or was closed) takes nothing more.
    if (size == 0 || !out_.is_open() || out_.fail()) return;
    errno = 0;
    out_.write(bytes, static_cast<std::streamsize>(size));
    NoteFailure();
}

void DxfWriter::Drain() const {
    Put(buffer_.get(), static_cast<size_t>(next_ - buffer_.get()));
    next_ = buffer_.get();
}

char* DxfWriter::Room(size_t length) const {
    if (static_cast<size_t>(buffer_.get() + kBufferSize - next_) < length) Drain();
    return next_;
}

void DxfWriter::WriteGroup(int gc, const char* text, size_t length) const {
    if (length <= kLongestBufferedValue) {
        char* at = PutCode(Room(kCodeLineSize + length + 1), gc);
        std::memcpy(at, text, length);
        at[length] = '\n';
        next_ = at + length + 1;
        return;
    }
    next_ = PutCode(Room(kCodeLineSize), gc);
    Drain();
    Put(text, length);
    *Room(1) = '\n';
    ++next_;
}

size_t DxfWriter::FormatReal(double value, DL_Codes::version version, char* text) {
    const size_t length = RealText(value, RealPrecision(version), text, kRealTextSize);
    return TrimmedLength(text, length);
}

std::string DxfWriter::FormatReal(double value, DL_Codes::version version) {
    char text[kRealTextSize];
    return std::string(text, FormatReal(value, version, text));
}

void DxfWriter::dxfReal(int gc, double value) const {
    char* at = PutCode(Room(kCodeLineSize + kRealTextSize + 1), gc);
    at += FormatReal(value, version, at);
    *at++ = '\n';
    next_ = at;
}

void DxfWriter::dxfInt(int gc, int value) const {
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    WriteGroup(gc, text, static_cast<size_t>(result.ptr - text));
}

// printf's "%X" of the value as unsigned: its hexadecimal digits, upper case.
void DxfWriter::dxfHex(int gc, int value) const {
    char text[16];
    char* const end = std::to_chars(text, text + sizeof text, static_cast<unsigned>(value), 16).ptr;
    for (char* c = text; c < end; ++c) {
        if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
    }
    WriteGroup(gc, text, static_cast<size_t>(end - text));
}

void DxfWriter::dxfString(int gc, const char* value) const {
    // The library's stream refuses a null text after the code line and writes nothing more:
    // so does this one.
    if (value == nullptr) {
        next_ = PutCode(Room(kCodeLineSize), gc);
        Drain();
        out_.setstate(std::ios::badbit);
        return;
    }
    WriteGroup(gc, value, std::strlen(value));
}

void DxfWriter::dxfString(int gc, const std::string& value) const {
    WriteGroup(gc, value.data(), value.size());
}

}  // namespace bridge
