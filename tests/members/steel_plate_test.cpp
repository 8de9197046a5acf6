/*
 * Checks the outlines, masses, placing and DXF output of steel plates, from the anchored rectangle
 * to the sloped flanges, webs and closing plates of a box girder. Each constructor turns its
 * dimensions into a vertex list around a reference point, and the mass per length follows from the
 * area of that list. Dimensions are in millimetres, steel weighs 7.85 kg per square metre and
 * millimetre of thickness, and masses come out in kg/m and kg. Vertices are compared one by one,
 * so their order and starting point count as much as their positions.
 */
#include "members/steel_plate.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/text_dxf_capture.h"
#include "members/steel_member_expectations.h"

namespace bridge::Tam {
namespace {

using test::XYB;

// ---- rectangles by anchor code ----

struct AnchorCase {
    // The valid codes are a horizontal part plus a vertical part: 4, 8 or 12 puts the left edge,
    // right edge or centre on the reference point, and 1, 2 or 3 the top, bottom or middle. Code
    // 11 = 8 + 3 therefore gives left = 1000 − 200 = 800 and bottom = 500 − 16 / 2 = 492.
    int code;
    double left;    // x of the rectangle's left edge, for 200 × 16 at (1000, 500)
    double bottom;  // y of its bottom edge
};

// Test names show the case, not the bytes of the record.
void PrintTo(const AnchorCase& c, std::ostream* out) {
    *out << "code " << c.code << " at left " << c.left << ", bottom " << c.bottom;
}

// The fixture is empty; it only carries the parameter type that GetParam() returns.
class PlateAnchorCode : public ::testing::TestWithParam<AnchorCase> {};

// The constructor and the static builder must agree. Tolerance 0 works because all the coordinates
// are whole numbers, which a double holds exactly. From the top left the vertices run
// counter-clockwise.
TEST_P(PlateAnchorCode, PlacesTheRectangleAndListsItTopLeftFirst) {
    const AnchorCase& c = GetParam();
    const SteelPlatePro plate(DL_PointData(1000, 500), 200.0, 16.0, 1000.0, "Q345", c.code);
    const double l = c.left;
    const double b = c.bottom;
    const std::vector<XYB> expected = {
        {l, b + 16, 0}, {l, b, 0}, {l + 200, b, 0}, {l + 200, b + 16, 0}};
    test::ExpectVertices(plate.GetOutline(), expected, 0.0);
    test::ExpectVertices(
        SteelPlatePro::BuildAnchoredRectangle(DL_PointData(1000, 500), 200.0, 16.0, c.code),
        expected, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, PlateAnchorCode,
    ::testing::Values(AnchorCase{5, 1000, 484}, AnchorCase{6, 1000, 500}, AnchorCase{7, 1000, 492},
                      AnchorCase{9, 800, 484}, AnchorCase{10, 800, 500}, AnchorCase{11, 800, 492},
                      AnchorCase{13, 900, 484}, AnchorCase{14, 900, 500}, AnchorCase{15, 900, 492},
                      // Codes outside the table act as 5, the horizontal centre alone too.
                      AnchorCase{12, 1000, 484}, AnchorCase{4, 1000, 484}, AnchorCase{0, 1000, 484},
                      AnchorCase{99, 1000, 484}, AnchorCase{-7, 1000, 484}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) {
        // GoogleTest allows no minus sign in a test name and needs each name to be unique, so −7
        // becomes 1007. A real code 1007 added to the list would clash with it.
        const int code = info.param.code;
        return "Code" + std::to_string(code < 0 ? 1000 - code : code);
    });

// ---- masses ----

TEST(SteelPlateMass, PlainPlatesAndTheirDefaults) {
    const SteelPlate plain;
    EXPECT_EQ(plain.GetThickness(), 12.0);
    EXPECT_EQ(plain.GetMaterial(), "Q345");
    // The default thickness of 12 gives 12 × 7.85 = 94.2 kg/m².
    EXPECT_NEAR(plain.GetArealMass(), 94.2, 1e-12);
    EXPECT_NEAR(SteelPlate(16.0, "Q235").GetArealMass(), 125.6, 1e-12);

    const SteelPlatePro pro;
    EXPECT_EQ(pro.GetThickness(), 12.0);
    EXPECT_EQ(pro.GetMaterial(), "Q345");
    EXPECT_EQ(pro.GetLength(), 1000.0);
    EXPECT_EQ(pro.GetAngle(), 0.0);
    // Without an outline there is no area, so both masses are 0 although thickness and length have
    // defaults.
    EXPECT_EQ(pro.GetMassPerLength(), 0.0);
    EXPECT_EQ(pro.GetTotalMass(), 0.0);
    EXPECT_TRUE(pro.GetOutline().empty());
    EXPECT_EQ(pro.GetReference().x, 0.0);
}

TEST(SteelPlateMass, RectangleWeighsByWidthAndLength) {
    const SteelPlatePro plate(DL_PointData(0, 0), 200.0, 16.0, 1000.0, "Q345", kAnchorLeftMiddle);
    test::ExpectVertices(plate.GetOutline(), {{0, 8, 0}, {0, -8, 0}, {200, -8, 0}, {200, 8, 0}});
    EXPECT_NEAR(plate.GetMassPerLength(), 25.12, 1e-12);  // 16 × 7.85 × 200 × 0.001
    EXPECT_NEAR(plate.GetTotalMass(), 25.12, 1e-12);
    EXPECT_EQ(plate.GetLength(), 1000.0);
    const SteelPlatePro longer(DL_PointData(0, 0), 200.0, 16.0, 2500.0, "Q345", 7);
    // 25.12 kg/m over 2500 mm is 25.12 × 2.5 = 62.8 kg.
    EXPECT_NEAR(longer.GetTotalMass(), 62.8, 1e-12);

    // Code 10 of the self-check report: 8500 wide, 12 thick.
    EXPECT_NEAR(SteelPlatePro(DL_PointData(0, 0), 8500, 12, 10000, "Q345", 10).GetMassPerLength(),
                800.7, 1e-9);
}

// An outline plate is seen face on, so its thickness becomes its length. The area 100 × 10 = 1000
// mm² gives 7.85 kg/m, and 0.010 m of it weighs 0.0785 kg. The reversed list guards the sign: a
// signed polygon area changes sign with the direction, but the mass must stay positive.
TEST(SteelPlateMass, OutlinePlateIsOneThicknessDeepWhicheverWayItRuns) {
    const std::vector<DL_VertexData> ccw = {
        DL_VertexData(0, 0, 0, 0), DL_VertexData(100, 0, 0, 0), DL_VertexData(100, 10, 0, 0),
        DL_VertexData(0, 10, 0, 0)};
    const std::vector<DL_VertexData> cw(ccw.rbegin(), ccw.rend());
    for (const auto& outline : {ccw, cw}) {
        const SteelPlatePro plate(DL_PointData(0, 0), outline, 10.0, "Q345");
        EXPECT_EQ(plate.GetLength(), 10.0);
        EXPECT_NEAR(plate.GetMassPerLength(), 7.85, 1e-12);
        EXPECT_NEAR(plate.GetTotalMass(), 0.0785, 1e-12);
        EXPECT_EQ(plate.GetOutline().size(), 4u);
    }
}

// The setters do not recalculate: three times the length leaves the total at 25.12, and clearing
// the outline keeps the mass per length. A caller who changes one value has to set the dependent
// ones too.
TEST(SteelPlateMass, SettersChangeOnlyTheirOwnValue) {
    SteelPlatePro plate(DL_PointData(0, 0), 200.0, 16.0, 1000.0, "Q345", 7);
    plate.SetLength(3000.0);
    EXPECT_NEAR(plate.GetTotalMass(), 25.12, 1e-12);
    plate.SetMassPerLength(1.0);
    plate.SetTotalMass(2.0);
    EXPECT_EQ(plate.GetMassPerLength(), 1.0);
    EXPECT_EQ(plate.GetTotalMass(), 2.0);
    plate.SetOutline({});
    EXPECT_EQ(plate.GetMassPerLength(), 1.0);
}

// ---- placing ----

TEST(SteelPlatePlacing, RotateToTurnsAboutTheReferenceToAnAbsoluteAngle) {
    SteelPlatePro plate(DL_PointData(1000, 500), 200.0, 16.0, 1000.0, "Q345", kAnchorTopLeftCorner);
    plate.RotateTo(90.0);
    EXPECT_EQ(plate.GetAngle(), 90.0);
    const std::vector<XYB> turned = {
        {1000, 500, 0}, {1016, 500, 0}, {1016, 700, 0}, {1000, 700, 0}};
    test::ExpectVertices(plate.GetOutline(), turned);
    // A second call with the same angle must change nothing, since the angle is absolute and does
    // not add to the current one.
    plate.RotateTo(90.0);
    test::ExpectVertices(plate.GetOutline(), turned);
    EXPECT_NEAR(plate.GetMassPerLength(), 25.12, 1e-12);

    // Moving shifts the turned outline together with its reference and keeps the angle, so the
    // later turn back to 0 pivots on the new point.
    plate.MoveTo(DL_PointData(0, 0));
    EXPECT_EQ(plate.GetReference().x, 0.0);
    EXPECT_EQ(plate.GetReference().y, 0.0);
    test::ExpectVertices(plate.GetOutline(), {{0, 0, 0}, {16, 0, 0}, {16, 200, 0}, {0, 200, 0}});
    plate.RotateTo(0.0);
    test::ExpectVertices(plate.GetOutline(), {{0, 0, 0}, {0, -16, 0}, {200, -16, 0}, {200, 0, 0}});
}

// ---- plates of the girder ----

TEST(GirderPlates, TopFlangeIsThickSquareToEachSlope) {
    // A thickness t square to a slope s measures t√(1 + s²) vertically. At the left end that is 2
    // × √1.09 = 2.08806, and at the right end 2 × √1.01 = 2.00998, which takes 35 down to
    // 32.99002.
    const SteelPlate_Top top(DL_PointData(0, 0), 100.0, 50.0, 2.0, 0.3, 0.1, 1000.0, "Q345");
    // The underside corner below the crown (100, 30) lies where both slopes, each moved 2
    // square to itself, meet: (0.39043, −1.97093) from the crown.
    const std::vector<XYB> outline = {{0, 0, 0},
                                      {0, -2.08806130178211, 0},
                                      {100.39043088778966, 28.029067964554788, 0},
                                      {150, 32.99002487577582, 0},
                                      {150, 35, 0},
                                      {100, 30, 0}};
    test::ExpectVertices(top.GetOutline(), outline);
    EXPECT_NEAR(top.GetMassPerLength(), 2.428163020635289, 1e-12);
    EXPECT_EQ(top.GetLength(), 1000.0);
    // The length of 1000 is one metre, so total and mass per length are equal.
    EXPECT_NEAR(top.GetTotalMass(), 2.428163020635289, 1e-12);
    EXPECT_EQ(top.GetThickness(), 2.0);
}

TEST(GirderPlates, BottomFlangeHangsFromItsTopLeftCorner) {
    const SteelPlate_Bottom bottom(DL_PointData(-2800, -1700), 5600.0, 20.0, 1000.0, "Q345");
    test::ExpectVertices(bottom.GetOutline(), {{-2800, -1700, 0},
                                               {-2800, -1720, 0},
                                               {2800, -1720, 0},
                                               {2800, -1700, 0}});
    EXPECT_NEAR(bottom.GetMassPerLength(), 20 * 7.85 * 5.6, 1e-9);
}

TEST(GirderPlates, WebIsAStripCentredOnItsTopPoint) {
    // Slope 0: a plain rectangle with P as a fifth vertex on its top edge.
    const SteelPlate_Web level(DL_PointData(300, 200), 1500.0, 16.0, 0.0, 1000.0, "Q345");
    test::ExpectVertices(level.GetOutline(), {{300, 200, 0},
                                              {292, 200, 0},
                                              {292, -1300, 0},
                                              {308, -1300, 0},
                                              {308, 200, 0}});
    // The sloped top passes through P, so the strip has the area of the rectangle either way.
    const SteelPlate_Web sloped(DL_PointData(0, 0), 1500.0, 16.0, 0.04, 2000.0, "Q235");
    // The strip reaches 8 to each side of P, where the slope moves the top by 8 × 0.04 = 0.32 down
    // or up. The bottom stays level, 1500 below P.
    test::ExpectVertices(sloped.GetOutline(), {{0, 0, 0},
                                               {-8, -0.32, 0},
                                               {-8, -1500, 0},
                                               {8, -1500, 0},
                                               {8, 0.32, 0}});
    for (const SteelPlate_Web* web : {&level, &sloped}) {
        EXPECT_NEAR(web->GetMassPerLength(), 16 * 1500 * 7.85e-3, 1e-9);
        EXPECT_EQ(web->GetThickness(), 16.0);
    }
    // The length of 2000 doubles the 188.4 kg/m that both webs share.
    EXPECT_NEAR(sloped.GetTotalMass(), 2 * 188.4, 1e-9);
    EXPECT_EQ(sloped.GetMaterial(), "Q235");
}

TEST(GirderPlates, CrownWebIsShiftedByTheFlangeUndersideCorner) {
    // Flange 20 thick over +0.04 / −0.02: its underside corner lies 0.1999 right of the crown.
    const SteelPlate_Web web(DL_PointData(4250, 170), 1600.0, 16.0, 20.0, 0.04, -0.02, 1000.0,
                             "Q235");
    // Each top corner follows the slope on its own side of the crown: 8.1999 × 0.04 = 0.328 below
    // 170 on the left and 7.8001 × 0.02 = 0.156 on the right. The level bottom lies at 170 − 1600
    // = −1430.
    test::ExpectVertices(web.GetOutline(), {{4250, 170, 0},
                                            {4241.800099916085, 169.6720039966434, 0},
                                            {4241.800099916085, -1430, 0},
                                            {4257.800099916085, -1430, 0},
                                            {4257.800099916085, 169.8439980016783, 0}});
    // The sloped top cuts a little off the plain rectangle's 16 × 1600 × 7.85e-3 = 200.96.
    EXPECT_NEAR(web.GetMassPerLength(), 200.94466751490594, 1e-9);
    // Placed and named by its arguments; the thickness stays the default.
    EXPECT_EQ(web.GetReference().x, 4250.0);
    EXPECT_EQ(web.GetReference().y, 170.0);
    EXPECT_EQ(web.GetMaterial(), "Q235");
    EXPECT_EQ(web.GetThickness(), 12.0);
}

TEST(GirderPlates, OuterClosingPlateIsABandCentredOnItsPoint) {
    SteelPlate_OuterClosed outer(DL_PointData(-4250, 0), 300.0, 10.0, 0.04, 1000.0, "Q235");
    // Half the thickness to each side gives x = −4250 ± 5, and the slope moves the top by 5 × 0.04
    // = 0.2. What the left corner loses the right one gains, so the mass is that of a plain 10 ×
    // 300 rectangle.
    test::ExpectVertices(outer.GetOutline(), {{-4255, -0.2, 0},
                                              {-4255, -300, 0},
                                              {-4245, -300, 0},
                                              {-4245, 0.2, 0}});
    EXPECT_NEAR(outer.GetMassPerLength(), 10 * 300 * 7.85e-3, 1e-9);
    EXPECT_EQ(outer.GetMaterial(), "Q235");
    // It turns about its own point, not about the origin.
    outer.RotateTo(180.0);
    // A half turn about (−4250, 0) sends x to −8500 − x and y to −y, while the vertices keep their
    // order.
    test::ExpectVertices(outer.GetOutline(), {{-4245, 0.2, 0},
                                              {-4245, 300, 0},
                                              {-4255, 300, 0},
                                              {-4255, -0.2, 0}});
}

TEST(GirderPlates, BottomClosingPlateRunsBetweenTheFacesOfTwoPlates) {
    // Each end lies below its given point and is drawn in by half the adjoining plate's thickness:
    // (0 + 10 / 2, 0 − 50) and (1000 − 16 / 2, 100 − 30).
    const SteelPlate_BottomClosed plate(DL_PointData(0, 0), DL_PointData(1000, 100), 50.0, 30.0,
                                        10.0, 16.0, 12.0, 300.0, "Q345");
    // Centre line from (5, −50) to (992, 70); vertical cuts, 12 thick square to the slope.
    test::ExpectVertices(plate.GetOutline(), {{5, -43.955817188428036, 0},
                                              {5, -56.044182811571964, 0},
                                              {992, 63.95581718842803, 0},
                                              {992, 76.04418281157196, 0}});
    // The reference is the left end of the centre line, not the first point passed in, so a later
    // move or turn starts from there.
    EXPECT_EQ(plate.GetReference().x, 5.0);
    EXPECT_EQ(plate.GetReference().y, -50.0);
    EXPECT_EQ(plate.GetLength(), 300.0);
    // The vertical cut is 12.08837 high over a run of 987, so the area is about 11931 mm², or
    // 93.66 kg/m; the length of 300 takes 0.3 of that as the total.
    EXPECT_NEAR(plate.GetMassPerLength(), 93.66005242983798, 1e-9);
    EXPECT_NEAR(plate.GetTotalMass(), 28.098015728951392, 1e-9);
}

TEST(GirderPlates, BottomClosingPlateWithBothEndsAtOneXHasNoPlate) {
    // The insets bring both ends to x = 5: the vertical cuts coincide.
    const SteelPlate_BottomClosed plate(DL_PointData(0, 0), DL_PointData(10, 0), 20.0, 20.0, 10.0,
                                        10.0, 12.0, 300.0, "Q345");
    // With no run between the ends the centre line has no finite slope, so the plate gets an empty
    // outline and zero masses instead of infinite coordinates. The length passed in is still kept.
    EXPECT_TRUE(plate.GetOutline().empty());
    EXPECT_EQ(plate.GetMassPerLength(), 0.0);
    EXPECT_EQ(plate.GetTotalMass(), 0.0);
    EXPECT_EQ(plate.GetLength(), 300.0);
    const auto entities = test::CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { plate.Draw(dxf, dw, test::TestLayer("钢束")); });
    EXPECT_TRUE(entities.empty());
}

// ---- writing ----

TEST(SteelPlateDrawing, OutlineIsOneClosedPolyline) {
    const SteelPlate_Top top(DL_PointData(0, 0), 4250.0, 4250.0, 16.0, 0.04, -0.02, 1000.0, "Q345");
    const SteelPlatePro none;
    const auto entities = test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        top.Draw(dxf, dw, test::TestLayer("钢束"));
        none.Draw(dxf, dw, test::TestLayer("钢束"));
        top.Draw(dxf, nullptr, test::TestLayer("钢束"));
    });
    // Three Draw calls leave one entity: an empty outline writes nothing, and a null writer is
    // accepted and writes nothing either.
    ASSERT_EQ(entities.size(), 1u);
    test::ExpectWrittenOutline(entities[0], "钢束", top.GetOutline());
}

}  // namespace
}  // namespace bridge::Tam
