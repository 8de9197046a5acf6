// The dimensions of the slab bridge sheet, all 37 in writing order, against values worked out by
// hand: section points relative to G, elevation points relative to F. Offsets are multiples of
// the fixture's scale 11; merged runs read "<count>×<length × 1.5>" (the fixture's linear
// factor), every other dimension has an empty text (the CAD program shows its value).
#include "drawings/slab/slab_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace bridge {
namespace {

const double kTipBarY = -120.0 - 80.0 * 50.0 / 300.0 + 40.0 * std::hypot(300.0, 80.0) / 300.0;
const double kRootBarY = kTipBarY - 80.0;

enum View { kSection, kElevation };

struct ExpectedDimension {
    View view;
    double x1, y1, x2, y2;
    int code;
    double offset;  // in drawing scales
    const char* text;
};

const ExpectedDimension kExpected[] = {
    // 1. top chain: 50, 49 × 100, 50
    {kSection, 0, 0, 50, 0, kDimensionAbove, 15, ""},
    {kSection, 50, 0, 4950, 0, kDimensionAbove, 15, "49×150"},
    {kSection, 4950, 0, 5000, 0, kDimensionAbove, 15, ""},
    // 2. top overall
    {kSection, 0, 0, 5000, 0, kDimensionAbove, 20, ""},
    // 3. bottom chain at the underside: 50, 43 × 100, 50
    {kSection, 300, -350, 350, -350, kDimensionBelow, 15, ""},
    {kSection, 350, -350, 4650, -350, kDimensionBelow, 15, "43×150"},
    {kSection, 4650, -350, 4700, -350, kDimensionBelow, 15, ""},
    // 4. bottom overall: cantilever, slab, cantilever
    {kSection, 0, -350, 300, -350, kDimensionBelow, 20, ""},
    {kSection, 300, -350, 4700, -350, kDimensionBelow, 20, ""},
    {kSection, 4700, -350, 5000, -350, kDimensionBelow, 20, ""},
    // 5. left chain, bottom to top: 50, 128.06, 80, 51.94, 40, none merged
    {kSection, 0, -350, 0, -300, kDimensionLeft, 15, ""},
    {kSection, 0, -300, 0, kRootBarY, kDimensionLeft, 15, ""},
    {kSection, 0, kRootBarY, 0, kTipBarY, kDimensionLeft, 15, ""},
    {kSection, 0, kTipBarY, 0, -40, kDimensionLeft, 15, ""},
    {kSection, 0, -40, 0, 0, kDimensionLeft, 15, ""},
    // 6. left overall
    {kSection, 0, -350, 0, 0, kDimensionLeft, 22, ""},
    // 7. right chain: 150, 80, 120
    {kSection, 5000, -350, 5000, -200, kDimensionRight, 18, ""},
    {kSection, 5000, -200, 5000, -120, kDimensionRight, 18, ""},
    {kSection, 5000, -120, 5000, 0, kDimensionRight, 18, ""},
    // 8. right overall
    {kSection, 5000, -350, 5000, 0, kDimensionRight, 22, ""},
    // 9. elevation bottom chain: 20, 50, 13 × 100, 130, 20 × 150, 130, 13 × 100, 50, 20
    {kElevation, 0, -350, 20, -350, kDimensionBelow, 13, ""},
    {kElevation, 20, -350, 70, -350, kDimensionBelow, 13, ""},
    {kElevation, 70, -350, 1370, -350, kDimensionBelow, 13, "13×150"},
    {kElevation, 1370, -350, 1500, -350, kDimensionBelow, 13, ""},
    {kElevation, 1500, -350, 4500, -350, kDimensionBelow, 13, "20×225"},
    {kElevation, 4500, -350, 4630, -350, kDimensionBelow, 13, ""},
    {kElevation, 4630, -350, 5930, -350, kDimensionBelow, 13, "13×150"},
    {kElevation, 5930, -350, 5980, -350, kDimensionBelow, 13, ""},
    {kElevation, 5980, -350, 6000, -350, kDimensionBelow, 13, ""},
    // 10. slab length; 11. span
    {kElevation, 20, -350, 5980, -350, kDimensionBelow, 18, ""},
    {kElevation, 0, -350, 6000, -350, kDimensionBelow, 23, ""},
    // 12. elevation left chain at the slab end: 50, 128.06, 80, 51.94, 40
    {kElevation, 20, -350, 20, -300, kDimensionLeft, 7, ""},
    {kElevation, 20, -300, 20, kRootBarY, kDimensionLeft, 7, ""},
    {kElevation, 20, kRootBarY, 20, kTipBarY, kDimensionLeft, 7, ""},
    {kElevation, 20, kTipBarY, 20, -40, kDimensionLeft, 7, ""},
    {kElevation, 20, -40, 20, 0, kDimensionLeft, 7, ""},
    // 13. slab thickness
    {kElevation, 20, -350, 20, 0, kDimensionLeft, 15, ""},
};

TEST(SlabDimensions, ChainsMergeEqualSpacingsAndListsFollowInOrder) {
    const SlabBridgeDrawing d = test::BuildFixtureSlab();
    const std::vector<LinearDimension>& dims = d.LinearDimensions();
    ASSERT_EQ(dims.size(), std::size(kExpected));
    for (size_t i = 0; i < dims.size(); ++i) {
        const ExpectedDimension& e = kExpected[i];
        const DL_PointData& ref = e.view == kSection ? test::kFixtureG : test::kFixtureF;
        const LinearDimension& dim = dims[i];
        const std::string at = "dimension " + std::to_string(i);
        EXPECT_NEAR(dim.FirstPoint().x - ref.x, e.x1, 1e-9) << at;
        EXPECT_NEAR(dim.FirstPoint().y - ref.y, e.y1, 1e-9) << at;
        EXPECT_NEAR(dim.SecondPoint().x - ref.x, e.x2, 1e-9) << at;
        EXPECT_NEAR(dim.SecondPoint().y - ref.y, e.y2, 1e-9) << at;
        EXPECT_EQ(dim.Code(), e.code) << at;
        EXPECT_DOUBLE_EQ(dim.Offset(), e.offset * test::kSlabScale) << at;
        EXPECT_EQ(dim.DimensionRecord().text, e.text) << at;
        EXPECT_EQ(dim.Style().name, "Dim25") << at;
    }
}

}  // namespace
}  // namespace bridge

namespace bridge {
namespace {

// The chains' end texts: with the fixture one byte of dimension text is 2.75 × 11 × 5/7 × 0.7 =
// 15.125 wide, so a 20 wide end dimension ("30" after the factor 1.5, 30.25 wide) is too
// narrow for its text, a 50 wide one ("75") is not. Texts sit g = (0.5 × 2.75 + 0.625) × 11 =
// 22 off the dimension line. An end text the chain moves outside goes past its extension line
// by half its width plus half the span (15.125 + 10); one it shifts rises by 11 × 2.75 = 30.25.
// The elevation chains have their end texts moved outside, the section's top and bottom chains
// shift them (a side cover of 20 makes both their end dimensions 20 wide).
TEST(SlabDimensions, NarrowEndTextsFollowTheChainsFlags) {
    const SlabBridgeDrawing fixed = test::BuildFixtureSlab();
    const SlabBridgeDrawing narrow = test::BuildFixtureSlab(
        nullptr, [](SlabBridgeInputs& inputs) { inputs.covers[kSideCover] = 20; });
    const struct {
        const char* what;
        const SlabBridgeDrawing* drawing;
        View view;
        double x1, y1, x2, y2;  // the measured points
        double textX, textY;    // where the text ends up
    } cases[] = {
        // Elevation bottom chain (13 s below the underside): back line to slab end, moved
        // before; slab end to back line, moved after.
        {"elevation first", &fixed, kElevation, 0, -350, 20, -350, 10 - 25.125, -350 - 143 + 22},
        {"elevation last", &fixed, kElevation, 5980, -350, 6000, -350, 5990 + 25.125,
         -350 - 143 + 22},
        // Section top chain (15 s above the top) and bottom chain (15 s below the underside):
        // shifted up in place.
        {"top first", &narrow, kSection, 0, 0, 20, 0, 10, 165 + 22 + 30.25},
        {"top last", &narrow, kSection, 4980, 0, 5000, 0, 4990, 165 + 22 + 30.25},
        {"bottom first", &narrow, kSection, 300, -350, 320, -350, 310, -350 - 165 + 22 + 30.25},
        {"bottom last", &narrow, kSection, 4680, -350, 4700, -350, 4690,
         -350 - 165 + 22 + 30.25},
    };
    for (const auto& c : cases) {
        const DL_PointData& ref = c.view == kSection ? test::kFixtureG : test::kFixtureF;
        const LinearDimension* found = nullptr;
        for (const LinearDimension& dim : c.drawing->LinearDimensions()) {
            if (std::fabs(dim.FirstPoint().x - ref.x - c.x1) < 1e-6 &&
                std::fabs(dim.FirstPoint().y - ref.y - c.y1) < 1e-6 &&
                std::fabs(dim.SecondPoint().x - ref.x - c.x2) < 1e-6 &&
                std::fabs(dim.SecondPoint().y - ref.y - c.y2) < 1e-6) {
                found = &dim;
            }
        }
        ASSERT_NE(found, nullptr) << c.what;
        EXPECT_TRUE(found->TextMoved()) << c.what;
        EXPECT_NEAR(found->DimensionRecord().textPoint.x - ref.x, c.textX, 1e-9) << c.what;
        EXPECT_NEAR(found->DimensionRecord().textPoint.y - ref.y, c.textY, 1e-9) << c.what;
    }
}

}  // namespace
}  // namespace bridge
