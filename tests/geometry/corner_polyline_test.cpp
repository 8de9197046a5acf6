/*
 * Checks how chains of points with corner radii become polylines with rounded corners, and how
 * anchored rectangles get their outlines. Points() feeds a CornerPolyLine, which derives angle,
 * tangent length and external distance per corner; a PolyLine built from it holds each fillet as
 * vertices with a bulge. ExpectVertices compares those vertices with expected lists, and length,
 * area, centroid and inertia are then checked on the same polyline. Later tests cover chains too
 * short for a corner, folded or straight corners, and rows of rectangles.
 */
#include "geometry/corner_polyline.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "geometry/section_properties.h"
#include "support/stdout_capture.h"

namespace bridge {
namespace {

const double kPiValue = 3.141592653589793;
// A bulge is the tangent of a quarter of the arc's included angle, so a quarter circle has
// tan(π/8) ≈ 0.4142; positive means counter-clockwise.
const double kTanPiOver8 = std::tan(kPiValue / 8.0);
// "交点数太少，无法求夹角..." and a line end, as GBK bytes.
const std::string kTooFewMessage =
    "\xBD\xBB\xB5\xE3\xCA\xFD\xCC\xAB\xC9\xD9\xA3\xAC\xCE\xDE\xB7\xA8\xC7\xF3\xBC\xD0\xBD\xC7...\n";

struct V {
    double x;
    double y;
    double bulge;
};

std::vector<DL_VertexData> Points(const std::vector<V>& list) {
    std::vector<DL_VertexData> points;
    for (const V& v : list) points.emplace_back(v.x, v.y, 0.0, v.bulge);
    return points;
}

void ExpectVertices(const std::vector<DL_VertexData>& actual, const std::vector<V>& expected,
                    double tolerance) {
    // The size is asserted first because the loop indexes `actual` by the expected count. A
    // failure here leaves only this helper; the calling test runs on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance);
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance);
        EXPECT_NEAR(actual[i].bulge, expected[i].bulge, tolerance);
        EXPECT_EQ(actual[i].z, 0.0);
    }
}

// Listed counter-clockwise, so every corner is a left turn with an angle of π/2.
const std::vector<V> kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};

TEST(CornerPolyLine, FilletedClosedSquare) {
    // A single number is the radius of every corner. With R = 1 the tangent length is R / tan(π/4)
    // = 1 and the external distance, from corner point to arc, is R / sin(π/4) - R = √2 - 1.
    const CornerPolyLine corners(Points(kSquare), 1.0, kClosedPolyline);
    EXPECT_TRUE(corners.IsClosed());
    EXPECT_EQ(corners.GetCornerCount(), 4);
    // π/2 everywhere, also at (0, 10), where the polar angles differ by 3π/2.
    ASSERT_EQ(corners.GetCornerAngles().size(), 4u);
    for (const double angle : corners.GetCornerAngles()) EXPECT_NEAR(angle, kPiValue / 2.0, 1e-15);
    for (const double t : corners.GetTangentLengths()) EXPECT_NEAR(t, 1.0, 1e-15);
    for (const double e : corners.GetExternalDistances()) EXPECT_NEAR(e, std::sqrt(2.0) - 1.0, 1e-15);

    const PolyLine filleted(corners);
    EXPECT_TRUE(filleted.IsClosed());
    // Each fillet replaces one point by two vertices, and a closed polyline counts every vertex: 4
    // * 2 = 8.
    EXPECT_EQ(filleted.GetCornerCount(), 8);
    // The first vertex of a pair starts the arc and carries its bulge; the second starts the
    // straight leg. Corner (0, 0) is entered from (0, 10), hence (0, 1) before (1, 0).
    ExpectVertices(filleted.GetVertices(),
                   {{0, 1, kTanPiOver8}, {1, 0, 0}, {9, 0, kTanPiOver8}, {10, 1, 0},
                    {10, 9, kTanPiOver8}, {9, 10, 0}, {1, 10, kTanPiOver8}, {0, 9, 0}},
                   1e-12);
    EXPECT_EQ(filleted.GetArcs().size(), 4u);
    EXPECT_NEAR(filleted.GetLength(), 32.0 + 2.0 * kPiValue, 1e-12);
    // Four quarter discs cut away from the square.
    EXPECT_NEAR(PolylineArea(filleted.GetVertices()), 100.0 - (4.0 - kPiValue), 1e-12);

    // Listed clockwise the chain turns right at every corner: clockwise fillets.
    const PolyLine clockwise(
        CornerPolyLine(Points({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}), 1.0, kClosedPolyline));
    // Corner (0, 0) is now entered from (10, 0), so its arc runs from (1, 0) to (0, 1). The bulge
    // keeps its size and changes sign.
    ExpectVertices(clockwise.GetVertices(),
                   {{1, 0, -kTanPiOver8}, {0, 1, 0}, {0, 9, -kTanPiOver8}, {1, 10, 0},
                    {9, 10, -kTanPiOver8}, {10, 9, 0}, {10, 1, -kTanPiOver8}, {9, 0, 0}},
                   1e-12);
}

TEST(CornerPolyLine, RadiiPerCorner) {
    // Missing radii count as 0 (sharp corners, the corner count unchanged).
    const CornerPolyLine fewer(Points(kSquare), std::vector<double>{2.0}, kClosedPolyline);
    EXPECT_EQ(fewer.GetRadii(), (std::vector<double>{2.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(fewer.GetTangentLengths()[1], 0.0);
    EXPECT_EQ(fewer.GetExternalDistances()[1], 0.0);
    const PolyLine oneFillet(fewer);
    // A sharp corner stays one vertex and a fillet takes two: 3 + 2 = 5.
    EXPECT_EQ(oneFillet.GetCornerCount(), 5);
    ExpectVertices(oneFillet.GetVertices(),
                   {{0, 2, kTanPiOver8}, {2, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 1e-12);

    // Radii beyond the last corner are ignored.
    const CornerPolyLine more(Points({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), std::vector<double>{1, 5, 7},
                              kOpenPolyline);
    // The end points of an open chain are not corners. Radius 0 in the list therefore belongs to
    // the first inner point, (10, 0), and not to point 0.
    EXPECT_EQ(more.GetCornerCount(), 1);
    EXPECT_EQ(more.GetRadii(), std::vector<double>{1.0});
    ExpectVertices(PolyLine(more).GetVertices(), {{0, 0, 0}, {9, 0, kTanPiOver8}, {10, 1, 0}, {10, 10, 0}},
                   1e-12);

    // No radius at all: every corner sharp, the points as they are.
    const CornerPolyLine sharp(Points(kSquare), kClosedPolyline);
    EXPECT_EQ(sharp.GetRadii(), std::vector<double>(4, 0.0));
    const PolyLine square(sharp);
    EXPECT_EQ(square.GetCornerCount(), 4);
    ExpectVertices(square.GetVertices(), kSquare, 0.0);
}

// The sample chain: an open outline with three fillets, one of them turning right; five
// radii for three corners. References worked out independently from the fillet rules.
TEST(CornerPolyLine, SampleChainWithThreeFillets) {
    // For the first corner, with an angle of about 30° and R = 6, the tangent length is 6 /
    // tan(15°) ≈ 22.392 and the external distance 6 / sin(15°) - 6 ≈ 17.182. Its arc starts at x =
    // 61.856 - 22.392 = 39.464.
    const CornerPolyLine corners(
        Points({{0, 0, 0}, {61.856, 0, 0}, {12, 28.785, 0}, {12, 200, 0}, {0, 200, 0}}),
        std::vector<double>{6, 8, 8, 99, 99}, kOpenPolyline);
    EXPECT_EQ(corners.GetCornerCount(), 3);
    const std::vector<double> angles = {0.5236081773135823, 2.0944045041084784, kPiValue / 2.0};
    const std::vector<double> tangents = {22.391883800650607, 4.618752011171585, 8.0};
    const std::vector<double> externals = {17.181813133183503, 1.2375792359633682, 3.313708498984761};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(corners.GetCornerAngles()[i], angles[i], 1e-12);
        EXPECT_NEAR(corners.GetTangentLengths()[i], tangents[i], 1e-10);
        EXPECT_NEAR(corners.GetExternalDistances()[i], externals[i], 1e-10);
    }

    const PolyLine chain(corners);
    EXPECT_FALSE(chain.IsClosed());
    // An open polyline leaves its two end vertices out of the count: 8 - 2 = 6.
    EXPECT_EQ(chain.GetCornerCount(), 6);
    // An arc turns by π minus the corner angle, and the bulge is the tangent of a quarter of that:
    // (π - 0.5236) / 4 = 0.6545 gives 0.7673. The right turn at (12, 28.785) gives -tan(15°) ≈
    // -0.2679.
    ExpectVertices(chain.GetVertices(),
                   {{0, 0, 0},
                    {39.464116199, 0, 0.767323254},
                    {42.464165052, 11.196124217, 0},
                    {15.999934863, 26.475586388, -0.267946673},
                    {12, 33.403752011, 0},
                    {12, 192, 0.414213562},
                    {4, 200, 0},
                    {0, 200, 0}},
                   1e-8);
    // Straight legs and arcs alternate. An arc's length is radius times turn: 6 * (π - 0.5236) ≈
    // 15.708.
    const std::vector<double> lengths = {39.4641161993494,   15.707906857657258, 30.558426721799115,
                                         8.377505195850516,  158.59624798882842, 12.566370614359174,
                                         4.0};
    ASSERT_EQ(chain.GetSegmentLengths().size(), lengths.size());
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        EXPECT_NEAR(chain.GetSegmentLengths()[i], lengths[i], 1e-9);
    }
    EXPECT_NEAR(chain.GetLength(), 269.2705735778439, 1e-9);

    // The start value differs from the expected 2, so a call that leaves `index` alone cannot
    // pass. Index 2 is the slanted leg after the first arc.
    int index = 0;
    EXPECT_TRUE(chain.FindSegment(DL_PointData(29.23205, 18.83586, 0), index));
    EXPECT_EQ(index, 2);
    // The two segments before give 39.4641 + 15.7079, and 15.2792 along the slanted leg makes
    // 70.4512.
    EXPECT_NEAR(chain.LengthToPoint(DL_PointData(29.23205, 18.83586, 0)), 70.4512, 1e-4);
    EXPECT_NEAR(chain.LengthToPoint(DL_PointData(30.958, 17.84, 0)), 68.4586, 1e-4);

    // Between two points of the last fillet (centre (4, 192), radius 8), at 20° and 60°.
    const double a20 = 20.0 * kPiValue / 180.0;
    const double a60 = 60.0 * kPiValue / 180.0;
    const DL_PointData p20(4 + 8 * std::cos(a20), 192 + 8 * std::sin(a20), 0);
    const DL_PointData p60(4 + 8 * std::cos(a60), 192 + 8 * std::sin(a60), 0);
    // The points are passed against the direction of the chain, yet the result runs along it, from
    // p20 to p60. The 40° between them give the bulge tan(40° / 4).
    ExpectVertices(chain.VerticesBetween(p60, p20),
                   {{p20.x, p20.y, std::tan(10.0 * kPiValue / 180.0)}, {p60.x, p60.y, 0}}, 1e-9);

    // The outline read as closed, against a dense discretisation of these vertices; the
    // moment includes the fillets' parallel-axis terms (without them: 3.08587e7).
    const std::vector<DL_VertexData> outline = chain.GetVertices();
    EXPECT_NEAR(PolylineArea(outline), 3020.03037553, 1e-7);
    EXPECT_NEAR(PolylineCentroid(outline).y, 80.7907699235, 1e-8);
    EXPECT_NEAR(PolylineIx(outline), 31561061.0816, 1e-3);
}

TEST(CornerPolyLine, TooFewPointsForACorner) {
    struct Case {
        std::string name;
        std::vector<V> points;
        int closed;
        std::vector<V> polyline;
        // An open polyline reports its vertex count minus 2 without clamping, so one point gives
        // -1 and none gives -2; a closed one reports the vertex count itself. CornerPolyLine, in
        // contrast, reports 0 for all these cases.
        int polylineCornerCount;
    };
    const std::vector<Case> cases = {
        {"OpenTwoPoints", {{0, 0, 0}, {10, 0, 0}}, kOpenPolyline, {{0, 0, 0}, {10, 0, 0}}, 0},
        {"OpenOnePoint", {{3, 4, 0}}, kOpenPolyline, {{3, 4, 0}}, -1},
        {"OpenEmpty", {}, kOpenPolyline, {}, -2},
        // A closed chain of two points encloses nothing: no corners, the points kept.
        {"ClosedTwoPoints", {{0, 0, 0}, {10, 0, 0}}, kClosedPolyline, {{0, 0, 0}, {10, 0, 0}}, 2},
        {"ClosedOnePoint", {{3, 4, 0}}, kClosedPolyline, {{3, 4, 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture has to exist before the constructor runs, since the message is printed
        // there. Comparing the whole text also requires that it is printed exactly once.
        test::StdoutCapture capture;
        const CornerPolyLine corners(Points(c.points), 5.0, c.closed);
        EXPECT_EQ(capture.Text(), kTooFewMessage);
        EXPECT_EQ(corners.GetCornerCount(), 0);
        EXPECT_TRUE(corners.GetCornerAngles().empty());
        EXPECT_TRUE(corners.GetTangentLengths().empty());
        EXPECT_TRUE(corners.GetExternalDistances().empty());
        EXPECT_TRUE(corners.GetRadii().empty());
        EXPECT_EQ(corners.GetPoints().size(), c.points.size());

        const PolyLine polyline(corners);
        ExpectVertices(polyline.GetVertices(), c.polyline, 0.0);
        EXPECT_EQ(polyline.GetCornerCount(), c.polylineCornerCount);
    }
    // The open two-point chain draws one straight segment.
    EXPECT_EQ(PolyLine(CornerPolyLine(Points(cases[0].points), kOpenPolyline)).GetStraightSegments().size(),
              1u);
}

TEST(CornerPolyLine, DegenerateCornersStayFinite) {
    // R = 0 on a corner whose legs fold onto each other (angle 0): a sharp corner.
    const CornerPolyLine foldedSharp(Points({{0, 0, 0}, {10, 0, 0}, {0, 0, 0}}), 0.0, kOpenPolyline);
    EXPECT_EQ(foldedSharp.GetCornerAngles(), std::vector<double>{0.0});
    EXPECT_EQ(foldedSharp.GetTangentLengths(), std::vector<double>{0.0});
    EXPECT_EQ(foldedSharp.GetExternalDistances(), std::vector<double>{0.0});

    // R > 0 there: no fillet fits, the corner stays sharp.
    const CornerPolyLine folded(Points({{0, 0, 0}, {10, 0, 0}, {0, 0, 0}}), 2.0, kOpenPolyline);
    // The same formula would now divide 2 by 0 and give an infinite length; with 0 in its place
    // the vertices equal the input exactly.
    EXPECT_EQ(folded.GetTangentLengths(), std::vector<double>{0.0});
    EXPECT_EQ(folded.GetExternalDistances(), std::vector<double>{0.0});
    ExpectVertices(PolyLine(folded).GetVertices(), {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}}, 0.0);

    // A repeated corner point: a leg without direction takes no fillet either.
    const PolyLine repeated(CornerPolyLine(Points({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}}), 1.0,
                                           kOpenPolyline));
    for (const DL_VertexData& v : repeated.GetVertices()) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.bulge));
    }

    // A straight-on corner (angle π) with a radius: a vanishing fillet, finite.
    const CornerPolyLine straight(Points({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}), 3.0, kOpenPolyline);
    // In doubles tan(π/2) is huge but finite, so the tangent length may come out tiny instead of
    // exactly 0: hence NEAR. The fillet shrinks to the point (5, 0).
    EXPECT_NEAR(straight.GetCornerAngles()[0], kPiValue, 1e-15);
    EXPECT_NEAR(straight.GetTangentLengths()[0], 0.0, 1e-12);
    EXPECT_NEAR(straight.GetExternalDistances()[0], 0.0, 1e-12);
    for (const DL_VertexData& v : PolyLine(straight).GetVertices()) {
        EXPECT_NEAR(v.y, 0.0, 1e-12);
        EXPECT_NEAR(v.bulge, 0.0, 1e-12);
    }
}

// ---- anchored rectangles ----

TEST(AnchoredRectangle, CornersForEveryAnchorMode) {
    struct Case {
        int mode;
        std::vector<V> outline;  // bottom-left, bottom-right, top-right, top-left
    };
    // The anchor is (10, 10), the width 4 and the height 2. Anchored at the top right, the left
    // edge lies at 10 - 4 = 6 and the bottom at 10 - 2 = 8. The vertex order does not depend on
    // the mode.
    const std::vector<Case> cases = {
        {kAnchorTopRight, {{6, 8, 0}, {10, 8, 0}, {10, 10, 0}, {6, 10, 0}}},
        {kAnchorTopLeft, {{10, 8, 0}, {14, 8, 0}, {14, 10, 0}, {10, 10, 0}}},
        {kAnchorBottomLeft, {{10, 10, 0}, {14, 10, 0}, {14, 12, 0}, {10, 12, 0}}},
        {kAnchorBottomRight, {{6, 10, 0}, {10, 10, 0}, {10, 12, 0}, {6, 12, 0}}},
        // Any other mode: a degenerate outline at the origin.
        {7, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const AnchoredRectangle rectangle(DL_PointData(10, 10, 3), c.mode, 4, 2);
        const PolyLine outline = rectangle.GetOutline();
        EXPECT_TRUE(outline.IsClosed());
        EXPECT_EQ(outline.GetCornerCount(), 4);
        ASSERT_EQ(outline.GetVertices().size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const DL_VertexData v = outline.GetVertices()[i];
            EXPECT_EQ(v.x, c.outline[i].x);
            EXPECT_EQ(v.y, c.outline[i].y);
            // The vertices take over the anchor's z, except for the unknown mode, which ignores
            // the anchor. ExpectVertices does not fit here because it demands z = 0.
            EXPECT_EQ(v.z, c.mode == 7 ? 0.0 : 3.0);
            EXPECT_EQ(v.bulge, 0.0);
        }
        EXPECT_EQ(rectangle.GetAnchorMode(), c.mode);
    }
}

TEST(AnchoredRectangle, RowFromSpacingNotation) {
    const AnchoredRectangle first(DL_PointData(0, 5, 0), kAnchorBottomLeft, 20, 10);
    // The text reads as the steps 100, 100 and 50, measured from anchor to anchor and not between
    // facing edges. Three steps after the first rectangle make four.
    const std::vector<AnchoredRectangle> row = MakeRectangleRow(first, "2*100+50");
    ASSERT_EQ(row.size(), 4u);
    const std::vector<double> anchors = {0, 100, 200, 250};
    for (std::size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row[i].GetAnchor().x, anchors[i]);
        EXPECT_EQ(row[i].GetAnchor().y, 5.0);
        EXPECT_EQ(row[i].GetAnchorMode(), kAnchorBottomLeft);
        const std::vector<DL_VertexData> outline = row[i].GetOutline().GetVertices();
        EXPECT_EQ(outline[0].x, anchors[i]);       // bottom-left at the anchor
        EXPECT_EQ(outline[2].x, anchors[i] + 20);  // top-right
        EXPECT_EQ(outline[2].y, 15.0);
    }
    EXPECT_EQ(MakeRectangleRow(first, "").size(), 1u);
}

}  // namespace
}  // namespace bridge
