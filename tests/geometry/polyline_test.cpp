#include "geometry/polyline.h"

#include <cmath>
#include <gtest/gtest.h>
#include <locale>
#include <string>
#include <vector>

#include "geometry/bulge_segment.h"
#include "geometry/plane_geometry.h"
#include "support/stdout_capture.h"

namespace bridge {
namespace {

const double kPiValue = 3.141592653589793;
const double kTanPiOver8 = std::tan(kPiValue / 8.0);

struct V {
    double x;
    double y;
    double bulge;
};

void ExpectVertices(const std::vector<DL_VertexData>& actual, const std::vector<V>& expected,
                    double tolerance = 1e-9) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance);
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance);
        EXPECT_NEAR(actual[i].bulge, expected[i].bulge, tolerance);
    }
}

std::vector<DL_VertexData> Vertices(const std::vector<V>& list, double z = 0.0) {
    std::vector<DL_VertexData> vertices;
    for (const V& v : list) vertices.emplace_back(v.x, v.y, z, v.bulge);
    return vertices;
}

const std::vector<V> kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
const std::vector<V> kSquareClockwise = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
const std::vector<V> kChain = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
// The 10 × 10 square with every corner rounded to radius 1, counter-clockwise.
const std::vector<V> kFilletedSquare = {{0, 1, kTanPiOver8},  {1, 0, 0},  {9, 0, kTanPiOver8},
                                        {10, 1, 0},           {10, 9, kTanPiOver8}, {9, 10, 0},
                                        {1, 10, kTanPiOver8}, {0, 9, 0}};
// The same square listed clockwise: every fillet runs clockwise.
const std::vector<V> kClockwiseFilletedSquare = {{1, 0, -kTanPiOver8}, {0, 1, 0},  {0, 9, -kTanPiOver8},
                                                 {1, 10, 0},           {9, 10, -kTanPiOver8}, {10, 9, 0},
                                                 {10, 1, -kTanPiOver8}, {9, 0, 0}};

// ---- construction and derived lists ----

TEST(PolyLine, ClosedSquareDerivedLists) {
    const PolyLine square(Vertices(kSquare), kClosedPolyline);
    EXPECT_TRUE(square.IsClosed());
    EXPECT_EQ(square.GetCornerCount(), 4);
    EXPECT_EQ(square.GetStraightSegments().size(), 4u);
    EXPECT_TRUE(square.GetArcs().empty());
    EXPECT_EQ(square.GetCornerAngles(), std::vector<double>(4, kPiValue / 2.0));
    EXPECT_EQ(square.GetSegmentLengths(), std::vector<double>(4, 10.0));
    EXPECT_DOUBLE_EQ(square.GetLength(), 40.0);
    // The closing segment runs from the last vertex back to the first.
    const LineData closing = square.GetStraightSegments().back();
    EXPECT_EQ(closing.GetStartPoint().y, 10.0);
    EXPECT_EQ(closing.GetEndPoint().y, 0.0);
}

TEST(PolyLine, ArcsAndLengthsInSegmentOrder) {
    // Straight, a ccw half circle of radius 5 below the chord, straight, then a closing
    // quarter arc.
    const PolyLine outline(Vertices({{0, 10, 0}, {0, 0, 1}, {10, 0, 0}, {10, 10, kTanPiOver8}}),
                           kClosedPolyline);
    EXPECT_EQ(outline.GetStraightSegments().size(), 2u);
    ASSERT_EQ(outline.GetArcs().size(), 2u);
    ASSERT_EQ(outline.GetArcSegments().size(), 2u);
    const ArcData half = outline.GetArcs()[0];
    EXPECT_NEAR(half.centre.x, 5.0, 1e-12);
    EXPECT_NEAR(half.centre.y, 0.0, 1e-12);
    EXPECT_NEAR(half.radius, 5.0, 1e-12);
    // The closing quarter arc from (10, 10) to (0, 10): chord 10, radius 10/√2.
    EXPECT_NEAR(outline.GetArcs()[1].radius, 10.0 / std::sqrt(2.0), 1e-12);
    const std::vector<double> lengths = outline.GetSegmentLengths();
    ASSERT_EQ(lengths.size(), 4u);
    EXPECT_DOUBLE_EQ(lengths[0], 10.0);
    EXPECT_NEAR(lengths[1], 5.0 * kPiValue, 1e-12);
    EXPECT_DOUBLE_EQ(lengths[2], 10.0);
    EXPECT_NEAR(lengths[3], 10.0 / std::sqrt(2.0) * kPiValue / 2.0, 1e-12);
    EXPECT_NEAR(outline.GetLength(), 20.0 + 5.0 * kPiValue + 10.0 / std::sqrt(2.0) * kPiValue / 2.0,
                1e-12);
}

TEST(PolyLine, CornerCountFollowsVertexCountAndClosedFlag) {
    PolyLine empty;
    EXPECT_EQ(empty.GetCornerCount(), -2);
    EXPECT_FALSE(empty.IsClosed());
    EXPECT_EQ(empty.GetLength(), 0.0);

    PolyLine chain(Vertices(kChain), kOpenPolyline);
    EXPECT_EQ(chain.GetCornerCount(), 1);
    EXPECT_EQ(chain.GetCornerAngles().size(), 1u);
    chain.AppendVertices(Vertices({{0, 10, 0}}));
    EXPECT_EQ(chain.GetCornerCount(), 2);
    EXPECT_EQ(chain.GetStraightSegments().size(), 3u);
    chain.SetClosed(kClosedPolyline);
    EXPECT_EQ(chain.GetCornerCount(), 4);
    EXPECT_EQ(chain.GetStraightSegments().size(), 4u);  // the closing segment is added
    EXPECT_EQ(chain.GetCornerAngles().size(), 4u);
    chain.SetClosed(kOpenPolyline);
    EXPECT_EQ(chain.GetCornerCount(), 2);

    const PolyLine segment(BulgeSegment(DL_VertexData(0, 0, 0, 0.5), DL_VertexData(4, 0, 0, 0.2)));
    EXPECT_EQ(segment.GetCornerCount(), 0);
    EXPECT_FALSE(segment.IsClosed());
    ExpectVertices(segment.GetVertices(), {{0, 0, 0.5}, {4, 0, 0.2}});
    EXPECT_EQ(segment.GetArcs().size(), 1u);
}

TEST(PolyLine, VertexChanges) {
    PolyLine chain(Vertices(kChain), kOpenPolyline);
    chain.SetFirstVertex(DL_VertexData(-5, 0, 1, 0.25));
    chain.SetLastVertex(DL_VertexData(10, 20, 2, 0));
    ExpectVertices(chain.GetVertices(), {{-5, 0, 0.25}, {10, 0, 0}, {10, 20, 0}});
    EXPECT_EQ(chain.GetVertices().front().z, 1.0);
    EXPECT_EQ(chain.GetArcs().size(), 1u);  // the derived lists follow the new bulge
    EXPECT_DOUBLE_EQ(chain.GetSegmentLengths()[1], 20.0);

    chain.Translate(DL_PointData(1, 2, 3));
    ExpectVertices(chain.GetVertices(), {{-4, 2, 0.25}, {11, 2, 0}, {11, 22, 0}});
    EXPECT_EQ(chain.GetVertices().back().z, 5.0);

    PolyLine empty;
    empty.SetFirstVertex(DL_VertexData(1, 1, 0, 0));
    empty.SetLastVertex(DL_VertexData(1, 1, 0, 0));
    EXPECT_TRUE(empty.GetVertices().empty());
    EXPECT_EQ(empty.GetCornerCount(), -2);
}

TEST(PolyLine, PrintShowsCornerCountThenVertices) {
    PolyLine outline(Vertices({{0, 0, 0}, {10, 0, 0.5}, {10, 10, 0}, {0, 10, 0}}), kOpenPolyline);
    outline.SetClosed(kClosedPolyline);
    {
        test::StdoutCapture capture;
        outline.Print();
        EXPECT_EQ(capture.Text(),
                  "The total points num is: 4\n"
                  "The X is : 0 The Y is : 0 The bugle is : 0\n"
                  "The X is : 10 The Y is : 0 The bugle is : 0.5\n"
                  "The X is : 10 The Y is : 10 The bugle is : 0\n"
                  "The X is : 0 The Y is : 10 The bugle is : 0\n");
    }
    test::StdoutCapture capture;
    PolyLine().Print();
    EXPECT_EQ(capture.Text(), "The total points num is: 4294967294\n");
}

// A decimal comma and thousands grouped by points, as a German locale has them.
class DecimalComma : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// The numbers of the report (an open chain of three vertices: one corner) in the default
// format: six significant digits, exponent form from 10⁶ and below 10⁻⁴, no trailing zeros,
// whatever format and locale a host has given std::cout, which keeps them.
TEST(PolyLine, PrintWritesNumbersInTheDefaultFormatWhateverTheHostSetOnStdout) {
    const PolyLine chain(Vertices({{1234567, -0.000012345, 0.1 + 0.2}, {-0.0, 999999.5, 1e-300},
                                   {123456.4, 0.0001, -2.5e17}}),
                         kOpenPolyline);
    const std::string expected =
        "The total points num is: 1\n"
        "The X is : 1.23457e+06 The Y is : -1.2345e-05 The bugle is : 0.3\n"
        "The X is : -0 The Y is : 1e+06 The bugle is : 1e-300\n"
        "The X is : 123456 The Y is : 0.0001 The bugle is : -2.5e+17\n";
    {
        test::StdoutCapture capture;
        chain.Print();
        EXPECT_EQ(capture.Text(), expected);
    }
    test::StdoutCapture capture;
    const std::locale before = std::cout.imbue(std::locale(std::locale::classic(), new DecimalComma));
    std::cout.precision(3);
    std::cout.setf(std::ios_base::fixed | std::ios_base::showpos | std::ios_base::uppercase);
    chain.Print();
    EXPECT_EQ(capture.Text(), expected);
    EXPECT_EQ(std::cout.precision(), 3);
    EXPECT_EQ(std::cout.flags() & (std::ios_base::fixed | std::ios_base::showpos),
              std::ios_base::fixed | std::ios_base::showpos);
    std::cout.imbue(before);
    std::cout.precision(6);
    std::cout.unsetf(std::ios_base::floatfield | std::ios_base::showpos | std::ios_base::uppercase);
}

// ---- free functions ----

TEST(PolyLine, VertexAnglesAreTakenOnTheLeft) {
    for (const double angle : VertexAngles(Vertices(kSquare), kClosedPolyline)) {
        EXPECT_DOUBLE_EQ(angle, kPiValue / 2.0);
    }
    const std::vector<double> clockwise = VertexAngles(Vertices(kSquareClockwise), kClosedPolyline);
    ASSERT_EQ(clockwise.size(), 4u);
    for (const double angle : clockwise) EXPECT_DOUBLE_EQ(angle, 3.0 * kPiValue / 2.0);

    const std::vector<double> open =
        VertexAngles(Vertices({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 0, 0}}), kOpenPolyline);
    ASSERT_EQ(open.size(), 3u);
    EXPECT_DOUBLE_EQ(open[0], kPiValue);              // straight on
    EXPECT_DOUBLE_EQ(open[1], kPiValue / 2.0);        // left turn
    EXPECT_DOUBLE_EQ(open[2], 2.0 * kPiValue - kPiValue / 4.0);  // sharp right turn

    EXPECT_TRUE(VertexAngles(Vertices({{0, 0, 0}, {1, 0, 0}}), kClosedPolyline).empty());
    EXPECT_EQ(PolylineBulges(Vertices({{0, 0, 0.5}, {1, 0, -0.2}})), (std::vector<double>{0.5, -0.2}));
}

TEST(PolyLine, ReverseKeepsEverySegmentsArc) {
    std::vector<DL_VertexData> open = Vertices({{0, 0, 0.5}, {10, 0, 0}, {10, 10, 0}});
    EXPECT_TRUE(ReversePolyline(open, kOpenPolyline));
    ExpectVertices(open, {{10, 10, 0}, {10, 0, -0.5}, {0, 0, 0}}, 0.0);
    EXPECT_FALSE(std::signbit(open[0].bulge));  // a zero bulge prints as 0, not -0
    EXPECT_FALSE(std::signbit(open[2].bulge));

    PolyLine closed(Vertices({{0, 0, 0}, {10, 0, 0.4}, {10, 10, 0}, {0, 10, 0}}), kClosedPolyline);
    ExpectVertices(closed.ReversedVertices(), {{0, 10, 0}, {10, 10, -0.4}, {10, 0, 0}, {0, 0, 0}}, 0.0);
    // The arc stays on the edge x = 10 and still bulges outwards: its centre stays inside,
    // 5 / tan(2 atan 0.4) = 5.25 from the edge.
    const double lengthBefore = closed.GetLength();
    closed.Reverse();
    EXPECT_DOUBLE_EQ(closed.GetLength(), lengthBefore);
    ASSERT_EQ(closed.GetArcs().size(), 1u);
    EXPECT_NEAR(closed.GetArcs()[0].centre.x, 4.75, 1e-12);
    EXPECT_NEAR(closed.GetArcs()[0].centre.y, 5.0, 1e-12);

    // A closing segment's arc stays the closing segment's.
    std::vector<DL_VertexData> closing = Vertices({{0, 0, 0}, {10, 0, 0}, {10, 10, 0.3}});
    ReversePolyline(closing, kClosedPolyline);
    ExpectVertices(closing, {{10, 10, 0}, {10, 0, 0}, {0, 0, -0.3}}, 0.0);

    std::vector<DL_VertexData> none;
    EXPECT_TRUE(ReversePolyline(none, kOpenPolyline));
}

// ---- measuring along the chain ----

TEST(PolyLine, LengthToPointAndFindSegment) {
    const PolyLine chain(Vertices(kChain), kOpenPolyline);
    struct Case {
        DL_PointData point;
        bool found;
        int segment;
        double length;
    };
    const std::vector<Case> cases = {
        {{5, 0, 0}, true, 0, 5},
        {{10, 0, 0}, true, 0, 10},  // a shared vertex belongs to the earlier segment
        {{10, 4, 0}, true, 1, 14},
        {{10, 10, 0}, true, 1, 20},
        {{3, 3, 0}, false, 0, 0},
        {{11, 0, 0}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
        int index = 99;
        EXPECT_EQ(chain.FindSegment(c.point, index), c.found);
        EXPECT_EQ(index, c.segment);
        EXPECT_DOUBLE_EQ(chain.LengthToPoint(c.point), c.length);
    }

    // On a closed outline the closing segment comes last.
    const PolyLine square(Vertices(kSquare), kClosedPolyline);
    int index = 0;
    EXPECT_TRUE(square.FindSegment(DL_PointData(0, 4, 0), index));
    EXPECT_EQ(index, 3);
    EXPECT_DOUBLE_EQ(square.LengthToPoint(DL_PointData(0, 4, 0)), 36.0);
    EXPECT_TRUE(square.FindSegment(DL_PointData(0, 0, 0), index));
    EXPECT_EQ(index, 0);

    // On an arc: the ccw half circle from (0, 0) to (10, 0) about (5, 0), below the chord.
    const PolyLine arc(Vertices({{0, 0, 1}, {10, 0, 0}}), kOpenPolyline);
    EXPECT_TRUE(arc.FindSegment(DL_PointData(5, -5, 0), index));
    EXPECT_NEAR(arc.LengthToPoint(DL_PointData(5, -5, 0)), 2.5 * kPiValue, 1e-9);
    EXPECT_FALSE(arc.FindSegment(DL_PointData(5, 5, 0), index));
}

TEST(PolyLine, PointAtWalksTheSegments) {
    const PolyLine chain(Vertices({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 2.0), kOpenPolyline);
    struct Case {
        double s;
        double x;
        double y;
        double z;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 2},
        {5, 5, 0, 2},
        {10, 10, 0, 2},  // the first segment's running sum reaches 10
        {14, 10, 4, 2},
        {20, 10, 10, 2},
        {-2, -2, 0, 2},           // before the start: backwards along the first segment
        {20.0004, 10, 10.0004, 2},  // within the 3-decimal tolerance of the end: last segment
        {20.0006, 0, 0, 0},       // beyond: the zero vertex
        {25, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        const DL_VertexData point = chain.PointAt(c.s);
        EXPECT_NEAR(point.x, c.x, 1e-12);
        EXPECT_NEAR(point.y, c.y, 1e-12);
        EXPECT_EQ(point.z, c.z);
        EXPECT_EQ(point.bulge, 0.0);
    }
    EXPECT_EQ(PolyLine().PointAt(0).x, 0.0);

    // A point on an arc carries the bulge of the arc's start vertex.
    const PolyLine arc(Vertices({{0, 0, 1}, {10, 0, 0}}), kOpenPolyline);
    const DL_VertexData bottom = arc.PointAt(2.5 * kPiValue);
    EXPECT_NEAR(bottom.x, 5.0, 1e-9);
    EXPECT_NEAR(bottom.y, -5.0, 1e-9);
    EXPECT_EQ(bottom.bulge, 1.0);
}

TEST(PolyLine, PointAndNormalAlongALongArcAxis) {
    // An axis of arc length 54970 on radius 250000: measured back, its length comes out an
    // ulp or so away from 54970, and the end station must still find the end.
    const double r = 250000.0;
    const double g = 54970.0;
    const PolyLine axis(BulgeSegmentFromLength(DL_PointData(0, 0, 0), g, r));
    const double phi = g / r;
    const DL_PointData centre(r * std::sin(phi / 2.0), r * std::cos(phi / 2.0), 0.0);
    for (const double s : {0.0, g / 2.0, g}) {
        SCOPED_TRACE(s);
        DL_PointData normal(7, 7, 7);
        const DL_VertexData point = axis.PointAndNormalAt(s, normal);
        // The point lies on the circle, at the angle s / r from the start.
        const double angle = -kPiValue / 2.0 - phi / 2.0 + s / r;
        EXPECT_NEAR(point.x, centre.x + r * std::cos(angle), 1e-6);
        EXPECT_NEAR(point.y, centre.y + r * std::sin(angle), 1e-6);
        // The normal points to the centre.
        EXPECT_NEAR(normal.x, -std::cos(angle), 1e-9);
        EXPECT_NEAR(normal.y, -std::sin(angle), 1e-9);
    }
    DL_PointData normal(7, 7, 7);
    const DL_VertexData beyond = axis.PointAndNormalAt(g + 1.0, normal);
    EXPECT_EQ(beyond.x, 0.0);
    EXPECT_EQ(beyond.y, 0.0);
    EXPECT_EQ(normal.x, 7.0);  // unchanged
    EXPECT_EQ(normal.y, 7.0);

    // On a straight segment the normal is the left normal.
    const PolyLine chain(Vertices(kChain), kOpenPolyline);
    chain.PointAndNormalAt(14.0, normal);
    EXPECT_NEAR(normal.x, -1.0, 1e-12);
    EXPECT_NEAR(normal.y, 0.0, 1e-12);
}

TEST(PolyLine, IntersectWithLineListsStraightSegmentsFirst) {
    // A closed outline whose right edge is a half circle about (10, 5) bulging outwards.
    const PolyLine outline(Vertices({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 0}}),
                           kClosedPolyline);
    ExpectVertices(outline.IntersectWithLine(LineData(-5, 5, 0, 20, 5, 0)), {{0, 5, 0}, {15, 5, 0}});
    // Twice through the arc: the first point of the circle crossing, then the second.
    ExpectVertices(outline.IntersectWithLine(LineData(13, -5, 0, 13, 15, 0)), {{13, 9, 0}, {13, 1, 0}});
    // A line segment that stops short of the outline meets nothing.
    EXPECT_TRUE(outline.IntersectWithLine(LineData(-5, 5, 0, -1, 5, 0)).empty());
}

// ---- cutting out a part ----

TEST(PolyLine, VerticesBetweenOrdersAlongTheChain) {
    const PolyLine chain(Vertices(kChain), kOpenPolyline);
    ExpectVertices(chain.VerticesBetween(DL_PointData(10, 4, 0), DL_PointData(5, 0, 0)),
                   {{5, 0, 0}, {10, 0, 0}, {10, 4, 0}});
    // A point on the end of its segment is not followed by that vertex a second time.
    ExpectVertices(chain.VerticesBetween(DL_PointData(10, 0, 0), DL_PointData(10, 4, 0)),
                   {{10, 0, 0}, {10, 4, 0}});
    ExpectVertices(chain.VerticesBetween(DL_PointData(2, 0, 0), DL_PointData(7, 0, 0)),
                   {{2, 0, 0}, {7, 0, 0}});
    EXPECT_TRUE(chain.VerticesBetween(DL_PointData(2, 0, 0), DL_PointData(3, 3, 0)).empty());

    // On a closed outline the part runs on through the closing segment's start vertex.
    const PolyLine square(Vertices(kSquare), kClosedPolyline);
    ExpectVertices(square.VerticesBetween(DL_PointData(0, 5, 0), DL_PointData(5, 0, 0)),
                   {{5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 5, 0}});
}

TEST(PolyLine, VerticesBetweenSplitsArcs) {
    // The ccw half circle about (5, 0) from (0, 0) to (10, 0); points at 200° and 300°.
    const PolyLine half(Vertices({{0, 0, 1}, {10, 0, 0}}), kOpenPolyline);
    const DL_PointData at200(0.3015368960704574, -1.7101007166283433, 0);
    const DL_PointData at300(7.5, -4.330127018922193, 0);
    ExpectVertices(half.VerticesBetween(at300, at200),
                   {{at200.x, at200.y, std::tan(kPiValue * 100.0 / 180.0 / 4.0)}, {at300.x, at300.y, 0}});

    // From a shared vertex into a following arc: the vertex takes the partial arc's bulge,
    // so that the part still bends.
    const PolyLine chain(Vertices({{0, 0, 0}, {10, 0, 1}, {20, 0, 0}}), kOpenPolyline);
    const DL_PointData q(17.5, -4.330127018922193, 0);  // 300° about (15, 0)
    ExpectVertices(chain.VerticesBetween(DL_PointData(10, 0, 0), q),
                   {{10, 0, std::tan(kPiValue * 120.0 / 180.0 / 4.0)}, {q.x, q.y, 0}});
    // From inside the straight segment across into the arc.
    ExpectVertices(chain.VerticesBetween(DL_PointData(4, 0, 0), q),
                   {{4, 0, 0}, {10, 0, std::tan(kPiValue * 120.0 / 180.0 / 4.0)}, {q.x, q.y, 0}});
}

TEST(PolyLine, RegionBetweenPolyLines) {
    const PolyLine a(Vertices({{0, 0, 0}, {10, 0, 0}}), kOpenPolyline);
    const PolyLine b(Vertices({{0, 5, 0}, {10, 5, 0}}), kOpenPolyline);
    const LineData cut1(2, -1, 0, 2, 6, 0);
    const LineData cut2(8, -1, 0, 8, 6, 0);
    std::vector<DL_VertexData> out = Vertices({{99, 99, 0}});
    EXPECT_TRUE(RegionBetweenPolyLines(a, b, cut1, cut2, out));
    // Back along a from cut2 to cut1, then forward along b, before what out held.
    ExpectVertices(out, {{8, 0, 0}, {2, 0, 0}, {2, 5, 0}, {8, 5, 0}, {99, 99, 0}});

    // A cutting line that misses a polyline: failure, out unchanged.
    const LineData missing(20, -1, 0, 20, 6, 0);
    std::vector<DL_VertexData> kept = Vertices({{99, 99, 0}});
    EXPECT_FALSE(RegionBetweenPolyLines(a, b, cut1, missing, kept));
    EXPECT_FALSE(RegionBetweenPolyLines(a, b, missing, cut2, kept));
    ExpectVertices(kept, {{99, 99, 0}});
}

// ---- offsets ----

TEST(PolyLine, SegmentOffsetLimits) {
    // Every side of the square collapses at 10 sin²(π/4) / sin(π/2), 5 up to rounding.
    const OffsetLimits square = SegmentOffsetLimits(Vertices(kSquare), kClosedPolyline);
    EXPECT_NEAR(square.smallest, 5.0, 1e-12);
    EXPECT_EQ(square.smallest, square.largest);
    // Clockwise, the bisectors meet on the right: nothing collapses to the left.
    const OffsetLimits clockwise = SegmentOffsetLimits(Vertices(kSquareClockwise), kClosedPolyline);
    EXPECT_EQ(clockwise.smallest, kNoOffsetLimit);
    EXPECT_EQ(clockwise.largest, kNoOffsetLimit);
    // A lone segment: L sin²(π/2) / sin(π) in double arithmetic.
    const OffsetLimits lone = SegmentOffsetLimits(Vertices({{0, 0, 0}, {10, 0, 0}}), kOpenPolyline);
    EXPECT_NEAR(lone.smallest, 8.165619676597685e16, 1e3);
    // A ccw arc collapses into its centre, a cw one never to the left.
    const OffsetLimits arcs =
        SegmentOffsetLimits(Vertices({{0, 0, 0.5}, {10, 0, -0.5}, {20, 0, 0}}), kOpenPolyline);
    EXPECT_NEAR(arcs.smallest, 6.25, 1e-12);  // (c/2) / sin(2 atan 0.5) = 5 / 0.8
    EXPECT_EQ(arcs.largest, kNoOffsetLimit);
    // Two ccw half circles, a closed chain of two vertices.
    const OffsetLimits circle = SegmentOffsetLimits(Vertices({{0, 0, 1}, {10, 0, 1}}), kClosedPolyline);
    EXPECT_NEAR(circle.smallest, 5.0, 1e-12);
    EXPECT_NEAR(circle.largest, 5.0, 1e-12);
    const OffsetLimits none = SegmentOffsetLimits({}, kOpenPolyline);
    EXPECT_EQ(none.smallest, kNoOffsetLimit);
}

struct OffsetCase {
    std::string name;
    std::vector<V> vertices;
    int closed;
    double distance;
    std::vector<V> expected;
};

TEST(PolyLine, OffsetMovesTheChainSideways) {
    const std::vector<OffsetCase> cases = {
        {"SquareInwards", kSquare, kClosedPolyline, 1, {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}}},
        {"SquareOutwards", kSquare, kClosedPolyline, -1,
         {{-1, -1, 0}, {11, -1, 0}, {11, 11, 0}, {-1, 11, 0}}},
        // Outwards no side of a ccw outline collapses, whatever the distance.
        {"SquareFarOutwards", kSquare, kClosedPolyline, -6,
         {{-6, -6, 0}, {16, -6, 0}, {16, 16, 0}, {-6, 16, 0}}},
        {"ClockwiseSquareLeftIsOutwards", kSquareClockwise, kClosedPolyline, 6,
         {{-6, -6, 0}, {-6, 16, 0}, {16, 16, 0}, {16, -6, 0}}},
        {"ClockwiseSquareRightIsInwards", kSquareClockwise, kClosedPolyline, -1,
         {{1, 1, 0}, {1, 9, 0}, {9, 9, 0}, {9, 1, 0}}},
        {"LoneSegment", {{0, 0, 0}, {10, 0, 0}}, kOpenPolyline, 2, {{0, 2, 0}, {10, 2, 0}}},
        {"OpenChain", kChain, kOpenPolyline, 1, {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}}},
        // A vertex where the chain runs straight on moves along the common left normal.
        {"CollinearOpen", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, kOpenPolyline, 2,
         {{0, 2, 0}, {5, 2, 0}, {10, 2, 0}}},
        {"CollinearClosed", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, kClosedPolyline,
         1, {{1, 1, 0}, {5, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}}},
        // Repeated vertices, the closing pair too, are dropped before offsetting.
        {"RepeatedVertices", {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}},
         kClosedPolyline, 1, {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}}},
        // Below the fillet radius every tangent point moves square to its edge; bulges kept.
        {"FilletedSquareShallow", kFilletedSquare, kClosedPolyline, 0.5,
         {{0.5, 1, kTanPiOver8}, {1, 0.5, 0}, {9, 0.5, kTanPiOver8}, {9.5, 1, 0},
          {9.5, 9, kTanPiOver8}, {9, 9.5, 0}, {1, 9.5, kTanPiOver8}, {0.5, 9, 0}}},
        // At the fillet radius the fillets collapse and their tangent points merge.
        {"FilletedSquareAtRadius", kFilletedSquare, kClosedPolyline, 1,
         {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}}},
        // Beyond it: to the radius first, then the rest on the sharp square.
        {"FilletedSquareBeyondRadius", kFilletedSquare, kClosedPolyline, 2,
         {{2, 2, 0}, {8, 2, 0}, {8, 8, 0}, {2, 8, 0}}},
        // A fillet across the closing pair: the first vertex stays, the last goes.
        {"FilletedSquareAcrossTheClosingPair",
         {{1, 0, 0}, {9, 0, kTanPiOver8}, {10, 1, 0}, {10, 9, kTanPiOver8}, {9, 10, 0},
          {1, 10, kTanPiOver8}, {0, 9, 0}, {0, 1, kTanPiOver8}},
         kClosedPolyline, 2, {{2, 2, 0}, {8, 2, 0}, {8, 8, 0}, {2, 8, 0}}},
        // The same to the right of a clockwise outline, checked against the reversed chain.
        {"ClockwiseFilletedSquareBeyondRadius", kClockwiseFilletedSquare, kClosedPolyline, -2,
         {{2, 2, 0}, {2, 8, 0}, {8, 8, 0}, {8, 2, 0}}},
        // To the right by exactly the fillet radius: the fillets collapse in this one step and
        // each merged pair leaves its later vertex, as on the left.
        {"ClockwiseFilletedSquareAtRadius", kClockwiseFilletedSquare, kClosedPolyline, -1,
         {{1, 1, 0}, {1, 9, 0}, {9, 9, 0}, {9, 1, 0}}},
        // A right turn into a leg of length 1, offset 2 to the right: the leg collapses at 1
        // (its corner and end meet at (9, 9), the end stays), the rest of the chain goes on.
        {"ShortLastLegCollapsesToTheRight", {{0, 10, 0}, {10, 10, 0}, {10, 9, 0}}, kOpenPolyline, -2,
         {{0, 8, 0}, {9, 8, 0}}},
        // Arcs alone: a ccw arc moves towards its centre, a cw one away from it.
        {"CounterClockwiseArc", {{1, 0, kTanPiOver8}, {0, 1, 0}}, kOpenPolyline, 0.5,
         {{0.5, 0, kTanPiOver8}, {0, 0.5, 0}}},
        {"ClockwiseArc", {{0, 1, -kTanPiOver8}, {1, 0, 0}}, kOpenPolyline, 0.5,
         {{0, 1.5, -kTanPiOver8}, {1.5, 0, 0}}},
        // Straight, a tangent quarter arc about (10, 10), straight: the arc stays concentric.
        {"TangentChainLeft", {{0, 0, 0}, {10, 0, kTanPiOver8}, {20, 10, 0}, {20, 20, 0}}, kOpenPolyline,
         2, {{0, 2, 0}, {10, 2, kTanPiOver8}, {18, 10, 0}, {18, 20, 0}}},
        {"TangentChainRight", {{0, 0, 0}, {10, 0, kTanPiOver8}, {20, 10, 0}, {20, 20, 0}}, kOpenPolyline,
         -3, {{0, -3, 0}, {10, -3, kTanPiOver8}, {23, 10, 0}, {23, 20, 0}}},
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(c.name);
        PolyLine polyline(Vertices(c.vertices, 3.0), c.closed);
        test::StdoutCapture capture;
        polyline.Offset(c.distance);
        EXPECT_EQ(capture.Text(), "");
        ExpectVertices(polyline.GetVertices(), c.expected);
        for (const DL_VertexData& v : polyline.GetVertices()) EXPECT_EQ(v.z, 3.0);  // z carried
        const int n = static_cast<int>(c.expected.size());
        EXPECT_EQ(polyline.GetCornerCount(), c.closed == kClosedPolyline ? n : n - 2);
        EXPECT_EQ(polyline.GetSegmentLengths().size(),
                  static_cast<std::size_t>(c.closed == kClosedPolyline ? n : n - 1));
    }
}

// The left of an arc is towards its centre when it runs counter-clockwise and away from it
// when it runs clockwise, however the chain turns where the arc meets its neighbours: each
// arc below comes out concentric, at its radius less d (ccw) or plus d (cw). A vertex between
// an arc and a straight segment moves square to the arc. Expected points are taken on the
// concentric arcs and on the moved straight lines.
TEST(PolyLine, OffsetPutsEveryArcOnItsOwnLeft) {
    const double r2 = std::sqrt(2.0);
    const double kTanPiOver16 = std::tan(kPiValue / 16.0);
    // A ccw quarter circle of radius 1000 about the origin, then a chord-wise right turn to a
    // straight line up the y axis (a corner, not a tangent).
    const std::vector<V> ccwThenRight = {{1000, 0, kTanPiOver8}, {0, 1000, 0}, {0, 2000, 0}};
    // Its mirror image in the y axis: a cw quarter circle, then a left turn.
    const std::vector<V> cwThenLeft = {{-1000, 0, -kTanPiOver8}, {0, 1000, 0}, {0, 2000, 0}};
    // An S: the ccw quarter circle, then tangent to it a cw eighth circle of radius 500 about
    // (0, 1500). The chords turn left at the joint although the second arc runs clockwise.
    const std::vector<V> sCurve = {{1000, 0, kTanPiOver8},
                                   {0, 1000, -kTanPiOver16},
                                   {-250 * r2, 1500 - 250 * r2, 0}};
    // The 20 × 10 rectangle with its corners rounded to radius 2, counter-clockwise.
    const std::vector<V> roundedRectangle = {{2, 0, 0},   {18, 0, kTanPiOver8},  {20, 2, 0},
                                             {20, 8, kTanPiOver8}, {18, 10, 0},  {2, 10, kTanPiOver8},
                                             {0, 8, 0},   {0, 2, kTanPiOver8}};
    // The 10 × 10 square, counter-clockwise, with its right side hollowed by a cw quarter arc
    // of radius 5√2 about (15, 5): the arc meets the sides at corners.
    const std::vector<V> hollowSide = {{0, 0, 0}, {10, 0, -kTanPiOver8}, {10, 10, 0}, {0, 10, 0}};
    const double h = 5 * r2;  // radius of the hollow
    const std::vector<OffsetCase> cases = {
        {"CcwArcThenRightTurn", ccwThenRight, kOpenPolyline, 100,
         {{900, 0, kTanPiOver8}, {0, 900, 0}, {-100, 2000, 0}}},
        {"CcwArcThenRightTurnToTheRight", ccwThenRight, kOpenPolyline, -100,
         {{1100, 0, kTanPiOver8}, {0, 1100, 0}, {100, 2000, 0}}},
        // The same arc with a tangent line after it.
        {"CcwArcThenLeftTurn", {{1000, 0, kTanPiOver8}, {0, 1000, 0}, {-1000, 1000, 0}}, kOpenPolyline,
         100, {{900, 0, kTanPiOver8}, {0, 900, 0}, {-1000, 900, 0}}},
        {"CwArcThenLeftTurn", cwThenLeft, kOpenPolyline, 100,
         {{-1100, 0, -kTanPiOver8}, {0, 1100, 0}, {-100, 2000, 0}}},
        {"CwArcThenLeftTurnToTheRight", cwThenLeft, kOpenPolyline, -100,
         {{-900, 0, -kTanPiOver8}, {0, 900, 0}, {100, 2000, 0}}},
        // Arcs last: the first chain reversed, so its cw arc ends it after a corner.
        {"LineThenCwArcAtACorner", {{0, 2000, 0}, {0, 1000, -kTanPiOver8}, {1000, 0, 0}}, kOpenPolyline,
         100, {{100, 2000, 0}, {0, 1100, -kTanPiOver8}, {1100, 0, 0}}},
        {"LineThenCwArcAtATangent", {{-1000, 1000, 0}, {0, 1000, -kTanPiOver8}, {1000, 0, 0}},
         kOpenPolyline, 100, {{-1000, 1100, 0}, {0, 1100, -kTanPiOver8}, {1100, 0, 0}}},
        {"SCurve", sCurve, kOpenPolyline, 100,
         {{900, 0, kTanPiOver8}, {0, 900, -kTanPiOver16}, {-300 * r2, 1500 - 300 * r2, 0}}},
        {"SCurveToTheRight", sCurve, kOpenPolyline, -100,
         {{1100, 0, kTanPiOver8}, {0, 1100, -kTanPiOver16}, {-200 * r2, 1500 - 200 * r2, 0}}},
        {"RoundedRectangleInwards", roundedRectangle, kClosedPolyline, 1,
         {{2, 1, 0}, {18, 1, kTanPiOver8}, {19, 2, 0}, {19, 8, kTanPiOver8}, {18, 9, 0},
          {2, 9, kTanPiOver8}, {1, 8, 0}, {1, 2, kTanPiOver8}}},
        {"RoundedRectangleOutwards", roundedRectangle, kClosedPolyline, -1,
         {{2, -1, 0}, {18, -1, kTanPiOver8}, {21, 2, 0}, {21, 8, kTanPiOver8}, {18, 11, 0},
          {2, 11, kTanPiOver8}, {-1, 8, 0}, {-1, 2, kTanPiOver8}}},
        // Inwards the hollow's radius grows to 5√2 + 1, outwards it shrinks to 5√2 − 1; the
        // sharp corners are mitred.
        {"HollowSideInwards", hollowSide, kClosedPolyline, 1,
         {{1, 1, 0}, {15 - (h + 1) / r2, 5 - (h + 1) / r2, -kTanPiOver8},
          {15 - (h + 1) / r2, 5 + (h + 1) / r2, 0}, {1, 9, 0}}},
        {"HollowSideOutwards", hollowSide, kClosedPolyline, -1,
         {{-1, -1, 0}, {15 - (h - 1) / r2, 5 - (h - 1) / r2, -kTanPiOver8},
          {15 - (h - 1) / r2, 5 + (h - 1) / r2, 0}, {-1, 11, 0}}},
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(c.name);
        PolyLine polyline(Vertices(c.vertices), c.closed);
        test::StdoutCapture capture;
        polyline.Offset(c.distance);
        EXPECT_EQ(capture.Text(), "");
        ExpectVertices(polyline.GetVertices(), c.expected);
    }
}

TEST(PolyLine, OffsetRefusesWhatTheChainCannotTake) {
    const std::vector<OffsetCase> cases = {
        // Beyond the square's limit of 5 every side would invert.
        {"SquareBeyondItsLimit", kSquare, kClosedPolyline, 6, kSquare},
        {"ClockwiseSquareBeyondItsLimitOnTheRight", kSquareClockwise, kClosedPolyline, -6,
         kSquareClockwise},
        // A 10 × 4 rectangle: the short sides collapse at 2, leaving a line that has no
        // offset by the remaining 1.
        {"RectangleCollapsingToALine", {{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {0, 4, 0}}, kClosedPolyline,
         3, {{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {0, 4, 0}}},
        // A chain that turns straight back has no room on its left at all.
        {"FoldedBack", {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}}, kOpenPolyline, 1,
         {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}}},
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(c.name);
        PolyLine polyline(Vertices(c.vertices), c.closed);
        test::StdoutCapture capture;
        polyline.Offset(c.distance);
        EXPECT_EQ(capture.Text(), "Can't move!\n");
        ExpectVertices(polyline.GetVertices(), c.expected, 0.0);
    }
}

TEST(PolyLine, OffsetNextToAFoldStaysFinite) {
    // The chain turns straight back at (10, 0): the two segments there collapse at once
    // (limit 0), while the last one never does. Taking steps of the smallest limit would
    // never end; the offset is made in one step, the fold moving along its incoming normal.
    PolyLine chain(Vertices({{0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {5, 5, 0}}), kOpenPolyline);
    EXPECT_EQ(SegmentOffsetLimits(chain.GetVertices(), kOpenPolyline).smallest, 0.0);
    test::StdoutCapture capture;
    chain.Offset(1);
    EXPECT_EQ(capture.Text(), "");
    ExpectVertices(chain.GetVertices(), {{0, 1, 0}, {10, 1, 0}, {4, -1, 0}, {4, 5, 0}});
}

TEST(PolyLine, OffsetOfTooFewVerticesDoesNothing) {
    const std::vector<OffsetCase> cases = {
        {"Empty", {}, kOpenPolyline, 1, {}},
        {"OneOpenVertex", {{1, 2, 0}}, kOpenPolyline, 1, {{1, 2, 0}}},
        {"TwoClosedVertices", {{0, 0, 1}, {10, 0, 1}}, kClosedPolyline, 1, {{0, 0, 1}, {10, 0, 1}}},
        {"ClosedTriangleWithARepeat", {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}}, kClosedPolyline, 1,
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}}},
        {"NotANumber", kSquare, kClosedPolyline, std::nan(""), kSquare},
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(c.name);
        PolyLine polyline(Vertices(c.vertices), c.closed);
        test::StdoutCapture capture;
        polyline.Offset(c.distance);
        EXPECT_EQ(capture.Text(), "");
        ExpectVertices(polyline.GetVertices(), c.expected, 0.0);
    }
}

}  // namespace
}  // namespace bridge
