#include "platform/text_encoding.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace bridge::platform {
namespace {

// One iconv conversion descriptor, closed when it goes out of scope.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of `in`; where a byte does not start a valid sequence, `replacement`
    // (already in the target encoding) is emitted for it and conversion goes on after it.
    // `replaced`, when given, receives the number of bytes replaced.
    std::string Run(const std::string& in, const std::string& replacement,
                    size_t* replaced = nullptr) {
        if (replaced != nullptr) *replaced = 0;
        std::string out;
        char buffer[1024];
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            if (rc == static_cast<size_t>(-1)) {
                if (errno == E2BIG) continue;
                // EILSEQ (invalid sequence) or EINVAL (truncated sequence at the end): replace
                // one byte and carry on.
                out += replacement;
                if (replaced != nullptr) ++*replaced;
                ++src;
                --srcLeft;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::string GbkToUtf8(const std::string& gbk) {
    Converter converter("UTF-8", "GB18030");
    return converter.Run(gbk, "\xEF\xBF\xBD");
}

bool IsDecodableGbk(const std::string& gbk) {
    Converter converter("UTF-8", "GB18030");
    size_t replaced = 0;
    converter.Run(gbk, "", &replaced);
    return replaced == 0;
}

std::u16string GbkToUtf16(const std::string& gbk) {
    Converter converter("UTF-16LE", "GB18030");
    const std::string bytes = converter.Run(gbk, std::string("\xFD\xFF", 2));
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return units;
}

}  // namespace bridge::platform
