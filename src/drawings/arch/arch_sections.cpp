/*
 * Turns solved arch parameters into a list of sections from springing to crown, and that list into
 * text columns. ArchSections takes the number of intervals from SectionCount and has SectionAt
 * evaluate the catenary at each distance. CoordinateTexts formats a finished list, so its rounding
 * to one decimal does not feed back into the geometry.
 */
#include "drawings/arch/arch_sections.h"

#include "geometry/number_text.h"

#include <cmath>

namespace bridge {
namespace {

constexpr double kPi = 3.141592653589793;

ArchSection SectionAt(const ArchAxisParams& params, int number, double x) {
    const double L = params.Span();
    const double f = params.Rise();
    const double m = params.AxisCoefficient();
    const double k = params.CatenaryConstant();
    const double xi = x / (L / 2.0);

    ArchSection s;
    s.number = number;
    s.x = x;
    // At the springing ξ = 1 and cosh k = m, so y equals f; at the crown it is 0. With m = 1 the
    // divisor would be zero.
    s.y = (std::cosh(k * xi) - 1.0) * f / (m - 1.0);
    s.slope = std::atan(std::sinh(k * xi) * (2.0 * f * k) / L / (m - 1.0)) * 180.0 / kPi;
    // The depth is normal to the axis: vertically it spans d / cos φ.
    const double halfRise = (params.Depth() / 2.0) / std::cos(s.slope * kPi / 180.0);
    s.top = s.y - halfRise;
    s.bottom = s.y + halfRise;
    return s;
}

}  // namespace

std::optional<int> SectionCount(double halfSpan, double step) {
    // Written as a negation so that a NaN step is refused too.
    if (!(step > 0.0)) return std::nullopt;
    if (halfSpan <= step) return 0;
    const double roundedStep = RoundTo(step, 3);
    for (int n = 1; n <= kMaxSectionCount; ++n) {
        // Half span 1000 and step 300 leave 1000, 700, 400, then 100, so n = 4.
        if (RoundTo(halfSpan - (n - 1) * step, 3) <= roundedStep) return n;
    }
    return std::nullopt;
}

std::vector<ArchSection> ArchSections(const ArchAxisParams& params) {
    const double halfSpan = params.Span() / 2.0;
    const double step = params.SectionStep();
    const std::optional<int> count = SectionCount(halfSpan, step);
    std::vector<ArchSection> sections;
    if (!count) return sections;
    // The last interval, at the crown, may be shorter than the step.
    for (int n = 0; n <= *count; ++n) {
        // The crown is set to exactly 0: in the 1000/300 case halfSpan − 4·step would give −200,
        // past the crown.
        const double x = n < *count ? halfSpan - n * step : 0.0;
        sections.push_back(SectionAt(params, n, x));
    }
    return sections;
}

TextTable CoordinateTexts(const std::vector<ArchSection>& sections) {
    TextTable table = {{"截面号"}, {"X(cm)"}, {"Y(cm)"}, {"φ(度)"}, {"Yt(cm)"}, {"Yb(cm)"}};
    for (const ArchSection& s : sections) {
        table[0].push_back(NumberToString(s.number));
        table[1].push_back(FormatOneDecimal(s.x));
        table[2].push_back(FormatOneDecimal(s.y));
        table[3].push_back(FormatOneDecimal(s.slope));
        table[4].push_back(FormatOneDecimal(s.top));
        table[5].push_back(FormatOneDecimal(s.bottom));
    }
    return table;
}

}  // namespace bridge
