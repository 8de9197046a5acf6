#include "drawing/dxf_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace bridge {
namespace {

constexpr size_t kBufferSize = 1 << 16;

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

}  // namespace

// The base writer's own stream is never written; /dev/null keeps its state sane for code that
// holds this writer as a DL_WriterA.
DxfWriter::DxfWriter(const std::filesystem::path& path, DL_Codes::version version)
    : DL_WriterA("/dev/null", version), buffer_(new char[kBufferSize]) {
    out_.rdbuf()->pubsetbuf(buffer_.get(), kBufferSize);
    out_.open(path, std::ios::out | std::ios::trunc);
}

bool DxfWriter::Finish() const {
    out_.flush();
    const bool written = !out_.fail();
    out_.close();
    return written && !out_.fail();
}

void DxfWriter::WriteCode(int gc) const {
    char text[16] = {' ', ' '};
    const size_t pad = gc < 10 ? 2 : (gc < 100 ? 1 : 0);
    char* end = std::to_chars(text + pad, text + sizeof text - 1, gc).ptr;
    *end++ = '\n';
    out_.write(text, end - text);
}

void DxfWriter::WriteValueLine(const char* text, size_t length) const {
    out_.write(text, static_cast<std::streamsize>(length));
    out_.put('\n');
}

std::string DxfWriter::FormatReal(double value, DL_Codes::version version) {
    char text[400];
    const size_t length = RealText(value, RealPrecision(version), text, sizeof text);
    return std::string(text, TrimmedLength(text, length));
}

void DxfWriter::dxfReal(int gc, double value) const {
    char text[400];
    const size_t length = RealText(value, RealPrecision(version), text, sizeof text);
    WriteCode(gc);
    WriteValueLine(text, TrimmedLength(text, length));
}

void DxfWriter::dxfInt(int gc, int value) const {
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    WriteCode(gc);
    WriteValueLine(text, static_cast<size_t>(result.ptr - text));
}

void DxfWriter::dxfHex(int gc, int value) const {
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    WriteCode(gc);
    WriteValueLine(text, static_cast<size_t>(n));
}

void DxfWriter::dxfString(int gc, const char* value) const {
    WriteCode(gc);
    // The library's stream refuses a null text and writes nothing more: so does this one.
    if (value == nullptr) {
        out_.setstate(std::ios::badbit);
        return;
    }
    WriteValueLine(value, std::strlen(value));
}

void DxfWriter::dxfString(int gc, const std::string& value) const {
    WriteCode(gc);
    WriteValueLine(value.data(), value.size());
}

}  // namespace bridge
