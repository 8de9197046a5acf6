// Plane geometry: distances and angles, polar construction of points, intersections of lines,
// arcs and circles, parallel offsets, fillet and tangent points, the corner between two slopes,
// the tolerant on-segment and on-arc tests, and the division of a line at a fixed spacing.
//
// Everything is measured in the x-y plane. Angles passed in are degrees; angles returned are
// radians. Two points count as equal when they are equal after RoundTo(…, 3). A function that
// finds no solution says so in its result and leaves its outputs as they were.
#pragma once

#include <vector>

#include "geometry/line_arc.h"
#include "geometry/point.h"

namespace bridge {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// ---- distances and angles ----

double Distance(const DL_PointData& a, const DL_PointData& b);
double DistanceX(const DL_PointData& a, const DL_PointData& b);  // |ax − bx|
double DistanceY(const DL_PointData& a, const DL_PointData& b);  // |ay − by|
double VectorLength(const DL_PointData& v);

// Angle of the vector from a to b in radians, [0, 2π), by the quadrant rule of
// LineData::GetAngle; 0 when the points coincide in x and y.
double PolarAngle(const DL_PointData& a, const DL_PointData& b);
double VectorAngle(const DL_PointData& v);
// Unsigned angle between two vectors, [0, π]; 0 when either is a zero vector.
double AngleBetween(const DL_PointData& u, const DL_PointData& v);
// Counter-clockwise angle from u to v, [0, 2π).
double DirectedAngle(const DL_PointData& u, const DL_PointData& v);
double Cross(const DL_PointData& u, const DL_PointData& v);  // ux vy − uy vx
// True for a right turn at p2.
bool IsClockwise(const DL_PointData& p1, const DL_PointData& p2, const DL_PointData& p3);
DL_PointData UnitVector(double angle);  // (cos, sin, 0), angle in degrees
// Turns v counter-clockwise by `angle` degrees; z stays.
void RotateVector(DL_PointData& v, double angle);

// ---- points ----

// p + r (cos, sin, 0), angle in degrees; z is p's.
DL_PointData PolarPoint(const DL_PointData& p, double angle, double r);
// p + a (cos, sin) + b (−sin, cos): a along the direction, b to its left, for every a.
DL_PointData PolarPointOffset(const DL_PointData& p, double angle, double a, double b);
// p1 + (p2 − p1) t in x and y; z = 0.
DL_PointData Interpolate(const DL_PointData& p1, const DL_PointData& p2, double t);
// x, y, z and bulge pairwise equal after RoundTo(…, 3).
bool VerticesEqual(const DL_VertexData& a, const DL_VertexData& b);
// x, y and z pairwise equal after RoundTo(…, 3).
bool PointsEqualRounded(const DL_PointData& a, const DL_PointData& b);

// ---- intersections ----

// Modes of IntersectLines.
enum IntersectMode : int {
    kInfiniteLines = 0,   // any crossing of the two infinite lines
    kWithinSegments = 1,  // the crossing must lie on both segments
};

// Results of IntersectLineCircle and IntersectLineArc.
enum LineCircleResult : int {
    kNoIntersection = 0,     // neither point found (or kept)
    kFirstIntersection = 1,  // only out1 is valid
    kSecondIntersection = 2, // only out2 is valid
    kBothIntersections = 3,  // out1 and out2 are valid (equal for a tangent)
};

// Crossing of the two infinite lines (Cramer's rule). Parallel lines: false, out unchanged.
// Otherwise out.x and out.y receive the crossing (out.z is never written); in kWithinSegments
// mode the result is true only when the crossing lies on both segments (tested with out as
// written, its old z included), though out is written either way.
bool IntersectLines(const LineData& l1, const LineData& l2, DL_PointData& out, int mode);
// Points where the infinite line meets the circle: out1 = F + u h, out2 = F − u h, F the foot
// of the perpendicular from the centre, u the line's direction (z of both: u.z × ±h). Without
// the check the result is kBothPoints; with it the result says which points lie on the
// segment. A miss, or a line of no plane length, gives kNoIntersection and leaves the outputs
// unchanged.
int IntersectLineCircle(const LineData& line, const CircleData& circle, DL_PointData& out1,
                        DL_PointData& out2, bool check);
// IntersectLineCircle on the arc's circle, then filtered by IsOnArc.
int IntersectLineArc(const LineData& line, const ArcData& arc, DL_PointData& out1,
                     DL_PointData& out2, bool check);
// Moves the line in place by its left normal × distance; returns true.
bool OffsetLine(LineData& line, double distance);
// Crossing of l1 offset by d1 and l2 offset by d2; false for parallel lines, out unchanged.
// z of the crossing is 0.
bool TryIntersectOffsetLines(const LineData& l1, double d1, const LineData& l2, double d2,
                             DL_PointData& out);
// TryIntersectOffsetLines, giving (0, 0, 0) for parallel lines. Only for callers that never
// pass parallel lines.
DL_PointData IntersectOffsetLines(const LineData& l1, double d1, const LineData& l2, double d2);

// ---- tolerant tests ----

// q equals an end point (rounded), or the rounded unit direction from the start to q equals
// the line's and the rounded distance is strictly below the rounded length.
bool IsOnSegment(const LineData& line, const DL_PointData& q);
// q equals one of the arc's end points (rounded), or its rounded distance from the centre
// equals the rounded radius and its polar angle lies within the arc (ends included).
bool IsOnArc(const ArcData& arc, const DL_PointData& q);

// ---- constructions ----

// The two tangent points of a fillet arc in a corner, in the order the polyline builder
// takes them from the result: the second (on the outgoing leg), then the first.
struct FilletTangents {
    DL_VertexData second;  // on the outgoing leg, bulge 0
    DL_VertexData first;   // on the incoming leg, carries the fillet's bulge (negative on a right turn)
};
// Tangent points of a fillet of `radius` in the corner previous → corner → next, z = 0.
// False, out unchanged, when a leg has no plane length.
bool FilletPoints(const DL_PointData& previous, const DL_PointData& corner,
                  const DL_PointData& next, double radius, FilletTangents& out);

// The points where the two tangents from p touch the circle. False, outputs unchanged, when p
// lies inside the circle or on its centre.
bool TangentPoints(const DL_PointData& p, const DL_PointData& centre, double radius,
                   DL_PointData& t1, DL_PointData& t2);

// Corner where the two lines through the apex with gradients g1 and g2, each moved square to
// itself by t towards −y, meet.
DL_PointData SlopeCornerPoint(const DL_PointData& apex, double g1, double g2, double t);
// The x component of that corner's displacement from the apex (0 when g1 = g2).
double SlopeCornerOffset(double g1, double g2, double t);

// Which end points DivideLine keeps; any other value drops both, like kDropBothEnds.
enum DivideMode : int {
    kKeepBothEnds = 0,  // start and end kept
    kDropEnd = 1,       // the last point (the end) removed
    kDropStart = 2,     // the first point (the start) removed
    kDropBothEnds = 3,  // both removed
};

// Points from start to end at `spacing` along the line; a remainder shorter than `minimum` is
// merged with the last whole spacing, whose stretch is then halved by an extra point when
// `centre` is set. `points` is replaced; `count` is its size. A spacing that is not a positive
// finite number, or a line of no plane length, gives just the start and the end (then the
// mode) and false.
bool DivideLine(const DL_PointData& start, const DL_PointData& end, double spacing, int& count,
                std::vector<DL_PointData>& points, int mode, double minimum, bool centre);
// DivideLine with the spacing measured horizontally.
bool DivideLineHorizontal(const DL_PointData& start, const DL_PointData& end, double spacing,
                          int& count, std::vector<DL_PointData>& points, int mode,
                          double minimum, bool centre);

}  // namespace bridge
