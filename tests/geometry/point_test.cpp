#include "geometry/point.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace bridge {
namespace {

void ExpectPoint(const DL_PointData& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
    EXPECT_NEAR(p.z, z, 1e-12);
}

TEST(Point, RotatesCounterClockwiseAndKeepsZ) {
    DL_PointData p(1, 0, 5);
    p.Rotate(90, DL_PointData(0, 0, 0));
    ExpectPoint(p, 0, 1, 5);

    DL_PointData q(3, 2, 0);
    q.Rotate(180, DL_PointData(2, 2, 0));
    ExpectPoint(q, 1, 2, 0);

    // Through a base reference the vertex keeps its bulge and z.
    DL_VertexData v(1, 0, 5, 0.5);
    DL_PointData& asPoint = v;
    asPoint.Rotate(90, DL_PointData(0, 0, 0));
    ExpectPoint(v, 0, 1, 5);
    EXPECT_EQ(v.bulge, 0.5);

    DL_VertexData w(2, 1, 7, -0.25);
    w.Rotate(-90, DL_PointData(1, 1, 3));
    ExpectPoint(w, 1, 0, 7);
    EXPECT_EQ(w.bulge, -0.25);
}

TEST(Point, RotatingAboutItselfLeavesThePoint) {
    // The centre is the point itself: turning it about itself must not move it.
    DL_PointData p(3, 4, 1);
    p.Rotate(90, p);
    ExpectPoint(p, 3, 4, 1);

    // The same through a base reference bound to a vertex.
    DL_VertexData v(3, 4, 1, 0.5);
    DL_PointData& asPoint = v;
    asPoint.Rotate(90, asPoint);
    ExpectPoint(v, 3, 4, 1);
    EXPECT_EQ(v.bulge, 0.5);

    // Rotating every corner about the first one, in place: the first corner stays where it
    // is, so the others turn about it, (5, 4) to (3, 6).
    std::vector<DL_PointData> corners{DL_PointData(3, 4, 0), DL_PointData(5, 4, 0)};
    for (DL_PointData& c : corners) c.Rotate(90, corners[0]);
    ExpectPoint(corners[0], 3, 4, 0);
    ExpectPoint(corners[1], 3, 6, 0);
}

TEST(Point, MovesAndArithmetic) {
    DL_PointData p(1, 1, 1);
    p.Move(DL_PointData(3, 4, 0), 2);  // the direction is not normalised
    ExpectPoint(p, 7, 9, 1);
    p.Move(-7, -9, 1);
    ExpectPoint(p, 0, 0, 2);

    const DL_PointData a(1, 2, 3);
    const DL_PointData b(4, 6, 8);
    ExpectPoint(a + b, 5, 8, 11);
    ExpectPoint(b - a, 3, 4, 5);
    ExpectPoint(a * 2, 2, 4, 6);
    ExpectPoint(2 * a, 2, 4, 6);
    ExpectPoint(Negate(a), -1, -2, -3);
    ExpectPoint(a, 1, 2, 3);  // Negate leaves its operand alone

    DL_PointData c = b;
    c -= a;
    c *= 2;
    c /= 4;
    ExpectPoint(c, 1.5, 2, 2.5);

    DL_PointData named(1, -2, 3);
    -named;  // unary minus negates the point itself
    ExpectPoint(named, -1, 2, -3);
}

TEST(Vertex, AssignmentAndMoveKeepOrResetTheBulge) {
    DL_VertexData v(9, 9, 9, 0.5);
    v = DL_PointData(1, 2, 3);
    ExpectPoint(v, 1, 2, 3);
    EXPECT_EQ(v.bulge, 0.0);

    DL_VertexData w(0, 0, 0, 0);
    w = DL_VertexData(4, 5, 6, -0.3);
    EXPECT_EQ(w.bulge, -0.3);

    w.Move(DL_PointData(1, 1, 1));
    ExpectPoint(w, 5, 6, 7);
    EXPECT_EQ(w.bulge, -0.3);
    w.Move(DL_PointData(1, 0, 0), 3);  // the inherited moves keep the bulge too
    ExpectPoint(w, 8, 6, 7);
    EXPECT_EQ(w.bulge, -0.3);

    const DL_VertexData moved = w + DL_PointData(1, 2, 3);
    ExpectPoint(moved, 9, 8, 10);
    EXPECT_EQ(moved.bulge, -0.3);
    w.SetBulge(1);
    EXPECT_EQ(w.bulge, 1.0);
}

TEST(Point, PrintsWithoutZOrLineEnd) {
    std::ostringstream out;
    out << DL_PointData(1.5, -2, 7) << '|' << DL_VertexData(1, 2, 3, 0.5) << '|'
        << DL_PointData(1234567, 0.1 + 0.2, 0);
    EXPECT_EQ(out.str(), "X=1.5, Y=-2|X=1,Y=2 ;Bugle=0.5|X=1.23457e+06, Y=0.3");
}

}  // namespace
}  // namespace bridge
