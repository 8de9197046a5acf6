/*
 * Checks bulge segments, their conversion to and from arcs, and the points, normals and lengths
 * taken along them, against figures derived from circles known beforehand. A bulge is the tangent
 * of a quarter of the signed central angle, positive counter-clockwise, and the start vertex's
 * value governs the segment. Tables of cases pass one segment through several functions, so member
 * and free functions have to agree on it. Functions that can refuse return a bool; their outputs
 * are preset to values such as 9, 99 or -1, so a missing or unwanted write shows.
 */
#include "geometry/bulge_segment.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/plane_geometry.h"

namespace bridge {
namespace {

// Enough for coordinates near 1. Angles in degrees get 1e-7, and lengths on circles of radius
// 250000 get 1e-6, because rounding grows with the size of the numbers.
constexpr double kEps = 1e-9;
// cos 45° = sin 45°, the coordinates of the middle of a unit quarter circle. It has to stand
// before kSegments, whose initialisers read it.
const double kHalfRoot = std::sqrt(0.5);

// Also takes vertices, but leaves their bulge unchecked, so tests compare that separately. A
// failure is reported at these lines, not at the caller; in the table tests SCOPED_TRACE tells
// which case it was.
void ExpectPoint(const DL_PointData& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, kEps);
    EXPECT_NEAR(p.y, y, kEps);
    EXPECT_NEAR(p.z, z, kEps);
}

// Expected measures, derived from the circle each segment lies on.
struct SegmentCase {
    const char* name;
    DL_VertexData start;
    DL_VertexData end;
    // Chord and arc length are never negative here; the other measures take the sign of the bulge.
    // The angle is in radians, 4·atan(bulge). The height is half the chord times the bulge: for
    // the quarter 0.7071 × 0.4142 = 0.2929 = 1 − kHalfRoot. The segment area is the sector area
    // less r²·sin(angle)/2, hence π/4 − 0.5.
    double chord, centralAngle, radius, arcLength, height, sectorArea, segmentArea;
    // Without an arc the midpoint of the chord stands in for the centre, and the radius is 0.
    DL_PointData centre;
    DL_PointData arcMid;
    // Bulge of either half of the arc: the tangent of an eighth of the central angle, so the half
    // circle with bulge 1 gives tan(π/8) = 0.4142, not 0.5.
    double arcMidBulge;
    // Divided by the plane length, z included: (3, 4, 9) / 5 = (0.6, 0.8, 1.8). It is a unit
    // vector in plan, not in space.
    DL_PointData direction;
    // Unit vector from the middle of the chord towards the middle of the arc; zero where there is
    // no arc.
    DL_PointData bulgeDirection;
};

// Three cases share the chord from (1, 0) to (0, 1), so nothing but the bulge tells them apart.
// Above a bulge of 1 (here tan 67.5° = 2.414) the arc is more than a half circle, and centre and
// arc lie on the same side of the chord.
const SegmentCase kSegments[] = {
    // Counter-clockwise quarter circle about the origin.
    {"quarter, counter-clockwise", DL_VertexData(1, 0, 0, std::tan(kPi / 8)), DL_VertexData(0, 1, 0, 0),
     std::sqrt(2.0), kPi / 2, 1, kPi / 2, 1 - kHalfRoot, kPi / 4, kPi / 4 - 0.5, DL_PointData(0, 0, 0),
     DL_PointData(kHalfRoot, kHalfRoot, 0), std::tan(kPi / 16), DL_PointData(-kHalfRoot, kHalfRoot, 0),
     DL_PointData(kHalfRoot, kHalfRoot, 0)},
    // The same chord, clockwise about (1, 1): every signed measure is negative.
    {"quarter, clockwise", DL_VertexData(1, 0, 0, -std::tan(kPi / 8)), DL_VertexData(0, 1, 0, 0),
     std::sqrt(2.0), -kPi / 2, -1, kPi / 2, -(1 - kHalfRoot), -kPi / 4, -(kPi / 4 - 0.5), DL_PointData(1, 1, 0),
     DL_PointData(1 - kHalfRoot, 1 - kHalfRoot, 0), -std::tan(kPi / 16), DL_PointData(-kHalfRoot, kHalfRoot, 0),
     DL_PointData(-kHalfRoot, -kHalfRoot, 0)},
    // Half circle about (1, 0), running below the chord.
    {"half circle", DL_VertexData(0, 0, 0, 1), DL_VertexData(2, 0, 0, 0), 2, kPi, 1, kPi, 1, kPi / 2, kPi / 2,
     DL_PointData(1, 0, 0), DL_PointData(1, -1, 0), std::tan(kPi / 8), DL_PointData(1, 0, 0),
     DL_PointData(0, -1, 0)},
    // Three quarters about (1, 1), from 270° on to 180°: the centre lies right of the chord.
    {"three quarters", DL_VertexData(1, 0, 0, std::tan(3 * kPi / 8)), DL_VertexData(0, 1, 0, 0), std::sqrt(2.0),
     3 * kPi / 2, 1, 3 * kPi / 2, 1 + kHalfRoot, 3 * kPi / 4, (3 * kPi / 2 + 1) / 2, DL_PointData(1, 1, 0),
     DL_PointData(1 + kHalfRoot, 1 + kHalfRoot, 0), std::tan(3 * kPi / 16), DL_PointData(-kHalfRoot, kHalfRoot, 0),
     DL_PointData(kHalfRoot, kHalfRoot, 0)},
    // Straight, with z: lengths are plane lengths, the direction carries z.
    {"straight with z", DL_VertexData(0, 0, 0, 0), DL_VertexData(3, 4, 9, 0), 5, 0, 0, 5, 0, 0, 0,
     DL_PointData(1.5, 2, 4.5), DL_PointData(1.5, 2, 4.5), 0, DL_PointData(0.6, 0.8, 1.8), DL_PointData(0, 0, 0)},
    // Coincident vertices: no chord, so no arc whatever the bulge.
    {"coincident vertices", DL_VertexData(2, 3, 0, 0.5), DL_VertexData(2, 3, 0, 0), 0, 0, 0, 0, 0, 0, 0,
     DL_PointData(2, 3, 0), DL_PointData(2, 3, 0), 0, DL_PointData(0, 0, 0), DL_PointData(0, 0, 0)},
};

TEST(BulgeSegment, Measures) {
    for (const SegmentCase& c : kSegments) {
        SCOPED_TRACE(c.name);
        const BulgeSegment s(c.start, c.end);
        EXPECT_NEAR(s.GetChordLength(), c.chord, kEps);
        EXPECT_NEAR(s.GetCentralAngle(), c.centralAngle, kEps);
        EXPECT_NEAR(s.GetRadius(), c.radius, kEps);
        EXPECT_NEAR(s.GetArcLength(), c.arcLength, kEps);
        // The straight case counts its length twice, 5 + 5 = 10, since chord and arc coincide.
        EXPECT_NEAR(s.GetPerimeter(), c.chord + c.arcLength, kEps);
        EXPECT_NEAR(s.GetHeight(), c.height, kEps);
        EXPECT_NEAR(s.GetSectorArea(), c.sectorArea, kEps);
        EXPECT_NEAR(s.GetSegmentArea(), c.segmentArea, kEps);
        ExpectPoint(s.GetCentre(), c.centre.x, c.centre.y, c.centre.z);
        const DL_VertexData mid = s.GetArcMidPoint();
        ExpectPoint(mid, c.arcMid.x, c.arcMid.y, c.arcMid.z);
        EXPECT_NEAR(mid.bulge, c.arcMidBulge, kEps);
        ExpectPoint(s.GetDirection(), c.direction.x, c.direction.y, c.direction.z);
        ExpectPoint(s.GetBulgeDirection(), c.bulgeDirection.x, c.bulgeDirection.y, c.bulgeDirection.z);
        EXPECT_NEAR(SegmentLength(c.start, c.end), c.arcLength, kEps);
        // The bulge is a separate argument here. For the coincident vertices 0.5 is passed, and
        // the common point still has to come back rather than the result of a division by a zero
        // chord.
        ExpectPoint(BulgeCentre(c.start, c.end, c.start.bulge), c.centre.x, c.centre.y, c.centre.z);
    }
}

TEST(BulgeSegment, ToArcIsAlwaysCounterClockwise) {
    struct Case {
        const char* name;
        DL_VertexData start;
        DL_PointData end;
        DL_PointData centre;
        // Angles are in degrees and the radius is positive, unlike GetRadius(), which gives −1 for
        // the same clockwise quarter.
        double radius, startAngle, endAngle;
    };
    // In the straight case the angles are the directions from the midpoint (2, 0) to the start,
    // 180°, and to the end, 0°.
    const Case cases[] = {
        {"counter-clockwise quarter", DL_VertexData(1, 0, 0, std::tan(kPi / 8)), DL_PointData(0, 1, 0),
         DL_PointData(0, 0, 0), 1, 0, 90},
        // Swapped: the clockwise arc from (1, 0) to (0, 1) is the counter-clockwise one back.
        {"clockwise quarter", DL_VertexData(1, 0, 0, -std::tan(kPi / 8)), DL_PointData(0, 1, 0),
         DL_PointData(1, 1, 0), 1, 180, 270},
        {"three quarters, through 0 degrees", DL_VertexData(1, 0, 0, std::tan(3 * kPi / 8)), DL_PointData(0, 1, 0),
         DL_PointData(1, 1, 0), 1, 270, 180},
        {"straight", DL_VertexData(0, 0, 0, 0), DL_PointData(4, 0, 0), DL_PointData(2, 0, 0), 0, 180, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArcData arc = BulgeToArc(c.start, c.end);
        ExpectPoint(arc.centre, c.centre.x, c.centre.y, c.centre.z);
        EXPECT_NEAR(arc.radius, c.radius, kEps);
        EXPECT_NEAR(arc.startAngle, c.startAngle, 1e-7);
        EXPECT_NEAR(arc.endAngle, c.endAngle, 1e-7);
        // The 0.7 on the end vertex must have no effect. The comparison below is exact, so both
        // functions have to reach the same result, not merely a close one.
        const ArcData same = BulgeSegmentToArc(BulgeSegment(c.start, DL_VertexData(c.end, 0.7)));
        EXPECT_EQ(same.startAngle, arc.startAngle);
        EXPECT_EQ(same.radius, arc.radius);
    }
}

TEST(BulgeSegment, FromArc) {
    const BulgeSegment quarter = ArcToBulgeSegment(ArcData(0, 0, 2, 2, 0, 90));
    ExpectPoint(quarter.start, 2, 0, 2);
    ExpectPoint(quarter.end, 0, 2, 2);
    EXPECT_NEAR(quarter.start.bulge, std::tan(kPi / 8), kEps);
    // The end vertex carries the bulge too, whereas BulgeSegmentFromLength leaves 0 there.
    EXPECT_NEAR(quarter.end.bulge, std::tan(kPi / 8), kEps);

    // Through 0°: a counter-clockwise quarter, not the clockwise three quarters back.
    const BulgeSegment wrapping = ArcToBulgeSegment(ArcData(0, 0, 0, 1, 315, 45));
    ExpectPoint(wrapping.start, kHalfRoot, -kHalfRoot, 0);
    ExpectPoint(wrapping.end, kHalfRoot, kHalfRoot, 0);
    // 45 − 315 = −270 has to be raised by 360 to 90 before it is quartered; otherwise the bulge
    // would be tan(−67.5°) = −2.414.
    EXPECT_NEAR(wrapping.start.bulge, std::tan(kPi / 8), kEps);
    const ArcData back = BulgeSegmentToArc(wrapping);
    ExpectPoint(back.centre, 0, 0, 0);
    // The start comes back as 315, not −45.
    EXPECT_NEAR(back.startAngle, 315, 1e-7);
    EXPECT_NEAR(back.endAngle, 45, 1e-7);
}

TEST(BulgeSegment, FromLengthAndRadius) {
    // Length / radius is the central angle: π / 1 = π, bulge tan(π/4) = 1. The end lies along +x
    // at the chord length 2·r·sin(π/2) = 2.
    const BulgeSegment half = BulgeSegmentFromLength(DL_PointData(0, 0, 0), kPi, 1);
    ExpectPoint(half.start, 0, 0, 0);
    EXPECT_NEAR(half.start.bulge, 1, kEps);
    ExpectPoint(half.end, 2, 0, 0);
    EXPECT_EQ(half.end.bulge, 0);

    // Radius 0 stands for a straight segment; taken literally it would divide the length by zero.
    // The z of the start is kept.
    const BulgeSegment straight = BulgeSegmentFromLength(DL_PointData(1, 1, 3), kPi, 0);
    ExpectPoint(straight.end, 1 + kPi, 1, 3);
    EXPECT_EQ(straight.start.bulge, 0);

    // The length comes back from the segment (a long, flat girder axis).
    const BulgeSegment axis = BulgeSegmentFromLength(DL_PointData(0, 0, 0), 54970, 250000);
    // The angle is 54970 / 250000 = 0.21988 and the bulge about 0.055, so a small error in the
    // bulge would show strongly in the length.
    EXPECT_NEAR(SegmentLength(axis.start, axis.end), 54970, 1e-6);
}

TEST(BulgeSegment, EndNormals) {
    const SegmentNormals straight = SegmentEndNormals(DL_VertexData(0, 0, 0, 0), DL_PointData(2, 0, 0));
    ExpectPoint(straight.start, 0, 1, 0);
    ExpectPoint(straight.end, 0, 1, 0);
    // A bulge of 1e-12 on this chord means a radius of 5e11; the normal still has to match the
    // straight one.
    const SegmentNormals nearlyStraight = SegmentEndNormals(DL_VertexData(0, 0, 0, 1e-12), DL_PointData(2, 0, 0));
    ExpectPoint(nearlyStraight.start, 0, 1, 0);

    // On an arc both normals point to the centre, whichever way it turns. That is left of travel
    // for this arc but right of travel for the clockwise one below; a straight segment takes the
    // left side.
    const SegmentNormals ccw = SegmentEndNormals(DL_VertexData(1, 0, 0, std::tan(kPi / 8)), DL_PointData(0, 1, 0));
    ExpectPoint(ccw.start, -1, 0, 0);
    ExpectPoint(ccw.end, 0, -1, 0);
    const SegmentNormals cw = SegmentEndNormals(DL_VertexData(1, 0, 0, -std::tan(kPi / 8)), DL_PointData(0, 1, 0));
    ExpectPoint(cw.start, 0, 1, 0);
    ExpectPoint(cw.end, 1, 0, 0);

    // Coincident points have no direction, so the normals are zero vectors even with a bulge.
    const SegmentNormals none = SegmentEndNormals(DL_VertexData(3, 3, 0, 0.4), DL_PointData(3, 3, 0));
    ExpectPoint(none.start, 0, 0, 0);
    ExpectPoint(none.end, 0, 0, 0);
}

TEST(BulgeSegment, PointAndNormalAtLength) {
    const DL_VertexData straightStart(0, 0, 0, 0);
    const DL_PointData straightEnd(10, 0, 0);
    DL_VertexData point(9, 9, 9, 9);
    // 10.0004 rounds to the length 10.000: accepted, 0.0004 beyond the end.
    ASSERT_TRUE(PointAtLength(straightStart, straightEnd, 10.0004, point));
    ExpectPoint(point, 10.0004, 0, 0);
    DL_VertexData untouched(9, 9, 9, 9);
    EXPECT_FALSE(PointAtLength(straightStart, straightEnd, 11, untouched));
    ExpectPoint(untouched, 9, 9, 9);
    DL_PointData normal(9, 9, 9);
    ASSERT_TRUE(NormalAtLength(straightStart, straightEnd, 4, normal));
    ExpectPoint(normal, 0, 1, 0);
    DL_PointData unchanged(9, 9, 9);
    // One thousandth too long is refused, just past the rounding accepted above, and the output
    // stays as it was.
    EXPECT_FALSE(NormalAtLength(straightStart, straightEnd, 10.001, unchanged));
    ExpectPoint(unchanged, 9, 9, 9);

    // On the arcs the point keeps the start's bulge and z.
    const DL_VertexData ccwStart(1, 0, 3, std::tan(kPi / 8));
    // π/4 is half of this quarter's length π/2, so the point lies at 45°.
    ASSERT_TRUE(PointAtLength(ccwStart, DL_PointData(0, 1, 3), kPi / 4, point));
    ExpectPoint(point, kHalfRoot, kHalfRoot, 3);
    // This is the bulge of the whole arc, not of the part that remains after the point;
    // BulgeAfterPoint gives that one.
    EXPECT_EQ(point.bulge, ccwStart.bulge);
    ASSERT_TRUE(NormalAtLength(ccwStart, DL_PointData(0, 1, 3), kPi / 4, normal));
    ExpectPoint(normal, -kHalfRoot, -kHalfRoot, 0);

    const DL_VertexData cwStart(1, 0, 0, -std::tan(kPi / 8));
    ASSERT_TRUE(PointAtLength(cwStart, DL_PointData(0, 1, 0), kPi / 4, point));
    ExpectPoint(point, 1 - kHalfRoot, 1 - kHalfRoot, 0);
    ASSERT_TRUE(NormalAtLength(cwStart, DL_PointData(0, 1, 0), kPi / 4, normal));
    ExpectPoint(normal, kHalfRoot, kHalfRoot, 0);
}

// An arc given by its circle: the segment runs `sweep` radians (signed) from angle a0 about
// the centre; points at fractions of it are placed on that circle directly.
struct ArcCase {
    const char* name;
    DL_PointData centre;
    // a0 and sweep are in radians; a negative sweep runs clockwise.
    double radius, a0, sweep;
};

// Fraction 0 is the start and 1 the end. The clockwise three quarters at 0.5 give 60° − 135° =
// −75°. No bulge function is used, so the expected points do not depend on the code under test.
DL_PointData OnArc(const ArcCase& c, double fraction) {
    const double a = c.a0 + fraction * c.sweep;
    return c.centre + DL_PointData(c.radius * std::cos(a), c.radius * std::sin(a), 0);
}

TEST(BulgeSegment, SplittingAtAPointOnTheArc) {
    const ArcCase arcs[] = {
        {"quarter, counter-clockwise", DL_PointData(0, 0, 0), 1, 0, kPi / 2},
        {"three quarters", DL_PointData(1, 1, 0), 1, 3 * kPi / 2, 3 * kPi / 2},
        {"three quarters, clockwise", DL_PointData(5, -2, 0), 4, kPi / 3, -3 * kPi / 2},
        {"large and flat", DL_PointData(0, -250000, 0), 250000, kPi / 2, -0.2},
    };
    // Fractions beyond one half lie more than half a turn along the 270° arcs.
    const double fractions[] = {0, 0.1, 0.4, 0.5, 0.6, 0.75, 0.9, 1};
    for (const ArcCase& c : arcs) {
        const DL_VertexData start(OnArc(c, 0), std::tan(c.sweep / 4));
        const DL_PointData end = OnArc(c, 1);
        const double arcLength = std::fabs(c.sweep) * c.radius;
        for (double f : fractions) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << f);
            const DL_PointData q = OnArc(c, f);
            double before = 99;
            double after = 99;
            double length = -1;
            ASSERT_TRUE(BulgeBeforePoint(start, end, q, before));
            ASSERT_TRUE(BulgeAfterPoint(start, end, q, after));
            ASSERT_TRUE(LengthToPoint(start, end, q, length));
            // The split shares out the angle, not the bulge. Three quarters at 0.6: 162° before
            // and 108° after, so tan 40.5° = 0.854 and tan 27° = 0.510, which do not add up to
            // 2.414. At fraction 0 the first part is 0 and the second the whole bulge; at 1 it is
            // the reverse.
            EXPECT_NEAR(before, std::tan(f * c.sweep / 4), 1e-9);
            EXPECT_NEAR(after, std::tan((1 - f) * c.sweep / 4), 1e-9);
            // Looser than the bulges because the flat arc is 0.2 × 250000 = 50000 long.
            EXPECT_NEAR(length, f * arcLength, 1e-6);
        }
    }
}

TEST(BulgeSegment, SplittingNearTheStartStaysAtTheStart) {
    // A point a hair before the start (equal to it after rounding) belongs to the start, not
    // to the far side of the circle.
    const DL_VertexData start(1, 0, 0, std::tan(kPi / 8));
    const DL_PointData end(0, 1, 0);
    // About (1, −0.0002), which is (1, 0) to three decimals. Measured counter-clockwise from the
    // start it would be nearly a full turn away, a length of about 6.283 on an arc 1.571 long.
    const DL_PointData q(std::cos(-0.0002), std::sin(-0.0002), 0);
    double length = -1;
    double before = 99;
    double after = 99;
    ASSERT_TRUE(LengthToPoint(start, end, q, length));
    ASSERT_TRUE(BulgeBeforePoint(start, end, q, before));
    ASSERT_TRUE(BulgeAfterPoint(start, end, q, after));
    EXPECT_NEAR(length, 0, kEps);
    EXPECT_NEAR(before, 0, kEps);
    EXPECT_NEAR(after, start.bulge, kEps);
}

TEST(BulgeSegment, SplittingStraightSegmentsAndPointsOffTheSegment) {
    const DL_VertexData start(0, 0, 0, 0);
    const DL_PointData end(10, 0, 0);
    double length = -1;
    double bulge = 99;
    ASSERT_TRUE(LengthToPoint(start, end, DL_PointData(4, 0, 0), length));
    EXPECT_DOUBLE_EQ(length, 4);
    ASSERT_TRUE(BulgeAfterPoint(start, end, DL_PointData(4, 0, 0), bulge));
    EXPECT_EQ(bulge, 0);

    double untouched = 99;
    // Two ways to miss a straight segment: beside it, and in line with it but beyond the end.
    EXPECT_FALSE(LengthToPoint(start, end, DL_PointData(4, 1, 0), untouched));
    EXPECT_FALSE(BulgeBeforePoint(start, end, DL_PointData(12, 0, 0), untouched));
    const DL_VertexData arcStart(1, 0, 0, std::tan(kPi / 8));
    // (−1, 0) lies on the circle, but at 180°, outside the quarter from 0° to 90°.
    EXPECT_FALSE(BulgeAfterPoint(arcStart, DL_PointData(0, 1, 0), DL_PointData(-1, 0, 0), untouched));
    // The middle of the chord is between the ends but not on the arc.
    EXPECT_FALSE(LengthToPoint(arcStart, DL_PointData(0, 1, 0), DL_PointData(0.5, 0.5, 0), untouched));
    // One variable passes through all four refused calls, so a value left by one of them shows
    // here.
    EXPECT_EQ(untouched, 99);
}

TEST(ArcSegment, BuiltFromVerticesOrFromAnArc) {
    const ArcSegment fromVertices(DL_VertexData(1, 0, 0, std::tan(kPi / 8)), DL_VertexData(0, 1, 0, 0));
    const ArcData arc = fromVertices.GetArc();
    ExpectPoint(arc.centre, 0, 0, 0);
    EXPECT_NEAR(arc.endAngle, 90, 1e-7);
    EXPECT_NEAR(fromVertices.GetArcLength(), kPi / 2, kEps);
    ExpectPoint(fromVertices.GetDirection(), -kHalfRoot, kHalfRoot, 0);
    ExpectPoint(fromVertices.GetArcMidPoint(), kHalfRoot, kHalfRoot, 0);
    ExpectPoint(fromVertices.GetBulgeDirection(), kHalfRoot, kHalfRoot, 0);
    // The fraction runs along the arc: a third of 90° is 30°. A third of the chord would be
    // (0.667, 0.333).
    const DL_VertexData third = fromVertices.PointAtFraction(1.0 / 3);
    ExpectPoint(third, std::cos(kPi / 6), std::sin(kPi / 6), 0);
    // Beyond the end the start vertex stands in.
    ExpectPoint(fromVertices.PointAtFraction(1.5), 1, 0, 0);

    const ArcSegment fromArc(ArcData(2, 2, 0, 2, 180, 270));
    const BulgeSegment segment = fromArc.GetSegment();
    ExpectPoint(segment.start, 0, 2, 0);
    ExpectPoint(segment.end, 2, 0, 0);
    EXPECT_NEAR(segment.start.bulge, std::tan(kPi / 8), kEps);
    // Compared exactly: the arc given to the constructor has to come back without rounding from a
    // conversion.
    EXPECT_EQ(fromArc.GetArc().startAngle, 180);
    EXPECT_NEAR(fromArc.GetArcLength(), kPi, kEps);
}

}  // namespace
}  // namespace bridge
