// Number texts of the drawings, the rounding behind every tolerant comparison, the width
// estimate by which texts are placed, and the escapes of double-byte characters in notes.
// All texts are GBK bytes; numbers are formatted and read in the classic C locale whatever
// the process locale is.
#pragma once

#include <string>
#include <vector>

namespace bridge {

std::string FormatOneDecimal(double v);     // "%.1f"
std::string FormatTwoDecimals(double v);    // "%.2f"
std::string FormatThreeDecimals(double v);  // "%.3f"
// A standard output stream's default format: six significant digits, no trailing zeros,
// exponent form for very large or small values (1234567 gives "1.23457e+06").
std::string NumberToString(double v);
// Read as a standard input stream reads a double; 0 when the text does not start with a number.
double StringToNumber(const std::string& text);

// trunc(x × 10ⁿ + 0.5) / 10ⁿ: half-up for positive values and, as the tolerant comparisons
// expect, not symmetric for negative ones (−1.2344 at n = 3 gives −1.233).
double RoundTo(double x, int n);

// GBK to UTF-16 code units.
std::u16string ToWide(const std::string& text);

// (bytes − 6k) × height × 5/7 × widthFactor × scale, where k = 1 when the text holds the
// typed CAD code prefix "\U+00B" (its six bytes are not counted, once). A double-byte
// character counts as two widths.
double EstimateTextWidth(const std::string& text, double height, double widthFactor,
                         unsigned scale);

// "\U+" and the UTF-16 code of the text's first character as four upper-case hex digits:
// the escape DXF readers decode in MTEXT.
std::string UnicodeEscape(const std::string& text);
// Every double-byte character replaced by its escape; other bytes copied. A lead byte that
// ends the text is copied unchanged.
std::string EscapeDoubleByteText(const std::string& text);
// prefix + head, separator + line for every line, tail; the whole escaped.
std::string JoinAndEscape(const std::string& prefix, const std::string& head,
                          const std::string& separator, const std::string& tail,
                          const std::vector<std::string>& lines);

}  // namespace bridge
