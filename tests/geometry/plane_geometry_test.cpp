/*
 * Checks plane measures, point constructions, intersections, tolerant on-curve tests, fillets,
 * tangents, slope corners and line division against values worked out by hand. Most tests run a
 * local table of cases through one call, with the case name in the failure trace, and compare the
 * results through the two point helpers. Output arguments are often filled with odd values first,
 * so a test can tell a result that was written from one left alone. Plain angle arguments are in
 * degrees, while measured angles come back in radians. The seeds of the random tests are fixed, so
 * a failing case comes up again on the next run.
 */
#include "geometry/plane_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/bulge_segment.h"

namespace bridge {
namespace {

// Absolute tolerance, not relative. It suits the hand-worked cases, whose coordinates stay within
// some hundreds; checks that lose more digits name their own tolerance.
constexpr double kEps = 1e-9;

// Takes the base point type, so a vertex can be passed too, but its bulge is then not compared and
// needs its own check. EXPECT rather than ASSERT reports all three coordinates of a wrong point at
// once.
void ExpectPoint(const DL_PointData& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, kEps);
    EXPECT_NEAR(p.y, y, kEps);
    EXPECT_NEAR(p.z, z, kEps);
}

// The size check must be an ASSERT, since the loop indexes points by the length of xs. It leaves
// only this helper; the calling test goes on. Only x is compared, so y errors need a separate
// check.
void ExpectXs(const std::vector<DL_PointData>& points, const std::vector<double>& xs) {
    ASSERT_EQ(points.size(), xs.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(points[i].x, xs[i], 1e-9) << "point " << i;
}

// ---- distances and angles ----

TEST(PlaneMeasures, DistancesIgnoreZ) {
    // The points form a 3-4-5 triangle in plan with z 150 apart; a spatial distance would be about
    // 150.08 instead of 5. DistanceY goes from 2 down to -2 and still gives 4, so the axis
    // distances are unsigned.
    const DL_PointData a(1, 2, 100);
    const DL_PointData b(4, -2, -50);
    EXPECT_DOUBLE_EQ(Distance(a, b), 5);
    EXPECT_DOUBLE_EQ(DistanceX(a, b), 3);
    EXPECT_DOUBLE_EQ(DistanceY(a, b), 4);
    EXPECT_DOUBLE_EQ(VectorLength(DL_PointData(-6, 8, 99)), 10);
}

TEST(PlaneMeasures, AnglesOfVectors) {
    const DL_PointData x(1, 0, 0);
    const DL_PointData down(0, -1, 0);
    // Straight down gives 3π/2 and not -π/2: polar angles run counter-clockwise from the x axis
    // and stay non-negative.
    EXPECT_NEAR(PolarAngle(DL_PointData(0, 0, 0), down), 3 * kPi / 2, kEps);
    EXPECT_NEAR(VectorAngle(DL_PointData(-2, 2, 0)), 3 * kPi / 4, kEps);
    // The directed angle turns counter-clockwise from the first vector to the second, so swapping
    // them gives the rest of the full turn: 3π/2 and π/2 add up to 2π. AngleBetween has no
    // direction and gives the smaller angle, π/2.
    EXPECT_NEAR(DirectedAngle(x, down), 3 * kPi / 2, kEps);
    EXPECT_NEAR(DirectedAngle(down, x), kPi / 2, kEps);
    EXPECT_NEAR(AngleBetween(x, down), kPi / 2, kEps);
    EXPECT_NEAR(AngleBetween(DL_PointData(1, 1, 0), DL_PointData(-3, 0, 0)), 3 * kPi / 4, kEps);
    EXPECT_DOUBLE_EQ(Cross(DL_PointData(2, 1, 0), DL_PointData(1, 3, 0)), 5);
    // The third point decides: at (1, 1) it lies left of the direction from the first to the
    // second (cross product +1), at (1, -1) right of it (cross product -1).
    EXPECT_FALSE(IsClockwise(DL_PointData(0, 0, 0), DL_PointData(1, 0, 0), DL_PointData(1, 1, 0)));
    EXPECT_TRUE(IsClockwise(DL_PointData(0, 0, 0), DL_PointData(1, 0, 0), DL_PointData(1, -1, 0)));
}

TEST(PlaneMeasures, DegenerateAnglesAreZeroNotNan) {
    const DL_PointData p(3, 4, 0);
    // The points differ only in z, so in the plane there is no direction between them. Comparing
    // with EXPECT_EQ also catches NaN, which equals nothing.
    EXPECT_EQ(PolarAngle(p, DL_PointData(3, 4, 9)), 0);
    EXPECT_EQ(AngleBetween(DL_PointData(0, 0, 0), p), 0);
    EXPECT_EQ(AngleBetween(p, DL_PointData(0, 0, 5)), 0);
}

TEST(PlaneMeasures, ParallelAndAntiParallelVectorsGiveExactAngles) {
    // The rounded cosine of such pairs falls just outside [−1, 1] for many directions.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-1000, 1000);
    // The factor stays above zero, so u * k keeps the direction of u and u * -k reverses it.
    std::uniform_real_distribution<double> factor(0.001, 1000);
    for (int i = 0; i < 500; ++i) {
        const DL_PointData u(coordinate(random), coordinate(random), 0);
        const double k = factor(random);
        // The tolerance is wider than kEps because the arc cosine is steep near ±1: a cosine wrong
        // by 1e-16 already shifts the angle by about 1.5e-8.
        EXPECT_NEAR(AngleBetween(u, u * k), 0, 1e-7);
        EXPECT_NEAR(AngleBetween(u, u * -k), kPi, 1e-7);
    }
}

TEST(PlaneMeasures, UnitAndRotatedVectors) {
    ExpectPoint(UnitVector(120), -0.5, std::sqrt(3.0) / 2, 0);
    DL_PointData v(2, 0, 7);
    // Rotation changes v in place, so the second call starts from (0, 2), and -45 turns it
    // clockwise to the 45 degree direction.
    RotateVector(v, 90);
    ExpectPoint(v, 0, 2, 7);
    RotateVector(v, -45);
    ExpectPoint(v, std::sqrt(2.0), std::sqrt(2.0), 7);
}

// ---- points ----

TEST(PlanePoints, PolarPoints) {
    // The new point takes its z from the base point, here 2; only x and y move.
    ExpectPoint(PolarPoint(DL_PointData(1, 1, 2), 90, 3), 1, 4, 2);
    ExpectPoint(PolarPoint(DL_PointData(0, 0, 0), 225, std::sqrt(2.0)), -1, -1, 0);
}

TEST(PlanePoints, PolarPointOffsetKeepsTheSecondDistanceOnTheLeft) {
    struct Case {
        const char* name;
        double angle, a, b;
        double x, y;
    };
    const DL_PointData p(1, 1, 2);
    // The first distance runs along the direction, the second to its left. For "backward, turned"
    // the direction is (0, 1) and left is (-1, 0), so (1, 1) moves 2 down and 1 left to (0, -1).
    const Case cases[] = {
        {"forward", 0, 3, 2, 4, 3},
        {"backward", 0, -3, 2, -2, 3},  // b stays above the direction, not below it
        {"no first distance", 90, 0, 1, 0, 1},
        {"backward, turned", 90, -2, 1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPoint(PolarPointOffset(p, c.angle, c.a, c.b), c.x, c.y, 2);
    }
}

TEST(PlanePoints, InterpolateDropsZ) {
    // Interpolating z as well would give 5 here; the result has 0.
    ExpectPoint(Interpolate(DL_PointData(0, 0, 4), DL_PointData(10, -4, 8), 0.25), 2.5, -1, 0);
}

TEST(PlanePoints, RoundedEquality) {
    const DL_VertexData v(1, 2, 3, 0.5);
    // Each coordinate and the bulge must agree to three decimals: 1.0004 and 1.9996 round to 1.000
    // and 2.000, whereas 1.0006 below rounds to 1.001 and differs.
    EXPECT_TRUE(VerticesEqual(v, DL_VertexData(1.0004, 1.9996, 3.0001, 0.5004)));
    EXPECT_FALSE(VerticesEqual(v, DL_VertexData(1.0006, 2, 3, 0.5)));
    EXPECT_FALSE(VerticesEqual(v, DL_VertexData(1, 2, 3.001, 0.5)));
    EXPECT_FALSE(VerticesEqual(v, DL_VertexData(1, 2, 3, 0.501)));
    EXPECT_TRUE(PointsEqualRounded(DL_PointData(1, 2, 3), DL_PointData(1.0004, 2, 3)));
    EXPECT_FALSE(PointsEqualRounded(DL_PointData(1, 2, 3), DL_PointData(1, 2, 3.002)));
    // Points compare without a bulge: a vertex equals the point at its place.
    EXPECT_TRUE(PointsEqualRounded(v, DL_PointData(1, 2, 3)));
}

// ---- intersections ----

TEST(IntersectLines, CrossingsOfLinesAndSegments) {
    struct Case {
        const char* name;
        LineData l1, l2;
        int mode;
        bool found;
        double x, y;
    };
    const Case cases[] = {
        {"diagonals", LineData(0, 0, 0, 2, 2, 0), LineData(0, 2, 0, 2, 0, 0), kWithinSegments, true, 1, 1},
        {"T crossing", LineData(0, 0, 0, 4, 0, 0), LineData(1, -1, 0, 1, 5, 0), kWithinSegments, true, 1, 0},
        {"beyond the segment, infinite", LineData(0, 0, 0, 1, 0, 0), LineData(2, -1, 0, 2, 1, 0),
         kInfiniteLines, true, 2, 0},
        // Off the first segment: false, but the crossing is written all the same.
        {"beyond the segment, checked", LineData(0, 0, 0, 1, 0, 0), LineData(2, -1, 0, 2, 1, 0),
         kWithinSegments, false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither x nor y of a case is -7, so a crossing that was not written shows up. z starts
        // at 0 because the function leaves it alone and the check below expects 0.
        DL_PointData out(-7, -7, 0);
        EXPECT_EQ(IntersectLines(c.l1, c.l2, out, c.mode), c.found);
        ExpectPoint(out, c.x, c.y, 0);
    }
    // z is never written.
    DL_PointData out(-7, -7, 42);
    EXPECT_TRUE(IntersectLines(LineData(0, 0, 0, 2, 2, 0), LineData(0, 2, 0, 2, 0, 0), out, kInfiniteLines));
    ExpectPoint(out, 1, 1, 42);
}

TEST(IntersectLines, ParallelLinesLeaveTheOutputAlone) {
    DL_PointData out(-7, -7, 42);
    // Both directions are (4, 2), so the determinant is 4·2 - 2·4 = 0, although the lines are
    // distinct. The output then keeps its old contents, and only the return value tells that they
    // are no crossing.
    EXPECT_FALSE(IntersectLines(LineData(0, 0, 0, 4, 2, 0), LineData(1, 0, 0, 5, 2, 0), out, kInfiniteLines));
    ExpectPoint(out, -7, -7, 42);
    // A zero-length line has no direction: the determinant vanishes too.
    EXPECT_FALSE(IntersectLines(LineData(1, 1, 0, 1, 1, 0), LineData(0, 0, 0, 5, 2, 0), out, kInfiniteLines));
    ExpectPoint(out, -7, -7, 42);
}

TEST(IntersectLineCircle, ResultsWithAndWithoutTheSegmentCheck) {
    // Circle r = 5 about the origin, lines along y = 3: the crossings are (4, 3) and (−4, 3).
    const CircleData circle(DL_PointData(0, 0, 0), 5);
    struct Case {
        const char* name;
        LineData line;
        bool check;
        int result;
    };
    // The result names which crossings lie on the segment. These lines all run towards +x, and the
    // first crossing is the one further along that direction, (4, 3); the second is (-4, 3).
    const Case cases[] = {
        {"infinite", LineData(6, 3, 0, 10, 3, 0), false, kBothIntersections},
        {"segment through both", LineData(-10, 3, 0, 10, 3, 0), true, kBothIntersections},
        {"segment reaching the first", LineData(0, 3, 0, 10, 3, 0), true, kFirstIntersection},
        {"segment reaching the second", LineData(-10, 3, 0, 0, 3, 0), true, kSecondIntersection},
        {"segment outside the circle", LineData(6, 3, 0, 10, 3, 0), true, kNoIntersection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DL_PointData out1(9, 9, 9);
        DL_PointData out2(9, 9, 9);
        EXPECT_EQ(IntersectLineCircle(c.line, circle, out1, out2, c.check), c.result);
        // Both crossings are written in full, z included, even where the segment check reports
        // none. Callers must pick by the result and not by whether a point changed.
        ExpectPoint(out1, 4, 3, 0);
        ExpectPoint(out2, -4, 3, 0);
    }
}

TEST(IntersectLineCircle, TangentMissAndZeroLengthLine) {
    const CircleData circle(DL_PointData(0, 0, 0), 5);
    DL_PointData out1(9, 9, 9);
    DL_PointData out2(9, 9, 9);
    // Touching has no result of its own. At distance 5 from the centre the two crossings fall
    // together at (0, 5), and both are reported.
    EXPECT_EQ(IntersectLineCircle(LineData(-1, 5, 0, 1, 5, 0), circle, out1, out2, false), kBothIntersections);
    ExpectPoint(out1, 0, 5, 0);
    ExpectPoint(out2, 0, 5, 0);

    DL_PointData miss1(9, 9, 9);
    DL_PointData miss2(9, 9, 9);
    EXPECT_EQ(IntersectLineCircle(LineData(-1, 6, 0, 1, 6, 0), circle, miss1, miss2, false), kNoIntersection);
    ExpectPoint(miss1, 9, 9, 9);
    // A point inside the circle is no line: nothing is found, nothing written.
    EXPECT_EQ(IntersectLineCircle(LineData(1, 1, 0, 1, 1, 0), circle, miss1, miss2, false), kNoIntersection);
    ExpectPoint(miss1, 9, 9, 9);
    ExpectPoint(miss2, 9, 9, 9);
}

TEST(IntersectLineArc, FilteredByTheArc) {
    // The line y = 3 meets the circle r = 5 at (4, 3) (36.87°) and (−4, 3) (143.13°).
    const LineData line(-10, 3, 0, 10, 3, 0);
    struct Case {
        const char* name;
        double startAngle, endAngle;
        int result;
    };
    // Arcs run counter-clockwise from start to end. From 300 to 60 the arc passes 0 degrees, so it
    // holds 36.87° but not 143.13°, though the start is the larger number. The segment itself
    // reaches past both crossings, so the arc alone decides here.
    const Case cases[] = {
        {"both on the arc", 0, 180, kBothIntersections},
        {"only the first", 0, 90, kFirstIntersection},
        {"only the second", 90, 180, kSecondIntersection},
        {"neither", 180, 270, kNoIntersection},
        {"first on an arc through 0 degrees", 300, 60, kFirstIntersection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DL_PointData out1;
        DL_PointData out2;
        EXPECT_EQ(IntersectLineArc(line, ArcData(0, 0, 0, 5, c.startAngle, c.endAngle), out1, out2, true),
                  c.result);
    }
}

TEST(IntersectOffsetLines, CrossingOfTheMovedLines) {
    const LineData bottom(0, 0, 0, 10, 0, 0);  // moved left: up to y = 1
    const LineData side(0, 0, 0, 0, 10, 0);    // moved left: to x = −2
    ExpectPoint(IntersectOffsetLines(bottom, 1, side, 2), -2, 1, 0);
    DL_PointData out(5, 5, 5);
    // Negative distances move the lines to the right of their directions: bottom goes down to y =
    // -1, side goes to x = 2. The z of 5 is overwritten with 0.
    EXPECT_TRUE(TryIntersectOffsetLines(bottom, -1, side, -2, out));
    ExpectPoint(out, 2, -1, 0);

    // OffsetLine shifts the line it is given, so the test works on a copy; bottom is needed again
    // below.
    LineData moved = bottom;
    EXPECT_TRUE(OffsetLine(moved, 3));
    ExpectPoint(moved.GetStartPoint(), 0, 3, 0);
    // The line is 10 long but its direction has length 1, and the shift does not turn it.
    ExpectPoint(moved.GetDirection(), 1, 0, 0);

    // Parallel lines are reported; the plain form falls back to the origin.
    const LineData parallel(0, 5, 0, 10, 5, 0);
    EXPECT_FALSE(TryIntersectOffsetLines(bottom, 1, parallel, 1, out));
    // Still the crossing from the successful call above: a failed attempt leaves the output as it
    // was.
    ExpectPoint(out, 2, -1, 0);
    // The origin can also be a real crossing, so a caller that may meet parallel lines needs the
    // Try form to tell the two apart.
    ExpectPoint(IntersectOffsetLines(bottom, 1, parallel, 1), 0, 0, 0);
}

// ---- tolerant tests ----

TEST(PlaneTests, IsOnSegment) {
    const LineData line(0, 0, 0, 10, 0, 0);
    struct Case {
        const char* name;
        DL_PointData q;
        bool on;
    };
    // The tolerance works along the line as well as across it: 0.0004 past the end and 0.0001
    // beside the line both pass, while a whole unit off in either direction fails.
    const Case cases[] = {
        {"end point after rounding", DL_PointData(10.0004, 0, 0), true},
        {"start point", DL_PointData(0, 0, 0), true},
        {"inside, slightly off the line", DL_PointData(5, 0.0001, 0), true},
        {"beyond the end", DL_PointData(11, 0, 0), false},
        {"before the start", DL_PointData(-1, 0, 0), false},
        {"beside the line", DL_PointData(5, 1, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsOnSegment(line, c.q), c.on);
    }
}

TEST(PlaneTests, IsOnArc) {
    // The start angle is larger than the end angle: this arc covers the 20 degrees through zero,
    // not the other 340.
    const ArcData wrapping(0, 0, 0, 1, 350, 10);
    const ArcData quarter(0, 0, 0, 2, 0, 90);
    struct Case {
        const char* name;
        const ArcData* arc;
        DL_PointData q;
        bool on;
    };
    // The radius has to agree to three decimals, so 1.0004 counts as 1 and 1.001 does not. The end
    // angle belongs to the arc: (0, 2) lies exactly at 90 degrees.
    const Case cases[] = {
        {"through 0 degrees", &wrapping, DL_PointData(1, 0, 0), true},
        {"off the wrapping arc", &wrapping, DL_PointData(0, 1, 0), false},
        {"radius within rounding", &wrapping, DL_PointData(1.0004, 0, 0), true},
        {"radius beyond rounding", &wrapping, DL_PointData(1.001, 0, 0), false},
        {"inside the quarter", &quarter, DL_PointData(std::sqrt(2.0), std::sqrt(2.0), 0), true},
        {"end of the quarter", &quarter, DL_PointData(0, 2, 0), true},
        {"past the quarter", &quarter, DL_PointData(-std::sqrt(2.0), std::sqrt(2.0), 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsOnArc(*c.arc, c.q), c.on);
    }
}

TEST(PlaneTests, AnArcHoldsTheEndVerticesItWasBuiltFrom) {
    // The arc's angles go radians → degrees → radians, which can push an end just outside.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-50000, 50000);
    // A bulge is the tangent of a quarter of the swept angle, so ±2 covers sweeps up to about 254
    // degrees in both turning directions, well past a half circle.
    std::uniform_real_distribution<double> bulge(-2, 2);
    for (int i = 0; i < 400; ++i) {
        const DL_VertexData start(coordinate(random), coordinate(random), 0, bulge(random));
        const DL_VertexData end(coordinate(random), coordinate(random), 0, 0);
        // A zero bulge means a straight segment, which has no finite radius to build an arc from.
        if (start.bulge == 0) continue;
        const ArcData arc = BulgeSegmentToArc(BulgeSegment(start, end));
        EXPECT_TRUE(IsOnArc(arc, start)) << "start of segment " << i;
        EXPECT_TRUE(IsOnArc(arc, end)) << "end of segment " << i;
    }
}

// ---- constructions ----

TEST(FilletPoints, TangentPointsAndBulgeSign) {
    struct Case {
        const char* name;
        DL_PointData previous, corner, next;
        double radius;
        DL_PointData first;
        double bulge;
        DL_PointData second;
    };
    const double c60 = std::cos(kPi / 3);
    const double s60 = std::sin(kPi / 3);
    const double t60 = 2 * std::tan(kPi / 6);  // R tan(turn / 2)
    // The tangent points lie R·tan(turn / 2) from the corner. For the 90 degree turns that is
    // 2·tan 45° = 2, giving (8, 0) and (10, ±2), and the bulge is tan(90° / 4) = tan(π/8), about
    // 0.414. The sixty degree turn gives 2·tan 30°, about 1.155, and tan(π/12). A right turn has a
    // negative bulge.
    const Case cases[] = {
        {"left turn", DL_PointData(0, 0, 0), DL_PointData(10, 0, 0), DL_PointData(10, 10, 0), 2,
         DL_PointData(8, 0, 0), std::tan(kPi / 8), DL_PointData(10, 2, 0)},
        {"right turn", DL_PointData(0, 0, 0), DL_PointData(10, 0, 0), DL_PointData(10, -10, 0), 2,
         DL_PointData(8, 0, 0), -std::tan(kPi / 8), DL_PointData(10, -2, 0)},
        {"sixty degrees, z dropped", DL_PointData(0, 0, 5), DL_PointData(10, 0, 5),
         DL_PointData(10 + 10 * c60, 10 * s60, 5), 2, DL_PointData(10 - t60, 0, 0), std::tan(kPi / 12),
         DL_PointData(10 + t60 * c60, t60 * s60, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilletTangents out;
        ASSERT_TRUE(FilletPoints(c.previous, c.corner, c.next, c.radius, out));
        ExpectPoint(out.first, c.first.x, c.first.y, 0);
        EXPECT_NEAR(out.first.bulge, c.bulge, kEps);
        ExpectPoint(out.second, c.second.x, c.second.y, 0);
        // The bulge sits on the first tangent point, because a vertex describes the segment that
        // starts there. What follows the second is the straight rest of the leg.
        EXPECT_EQ(out.second.bulge, 0);
    }
}

TEST(FilletPoints, ALegWithoutLengthIsReported) {
    // The braces fill the members in their declared order, where second comes before first, as the
    // checks below show. Address the two by name rather than by position.
    FilletTangents out{DL_VertexData(1, 2, 3, 4), DL_VertexData(5, 6, 7, 8)};
    // First the incoming leg has no length, then the outgoing one; neither has a direction to
    // measure the turn from, and out must keep both vertices.
    EXPECT_FALSE(FilletPoints(DL_PointData(10, 0, 0), DL_PointData(10, 0, 0), DL_PointData(10, 10, 0), 2, out));
    EXPECT_FALSE(FilletPoints(DL_PointData(0, 0, 0), DL_PointData(10, 0, 0), DL_PointData(10, 0, 0), 2, out));
    ExpectPoint(out.second, 1, 2, 3);
    EXPECT_EQ(out.second.bulge, 4);
    ExpectPoint(out.first, 5, 6, 7);
    EXPECT_EQ(out.first.bulge, 8);
}

TEST(TangentPoints, FromOutsideAndFromInside) {
    // From (10, 0) to the circle r = 5 about the origin: the tangents touch at ±60°.
    DL_PointData t1;
    DL_PointData t2;
    ASSERT_TRUE(TangentPoints(DL_PointData(10, 0, 0), DL_PointData(0, 0, 0), 5, t1, t2));
    // The radius is half the distance to the centre, so the touching points lie at ±acos(5 / 10) =
    // ±60°. The one below the axis comes first, so the order is part of the contract.
    ExpectPoint(t1, 2.5, -5 * std::sin(kPi / 3), 0);
    ExpectPoint(t2, 2.5, 5 * std::sin(kPi / 3), 0);

    DL_PointData u1(1, 1, 1);
    DL_PointData u2(2, 2, 2);
    // From a distance of 1 inside a radius of 5 there is no tangent; from the centre itself there
    // is not even a direction. The outputs keep their two different fillings.
    EXPECT_FALSE(TangentPoints(DL_PointData(1, 0, 0), DL_PointData(0, 0, 0), 5, u1, u2));
    EXPECT_FALSE(TangentPoints(DL_PointData(0, 0, 0), DL_PointData(0, 0, 0), 5, u1, u2));
    ExpectPoint(u1, 1, 1, 1);
    ExpectPoint(u2, 2, 2, 2);
}

TEST(SlopeCorner, MeetsTheTwoOffsetLines) {
    // Expected corners from intersecting y = g x − t √(1 + g²) for both gradients.
    struct Case {
        double g1, g2, t;
        double x, y;
    };
    // Equating the two lines gives x = t(√(1 + g1²) - √(1 + g2²)) / (g1 - g2). For 0.04, -0.02 and
    // 5 that is 5 · 0.0005997 / 0.06, about 0.04998, and swapping the gradients changes nothing.
    // Equal gradients would divide by zero; there x is 0 and the drop is 2·√1.25, about 2.236.
    const Case cases[] = {
        {0.3, 0.1, 2, 0.39043088778966123, -1.9709320354452118},
        {0.04, -0.02, 5, 0.04997502097879118, -5.00199940043957},
        {-0.02, 0.04, 5, 0.04997502097879118, -5.001999400439571},
        {-0.5, 0.25, 3, -0.349030329381919, -3.179586801558725},
        {0.5, 0.5, 2, 0, -2.23606797749979},  // equal gradients: the vertical drop
    };
    // An apex away from the origin shows that the corner is added to it, and its z of 7 is carried
    // over. SlopeCornerOffset gives the x part alone, relative to the apex.
    const DL_PointData apex(100, 50, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.g1 << ", " << c.g2);
        ExpectPoint(SlopeCornerPoint(apex, c.g1, c.g2, c.t), 100 + c.x, 50 + c.y, 7);
        EXPECT_NEAR(SlopeCornerOffset(c.g1, c.g2, c.t), c.x, kEps);
    }
}

// ---- line division ----

TEST(DivideLine, MergesAShortRemainder) {
    struct Case {
        const char* name;
        double length, spacing, minimum;
        bool centre;
        int mode;
        std::vector<double> xs;
    };
    // At length 520, four spacings reach 480 and leave 40, less than the minimum of 50. The point
    // at 480 is dropped, and the centre flag puts one halfway between 360 and 520, at 440. At
    // length 500 the remainder of 20 is above the minimum of 10, so 480 stays. The modes then drop
    // end points from the finished list without dividing again.
    const Case cases[] = {
        {"merged and centred", 520, 120, 50, true, kKeepBothEnds, {0, 120, 240, 360, 440, 520}},
        {"exact multiple merged", 360, 120, 50, false, kKeepBothEnds, {0, 120, 240, 360}},
        {"remainder kept", 500, 120, 10, false, kKeepBothEnds, {0, 120, 240, 360, 480, 500}},
        // No merge: no centre point on top of the last regular one.
        {"centre flag without merge", 500, 120, 10, true, kKeepBothEnds, {0, 120, 240, 360, 480, 500}},
        // The last regular point is the end: it is not listed twice.
        {"exact multiple, no minimum", 360, 120, 0, false, kKeepBothEnds, {0, 120, 240, 360}},
        {"shorter than one spacing", 100, 120, 50, true, kKeepBothEnds, {0, 100}},
        {"end dropped", 520, 120, 50, true, kDropEnd, {0, 120, 240, 360, 440}},
        {"start dropped", 520, 120, 50, true, kDropStart, {120, 240, 360, 440, 520}},
        {"both dropped", 520, 120, 50, true, kDropBothEnds, {120, 240, 360, 440}},
        {"other mode drops both", 520, 120, 50, true, 7, {120, 240, 360, 440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int count = -1;
        // The stale point and the count of -1 show that the call replaces the list instead of
        // appending to it and sets the count itself.
        std::vector<DL_PointData> points{DL_PointData(9, 9, 9)};
        EXPECT_TRUE(DivideLine(DL_PointData(0, 0, 0), DL_PointData(c.length, 0, 0), c.spacing, count, points,
                               c.mode, c.minimum, c.centre));
        ExpectXs(points, c.xs);
        EXPECT_EQ(count, static_cast<int>(c.xs.size()));
    }
}

TEST(DivideLine, FollowsASlantedLine) {
    int count = 0;
    std::vector<DL_PointData> points;
    ASSERT_TRUE(DivideLine(DL_PointData(0, 0, 0), DL_PointData(300, 400, 0), 100, count, points, kKeepBothEnds,
                           10, false));
    ASSERT_EQ(count, 6);
    // The line is 500 long, so a step of 100 moves (60, 80). The zero remainder is merged, and the
    // sixth point is the exact end.
    for (int i = 0; i < 5; ++i) ExpectPoint(points[i], 60.0 * i, 80.0 * i, 0);
    ExpectPoint(points[5], 300, 400, 0);
}

TEST(DivideLine, UnusableSpacingOrLineGivesTheEndsOnly) {
    // NaN fails every ordered comparison, so a test for spacing at or below zero would not catch
    // it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        DL_PointData end;
        double spacing;
        int mode;
        std::vector<double> xs;
    };
    // False does not mean an empty result: the list holds the ends that the mode keeps. A spacing
    // of 1e-300 would need about 1e302 points, far beyond an int. A line without length lists its
    // one place twice, as start and as end, unless the mode drops them.
    const Case cases[] = {
        {"zero spacing", DL_PointData(100, 0, 0), 0, kKeepBothEnds, {0, 100}},
        {"negative spacing", DL_PointData(100, 0, 0), -20, kKeepBothEnds, {0, 100}},
        {"not a number", DL_PointData(100, 0, 0), nan, kKeepBothEnds, {0, 100}},
        {"infinite spacing", DL_PointData(100, 0, 0), inf, kDropEnd, {0}},
        {"countless points", DL_PointData(100, 0, 0), 1e-300, kDropStart, {100}},
        {"zero-length line", DL_PointData(0, 0, 0), 20, kKeepBothEnds, {0, 0}},
        {"zero-length line, ends dropped", DL_PointData(0, 0, 0), 20, kDropBothEnds, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int count = -1;
        std::vector<DL_PointData> points;
        EXPECT_FALSE(DivideLine(DL_PointData(0, 0, 0), c.end, c.spacing, count, points, c.mode, 5, true));
        ExpectXs(points, c.xs);
        EXPECT_EQ(count, static_cast<int>(c.xs.size()));
    }
}

TEST(DivideLineHorizontal, SpacingMeasuredHorizontally) {
    // Along (0,0)–(400,300) a horizontal 80 is 100 along the line: 500 = 5 × 100 exactly,
    // the zero remainder merges (minimum 10), and the end closes the list.
    int count = 0;
    std::vector<DL_PointData> points;
    ASSERT_TRUE(DivideLineHorizontal(DL_PointData(0, 0, 0), DL_PointData(400, 300, 0), 80, count, points,
                                     kKeepBothEnds, 10, false));
    ExpectXs(points, {0, 80, 160, 240, 320, 400});
    EXPECT_EQ(count, 6);
    // ExpectXs looks at x only, so this checks that the points climb with the line: 160 · 300 /
    // 400 = 120.
    EXPECT_NEAR(points[2].y, 120, kEps);

    // A zero-length line has no slope to measure: the ends only, without undefined behaviour.
    EXPECT_FALSE(DivideLineHorizontal(DL_PointData(5, 5, 0), DL_PointData(5, 5, 0), 80, count, points,
                                      kKeepBothEnds, 10, false));
    // The list and count still held six points from the call above, so two shows that the fallback
    // replaces them.
    EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace bridge
