// Spacing notation: the compact text for a row of distances, such as
// "13*100+130+20*150+130+13*100". Pieces are joined by "+"; a piece is count "*" value,
// count "x" value, or a bare value (counted once).
#pragma once

#include <string>
#include <vector>

namespace bridge {

// Counts and values are the longest leading decimal number of their text (blanks skipped, no
// number reads as 0); a count is truncated toward zero and a count ≤ 0 stands for nothing. A
// count above kMaxSpacingCount or not finite stands for nothing too.
std::vector<double> ParseSpacingNotation(const std::string& text);

// Runs of exactly equal values become count, separator, value ("2*100+130" with "*"). On
// drawings the separator is "×", which does not read back.
std::string ToSpacingNotation(const std::vector<double>& values, const std::string& separator);

// The first list followed by the second, whose first value is reduced by the first list's sum
// accumulated as an integer (truncated after each addition).
std::string JoinSpacingNotation(const std::vector<double>& first, const std::vector<double>& second,
                                const std::string& separator);

// ParseSpacingNotation, then the first and the last value each reduced by `amount` (a single
// value is reduced twice).
std::vector<double> ParseSpacingTrimmed(const std::string& text, double amount);

constexpr double kMaxSpacingCount = 1000000.0;

}  // namespace bridge
