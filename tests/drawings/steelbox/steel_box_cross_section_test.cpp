#include "drawings/steelbox/steel_box_cross_section.h"

#include "drawings/steelbox/steel_box_cross_section_fixture.h"
#include "members/steel_member_expectations.h"
#include "support/capture_stream.h"
#include "support/fixture_configuration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace bridge {
namespace {

constexpr double kTol = 1e-6;

class SteelBoxCrossSectionBuild : public ::testing::Test {
protected:
    void SetUp() override { test::InstallFixtureConfiguration(); }
};

void ExpectPoint(const DL_PointData& actual, double x, double y, const std::string& what) {
    EXPECT_NEAR(actual.x, x, kTol) << what;
    EXPECT_NEAR(actual.y, y, kTol) << what;
}

double MinX(const std::vector<DL_VertexData>& v) {
    return std::min_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.x < b.x; })->x;
}
double MaxX(const std::vector<DL_VertexData>& v) {
    return std::max_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.x < b.x; })->x;
}
double MinY(const std::vector<DL_VertexData>& v) {
    return std::min_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.y < b.y; })->y;
}

// Worked out from the girder's dimensions: the slopes 0.04 and −0.02 from P over 1500 + 2750
// and 2750 + 1500, the top plate 16 (D-D, B-B) or 20 (C-C, A-A) thick square to the slope, the
// left web 1700 − 0.04 × 2750 = 1590 deep, the crown's underside where the two lowered slope
// lines meet.
TEST_F(SteelBoxCrossSectionBuild, PointsOfEachSection) {
    const SteelBoxCrossSection c = test::BuildSections();
    EXPECT_DOUBLE_EQ(c.LeftWebHeight(), 1590.0);
    ASSERT_EQ(c.Points().size(), 4u);

    struct Expected {
        const char* name;
        size_t k;
        DL_PointData SectionPoints::*point;
        double x, y;
    };
    const Expected cases[] = {
        {"T1", 0, &SectionPoints::T1, 1500, 60},
        {"T2", 0, &SectionPoints::T2, 4250, 170},
        {"T3", 0, &SectionPoints::T3, 7000, 115},
        {"T4", 0, &SectionPoints::T4, 8500, 85},
        {"Q1", 0, &SectionPoints::Q1, 30, 1.2},
        {"Q2", 0, &SectionPoints::Q2, 8470, 85.6},
        {"U0", 0, &SectionPoints::U0, 0, -16.012794884},
        {"V1", 0, &SectionPoints::V1, 30, -14.812794884},
        {"V2", 0, &SectionPoints::V2, 8470, 69.59680032},
        {"U1", 0, &SectionPoints::U1, 1500, 43.987205116},
        {"U2", 0, &SectionPoints::U2, 4250.159920067, 153.993601919},
        {"U3", 0, &SectionPoints::U3, 7000, 98.99680032},
        {"F1", 0, &SectionPoints::F1, 1500, -1514},
        {"F2", 0, &SectionPoints::F2, 4250, -1514},
        {"F3", 0, &SectionPoints::F3, 7000, -1514},
        {"G1", 0, &SectionPoints::G1, 1500, -1530},
        {"G3", 0, &SectionPoints::G3, 7000, -1530},
        // C-C at (0, 6000): 20 thick plates.
        {"U1", 1, &SectionPoints::U1, 1500, 6039.984006395},
        {"U2", 1, &SectionPoints::U2, 4250.199900084, 6149.992002398},
        {"V2", 1, &SectionPoints::V2, 8470, 6065.5960004},
        {"F1", 1, &SectionPoints::F1, 1500, 4490},
        {"G2", 1, &SectionPoints::G2, 4250, 4470},
        // B-B at (15000, 6000), A-A at (15000, 0).
        {"U0", 2, &SectionPoints::U0, 15000, 5983.987205116},
        {"F3", 2, &SectionPoints::F3, 22000, 4486},
        {"T4", 3, &SectionPoints::T4, 23500, 85},
        {"U3", 3, &SectionPoints::U3, 22000, 94.9960004},
        {"F1", 3, &SectionPoints::F1, 16500, -1510},
    };
    for (const Expected& e : cases) {
        ExpectPoint(c.Points()[e.k].*e.point, e.x, e.y, std::string(e.name) + " of section " +
                                                            std::to_string(e.k));
    }
    const SectionPoints& p0 = c.Points()[0];
    EXPECT_NEAR(p0.leftClearHeight, 1557.987205116, kTol);
    EXPECT_NEAR(p0.centreClearHeight, 1667.993601919, kTol);
    EXPECT_NEAR(p0.rightClearHeight, 1612.99680032, kTol);
}

TEST_F(SteelBoxCrossSectionBuild, MemberCounts) {
    const SteelBoxCrossSection c = test::BuildSections();
    const struct {
        const char* name;
        size_t actual;
        size_t expected;
    } cases[] = {
        {"top plates", c.TopPlates().size(), 4},
        {"bottom plates", c.BottomPlates().size(), 4},
        {"left webs", c.LeftWebs().size(), 4},
        {"centre webs", c.CentreWebs().size(), 4},
        {"right webs", c.RightWebs().size(), 4},
        {"left outer plates", c.LeftOuterPlates().size(), 4},
        {"right outer plates", c.RightOuterPlates().size(), 4},
        {"left bracket plates", c.LeftBracketPlates().size(), 3},
        {"right bracket plates", c.RightBracketPlates().size(), 3},
        {"left brackets", c.LeftBrackets().size(), 3},
        {"right brackets", c.RightBrackets().size(), 3},
        {"left diaphragms", c.LeftDiaphragms().size(), 3},
        {"right diaphragms", c.RightDiaphragms().size(), 3},
        {"left web stiffeners", c.LeftWebStiffeners().size(), 1},
        {"centre web stiffeners", c.CentreWebStiffeners().size(), 1},
        {"right web stiffeners", c.RightWebStiffeners().size(), 1},
        {"ring plates", c.RingPlates().size(), 4},
        {"opening groups", c.OpeningGroups().size(), 4},
        {"grids", c.GridGroups().size(), 2},
        {"dimensions", c.Dimensions().size(), 80},
        {"slope labels", c.SlopeLabels().size(), 8},
        {"titles", c.Titles().size(), 4},
        {"leader labels", c.LeaderLabels().size(), 2},
        {"callouts", c.Callouts().size(), 1},
        {"notes", c.Notes().size(), 1},
    };
    for (const auto& e : cases) EXPECT_EQ(e.actual, e.expected) << e.name;
}

// Each row list holds one row per section: C-C has none at all, D-D none on its webs. The
// table gives the first and last profile of B-B: along the plates at the running sums (y on
// the slope), down the webs from the upper surface's level beside the web's middle, each turned
// by the slope.
TEST_F(SteelBoxCrossSectionBuild, StiffenerRows) {
    const SteelBoxCrossSection c = test::BuildSections();
    const double left = 2.2906100426385296;    // atan 0.04 in degrees
    const double right = -1.1457628381751035;  // atan −0.02
    struct Row {
        const char* name;
        const SectionRows& rows;
        size_t countD;  // D-D
        size_t countB;  // B-B and A-A
        double firstX, firstY, lastX, lastY, angle;
    };
    const Row rows[] = {
        {"left cantilever flats", c.LeftCantileverFlatRows(), 1, 1, 15300, 5995.987205116, 15300,
         5995.987205116, 180 + left},
        {"left cantilever bulbs", c.LeftCantileverBulbRows(), 3, 3, 15600, 6007.987205116, 16200,
         6031.987205116, left},
        {"right cantilever bulbs", c.RightCantileverBulbRows(), 3, 3, 22300, 6092.99680032, 22900,
         6080.99680032, right},
        {"right cantilever flats", c.RightCantileverFlatRows(), 1, 1, 23200, 6074.99680032, 23200,
         6074.99680032, 180 + right},
        {"top left", c.TopLeftRows(), 8, 8, 16825, 6056.987205116, 18925, 6140.987205116, left},
        {"top right", c.TopRightRows(), 8, 8, 19575.159920067, 6147.493601919, 21675.159920067,
         6105.493601919, right},
        {"bottom left", c.BottomLeftRows(), 8, 8, 16825, 4486, 18925, 4486, 0},
        {"bottom right", c.BottomRightRows(), 8, 8, 19575, 4486, 21675, 4486, 0},
        {"left web", c.LeftWebRows(), 0, 2, 16508, 5460, 16508, 4860, -90},
        {"centre web", c.CentreWebRows(), 0, 2, 19242, 5570, 19242, 4970, 90},
        {"right web", c.RightWebRows(), 0, 2, 21992, 5515, 21992, 4915, 90},
    };
    for (const Row& r : rows) {
        ASSERT_EQ(r.rows.size(), 4u) << r.name;
        EXPECT_EQ(r.rows[0].size(), r.countD) << r.name;
        EXPECT_TRUE(r.rows[1].empty()) << r.name;
        EXPECT_EQ(r.rows[3].size(), r.countB) << r.name;
        const std::vector<Tam::BaseSteel>& b = r.rows[2];
        ASSERT_EQ(b.size(), r.countB) << r.name;
        ExpectPoint(b.front().GetInsertion(), r.firstX, r.firstY, std::string(r.name) + " first");
        ExpectPoint(b.back().GetInsertion(), r.lastX, r.lastY, std::string(r.name) + " last");
        EXPECT_NEAR(b.front().GetAngle(), r.angle, 1e-9) << r.name;
    }
}

// The plates of D-D: the bottom plate 50 beyond both outer webs' centre lines (5600 wide),
// webs down to the bottom plate's upper face, closing plates 10 wide and 295 deep under V1, V2.
TEST_F(SteelBoxCrossSectionBuild, PlatesOfTheFirstSection) {
    const SteelBoxCrossSection c = test::BuildSections();
    ExpectPoint(c.TopPlates()[0].GetOutline().front(), 0, 0, "top plate");
    const std::vector<DL_VertexData> bottom = c.BottomPlates()[0].GetOutline();
    EXPECT_NEAR(MinX(bottom), 1450, kTol);
    EXPECT_NEAR(MaxX(bottom), 7050, kTol);
    EXPECT_NEAR(MinY(bottom), -1530, kTol);
    for (const auto* web : {&c.LeftWebs()[0], &c.CentreWebs()[0], &c.RightWebs()[0]}) {
        EXPECT_NEAR(MinY(web->GetOutline()), -1514, kTol);
    }
    const std::vector<DL_VertexData> outer = c.LeftOuterPlates()[0].GetOutline();
    EXPECT_NEAR(MinX(outer), 25, kTol);
    EXPECT_NEAR(MaxX(outer), 35, kTol);
    EXPECT_NEAR(MinY(outer), -14.812794884 - 295, kTol);
    EXPECT_NEAR(MaxX(c.RightOuterPlates()[0].GetOutline()), 8475, kTol);

    // The bracket bottom plates start under Q1 (half the closing plate in, the tip depth down)
    // and under T3 (half the web in, the web depth down); C-C is the first with them.
    ExpectPoint(c.LeftBracketPlates()[0].GetReference(), 35, 6001.2 - 295, "left bracket plate");
    ExpectPoint(c.RightBracketPlates()[0].GetReference(), 7008, 6115 - 600, "right bracket plate");
}

// The web stiffeners of D-D on the inner faces, their feet 50 above the bottom plate; the
// callout circles the left one's chamfer: from (1508 + 100, −1464) to (1508 + 160, −1214).
TEST_F(SteelBoxCrossSectionBuild, WebStiffenersAndTheirCallout) {
    const SteelBoxCrossSection c = test::BuildSections();
    EXPECT_TRUE(c.LeftWebStiffeners()[0].IsOnRight());
    EXPECT_FALSE(c.CentreWebStiffeners()[0].IsOnRight());
    EXPECT_FALSE(c.RightWebStiffeners()[0].IsOnRight());
    for (const auto* s :
         {&c.LeftWebStiffeners()[0], &c.CentreWebStiffeners()[0], &c.RightWebStiffeners()[0]}) {
        EXPECT_NEAR(MinY(s->GetOutline()), -1464, kTol);
    }
    EXPECT_LT(MaxX(c.CentreWebStiffeners()[0].GetOutline()), 4250);
    EXPECT_LT(MaxX(c.RightWebStiffeners()[0].GetOutline()), 7000);

    const CircleCallout& callout = c.Callouts()[0];
    ExpectPoint(callout.Circle().GetCentre(), 1638, -1339, "callout centre");
    EXPECT_NEAR(callout.Circle().GetRadius(), 128.5496013218244, kTol);
    EXPECT_EQ(callout.Label().Bubble().Text().Text(), "C大样");
}

// Brackets from the closing plate (V1, Q1) to the web (U1, T1) and from the web (U3, T3) to
// the closing plate (V2, Q2); the diaphragms between the webs' underside points and the bottom
// plate's upper face; openings 1150 right of and 440 above G1 and G2 on B-B and A-A only.
TEST_F(SteelBoxCrossSectionBuild, BracketsDiaphragmsAndOpenings) {
    const SteelBoxCrossSection c = test::BuildSections();
    const Tam::DiaphragmPlate& lb = c.LeftBrackets()[0];
    ExpectPoint(lb.GetTopLeft(), 30, 5981.184006395, "left bracket C0 = V1 of C-C");
    ExpectPoint(lb.GetTopRight(), 1500, 6039.984006395, "left bracket C1 = U1");
    const Tam::DiaphragmPlate& rb = c.RightBrackets()[0];
    ExpectPoint(rb.GetTopLeft(), 7000, 6094.9960004, "right bracket C0 = U3");
    ExpectPoint(rb.GetTopRight(), 8470, 6065.5960004, "right bracket C1 = V2");

    const Tam::DiaphragmPlate& ld = c.LeftDiaphragms()[0];
    ExpectPoint(ld.GetTopLeft(), 1500, 6039.984006395, "left diaphragm U1");
    ExpectPoint(ld.GetTopRight(), 4250.199900084, 6149.992002398, "left diaphragm U2");
    ExpectPoint(ld.GetBottomRight(), 4250, 4490, "left diaphragm F2");
    ExpectPoint(ld.GetBottomLeft(), 1500, 4490, "left diaphragm F1");
    const Tam::DiaphragmPlate& rd = c.RightDiaphragms()[0];
    ExpectPoint(rd.GetTopRight(), 7000, 6094.9960004, "right diaphragm U3");
    ExpectPoint(rd.GetBottomRight(), 7000, 4490, "right diaphragm F3");

    EXPECT_FALSE(ld.HasOpening());
    EXPECT_FALSE(rd.HasOpening());
    for (const auto* list : {&c.LeftDiaphragms(), &c.RightDiaphragms()}) {
        EXPECT_TRUE((*list)[1].HasOpening());
        EXPECT_TRUE((*list)[2].HasOpening());
    }

    // Rings and opening groups, left half then right, B-B then A-A.
    const double corners[][2] = {{17650, 4910}, {20400, 4910}, {17650, -1090}, {20400, -1090}};
    for (size_t i = 0; i < 4; ++i) {
        const std::string what = "opening " + std::to_string(i);
        ExpectPoint(c.RingPlates()[i].GetReference(), corners[i][0], corners[i][1], what);
        EXPECT_DOUBLE_EQ(c.RingPlates()[i].GetLength(), 250.0) << what;
        // The plates 815 wide on both sides of the 620 wide opening, 850 above the lower face.
        const std::vector<Tam::SteelPlatePro>& plates = c.OpeningGroups()[i].GetMainPlates();
        ASSERT_EQ(plates.size(), 2u) << what;
        ExpectPoint(plates[0].GetReference(), corners[i][0] - 815, corners[i][1] + 410, what);
        ExpectPoint(plates[1].GetReference(), corners[i][0] + 620, corners[i][1] + 410, what);
        EXPECT_EQ(c.OpeningGroups()[i].GetRotatedPlates().size(), 4u) << what;
    }
}

// Where the first cut-out vertex of a row's first profile stands in an outline; npos if not.
size_t CutOutIndex(const std::vector<DL_VertexData>& outline,
                   const std::vector<Tam::BaseSteel>& row) {
    const DL_VertexData first = row.front().GetCutOutOutline().front();
    for (size_t i = 0; i < outline.size(); ++i) {
        if (std::fabs(outline[i].x - first.x) < kTol && std::fabs(outline[i].y - first.y) < kTol) {
            return i;
        }
    }
    return std::string::npos;
}

// The brackets and diaphragms of B-B are notched for B-B's own rows. A bracket's top edge runs
// from V8 to V1 through the cut-outs in the order the profiles stand along it: the left one's
// (V8 at the tip) the flat bar 300 from the tip, then the bulbs at 600, 900 and 1200; the
// right one's (V8 at the web) the bulbs 300, 600 and 900 from the web, then the flat bar at
// 1200, near the tip. Each half of the diaphragm takes the rows around it, and the right half
// none of the centre web's.
TEST_F(SteelBoxCrossSectionBuild, BracketsAndDiaphragmsAreNotchedForTheirRows) {
    const SteelBoxCrossSection c = test::BuildSections();
    const size_t k = 2;  // B-B, the second entry of the bracket and diaphragm lists
    const std::vector<Tam::BaseSteel>& leftFlats = c.LeftCantileverFlatRows()[k];
    const std::vector<Tam::BaseSteel>& leftBulbs = c.LeftCantileverBulbRows()[k];
    const std::vector<Tam::BaseSteel>& rightFlats = c.RightCantileverFlatRows()[k];
    const std::vector<Tam::BaseSteel>& rightBulbs = c.RightCantileverBulbRows()[k];
    ASSERT_EQ(leftFlats.size(), 1u);
    ASSERT_EQ(leftBulbs.size(), 3u);
    ASSERT_EQ(rightFlats.size(), 1u);
    ASSERT_EQ(rightBulbs.size(), 3u);
    // B-B's tip lies at x = 15000 + 30 on the left, its right web at 15000 + 7000.
    EXPECT_NEAR(leftFlats[0].GetInsertion().x, 15000 + 300, kTol);
    EXPECT_NEAR(rightFlats[0].GetInsertion().x, 22000 + 1200, kTol);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(leftBulbs[i].GetInsertion().x, 15000 + 600 + 300.0 * i, kTol);
        EXPECT_NEAR(rightBulbs[i].GetInsertion().x, 22000 + 300 + 300.0 * i, kTol);
    }
    struct Bracket {
        const char* name;
        const Tam::DiaphragmPlate& plate;
        std::vector<const Tam::BaseSteel*> alongTheTopEdge;
    };
    const Bracket brackets[] = {
        {"left", c.LeftBrackets()[1], {&leftFlats[0], &leftBulbs[0], &leftBulbs[1], &leftBulbs[2]}},
        {"right", c.RightBrackets()[1],
         {&rightBulbs[0], &rightBulbs[1], &rightBulbs[2], &rightFlats[0]}},
    };
    for (const Bracket& b : brackets) {
        const std::vector<DL_VertexData> outline = b.plate.GetPlate().GetOutline();
        std::vector<DL_VertexData> expected(outline.begin(), outline.begin() + 8);
        for (const Tam::BaseSteel* profile : b.alongTheTopEdge) {
            const std::vector<DL_VertexData> cutOut = profile->GetCutOutOutline();
            expected.insert(expected.end(), cutOut.begin(), cutOut.end());
        }
        SCOPED_TRACE(b.name);
        test::ExpectSameVertices(outline, expected);
    }
    // Every bracket of the sheet is a simple polygon: no edge runs back over another.
    for (const auto* list : {&c.LeftBrackets(), &c.RightBrackets()}) {
        for (size_t i = 0; i < list->size(); ++i) {
            EXPECT_EQ(test::FirstSelfContact((*list)[i].GetPlate().GetOutline()), "")
                << (list == &c.LeftBrackets() ? "left" : "right") << " bracket " << i;
        }
    }

    const std::vector<DL_VertexData> left = c.LeftDiaphragms()[1].GetPlate().GetOutline();
    const std::vector<DL_VertexData> right = c.RightDiaphragms()[1].GetPlate().GetOutline();
    for (const SectionRows* rows : {&c.TopLeftRows(), &c.BottomLeftRows(), &c.LeftWebRows(),
                                    &c.CentreWebRows()}) {
        EXPECT_NE(CutOutIndex(left, (*rows)[k]), std::string::npos);
        EXPECT_EQ(CutOutIndex(right, (*rows)[k]), std::string::npos);
    }
    for (const SectionRows* rows : {&c.TopRightRows(), &c.BottomRightRows(), &c.RightWebRows()}) {
        EXPECT_NE(CutOutIndex(right, (*rows)[k]), std::string::npos);
        EXPECT_EQ(CutOutIndex(left, (*rows)[k]), std::string::npos);
    }
    // A-A's diaphragm takes A-A's rows, not B-B's.
    EXPECT_EQ(CutOutIndex(c.LeftDiaphragms()[2].GetPlate().GetOutline(), c.TopLeftRows()[k]),
              std::string::npos);
}

// On C-C, one grid per half: plates 400 and 1250 above G1 (G2), from 250 past the web to 250
// short of the next one, three vertical plates between them, a chain of seven dimensions.
TEST_F(SteelBoxCrossSectionBuild, PlateGridsOnTheFullDiaphragms) {
    const SteelBoxCrossSection c = test::BuildSections();
    const double lefts[] = {1750, 4500};
    for (size_t i = 0; i < 2; ++i) {
        const Tam::PlateGroup& grid = c.GridGroups()[i];
        ASSERT_EQ(grid.GetMainPlates().size(), 2u);
        ExpectPoint(grid.GetMainPlates()[0].GetReference(), lefts[i], 4870, "grid lower plate");
        ExpectPoint(grid.GetMainPlates()[1].GetReference(), lefts[i], 5720, "grid upper plate");
        EXPECT_NEAR(MaxX(grid.GetMainPlates()[0].GetOutline()), lefts[i] + 2250, kTol);
        EXPECT_EQ(grid.GetRotatedPlates().size(), 3u);
        EXPECT_EQ(grid.GetDimensions().size(), 7u);
    }
}

// The twenty dimensions of D-D at s = 13. Where the dimension line stands (the definition
// point's y for horizontal ones, x for vertical ones): over the top plate the chains line up
// 10 s and 5 s over the crown (y 170), the total 15 s over T4 plus the rise to the crown.
TEST_F(SteelBoxCrossSectionBuild, DimensionsOfTheFirstSection) {
    const SteelBoxCrossSection c = test::BuildSections();
    const std::string spans = "5×300";
    const std::string halves = "325+7×300+325";
    const std::string measured = halves + "=<>";
    struct Expected {
        double x1, y1, x2, y2;
        int code;
        double line;
        std::string text;
    };
    const Expected table[20] = {
        {0, 0, 8500, 85, kDimensionAbove, 450, ""},
        {0, 0, 1500, 60, kDimensionAbove, 300, ""},
        {1500, 60, 4250, 170, kDimensionAbove, 300, ""},
        {4250, 170, 7000, 115, kDimensionAbove, 300, ""},
        {7000, 115, 8500, 85, kDimensionAbove, 300, ""},
        {0, 0, 1500, 60, kDimensionAbove, 235, spans},
        {1500, 60, 4250, 170, kDimensionAbove, 235, halves},
        {4250, 170, 7000, 115, kDimensionAbove, 235, halves},
        {7000, 115, 8500, 85, kDimensionAbove, 235, spans},
        {1450, -1530, 1500, -1530, kDimensionBelow, -1595, ""},
        {1500, -1530, 4250, -1530, kDimensionBelow, -1595, measured},
        {4250, -1530, 7000, -1530, kDimensionBelow, -1595, measured},
        {7000, -1530, 7050, -1530, kDimensionBelow, -1595, ""},
        {1450, -1530, 7050, -1530, kDimensionBelow, -1660, ""},
        {0, -295, 0, 0, kDimensionLeft, -65, ""},
        {1500, -1530, 1500, -1514, kDimensionLeft, -130, ""},
        {1500, -1514, 1500, 43.987205116, kDimensionLeft, -130, ""},
        {1500, 43.987205116, 1500, 60, kDimensionLeft, -130, ""},
        {1500, -1530, 1500, 60, kDimensionLeft, -195, ""},
        {8500, -210, 8500, 85, kDimensionRight, 8565, ""},
    };
    for (size_t i = 0; i < 20; ++i) {
        const Expected& e = table[i];
        const LinearDimension& d = c.Dimensions()[i];
        const std::string what = "dimension " + std::to_string(i + 1);
        ExpectPoint(d.FirstPoint(), e.x1, e.y1, what);
        ExpectPoint(d.SecondPoint(), e.x2, e.y2, what);
        EXPECT_EQ(d.Code(), e.code) << what;
        EXPECT_EQ(d.DimensionRecord().text, e.text) << what;
        const DL_PointData& definition = d.DimensionRecord().definitionPoint;
        const bool horizontal = e.code == kDimensionAbove || e.code == kDimensionBelow;
        EXPECT_NEAR(horizontal ? definition.y : definition.x, e.line, kTol) << what;
    }
    // Section by section: the 21st is the total width of C-C, over its own top plate.
    EXPECT_NEAR(c.Dimensions()[20].FirstPoint().y, 6000, kTol);
    EXPECT_NEAR(c.Dimensions()[60].FirstPoint().x, 15000, kTol);
}

// Each section's slope labels stand one s over the middle of the underside of each slope.
TEST_F(SteelBoxCrossSectionBuild, SlopeLabelsTitlesLeaderLabelsAndNotes) {
    const SteelBoxCrossSection c = test::BuildSections();
    const double s = test::kSectionScale;
    ExpectPoint(c.SlopeLabels()[0].BasePoint(), 2875.0799600335, 98.9904035175 + s, "left slope");
    ExpectPoint(c.SlopeLabels()[1].BasePoint(), 5625.0799600335, 126.4952011195 + s, "right slope");
    // Each arrow lies beside its base point on the side of its slope and points downhill:
    // towards the left edge on the left, towards the right edge on the right.
    for (size_t i = 0; i < c.SlopeLabels().size(); ++i) {
        const SlopeLabel& label = c.SlopeLabels()[i];
        const bool left = i % 2 == 0;
        EXPECT_EQ(label.Text().Text(), left ? "4.00%" : "2.00%") << i;
        const std::vector<DL_VertexData>& arrow = label.Arrow().Outline();
        ASSERT_FALSE(arrow.empty()) << i;
        double middle = 0.0;
        for (const DL_VertexData& v : arrow) middle += v.x / static_cast<double>(arrow.size());
        EXPECT_EQ(middle < label.BasePoint().x, left) << i;
        EXPECT_EQ(label.Arrow().Tip().x < middle, left) << i;
    }
    EXPECT_NEAR(c.SlopeLabels()[6].BasePoint().y, (39.984006395 + 149.992002398) / 2 + s, kTol);

    // Titles centred over the crown's underside, 25 s above it.
    const char* names[] = {"D-D横断面", "C-C横断面", "B-B横断面", "A-A横断面"};
    const double crowns[][2] = {{4250.159920067, 153.993601919},
                                {4250.199900084, 6149.992002398},
                                {19250.159920067, 6153.993601919},
                                {19250.199900084, 149.992002398}};
    for (size_t k = 0; k < 4; ++k) {
        const ViewTitle& title = c.Titles()[k];
        EXPECT_EQ(title.Title().Text(), names[k]);
        EXPECT_TRUE(title.ShowsScale());
        EXPECT_EQ(title.ScaleText().Text(), "1:13");
        const LineData& underline = title.FirstUnderline();
        EXPECT_NEAR((underline.GetStartPoint().x + underline.GetEndPoint().x) / 2, crowns[k][0],
                    kTol)
            << names[k];
        EXPECT_NEAR(title.Title().InsertionPoint().y, crowns[k][1] + 25 * s, kTol) << names[k];
    }

    // The "P" labels 0.8 × 295 below V1 and V2 of D-D, leaders going out and down.
    const Tam::Label_Sample& left = c.LeaderLabels()[0];
    const Tam::Label_Sample& right = c.LeaderLabels()[1];
    ExpectPoint(left.BasePoint(), 30, -14.812794884 - 236, "left P");
    ExpectPoint(right.BasePoint(), 8470, 69.59680032 - 236, "right P");
    EXPECT_EQ(left.Bubble().Text().Text(), "P");
    EXPECT_FALSE(left.Bubble().DrawsCircle());
    EXPECT_GT(left.Leader()[1].x, left.BasePoint().x);
    EXPECT_LT(left.Leader()[1].y, left.BasePoint().y);
    EXPECT_LT(right.Leader()[1].x, right.BasePoint().x);
    EXPECT_LT(right.Leader()[1].y, right.BasePoint().y);

    // The notes one girder height below F1 of D-D.
    ExpectPoint(c.Notes()[0].Position(), 1500, -1514 - 1700, "notes");
    ASSERT_EQ(c.NoteLines().size(), 2u);
    EXPECT_EQ(c.NoteLines()[0], "1.本图尺寸以毫米计。");
    EXPECT_EQ(c.NoteLines()[1].substr(0, 2), "2.");
}

// ---- the spacing completers ----

// Each completer lists the spacings and the gap left to the web or edge, the sum taken as a
// whole number after every addition. "×" is the GBK multiplication sign A1 C1.
TEST_F(SteelBoxCrossSectionBuild, SpacingCompleters) {
    ASSERT_EQ(std::string("×"), "\xA1\xC1");
    struct Case {
        const char* name;
        StiffenerSpacing index;
        const char* notation;
        std::string t1, t2, t3, t4, t5, t6;
    };
    const std::string half = "325+7×300+325";
    const Case cases[] = {
        {"defaults", kTopLeftBulbs, "325+7*300", "5×300", half, half, "5×300", half + "=<>",
         half + "=<>"},
        // 3000 is past the half box of 2750: the last gap is negative and written as it is.
        {"overfull half", kTopLeftBulbs, "10*300", "5×300", "10×300+-250", half, "5×300",
         half + "=<>", half + "=<>"},
        // 0 + 0.6 and 0 + 0.6 both truncate to 0: the whole half box remains.
        {"truncated sum", kBottomRightFlats, "0.6+0.6", "5×300", half, half, "5×300",
         half + "=<>", "2×0.6+2750=<>"},
        // 600 + 300.7 → 900, + 300.7 → 1200: 300 remain to the left web (not 298.6), and the
        // first bulb stands 600 − 300 beyond the flat bar.
        {"truncated cantilever", kLeftCantileverBulbs, "600+2*300.7", "2×300+2×300.7+300", half,
         half, "5×300", half + "=<>", half + "=<>"},
        {"right cantilever", kRightCantileverFlats, "1000", "5×300", half, half,
         "3×300+100+500", half + "=<>", half + "=<>"},
    };
    for (const Case& e : cases) {
        SteelBoxInput input(test::SheetOrigins());
        input.stiffeners.spacings[e.index] = e.notation;
        const SteelBoxCrossSection c = test::BuildSections(input);
        EXPECT_EQ(c.PairedSpacingText(), e.t1) << e.name;
        EXPECT_EQ(c.HalfSpacingText(), e.t2) << e.name;
        EXPECT_EQ(c.HalfSpacingText2(), e.t3) << e.name;
        EXPECT_EQ(c.PairedSpacingText2(), e.t4) << e.name;
        EXPECT_EQ(c.HalfSpacingDimText(), e.t5) << e.name;
        EXPECT_EQ(c.HalfSpacingDimText2(), e.t6) << e.name;
    }
}

// ---- inputs the sections cannot be built from ----

TEST_F(SteelBoxCrossSectionBuild, IncompleteInputGivesNoSections) {
    struct Case {
        const char* name;
        size_t origins;
        size_t topValues;
        size_t bottomValues;
        size_t styles;
        const char* message;
    };
    const Case cases[] = {
        {"three origins", 3, 2, 2, 4, "fewer than four section origins"},
        {"no origin", 0, 2, 2, 4, "fewer than four section origins"},
        {"one top thickness", 4, 1, 2, 4, "fewer than two top plate thicknesses"},
        {"no bottom thickness", 4, 2, 0, 4, "fewer than two bottom plate thicknesses"},
        {"one text style", 4, 2, 2, 1, "fewer than two text styles"},
    };
    for (const Case& e : cases) {
        SteelBoxInput input(test::SheetOrigins());
        input.sectionOrigins.resize(e.origins);
        input.thicknesses.topThicknesses.resize(e.topValues);
        input.thicknesses.bottomThicknesses.resize(e.bottomValues);
        std::vector<DL_StyleData> styles = test::SectionStyles();
        styles.erase(styles.begin() + static_cast<long>(e.styles), styles.end());
        test::CaptureStream err(std::cerr);
        const SteelBoxCrossSection c =
            test::BuildSections(input, Globals().dimStyles.Dim50, styles);
        EXPECT_NE(err.Text().find(std::string(e.message) + ": nothing is drawn"), std::string::npos)
            << e.name;
        EXPECT_TRUE(c.Points().empty() && c.TopPlates().empty() && c.Dimensions().empty() &&
                    c.Titles().empty() && c.Notes().empty() && c.Callouts().empty() &&
                    c.LeftDiaphragms().empty() && c.RingPlates().empty())
            << e.name;
    }
}

// Origins beyond the fourth are not read.
TEST_F(SteelBoxCrossSectionBuild, FifthOriginIsNotRead) {
    SteelBoxInput input(test::SheetOrigins());
    input.sectionOrigins.emplace_back(30000, 0, 0, 0);
    const SteelBoxCrossSection c = test::BuildSections(input);
    EXPECT_EQ(c.Points().size(), 4u);
    EXPECT_EQ(c.Titles().size(), 4u);
    EXPECT_EQ(c.Dimensions().size(), 80u);
}

}  // namespace
}  // namespace bridge
