#include "geometry/number_text.h"

#include "platform/text_encoding.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace bridge {
namespace {

// std::to_chars formats exactly as printf does in the C locale, without reading any locale.
std::string ToChars(double v, std::chars_format format, int precision) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, format, precision);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatOneDecimal(double v) { return ToChars(v, std::chars_format::fixed, 1); }
std::string FormatTwoDecimals(double v) { return ToChars(v, std::chars_format::fixed, 2); }
std::string FormatThreeDecimals(double v) { return ToChars(v, std::chars_format::fixed, 3); }

// The stream's default format is printf's "%.6g" (libstdc++ formats through it), which
// std::to_chars gives as well, without building a stream and its locale for every number;
// the tests prove the bytes over a wide sample. Non-finite values keep the stream.
std::string NumberToString(double v) {
    if (std::isfinite(v)) return ToChars(v, std::chars_format::general, 6);
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << v;
    return stream.str();
}

double StringToNumber(const std::string& text) {
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    double value = 0.0;
    if (!(stream >> value)) return 0.0;
    return value;
}

double RoundTo(double x, int n) {
    const double scale = std::pow(10.0, n);
    const double scaled = x * scale;
    // A value so large that scaling overflows has no digits left to round away.
    if (!std::isfinite(scaled) && std::isfinite(x)) return x;
    return std::trunc(scaled + 0.5) / scale;
}

std::u16string ToWide(const std::string& text) { return platform::GbkToUtf16(text); }

double EstimateTextWidth(const std::string& text, double height, double widthFactor,
                         unsigned scale) {
    const double k = text.find("\\U+00B") != std::string::npos ? 1.0 : 0.0;
    return (static_cast<double>(text.size()) - 6.0 * k) * height * 0.7142857142857143 *
           widthFactor * static_cast<double>(scale);
}

std::string UnicodeEscape(const std::string& text) {
    const std::u16string units = ToWide(text);
    if (units.empty()) return std::string();
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\U+%04X", static_cast<unsigned>(units[0]));
    return buffer;
}

std::string EscapeDoubleByteText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool leadByte = (static_cast<unsigned char>(text[i]) & 0x80) != 0;
        if (leadByte && i + 1 < text.size()) {
            out += UnicodeEscape(text.substr(i, 2));
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string JoinAndEscape(const std::string& prefix, const std::string& head,
                          const std::string& separator, const std::string& tail,
                          const std::vector<std::string>& lines) {
    std::string joined = prefix + head;
    for (const std::string& line : lines) joined += separator + line;
    joined += tail;
    return EscapeDoubleByteText(joined);
}

}  // namespace bridge
