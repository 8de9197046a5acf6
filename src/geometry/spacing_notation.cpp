#include "geometry/spacing_notation.h"

#include "geometry/number_text.h"
#include "platform/number_locale.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <locale.h>
#include <stdlib.h>

namespace bridge {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The longest leading decimal number of `text` (blanks, sign, digits, fraction, exponent);
// 0 when there is none. Hexadecimal, "inf" and "nan" are not numbers here.
double ReadLeadingDecimal(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            end = j;
        }
    }
    // from_chars takes no leading "+"; it reads in the C locale.
    const size_t from = text[start] == '+' ? start + 1 : start;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + from, text.data() + end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range either way: a number too large reads as infinite, one too small
        // (such as 1e-400) as zero of its sign. strtod_l says which, in the C locale.
        const std::string number = text.substr(from, end - from);
        value = strtod_l(number.c_str(), nullptr, platform::CLocale());
    }
    return value;
}

// The pieces between "+" signs: an empty piece counts, but not an empty text after the last "+".
std::vector<std::string> SplitPieces(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t plus = text.find('+'); plus != std::string::npos; plus = text.find('+', start)) {
        pieces.push_back(text.substr(start, plus - start));
        start = plus + 1;
    }
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

void AppendPiece(const std::string& piece, std::vector<double>& values) {
    std::string countText = "1";
    std::string valueText = piece;
    size_t sign = piece.find('*');
    if (sign == std::string::npos) sign = piece.find('x');
    if (sign != std::string::npos) {
        countText = piece.substr(0, sign);
        valueText = piece.substr(sign + 1);
    }
    const double count = std::trunc(ReadLeadingDecimal(countText));
    if (!std::isfinite(count) || count > kMaxSpacingCount || count <= 0.0) return;
    const double value = ReadLeadingDecimal(valueText);
    values.insert(values.end(), static_cast<size_t>(count), value);
}

std::string RunText(size_t count, double value, const std::string& separator) {
    if (count == 1) return NumberToString(value);
    return std::to_string(count) + separator + NumberToString(value);
}

}  // namespace

std::vector<double> ParseSpacingNotation(const std::string& text) {
    std::vector<double> values;
    for (const std::string& piece : SplitPieces(text)) AppendPiece(piece, values);
    return values;
}

std::string ToSpacingNotation(const std::vector<double>& values, const std::string& separator) {
    std::string text;
    size_t i = 0;
    while (i < values.size()) {
        size_t run = 1;
        while (i + run < values.size() && values[i + run] == values[i]) ++run;
        if (!text.empty()) text += "+";
        text += RunText(run, values[i], separator);
        i += run;
    }
    return text;
}

std::string JoinSpacingNotation(const std::vector<double>& first, const std::vector<double>& second,
                                const std::string& separator) {
    double sum = 0.0;
    for (double v : first) sum = std::trunc(sum + v);
    std::vector<double> joined = first;
    joined.insert(joined.end(), second.begin(), second.end());
    if (!second.empty()) joined[first.size()] -= sum;
    return ToSpacingNotation(joined, separator);
}

std::vector<double> ParseSpacingTrimmed(const std::string& text, double amount) {
    std::vector<double> values = ParseSpacingNotation(text);
    if (values.empty()) return values;
    values.front() -= amount;
    values.back() -= amount;
    return values;
}

}  // namespace bridge
