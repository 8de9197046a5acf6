// Conversions of the system's GBK byte strings at the edges of the system (files, workbook,
// console). GB18030 is used for decoding: it agrees with code page 936 on every two-byte
// character the system writes and, unlike glibc's "GBK", maps the bar-grade user-area pairs
// AA A1 / AA A3 (to private-use code points) instead of failing on them.
#pragma once

#include <cstddef>
#include <iconv.h>
#include <optional>
#include <string>

namespace bridge::platform {

// GBK bytes to UTF-8. A byte sequence that does not decode becomes U+FFFD; never fails.
std::string GbkToUtf8(const std::string& gbk);

// GBK bytes to UTF-8, all of them or nothing: nothing where GbkToUtf8 would put a U+FFFD (a
// byte sequence that does not decode) and wherever iconv reports a failure of its own, which
// GbkToUtf8 cannot tell from such a sequence. For names on disk, which must be the name asked
// for or none. Like GbkToUtf8, throws when iconv cannot be opened.
std::optional<std::string> GbkToUtf8Exactly(const std::string& gbk);

// True when every byte is ASCII or one of a GBK two-byte pair (a lead byte 81–FE and a trail
// byte 40–FE but 7F): GB18030's four-byte codes are no GBK. Whether each pair names a character
// is GbkToUtf8Exactly's to tell.
bool IsGbkSequence(const std::string& bytes);

// A text in `charset` (a name iconv knows) as GBK bytes, all of it or nothing: nothing where a
// byte sequence is not of that charset, or a character has no GBK code. Throws as GbkToUtf8 does
// when iconv cannot be opened.
std::optional<std::string> GbkFromCharset(const std::string& text, const std::string& charset);

// GBK bytes to UTF-16 code units (little-endian order in memory, no byte-order mark).
std::u16string GbkToUtf16(const std::string& gbk);

// Where a conversion puts its output, piece by piece as it comes.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // False when not all of the bytes were taken; the conversion stops there.
    virtual bool Take(const char* bytes, std::size_t size) = 0;
};

// A GBK to UTF-8 conversion state for a caller that converts many short texts (the console):
// one iconv descriptor, opened once and reset before each text, since opening one looks the
// conversion up again every time, which costs more than converting a line.
class GbkToUtf8Converter {
public:
    // Opens the descriptor; never throws (Ready tells whether it could be opened).
    GbkToUtf8Converter() noexcept;
    ~GbkToUtf8Converter();
    GbkToUtf8Converter(const GbkToUtf8Converter&) = delete;
    GbkToUtf8Converter& operator=(const GbkToUtf8Converter&) = delete;

    bool Ready() const noexcept;
    // Converts `size` bytes as GbkToUtf8 does (what does not decode becomes U+FFFD) and hands
    // the UTF-8 to `sink` without allocating; throws only what the sink throws. False when the
    // converter is not ready (nothing is handed on) or the sink did not take everything.
    bool Convert(const char* gbk, std::size_t size, ByteSink& sink);

private:
    iconv_t cd_;
};

}  // namespace bridge::platform
