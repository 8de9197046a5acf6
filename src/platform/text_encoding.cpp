#include "platform/text_encoding.h"

#include "platform/files.h"

#include <cerrno>
#include <new>
#include <stdexcept>
#include <string_view>

namespace bridge::platform {
namespace {

// What iconv_open returns when it fails.
bool IsDescriptor(iconv_t cd) { return cd != reinterpret_cast<iconv_t>(-1); }

// Collects everything it is given.
class StringSink : public ByteSink {
public:
    bool Take(const char* bytes, std::size_t size) override {
        text.append(bytes, size);
        return true;
    }
    std::string text;
};

bool Failed(std::size_t rc) { return rc == static_cast<std::size_t>(-1); }

// Converts `size` bytes at `in` through `cd`, from its initial state, handing the output to
// `sink` piece by piece. Where a byte does not start a valid sequence, `replacement` (already
// in the target encoding) goes out for it and conversion goes on after it. Without a
// replacement the conversion is exact: it stops at such a byte, and at any failure iconv
// reports, also in resetting or ending the conversion state. False when it stopped so, or
// when the sink did not take a piece.
bool RunConversion(iconv_t cd, const char* in, std::size_t size,
                   std::optional<std::string_view> replacement, ByteSink& sink) {
    const bool exact = !replacement;
    if (Failed(iconv(cd, nullptr, nullptr, nullptr, nullptr)) && exact) return false;
    char buffer[1024];
    char* src = const_cast<char*>(in);
    std::size_t srcLeft = size;
    while (srcLeft > 0) {
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        const int error = errno;  // before the sink, which may do I/O
        if (dst != buffer && !sink.Take(buffer, static_cast<std::size_t>(dst - buffer))) return false;
        if (Failed(rc) && error != E2BIG) {
            if (exact) return false;
            // EILSEQ (invalid sequence) or EINVAL (truncated sequence at the end): replace
            // one byte and carry on.
            if (!replacement->empty() && !sink.Take(replacement->data(), replacement->size())) return false;
            ++src;
            --srcLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    if (Failed(iconv(cd, nullptr, nullptr, &dst, &dstLeft)) && exact) return false;
    return dst == buffer || sink.Take(buffer, static_cast<std::size_t>(dst - buffer));
}

// One iconv conversion descriptor for one text, closed when it goes out of scope.
class Converter {
public:
    // A descriptor that could not be had for want of memory is reported as memory running out,
    // as every other allocation is; only EINVAL says that the system lacks the conversion, and
    // any other failure (no descriptor left for the converter's module) is named as it is.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (IsDescriptor(cd_)) return;
        const int error = errno;
        if (error == ENOMEM) throw std::bad_alloc();
        if (error == EINVAL) throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        throw std::runtime_error(std::string("iconv cannot open its converter from ") + from + " to " + to + " (" +
                                 SystemErrorText(error) + ")");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // All of `in` converted (see RunConversion); nothing when an exact conversion failed.
    std::optional<std::string> Run(const std::string& in, std::optional<std::string_view> replacement) {
        StringSink out;
        if (!RunConversion(cd_, in.data(), in.size(), replacement, out)) return std::nullopt;
        return std::move(out.text);
    }

private:
    iconv_t cd_;
};

const char kUtf8Replacement[] = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

// A conversion with a replacement always ends with a text: the string sink takes everything.
std::string GbkToUtf8(const std::string& gbk) {
    Converter converter("UTF-8", "GB18030");
    return *converter.Run(gbk, std::string_view(kUtf8Replacement));
}

std::optional<std::string> GbkToUtf8Exactly(const std::string& gbk) {
    Converter converter("UTF-8", "GB18030");
    return converter.Run(gbk, std::nullopt);
}

bool IsGbkSequence(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) continue;
        if (byte == 0x80 || byte == 0xFF || i + 1 == bytes.size()) return false;
        const unsigned char trail = static_cast<unsigned char>(bytes[++i]);
        if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
    }
    return true;
}

std::optional<std::string> GbkFromCharset(const std::string& text, const std::string& charset) {
    Converter converter("GB18030", charset.c_str());
    std::optional<std::string> gbk = converter.Run(text, std::nullopt);
    if (!gbk || !IsGbkSequence(*gbk)) return std::nullopt;
    return gbk;
}

std::u16string GbkToUtf16(const std::string& gbk) {
    Converter converter("UTF-16LE", "GB18030");
    const std::string bytes = *converter.Run(gbk, std::string_view("\xFD\xFF", 2));
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return units;
}

GbkToUtf8Converter::GbkToUtf8Converter() noexcept : cd_(iconv_open("UTF-8", "GB18030")) {}

GbkToUtf8Converter::~GbkToUtf8Converter() {
    if (Ready()) iconv_close(cd_);
}

bool GbkToUtf8Converter::Ready() const noexcept { return IsDescriptor(cd_); }

bool GbkToUtf8Converter::Convert(const char* gbk, std::size_t size, ByteSink& sink) {
    if (!Ready()) return false;
    return RunConversion(cd_, gbk, size, std::string_view(kUtf8Replacement), sink);
}

}  // namespace bridge::platform
