/*
 * Checks web vertical stiffeners, which stand against a web face under a flange, and ring plates,
 * which line the opening of a diaphragm. A stiffener is built from the flange slopes and plate
 * sizes, then its outline, width dimension and chamfer edge are compared with worked numbers. A
 * ring takes its outer outline from the diaphragm's opening and its inner one from the same shape
 * set in by the thickness; the area between them gives the mass. Drawing is checked by capturing
 * the written entities, with a null writer expected to add none.
 */
#include "members/stiffener.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/text_dxf_capture.h"
#include "geometry/bulge_segment.h"
#include "members/steel_member_expectations.h"

namespace bridge::Tam {
namespace {

using test::XYB;

const double kQuarter = std::tan(3.141592653589793 / 8.0);

// The name "Dim50" is read back from the width dimension below, so the two must change together.
DimStyleSettings Style() {
    return DimStyleSettings(2.5, 1.0, 1.0, 1.0, 2.5, "Dim50", test::TestStyle("标注", 2.5, 0.7), 1.0,
                            50, 5.0);
}

// ---- web vertical stiffeners ----

struct StiffenerCase {
    const char* name;
    bool onRight;
    std::vector<XYB> outline;
    double dimensionFrom;  // x of the width dimension's ends, at y = −517.5
    double dimensionTo;
    double centreX;        // middle of the chamfer edge, at y = −975
};

// Test names show the case, not the bytes of the record.
void PrintTo(const StiffenerCase& c, std::ostream* out) {
    *out << (c.onRight ? "on the right" : "on the left");
}

// GoogleTest finds the PrintTo above by argument-dependent lookup, so it must share a namespace
// with StiffenerCase.
class OneSlopeStiffener : public ::testing::TestWithParam<StiffenerCase> {};

TEST_P(OneSlopeStiffener, OutlineDimensionAndChamfer) {
    const StiffenerCase& c = GetParam();
    // Web 20 thick under a level flange; 200 wide, foot 150, 1000 deep, chamfer 50, cope 35.
    const WebVerticalStiffener stiffener(DL_PointData(0, 0), 0.0, 20.0, 200.0, 150.0, 1000.0, 50.0,
                                         10.0, 35.0, "Q345", Style(), c.onRight);
    // On the right the plate starts at the web face, x = 20 / 2 = 10, and ends at 210. The cope
    // runs from 35 out along the flange to 35 down the web. The foot ends at 10 + 150 = 160, and
    // the chamfer covers the remaining 50 while rising 50.
    test::ExpectVertices(stiffener.GetOutline(), c.outline, 1e-12);

    const LinearDimension& width = stiffener.GetWidthDimension();
    // The dimension runs from left to right on either side of the web. It sits halfway down the
    // straight web edge, (−35 − 1000) / 2 = −517.5.
    EXPECT_NEAR(width.FirstPoint().x, c.dimensionFrom, 1e-12);
    EXPECT_NEAR(width.FirstPoint().y, -517.5, 1e-12);
    EXPECT_NEAR(width.SecondPoint().x, c.dimensionTo, 1e-12);
    EXPECT_NEAR(width.SecondPoint().y, -517.5, 1e-12);
    EXPECT_EQ(width.Offset(), 0.0);
    EXPECT_EQ(width.Code(), kDimensionAbove);
    EXPECT_EQ(width.Style().name, "Dim50");

    // On the right the chamfer joins (160, −1000) and (210, −950), so its middle is (185, −975).
    EXPECT_NEAR(stiffener.CentrePoint().x, c.centreX, 1e-12);
    EXPECT_NEAR(stiffener.CentrePoint().y, -975.0, 1e-12);
    EXPECT_NEAR(stiffener.HalfLength(), 35.35533905932738, 1e-12);  // √(50² + 50²) / 2

    // The plate part is the default one: only the outline is the stiffener's.
    EXPECT_EQ(stiffener.GetReference().x, 0.0);
    // The 12 is none of the values passed in and the mass is 0, so these getters do not describe
    // the stiffener built above.
    EXPECT_EQ(stiffener.GetThickness(), 12.0);
    EXPECT_EQ(stiffener.GetLength(), 1000.0);
    EXPECT_EQ(stiffener.GetMassPerLength(), 0.0);
    EXPECT_EQ(stiffener.IsOnRight(), c.onRight);
}

// The cope is a notch in a counter-clockwise outline, so its arc turns clockwise and its bulge is
// negative. Mirroring and reversing the list cancel out in the sign, but the bulge moves from the
// first vertex to the fifth, where the arc now starts.
INSTANTIATE_TEST_SUITE_P(
    Sides, OneSlopeStiffener,
    ::testing::Values(
        StiffenerCase{"OnRight", true,
                      {{45, 0, -kQuarter}, {10, -35, 0}, {10, -1000, 0}, {160, -1000, 0},
                       {210, -950, 0}, {210, 0, 0}},
                      10, 210, 185},
        // The mirror image about x = 0, listed from the outer edge.
        StiffenerCase{"OnLeft", false,
                      {{-210, 0, 0}, {-210, -950, 0}, {-160, -1000, 0}, {-10, -1000, 0},
                       {-10, -35, -kQuarter}, {-45, 0, 0}},
                      -210, -10, -185}),
    [](const ::testing::TestParamInfo<StiffenerCase>& info) { return info.param.name; });

TEST(TwoSlopeStiffener, WebFaceMeetsTheFlangeBesideItsUndersideCorner) {
    // Flange 20 thick over +0.04 / −0.02 (underside corner 0.1999 right of P), web 16 thick;
    // 160 wide, foot 100, 1500 deep, chamfer 250, cope 25.
    const std::vector<XYB> right = {{32.795101415585115, -0.6559020283117024, -0.40836853399879813},
                                    {7.800099916084944, -25.1560019983217, 0},
                                    {7.800099916084944, -1500, 0},
                                    {107.80009991608495, -1500, 0},
                                    {167.80009991608495, -1250, 0},
                                    {167.80009991608495, -3.356001998321699, 0}};
    // The cope spans the angle between the sloping flange and the upright web face. On the left
    // that is 90° − atan(0.04) = 87.71°, whose quarter has the tangent 0.4026; on the right 90° −
    // atan(0.02) = 88.85° gives 0.4084.
    const std::vector<XYB> left = {{-168.19990008391505, -6.727996003356602, 0},
                                   {-168.19990008391505, -1250, 0},
                                   {-108.19990008391505, -1500, 0},
                                   {-8.199900083915056, -1500, 0},
                                   {-8.199900083915056, -25.327996003356603, -0.4025519658861304},
                                   {-33.17992405195979, -1.3271969620783919, 0}};
    // The faces lie 8, half the web, to each side of x = −0.1999. Their y follows the slope of
    // their own side: −0.02 × 7.8001 = −0.156 on the right and 0.04 × −8.1999 = −0.328 on the
    // left.
    const DL_PointData faces[2] = {{7.800099916084944, -0.1560019983216989},
                                   {-8.199900083915056, -0.32799600335660223}};
    for (const bool onRight : {true, false}) {
        const WebVerticalStiffener stiffener(DL_PointData(0, 0), 0.04, -0.02, 20.0, 16.0, 160.0,
                                             100.0, 1500.0, 250.0, 10.0, 25.0, "Q345", Style(),
                                             onRight);
        const std::vector<DL_VertexData> outline = stiffener.GetOutline();
        test::ExpectVertices(outline, onRight ? right : left, 1e-9);
        // The cope is an arc of radius 25 about the web face point.
        const std::size_t arc = onRight ? 0 : 4;
        // Recovering the centre from the arc's two ends and its bulge checks all three together; a
        // wrong sign would put the centre on the other side of the chord.
        const DL_PointData centre = BulgeCentre(outline[arc], outline[arc + 1], outline[arc].bulge);
        const DL_PointData face = faces[onRight ? 0 : 1];
        EXPECT_NEAR(centre.x, face.x, 1e-9);
        EXPECT_NEAR(centre.y, face.y, 1e-9);
        const LinearDimension& width = stiffener.GetWidthDimension();
        EXPECT_NEAR(width.SecondPoint().x - width.FirstPoint().x, 160.0, 1e-12);
        // Halfway between the lower end of the cope and the foot: (−25.156 − 1500) / 2 = −762.578
        // on the right. The left cope ends a little lower, and so does its dimension.
        EXPECT_NEAR(width.FirstPoint().y, onRight ? -762.5780009991608 : -762.6639980016784, 1e-9);
    }
}

TEST(StiffenerDrawing, OutlineAndWidthDimensionAreWrittenApart) {
    const WebVerticalStiffener stiffener(DL_PointData(0, 0), 0.0, 20.0, 200.0, 150.0, 1000.0, 50.0,
                                         10.0, 35.0, "Q345", Style(), true);
    const auto outline = test::CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { stiffener.Draw(dxf, dw, test::TestLayer("钢束")); });
    ASSERT_EQ(outline.size(), 1u);
    test::ExpectWrittenOutline(outline[0], "钢束", stiffener.GetOutline());

    const auto dimension = test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        stiffener.DrawDimension(dxf, dw, test::TestLayer("标注"));
        // The null writer must add nothing, so the count below stays at 1.
        stiffener.DrawDimension(dxf, nullptr, test::TestLayer("标注"));
    });
    ASSERT_EQ(dimension.size(), 1u);
    EXPECT_EQ(dimension[0].type, "DIMENSION");
    // In DXF, group code 8 is the layer, and 13 and 14 are the x of the dimension's two definition
    // points, here the web face and the outer edge.
    EXPECT_EQ(dimension[0].Value(8), "标注");
    EXPECT_DOUBLE_EQ(dimension[0].Real(13), 10.0);
    EXPECT_DOUBLE_EQ(dimension[0].Real(14), 210.0);
}

// ---- ring plates ----

DiaphragmPlate PanelWithOpening(double W, double H, double R) {
    // The opening's lower-left corner comes out at (1000, 200), so one of 600 × 800 covers x 1000
    // to 1600 and y 200 to 1000.
    return DiaphragmPlate(0.0, 0.0, 0.0, DL_PointData(0, 0), DL_PointData(2000, 0),
                          DL_PointData(2000, -1500), DL_PointData(0, -1500), {}, {}, {}, {}, 35.0,
                          DL_PointData(0, 0), W, H, R, 1000.0, 200.0, 10.0, 16.0, 20.0);
}

TEST(RingPlate, LinesTheOpeningOneThicknessDeep) {
    const DiaphragmPlate diaphragm = PanelWithOpening(600.0, 800.0, 100.0);
    const RingSteelPlate ring(diaphragm, 10.0, 250.0, "Q235");
    EXPECT_EQ(ring.GetReference().x, 1000.0);
    EXPECT_EQ(ring.GetReference().y, 200.0);
    EXPECT_EQ(ring.GetThickness(), 10.0);
    EXPECT_EQ(ring.GetMaterial(), "Q235");
    EXPECT_EQ(ring.GetLength(), 250.0);
    EXPECT_EQ(ring.GetAngle(), 0.0);
    // The opening's rounded rectangle from its top-left corner, counter-clockwise.
    test::ExpectVertices(ring.GetOuterOutline(), {{1100, 1000, kQuarter},
                                                  {1000, 900, 0},
                                                  {1000, 300, kQuarter},
                                                  {1100, 200, 0},
                                                  {1500, 200, kQuarter},
                                                  {1600, 300, 0},
                                                  {1600, 900, kQuarter},
                                                  {1500, 1000, 0}},
                         1e-9);
    // 10 inside: the 580 × 780 rectangle with radius 90 about the same arc centres.
    test::ExpectVertices(ring.GetInnerOutline(), {{1100, 990, kQuarter},
                                                  {1010, 900, 0},
                                                  {1010, 300, kQuarter},
                                                  {1100, 210, 0},
                                                  {1500, 210, kQuarter},
                                                  {1590, 300, 0},
                                                  {1590, 900, kQuarter},
                                                  {1500, 990, 0}},
                         1e-9);
    // (471415.926536 − 445446.900494) mm² × 7.85 × 0.001.
    EXPECT_NEAR(ring.GetMassPerLength(), 203.85685442829205, 1e-8);
    // Mass per metre times the length in metres, 203.8569 × 250 / 1000. The areas behind it are
    // 600 × 800 − (4 − π) × 100² and 580 × 780 − (4 − π) × 90².
    EXPECT_NEAR(ring.GetTotalMass(), 50.96421360707301, 1e-8);
}

TEST(RingPlate, DiaphragmWithoutAnOpeningGivesNoRing) {
    const DiaphragmPlate plain(0.0, 0.0, 0.0, DL_PointData(0, 0), DL_PointData(2000, 0),
                               DL_PointData(2000, -1500), DL_PointData(0, -1500), {}, {}, {}, {},
                               35.0, 10.0, 16.0, 20.0);
    // A diaphragm with no opening is valid input: the ring has empty outlines and zero mass, and
    // drawing it writes nothing.
    const RingSteelPlate ring(plain, 10.0, 250.0, "Q345");
    EXPECT_TRUE(ring.GetOuterOutline().empty());
    EXPECT_TRUE(ring.GetInnerOutline().empty());
    EXPECT_EQ(ring.GetMassPerLength(), 0.0);
    EXPECT_EQ(ring.GetTotalMass(), 0.0);
    EXPECT_EQ(ring.GetReference().x, 0.0);
    const auto entities = test::CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { ring.Draw(dxf, dw, test::TestLayer("钢束")); });
    EXPECT_TRUE(entities.empty());
}

TEST(RingPlate, MovesAndTurnsAboutItsReference) {
    RingSteelPlate ring(PanelWithOpening(600.0, 800.0, 100.0), 10.0, 250.0, "Q345");
    // Shifts both outlines by (−1000, −200), from the old reference to the new one, so (1100,
    // 1000) becomes (100, 800).
    ring.MoveTo(DL_PointData(0, 0));
    EXPECT_EQ(ring.GetReference().x, 0.0);
    EXPECT_NEAR(ring.GetOuterOutline()[0].x, 100.0, 1e-12);
    EXPECT_NEAR(ring.GetOuterOutline()[0].y, 800.0, 1e-12);
    EXPECT_NEAR(ring.GetInnerOutline()[0].y, 790.0, 1e-12);
    ring.RotateTo(90.0);
    // The angle is absolute, so repeating the call turns the ring by 0.
    ring.RotateTo(90.0);
    EXPECT_EQ(ring.GetAngle(), 90.0);
    // A quarter turn about the reference sends (100, 800) to (−800, 100). Bulges and areas do not
    // change under rotation, so the bulge and the mass checked below keep their values.
    EXPECT_NEAR(ring.GetOuterOutline()[0].x, -800.0, 1e-9);
    EXPECT_NEAR(ring.GetOuterOutline()[0].y, 100.0, 1e-9);
    EXPECT_NEAR(ring.GetInnerOutline()[0].x, -790.0, 1e-9);
    EXPECT_NEAR(ring.GetOuterOutline()[0].bulge, kQuarter, 1e-12);
    EXPECT_NEAR(ring.GetMassPerLength(), 203.85685442829205, 1e-8);
}

TEST(RingPlate, OuterThenInnerOutline) {
    const RingSteelPlate ring(PanelWithOpening(600.0, 800.0, 100.0), 10.0, 250.0, "Q345");
    const auto entities = test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        ring.Draw(dxf, dw, test::TestLayer("钢束"));
        // Adds no entities, which is why two are expected and not four.
        ring.Draw(dxf, nullptr, test::TestLayer("钢束"));
    });
    ASSERT_EQ(entities.size(), 2u);
    test::ExpectWrittenOutline(entities[0], "钢束", ring.GetOuterOutline());
    test::ExpectWrittenOutline(entities[1], "钢束", ring.GetInnerOutline());
}

}  // namespace
}  // namespace bridge::Tam
