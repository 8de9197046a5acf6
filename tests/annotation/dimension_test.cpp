// Linear, aligned, angular, diametric and radial dimensions: the records they compute and the
// dimension chain. The expected values are worked out by hand: with text height h = 2.5 and
// width factor 0.7 one byte is 2.5 × 5/7 × 0.7 = 1.25 wide per unit of scale.
#include "annotation/dimension.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/text_dxf_capture.h"
#include "geometry/plane_geometry.h"

namespace bridge {
namespace {

// The height goes in twice, as the dimension's text height and as that of its text style, so
// widths and offsets are worked out from the same h. With the defaults a byte is 1.25 × scale wide
// and a text 2.5 × scale high.
DimStyleSettings MakeStyle(int scale, double factor = 1.0, double height = 2.5,
                           double gap = 1.0, const std::string& name = "Dim50") {
    return DimStyleSettings(2.0, 1.0, 0.5, gap, height, name,
                            DL_StyleData("标注", 0, 0.0, 0.7, 0.0, 0, height, "txt", ""), factor,
                            scale, 3.0);
}

// x and y may carry rounding from square roots and trigonometry, so they get a tolerance; z has to
// be 0.
void ExpectPoint(const DL_PointData& actual, double x, double y, const char* what) {
    EXPECT_NEAR(actual.x, x, 1e-9) << what;
    EXPECT_NEAR(actual.y, y, 1e-9) << what;
    EXPECT_DOUBLE_EQ(actual.z, 0.0) << what;
}

// The fields that do not depend on the kind of dimension. The line spacing factor is taken from
// the style's text gap. The angle here stays 0 even for an upright linear dimension, whose
// rotation is in its linear record.
void ExpectCommonRecord(const DimensionData& record, const DimStyleSettings& style) {
    EXPECT_EQ(record.attachmentPoint, 8);
    EXPECT_EQ(record.lineSpacingStyle, 1);
    EXPECT_DOUBLE_EQ(record.lineSpacingFactor, style.textGap);
    EXPECT_EQ(record.style, style.name);
    EXPECT_DOUBLE_EQ(record.angle, 0.0);
    EXPECT_DOUBLE_EQ(record.linearFactor, style.linearFactor);
    EXPECT_DOUBLE_EQ(record.dimScale, UnsignedToDouble(style.drawingScale));
}

// ---- LinearDimension ----

// P1 (0, 0), P2 (100, 20), offset 10, h 2.5, gap 1, s 1: g = 0.5 × 2.5 + 1 = 2.25.
struct PointCase {
    // The code picks where the dimension line goes: 0 above the points, 3 below, 1 to the left, 2
    // to the right.
    int code;
    double defX, defY, textX, textY;
    double rotation;
    const char* valueText;
};

// Codes 0 and 3 measure along x, with the line at max y + 10 = 30 or min y − 10 = −10; 1 and 2
// measure along y, with the line at x = −10 or 110. The definition point takes its other
// coordinate from the second point, the text point from the middle. The text lies above a level
// line and to the left of an upright one: 110 − 2.25 = 107.75.
TEST(LinearDimensionTest, PointsPerCode) {
    const PointCase cases[] = {
        {0, 100, 30, 50, 32.25, 0.0, "100"},
        {3, 100, -10, 50, -7.75, 0.0, "100"},  // text g above its own line at min y − d
        {1, -10, 20, -12.25, 10, kPi / 2, "20"},
        {2, 110, 20, 107.75, 10, kPi / 2, "20"},
        {7, 110, 20, 107.75, 10, kPi / 2, "20"},  // any other code is built like 2
    };
    const DimStyleSettings style = MakeStyle(1);
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.code);
        const LinearDimension d({0, 0}, {100, 20}, 10.0, style, c.code, "");
        ExpectPoint(d.DimensionRecord().definitionPoint, c.defX, c.defY, "definition point");
        ExpectPoint(d.DimensionRecord().textPoint, c.textX, c.textY, "text point");
        EXPECT_DOUBLE_EQ(d.LinearRecord().angle, c.rotation);
        EXPECT_DOUBLE_EQ(d.LinearRecord().oblique, 0.0);
        ExpectPoint(d.LinearRecord().firstPoint, 0, 0, "first extension point");
        ExpectPoint(d.LinearRecord().secondPoint, 100, 20, "second extension point");
        EXPECT_EQ(d.ValueText(), c.valueText);
        // Length is the straight distance between the points whatever the code, √10400 ≈ 101.98,
        // and so differs from the measured 100 or 20 that the text shows.
        EXPECT_DOUBLE_EQ(d.Length(), std::sqrt(100.0 * 100.0 + 20.0 * 20.0));
        EXPECT_EQ(d.DimensionRecord().type, 160);
        // Without an override the record's text stays empty; the value is found in ValueText
        // alone.
        EXPECT_EQ(d.DimensionRecord().text, "");
        ExpectCommonRecord(d.DimensionRecord(), style);
        EXPECT_FALSE(d.TextMoved());
    }
}

TEST(LinearDimensionTest, RecordCarriesStyleScaleFactorAndOverride) {
    // s 20: g = 2.25 × 20 = 45; F 0.5 halves the value text.
    const DimStyleSettings style = MakeStyle(20, 0.5, 2.5, 1.0, "Dim25");
    const LinearDimension d({0, 0}, {300, 0}, 100.0, style, kDimensionAbove, "3×100");
    // The offset is in drawing units and is not multiplied by the scale; the text gap is: 100 + 45
    // = 145.
    ExpectPoint(d.DimensionRecord().textPoint, 150, 145, "text point");
    // The measured 300 × 0.5 = 150. The override "3×100" changes the record's text but not this
    // value.
    EXPECT_EQ(d.ValueText(), "150");
    EXPECT_EQ(d.DimensionRecord().text, "3×100");
    EXPECT_EQ(d.DimensionRecord().style, "Dim25");
    EXPECT_DOUBLE_EQ(d.DimensionRecord().linearFactor, 0.5);
    EXPECT_DOUBLE_EQ(d.DimensionRecord().dimScale, 20.0);
}

TEST(LinearDimensionTest, WidthIsThatOfTheDisplayedText) {
    const DimStyleSettings style = MakeStyle(1);
    // "100": 3 bytes.
    EXPECT_DOUBLE_EQ(LinearDimension({0, 0}, {100, 0}, 5, style, 0, "").TextWidth(), 3.75);
    // "2×100": the sign is two GBK bytes A1 C1, so 6 bytes.
    const LinearDimension merged({0, 0}, {200, 0}, 5, style, 0, "2×100");
    // The literal is split because a hex escape takes in every hex digit that follows it: without
    // the break the digits 100 would be read as part of \xC1.
    EXPECT_EQ(merged.DisplayedText(), "2\xA1\xC1" "100");
    EXPECT_DOUBLE_EQ(merged.TextWidth(), 7.5);
    // "<>" stands for the measured value: "3×100=300", 10 bytes.
    const LinearDimension listed({0, 0}, {300, 0}, 5, style, 0, "3×100=<>");
    // The placeholder is replaced before the width is taken, so the 10 bytes of the result count
    // and not the 9 of the override: 10 × 1.25 = 12.5.
    EXPECT_EQ(listed.DisplayedText(), "3×100=300");
    EXPECT_DOUBLE_EQ(listed.TextWidth(), 12.5);
}

TEST(LinearDimensionTest, SpansAndTooWideTests) {
    // s 10: "100" is 37.5 wide, "20" 25.
    const DimStyleSettings style = MakeStyle(10);
    // Each test compares the text with the span along its own axis, here 100 and 20, so one
    // dimension can be too wide for one and not for the other. A caller has to ask for the axis it
    // measures.
    const LinearDimension d({0, 0}, {100, 20}, 10, style, 0, "");
    EXPECT_DOUBLE_EQ(d.SpanX(), 100.0);
    EXPECT_DOUBLE_EQ(d.SpanY(), 20.0);
    EXPECT_FALSE(d.TextTooWideX());
    EXPECT_TRUE(d.TextTooWideY());
    const LinearDimension narrow({0, 0}, {30, 20}, 10, style, 0, "");  // "30": 25 wide
    // 25 fits the span of 30 along x but not the 20 along y.
    EXPECT_FALSE(narrow.TextTooWideX());
    EXPECT_TRUE(narrow.TextTooWideY());
}

// P1 (0, 0), P2 (100, 20), s 1: W = 3.75 ("100") horizontally, 2.5 ("20") vertically.
struct MoveCase {
    // Side 0 moves the text before the start, 1 after the end, 2 across the dimension line. dx and
    // dy count from the text point before the move.
    int code;
    int side;
    double dx, dy;
};

// Along the line the text moves by half its width plus half the span, which takes it from the
// middle to just past an end: 1.875 + 50 for code 0, 1.25 + 10 for code 1. Across the line it
// moves by h × s = 2.5, up for codes 0 and 3, to the left for 1 and 2.
TEST(LinearDimensionTest, MoveTextOutside) {
    const MoveCase cases[] = {
        {0, 0, -(1.875 + 50), 0}, {0, 1, 1.875 + 50, 0}, {0, 2, 0, 2.5},
        {3, 0, -(1.875 + 50), 0}, {3, 2, 0, 2.5},
        {1, 0, 0, -(1.25 + 10)},  {2, 1, 0, 1.25 + 10},  {1, 2, -2.5, 0}, {2, 2, -2.5, 0},
        {0, 3, 0, 0},             {2, -1, 0, 0},  // other sides: nothing
        {7, 0, 0, 0},             {7, 2, 0, 0},   // codes above 3: nothing
    };
    const DimStyleSettings style = MakeStyle(1);
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " side " << c.side);
        // Built anew for each case, because a move changes the record and a second one would start
        // from the moved point.
        LinearDimension d({0, 0}, {100, 20}, 10, style, c.code, "");
        // Copies and not references: MoveTextOutside changes the text point in place, and the
        // comparison needs the old one.
        const DL_PointData before = d.DimensionRecord().textPoint;
        const DL_PointData definition = d.DimensionRecord().definitionPoint;
        d.MoveTextOutside(c.side);
        // The flag is set even where the side or the code leaves the text in place, so it tells
        // that a move was asked for, not that the point changed. Code 7 is one such case: it is
        // built like 2 but not moved like it.
        EXPECT_TRUE(d.TextMoved());
        ExpectPoint(d.DimensionRecord().textPoint, before.x + c.dx, before.y + c.dy,
                    "moved text point");
        ExpectPoint(d.DimensionRecord().definitionPoint, definition.x, definition.y,
                    "definition point stays");
    }
}

TEST(LinearDimensionTest, EqualityRoundsPointsToThreeDecimals) {
    const DimStyleSettings style = MakeStyle(1);
    const LinearDimension a({0, 0}, {100, 0}, 10, style, 0, "");
    // 0.0004 rounds to 0.000 and matches, while 0.001 survives the rounding and makes the next
    // pair differ.
    EXPECT_TRUE(a == LinearDimension({0.0004, 0}, {100, 0.0004}, 10, style, 0, ""));
    EXPECT_FALSE(a == LinearDimension({0.001, 0}, {100, 0}, 10, style, 0, ""));
    // An override of "100" is not the same as no override, although both display 100. The two
    // lines after it vary the scale and the code in the same way.
    EXPECT_FALSE(a == LinearDimension({0, 0}, {100, 0}, 10, style, 0, "100"));
    EXPECT_FALSE(a == LinearDimension({0, 0}, {100, 0}, 10, MakeStyle(2), 0, ""));
    EXPECT_FALSE(a == LinearDimension({0, 0}, {100, 0}, 10, style, 3, ""));
    LinearDimension moved = a;
    // The same points, style and code, but a shifted text: equality also covers where the text
    // went.
    moved.MoveTextOutside(kTextShifted);
    EXPECT_FALSE(a == moved);
}

TEST(LinearDimensionTest, DefaultIsAPlaceholderRecord) {
    // These values differ from those ExpectCommonRecord checks for a built dimension: type 32
    // lacks the 128 of a placed text, the attachment is 1 and not 8, and the text is one space and
    // not empty.
    const LinearDimension d;
    const DimensionData& r = d.DimensionRecord();
    EXPECT_EQ(r.type, 32);
    EXPECT_EQ(r.attachmentPoint, 1);
    EXPECT_EQ(r.lineSpacingStyle, 2);
    EXPECT_DOUBLE_EQ(r.lineSpacingFactor, 2.0);
    EXPECT_EQ(r.text, " ");
    EXPECT_EQ(r.style, "dim");
    EXPECT_DOUBLE_EQ(r.linearFactor, 1.0);
    EXPECT_DOUBLE_EQ(r.dimScale, 1.0);
    EXPECT_EQ(d.ValueText(), "");
    EXPECT_DOUBLE_EQ(d.Length(), 0.0);
}

// ---- NotedDimension ----

// Points (0, 0), (100, 0), offset 10, s 10: note "t=16" is 4 × 12.5 = 50 wide, its baseline
// 25 / 0.7 under the dimension line.
struct NoteCase {
    int code;
    double baseX, baseY;
};

TEST(NotedDimensionTest, NoteCentredUnderTheDimensionLine) {
    // The base is the middle of the points, (50, 0), moved by the offset 10: up for code 0, down
    // for 3, to the left for 1 and to the right for 2 and for another code such as 9.
    const NoteCase cases[] = {{0, 50, 10}, {1, 40, 0}, {3, 50, -10}, {2, 60, 0}, {9, 60, 0}};
    const DimStyleSettings style = MakeStyle(10);
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.code);
        const NotedDimension d({0, 0}, {100, 0}, 10, style, c.code, "", "t=16");
        // From the base the note goes left by half its width, 25, and down by 25 / 0.7 ≈ 35.71, so
        // code 0 gives (25, −25.71). The same step serves codes 1 and 2, because the note stays
        // level there too.
        ExpectPoint(d.Note().InsertionPoint(), c.baseX - 25, c.baseY - 25.0 / 0.7, "note");
        EXPECT_EQ(d.Note().Text(), "t=16");
        EXPECT_DOUBLE_EQ(d.Note().Height(), 25.0);
        EXPECT_DOUBLE_EQ(d.Note().Angle(), 0.0);
        // The note must not disturb the dimension it belongs to: that has to equal a plain one
        // built from the same arguments, text position included.
        EXPECT_TRUE(d.Dimension() == LinearDimension({0, 0}, {100, 0}, 10, style, c.code, ""));
    }
}

// ---- BuildDimensionChain ----

// A horizontal row (code 0, offset 10) through the x positions, all at y = 0.
std::vector<LinearDimension> Row(const std::vector<double>& xs, const DimStyleSettings& style,
                                 const std::string& lastOverride = "") {
    std::vector<LinearDimension> row;
    // n positions give n − 1 dimensions. Adding to i instead of subtracting from the unsigned size
    // keeps an empty list from wrapping around to a huge bound.
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        // The override goes to the last dimension alone, so a chain's result shows whether it was
        // kept or replaced by a run text.
        row.emplace_back(DL_PointData(xs[i], 0), DL_PointData(xs[i + 1], 0), 10.0, style, 0,
                         i + 2 == xs.size() ? lastOverride : "");
    }
    return row;
}

// An expected dimension of a chain: the x of its two points and the override text, which is empty
// when the measured value is to be shown.
struct Span {
    double from, to;
    std::string text;
};

void ExpectChain(const std::vector<LinearDimension>& chain, const std::vector<Span>& expected) {
    // Fatal, because the loop indexes both lists by the size of the chain.
    ASSERT_EQ(chain.size(), expected.size());
    for (size_t i = 0; i < chain.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(chain[i].FirstPoint().x, expected[i].from);
        EXPECT_DOUBLE_EQ(chain[i].SecondPoint().x, expected[i].to);
        EXPECT_EQ(chain[i].DimensionRecord().text, expected[i].text);
        // This ties the helper to chains whose texts fit their spans. At scale 1 they do: "3×100"
        // is 6 bytes, 7.5 wide over 300.
        EXPECT_FALSE(chain[i].TextMoved());
    }
}

// A run of n equal neighbours becomes one dimension from the first start to the last end with the
// text n×length. A dimension that stays alone keeps its own override, here "last"; one that is
// merged loses it, as in the first case.
TEST(DimensionChainTest, MergesRunsOfEqualLengths) {
    struct Case {
        const char* name;
        std::vector<double> xs;
        std::vector<Span> expected;
    };
    // The difference of 1e-7 in the fourth case has to split the run, while the noise of some
    // 1e-13 in FloatingNoiseDoesNotSplitARun must not. A changed tolerance has to stay between the
    // two.
    const std::vector<Case> cases = {
        {"three equal", {0, 100, 200, 300}, {{0, 300, "3×100"}}},
        {"equal then shorter", {0, 100, 200, 250}, {{0, 200, "2×100"}, {200, 250, "last"}}},
        {"shorter then equal", {0, 50, 150, 250}, {{0, 50, ""}, {50, 250, "2×100"}}},
        {"a hair longer does not merge",
         {0, 100, 200.0000001},
         {{0, 100, ""}, {100, 200.0000001, "last"}}},
        {"two distinct", {0, 100, 150}, {{0, 100, ""}, {100, 150, "last"}}},
        {"two runs", {0, 100, 200, 250, 300}, {{0, 200, "2×100"}, {200, 300, "2×50"}}},
    };
    const DimStyleSettings style = MakeStyle(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectChain(BuildDimensionChain(Row(c.xs, style, "last"), false, false), c.expected);
    }
}

TEST(DimensionChainTest, EmptyAndSingle) {
    const DimStyleSettings style = MakeStyle(1);
    EXPECT_TRUE(BuildDimensionChain({}, true, true).empty());

    const std::vector<LinearDimension> one = Row({0, 100}, style, "N");
    const std::vector<LinearDimension> chain = BuildDimensionChain(one, true, true);
    ASSERT_EQ(chain.size(), 1u);
    // A single dimension whose text fits comes back as it was, with its override "N", even though
    // both flags are set.
    EXPECT_TRUE(chain[0] == one[0]);
    EXPECT_FALSE(chain[0].TextMoved());

    // s 10: "100" is 37.5 wide over a span of 20; both flags are ignored: shifted by s × h.
    const LinearDimension tight({0, 0}, {20, 0}, 10, MakeStyle(10), 0, "100");
    const std::vector<LinearDimension> shifted = BuildDimensionChain({tight}, true, true);
    ASSERT_EQ(shifted.size(), 1u);
    EXPECT_TRUE(shifted[0].TextMoved());
    ExpectPoint(shifted[0].DimensionRecord().textPoint, 10,
                tight.DimensionRecord().textPoint.y + 25, "shifted text");
}

TEST(DimensionChainTest, FloatingNoiseDoesNotSplitARun) {
    // 49 spacings of 100 laid off from 0.1 by repeated addition: the differences range from
    // 99.99999999999989 to 100.00000000000045.
    std::vector<double> xs = {0.1};
    // Each position is computed from the one before it, so rounding errors carry on along the row
    // and the spans are not equal bit for bit.
    for (int i = 0; i < 49; ++i) xs.push_back(xs.back() + 100.0);
    const std::vector<LinearDimension> chain =
        BuildDimensionChain(Row(xs, MakeStyle(1)), false, false);
    ASSERT_EQ(chain.size(), 1u);
    // The run text shows a clean 100 with no trace of the noise. The end points checked below come
    // from the row itself and are not worked out again from 49 × 100.
    EXPECT_EQ(chain[0].DimensionRecord().text, "49×100");
    EXPECT_DOUBLE_EQ(chain[0].FirstPoint().x, 0.1);
    EXPECT_DOUBLE_EQ(chain[0].SecondPoint().x, xs.back());
}

TEST(DimensionChainTest, RunTextUsesTheLinearFactor) {
    // The factor applies to the length in the run text, 100 × 0.1 = 10, and not to the count 3.
    const std::vector<LinearDimension> chain =
        BuildDimensionChain(Row({0, 100, 200, 300}, MakeStyle(1, 0.1)), false, false);
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0].DimensionRecord().text, "3×10");
}

TEST(DimensionChainTest, SlopedChainsMergeByTheMeasuredAxisLength) {
    const DimStyleSettings style = MakeStyle(1);
    // Level lengths 100 and 100 but 2D lengths 100 and 104.4: one dimension, 2×100.
    const std::vector<LinearDimension> sloped = {
        LinearDimension({0, 0}, {100, 0}, 10, style, 0, ""),
        LinearDimension({100, 0}, {200, 30}, 10, style, 0, ""),
    };
    // The merged dimension goes from the first point of the first member to the second point of
    // the last, (200, 30); ExpectChain compares the x values.
    ExpectChain(BuildDimensionChain(sloped, false, false), {{0, 200, "2×100"}});

    // Equal 2D lengths (sqrt 10900) but different axis lengths 100 and 30: no merge.
    const std::vector<LinearDimension> equal2d = {
        LinearDimension({0, 0}, {100, 30}, 10, style, 0, ""),
        LinearDimension({100, 30}, {130, 130}, 10, style, 0, ""),
    };
    ExpectChain(BuildDimensionChain(equal2d, false, false), {{0, 100, ""}, {100, 130, ""}});

    // A vertical chain measures |dy|: 2×50 up the left side.
    const std::vector<LinearDimension> vertical = {
        LinearDimension({0, 0}, {10, 50}, 10, style, 1, ""),
        LinearDimension({10, 50}, {0, 100}, 10, style, 1, ""),
    };
    // The x coordinates go out to 10 and back to 0, which does not matter for code 1: both members
    // measure 50 along y.
    const std::vector<LinearDimension> chain = BuildDimensionChain(vertical, false, false);
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0].DimensionRecord().text, "2×50");
    EXPECT_DOUBLE_EQ(chain[0].SecondPoint().y, 100.0);
}

TEST(DimensionChainTest, OverWideTextsAreStaggered) {
    // s 10: every text of 2 bytes is 25 wide, over spans of 20, 21, 22 and 23.
    const DimStyleSettings style = MakeStyle(10);
    // The spans all differ, so no run forms and four dimensions remain, each with a text of 25
    // over a span of at most 23.
    const std::vector<LinearDimension> row = Row({0, 20, 41, 63, 86}, style);
    // The height of a text that has not been moved, against which the lifted ones are measured.
    const double lineText = row[0].DimensionRecord().textPoint.y;

    const std::vector<LinearDimension> chain = BuildDimensionChain(row, false, false);
    ASSERT_EQ(chain.size(), 4u);
    // A text stays in place when the one before it was lifted, though it is too wide itself, so
    // neighbours end up at two heights and do not run into each other. The lift is h × s = 2.5 ×
    // 10 = 25.
    const bool shifted[] = {true, false, true, false};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chain[i].TextMoved(), shifted[i]);
        EXPECT_DOUBLE_EQ(chain[i].DimensionRecord().textPoint.y, lineText + (shifted[i] ? 25 : 0));
    }

    // First outside: the first text goes before the start, by W/2 + Sx/2 = 12.5 + 10.
    const std::vector<LinearDimension> outside = BuildDimensionChain(row, true, true);
    ASSERT_EQ(outside.size(), 4u);
    ExpectPoint(outside[0].DimensionRecord().textPoint, 10 - 22.5, lineText, "first outside");
    // A predecessor moved sideways counts like a lifted one, so the second text stays. The fourth
    // stays as well, although the last-outside flag is set, because the third was lifted.
    EXPECT_FALSE(outside[1].TextMoved());
    EXPECT_TRUE(outside[2].TextMoved());
    EXPECT_FALSE(outside[3].TextMoved());
}

TEST(DimensionChainTest, LoneLastTextGoesAfterTheEnd) {
    // s 10: the 100 span fits "100" (37.5), the last span of 20 does not fit "20" (25).
    const std::vector<LinearDimension> row = Row({0, 100, 120}, MakeStyle(10));
    const double lineText = row[0].DimensionRecord().textPoint.y;
    const std::vector<LinearDimension> after = BuildDimensionChain(row, false, true);
    // The flags are first outside, then last outside. The first text fits and is not moved, so the
    // staggering does not hold the last one back. Its middle is x = 110, and 12.5 + 10 takes it to
    // 132.5.
    ASSERT_EQ(after.size(), 2u);
    EXPECT_FALSE(after[0].TextMoved());
    ExpectPoint(after[1].DimensionRecord().textPoint, 110 + 22.5, lineText, "after the end");

    const std::vector<LinearDimension> lifted = BuildDimensionChain(row, false, false);
    // Without the flag the same text keeps its x and is lifted by 25 instead.
    ExpectPoint(lifted[1].DimensionRecord().textPoint, 110, lineText + 25, "shifted");
}

TEST(DimensionChainTest, WidthTestOfAMergedDimensionMeasuresItsRunText) {
    // s 40: one byte is 50 wide. The merged "2×100" (6 bytes, 300) does not fit its span of
    // 200 although its value "200" (150) would; it is lifted. The last "50" (100 wide over 50)
    // then stays, staggered against it.
    const std::vector<LinearDimension> row = Row({0, 100, 200, 250}, MakeStyle(40));
    // The last-outside flag is set and yet has no effect: the staggering against the lifted run
    // text comes first. If the run were measured by its value "200", nothing would be lifted and
    // the last text would be moved.
    const std::vector<LinearDimension> chain = BuildDimensionChain(row, false, true);
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0].DimensionRecord().text, "2×100");
    EXPECT_TRUE(chain[0].TextMoved());
    EXPECT_FALSE(chain[1].TextMoved());
}

// ---- AlignedDimension ----

TEST(AlignedDimensionTest, DefinitionAndTextPoints) {
    // k = (1.05 × 1 + 0.5 × 2.5) × s = 2.3.
    struct Case {
        // The sign of the offset picks the side of the measured line; outside puts the text beyond
        // the dimension line, otherwise it lies between that line and the points.
        double offset;
        bool outside;
        double defY, textY;
    };
    // The text is 10 + 2.3 = 12.3 out or 10 − 2.3 = 7.7. For a negative offset k has to change
    // sign as well: adding +2.3 to −10 would give −7.7 and put an outside text inside.
    const Case cases[] = {
        {10, true, 10, 12.3},
        {10, false, 10, 7.7},
        {-10, true, -10, -12.3},
        {-10, false, -10, -7.7},
    };
    const DimStyleSettings style = MakeStyle(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << c.outside);
        const AlignedDimension d({0, 0}, {100, 0}, c.offset, style, "", c.outside);
        EXPECT_TRUE(d.IsValid());
        ExpectPoint(d.DimensionRecord().definitionPoint, 100, c.defY, "definition point");
        ExpectPoint(d.DimensionRecord().textPoint, 50, c.textY, "text point");
        EXPECT_EQ(d.DimensionRecord().type, 161);
        ExpectCommonRecord(d.DimensionRecord(), style);
    }
}

TEST(AlignedDimensionTest, SlopedLine) {
    // (0, 0) to (30, 40): length 50, n = (−0.8, 0.6); s 2 and F 2: k = 4.6, value "100".
    const DimStyleSettings style = MakeStyle(2, 2.0);
    const AlignedDimension d({0, 0}, {30, 40}, 5, style, "L", true);
    EXPECT_DOUBLE_EQ(d.Length(), 50.0);
    // Length stays in drawing units, 50; the linear factor 2 enters the value text alone. The
    // override "L" leaves both as they are.
    EXPECT_EQ(d.ValueText(), "100");
    // The normal is the direction turned 90° counter-clockwise, so a positive offset goes to the
    // left as seen from the first point to the second. Swapping the points moves the dimension to
    // the other side.
    ExpectPoint(d.Normal(), -0.8, 0.6, "normal");
    ExpectPoint(d.Direction(), 0.6, 0.8, "direction");
    // The second point plus 5 × n = (−4, 3). The text starts from the middle (15, 20) and goes 5 +
    // 4.6 = 9.6 along n.
    ExpectPoint(d.DimensionRecord().definitionPoint, 30 - 4, 40 + 3, "definition point");
    ExpectPoint(d.DimensionRecord().textPoint, 15 - 0.8 * 9.6, 20 + 0.6 * 9.6, "text point");
    ExpectPoint(d.AlignedRecord().firstPoint, 0, 0, "first");
    ExpectPoint(d.AlignedRecord().secondPoint, 30, 40, "second");
    EXPECT_EQ(d.DimensionRecord().text, "L");
}

TEST(AlignedDimensionTest, CoincidentPointsAreInvalidAndFinite) {
    // A distance of 0.0001 counts as coincident and 0.001 no longer does. Such a line has no
    // usable direction, and dividing by a length of 0 would put non-finite numbers into the
    // record, so the points must stay finite even when IsValid is false.
    const AlignedDimension d({5, 5}, {5, 5.0001}, 10, MakeStyle(1), "", true);
    EXPECT_FALSE(d.IsValid());
    EXPECT_TRUE(std::isfinite(d.DimensionRecord().definitionPoint.x));
    EXPECT_TRUE(std::isfinite(d.DimensionRecord().textPoint.y));
    EXPECT_TRUE(AlignedDimension({5, 5}, {5, 5.001}, 10, MakeStyle(1), "", true).IsValid());
}

// ---- AngularDimension, AngularDimension3P ----

TEST(AngularDimensionTest, ArcAndTextPointOnTheBisector) {
    // Right angle at the origin, r 5: the bisector at 45°; the text 5 + 2.25 out.
    const DimStyleSettings style = MakeStyle(1);
    // Both the sine and the cosine of 45°, so a distance d along the bisector is (d c, d c).
    const double c = std::sqrt(0.5);
    const AngularDimension right(LineData({0, 0}, {10, 0}), LineData({0, 0}, {0, 10}), 5, style,
                                 "");
    EXPECT_FALSE(right.IsParallel());
    // The record keeps the arc point as its definition point; the ends of the two lines go
    // unchanged into the angular record.
    ExpectPoint(right.DimensionRecord().definitionPoint, 5 * c, 5 * c, "arc point");
    ExpectPoint(right.DimensionRecord().textPoint, 7.25 * c, 7.25 * c, "text point");
    EXPECT_EQ(right.DimensionRecord().type, 162);
    ExpectCommonRecord(right.DimensionRecord(), style);
    ExpectPoint(right.AngularRecord().firstStart, 0, 0, "L1 start");
    ExpectPoint(right.AngularRecord().firstEnd, 10, 0, "L1 end");
    ExpectPoint(right.AngularRecord().secondStart, 0, 0, "L2 start");
    ExpectPoint(right.AngularRecord().secondEnd, 0, 10, "L2 end");

    // From +x counter-clockwise to −y is 270°: the bisector points at 135°; crossing (2, 3).
    const AngularDimension reflex(LineData({0, 3}, {10, 3}), LineData({2, 10}, {2, 0}), 4, style,
                                  "φ");
    // The directions of the lines decide which angle is meant. Counter-clockwise from 0° to 270°
    // the middle is 135°, so the arc point lies 4 out to the upper left of the crossing. With the
    // second line running up instead, the middle would be at 45°.
    ExpectPoint(reflex.DimensionRecord().definitionPoint, 2 - 4 * c, 3 + 4 * c, "arc point");
    EXPECT_EQ(reflex.DimensionRecord().text, "φ");
}

TEST(AngularDimensionTest, ParallelLinesLeaveBothPointsAtTheOrigin) {
    const AngularDimension d(LineData({0, 5}, {10, 5}), LineData({0, 8}, {10, 8}), 5,
                             MakeStyle(1), "");
    // Parallel lines have no crossing to measure from. The origin left in both points looks like
    // any other position, so a caller has to ask IsParallel and cannot tell from the record.
    EXPECT_TRUE(d.IsParallel());
    ExpectPoint(d.DimensionRecord().definitionPoint, 0, 0, "arc point");
    ExpectPoint(d.DimensionRecord().textPoint, 0, 0, "text point");
    EXPECT_EQ(d.DimensionRecord().type, 162);
}

TEST(AngularDimension3PTest, ArcAndTextPointAboutTheVertex) {
    const DimStyleSettings style = MakeStyle(2);
    const double c = std::sqrt(0.5);
    // Vertex (5, 5); s 2: the text 5 + 4.5 out along 45°.
    const AngularDimension3P d({15, 5}, {5, 15}, {5, 5}, 5, style, "");
    // Distances count from the vertex. The radius 5 is in drawing units and stays; the text gap
    // grows with the scale, 2.25 × 2 = 4.5, which makes 9.5 to the text.
    ExpectPoint(d.DimensionRecord().definitionPoint, 5 + 5 * c, 5 + 5 * c, "arc point");
    ExpectPoint(d.DimensionRecord().textPoint, 5 + 9.5 * c, 5 + 9.5 * c, "text point");
    EXPECT_EQ(d.DimensionRecord().type, 165);
    ExpectCommonRecord(d.DimensionRecord(), style);
    ExpectPoint(d.AngularRecord().firstPoint, 15, 5, "first");
    ExpectPoint(d.AngularRecord().secondPoint, 5, 15, "second");
    ExpectPoint(d.AngularRecord().thirdPoint, 5, 5, "vertex");

    // The other way round the angle is 270°: bisector at 225°.
    const AngularDimension3P back({5, 15}, {15, 5}, {5, 5}, 5, style, "");
    // From 90° counter-clockwise to 360° the middle is 90 + 135 = 225°. The order of the first two
    // points thus chooses which of the two angles at the vertex is dimensioned.
    ExpectPoint(back.DimensionRecord().definitionPoint, 5 - 5 * c, 5 - 5 * c, "reflex arc point");
}

// ---- DiametricDimension, RadialDimension ----

TEST(DiametricDimensionTest, EndsAndTextBesideTheCentre) {
    // k = 0.5 × 2.5 + 1.5 × 1 = 2.75.
    const DimStyleSettings style = MakeStyle(1);
    const DiametricDimension across(CircleData({10, 20}, 5), 0, style);
    // A lies on the circle at the given angle and B opposite to it. The text point is 2.75 from
    // the centre, square to the diameter and on the left as seen towards A, which for 0° is
    // upwards.
    ExpectPoint(across.DiametricRecord().definitionPoint, 15, 20, "A");
    EXPECT_DOUBLE_EQ(across.DiametricRecord().leader, 0.0);
    ExpectPoint(across.DimensionRecord().definitionPoint, 5, 20, "B");
    ExpectPoint(across.DimensionRecord().textPoint, 10, 22.75, "text point");
    EXPECT_EQ(across.DimensionRecord().type, 163);
    EXPECT_EQ(across.DimensionRecord().text, "");
    ExpectCommonRecord(across.DimensionRecord(), style);

    const DiametricDimension up(CircleData({10, 20}, 5), 90, MakeStyle(2));
    ExpectPoint(up.DiametricRecord().definitionPoint, 10, 25, "A");
    ExpectPoint(up.DimensionRecord().definitionPoint, 10, 15, "B");
    // At 90° the left side is −x, and scale 2 doubles the distance to 5.5; the height stays that
    // of the centre.
    ExpectPoint(up.DimensionRecord().textPoint, 10 - 5.5, 20, "text point");
}

TEST(RadialDimensionTest, PlacedTextStaysOnTheUpperSideOfTheRadius) {
    // k s = 2.75: the text at the middle of the radius, 2.75 above it.
    struct Case {
        const char* name;
        double start, end;
        double mx, my;
    };
    // The point on the arc is at the middle angle, counted counter-clockwise from start to end.
    // For 300° to 60° the end has to be taken as 420°: (300 + 420) / 2 = 360, that is 0°. A plain
    // average would give 180°, the wrong side.
    const Case cases[] = {
        {"left half", 90, 270, -10, 0},
        {"right half", -90, 90, 10, 0},
        {"through 0 degrees", 300, 60, 10, 0},  // mid angle 0°, not 180°
    };
    const DimStyleSettings style = MakeStyle(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RadialDimension d(ArcData({0, 0}, 10, c.start, c.end), style, "", true);
        ExpectPoint(d.RadialRecord().definitionPoint, c.mx, c.my, "point on the arc");
        EXPECT_DOUBLE_EQ(d.RadialRecord().leader, 0.0);
        ExpectPoint(d.DimensionRecord().definitionPoint, 0, 0, "centre");
        // The side of the text depends on the sign of the cosine. For the left half the radius
        // points to −x and its left normal points down, so the other normal is needed to get y =
        // +2.75.
        ExpectPoint(d.DimensionRecord().textPoint, c.mx / 2, 2.75, "text point");
        EXPECT_EQ(d.DimensionRecord().type, 164);
        // The record's text stays empty for a radius; the label with its R is to be had from
        // ValueText.
        EXPECT_EQ(d.DimensionRecord().text, "");
        EXPECT_EQ(d.ValueText(), "R10");
        ExpectCommonRecord(d.DimensionRecord(), style);
    }
}

TEST(RadialDimensionTest, CircleFormAndFreeText) {
    const DimStyleSettings style = MakeStyle(1);
    const double c = std::sqrt(0.5);
    const RadialDimension placed(CircleData({100, 0}, 20), 45, style, "R=20", true);
    ExpectPoint(placed.RadialRecord().definitionPoint, 100 + 20 * c, 20 * c, "point");
    // Left normal of the radius at 45° is at 135°; cos 45° > 0.
    ExpectPoint(placed.DimensionRecord().textPoint, 100 + 10 * c - 2.75 * c, 10 * c + 2.75 * c,
                "text point");
    // A given text replaces the whole label, R included, and still does not go into the record.
    EXPECT_EQ(placed.ValueText(), "R=20");
    EXPECT_EQ(placed.DimensionRecord().text, "");

    const RadialDimension free(CircleData({100, 0}, 20), 45, style, "", false);
    // A free text drops the 128 from the type, and with it the text point has no meaning and stays
    // at (0, 0). The label is built as for a placed one.
    EXPECT_EQ(free.DimensionRecord().type, 36);
    ExpectPoint(free.DimensionRecord().definitionPoint, 100, 0, "centre");
    ExpectPoint(free.DimensionRecord().textPoint, 0, 0, "text point");
    EXPECT_EQ(free.ValueText(), "R20");
}

}  // namespace
}  // namespace bridge

namespace bridge {
namespace {

// A dimension drawn without a writer (a drawing that could not be opened) writes nothing and
// must not dereference the missing writer.
TEST(DimensionWithoutWriterTest, EveryKindWritesNothing) {
    const DimStyleSettings style = MakeStyle(10);
    const DL_Attributes layer("标注", 3, -1, "BYLAYER", 1.0);
    // A straight curve with both dimensioned points on it. This and the inputs below are not
    // degenerate, so an empty result comes from the missing writer and not from a dimension
    // without geometry.
    const PolyLine curve({DL_VertexData(0, 0, 0, 0), DL_VertexData(1000, 0, 0, 0)}, kOpenPolyline);
    // The capture's own writer is left unnamed and nullptr goes to each Draw instead, so a Draw
    // has to return before it uses the pointer.
    const std::vector<test::Record> written = test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA*) {
        LinearDimension(DL_PointData(0, 0), DL_PointData(100, 0), 10, style, 0, "").Draw(dxf, nullptr, layer);
        AlignedDimension(DL_PointData(0, 0), DL_PointData(100, 50), 10, style, "", false)
            .Draw(dxf, nullptr, layer);
        AngularDimension(LineData(0, 0, 0, 100, 0, 0), LineData(0, 0, 0, 0, 100, 0), 20, style, "")
            .Draw(dxf, nullptr, layer);
        AngularDimension3P(DL_PointData(100, 0), DL_PointData(0, 100), DL_PointData(0, 0), 20, style, "")
            .Draw(dxf, nullptr, layer);
        DiametricDimension(CircleData(DL_PointData(0, 0), 50), 30, style).Draw(dxf, nullptr, layer);
        RadialDimension(ArcData(DL_PointData(0, 0), 50, 0, 90), style, "", false).Draw(dxf, nullptr, layer);
        CurveDimension(curve, DL_VertexData(100, 0, 0, 0), DL_VertexData(900, 0, 0, 0), 50, style, 5, 5,
                       5, false, 1, "")
            .Draw(dxf, nullptr, layer);
    });
    EXPECT_TRUE(written.empty());
}

}  // namespace
}  // namespace bridge
