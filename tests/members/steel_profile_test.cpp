/*
 * Checks the flat bar, bulb flat and U-rib profiles: the closed section outline, the larger
 * cut-out around it, the unit weight, and how both outlines are moved, repeated in rows and
 * written to DXF. A test builds a profile, may place it or hand it to ArrangeProfiles, and
 * compares the vertices with written-out numbers. The third value of a vertex is the bulge of the
 * segment that starts there, so vertex order matters as much as position. The drawing tests
 * compare captured entities with the profile's own getters and leave the shape itself to the
 * geometry tests.
 */
#include "members/steel_profile.h"

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/text_dxf_capture.h"
#include "members/steel_member_expectations.h"
#include "support/capture_stream.h"

namespace bridge::Tam {
namespace {

using test::XYB;

// A bulge is the tangent of a quarter of the arc's included angle, so 90° gives tan(22.5°) and a
// half circle gives 1.0. A positive bulge turns counter-clockwise from its vertex to the next one.
const double kQuarter = std::tan(3.141592653589793 / 8.0);  // 0.41421356…
// Tip arc of the 10 mm flat bar about its tip, radius 20: 270° − asin(5/20) = 255.522488°.
constexpr double kTipBulge = 2.0395077333088345;
// 120 − √(20² − 5²): where the tip circle meets the bar face.
constexpr double kTipFaceY = 100.63508326896292;

// ---- flat bars ----

TEST(FlatBar, DefaultsAtAnInsertion) {
    const SteelPlateSteel bar(DL_VertexData(1000, 500, 0, 0), 120.0, 10.0, false);
    EXPECT_EQ(bar.GetKind(), kFlatBar);
    EXPECT_NEAR(bar.GetUnitWeight(), 9.42, 1e-12);  // 120 × 10 × 7.85 × 0.001
    EXPECT_EQ(bar.GetAngle(), 0.0);
    // The insertion is the middle of the bar's base edge: 1000 ± 10 / 2 gives x 995 and 1005, and
    // the 120 width rises from y 500 to 620.
    test::ExpectVertices(bar.GetSectionOutline(),
                         {{995, 500, 0}, {1005, 500, 0}, {1005, 620, 0}, {995, 620, 0}});
    // Starts 35 outside the right face (1005 + 35), takes a quarter arc about the base corner,
    // climbs the face and swings round the tip circle centred at (1000, 620) to its leftmost
    // point, x 980. A straight edge then slopes out to 960, and the outline closes along the base.
    test::ExpectVertices(bar.GetCutOutOutline(), {{1040, 500, kQuarter},
                                                  {1005, 535, 0},
                                                  {1005, 500 + kTipFaceY, kTipBulge},
                                                  {980, 620, 0},
                                                  {960, 500, 0}});

    // The constructor that takes the flag alone supplies the 120 × 10 size and the origin; the
    // flag still decides the mirroring.
    const SteelPlateSteel byFlag(true);
    EXPECT_EQ(byFlag.GetWidth(), 120.0);
    EXPECT_EQ(byFlag.GetThickness(), 10.0);
    EXPECT_EQ(byFlag.GetInsertion().x, 0.0);
    EXPECT_TRUE(byFlag.IsMirrored());
}

TEST(FlatBar, MirroredCutOutIsTheMirrorImageWithEachArcOnItsSegment) {
    const SteelPlateSteel bar(DL_VertexData(1000, 500, 0, 0), 120.0, 10.0, true);
    // The bar is symmetric about its insertion, so mirroring leaves the section as it was and
    // shows in the cut-out alone.
    test::ExpectVertices(bar.GetSectionOutline(),
                         {{995, 500, 0}, {1005, 500, 0}, {1005, 620, 0}, {995, 620, 0}});
    // Mirroring reverses the turning sense of an arc and listing the vertices backwards reverses
    // it again, so both bulges stay positive. The old end of each arc is now its start, so the
    // bulge has to change vertex: the tip arc starts at (1020, 620), the image of the (980, 620)
    // where it used to end. Left on its old vertex, a bulge would bend a straight edge.
    test::ExpectVertices(bar.GetCutOutOutline(), {{1040, 500, 0},
                                                  {1020, 620, kTipBulge},
                                                  {995, 500 + kTipFaceY, 0},
                                                  {995, 535, kQuarter},
                                                  {960, 500, 0}});
}

TEST(FlatBar, BarThickerThanItsTipArcGetsAHalfCircleOverTheTip) {
    // 50 thick: the 20 radius cannot wrap a 25 half thickness; the arc takes 25, a half circle
    // from one face to the other, and everything stays finite.
    const SteelPlateSteel bar(DL_VertexData(0, 0, 0, 0), 120.0, 50.0, false);
    // The weight uses the real thickness: 120 × 50 × 7.85 × 0.001.
    EXPECT_NEAR(bar.GetUnitWeight(), 47.1, 1e-12);
    // The base reaches 25 + 35 = 60 to each side. A radius of 20 would put 20² − 25², a negative
    // number, under the root that gives the height where the circle meets the face. With 25 the
    // arc ends on both faces at y = 120, and tan(180° / 4) = 1.0.
    test::ExpectVertices(bar.GetCutOutOutline(),
                         {{60, 0, kQuarter}, {25, 35, 0}, {25, 120, 1.0}, {-25, 120, 0},
                          {-60, 0, 0}});
}

// ---- bulb flats ----

// The 200 × 12 section at (100, −50): the two bulb corners filleted with radius 8 (tangent
// points and bulges worked out separately from the corner geometry).
const std::vector<XYB> kBulbSection = {{106, -50, 0},
                                       {94, -50, 0},
                                       {94, -216.596247989, -0.267946673251},
                                       {90.000065137, -223.524413612, 0},
                                       {69.999779931, -235.071834377, 0.767323253646},
                                       {73.999845068, -250, 0},
                                       {106, -250, 0}};
// Counter-clockwise from the top left: a corner of radius 30, a half circle of radius 40 about
// (106, −233.4256) that bulges to the right of the web, and a quarter arc of radius 35 about the
// section's top corner (106, −50).
const std::vector<XYB> kBulbCutOut = {{45, -50, 0},         {45, -243.4256, kQuarter},
                                      {75, -273.4256, 0},   {106, -273.4256, 1.0},
                                      {106, -193.4256, 0},  {106, -85, kQuarter},
                                      {141, -50, 0}};
// Each x is reflected about the insertion's 100, so 94 becomes 106. The list runs backwards to
// stay counter-clockwise, which moves each bulge to the other end of its arc. The −0.2679 fillet
// stays negative because it rounds a concave corner.
const std::vector<XYB> kMirroredBulbSection = {{94, -250, 0},
                                               {126.000154932, -250, 0.767323253646},
                                               {130.000220069, -235.071834377, 0},
                                               {109.999934863, -223.524413612, -0.267946673251},
                                               {106, -216.596247989, 0},
                                               {106, -50, 0},
                                               {94, -50, 0}};
// Reflected and reversed like the section: 141 becomes 59 and 45 becomes 155. The half circle now
// starts at its upper end.
const std::vector<XYB> kMirroredBulbCutOut = {{59, -50, kQuarter},  {94, -85, 0},
                                              {94, -193.4256, 1.0}, {94, -273.4256, 0},
                                              {125, -273.4256, kQuarter},
                                              {155, -243.4256, 0}, {155, -50, 0}};

// One set of inputs with its expected results. The outlines are held by pointer so that cases can
// share them; they must point to objects that live until the tests run, as the file-scope vectors
// above do.
struct BulbCase {
    // Used as the test's name suffix, so it must be unique and made of letters, digits and
    // underscores. The designation could not serve, since two cases share 200x12.
    const char* name;
    std::string designation;
    bool mirrored;
    BulbFlatRow row;
    const std::vector<XYB>* section;
    const std::vector<XYB>* cutOut;
};

// Test names show the case, not the bytes of the record.
void PrintTo(const BulbCase& c, std::ostream* out) {
    *out << c.designation << (c.mirrored ? " mirrored" : "");
}

// GoogleTest finds the PrintTo above by argument-dependent lookup, so that function must stay in
// the namespace that declares BulbCase.
class BulbFlat : public ::testing::TestWithParam<BulbCase> {};

TEST_P(BulbFlat, SectionCutOutAndRow) {
    const BulbCase& c = GetParam();
    // The insertion is the middle of the web's top edge: the web covers x 94 to 106 and the
    // section hangs from y −50 to −250.
    const BulbFlatSteel bulb(DL_VertexData(100, -50, 0, 0), c.designation, c.mirrored);
    EXPECT_EQ(bulb.GetKind(), kBulbFlat);
    // Compared exactly: a weight computed from the area would be 2966 × 7.85 × 0.001 = 23.2831 and
    // fail here.
    EXPECT_EQ(bulb.GetUnitWeight(), 23.28);
    EXPECT_EQ(bulb.GetDesignation(), c.designation);
    EXPECT_EQ(bulb.GetRow().leadingValue, c.row.leadingValue);
    EXPECT_EQ(bulb.GetRow().height, c.row.height);
    EXPECT_EQ(bulb.GetRow().webThickness, c.row.webThickness);
    EXPECT_EQ(bulb.GetRow().filletRadius, c.row.filletRadius);
    EXPECT_EQ(bulb.GetRow().area, c.row.area);
    test::ExpectVertices(bulb.GetSectionOutline(), *c.section, 1e-8);
    test::ExpectVertices(bulb.GetCutOutOutline(), *c.cutOut, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Designations, BulbFlat,
    ::testing::Values(
        BulbCase{"Table200x12", "200x12", false, {40, 200, 12, 8, 2966}, &kBulbSection,
                 &kBulbCutOut},
        // No table row: the values stay 0, the shape and weight are the 200 × 12 ones.
        BulbCase{"NoRow250x12", "250x12", false, {}, &kBulbSection, &kBulbCutOut},
        BulbCase{"Mirrored", "200x12", true, {40, 200, 12, 8, 2966}, &kMirroredBulbSection,
                 &kMirroredBulbCutOut}),
    [](const ::testing::TestParamInfo<BulbCase>& info) { return info.param.name; });

TEST(BulbFlatDefaults, FlagOnlyConstructorIsThe200x12AtTheOrigin) {
    const BulbFlatSteel bulb(false);
    EXPECT_EQ(bulb.GetDesignation(), "200x12");
    EXPECT_EQ(bulb.GetRow().area, 2966.0);
    // Same vertices as in the outlines built at (100, −50), less that insertion: 106 − 100 = 6 and
    // 45 − 100 = −55.
    EXPECT_EQ(bulb.GetSectionOutline().front().x, 6.0);
    EXPECT_EQ(bulb.GetCutOutOutline().front().x, -55.0);
}

// ---- U-ribs ----

TEST(URib, DefaultSectionWeighsByItsArea) {
    const USteel rib;
    EXPECT_EQ(rib.GetKind(), kURib);
    // Area 5700.770394 mm² (outer trapezoid less inner, the two outer fillets taken off and the
    // two inner ones added).
    EXPECT_NEAR(rib.GetUnitWeight(), 44.751047589872, 1e-9);
    // Eight corners, four of them filleted into two vertices each.
    EXPECT_EQ(rib.GetSectionOutline().size(), 12u);
    EXPECT_EQ(rib.GetCornerPoints().size(), 8u);
    // Radii are listed in the order of the corner points: four outer corners, then four inner
    // ones. A 0 is a sharp corner, and an inner fillet is smaller by the plate thickness, 40 − 8 =
    // 32.
    const std::vector<double> radii = {0, 40, 40, 0, 0, 32, 32, 0};
    EXPECT_EQ(rib.GetCornerRadii(), radii);
}

TEST(URib, CutOutIsTheCopeOnBothSidesMirrored) {
    // L1 … L7 on the +x side (bottom fillet 45 between the lines 30 below and 60 out, circle of
    // radius 25 at 35 out and 100 above the lowered bottom, back to the web at 87.5 above the
    // rib's bottom, arc of radius 30 about the top corner), then L7 … L1 mirrored, each
    // carrying the bulge of the vertex before it in the +x list.
    const std::vector<XYB> expected = {{103.881016806, -310.0, 0.348876327842},
                                       {147.715390816, -275.175836824, 0},
                                       {168.497421600, -185.653242680, 0.829526396133},
                                       {123.508014818, -165.889181826, 0},
                                       {105.3125, -192.5, 0},
                                       {143.216108784, -29.222916007, 0.482715619451},
                                       {180.0, 0.0, 0},
                                       {-180.0, 0.0, 0.482715619451},
                                       {-143.216108784, -29.222916007, 0},
                                       {-105.3125, -192.5, 0},
                                       {-123.508014818, -165.889181826, 0.829526396133},
                                       {-168.497421600, -185.653242680, 0},
                                       {-147.715390816, -275.175836824, 0.348876327842},
                                       {-103.881016806, -310.0, 0}};
    // The default rib is 300 wide at the top, 170 at the bottom and 280 high, so each web moves
    // out 65 over the height. At 87.5 above the bottom that is 87.5 × 65 / 280 = 20.3125, which
    // puts the fifth vertex at x = 85 + 20.3125 = 105.3125, y = −280 + 87.5 = −192.5.
    const USteel rib;
    test::ExpectVertices(rib.GetCutOutOutline(), expected, 1e-8);

    // The same shape follows the rib to another insertion.
    const USteel moved(DL_VertexData(500, 1000, 0, 0), 300, 170, 280, 8, 40);
    const std::vector<DL_VertexData> there = moved.GetCutOutOutline();
    // ASSERT leaves the test on a wrong count; EXPECT would carry on and index past the end below.
    ASSERT_EQ(there.size(), expected.size());
    // The fifth vertex again, shifted by the insertion: 105.3125 + 500, and −192.5 + 1000 on the
    // next line.
    EXPECT_NEAR(there[4].x, 605.3125, 1e-9);
    EXPECT_NEAR(there[4].y, 807.5, 1e-9);
}

TEST(URib, RibWithoutHeightStaysFinite) {
    // No height leaves the web's inclination 0 / 0 (equal widths) or ±90° (a web lying flat,
    // whose inner bottom corners would sit t / tan 0 away): the rib is taken as having upright
    // webs, so every corner lies at y = 0 or, inside, at y = t.
    struct {
        const char* name;
        double top;
        double bottom;
    } cases[] = {{"equal widths", 300, 300}, {"wider bottom", 170, 300}, {"wider top", 300, 170}};
    for (const auto& c : cases) {
        const USteel rib(DL_VertexData(0, 0, 0, 0), c.top, c.bottom, 0.0, 8.0, 40.0);
        const double T = c.top / 2;
        const double B = c.bottom / 2;
        // The corners run along the outside from top left to top right and come back along the
        // inside. Upright webs measure the full 8 horizontally, so T − 8 and B − 8 hold in all
        // three cases.
        test::ExpectVertices(std::vector<DL_VertexData>(rib.GetCornerPoints()),
                             {{-T, 0, 0}, {-B, 0, 0}, {B, 0, 0}, {T, 0, 0}, {T - 8, 0, 0},
                              {B - 8, 8, 0}, {-B + 8, 8, 0}, {-T + 8, 0, 0}});
        EXPECT_TRUE(std::isfinite(rib.GetUnitWeight())) << c.name;
        // Declared ahead of the drawing so that whatever the drawing prints to std::cerr can be
        // checked afterwards.
        const test::CaptureStream errors(std::cerr);
        const auto entities = test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
            rib.DrawWithCutOut(dxf, dw, test::TestLayer("钢束"), test::TestLayer("文字"));
        });
        EXPECT_EQ(errors.Text(), "") << c.name;
        ASSERT_EQ(entities.size(), 2u) << c.name;
        test::ExpectWrittenOutline(entities[0], "文字", rib.GetCutOutOutline());
        test::ExpectWrittenOutline(entities[1], "钢束", rib.GetSectionOutline());
    }
}

// ---- placing ----

TEST(BaseSteelPlacing, RotateToTurnsAboutTheInsertionToAnAbsoluteAngle) {
    SteelPlateSteel bar(DL_VertexData(100, 50, 0, 0), 120.0, 10.0, false);
    // RotateTo takes the target angle and turns by its difference from the current one. The
    // insertion is the pivot and stays put, while the corner offset (−5, 0) becomes (0, −5), hence
    // (100, 45).
    bar.RotateTo(90.0);
    EXPECT_EQ(bar.GetAngle(), 90.0);
    EXPECT_NEAR(bar.GetInsertion().x, 100.0, 1e-12);
    EXPECT_NEAR(bar.GetInsertion().y, 50.0, 1e-12);
    const std::vector<XYB> turned = {{100, 45, 0}, {100, 55, 0}, {-20, 55, 0}, {-20, 45, 0}};
    test::ExpectVertices(bar.GetSectionOutline(), turned);
    // Bulges go along unchanged.
    EXPECT_NEAR(bar.GetCutOutOutline()[2].bulge, kTipBulge, 1e-12);

    bar.RotateTo(90.0);  // already there: turns by 0
    test::ExpectVertices(bar.GetSectionOutline(), turned);
    bar.RotateTo(0.0);
    test::ExpectVertices(bar.GetSectionOutline(),
                         {{95, 50, 0}, {105, 50, 0}, {105, 170, 0}, {95, 170, 0}});
}

TEST(BaseSteelPlacing, RotateAccumulatesAndTranslateMovesEverything) {
    SteelPlateSteel bar(DL_VertexData(100, 0, 0, 0), 120.0, 10.0, false);
    // Rotate adds to the angle, 30 + 60 = 90, and turns about the point given, so here the
    // insertion itself travels from (100, 0) to (0, 100).
    bar.Rotate(30.0, DL_PointData(0, 0));
    bar.Rotate(60.0, DL_PointData(0, 0));
    EXPECT_DOUBLE_EQ(bar.GetAngle(), 90.0);
    EXPECT_NEAR(bar.GetInsertion().x, 0.0, 1e-12);
    EXPECT_NEAR(bar.GetInsertion().y, 100.0, 1e-12);

    // Translate is relative and carries z too, into the outline vertices as well as the insertion.
    bar.Translate(DL_PointData(10, 20, 3));
    EXPECT_NEAR(bar.GetInsertion().x, 10.0, 1e-12);
    EXPECT_NEAR(bar.GetInsertion().y, 120.0, 1e-12);
    EXPECT_EQ(bar.GetInsertion().z, 3.0);
    EXPECT_EQ(bar.GetCutOutOutline().front().z, 3.0);

    // MoveTo is absolute: the profile shifts by the target less the current insertion and keeps
    // its angle of 90.
    bar.MoveTo(DL_PointData(-5, -5, 0));
    EXPECT_NEAR(bar.GetInsertion().x, -5.0, 1e-12);
    EXPECT_NEAR(bar.GetInsertion().y, -5.0, 1e-12);
    // The section's first corner keeps its place relative to the insertion: (−5, 0) before
    // turning, (0, −5) after the quarter turn.
    EXPECT_NEAR(bar.GetSectionOutline().front().x, -5.0, 1e-9);
    EXPECT_NEAR(bar.GetSectionOutline().front().y, -10.0, 1e-9);
}

TEST(BaseSteelPlacing, MoveToVertexIsMoveTo) {
    USteel rib;
    // Only the position is taken from the vertex; its bulge of 0.7 must not reach the insertion.
    rib.MoveToVertex(DL_VertexData(40, 30, 0, 0.7));
    EXPECT_EQ(rib.GetInsertion().x, 40.0);
    EXPECT_EQ(rib.GetInsertion().y, 30.0);
    EXPECT_EQ(rib.GetInsertion().bulge, 0.0);
    // The outline follows the move, so its first corner lands at −110. The corner points do not,
    // and cannot be mixed with outline coordinates once a rib has been moved.
    EXPECT_NEAR(rib.GetSectionOutline().front().x, 40 - 150.0, 1e-12);
    // Construction data keeps its built coordinates.
    EXPECT_EQ(rib.GetCornerPoints().front().x, -150.0);
}

// ---- rows ----

TEST(ProfileRow, AlongXFollowsTheSlopeAndTurnsEveryCopy) {
    SteelPlateSteel source(DL_VertexData(0, 0, 0, 0), 120.0, 10.0, false);
    source.RotateTo(180.0);
    // "2*300" gives two steps of 300 measured along x, not along the slope, so the places are x
    // 300 and 600 with y = 0.04 x. The start itself gets no profile.
    const std::vector<BaseSteel> row =
        ArrangeProfiles(source, "2*300", DL_VertexData(0, 0, 0, 0), 0.04, true);
    ASSERT_EQ(row.size(), 2u);
    const double turn = 2.2906100426385296;  // atan(0.04) in degrees
    // Cosine and sine of atan(0.04), since 1 + 0.04² = 1.0016.
    const double c = 1.0 / std::sqrt(1.0016);
    const double s = 0.04 / std::sqrt(1.0016);
    const double places[2][2] = {{300, 12}, {600, 24}};
    for (std::size_t i = 0; i < 2; ++i) {
        // The row holds BaseSteel by value, which keeps only the base part of the source. Kind,
        // weight, angle and outlines therefore have to live in the base to survive the copy.
        EXPECT_EQ(row[i].GetKind(), kFlatBar);
        EXPECT_NEAR(row[i].GetUnitWeight(), 9.42, 1e-12);
        // The slope's turn is added to the 180° the source already had.
        EXPECT_NEAR(row[i].GetAngle(), 180.0 + turn, 1e-10);
        EXPECT_NEAR(row[i].GetInsertion().x, places[i][0], 1e-9);
        EXPECT_NEAR(row[i].GetInsertion().y, places[i][1], 1e-9);
        // The first corner (−5, 0) turned by 180° is (5, 0), then by atan(0.04).
        const DL_VertexData corner = row[i].GetSectionOutline().front();
        EXPECT_NEAR(corner.x, places[i][0] + 5 * c, 1e-9);
        EXPECT_NEAR(corner.y, places[i][1] + 5 * s, 1e-9);
        EXPECT_EQ(row[i].GetCutOutOutline().size(), 5u);
    }
    // The source is untouched.
    EXPECT_EQ(source.GetAngle(), 180.0);
    EXPECT_EQ(source.GetInsertion().x, 0.0);
}

TEST(ProfileRow, DownwardRowRunsBelowTheStart) {
    const BulbFlatSteel bulb(false);
    const std::vector<BaseSteel> row =
        ArrangeProfiles(bulb, "150+250", DL_VertexData(1000, 2000, 0, 0), 0.5, false);
    ASSERT_EQ(row.size(), 2u);
    // With the last argument false the steps run down y and add up: 150, then 150 + 250 = 400. The
    // slope now shifts x by 0.5 per unit of depth, which gives (925, 1850) and (800, 1600).
    EXPECT_NEAR(row[0].GetInsertion().x, 1000 - 0.5 * 150, 1e-9);
    EXPECT_NEAR(row[0].GetInsertion().y, 2000 - 150.0, 1e-9);
    EXPECT_NEAR(row[1].GetInsertion().x, 1000 - 0.5 * 400, 1e-9);
    EXPECT_NEAR(row[1].GetInsertion().y, 2000 - 400.0, 1e-9);
    EXPECT_EQ(row[1].GetKind(), kBulbFlat);

    EXPECT_TRUE(ArrangeProfiles(bulb, "", DL_VertexData(0, 0, 0, 0), 0.0, true).empty());
}

TEST(ProfileRow, JoinedCutOutsKeepEachProfilesOrder) {
    const SteelPlateSteel first(DL_VertexData(0, 0, 0, 0), 120.0, 10.0, false);
    const SteelPlateSteel second(DL_VertexData(500, 0, 0, 0), 120.0, 10.0, false);
    const std::vector<BaseSteel> row = {first, second};

    const std::vector<DL_VertexData> forward = ConcatCutOutOutlines(row, false);
    // Five vertices for each bar, so index 5 is where the next profile begins.
    ASSERT_EQ(forward.size(), 10u);
    EXPECT_EQ(forward[0].x, 40.0);
    EXPECT_EQ(forward[4].x, -40.0);
    EXPECT_EQ(forward[5].x, 540.0);

    // The flag reverses the order of the profiles, not of the vertices inside each. Reversing
    // those as well would part the bulges from their segments; index 7 is 5 + 2, the tip arc of
    // the first bar.
    const std::vector<DL_VertexData> backward = ConcatCutOutOutlines(row, true);
    ASSERT_EQ(backward.size(), 10u);
    EXPECT_EQ(backward[0].x, 540.0);
    EXPECT_EQ(backward[4].x, 460.0);
    EXPECT_EQ(backward[5].x, 40.0);
    EXPECT_NEAR(backward[7].bulge, kTipBulge, 1e-12);

    EXPECT_TRUE(ConcatCutOutOutlines({}, false).empty());
}

// ---- writing ----

TEST(ProfileDrawing, CutOutThenSectionEachClosedOnItsLayer) {
    const SteelPlateSteel bar(DL_VertexData(1000, 500, 0, 0), 120.0, 10.0, false);
    const auto entities = test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        // The section's layer is passed first, yet the cut-out is written first, on the second
        // layer passed.
        bar.DrawWithCutOut(dxf, dw, test::TestLayer("钢束"), test::TestLayer("文字"));
    });
    ASSERT_EQ(entities.size(), 2u);
    test::ExpectWrittenOutline(entities[0], "文字", bar.GetCutOutOutline());
    test::ExpectWrittenOutline(entities[1], "钢束", bar.GetSectionOutline());
}

TEST(ProfileDrawing, RowsWriteEveryProfileInOrder) {
    // The source is a temporary, which is fine because the row owns its copies.
    const std::vector<BaseSteel> row =
        ArrangeProfiles(BulbFlatSteel(false), "3*400", DL_VertexData(0, 0, 0, 0), 0.0, true);
    const auto sections = test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        DrawProfileSections(row, dxf, dw, test::TestLayer("钢束"));
    });
    ASSERT_EQ(sections.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        test::ExpectWrittenOutline(sections[i], "钢束", row[i].GetSectionOutline());
    }

    const auto withCutOuts = test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        DrawProfilesWithCutOuts(row, dxf, dw, test::TestLayer("钢束"), test::TestLayer("文字"));
    });
    ASSERT_EQ(withCutOuts.size(), 6u);
    // Cut-out and section stay together as a pair for each profile: entity 2i is the cut-out and
    // 2i + 1 the section.
    for (std::size_t i = 0; i < 3; ++i) {
        test::ExpectWrittenOutline(withCutOuts[2 * i], "文字", row[i].GetCutOutOutline());
        test::ExpectWrittenOutline(withCutOuts[2 * i + 1], "钢束", row[i].GetSectionOutline());
    }
}

TEST(ProfileDrawing, NothingWithoutOutlinesOrWithoutAWriter) {
    // Has an insertion but no outlines, so nothing is written for it even with a valid writer.
    const BaseSteel empty(DL_VertexData(5, 5, 0, 0));
    // This bar does have outlines, so with it the null writer alone must prevent any output.
    const SteelPlateSteel bar(false);
    const std::vector<BaseSteel> row = {bar};
    const auto entities = test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        empty.DrawSection(dxf, dw, test::TestLayer("钢束"));
        empty.DrawWithCutOut(dxf, dw, test::TestLayer("钢束"), test::TestLayer("文字"));
        bar.DrawSection(dxf, nullptr, test::TestLayer("钢束"));
        bar.DrawWithCutOut(dxf, nullptr, test::TestLayer("钢束"), test::TestLayer("文字"));
        DrawProfileSections(row, dxf, nullptr, test::TestLayer("钢束"));
        DrawProfilesWithCutOuts(row, dxf, nullptr, test::TestLayer("钢束"),
                                test::TestLayer("文字"));
    });
    EXPECT_TRUE(entities.empty());
}

}  // namespace
}  // namespace bridge::Tam
