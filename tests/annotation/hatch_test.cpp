/*
 * Checks arrowheads, rows of arrowheads and hatches on two levels: the geometry the objects hold
 * in memory, and the DXF groups they write. For the second level a lambda draws into
 * CaptureEntities, which hands back one Record per entity. Tests then compare the entity types,
 * the order of group codes through CodesFrom, and single values picked by code and occurrence. An
 * arrowhead carries its own solid Hatch, so the loop layout checked for hatches also governs what
 * an arrowhead writes. Objects that were never built, have no boundary or hold a non-finite
 * coordinate must write no entity at all.
 */
#include "annotation/hatch.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/text_dxf_capture.h"
#include "geometry/plane_geometry.h"

namespace bridge {
namespace {

using test::CaptureEntities;
using test::EntityTypes;
using test::Record;
using test::TestLayer;

constexpr double kTol = 1e-9;
// Half the back edge of an arrow of size 1: 1.5 × tan 9°.
constexpr double kHalfBack = 0.23757666048680443;

// Compares x and y only; z is ignored. A failure is reported at the lines in here, not at the
// caller's, so `what` has to identify the case and the point.
void ExpectPoint(const DL_PointData& p, double x, double y, const std::string& what) {
    EXPECT_NEAR(p.x, x, 1e-6) << what;
    EXPECT_NEAR(p.y, y, 1e-6) << what;
}

// The codes of an entity from the first group with `from` on.
std::vector<int> CodesFrom(const Record& entity, int from) {
    // Kept in a local so that the begin and end iterators used below belong to the same vector.
    const std::vector<int> codes = entity.Codes();
    for (size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] == from) return std::vector<int>(codes.begin() + i, codes.end());
    }
    // A missing code gives an empty list, so a comparison with the expected sequence fails in the
    // ordinary way and shows both lists.
    return {};
}

// ---- Arrowhead geometry ----

struct ArrowCase {
    const char* name;
    DL_PointData tip;
    // The angle is in degrees and gives the direction the arrow points; the tail runs the opposite
    // way for size × tailFactor. At 225° with size 2 and factor 3 it is 6 long and ends up and to
    // the right of the tip.
    double angle, size, tailFactor;
    // cornerA is to the left of the pointing direction and cornerB to the right: at 0° A has the
    // larger y, at 90° the smaller x. With a tail factor of 0, tailEnd equals the tip.
    DL_PointData cornerA, cornerB, tailEnd;
};

TEST(ArrowheadTest, CornersAndTailEnd) {
    const ArrowCase cases[] = {
        // Pointing along +x: the back edge 1.5 × size behind the tip, the tail to its middle.
        {"along +x", {0, 0}, 0.0, 10.0, 1.5, {-15, 10 * kHalfBack}, {-15, -10 * kHalfBack},
         {-15, 0}},
        // Pointing up: both corners below the tip, mirror images about its vertical.
        {"along +y", {5, 5}, 90.0, 1.0, 0.0, {5 - kHalfBack, 3.5}, {5 + kHalfBack, 3.5}, {5, 5}},
        // Pointing down-left, tail 3 sizes long (corners worked out in Python).
        {"along 225", {0, 0}, 225.0, 2.0, 3.0, {2.45730447892339, 1.785336208195895},
         {1.7853362081958957, 2.457304478923389}, {6 * std::cos(kPi / 4), 6 * std::sin(kPi / 4)}},
    };
    for (const ArrowCase& c : cases) {
        const Arrowhead arrow(c.tip, c.angle, c.size, c.tailFactor);
        // An ASSERT, because the next lines index the outline up to 2. The order tip, A, B is part
        // of what is checked, as the hatch vertices are written in the same order.
        ASSERT_EQ(arrow.Outline().size(), 3u) << c.name;
        ExpectPoint(arrow.Outline()[0], c.tip.x, c.tip.y, std::string(c.name) + " tip");
        ExpectPoint(arrow.Outline()[1], c.cornerA.x, c.cornerA.y, std::string(c.name) + " A");
        ExpectPoint(arrow.Outline()[2], c.cornerB.x, c.cornerB.y, std::string(c.name) + " B");
        for (const DL_VertexData& v : arrow.Outline()) EXPECT_EQ(v.bulge, 0.0) << c.name;
        ExpectPoint(arrow.TailEnd(), c.tailEnd.x, c.tailEnd.y, std::string(c.name) + " tail");
        ExpectPoint(arrow.TailLine().GetStartPoint(), c.tip.x, c.tip.y, c.name);
        // The tail line starts at the tip, not at the back edge, so its first part runs through
        // the filled triangle.
        ExpectPoint(arrow.TailLine().GetEndPoint(), c.tailEnd.x, c.tailEnd.y, c.name);
        // The fill is the solid hatch of the outline.
        EXPECT_EQ(arrow.Fill().LoopCount(), 1) << c.name;
        // The fill must carry the exact pattern name that makes a hatch solid; otherwise pattern
        // line data would follow the loop.
        EXPECT_TRUE(arrow.Fill().Data().solid) << c.name;
        EXPECT_EQ(arrow.Fill().FirstEdge().polylineVertices.size(), 3u) << c.name;
    }
}

// Every argument of Set differs from the constructor's, so a leftover value would show. Pointing
// along 180° turns left and right around: corner A now has the negative y, and the back edge is at
// 100 + 1.5. The tail ends at 100 + 2 × 1.
TEST(ArrowheadTest, SetReplacesEverythingAndRebuilds) {
    Arrowhead arrow(DL_PointData(0, 0), 0.0, 10.0, 1.5);
    arrow.Set(DL_PointData(100, 0), 180.0, 1.0, 2.0);
    ExpectPoint(arrow.Outline()[0], 100, 0, "tip");
    ExpectPoint(arrow.Outline()[1], 101.5, -kHalfBack, "A");
    ExpectPoint(arrow.TailEnd(), 102, 0, "tail");
    EXPECT_DOUBLE_EQ(arrow.TailLength(), 2.0);

    // A moved tip shows only after Rebuild.
    arrow.MoveTip(DL_PointData(0, 1), 10.0);
    ExpectPoint(arrow.Outline()[0], 100, 0, "before rebuild");
    arrow.Rebuild();
    ExpectPoint(arrow.Outline()[0], 100, 10, "after rebuild");
    ExpectPoint(arrow.TailEnd(), 102, 10, "tail after rebuild");
}

TEST(ArrowheadTest, TailGivenAsLengthStaysFiniteAtSizeZero) {
    // A drawing scale of 0 gives arrow size 0: the tail keeps its length, the triangle
    // collapses onto the tip, and nothing divides by the size.
    const Arrowhead arrow = Arrowhead::WithTailLength(DL_PointData(1, 2), 270.0, 0.0, 100.0);
    EXPECT_TRUE(arrow.HasTail());
    ExpectPoint(arrow.TailEnd(), 1, 102, "tail");
    for (const DL_VertexData& v : arrow.Outline()) ExpectPoint(v, 1, 2, "collapsed corner");

    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { arrow.Draw(dxf, dw, TestLayer("标注")); });
    // The collapsed triangle is still written as a HATCH, so the number of entities does not
    // depend on the drawing scale.
    ASSERT_EQ(EntityTypes(entities), (std::vector<std::string>{"LINE", "HATCH"}));
    EXPECT_NEAR(entities[0].Real(21), 102.0, kTol);
    for (const Record& e : entities) {
        // Searches the text of every group, strings included, so a layer name containing "nan" or
        // "inf" would also fail here.
        for (const test::Group& g : e.groups) {
            EXPECT_EQ(g.value.find("nan"), std::string::npos) << g.code;
            EXPECT_EQ(g.value.find("inf"), std::string::npos) << g.code;
        }
    }
}

TEST(ArrowheadTest, DrawWritesTailLineThenSolidHatch) {
    const Arrowhead arrow(DL_PointData(0, 0), 0.0, 10.0, 1.5);
    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { arrow.Draw(dxf, dw, TestLayer("标注")); });
    // The line comes before the hatch; the indexes 0 and 1 used below rely on that order.
    ASSERT_EQ(EntityTypes(entities), (std::vector<std::string>{"LINE", "HATCH"}));

    const Record& line = entities[0];
    EXPECT_EQ(line.Value(8), "标注");
    EXPECT_NEAR(line.Real(10), 0.0, kTol);
    EXPECT_NEAR(line.Real(11), -15.0, kTol);
    EXPECT_NEAR(line.Real(21), 0.0, kTol);

    const Record& hatch = entities[1];
    EXPECT_EQ(hatch.Value(8), "标注");
    EXPECT_EQ(hatch.Value(2), "SOLID");
    EXPECT_EQ(hatch.Int(70), 1);
    // One polyline loop of three vertices, then the solid pattern part.
    EXPECT_EQ(CodesFrom(hatch, 91),
              (std::vector<int>{91, 92, 72, 73, 93, 10, 20, 42, 10, 20, 42, 10, 20, 42, 97, 75,
                                76, 47, 98, 1001, 1010, 1020, 1030}));
    EXPECT_EQ(hatch.Int(91), 1);
    // The path type is a sum of DXF bits: 1 external, 2 polyline, 4 derived. The polyline bit
    // decides how a reader takes the groups that follow, here bulge flag, closed flag and vertex
    // count instead of a list of edges.
    EXPECT_EQ(hatch.Int(92), 7);
    EXPECT_EQ(hatch.Int(93), 3);
    // The vertices after the head's 10/20/30 (the elevation point).
    EXPECT_NEAR(hatch.Real(10, 1), 0.0, kTol);
    // The second argument is the zero-based occurrence of the code. Occurrence 0 is the elevation
    // point, so 1 is the tip, 2 corner A and 3 corner B, at 10 × 1.5 behind and 10 × 0.2376 to
    // either side.
    EXPECT_NEAR(hatch.Real(10, 2), -15.0, 1e-6);
    EXPECT_NEAR(hatch.Real(20, 2), 2.375766604868044, 1e-6);
    EXPECT_NEAR(hatch.Real(10, 3), -15.0, 1e-6);
    EXPECT_NEAR(hatch.Real(20, 3), -2.375766604868044, 1e-6);
    EXPECT_NEAR(hatch.Real(47), 2.0, kTol);
}

TEST(ArrowheadTest, NoTailMeansNoLine) {
    const Arrowhead arrow(DL_PointData(3, 4), 45.0, 5.0, 0.0);
    EXPECT_FALSE(arrow.HasTail());
    // The stored tail is degenerate: start equals end, no direction.
    ExpectPoint(arrow.TailLine().GetEndPoint(), 3, 4, "tail end");
    // A line of zero length has to report the direction (0, 0); dividing by its length would give
    // NaN instead.
    ExpectPoint(arrow.TailLine().GetDirection(), 0, 0, "tail direction");
    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { arrow.Draw(dxf, dw, TestLayer("0")); });
    EXPECT_EQ(EntityTypes(entities), std::vector<std::string>{"HATCH"});
}

// The default size 1 and tail factor 1.5 are not zero, so it is the unbuilt state, not a vanishing
// size, that keeps Draw from writing.
TEST(ArrowheadTest, UnbuiltArrowheadWritesNothing) {
    const Arrowhead arrow;
    EXPECT_FALSE(arrow.IsBuilt());
    EXPECT_DOUBLE_EQ(arrow.Size(), 1.0);
    EXPECT_DOUBLE_EQ(arrow.TailFactor(), 1.5);
    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { arrow.Draw(dxf, dw, TestLayer("0")); });
    EXPECT_TRUE(entities.empty());

    // Assigned a built arrowhead it writes.
    Arrowhead assigned;
    // Assignment has to bring over the built state together with the outline, tail and fill;
    // without it the target would stay silent in Draw.
    assigned = Arrowhead(DL_PointData(0, 0), 0.0, 1.0, 1.5);
    EXPECT_EQ(EntityTypes(CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
                  assigned.Draw(dxf, dw, TestLayer("0"));
              })),
              (std::vector<std::string>{"LINE", "HATCH"}));
}

// ---- arrow rows ----

TEST(ArrowheadRowTest, SpacingTextPutsTaillessArrowsBehindTheFirst) {
    const Arrowhead first(DL_PointData(0, 0), 0.0, 1.0, 1.5);
    // "3*100" means three further arrows 100 apart, so the row has 3 + 1 members. They are set
    // against the pointing direction: at 0° the tips are at x 0, -100, -200 and -300. The factor 4
    // replaces the 1.5 of `first`, for the first member only.
    const std::vector<Arrowhead> row = Arrowhead::MakeRow(first, "3*100", 4.0);
    ASSERT_EQ(row.size(), 4u);
    // The first keeps its place and takes the given tail factor.
    ExpectPoint(row[0].Tip(), 0, 0, "first");
    EXPECT_DOUBLE_EQ(row[0].TailFactor(), 4.0);
    ExpectPoint(row[0].TailEnd(), -4, 0, "first tail");
    EXPECT_TRUE(row[0].HasTail());
    for (size_t i = 1; i < row.size(); ++i) {
        ExpectPoint(row[i].Tip(), -100.0 * static_cast<double>(i), 0, "further tip");
        // Rebuilt where they stand, not left with the first arrow's outline.
        ExpectPoint(row[i].Outline()[1], -100.0 * static_cast<double>(i) - 1.5, kHalfBack,
                    "further corner");
        EXPECT_FALSE(row[i].HasTail());
        EXPECT_DOUBLE_EQ(row[i].Angle(), 0.0);
    }

    const std::vector<Record> entities = CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        for (const Arrowhead& arrow : row) arrow.Draw(dxf, dw, TestLayer("0"));
    });
    // One LINE for five entities: only the first arrow has a tail, and each of the four has its
    // fill.
    EXPECT_EQ(EntityTypes(entities),
              (std::vector<std::string>{"LINE", "HATCH", "HATCH", "HATCH", "HATCH"}));
}

// Each distance counts from the arrow before it, not from the first: 50 and then 70 put the third
// tip at 120. Pointing up at 90°, the row grows downwards. The overload taking a list of distances
// must place the arrows the same way.
TEST(ArrowheadRowTest, DistancesAccumulate) {
    const Arrowhead first(DL_PointData(0, 0), 90.0, 1.0, 1.5);
    const std::vector<Arrowhead> row = Arrowhead::MakeRow(first, "50+70", 1.5);
    ASSERT_EQ(row.size(), 3u);
    ExpectPoint(row[1].Tip(), 0, -50, "second");
    ExpectPoint(row[2].Tip(), 0, -120, "third");

    const std::vector<Arrowhead> listed = Arrowhead::MakeRow(first, std::vector<double>{50, 70});
    ASSERT_EQ(listed.size(), 3u);
    ExpectPoint(listed[2].Tip(), 0, -120, "from the list");
}

// Empty text and counts of zero or below all give no distances. The row still holds the first
// arrow, with the tail factor from the call and not its own 1.5, so a caller may read row[0] in
// these cases.
TEST(ArrowheadRowTest, SpacingWithoutDistancesIsTheFirstAlone) {
    const Arrowhead first(DL_PointData(1, 1), 0.0, 1.0, 1.5);
    for (const char* spacing : {"", "0*100", "-2*50"}) {
        const std::vector<Arrowhead> row = Arrowhead::MakeRow(first, spacing, 2.0);
        ASSERT_EQ(row.size(), 1u) << spacing;
        EXPECT_DOUBLE_EQ(row[0].TailFactor(), 2.0) << spacing;
    }
}

// ---- Hatch ----

TEST(HatchTest, OnlyTheExactNameSolidIsSolid) {
    const std::vector<DL_VertexData> square = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}};
    const struct {
        const char* pattern;
        bool solid;
    } cases[] = {{"SOLID", true}, {"solid", false}, {"SOLID ", false}, {"ANSI31", false},
                 {"BRICK", false}};
    for (const auto& c : cases) {
        const Hatch hatch(square, 1.0, 0.0, c.pattern);
        EXPECT_EQ(hatch.Data().solid, c.solid) << c.pattern;
        EXPECT_EQ(hatch.Data().pattern, c.pattern);
    }
}

TEST(HatchTest, BoundaryIsOnePolylineLoop) {
    const std::vector<DL_VertexData> boundary = {
        {0, 0, 0, 0}, {10, 0, 0, 0.5}, {10, 10, 0, 0}, {0, 10, 0, 0}};
    const Hatch hatch(boundary, 2.0, 30.0, "ANSI31");
    EXPECT_EQ(hatch.LoopCount(), 1);
    EXPECT_TRUE(hatch.FurtherEdges().empty());
    EXPECT_TRUE(hatch.FurtherLoops().empty());
    // The whole polyline counts as one edge, however many vertices it has; the number of vertices
    // is in nControl.
    EXPECT_EQ(hatch.FirstLoop().numEdges, 1);
    const HatchEdgeData& edge = hatch.FirstEdge();
    EXPECT_TRUE(edge.defined);
    EXPECT_EQ(edge.type, kEdgePolyline);
    EXPECT_EQ(edge.nControl, 4u);
    ASSERT_EQ(edge.polylineVertices.size(), 4u);
    // The bulge stays with the vertex where its segment starts, here the side from (10, 0) to (10,
    // 10).
    EXPECT_DOUBLE_EQ(edge.polylineVertices[1].bulge, 0.5);
    EXPECT_TRUE(edge.coordinateVertices.empty());
    EXPECT_DOUBLE_EQ(hatch.Data().scale, 2.0);
    EXPECT_DOUBLE_EQ(hatch.Data().angle, 30.0);
    EXPECT_DOUBLE_EQ(hatch.Data().originX, 0.0);
    EXPECT_DOUBLE_EQ(hatch.Data().originY, 0.0);

    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { hatch.Draw(dxf, dw, TestLayer("标注")); });
    ASSERT_EQ(EntityTypes(entities), std::vector<std::string>{"HATCH"});
    const Record& e = entities[0];
    EXPECT_EQ(e.Value(2), "ANSI31");
    EXPECT_EQ(e.Int(70), 0);
    // Unlike a solid fill, a pattern adds its angle, scale and double flag (52, 41, 77), then the
    // number of line families (78) and the data of each family (53 to 79). These stand between 76
    // and 47.
    EXPECT_EQ(CodesFrom(e, 91),
              (std::vector<int>{91, 92, 72, 73, 93, 10, 20, 42, 10, 20, 42, 10, 20, 42, 10, 20,
                                42, 97, 75, 76, 52, 41, 77, 78, 53, 43, 44, 45, 46, 79, 47, 98,
                                1001, 1010, 1020, 1030}));
    EXPECT_EQ(e.Int(93), 4);
    EXPECT_NEAR(e.Real(42, 1), 0.5, kTol);
    EXPECT_NEAR(e.Real(52), 30.0, kTol);
    EXPECT_NEAR(e.Real(41), 2.0, kTol);
    // ANSI31 at 30°, scale 2: one line family at 75°, offset 3.175 × 2 square to it.
    EXPECT_NEAR(e.Real(53), 75.0, kTol);
    // The offset is 3.175 × 2 = 6.35 long and points along 75° + 90° = 165°, which gives 6.35 ×
    // cos 165° and 6.35 × sin 165°.
    EXPECT_NEAR(e.Real(45), -6.133628996935584, 1e-9);
    EXPECT_NEAR(e.Real(46), 1.6435009364010067, 1e-9);
}

TEST(HatchTest, HatchesWithoutLoopsWriteNothing) {
    const Hatch defaultHatch;
    EXPECT_EQ(defaultHatch.LoopCount(), 0);
    EXPECT_TRUE(defaultHatch.Data().solid);
    EXPECT_EQ(defaultHatch.Data().pattern, "");
    EXPECT_FALSE(defaultHatch.FirstEdge().defined);
    // The first loop reports one edge even when there is no loop, so LoopCount, not numEdges,
    // tells whether there is something to write.
    EXPECT_EQ(defaultHatch.FirstLoop().numEdges, 1);
    const Hatch emptyBoundary(std::vector<DL_VertexData>{}, 1.0, 0.0, "SOLID");
    EXPECT_EQ(emptyBoundary.LoopCount(), 0);

    const std::vector<Record> entities = CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        defaultHatch.Draw(dxf, dw, TestLayer("0"));
        emptyBoundary.Draw(dxf, dw, TestLayer("0"));
    });
    EXPECT_TRUE(entities.empty());
}

TEST(HatchTest, NonFiniteBoundaryWritesNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Hatch hatch(std::vector<DL_VertexData>{{0, 0, 0, 0}, {nan, 1, 0, 0}, {1, 1, 0, 0}}, 1.0,
                      0.0, "SOLID");
    // Capturing has to start before Draw, which reports the rejected hatch on stderr. The report
    // must name the entity type, and nothing may reach the drawing, not even the finite vertices.
    testing::internal::CaptureStderr();
    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { hatch.Draw(dxf, dw, TestLayer("0")); });
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(entities.empty());
    EXPECT_NE(report.find("HATCH"), std::string::npos);
}

// Expects a full counterclockwise turn from 0 to 2π. The edge holds its angles in radians, while
// the written groups 50 and 51 are in degrees.
void ExpectFullCircleEdge(const HatchEdgeData& edge, double cx, double cy, double r) {
    EXPECT_TRUE(edge.defined);
    EXPECT_EQ(edge.type, kEdgeCircleArc);
    EXPECT_DOUBLE_EQ(edge.cx, cx);
    EXPECT_DOUBLE_EQ(edge.cy, cy);
    EXPECT_DOUBLE_EQ(edge.radius, r);
    EXPECT_DOUBLE_EQ(edge.angle1, 0.0);
    EXPECT_DOUBLE_EQ(edge.angle2, 6.283185307179586);
    EXPECT_TRUE(edge.ccw);
    EXPECT_TRUE(edge.polylineVertices.empty());
}

TEST(HatchTest, FromCircleIsOneArcLoop) {
    const Hatch hatch = Hatch::FromCircle(CircleData(DL_PointData(100, 200), 250), 2.0, 30.0,
                                          "ANSI31");
    EXPECT_EQ(hatch.LoopCount(), 1);
    ExpectFullCircleEdge(hatch.FirstEdge(), 100, 200, 250);

    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { hatch.Draw(dxf, dw, TestLayer("0")); });
    ASSERT_EQ(entities.size(), 1u);
    // An arc loop: flags 1, edge count 1, the edge; no pixel size (47) after the pattern.
    EXPECT_EQ(CodesFrom(entities[0], 91),
              (std::vector<int>{91, 92, 93, 72, 10, 20, 40, 50, 51, 73, 97, 75, 76, 52, 41, 77,
                                78, 53, 43, 44, 45, 46, 79, 98, 1001, 1010, 1020, 1030}));
    EXPECT_EQ(entities[0].Int(92), 1);
    EXPECT_EQ(entities[0].Int(93), 1);
    // Edge type 2 is a circular arc in DXF; a full circle is written as an arc from 0° to 360°.
    EXPECT_EQ(entities[0].Int(72), 2);
    EXPECT_NEAR(entities[0].Real(40), 250.0, kTol);
    EXPECT_NEAR(entities[0].Real(51), 360.0, kTol);
}

// The fourth vertex value, elsewhere a bulge, is read here as a radius: {400, 0, 0, 200} becomes a
// circle of radius 200 about (400, 0). The given circle is the first loop and each point adds one,
// so two points make 1 + 2 loops within a single HATCH entity.
TEST(HatchTest, FromCirclesTakesEachVertexBulgeAsItsRadius) {
    const std::vector<DL_VertexData> points = {{400, 0, 0, 200}, {-400, 0, 0, 150}};
    const Hatch hatch =
        Hatch::FromCircles(CircleData(DL_PointData(0, 0), 200), points, 1.0, 0.0, "BRICK");
    EXPECT_EQ(hatch.LoopCount(), 3);
    ASSERT_EQ(hatch.FurtherEdges().size(), 2u);
    ASSERT_EQ(hatch.FurtherLoops().size(), 2u);
    ExpectFullCircleEdge(hatch.FirstEdge(), 0, 0, 200);
    ExpectFullCircleEdge(hatch.FurtherEdges()[0], 400, 0, 200);
    ExpectFullCircleEdge(hatch.FurtherEdges()[1], -400, 0, 150);
    for (const DL_HatchLoopData& loop : hatch.FurtherLoops()) EXPECT_EQ(loop.numEdges, 1);

    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { hatch.Draw(dxf, dw, TestLayer("0")); });
    ASSERT_EQ(entities.size(), 1u);
    const Record& e = entities[0];
    EXPECT_EQ(e.Int(91), 3);
    EXPECT_EQ(e.Count(92), 3u);
    EXPECT_EQ(e.Count(97), 3u);
    // Loops in order: the circle's, then the points'.
    EXPECT_NEAR(e.Real(40, 0), 200.0, kTol);
    // Occurrence 0 of code 10 is the elevation point and 1 the centre of the first circle, so the
    // centres of the points start at 2. Code 40 has no such head entry, and its radii count from
    // 0.
    EXPECT_NEAR(e.Real(10, 2), 400.0, kTol);
    EXPECT_NEAR(e.Real(40, 2), 150.0, kTol);
    EXPECT_NEAR(e.Real(10, 3), -400.0, kTol);
    EXPECT_EQ(e.Int(78), 3);  // the brick pattern's three line families

    // Without points only the circle's own loop is left.
    const Hatch single =
        Hatch::FromCircles(CircleData(DL_PointData(0, 0), 200), {}, 1.0, 0.0, "BRICK");
    EXPECT_EQ(single.LoopCount(), 1);
    EXPECT_TRUE(single.FurtherEdges().empty());
}

// ---- SolidCircle ----

TEST(SolidCircleTest, WritesOneSolidCircleLoop) {
    const SolidCircle dot(CircleData(DL_PointData(30, 40), 8.0));
    ExpectFullCircleEdge(dot.Edge(), 30, 40, 8);
    const std::vector<Record> entities = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { dot.Draw(dxf, dw, TestLayer("钢束")); });
    ASSERT_EQ(EntityTypes(entities), std::vector<std::string>{"HATCH"});
    const Record& e = entities[0];
    EXPECT_EQ(e.Value(8), "钢束");
    EXPECT_EQ(e.Value(2), "SOLID");
    EXPECT_EQ(e.Int(70), 1);
    // The same arc loop as Hatch::FromCircle writes, but ending after 76 with the seed count,
    // since a solid fill has no angle, scale or line families.
    EXPECT_EQ(CodesFrom(e, 91), (std::vector<int>{91, 92, 93, 72, 10, 20, 40, 50, 51, 73, 97,
                                                  75, 76, 98, 1001, 1010, 1020, 1030}));
    EXPECT_EQ(e.Int(91), 1);
    EXPECT_NEAR(e.Real(10, 1), 30.0, kTol);
    EXPECT_NEAR(e.Real(20, 1), 40.0, kTol);
    EXPECT_NEAR(e.Real(40), 8.0, kTol);
}

}  // namespace
}  // namespace bridge
