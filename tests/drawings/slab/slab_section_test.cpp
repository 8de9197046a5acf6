// The view titles, reference points and the cross section of the slab bridge sheet, against
// values worked out by hand from the slab's dimensions (relative to G, the section's top-left
// corner): the slab is 5000 wide and 350 thick, its 300 long cantilevers 200 thick at the root
// and 120 at the tip; covers 40 top, 50 bottom, 50 side, 40 under the cantilevers; outer bar
// radii r0 = 14.2, r1 = 5, r2 = 4, r3 = r4 = r5 = 6.95, r6 = 5.
#include "drawings/slab/slab_fixture.h"

#include "drawing/configuration.h"
#include "support/capture_stream.h"

#include "geometry/plane_geometry.h"
#include "geometry/spacing_notation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <vector>

namespace bridge {
namespace {

using test::kFixtureF;
using test::kFixtureG;

constexpr double kTolerance = 1e-9;

// The cantilever bar lines lie 40 above the undersides, which fall 80 over 300: at the tip
// −120 − 80·50/300 + 40·√(300² + 80²)/300, at the root 80 lower.
const double kTipBarY = -120.0 - 80.0 * 50.0 / 300.0 + 40.0 * std::hypot(300.0, 80.0) / 300.0;
const double kRootBarY = kTipBarY - 80.0;

void ExpectPointNear(const DL_PointData& actual, double x, double y, double tolerance,
                     const std::string& what) {
    EXPECT_NEAR(actual.x - kFixtureG.x, x, tolerance) << what;
    EXPECT_NEAR(actual.y - kFixtureG.y, y, tolerance) << what;
}

class SlabSection : public test::FixtureSlabSuite {};

TEST_F(SlabSection, TitlesPlaceTheSpanUnderTheElevationTitle) {
    const SlabBridgeDrawing& d = Drawing();
    EXPECT_NEAR(d.ElevationReference().x, kFixtureF.x, kTolerance);
    EXPECT_NEAR(d.ElevationReference().y, kFixtureF.y, kTolerance);
    EXPECT_NEAR(d.SectionReference().x, kFixtureG.x, kTolerance);
    EXPECT_NEAR(d.SectionReference().y, kFixtureG.y, kTolerance);

    ASSERT_EQ(d.ViewTitles().size(), 2u);
    const ViewTitle& elevation = d.ViewTitles()[0];
    EXPECT_EQ(elevation.Title().Text(), "立面图");
    EXPECT_DOUBLE_EQ(elevation.Title().InsertionPoint().x, 20000.0);  // starts at O
    EXPECT_DOUBLE_EQ(elevation.Title().InsertionPoint().y, 2000.0);
    EXPECT_TRUE(elevation.ShowsScale());
    EXPECT_EQ(elevation.ScaleText().Text(), "1:11");

    // "Ⅰ-Ⅰ" is 5 bytes: 5 × 60.5 × 0.5 = 151.25 wide, centred on G + (2500, 330).
    const ViewTitle& section = d.ViewTitles()[1];
    EXPECT_EQ(section.Title().Text(), "Ⅰ-Ⅰ");
    ExpectPointNear(section.Title().InsertionPoint(), 2500 - 151.25 / 2, 330, kTolerance, "Ⅰ-Ⅰ");
    EXPECT_TRUE(section.ShowsScale());
}

TEST_F(SlabSection, OutlineRunsClockwiseFromTheTopLeftCorner) {
    const std::vector<DL_VertexData> w = Drawing().SectionOutline().GetVertices();
    EXPECT_TRUE(Drawing().SectionOutline().IsClosed());
    const double expected[8][2] = {{0, 0},       {5000, 0},   {5000, -120}, {4700, -200},
                                   {4700, -350}, {300, -350}, {300, -200},  {0, -120}};
    ASSERT_EQ(w.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        ExpectPointNear(w[i], expected[i][0], expected[i][1], kTolerance, "W" + std::to_string(i));
        EXPECT_EQ(w[i].bulge, 0.0);
    }
}

TEST_F(SlabSection, DotRowsRunLeftToRightAtTheirSpacings) {
    const SlabBridgeDrawing& d = Drawing();
    const struct {
        const char* name;
        const std::vector<SolidCircle>& dots;
        size_t count;
        double firstX, lastX, firstY, lastY;
    } rows[] = {
        {"top left", d.TopLeftDots(), 4, 50, 350, -40, -40},
        {"top middle", d.TopMiddleDots(), 42, 450, 4550, -40, -40},
        {"top right", d.TopRightDots(), 4, 4650, 4950, -40, -40},
        {"bottom", d.BottomDots(), 44, 350, 4650, -300, -300},
        {"left cantilever", d.LeftCantileverDots(), 4, 50, 350, kTipBarY, kRootBarY},
        {"right cantilever", d.RightCantileverDots(), 4, 4650, 4950, kRootBarY, kTipBarY},
    };
    for (const auto& row : rows) {
        ASSERT_EQ(row.dots.size(), row.count) << row.name;
        for (size_t i = 0; i < row.count; ++i) {
            const double t = static_cast<double>(i) / static_cast<double>(row.count - 1);
            ExpectPointNear(row.dots[i].Circle().GetCentre(),
                            row.firstX + t * (row.lastX - row.firstX),
                            row.firstY + t * (row.lastY - row.firstY), 1e-6,
                            std::string(row.name) + " " + std::to_string(i));
            EXPECT_EQ(row.dots[i].Circle().GetRadius(), 8.0) << row.name;
        }
    }
}

// The bent top bar, from the right anchorage end L round to the left one K; the legs run 4 + 6.95
// inside the cantilever bars and reach 30 × 12 = 360 beyond the cantilever root.
TEST_F(SlabSection, TopBarRunsRoundTheTopAndUnderBothCantilevers) {
    const std::vector<DL_VertexData> v = Drawing().TopBarPolyline().GetVertices();
    EXPECT_FALSE(Drawing().TopBarPolyline().IsClosed());
    const double expected[6][2] = {
        {4352.155422, -262.693403},  // L
        {4960.95, -100.348182},      // J
        {4961.95, -28.05},           // H: last top dot + (r1 + r3, r1 + r3)
        {38.05, -28.05},             // A
        {39.05, -100.348182},        // I
        {647.844578, -262.693403},   // K
    };
    ASSERT_EQ(v.size(), 6u);
    for (int i = 0; i < 6; ++i)
        ExpectPointNear(v[i], expected[i][0], expected[i][1], 1e-6, "top bar");
    // The left leg falls 80 over 300: K lies 360 along it beyond the root face x = 300.
    EXPECT_NEAR(v[5].x - kFixtureG.x - 360 * 300 / std::hypot(300, 80), 300, 1e-6);
}

TEST_F(SlabSection, UBarAndStirrupsWrapTheBottomBars) {
    const SlabBridgeDrawing& d = Drawing();
    const std::vector<DL_VertexData> u = d.UBarPolyline().GetVertices();
    const double expected[4][2] = {
        {330.8, -28.05}, {330.8, -321.15}, {4669.2, -321.15}, {4669.2, -28.05}};
    ASSERT_EQ(u.size(), 4u);
    for (int i = 0; i < 4; ++i)
        ExpectPointNear(u[i], expected[i][0], expected[i][1], 1e-9, "U bar");
    EXPECT_FALSE(d.UBarPolyline().IsClosed());

    // 28.4 + 100 + 10 wide and 321.15 − 28.05 high, anchored at eh and then at the running sums
    // of 500+8*400+500.
    const std::vector<double> offsets = {0,    500,  900,  1300, 1700, 2100,
                                         2500, 2900, 3300, 3700, 4200};
    ASSERT_EQ(d.StirrupRectangles().size(), offsets.size());
    ASSERT_EQ(d.StirrupTexts().size(), offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i) {
        const AnchoredRectangle& stirrup = d.StirrupRectangles()[i];
        const std::vector<DL_VertexData> corners = stirrup.GetOutline().GetVertices();
        ExpectPointNear(corners[0], 330.8 + offsets[i], -321.15, 1e-9, "stirrup bottom-left");
        ExpectPointNear(corners[2], 330.8 + offsets[i] + 138.4, -28.05, 1e-9, "stirrup top-right");
        // "N7", 2 bytes of 2.75 × 11: 2 × 30.25 × 0.5 = 30.25 wide, centred in the stirrup with
        // its baseline through the middle.
        const TextEntity& text = d.StirrupTexts()[i];
        EXPECT_EQ(text.Text(), "N7");
        ExpectPointNear(text.InsertionPoint(), 330.8 + offsets[i] + 69.2 - 15.125,
                        -321.15 + 293.1 / 2, 1e-9, "N7");
    }
    ExpectPointNear(d.StirrupRectangles().back().GetOutline().GetVertices()[1], 4669.2, -321.15,
                    1e-9, "last stirrup ends at ei");
}

TEST_F(SlabSection, RebarMarksCollectTheirBars) {
    const SlabBridgeDrawing& d = Drawing();
    const struct {
        const char* label;
        size_t bars;
        LeaderDirection code;
    } fans[] = {{"1", 50, kLeaderUpRight},
                {"2", 44, kLeaderDownRight},
                {"3", 4, kLeaderDownLeft},
                {"3", 4, kLeaderDownRight}};
    ASSERT_EQ(d.SectionFanMarks().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(d.SectionFanMarks()[i].Label().Text().Text(), fans[i].label) << i;
        EXPECT_EQ(d.SectionFanMarks()[i].Bars().size(), fans[i].bars) << i;
        EXPECT_EQ(d.SectionFanMarks()[i].Code(), fans[i].code) << i;
    }
    ExpectPointNear(d.SectionFanMarks()[0].Bars()[4], 450, -40, 1e-9,
                    "mark 1 takes the middle row fifth");

    // Each arrow points at its bar: 0.4 along A→H and eh→ei, 0.25 along I→K and J→L.
    const struct {
        const char* label;
        double x, y;
    } arrows[] = {{"4", 2007.61, -28.05},
                  {"5", 2066.16, -321.15},
                  {"6", 191.248645, -140.934487},
                  {"6", 4808.751355, -140.934487}};
    ASSERT_EQ(d.SectionArrowMarks().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(d.SectionArrowMarks()[i].Label().Text().Text(), arrows[i].label) << i;
        ExpectPointNear(d.SectionArrowMarks()[i].Arrow().Tip(), arrows[i].x, arrows[i].y, 1e-6,
                        "arrow " + std::to_string(i));
    }
}

// A deck only 850 wide leaves 150 between the two groups of top bars over the cantilevers: a
// stretch shorter than two spacings, so no middle top bar at all. The top chain then steps
// straight from the left group to the right one.
TEST(SlabSectionNarrowDeck, NoMiddleTopBarLeavesTheTopChainWhole) {
    const SlabBridgeDrawing d = test::BuildFixtureSlab(
        nullptr, [](SlabBridgeInputs& inputs) { inputs.dimensions[kSlabWidth] = 850; });
    EXPECT_TRUE(d.TopMiddleDots().empty());
    ASSERT_EQ(d.TopLeftDots().size(), 4u);
    ASSERT_EQ(d.TopRightDots().size(), 4u);

    // 50, 3 × 100, 150 (from x = 350 to 500), 3 × 100, 50: five dimensions after merging.
    const std::vector<LinearDimension>& dims = d.LinearDimensions();
    ASSERT_GE(dims.size(), 5u);
    const double lengths[] = {50, 300, 150, 300, 50};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(std::fabs(dims[i].SecondPoint().x - dims[i].FirstPoint().x), lengths[i], 1e-9)
            << i;
        EXPECT_EQ(dims[i].Code(), kDimensionAbove);
    }
    EXPECT_EQ(dims[1].DimensionRecord().text, "3×150");  // 100 × the fixture's factor 1.5
    // The step between the groups starts from the last left bar lifted to the slab top.
    EXPECT_NEAR(dims[2].FirstPoint().x, kFixtureG.x + 350, 1e-9);
    EXPECT_NEAR(dims[2].FirstPoint().y, kFixtureG.y, 1e-9);
}

// Offsets such as −15 s are formed on doubles: with s = 300000000 the product 15 s is 4.5e9,
// which a 32-bit whole number would wrap to 205032704.
TEST(SlabSectionLargeScale, OffsetsOfTheScaleDoNotWrap) {
    test::BuildFixtureSlab();  // installs the fixture configuration
    DimStyleSettings style = Globals().dimStyles.Dim25;
    style.drawingScale = 300000000;
    const SlabBridgeInputs inputs = FixedSlabBridgeInputs();
    test::CaptureStream out(std::cout);
    const SlabBridgeDrawing d(
        inputs.dimensions, inputs.barTypes, inputs.covers, inputs.layout, inputs.origin, style,
        {Globals().styles.title, Globals().styles.subtitle, Globals().styles.annotation});
    EXPECT_DOUBLE_EQ(d.ElevationReference().y, 2000 - 4.5e9);
    EXPECT_DOUBLE_EQ(d.SectionReference().y, 2000 - 4.5e9 + 3e10);
    ASSERT_TRUE(d.GetSectionMark().has_value());
    // The section mark stands 10 s above the slab and reaches 40 s + 350 below that.
    EXPECT_DOUBLE_EQ(d.GetSectionMark()->LowerStroke()[1].y, 2000 - 4.5e9 + 3e9 - (1.2e10 + 350));
}

}  // namespace
}  // namespace bridge
