// The elevation of the slab bridge sheet and its section mark, against values worked out by hand
// relative to F (the left abutment back line at the slab top). The slab, 5960 long and 350
// thick, stands 20 clear of each back line. The transverse bars hang under the bent top bar
// (28.05 below the top) and over the U bar (28.85 above the underside), the first 50 from the
// slab's end and further on at 13*100+130+20*150+130+13*100. The cantilever bars lie 51.94 and
// 131.94 below the top bars. Circled labels of one character have radius 2 × 2.75 × 11 × 5/7 ×
// 0.7 = 30.25 with the fixture.
#include "drawings/slab/slab_fixture.h"

#include "geometry/spacing_notation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace bridge {
namespace {

using test::kFixtureF;

constexpr double kLabelRadius = 30.25;
// The cantilever bar lines, relative to the slab top (see the section tests).
const double kTipBarY = -120.0 - 80.0 * 50.0 / 300.0 + 40.0 * std::hypot(300.0, 80.0) / 300.0;
const double kRootBarY = kTipBarY - 80.0;

void ExpectPointNear(const DL_PointData& actual, double x, double y, double tolerance,
                     const std::string& what) {
    EXPECT_NEAR(actual.x - kFixtureF.x, x, tolerance) << what;
    EXPECT_NEAR(actual.y - kFixtureF.y, y, tolerance) << what;
}

// x of every transverse bar relative to F: 20 + 50, then on by each spacing.
std::vector<double> TransverseBarXs() {
    std::vector<double> xs = {70};
    for (int i = 0; i < 13; ++i) xs.push_back(xs.back() + 100);
    xs.push_back(xs.back() + 130);
    for (int i = 0; i < 20; ++i) xs.push_back(xs.back() + 150);
    xs.push_back(xs.back() + 130);
    for (int i = 0; i < 13; ++i) xs.push_back(xs.back() + 100);
    return xs;
}

class SlabElevation : public test::FixtureSlabSuite {};

TEST_F(SlabElevation, SlabStandsBetweenTheBackLines) {
    const SlabBridgeDrawing& d = Drawing();
    const std::vector<DL_VertexData> h = d.ElevationOutline().GetVertices();
    EXPECT_TRUE(d.ElevationOutline().IsClosed());
    const double corners[4][2] = {{20, 0}, {5980, 0}, {5980, -350}, {20, -350}};
    ASSERT_EQ(h.size(), 4u);
    for (int i = 0; i < 4; ++i) ExpectPointNear(h[i], corners[i][0], corners[i][1], 1e-9, "H");

    ASSERT_EQ(d.AbutmentLines().size(), 2u);
    const double lineX[2] = {0, 6000};
    for (int i = 0; i < 2; ++i) {
        ExpectPointNear(d.AbutmentLines()[i].GetStartPoint(), lineX[i], 120, 1e-9, "back line top");
        ExpectPointNear(d.AbutmentLines()[i].GetEndPoint(), lineX[i], -350, 1e-9, "back line foot");
    }

    // Both labels start 20 below the top of their line; the leaders rise 2 × 11 = 22 at 45°,
    // the left one to the left, the right one to the right.
    ASSERT_EQ(d.LeaderLabels().size(), 2u);
    const double kneeDx[2] = {-22, 22};
    for (int i = 0; i < 2; ++i) {
        const Tam::Label_Sample& label = d.LeaderLabels()[i];
        ASSERT_GE(label.Leader().size(), 2u);
        ExpectPointNear(label.Leader()[0], lineX[i], 100, 1e-9, "label base");
        ExpectPointNear(label.Leader()[1], lineX[i] + kneeDx[i], 122, 1e-9, "label knee");
        ASSERT_EQ(label.UpperTexts().size(), 1u);
        EXPECT_EQ(label.UpperTexts()[0].Text(), "桥台背缘线");
        EXPECT_FALSE(label.Bubble().DrawsCircle());
    }
}

TEST_F(SlabElevation, TransverseBarsFollowTheSpacingNotation) {
    const SlabBridgeDrawing& d = Drawing();
    const std::vector<double> xs = TransverseBarXs();
    ASSERT_EQ(xs.size(), 49u);
    EXPECT_DOUBLE_EQ(xs.back(), 5930.0);  // 50 short of the slab's right end
    ASSERT_EQ(d.ElevationTopDots().size(), xs.size());
    ASSERT_EQ(d.ElevationBottomDots().size(), xs.size());
    ASSERT_EQ(d.ElevationStirrupLines().size(), xs.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        ExpectPointNear(d.ElevationTopDots()[i].Circle().GetCentre(), xs[i], -28.05, 1e-9,
                        "top dot");
        ExpectPointNear(d.ElevationBottomDots()[i].Circle().GetCentre(), xs[i], -321.15, 1e-9,
                        "bottom dot");
        const LineData& stirrup = d.ElevationStirrupLines()[i];
        ExpectPointNear(stirrup.GetStartPoint(), xs[i], -28.05, 1e-9, "stirrup top");
        ExpectPointNear(stirrup.GetEndPoint(), xs[i], -321.15, 1e-9, "stirrup foot");
        EXPECT_NEAR(stirrup.GetLength(), 293.1, 1e-9);
    }
}

TEST_F(SlabElevation, BarLinesStopTheEndCoverShortOfTheSlabEnds) {
    const SlabBridgeDrawing& d = Drawing();
    const double ys[4] = {-40, -300, kTipBarY, kRootBarY};
    ASSERT_EQ(d.ElevationBarLines().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        ExpectPointNear(d.ElevationBarLines()[i].GetStartPoint(), 50, ys[i], 1e-9,
                        "bar line start");
        ExpectPointNear(d.ElevationBarLines()[i].GetEndPoint(), 5950, ys[i], 1e-9, "bar line end");
    }
}

TEST_F(SlabElevation, MarksPointAtTheirBars) {
    const SlabBridgeDrawing& d = Drawing();
    ASSERT_EQ(d.ElevationFanMarks().size(), 2u);
    EXPECT_EQ(d.ElevationFanMarks()[0].Label().Text().Text(), "4");
    EXPECT_EQ(d.ElevationFanMarks()[0].Bars().size(), 49u);
    EXPECT_EQ(d.ElevationFanMarks()[0].Code(), kLeaderUpRight);
    EXPECT_EQ(d.ElevationFanMarks()[1].Label().Text().Text(), "5");
    EXPECT_EQ(d.ElevationFanMarks()[1].Bars().size(), 49u);
    EXPECT_EQ(d.ElevationFanMarks()[1].Code(), kLeaderDownRight);

    // "1" at 0.24 of the top bar line, its label above; "2" at 0.26 of the bottom bar line,
    // its label below (the line's direction reversed): tails 150 long, then the radius.
    ASSERT_EQ(d.ElevationArrowMarks().size(), 2u);
    const ArrowRebarMark& top = d.ElevationArrowMarks()[0];
    const ArrowRebarMark& bottom = d.ElevationArrowMarks()[1];
    EXPECT_EQ(top.Label().Text().Text(), "1");
    ExpectPointNear(top.Arrow().Tip(), 50 + 0.24 * 5900, -40, 1e-9, "mark 1");
    ExpectPointNear(top.Label().Centre(), 50 + 0.24 * 5900, -40 + 150 + kLabelRadius, 1e-9,
                    "label 1");
    EXPECT_EQ(bottom.Label().Text().Text(), "2");
    ExpectPointNear(bottom.Arrow().Tip(), 50 + 0.26 * 5900, -300, 1e-9, "mark 2");
    ExpectPointNear(bottom.Label().Centre(), 50 + 0.26 * 5900, -300 - 150 - kLabelRadius, 1e-9,
                    "label 2");
}

// The fan marks slant 45° up-right ("4") and down-right ("5") from every transverse bar: each
// leader reaches 100 along the row and 100 across it; the common line runs through the leader
// ends and 100 on past the last one, where the circled number sits.
TEST_F(SlabElevation, FanMarksSlantFromEveryTransverseBar) {
    const SlabBridgeDrawing& d = Drawing();
    const std::vector<double> xs = TransverseBarXs();
    const struct {
        const char* label;
        double barY;
        double rise;
    } marks[] = {{"4", -28.05, 100}, {"5", -321.15, -100}};
    ASSERT_EQ(d.ElevationFanMarks().size(), 2u);
    for (size_t m = 0; m < 2; ++m) {
        const FanRebarMark& mark = d.ElevationFanMarks()[m];
        const std::string what = std::string("mark ") + marks[m].label;
        const double endY = marks[m].barY + marks[m].rise;
        ASSERT_EQ(mark.Leaders().size(), xs.size()) << what;
        for (size_t i = 0; i < xs.size(); ++i) {
            ExpectPointNear(mark.Leaders()[i].GetStartPoint(), xs[i], marks[m].barY, 1e-9, what);
            ExpectPointNear(mark.Leaders()[i].GetEndPoint(), xs[i] + 100, endY, 1e-9, what);
        }
        ExpectPointNear(mark.CommonLine().GetStartPoint(), xs.front() + 100, endY, 1e-9, what);
        ExpectPointNear(mark.CommonLine().GetEndPoint(), xs.back() + 200, endY, 1e-9, what);
        ExpectPointNear(mark.Label().Centre(), xs.back() + 200 + kLabelRadius, endY, 1e-9, what);
    }
}

// The cantilever row points at the root bars at 0.36 of their line and at the tip bars 80
// above them; its label sits 131.94 + 150 out from the root bar.
TEST_F(SlabElevation, CantileverRowCoversBothCantileverBars) {
    ASSERT_TRUE(Drawing().CantileverBarLabelRow().has_value());
    const LabelRow& row = *Drawing().CantileverBarLabelRow();
    const double x = 50 + 0.36 * 5900;
    ASSERT_EQ(row.Arrows().size(), 2u);
    ExpectPointNear(row.Arrows()[0].Tip(), x, kRootBarY, 1e-9, "root bar");
    ExpectPointNear(row.Arrows()[1].Tip(), x, kTipBarY, 1e-9, "tip bar");
    ASSERT_EQ(row.Labels().size(), 1u);
    EXPECT_EQ(row.Labels()[0].Text().Text(), "3");
    ExpectPointNear(row.Labels()[0].Centre(), x, kRootBarY + (-40 - kRootBarY) + 150 + kLabelRadius,
                    1e-9, "label 3");
}

// The transverse row crosses the first stirrup line halfway between the two cantilever bar
// lines and runs along the row of transverse bars; its tail reaches the sum of the spacings,
// taken in whole numbers, plus 150.
TEST(SlabElevationTransverseRow, TailReachesTheTruncatedSumOfTheSpacings) {
    const struct {
        const char* notation;
        double truncatedSum;
        size_t arrows;
    } cases[] = {
        {"13*100+130+20*150+130+13*100", 5860, 49},
        {"100.6+100.6", 200, 3},  // 100 after the first value, then 200: not 201.2
    };
    for (const auto& c : cases) {
        const SlabBridgeDrawing d = test::BuildFixtureSlab(nullptr, [&](SlabBridgeInputs& inputs) {
            inputs.layout.transverseBarSpacing = c.notation;
        });
        ASSERT_TRUE(d.TransverseBarLabelRow().has_value()) << c.notation;
        const LabelRow& row = *d.TransverseBarLabelRow();
        const double midDepth = (kTipBarY + kRootBarY) / 2;
        ASSERT_EQ(row.Arrows().size(), c.arrows) << c.notation;
        ExpectPointNear(row.Arrows()[0].Tip(), 70, midDepth, 1e-9, c.notation);
        ExpectPointNear(row.Arrows().back().Tip(),
                        d.ElevationTopDots().back().Circle().GetCentre().x - kFixtureF.x, midDepth,
                        1e-9, c.notation);
        ASSERT_EQ(row.Labels().size(), 2u) << c.notation;
        EXPECT_EQ(row.Labels()[0].Text().Text(), "7");
        EXPECT_EQ(row.Labels()[1].Text().Text(), "6");
        ExpectPointNear(row.Labels()[0].Centre(), 70 + c.truncatedSum + 150 + kLabelRadius,
                        midDepth, 1e-9, c.notation);
        ExpectPointNear(row.Labels()[1].Centre(), 70 + c.truncatedSum + 150 + 3 * kLabelRadius,
                        midDepth, 1e-9, c.notation);
    }
}

// Above the slab's left end, 10 × 11 up; the lower stroke 40 × 11 + 350 below.
TEST_F(SlabElevation, SectionMarkSpansTheSlab) {
    ASSERT_TRUE(Drawing().GetSectionMark().has_value());
    const SectionMark& mark = *Drawing().GetSectionMark();
    EXPECT_EQ(mark.UpperLabel().Text(), "Ⅰ");
    EXPECT_EQ(mark.LowerLabel().Text(), "Ⅰ");
    ASSERT_EQ(mark.UpperStroke().size(), 3u);
    ASSERT_EQ(mark.LowerStroke().size(), 3u);
    ExpectPointNear(mark.UpperStroke().back(), 20, 110, 1e-9, "upper stroke foot");
    ExpectPointNear(mark.LowerStroke()[1], 20, 110 - 790, 1e-9, "lower stroke foot");
    // Feet and arrows point right (code 8).
    EXPECT_GT(mark.LowerStroke()[2].x, mark.LowerStroke()[1].x);
}

}  // namespace
}  // namespace bridge
