/*
 * Checks the plate outlines, openings, stiffener groups, dimensions and DXF output that
 * DiaphragmPlate and PlateGroup produce, against coordinates worked out by hand. A diaphragm is
 * built from its corner points and rows of profiles, and its outline starts with eight scallop
 * vertices between which the profiles' cut-outs are spliced. A PlateGroup is then built either
 * beside a diaphragm's opening or as a grid between two base points, with spans given as text such
 * as "300+300" and read as running sums. The drawing tests pass an object through CaptureEntities
 * and compare the written entities with the getters' outlines, so entity order matters as well as
 * shape.
 */
#include "members/diaphragm.h"

#include <algorithm>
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

// A DXF bulge is the tangent of a quarter of the arc's included angle, so a 90° arc has
// tan(22.5°), about 0.4142. The positive sign makes the arc run counterclockwise from the vertex
// that carries it.
const double kQuarter = std::tan(3.141592653589793 / 8.0);

// Only the scale varies between tests, because the grid's dimension offsets are multiples of it:
// 50 gives 150 and 100. It is a signed int here so that a test can pass −1.
DimStyleSettings StyleWithScale(int scale) {
    return DimStyleSettings(2.5, 1.0, 1.0, 1.0, 2.5, "Dim50", test::TestStyle("标注", 2.5, 0.7), 1.0,
                            scale, 5.0);
}

// Half of a diaphragm in a 2000 × 1500 panel with square corners, webs 16 thick, no rows.
DiaphragmPlate SquarePanel() {
    // The four corners lie on the web centre lines, top-left first and then clockwise. The outline
    // instead starts at the top-right corner, so corner and vertex numbers do not match.
    return DiaphragmPlate(0.0, 0.0, 0.0, DL_PointData(0, 0), DL_PointData(2000, 0),
                          DL_PointData(2000, -1500), DL_PointData(0, -1500), {}, {}, {}, {}, 35.0,
                          10.0, 16.0, 20.0);
}

// The same panel with a 620 × 820 manhole (corner radius 150) at (1150, 440).
DiaphragmPlate SquarePanelWithOpening() {
    // The opening's anchor is the point (0, 0) after the scallop radius 35. The two distances 1150
    // and 440 are measured from it to the opening's lower-left corner.
    return DiaphragmPlate(0.0, 0.0, 0.0, DL_PointData(0, 0), DL_PointData(2000, 0),
                          DL_PointData(2000, -1500), DL_PointData(0, -1500), {}, {}, {}, {}, 35.0,
                          DL_PointData(0, 0), 620.0, 820.0, 150.0, 1150.0, 440.0, 10.0, 16.0, 20.0);
}

// ---- outlines ----

TEST(DiaphragmOutline, SquarePanelHasAQuarterCircleScallopAtEachCorner) {
    // Every second vertex starts a scallop and carries its bulge; the vertex after it ends the arc
    // and has bulge 0, which makes the next edge straight. The plate runs clockwise while its arcs
    // turn counterclockwise, so each scallop bites into the plate instead of rounding it off.
    const DiaphragmPlate diaphragm = SquarePanel();
    // Plate corners 8 inside the web centre lines; V1 35 left of the top-right one.
    test::ExpectVertices(diaphragm.GetPlate().GetOutline(), {{1957, 0, kQuarter},
                                                             {1992, -35, 0},
                                                             {1992, -1465, kQuarter},
                                                             {1957, -1500, 0},
                                                             {43, -1500, kQuarter},
                                                             {8, -1465, 0},
                                                             {8, -35, kQuarter},
                                                             {43, 0, 0}});
    const SteelPlatePro& plate = diaphragm.GetPlate();
    EXPECT_EQ(plate.GetThickness(), 10.0);
    EXPECT_EQ(plate.GetMaterial(), "Q345");
    // The reference point is the outline's first vertex, V1, at 2000 − 8 − 35 = 1957.
    EXPECT_EQ(plate.GetReference().x, 1957.0);
    // The outline runs clockwise; the plate still weighs its area: 1984 × 1500 less the four
    // quarter discs of radius 35 the scallops cut out.
    EXPECT_NEAR(plate.GetMassPerLength(), 23331.389659644916, 1e-6);
    // Without an opening the size getters answer zero and the opening's outline is empty, so
    // callers may read them without asking HasOpening first.
    EXPECT_FALSE(diaphragm.HasOpening());
    EXPECT_EQ(diaphragm.GetOpeningWidth(), 0.0);
    EXPECT_EQ(diaphragm.GetOpeningHeight(), 0.0);
    EXPECT_EQ(diaphragm.GetOpeningRadius(), 0.0);
    EXPECT_EQ(diaphragm.GetOpeningOffset(), 0.0);
    EXPECT_TRUE(diaphragm.GetOpening().GetOutline().empty());
}

TEST(DiaphragmOutline, EveryScallopIsCentredOnItsPlateCornerInAnInclinedPanel) {
    // Sloped top, both sides inclined; the top plate's underside corner shifts the top-right
    // corner by 0.1999 (20 thick over +0.04 / −0.02).
    const DiaphragmPlate diaphragm(0.04, 0.04, -0.02, DL_PointData(0, 0), DL_PointData(2000, 80),
                                   DL_PointData(1900, -1500), DL_PointData(-150, -1500), {}, {}, {},
                                   {}, 35.0, 10.0, 16.0, 20.0);
    // Points 35 along each edge from the plate corners, and the bulges of arcs about those
    // corners, worked out from the edge directions.
    const std::vector<XYB> expected = {{1956.790805754, 78.271632230, 0.384304176921},
                                       {1989.552072919, 44.740404612, 0},
                                       {1894.194759331, -1465.069891040, 0.432849946359},
                                       {1856.983992941, -1500.0, 0},
                                       {-106.960099503, -1500.0, 0.385313586120},
                                       {-138.477469337, -1465.173698343, 0},
                                       {4.589559088, -34.503414087, 0.455732595737},
                                       {43.044222809, 1.721768912, 0}};
    // The bulges differ because the corner angles do. At the top right the edges meet at about
    // 84.1°, and tan(84.1° / 4) is about 0.3843; only a square corner would give kQuarter.
    const std::vector<DL_VertexData> outline = diaphragm.GetPlate().GetOutline();
    test::ExpectVertices(outline, expected, 1e-8);

    const DL_PointData corners[4] = {{1991.7628393090542, 79.67051357236232},
                                     {1891.9839929408959, -1500.0},
                                     {-141.9600995031033, -1500.0},
                                     {8.072189253912361, 0.32288757015649483}};
    // Vertices 2k and 2k + 1 are the ends of scallop k, so the corners are listed in outline
    // order: top right, bottom right, bottom left, top left.
    for (std::size_t k = 0; k < 4; ++k) {
        const DL_VertexData& arcStart = outline[2 * k];
        // The centre is recovered from the arc's two ends and its bulge. This catches an arc that
        // passes through the right end points but has the wrong curvature, or bulges to the wrong
        // side.
        const DL_PointData centre = BulgeCentre(arcStart, outline[2 * k + 1], arcStart.bulge);
        EXPECT_NEAR(centre.x, corners[k].x, 1e-8) << "corner " << k;
        EXPECT_NEAR(centre.y, corners[k].y, 1e-8) << "corner " << k;
    }
    // The angles of a quadrilateral add up to 360°, so the four sectors still remove one full disc
    // of radius 35, as in the square panel. Only the area between the corners changes the mass.
    EXPECT_NEAR(diaphragm.GetPlate().GetMassPerLength(), 24215.430312252625, 1e-6);
}

TEST(DiaphragmOutline, BracketBetweenTopPlateEndPlatesAndSlopedBottomPlate) {
    // The bottom plate's upper face falls from 300 to 600 below the top; its centre line lies
    // 10 × √1.04 above that face, measured vertically.
    const SteelPlateSteel bar(false);
    // The flat bar is turned by 180° before it is arranged, because both bars of the first row are
    // made from this one profile.
    SteelPlateSteel hanging = bar;
    hanging.RotateTo(180.0);
    // The notation gives steps, not positions: "500+500" stands bars at 500 and 1000 from the
    // start point. The second row's single bulb flat stands at 1200, beyond both, so the two rows
    // follow each other without interleaving.
    const std::vector<BaseSteel> first =
        ArrangeProfiles(hanging, "500+500", DL_VertexData(0, 0, 0, 0), 0.0, true);
    const std::vector<BaseSteel> second =
        ArrangeProfiles(BulbFlatSteel(false), "1200", DL_VertexData(0, 0, 0, 0), 0.0, true);
    const DiaphragmPlate bracket(DL_PointData(0, 0), DL_PointData(0, 0), DL_PointData(1500, 0),
                                 DL_PointData(1500, 0), first, second, 600.0, 300.0, 25.0, 10.0,
                                 20.0, 10.0, 16.0);
    // The bottom plate falls 300 over 1500, a slope of 0.2, so half its thickness of 20 measures
    // 10 × √(1 + 0.2²) = 10.198 vertically. That gives −600 + 10.198 on the left and −300 + 10.198
    // on the right.
    EXPECT_NEAR(bracket.GetBottomLeft().y, -589.8019609728144, 1e-9);
    EXPECT_NEAR(bracket.GetBottomRight().y, -289.8019609728144, 1e-9);
    EXPECT_EQ(bracket.GetTopRight().x, 1500.0);

    const std::vector<DL_VertexData> outline = bracket.GetPlate().GetOutline();
    // Eight scallop vertices, two flat bar cut-outs of five vertices each and one bulb flat
    // cut-out of seven. The assertion has to stop the test on a mismatch, since the slices below
    // count on at least eight vertices.
    ASSERT_EQ(outline.size(), 8u + 10u + 7u);
    const std::vector<DL_VertexData> scallops(outline.begin(), outline.begin() + 8);
    // The webs differ, 10 thick on the left and 16 on the right, so the plate runs from x = 5 to x
    // = 1492. The lower corners keep the heights found at the web centre lines, which makes the
    // bottom edge fall 300 over 1487. The lower right corner therefore opens to about 101.4° and
    // the lower left closes to 78.6°, hence the two different bulges.
    test::ExpectVertices(scallops, {{1467, 0, kQuarter},
                                    {1492, -25, 0},
                                    {1492, -264.801960973, 0.473799204643},
                                    {1467.493757892, -294.746058237, 0},
                                    {29.506242108, -584.857863708, 0.357036965211},
                                    {5, -564.801960973, 0},
                                    {5, -25, kQuarter},
                                    {30, 0, 0}},
                         1e-8);
    // The top edge runs from V8 through the first row's cut-outs, then the second's.
    std::vector<DL_VertexData> rows = first[0].GetCutOutOutline();
    for (const auto& more : {first[1].GetCutOutOutline(), second[0].GetCutOutOutline()}) {
        rows.insert(rows.end(), more.begin(), more.end());
    }
    test::ExpectSameVertices(std::vector<DL_VertexData>(outline.begin() + 8, outline.end()), rows);
    EXPECT_FALSE(bracket.HasOpening());
}

// The top edge runs from V8 (at x = 33 here) to V1 (x = 1470) through the cut-outs of both
// rows in the order the profiles stand along it, whichever row they come in: the right
// bracket of the girder gives its flat bar (1200 from the web) before its bulbs (300, 600,
// 900). The outline stays a simple polygon.
TEST(DiaphragmOutline, BracketTopEdgeTakesBothRowsInTheirOrderAlongIt) {
    SteelPlateSteel hangingFlat(false);
    hangingFlat.RotateTo(180.0);
    const BulbFlatSteel bulb(false);
    auto row = [](const BaseSteel& profile, const char* notation) {
        return ArrangeProfiles(profile, notation, DL_VertexData(0, 0, 0, 0), 0.0, true);
    };
    // Names one profile by its row and its place in that row, so that a case can spell out the
    // expected order along the edge without repeating coordinates.
    struct Position {
        int row;  // 0 the first row, 1 the second
        std::size_t index;
    };
    struct Case {
        const char* name;
        std::vector<BaseSteel> first, second;
        std::vector<Position> alongTheEdge;
    };
    // The rows are passed in either order while the expected sequence follows x alone. In the
    // interleaved case the sorted positions are 300, 450, 750 and 1050, which alternate between
    // second and first row; joining one row after the other would send the edge backwards.
    const Case cases[] = {
        {"flat bar row first", row(hangingFlat, "1200"), row(bulb, "3*300"),
         {{1, 0}, {1, 1}, {1, 2}, {0, 0}}},
        {"bulb row first", row(bulb, "3*300"), row(hangingFlat, "1200"),
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}}},
        // Flat bars at 450 and 1050, bulbs at 300 and 750.
        {"rows interleaved", row(hangingFlat, "450+600"), row(bulb, "300+450"),
         {{1, 0}, {0, 0}, {1, 1}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DiaphragmPlate bracket(DL_PointData(0, 0), DL_PointData(0, 0), DL_PointData(1500, 0),
                                     DL_PointData(1500, 0), c.first, c.second, 600.0, 295.0, 25.0,
                                     10.0, 10.0, 16.0, 10.0);
        const std::vector<DL_VertexData> outline = bracket.GetPlate().GetOutline();
        // The first eight vertices are taken from the outline itself, as only the order of the
        // cut-outs is in question here. The minimum keeps the end iterator inside an outline that
        // came out shorter than eight.
        std::vector<DL_VertexData> expected(outline.begin(),
                                            outline.begin() + std::min<std::size_t>(8, outline.size()));
        EXPECT_NEAR(expected.back().x, 33.0, 1e-9);  // V8: 16 / 2 + 25 from the web's centre
        for (const Position& at : c.alongTheEdge) {
            const std::vector<DL_VertexData> cutOut =
                (at.row == 0 ? c.first : c.second)[at.index].GetCutOutOutline();
            expected.insert(expected.end(), cutOut.begin(), cutOut.end());
        }
        test::ExpectSameVertices(outline, expected);
        // An empty string means that no two parts of the outline touch. Cut-outs in the wrong
        // order would make the top edge run back over itself even if every vertex were present.
        EXPECT_EQ(test::FirstSelfContact(outline), "");
    }
}

TEST(DiaphragmOutline, BracketWithoutWidthHasALevelBottomPlate) {
    // Both top corners at x = 0: the bottom plate has no run, so it is taken as level and its
    // centre line lies e/2 = 10 above its upper faces, a and b below the base points.
    struct Depths {
        double a, b;
    };
    // The two pairs reach different divisions by the zero width: equal depths would give 0 / 0, a
    // NaN, and unequal ones 300 / 0, an infinity. Both have to end in a level plate.
    for (const Depths& d : {Depths{600.0, 600.0}, Depths{600.0, 300.0}}) {
        const DiaphragmPlate bracket(DL_PointData(0, 0), DL_PointData(0, 0), DL_PointData(0, 0),
                                     DL_PointData(0, 0), {}, {}, d.a, d.b, 25.0, 10.0, 20.0, 10.0,
                                     16.0);
        EXPECT_EQ(bracket.GetBottomLeft().y, 10.0 - d.a) << d.b;
        EXPECT_EQ(bracket.GetBottomRight().y, 10.0 - d.b) << d.b;
        const std::vector<DL_VertexData> outline = bracket.GetPlate().GetOutline();
        ASSERT_EQ(outline.size(), 8u);
        for (const DL_VertexData& v : outline) {
            // Finiteness is checked for each coordinate and bulge because a NaN or infinity from
            // the slope could reach the bulges even when the corner heights above are right.
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.bulge))
                << v.x << " " << v.y << " " << v.bulge;
        }
        EXPECT_TRUE(std::isfinite(bracket.GetPlate().GetMassPerLength()));
    }
}

TEST(DiaphragmOutline, FourRowsSpliceIntoTheEdgesTheyStandOn) {
    // Rows of distinct flat bars so every cut-out can be told apart.
    auto row = [](double x0, double y0) {
        const SteelPlateSteel bar(false);
        return ArrangeProfiles(bar, "100+100", DL_VertexData(x0, y0, 0, 0), 0.0, true);
    };
    // The rows need not lie on the panel's edges: the left one stands at x = −400 and −300,
    // outside the plate. Splicing is decided by which argument a row is passed in, so distinct
    // positions serve only to tell the cut-outs apart.
    const std::vector<BaseSteel> top = row(300, 0), bottom = row(900, -1500),
                                 left = row(-500, -700), right = row(2500, -700);
    const DiaphragmPlate diaphragm(0.0, 0.0, 0.0, DL_PointData(0, 0), DL_PointData(2000, 0),
                                   DL_PointData(2000, -1500), DL_PointData(0, -1500), top, bottom,
                                   left, right, 35.0, 10.0, 16.0, 20.0);
    const std::vector<DL_VertexData> outline = diaphragm.GetPlate().GetOutline();
    ASSERT_EQ(outline.size(), 8u + 4u * 10u);

    // V1 V2, right row, V3 V4, bottom row last to first, V5 V6, left row last to first, V7 V8,
    // top row first to last.
    std::vector<DL_VertexData> expected;
    auto add = [&](const DL_VertexData& v) { expected.push_back(v); };
    auto addCutOut = [&](const BaseSteel& profile) {
        for (const DL_VertexData& v : profile.GetCutOutOutline()) add(v);
    };
    // The rows do not move the scallops, so the eight corner vertices can be taken from the panel
    // without rows.
    const std::vector<DL_VertexData> v = SquarePanel().GetPlate().GetOutline();
    add(v[0]); add(v[1]);
    addCutOut(right[0]); addCutOut(right[1]);
    add(v[2]); add(v[3]);
    // The outline is clockwise, so it passes the bottom edge from right to left and the left edge
    // upwards. Those two rows are spliced in from their last profile to their first, or the edge
    // would double back.
    addCutOut(bottom[1]); addCutOut(bottom[0]);
    add(v[4]); add(v[5]);
    addCutOut(left[1]); addCutOut(left[0]);
    add(v[6]); add(v[7]);
    addCutOut(top[0]); addCutOut(top[1]);
    test::ExpectSameVertices(outline, expected);
}

// ---- openings ----

TEST(DiaphragmOpening, RoundedRectangleFromItsLowerLeftCorner) {
    const DiaphragmPlate diaphragm = SquarePanelWithOpening();
    EXPECT_TRUE(diaphragm.HasOpening());
    EXPECT_EQ(diaphragm.GetOpeningWidth(), 620.0);
    EXPECT_EQ(diaphragm.GetOpeningHeight(), 820.0);
    EXPECT_EQ(diaphragm.GetOpeningRadius(), 150.0);
    EXPECT_EQ(diaphragm.GetOpeningOffset(), 440.0);
    const DL_PointData corner = diaphragm.GetOpeningCorner();
    EXPECT_NEAR(corner.x, 1150.0, 1e-12);
    EXPECT_NEAR(corner.y, 440.0, 1e-12);
    // The opening runs counterclockwise, against the plate's direction, and its arcs turn the same
    // way, so they round the corners off instead of biting in. It starts on the left side, one
    // radius above the lower corner: 440 + 150 = 590.
    test::ExpectVertices(diaphragm.GetOpening().GetOutline(), {{1150, 590, kQuarter},
                                                               {1300, 440, 0},
                                                               {1620, 440, kQuarter},
                                                               {1770, 590, 0},
                                                               {1770, 1110, kQuarter},
                                                               {1620, 1260, 0},
                                                               {1300, 1260, kQuarter},
                                                               {1150, 1110, 0}});
    EXPECT_EQ(diaphragm.GetOpening().GetReference().y, 590.0);
    EXPECT_EQ(diaphragm.GetOpening().GetThickness(), 10.0);
    // The plate itself is the one without an opening.
    test::ExpectSameVertices(diaphragm.GetPlate().GetOutline(),
                             SquarePanel().GetPlate().GetOutline());

    // The corner does not depend on the opening's size.
    const DiaphragmPlate other(0.0, 0.0, 0.0, DL_PointData(0, 0), DL_PointData(2000, 0),
                               DL_PointData(2000, -1500), DL_PointData(0, -1500), {}, {}, {}, {},
                               35.0, DL_PointData(0, 0), 300.0, 500.0, 150.0, 1150.0, 440.0, 10.0,
                               16.0, 20.0);
    EXPECT_NEAR(other.GetOpeningCorner().x, 1150.0, 1e-12);
    EXPECT_NEAR(other.GetOpeningCorner().y, 440.0, 1e-12);
}

TEST(DiaphragmOpening, WithoutAnOpeningTheCornerIsTheOrigin) {
    const DL_PointData corner = SquarePanel().GetOpeningCorner();
    EXPECT_EQ(corner.x, 0.0);
    EXPECT_EQ(corner.y, 0.0);
}

TEST(DiaphragmDrawing, PlateThenOpeningAsClosedPolylines) {
    const DiaphragmPlate plain = SquarePanel();
    const DiaphragmPlate withOpening = SquarePanelWithOpening();
    const auto one = test::CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { plain.Draw(dxf, dw, test::TestLayer("钢束")); });
    ASSERT_EQ(one.size(), 1u);
    test::ExpectWrittenOutline(one[0], "钢束", plain.GetPlate().GetOutline());

    // The second call passes no writer and must add nothing, so two calls still leave just the
    // plate and the opening.
    const auto two = test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        withOpening.Draw(dxf, dw, test::TestLayer("钢束"));
        withOpening.Draw(dxf, nullptr, test::TestLayer("钢束"));
    });
    ASSERT_EQ(two.size(), 2u);
    test::ExpectWrittenOutline(two[0], "钢束", withOpening.GetPlate().GetOutline());
    test::ExpectWrittenOutline(two[1], "钢束", withOpening.GetOpening().GetOutline());
}

// ---- opening groups ----

TEST(OpeningGroup, PlatesBesideTheOpeningWithRibPairsAtTheRunningSums) {
    const DiaphragmPlate diaphragm = SquarePanelWithOpening();
    // The left list is measured from the plate's outer end towards the opening and the right list
    // from the opening outwards. The last sum is the plate's width, and only the sums before it
    // carry ribs.
    const PlateGroup group(diaphragm, 850.0, "300+300+300", "300", 420.0, 10.0, 10.0, 120.0,
                           StyleWithScale(50), "Q235");
    const std::vector<SteelPlatePro>& main = group.GetMainPlates();
    ASSERT_EQ(main.size(), 2u);
    // 900 wide ending at the opening's left edge; 300 wide from its right edge; both centred
    // 850 above the anchor.
    test::ExpectVertices(main[0].GetOutline(),
                         {{250, 855, 0}, {250, 845, 0}, {1150, 845, 0}, {1150, 855, 0}}, 1e-12);
    test::ExpectVertices(main[1].GetOutline(),
                         {{1770, 855, 0}, {1770, 845, 0}, {2070, 845, 0}, {2070, 855, 0}}, 1e-12);
    // The section is 900 × 10 = 9000 mm², which at 7850 kg/m³ weighs 70.65 kg per metre. The plate
    // is 120 mm long, so its total is 70.65 × 0.12 = 8.478 kg.
    EXPECT_NEAR(main[0].GetMassPerLength(), 70.65, 1e-12);
    EXPECT_NEAR(main[0].GetTotalMass(), 8.478, 1e-12);

    // Ribs at 300 and 600 from the left plate's end, none on the right (a single value).
    const std::vector<SteelPlatePro>& ribs = group.GetRotatedPlates();
    // The left plate starts at 1150 − 900 = 250, which puts the ribs at 550 and 850. Each position
    // gives two entries, the upper rib and then the lower one, so the list is indexed by 2k and 2k
    // + 1.
    ASSERT_EQ(ribs.size(), 4u);
    const double xs[2] = {550, 850};
    for (std::size_t k = 0; k < 2; ++k) {
        const double x = xs[k];
        // The upper rib starts on the plate's upper face, 855, and reaches 855 + 420 = 1275; the
        // lower one mirrors it from 845 to 425. The first corner changes sides between them
        // because each outline is the same plate turned by +90° or −90°.
        test::ExpectVertices(ribs[2 * k].GetOutline(), {{x - 5, 855, 0},
                                                        {x + 5, 855, 0},
                                                        {x + 5, 1275, 0},
                                                        {x - 5, 1275, 0}},
                             1e-9);
        EXPECT_EQ(ribs[2 * k].GetAngle(), 90.0);
        test::ExpectVertices(ribs[2 * k + 1].GetOutline(), {{x + 5, 845, 0},
                                                            {x - 5, 845, 0},
                                                            {x - 5, 425, 0},
                                                            {x + 5, 425, 0}},
                             1e-9);
        EXPECT_EQ(ribs[2 * k + 1].GetAngle(), -90.0);
    }
    for (const SteelPlatePro& plate : ribs) {
        // The group was given "Q235", so this check shows that plates beside an opening do not
        // take their material from that argument, unlike those of a grid.
        EXPECT_EQ(plate.GetMaterial(), "Q345");
        EXPECT_EQ(plate.GetLength(), 120.0);
    }
    EXPECT_EQ(main[1].GetMaterial(), "Q345");
    EXPECT_TRUE(group.GetDimensions().empty());
}

TEST(OpeningGroup, WidthsAndPositionsComeFromTheSameSums) {
    const DiaphragmPlate diaphragm = SquarePanelWithOpening();
    // The notation of the cross section: one plate of 815 with a pair at 415.
    const PlateGroup cross(diaphragm, 850.0, "415+400", "400+415", 420.0, 10.0, 10.0, 120.0,
                           StyleWithScale(50), "Q345");
    EXPECT_NEAR(cross.GetMainPlates()[0].GetOutline()[0].x, 1150.0 - 815.0, 1e-12);
    ASSERT_EQ(cross.GetRotatedPlates().size(), 4u);
    EXPECT_NEAR(cross.GetRotatedPlates()[0].GetReference().x, 1150.0 - 815.0 + 415.0, 1e-12);
    EXPECT_NEAR(cross.GetRotatedPlates()[2].GetReference().x, 1770.0 + 400.0, 1e-12);

    // Fractional values: the plate still ends exactly at the opening.
    const PlateGroup fractional(diaphragm, 850.0, "300.5+300.25", "300", 420.0, 10.0, 10.0, 120.0,
                                StyleWithScale(50), "Q345");
    // Corner 0 is at the plate's left end and corner 2 at its right end. The sum is 600.75, so the
    // plate starts at 1150 − 600.75 = 549.25 and its rib stands 300.5 further on.
    const std::vector<DL_VertexData> plate = fractional.GetMainPlates()[0].GetOutline();
    EXPECT_NEAR(plate[0].x, 549.25, 1e-12);
    EXPECT_NEAR(plate[2].x, 1150.0, 1e-12);
    EXPECT_NEAR(fractional.GetRotatedPlates()[0].GetReference().x, 849.75, 1e-12);
}

TEST(OpeningGroup, DiaphragmWithoutAnOpeningGivesAnEmptyGroup) {
    const PlateGroup group(SquarePanel(), 850.0, "300+300", "300+300", 420.0, 10.0, 10.0, 120.0,
                           StyleWithScale(50), "Q345");
    EXPECT_TRUE(group.GetMainPlates().empty());
    EXPECT_TRUE(group.GetRotatedPlates().empty());
    EXPECT_TRUE(group.GetDimensions().empty());
}

// ---- grid groups ----

TEST(GridGroup, PlatesAtTheRunningSumsAndTheirDimensions) {
    // The first list gives heights above the base points, 200 and 600. The second gives distances
    // from G1: the plates start at 100 and end at 700, and the sum between them, 400, carries a
    // vertical plate.
    const PlateGroup grid(DL_PointData(1000, 0), DL_PointData(3000, 0), "200+400", "100+300+300",
                          12.0, 120.0, StyleWithScale(50), "Q235");
    const std::vector<SteelPlatePro>& main = grid.GetMainPlates();
    ASSERT_EQ(main.size(), 2u);
    test::ExpectVertices(main[0].GetOutline(),
                         {{1100, 206, 0}, {1100, 194, 0}, {1700, 194, 0}, {1700, 206, 0}}, 1e-12);
    test::ExpectVertices(main[1].GetOutline(),
                         {{1100, 606, 0}, {1100, 594, 0}, {1700, 594, 0}, {1700, 606, 0}}, 1e-12);
    EXPECT_EQ(main[0].GetMaterial(), "Q235");
    EXPECT_EQ(main[0].GetLength(), 120.0);

    // One vertical plate at x = 400 from G1, from the lower plate's upper face to the upper
    // plate's lower face.
    const std::vector<SteelPlatePro>& vertical = grid.GetRotatedPlates();
    ASSERT_EQ(vertical.size(), 1u);
    test::ExpectVertices(vertical[0].GetOutline(),
                         {{1394, 206, 0}, {1406, 206, 0}, {1406, 594, 0}, {1394, 594, 0}}, 1e-9);
    EXPECT_EQ(vertical[0].GetAngle(), 90.0);
    EXPECT_EQ(vertical[0].GetMaterial(), "Q235");

    // The chain at mid-height between the plates, 3 × 50 off; the vertical one 2 × 50 off.
    struct DimensionCase {
        double x1, y1, x2, y2, offset;
        int code;
    };
    // The chain lies at y = (200 + 600) / 2 = 400 and closes with the piece from the plates' end
    // to G2. The fifth dimension measures the lowest plate's height above the base points, at the
    // plates' right end.
    const DimensionCase expected[] = {{1000, 400, 1100, 400, 150, kDimensionAbove},
                                      {1100, 400, 1400, 400, 150, kDimensionAbove},
                                      {1400, 400, 1700, 400, 150, kDimensionAbove},
                                      {1700, 400, 3000, 400, 150, kDimensionAbove},
                                      {1700, 0, 1700, 200, 100, kDimensionRight}};
    const std::vector<LinearDimension>& dimensions = grid.GetDimensions();
    ASSERT_EQ(dimensions.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const DimensionCase& e = expected[i];
        EXPECT_NEAR(dimensions[i].FirstPoint().x, e.x1, 1e-12) << i;
        EXPECT_NEAR(dimensions[i].FirstPoint().y, e.y1, 1e-12) << i;
        EXPECT_NEAR(dimensions[i].SecondPoint().x, e.x2, 1e-12) << i;
        EXPECT_NEAR(dimensions[i].SecondPoint().y, e.y2, 1e-12) << i;
        EXPECT_EQ(dimensions[i].Offset(), e.offset) << i;
        EXPECT_EQ(dimensions[i].Code(), e.code) << i;
        EXPECT_EQ(dimensions[i].DisplayedText(), dimensions[i].ValueText()) << i;
    }
}

struct GridCountCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores only.
    const char* name;
    std::string vertical;
    std::string horizontal;
    double width;  // G2.x − G1.x
    std::size_t horizontalPlates;
    // One for each inner sum in each bay between neighbouring horizontal plates. Three heights and
    // three distances give 2 × 1 = 2; fewer than two heights or three distances give none.
    std::size_t verticalPlates;
    // With n horizontal values the chain has n + 1 pieces, and one vertical dimension is added
    // whatever the number of plates: five values give 6 + 1 = 7. An empty list gives no dimensions
    // at all.
    std::size_t dimensions;
    // The sum of the horizontal values after the first, which is only the gap from G1. A single
    // value therefore leaves plates of zero width, but they are still created and counted.
    double plateWidth;
};

// Test names show the case, not the bytes of the record.
void PrintTo(const GridCountCase& c, std::ostream* out) {
    *out << "vertical \"" << c.vertical << "\", horizontal \"" << c.horizontal << "\", width "
         << c.width;
}

class GridGroupCounts : public ::testing::TestWithParam<GridCountCase> {};

TEST_P(GridGroupCounts, PlatesAndDimensions) {
    const GridCountCase& c = GetParam();
    const PlateGroup grid(DL_PointData(0, 0), DL_PointData(c.width, 0), c.vertical, c.horizontal,
                          10.0, 120.0, StyleWithScale(50), "Q345");
    EXPECT_EQ(grid.GetMainPlates().size(), c.horizontalPlates);
    EXPECT_EQ(grid.GetRotatedPlates().size(), c.verticalPlates);
    EXPECT_EQ(grid.GetDimensions().size(), c.dimensions);
    for (const SteelPlatePro& plate : grid.GetMainPlates()) {
        const std::vector<DL_VertexData> outline = plate.GetOutline();
        EXPECT_NEAR(outline[2].x - outline[0].x, c.plateWidth, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Notations, GridGroupCounts,
    ::testing::Values(
        // The cross section's grid: 250 gap, then plates to 250 short of the far web with three
        // vertical plates in the single bay.
        GridCountCase{"CrossSection", "400+850", "250+400+2*725+400", 2750, 2, 3, 7, 2250},
        GridCountCase{"TwoBays", "200+400+300", "100+300+300", 2000, 3, 2, 5, 600},
        GridCountCase{"OneHorizontalValue", "200+400", "100", 2000, 2, 0, 3, 0},
        GridCountCase{"TwoHorizontalValues", "200+400", "100+300", 2000, 2, 0, 4, 300},
        GridCountCase{"OneVerticalValue", "200", "100+300+300", 2000, 1, 0, 5, 600},
        // The grid is measured from the first value of each list: none, no grid.
        GridCountCase{"NoVerticalValue", "", "100+300+300", 2000, 0, 0, 0, 0},
        GridCountCase{"NoHorizontalValue", "200+400", "", 2000, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<GridCountCase>& info) { return info.param.name; });

TEST(GridGroup, FractionalSpansLeaveNoGapAtThePlatesEnds) {
    // 100.5 from G1, then 300.25 twice: the plates span 100.5 … 701, the vertical plate stands
    // at 400.75 and the closing dimension starts where the plates end.
    const PlateGroup grid(DL_PointData(0, 0), DL_PointData(2000, 0), "200+400",
                          "100.5+300.25+300.25", 10.0, 120.0, StyleWithScale(50), "Q345");
    ASSERT_EQ(grid.GetMainPlates().size(), 2u);
    const std::vector<DL_VertexData> plate = grid.GetMainPlates()[0].GetOutline();
    // Halves and quarters are exact in binary, so these sums can be compared for equality. A
    // rounded span would show up here as a gap or an overlap.
    EXPECT_EQ(plate[0].x, 100.5);
    EXPECT_EQ(plate[2].x, 701.0);
    ASSERT_EQ(grid.GetRotatedPlates().size(), 1u);
    EXPECT_EQ(grid.GetRotatedPlates()[0].GetReference().x, 400.75);
    ASSERT_EQ(grid.GetDimensions().size(), 5u);
    EXPECT_EQ(grid.GetDimensions()[3].FirstPoint().x, 701.0);
    EXPECT_EQ(grid.GetDimensions()[3].SecondPoint().x, 2000.0);
    EXPECT_EQ(grid.GetDimensions()[4].FirstPoint().x, 701.0);
}

TEST(GridGroup, DimensionOffsetsAreWholeMultiplesOfTheUnsignedScale) {
    // A scale of −1 is 4294967295 as unsigned; 3 and 2 times it wrap as 32-bit numbers.
    const PlateGroup grid(DL_PointData(0, 0), DL_PointData(2000, 0), "200+400", "100+300+300",
                          10.0, 120.0, StyleWithScale(-1), "Q345");
    ASSERT_EQ(grid.GetDimensions().size(), 5u);
    // Three times 2^32 − 1 leaves 2^32 − 3 after wrapping, and twice leaves 2^32 − 2. Multiplying
    // as doubles would give 12884901885 for the first, so the product has to be formed as 32-bit
    // unsigned before it is converted.
    EXPECT_EQ(grid.GetDimensions()[0].Offset(), 4294967293.0);
    EXPECT_EQ(grid.GetDimensions()[4].Offset(), 4294967294.0);
}

// ---- writing groups ----

TEST(PlateGroupDrawing, EachDrawWalksItsListsInItsOrder) {
    const PlateGroup grid(DL_PointData(1000, 0), DL_PointData(3000, 0), "200+400", "100+300+300",
                          12.0, 120.0, StyleWithScale(50), "Q345");
    const DL_Attributes layer = test::TestLayer("钢束");

    const auto mainFirst = test::CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { grid.Draw(dxf, dw, layer); });
    ASSERT_EQ(mainFirst.size(), 3u);
    test::ExpectWrittenOutline(mainFirst[0], "钢束", grid.GetMainPlates()[0].GetOutline());
    test::ExpectWrittenOutline(mainFirst[1], "钢束", grid.GetMainPlates()[1].GetOutline());
    test::ExpectWrittenOutline(mainFirst[2], "钢束", grid.GetRotatedPlates()[0].GetOutline());

    // The same three plates in the other order: the vertical plate now comes before the horizontal
    // ones. Entity order in the drawing depends on which method is called.
    const auto rotatedFirst = test::CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { grid.DrawRotatedFirst(dxf, dw, layer); });
    ASSERT_EQ(rotatedFirst.size(), 3u);
    test::ExpectWrittenOutline(rotatedFirst[0], "钢束", grid.GetRotatedPlates()[0].GetOutline());
    test::ExpectWrittenOutline(rotatedFirst[1], "钢束", grid.GetMainPlates()[0].GetOutline());

    // EmptyDraw gets a real writer and still must write nothing, so the five entities all come
    // from DrawDimensions. Group code 8 is the DXF layer name, which shows that the layer passed
    // to the call is used.
    const auto dimensions = test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        grid.DrawDimensions(dxf, dw, test::TestLayer("标注"));
        grid.EmptyDraw(dxf, dw, layer);
    });
    ASSERT_EQ(dimensions.size(), 5u);
    for (const test::Record& d : dimensions) {
        EXPECT_EQ(d.type, "DIMENSION");
        EXPECT_EQ(d.Value(8), "标注");
    }

    // The capture's own writer is ignored and a null one is passed instead; each of the three
    // methods must then return without writing.
    const auto none = test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA*) {
        grid.Draw(dxf, nullptr, layer);
        grid.DrawRotatedFirst(dxf, nullptr, layer);
        grid.DrawDimensions(dxf, nullptr, layer);
    });
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace bridge::Tam
