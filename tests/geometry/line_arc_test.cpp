/*
 * Checks the measures and movements of single lines, arcs and circles. A line's length and angles
 * use x and y alone, while z is carried along, dropped or left out depending on the call. Angles
 * go in as degrees and come back as radians, except from GetAngleDegrees. Where a line is changed
 * in place the order of calls counts, since each step starts from the stored result.
 */
#include "geometry/line_arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace bridge {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kEps = 1e-9;

void ExpectPoint(const DL_PointData& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, kEps);
    EXPECT_NEAR(p.y, y, kEps);
    EXPECT_NEAR(p.z, z, kEps);
}

struct AngleCase {
    const char* name;
    double dx, dy;
    double angle;          // radians, [0, 2π)
    double absoluteAngle;  // to the horizontal
};

TEST(LineData, DirectionAngleByQuadrant) {
    const AngleCase cases[] = {
        {"along +x", 1, 0, 0, 0},
        {"straight up", 0, 2, kPi / 2, kPi / 2},
        {"along -x", -1, 0, kPi, 0},
        {"third quadrant", -1, -1, 5 * kPi / 4, kPi / 4},
        {"straight down", 0, -2, 3 * kPi / 2, kPi / 2},
        {"fourth quadrant", 1, -1, 7 * kPi / 4, kPi / 4},
        {"second quadrant", -3, 4, kPi - std::atan2(4, 3), std::atan2(4, 3)},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at (5, 5) and not at the origin shows that the angle comes from the difference
        // of the points.
        const LineData line(DL_PointData(5, 5, 0), DL_PointData(5 + c.dx, 5 + c.dy, 0));
        EXPECT_NEAR(line.GetAngle(), c.angle, kEps);
        EXPECT_NEAR(line.GetAngleDegrees(), c.angle * 180 / kPi, 1e-7);
        EXPECT_NEAR(line.GetAbsoluteAngle(), c.absoluteAngle, kEps);
    }
}

TEST(LineData, DirectionAndNormalDivideZByThePlaneLength) {
    const LineData line(0, 0, 0, 3, 4, 8);
    EXPECT_DOUBLE_EQ(line.GetLength(), 5);
    // The length leaves out z: √(3² + 4²) = 5. Yet z is divided by it too, 8 / 5 = 1.6, so this is
    // not a unit vector in space. The normal is the direction turned left by 90°, with the same z.
    ExpectPoint(line.GetDirection(), 0.6, 0.8, 1.6);
    ExpectPoint(line.GetNormal(), -0.8, 0.6, 1.6);
}

TEST(LineData, ZeroPlaneLengthHasNoDirectionNormalOrAngle) {
    // Only z differs: no plane direction, and nothing divides by the zero length.
    const LineData line(DL_PointData(1, 2, 0), DL_PointData(1, 2, 5));
    EXPECT_EQ(line.GetLength(), 0);
    ExpectPoint(line.GetDirection(), 0, 0, 0);
    ExpectPoint(line.GetNormal(), 0, 0, 0);
    EXPECT_EQ(line.GetAngle(), 0);
    EXPECT_EQ(line.GetAbsoluteAngle(), 0);

    LineData moved = line;
    // With a zero direction the offset adds nothing, and turning about the midpoint keeps (1, 2).
    // Rotate also sets z to 0, which is why the end loses its 5.
    moved.Offset(3);
    moved.Rotate(30);
    EXPECT_TRUE(std::isfinite(moved.GetStartPoint().x) && std::isfinite(moved.GetStartPoint().y));
    ExpectPoint(moved.GetStartPoint(), 1, 2, 0);
    ExpectPoint(moved.GetEndPoint(), 1, 2, 0);
}

TEST(LineData, ConstructedFromAngleAndLength) {
    const LineData line(DL_PointData(1, 2, 3), 90, 5);
    ExpectPoint(line.GetEndPoint(), 1, 7, 3);
    const LineData slanted(DL_PointData(0, 0, 0), 210, 2);
    ExpectPoint(slanted.GetEndPoint(), -std::sqrt(3.0), -1, 0);
}

TEST(LineData, PointsAlongTheLineIncludeZ) {
    const LineData line(0, 0, 2, 8, 4, 6);
    ExpectPoint(line.GetPointAt(0.25), 2, 1, 3);
    // The factor is not clamped: 1.5 runs past the end, to x = 1.5 * 8 = 12 and z = 2 + 1.5 * 4 =
    // 8.
    ExpectPoint(line.GetPointAt(1.5), 12, 6, 8);
    ExpectPoint(line.GetMidPoint(), 4, 2, 4);
}

TEST(LineData, RotateKeepsMidpointAndLengthAndDropsZ) {
    LineData line(0, 0, 3, 100, 100, 7);
    line.Rotate(45);
    // The line turns counter-clockwise from 45° to 90° about (50, 50). Half its length is 50√2, so
    // the start lies that far below the midpoint.
    ExpectPoint(line.GetStartPoint(), 50, 50 - 50 * std::sqrt(2.0), 0);
    ExpectPoint(line.GetEndPoint(), 50, 50 + 50 * std::sqrt(2.0), 0);
    EXPECT_NEAR(line.GetLength(), 100 * std::sqrt(2.0), kEps);
    ExpectPoint(line.GetDirection(), 0, 1, 0);
}

TEST(LineData, OffsetMovesToTheLeftForPositiveDistances) {
    LineData left(0, 0, 0, 2, 0, 0);
    left.Offset(1);
    ExpectPoint(left.GetStartPoint(), 0, 1, 0);
    ExpectPoint(left.GetEndPoint(), 2, 1, 0);

    LineData right(0, 0, 0, 2, 0, 0);
    right.Offset(-1);
    ExpectPoint(right.GetStartPoint(), 0, -1, 0);
    ExpectPoint(right.GetEndPoint(), 2, -1, 0);

    LineData down(0, 0, 0, 0, -4, 0);  // its left is +x
    down.Offset(2);
    ExpectPoint(down.GetStartPoint(), 2, 0, 0);
}

TEST(LineData, ExtendKeepsTheStoredDirection) {
    LineData line(0, 0, 0, 2, 0, 0);
    line.Extend(-3);
    ExpectPoint(line.GetEndPoint(), -1, 0, 0);
    // The direction is not recomputed: it now points from the end back to the start.
    ExpectPoint(line.GetDirection(), 1, 0, 0);
    // This gets back to 2 only because the direction (1, 0) was kept: -1 + 3 = 2. A recomputed
    // (-1, 0) would lead to -4.
    line.Extend(3);
    ExpectPoint(line.GetEndPoint(), 2, 0, 0);
}

TEST(LineData, ReverseAndMoveRecomputeTheDirection) {
    LineData line(1, 1, 0, 4, 5, 0);
    line.Reverse();
    ExpectPoint(line.GetStartPoint(), 4, 5, 0);
    ExpectPoint(line.GetDirection(), -0.6, -0.8, 0);
    line.Move(DL_PointData(1, -1, 2));
    ExpectPoint(line.GetStartPoint(), 5, 4, 2);
    ExpectPoint(line.GetEndPoint(), 2, 0, 2);
    line.Move(-2, 0, -2);
    ExpectPoint(line.GetEndPoint(), 0, 0, 0);
    ExpectPoint(line.GetDirection(), -0.6, -0.8, 0);
}

TEST(LineData, StreamForm) {
    std::ostringstream out;
    // The stream form leaves out z, so neither 9 may appear in the text.
    out << LineData(0, 0.5, 9, 2.5, -1, 9);
    EXPECT_EQ(out.str(), "Pt1:X=0, Y=0.5 ; Pt2:X=2.5, Y=-1");
}

TEST(ArcData, MidAngleAndMidPoint) {
    const ArcData plain(DL_PointData(1, 1, 4), 2, 30, 90);
    EXPECT_NEAR(plain.GetMidAngle(), kPi / 3, kEps);
    ExpectPoint(plain.GetMidPoint(), 1 + 2 * std::cos(kPi / 3), 1 + 2 * std::sin(kPi / 3), 4);

    // Through 0°: the mean is taken with the end angle one turn on, so it lies on the arc.
    const ArcData wrapping(DL_PointData(0, 0, 0), 1, 350, 10);
    // The end counts as 370°: (350 + 370) / 2 = 360°, reported as 2π and not reduced to 0. The
    // plain mean, 180°, would lie opposite the arc.
    EXPECT_NEAR(wrapping.GetMidAngle(), 2 * kPi, kEps);
    ExpectPoint(wrapping.GetMidPoint(), 1, 0, 0);
    const ArcData lastQuarter(0, 0, 0, 3, 270, 0);
    EXPECT_NEAR(lastQuarter.GetMidAngle(), 315 * kPi / 180, kEps);
    ExpectPoint(lastQuarter.GetMidPoint(), 3 * std::sqrt(0.5), -3 * std::sqrt(0.5), 0);
}

TEST(CircleData, MeasuresMovesAndScale) {
    CircleData circle(DL_PointData(1, 2, 3), 2);
    // At radius 2 all three measures come to 4π: π * 2², 2π * 2 and π * 2⁴ / 4.
    EXPECT_NEAR(circle.GetArea(), 4 * kPi, kEps);
    EXPECT_NEAR(circle.GetPerimeter(), 4 * kPi, kEps);
    EXPECT_NEAR(circle.GetMomentOfInertia(), 4 * kPi, kEps);  // π r⁴ / 4
    circle.Move(DL_PointData(1, 1, 1));
    circle.Move(-2, 0, 0);
    ExpectPoint(circle.GetCentre(), 0, 3, 4);
    circle.Scale(1.5);
    EXPECT_DOUBLE_EQ(circle.GetRadius(), 3);
    ExpectPoint(circle.GetCentre(), 0, 3, 4);
}

TEST(CircleData, StreamFormIsGbk) {
    std::ostringstream out;
    // Written as escapes, the expected bytes do not depend on the encoding of the source. The
    // centre's z, 7, is not printed.
    out << CircleData(1, -2.5, 7, 3);
    // 圆心坐标为: and 圆的半径为: in GBK bytes.
    EXPECT_EQ(out.str(),
              "\xD4\xB2\xD0\xC4\xD7\xF8\xB1\xEA\xCE\xAA:X=1, Y=-2.5,"
              "\xD4\xB2\xB5\xC4\xB0\xEB\xBE\xB6\xCE\xAA:3");
}

}  // namespace
}  // namespace bridge
