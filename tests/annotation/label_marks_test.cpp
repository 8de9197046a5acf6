/*
 * Checks the marks that point at reinforcing bars: a single arrow with a label, a row of arrows
 * with stacked labels, and a fan of leaders joined by a common line. Each test builds a mark from
 * bars, a text, an angle and a distance, compares the resulting points with worked values, and in
 * many cases draws it to check entity order and layers. Degenerate input has its own tests: scale
 * zero, a direction of no length, coinciding bars and no bars at all must give finite output or
 * none. Label radii follow from kStyle, so a change to it shifts the label centres.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/label.h"
#include "annotation/text_dxf_capture.h"

namespace bridge {
namespace {

using test::CaptureEntities;
using test::EntityTypes;
using test::Record;
using test::TestLayer;
using test::TestStyle;

// Height 3.5, width factor 0.7: at scale 1 a short label's circle has radius 3.5.
const DL_StyleData kStyle = TestStyle("标注", 3.5, 0.7);
// Tails, heads, leaders and circles belong on the first layer and texts on the second. Two names
// are enough to tell a swapped pair of arguments apart.
const DL_Attributes kLines = TestLayer("标注");
const DL_Attributes kTexts = TestLayer("文字");
// Half the width of the arrowhead's back at scale 1. The two back corners lie this far to either
// side of the axis, 1.5 behind the tip.
constexpr double kHalfBack = 0.23757666048680443;  // 1.5 × tan 9°

void ExpectPoint(const DL_PointData& p, double x, double y, const std::string& what) {
    EXPECT_NEAR(p.x, x, 1e-9) << what;
    EXPECT_NEAR(p.y, y, 1e-9) << what;
}

// The ends are compared in order, so a line drawn the other way round fails although it looks the
// same on paper.
void ExpectLine(const LineData& line, double x1, double y1, double x2, double y2,
                const std::string& what) {
    ExpectPoint(line.GetStartPoint(), x1, y1, what + " start");
    ExpectPoint(line.GetEndPoint(), x2, y2, what + " end");
}

// Searches the written text of each group instead of parsing numbers, because a non-finite
// coordinate ends up in the stream as letters. Text groups are searched as well, so labels and
// layer names in these tests must not contain "nan" or "inf".
void ExpectNoNonFinite(const std::vector<Record>& entities) {
    for (const Record& e : entities) {
        for (const test::Group& g : e.groups) {
            EXPECT_EQ(g.value.find("nan"), std::string::npos) << e.type << " " << g.code;
            EXPECT_EQ(g.value.find("inf"), std::string::npos) << e.type << " " << g.code;
        }
    }
}

// ---- ArrowRebarMark ----

TEST(ArrowRebarMarkTest, ArrowPointsAtTheBarAndTheTailEndsAtTheDistance) {
    const ArrowRebarMark mark(DL_PointData(0, 0), kStyle, 1, "N1", 0.0, 100.0,
                              DL_PointData(1, 0));
    // The arrow's angle is the way it points. The tail stands on the left of the direction (1, 0),
    // at +y, so the arrow points down at the bar.
    EXPECT_DOUBLE_EQ(mark.Arrow().Angle(), 270.0);
    ExpectPoint(mark.Arrow().Tip(), 0, 0, "tip");
    ExpectPoint(mark.Arrow().TailEnd(), 0, 100, "tail end");
    ExpectPoint(mark.Arrow().Outline()[1], kHalfBack, 1.5, "corner A");
    ExpectPoint(mark.Arrow().Outline()[2], -kHalfBack, 1.5, "corner B");
    // The circle begins where the tail ends: 100 plus the radius of 3.5.
    ExpectPoint(mark.Label().Centre(), 0, 103.5, "label");
    EXPECT_TRUE(mark.Label().DrawsCircle());

    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { mark.Draw(dxf, dw, kLines, kTexts); });
    // The arrow comes first, tail as LINE and head as HATCH, then the label as CIRCLE and TEXT.
    ASSERT_EQ(EntityTypes(entities),
              (std::vector<std::string>{"LINE", "HATCH", "CIRCLE", "TEXT"}));
    EXPECT_EQ(entities[0].Value(8), "标注");
    EXPECT_NEAR(entities[0].Real(21), 100.0, 1e-9);
    EXPECT_EQ(entities[1].Value(8), "标注");
    EXPECT_EQ(entities[2].Value(8), "标注");
    EXPECT_EQ(entities[3].Value(8), "文字");
    EXPECT_EQ(entities[3].Value(1), "N1");
}

TEST(ArrowRebarMarkTest, SlantedLeaderStillEndsTheDistanceAway) {
    // U′ = (−0.5, 0.866); tail 100 / cos 30° = 115.47 long.
    const ArrowRebarMark mark(DL_PointData(0, 0), kStyle, 1, "N1", 30.0, 100.0,
                              DL_PointData(2, 0));
    // The distance is measured at right angles to the bar direction, so the tail grows with the
    // slant while its end stays at y = 100: the sideways shift is 100 × tan 30° = 57.735. The
    // direction (2, 0) must act like (1, 0); if its length were not divided out, these values
    // would double.
    ExpectPoint(mark.Arrow().TailEnd(), -57.73502691896255, 100.0, "tail end");
    EXPECT_NEAR(mark.Arrow().TailLength(), 115.47005383792515, 1e-9);
    // The label continues along the slanted leader, not straight up: 3.5 × (-0.5, 0.866) is added
    // to the tail's end.
    ExpectPoint(mark.Label().Centre(), -59.48502691896255, 103.03108891324554, "label");
    // The upright arrow's 270 degrees plus the slant of 30.
    EXPECT_NEAR(mark.Arrow().Angle(), 300.0, 1e-9);
}

TEST(ArrowRebarMarkTest, ScaleZeroGivesFiniteGeometry) {
    // Configuration missing: scale 0. The arrow collapses onto the bar, the tail keeps its
    // length and the label (radius 0) sits at the tail's end.
    const ArrowRebarMark mark(DL_PointData(0, 0), kStyle, 0, "N1", 0.0, 100.0,
                              DL_PointData(1, 0));
    ExpectPoint(mark.Arrow().TailEnd(), 0, 100, "tail end");
    // With radius 0 the label adds no offset, so its centre coincides with the tail's end.
    ExpectPoint(mark.Label().Centre(), 0, 100, "label");
    ExpectNoNonFinite(CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { mark.Draw(dxf, dw, kLines, kTexts); }));

    // A direction of no length has no unit vector: degenerate, but finite.
    const ArrowRebarMark still(DL_PointData(5, 5), kStyle, 1, "N1", 0.0, 100.0,
                               DL_PointData(0, 0));
    // The distance of 100 has no direction to act along, so tail and label stay on the bar.
    ExpectPoint(still.Label().Centre(), 5, 5, "no direction");
    ExpectNoNonFinite(CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { still.Draw(dxf, dw, kLines, kTexts); }));
}

// ---- LabelRow ----

TEST(LabelRowTest, SpacingTextPutsArrowsAlongTheLeader) {
    // Direction +x, angle 0: the leader runs up (+y) from the first bar.
    const LabelRow row(DL_PointData(0, 0), "2*50", kStyle, 1, {"N1", "N2"}, 0.0, 100.0,
                       DL_PointData(1, 0));
    // "2*50" means two spacings of 50, and a row has one arrow more than it has spacings.
    ASSERT_EQ(row.Arrows().size(), 3u);
    ExpectPoint(row.Arrows()[0].Tip(), 0, 0, "first arrow");
    ExpectPoint(row.Arrows()[0].TailEnd(), 0, 100, "first tail");
    // The first arrow's tail runs the full 100 and serves as the shared leader. The other heads
    // sit on it, and tails of their own would draw over the same line.
    EXPECT_TRUE(row.Arrows()[0].HasTail());
    ExpectPoint(row.Arrows()[1].Tip(), 0, 50, "second arrow");
    ExpectPoint(row.Arrows()[2].Tip(), 0, 100, "third arrow");
    EXPECT_FALSE(row.Arrows()[1].HasTail());
    EXPECT_FALSE(row.Arrows()[2].HasTail());
    for (const Arrowhead& arrow : row.Arrows()) EXPECT_DOUBLE_EQ(arrow.Angle(), 270.0);
    // Circles stacked from the tail's end, each touching the next.
    ASSERT_EQ(row.Labels().size(), 2u);
    ExpectPoint(row.Labels()[0].Centre(), 0, 103.5, "first label");
    ExpectPoint(row.Labels()[1].Centre(), 0, 110.5, "second label");

    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { row.Draw(dxf, dw, kLines, kTexts); });
    // One LINE for the single tail, then three heads, then a circle and its text for each label in
    // turn.
    EXPECT_EQ(EntityTypes(entities),
              (std::vector<std::string>{"LINE", "HATCH", "HATCH", "HATCH", "CIRCLE", "TEXT",
                                        "CIRCLE", "TEXT"}));
    EXPECT_EQ(entities[5].Value(8), "文字");
    EXPECT_EQ(entities[7].Value(1), "N2");
}

TEST(LabelRowTest, LongerLabelsStackByTheirOwnWidths) {
    // "N123" has the label width 0.6 × 7 = 4.2.
    const LabelRow row(DL_PointData(0, 0), "", kStyle, 1, {"N1", "N123", "3"}, 0.0, 100.0,
                       DL_PointData(1, 0));
    // An empty spacing text means no further bars, so the first arrow stands alone.
    ASSERT_EQ(row.Arrows().size(), 1u);
    ExpectPoint(row.Labels()[0].Centre(), 0, 103.5, "first");
    // From one centre to the next is the sum of the two radii, which keeps neighbouring circles
    // touching when their sizes differ: 103.5 + 3.5 + 4.2 = 111.2, then 111.2 + 4.2 + 3.5 = 118.9.
    ExpectPoint(row.Labels()[1].Centre(), 0, 103.5 + 3.5 + 4.2, "second");
    ExpectPoint(row.Labels()[2].Centre(), 0, 103.5 + 3.5 + 4.2 + 4.2 + 3.5, "third");
}

TEST(LabelRowTest, DistanceListIsUsedAsGiven) {
    const DL_PointData bar(0, 0);
    const DL_PointData along(1, 0);
    const LabelRow fromText(bar, "2*50", kStyle, 1, {"N1"}, 0.0, 100.0, along);
    // Naming the vector type selects the constructor that takes distances instead of the one that
    // takes a spacing text.
    const LabelRow fromList(bar, std::vector<double>{50, 50}, kStyle, 1, {"N1"}, 0.0, 100.0,
                            along);
    // The sizes must agree before the loop, which indexes both rows with one counter.
    ASSERT_EQ(fromList.Arrows().size(), fromText.Arrows().size());
    for (size_t i = 0; i < fromList.Arrows().size(); ++i) {
        ExpectPoint(fromList.Arrows()[i].Tip(), fromText.Arrows()[i].Tip().x,
                    fromText.Arrows()[i].Tip().y, "equal rows");
        EXPECT_EQ(fromList.Arrows()[i].HasTail(), fromText.Arrows()[i].HasTail());
    }

    const LabelRow uneven(bar, std::vector<double>{50, 70}, kStyle, 1, {"N1"}, 0.0, 100.0, along);
    ExpectPoint(uneven.Arrows()[1].Tip(), 0, 50, "50");
    // The distances are steps from one arrow to the next, not positions from the bar, so they add
    // up.
    ExpectPoint(uneven.Arrows()[2].Tip(), 0, 120, "50 + 70");

    // Values a spacing text would spoil: six significant digits, and "1e+06" read as 1 and 6.
    const LabelRow exact(bar, std::vector<double>{1234.5678, 1000000.0}, kStyle, 1, {"N1"}, 0.0,
                         100.0, along);
    ASSERT_EQ(exact.Arrows().size(), 3u);
    EXPECT_NEAR(exact.Arrows()[1].Tip().y, 1234.5678, 1e-9);
    // The tolerance is wider because this is a sum of about a million, where a double has fewer
    // decimals to spare.
    EXPECT_NEAR(exact.Arrows()[2].Tip().y, 1001234.5678, 1e-6);
}

TEST(LabelRowTest, ScaleZeroWritesNoNonFiniteNumber) {
    const LabelRow row(DL_PointData(0, 0), "2*50", kStyle, 0, {"N1"}, 0.0, 100.0,
                       DL_PointData(1, 0));
    // Scale 0 shrinks heads and labels, but the distance is not scaled, so the leader keeps its
    // 100.
    ExpectPoint(row.Arrows()[0].TailEnd(), 0, 100, "tail end");
    ExpectNoNonFinite(CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { row.Draw(dxf, dw, kLines, kTexts); }));
}

// ---- FanRebarMark ----

struct FanCase {
    // One row for each direction code. The leader ends are listed in the order of the bars, and
    // the common line has a definite start and end.
    LeaderDirection code;
    std::vector<DL_PointData> leaderEnds;
    DL_PointData commonStart, commonEnd, label;
};

// At 45 degrees and distance 100 each leader moves 100 sideways and 100 up or down. The common
// line starts at the leader end farthest from the label, passes the others and runs 100 beyond the
// last: from 100 to 300 + 100 for the right-hand codes, and from 100 to -100 - 100 for the
// left-hand ones.
TEST(FanRebarMarkTest, CodesPlaceTheLabelInTheirQuadrant) {
    // Bars (0, 0), (100, 0), (200, 0); angle 45°, distance 100: leaders 141.42 long; label
    // radius 3.5 beyond the common line's end.
    const std::vector<DL_PointData> bars = {{0, 0}, {100, 0}, {200, 0}};
    const FanCase cases[] = {
        {kLeaderUpRight, {{100, 100}, {200, 100}, {300, 100}}, {100, 100}, {400, 100},
         {403.5, 100}},
        {kLeaderDownRight, {{100, -100}, {200, -100}, {300, -100}}, {100, -100}, {400, -100},
         {403.5, -100}},
        {kLeaderUpLeft, {{-100, 100}, {0, 100}, {100, 100}}, {100, 100}, {-200, 100},
         {-203.5, 100}},
        {kLeaderDownLeft, {{-100, -100}, {0, -100}, {100, -100}}, {100, -100}, {-200, -100},
         {-203.5, -100}},
    };
    for (const FanCase& c : cases) {
        const FanRebarMark mark(bars, kStyle, 1, "1", 45.0, 100.0, c.code);
        const std::string what = "code " + std::to_string(c.code);
        ASSERT_EQ(mark.Leaders().size(), 3u) << what;
        for (size_t i = 0; i < 3; ++i) {
            // Leader i belongs to bar i for the left-hand codes too. There the common line starts
            // at the last bar's leader, but the list of leaders is not reversed.
            ExpectLine(mark.Leaders()[i], bars[i].x, bars[i].y, c.leaderEnds[i].x,
                       c.leaderEnds[i].y, what + " leader " + std::to_string(i));
        }
        ExpectLine(mark.CommonLine(), c.commonStart.x, c.commonStart.y, c.commonEnd.x,
                   c.commonEnd.y, what + " common line");
        ExpectPoint(mark.Label().Centre(), c.label.x, c.label.y, what + " label");
        EXPECT_EQ(mark.Bars().size(), 3u);
    }
}

TEST(FanRebarMarkTest, DrawWritesCommonLineLeadersThenLabel) {
    const FanRebarMark mark({{0, 0}, {100, 0}, {200, 0}}, kStyle, 1, "1", 45.0, 100.0,
                            kLeaderUpRight);
    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { mark.Draw(dxf, dw, kLines, kTexts); });
    ASSERT_EQ(EntityTypes(entities), (std::vector<std::string>{"LINE", "LINE", "LINE", "LINE",
                                                               "CIRCLE", "TEXT"}));
    EXPECT_NEAR(entities[0].Real(11), 400.0, 1e-9);  // the common line first
    // The leaders follow in the order of the bars, so the first starts at x = 0 and the third at x
    // = 200.
    EXPECT_NEAR(entities[1].Real(10), 0.0, 1e-9);
    EXPECT_NEAR(entities[3].Real(10), 200.0, 1e-9);
    // The first five entities are the four lines and the label's circle, which all share the line
    // layer.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(entities[i].Value(8), "标注");
    EXPECT_EQ(entities[5].Value(8), "文字");
}

// One bar gives no direction from first to last, so the x axis stands in for it. The common line
// is then just the 100 beyond the single leader's end.
TEST(FanRebarMarkTest, SingleBarIsARowAlongXOnTheCodesSide) {
    const struct {
        LeaderDirection code;
        // The common line is horizontal in these cases, so endY serves for both of its ends.
        double endX, endY, commonEndX;
    } cases[] = {
        {kLeaderUpLeft, -100, 100, -200},     // reversed like a row: up-left
        {kLeaderDownLeft, -100, -100, -200},  // down-left
        {kLeaderUpRight, 100, 100, 200},
        {kLeaderDownRight, 100, -100, 200},
    };
    for (const auto& c : cases) {
        const FanRebarMark mark({{0, 0}}, kStyle, 1, "1", 45.0, 100.0, c.code);
        const std::string what = "code " + std::to_string(c.code);
        ASSERT_EQ(mark.Leaders().size(), 1u);
        ExpectLine(mark.Leaders()[0], 0, 0, c.endX, c.endY, what);
        ExpectLine(mark.CommonLine(), c.endX, c.endY, c.commonEndX, c.endY, what);
    }
}

// The row's direction comes from the first and last bars. Here they coincide and would give a
// vector of no length, so the x axis is used as for a single bar.
TEST(FanRebarMarkTest, CoincidingEndsActAsASingleBar) {
    const FanRebarMark mark({{0, 0}, {50, 50}, {0, 0}}, kStyle, 1, "1", 45.0, 100.0,
                            kLeaderUpRight);
    ASSERT_EQ(mark.Leaders().size(), 3u);
    // The middle bar still gets its own leader, with the same offset of (100, 100) as the others.
    ExpectLine(mark.Leaders()[1], 50, 50, 150, 150, "middle leader");
    ExpectLine(mark.CommonLine(), 100, 100, 200, 100, "common line");
    ExpectPoint(mark.Label().Centre(), 203.5, 100, "label");
    ExpectNoNonFinite(CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { mark.Draw(dxf, dw, kLines, kTexts); }));
}

// Without bars there is nothing to point at, so the label is left out as well, although its text
// "1" is not empty.
TEST(FanRebarMarkTest, NoBarsWritesNothing) {
    const FanRebarMark mark({}, kStyle, 1, "1", 45.0, 100.0, kLeaderUpRight);
    EXPECT_TRUE(mark.Leaders().empty());
    EXPECT_TRUE(CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
                    mark.Draw(dxf, dw, kLines, kTexts);
                }).empty());
}

}  // namespace
}  // namespace bridge
