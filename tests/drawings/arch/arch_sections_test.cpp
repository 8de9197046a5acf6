/*
 * Checks how the half arch is cut into sections, from the bare interval count through computed
 * geometry to the printed coordinate table. The first test calls the counting function directly;
 * the others build an ArchAxisParams, pass it to ArchSections and, for the table, on to
 * CoordinateTexts. Sections run from the springing, number 0 at x = L/2, to the crown at x = 0,
 * where y is also 0 and grows downwards.
 */
#include "drawings/arch/arch_sections.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace bridge {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ArchSections, CountComparesAfterRoundingToThreeDecimals) {
    const struct {
        double halfSpan;
        double step;
        // Number of intervals, which is also the number of the crown section, so 6 means seven
        // sections. Empty means the step is refused, which differs from 0, the result for a step
        // equal to the half span.
        std::optional<int> n;
    } cases[] = {
        {3000, 500, 6},
        {3000, 700, 5},           // 3000 − 4·700 = 200 ≤ 700: a short crown interval
        {3000.0000004, 500, 6},   // as solved from net values: no section 4e-7 from the crown
        {3000.0006, 500, 7},      // 0.0006 survives rounding: a real crown interval
        {3000, 2999.9996, 1},     // the springing and the crown
        {3000, 3000, 0},
        {3000, 0.3, 10000},
        {3000, 0.2999, std::nullopt},  // 10004 sections
        {3000, 1e-300, std::nullopt},
        {3000, 0, std::nullopt},
        {3000, -1, std::nullopt},
        {3000, kNaN, std::nullopt},
        {kNaN, 500, std::nullopt},
    };
    for (const auto& c : cases) {
        // A NaN or an empty result fits here because optionals are compared: nullopt equals only
        // nullopt, never a count of 0.
        EXPECT_EQ(SectionCount(c.halfSpan, c.step), c.n) << c.halfSpan << " / " << c.step;
    }
}

TEST(ArchSections, ValuesOfTheCatenaryAxis) {
    const ArchAxisParams p(kCalculationValues, 6000, 1200, 2.24, 120, 0, 500, 0, 0);
    // x, y, φ (degrees), Yt, Yb, worked out in 50-digit arithmetic.
    const double expected[][5] = {
        {3000, 1200, 43.066712066440314, 1117.8711236563239, 1282.1288763436761},
        {2500, 791.3405936286294, 35.292504820883832, 717.83038603286567, 864.85080122439313},
        {2000, 485.28876420966591, 27.577186984758353, 417.5983153011036, 552.97921311822822},
        {1500, 263.9924575507602, 20.16235643470006, 200.07561302752169, 327.90930207399872},
        {1000, 114.54342322079509, 13.143215482494182, 52.929428482289666, 176.15741795930051},
        {500, 28.224274151972492, 6.4721186670076721, -32.16056901463067, 88.609117318575653},
        {0, 0, 0, -60, 60},
    };
    const std::vector<ArchSection> sections = ArchSections(p);
    // Must stop the test on a mismatch, since the loop below indexes seven elements.
    ASSERT_EQ(sections.size(), 7u);
    for (int n = 0; n < 7; ++n) {
        const ArchSection& s = sections[n];
        EXPECT_EQ(s.number, n);
        EXPECT_NEAR(s.x, expected[n][0], 1e-9) << n;
        EXPECT_NEAR(s.y, expected[n][1], 1e-9) << n;
        EXPECT_NEAR(s.slope, expected[n][2], 1e-11) << n;
        EXPECT_NEAR(s.top, expected[n][3], 1e-9) << n;
        EXPECT_NEAR(s.bottom, expected[n][4], 1e-9) << n;
    }
}

TEST(ArchSections, CoordinateTextsForTwoSteps) {
    const TextTable step500 = {
        {"截面号", "0", "1", "2", "3", "4", "5", "6"},
        {"X(cm)", "3000.0", "2500.0", "2000.0", "1500.0", "1000.0", "500.0", "0.0"},
        {"Y(cm)", "1200.0", "791.3", "485.3", "264.0", "114.5", "28.2", "0.0"},
        {"φ(度)", "43.1", "35.3", "27.6", "20.2", "13.1", "6.5", "0.0"},
        {"Yt(cm)", "1117.9", "717.8", "417.6", "200.1", "52.9", "-32.2", "-60.0"},
        {"Yb(cm)", "1282.1", "864.9", "553.0", "327.9", "176.2", "88.6", "60.0"},
    };
    // 3000 is not a multiple of 700, so the last full step ends at x = 200 and the crown follows
    // after a shorter interval.
    const TextTable step700 = {
        {"截面号", "0", "1", "2", "3", "4", "5"},
        {"X(cm)", "3000.0", "2300.0", "1600.0", "900.0", "200.0", "0.0"},
        {"Y(cm)", "1200.0", "657.7", "302.2", "92.4", "4.5", "0.0"},
        {"φ(度)", "43.1", "32.2", "21.6", "11.8", "2.6", "0.0"},
        {"Yt(cm)", "1117.9", "586.8", "237.6", "31.1", "-55.6", "-60.0"},
        {"Yb(cm)", "1282.1", "728.6", "366.7", "153.7", "64.6", "60.0"},
    };
    EXPECT_EQ(CoordinateTexts(ArchSections(
                  ArchAxisParams(kCalculationValues, 6000, 1200, 2.24, 120, 0, 500, 0, 0))),
              step500);
    EXPECT_EQ(CoordinateTexts(ArchSections(
                  ArchAxisParams(kCalculationValues, 6000, 1200, 2.24, 120, 0, 700, 0, 0))),
              step700);
}

// Solved from the net values, L is 6000.0000008: the same seven sections, one crown column.
TEST(ArchSections, NetValuesGiveNoSpuriousCrownSection) {
    const ArchAxisParams p(kNetValues, 5918.058066509151, 1183.8335474716037, 2.24, 120, 0, 500,
                           0, 0);
    const TextTable texts = CoordinateTexts(ArchSections(p));
    // One heading and seven sections. An extra section at x = 4e-7 would also print as "0.0" and
    // make this nine.
    ASSERT_EQ(texts[1].size(), 8u);
    EXPECT_EQ(texts[1][6], "500.0");
    EXPECT_EQ(texts[1][7], "0.0");
    EXPECT_EQ(texts[5][7], "60.0");
}

}  // namespace
}  // namespace bridge
