/*
 * Works out plane constructions as functions without shared state, so a result depends on the
 * arguments alone. Crossings of plain and of offset lines both come from CrossingOfLines, and an
 * arc crossing is a circle crossing filtered by IsOnArc. The on-segment and on-arc tests compare
 * through RoundedEqual, while the guards against zero lengths and zero determinants are exact.
 * Degrees are converted where they are used, so an arc's angles must be converted before they are
 * compared with a PolarAngle result.
 */
#include "geometry/plane_geometry.h"

#include <algorithm>
#include <cmath>

#include "geometry/number_text.h"

namespace bridge {
namespace {

constexpr double kDegreesToRadians = kPi / 180.0;

// Beyond this many division points a spacing is taken as unusable: the count would not fit
// the point list (or an int) for any line a drawing holds.
constexpr double kMaxDivisionCount = 1000000.0;

// Compares rounding steps, not a distance: 0.0006 and 0.0014 both become 0.001 and are equal,
// while 0.0004 and 0.0006 become 0 and 0.001 and are not.
bool RoundedEqual(double a, double b) { return RoundTo(a, 3) == RoundTo(b, 3); }

// Leaves z out, so IsOnArc accepts a point whatever its height relative to the arc's centre.
bool PlanePointsEqualRounded(const DL_PointData& a, const DL_PointData& b) {
    return RoundedEqual(a.x, b.x) && RoundedEqual(a.y, b.y);
}

// Cramer's rule on the two infinite lines; false when the determinant is exactly 0, or when
// it is so small that the crossing is not a finite point.
bool CrossingOfLines(const LineData& l1, const LineData& l2, double& x, double& y) {
    const DL_PointData p1 = l1.GetStartPoint();
    const DL_PointData p2 = l1.GetEndPoint();
    const DL_PointData p3 = l2.GetStartPoint();
    const DL_PointData p4 = l2.GetEndPoint();
    // The cross product of the two direction vectors: 0 for parallel lines and also when either
    // line's ends coincide. For (0,0)–(4,4) and (0,4)–(4,0) it is −32, with e = 16 and g = 0,
    // which gives the crossing (2, 2).
    const double d = (p3.x - p4.x) * (p2.y - p1.y) - (p4.y - p3.y) * (p1.x - p2.x);
    if (d == 0.0) return false;
    const double e = p4.x * p3.y - p3.x * p4.y;
    const double g = p2.x * p1.y - p1.x * p2.y;
    const double cx = (e * (p1.x - p2.x) - (p3.x - p4.x) * g) / d;
    const double cy = ((p4.y - p3.y) * g - e * (p2.y - p1.y)) / d;
    if (!std::isfinite(cx) || !std::isfinite(cy)) return false;
    // Written only after both values have passed the test, so a failed call leaves the caller's
    // variables alone.
    x = cx;
    y = cy;
    return true;
}

void ApplyDivideMode(std::vector<DL_PointData>& points, int mode) {
    // With both flags set, a list holding just start and end becomes empty, so DivideLine can
    // succeed with a count of 0.
    const bool dropEnd = mode != kKeepBothEnds && mode != kDropStart;
    const bool dropStart = mode != kKeepBothEnds && mode != kDropEnd;
    if (dropEnd && !points.empty()) points.pop_back();
    if (dropStart && !points.empty()) points.erase(points.begin());
}

}  // namespace

// ---- distances and angles ----

double Distance(const DL_PointData& a, const DL_PointData& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

double DistanceX(const DL_PointData& a, const DL_PointData& b) { return std::fabs(a.x - b.x); }

double DistanceY(const DL_PointData& a, const DL_PointData& b) { return std::fabs(a.y - b.y); }

double VectorLength(const DL_PointData& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

double PolarAngle(const DL_PointData& a, const DL_PointData& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) return 0.0;  // coincident points have no direction
    // The arcsine gives only the acute angle to the x axis; the signs of dx and dy then place it
    // in its quadrant. From (0,0) to (−3,4) it is asin(0.8) = 0.927, and the result is π − 0.927 =
    // 2.214. The fmin keeps a ratio rounded above 1 from producing NaN.
    const double angle = std::asin(std::fmin(1.0, std::fabs(dy) / length));
    if (dx >= 0.0 && dy >= 0.0) return angle;
    if (dx < 0.0 && dy >= 0.0) return kPi - angle;
    if (dx < 0.0) return kPi + angle;
    return kTwoPi - angle;
}

double VectorAngle(const DL_PointData& v) { return PolarAngle(DL_PointData(0, 0, 0), v); }

double AngleBetween(const DL_PointData& u, const DL_PointData& v) {
    const double lengths = VectorLength(u) * VectorLength(v);
    if (lengths == 0.0) return 0.0;
    // Parallel and anti-parallel vectors round to a cosine just outside [−1, 1].
    const double cosine = (u.x * v.x + u.y * v.y) / lengths;
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

// The difference of two polar angles can be negative when the turn passes the positive x axis:
// from (0,−1) at 4.712 to (1,0) at 0 it is −4.712, and adding 2π gives 1.571. A zero vector counts
// as pointing along angle 0.
double DirectedAngle(const DL_PointData& u, const DL_PointData& v) {
    const double angle = VectorAngle(v) - VectorAngle(u);
    return angle < 0.0 ? angle + kTwoPi : angle;
}

double Cross(const DL_PointData& u, const DL_PointData& v) { return u.x * v.y - u.y * v.x; }

// The sign of the cross product of the legs p1 → p2 and p2 → p3. The test is exact, and three
// points in a line give false.
bool IsClockwise(const DL_PointData& p1, const DL_PointData& p2, const DL_PointData& p3) {
    return (p2.x - p1.x) * (p3.y - p2.y) - (p2.y - p1.y) * (p3.x - p2.x) < 0.0;
}

DL_PointData UnitVector(double angle) {
    const double a = angle * kDegreesToRadians;
    return DL_PointData(std::cos(a), std::sin(a), 0.0);
}

void RotateVector(DL_PointData& v, double angle) {
    const double a = angle * kDegreesToRadians;
    // Both new coordinates are computed from the old ones before either is stored; writing v.x
    // first would spoil y.
    const double x = std::cos(a) * v.x - std::sin(a) * v.y;
    const double y = std::sin(a) * v.x + std::cos(a) * v.y;
    v.x = x;
    v.y = y;
}

// ---- points ----

DL_PointData PolarPoint(const DL_PointData& p, double angle, double r) {
    const double a = angle * kDegreesToRadians;
    return DL_PointData(p.x + r * std::cos(a), p.y + r * std::sin(a), p.z);
}

DL_PointData PolarPointOffset(const DL_PointData& p, double angle, double a, double b) {
    // The side of b comes from the angle, not from the vector p → q: for a ≤ 0 that vector
    // points backwards or vanishes, and b would land on the right or be undefined.
    const double t = angle * kDegreesToRadians;
    const double c = std::cos(t);
    const double s = std::sin(t);
    return DL_PointData(p.x + a * c - b * s, p.y + a * s + b * c, p.z);
}

// t is not limited to 0…1: values outside that range give points on the line beyond p1 or p2.
DL_PointData Interpolate(const DL_PointData& p1, const DL_PointData& p2, double t) {
    return DL_PointData(p1.x + (p2.x - p1.x) * t, p1.y + (p2.y - p1.y) * t, 0.0);
}

bool VerticesEqual(const DL_VertexData& a, const DL_VertexData& b) {
    return PointsEqualRounded(a, b) && RoundedEqual(a.bulge, b.bulge);
}

bool PointsEqualRounded(const DL_PointData& a, const DL_PointData& b) {
    return RoundedEqual(a.x, b.x) && RoundedEqual(a.y, b.y) && RoundedEqual(a.z, b.z);
}

// ---- intersections ----

bool IntersectLines(const LineData& l1, const LineData& l2, DL_PointData& out, int mode) {
    double x = 0.0;
    double y = 0.0;
    if (!CrossingOfLines(l1, l2, x, y)) return false;
    out.x = x;
    out.y = y;
    // Any mode other than kWithinSegments is treated as infinite lines. The segment tests below
    // compare z as well, so the caller must set out.z to the height of the segments beforehand.
    if (mode != kWithinSegments) return true;
    return IsOnSegment(l1, out) && IsOnSegment(l2, out);
}

int IntersectLineCircle(const LineData& line, const CircleData& circle, DL_PointData& out1,
                        DL_PointData& out2, bool check) {
    const DL_PointData u = line.GetDirection();
    // A line of no plane length has no direction and so no infinite line to meet.
    if (u.x == 0.0 && u.y == 0.0) return kNoIntersection;
    const DL_PointData start = line.GetStartPoint();
    const DL_PointData centre = circle.GetCentre();
    // Projects the centre onto the line, which relies on u having unit length. For a line from
    // (0,0) to (6,0) and a circle of radius 5 about (4,3), t = 4, the foot is (4,0), d = 3 and h =
    // 4, so out1 = (8,0) and out2 = (0,0); with the check only out2 is kept.
    const double t = (centre.x - start.x) * u.x + (centre.y - start.y) * u.y;
    const DL_PointData foot(start.x + u.x * t, start.y + u.y * t, 0.0);
    const double d = Distance(centre, foot);
    const double r = circle.GetRadius();
    // Also keeps the square root below from a negative argument; r equal to d is a tangent, with h
    // = 0.
    if (r < d) return kNoIntersection;
    const double h = std::sqrt(r * r - d * d);
    out1 = foot + u * h;
    out2 = foot - u * h;
    if (!check) return kBothIntersections;
    // Both outputs are already written here, so after a checked call the result alone tells which
    // of them to use.
    const bool first = IsOnSegment(line, out1);
    const bool second = IsOnSegment(line, out2);
    if (first && second) return kBothIntersections;
    if (first) return kFirstIntersection;
    if (second) return kSecondIntersection;
    return kNoIntersection;
}

int IntersectLineArc(const LineData& line, const ArcData& arc, DL_PointData& out1,
                     DL_PointData& out2, bool check) {
    const int found = IntersectLineCircle(line, CircleData(arc.centre, arc.radius), out1, out2, check);
    // A point counts only if the circle test reported it and it lies on the arc. Without the check
    // the line stays infinite, but the arc filter still applies.
    const bool first = (found == kFirstIntersection || found == kBothIntersections) && IsOnArc(arc, out1);
    const bool second = (found == kSecondIntersection || found == kBothIntersections) && IsOnArc(arc, out2);
    if (found == kBothIntersections && first && second) return kBothIntersections;
    if (first) return kFirstIntersection;
    if (second) return kSecondIntersection;
    return kNoIntersection;
}

bool OffsetLine(LineData& line, double distance) {
    line.Offset(distance);
    return true;
}

bool TryIntersectOffsetLines(const LineData& l1, double d1, const LineData& l2, double d2,
                             DL_PointData& out) {
    // The offsets work on copies, so the caller's lines stay where they are.
    LineData a = l1;
    LineData b = l2;
    OffsetLine(a, d1);
    OffsetLine(b, d2);
    double x = 0.0;
    double y = 0.0;
    if (!CrossingOfLines(a, b, x, y)) return false;
    out = DL_PointData(x, y, 0.0);
    return true;
}

DL_PointData IntersectOffsetLines(const LineData& l1, double d1, const LineData& l2, double d2) {
    DL_PointData out(0, 0, 0);
    // The result is ignored: (0, 0, 0) for parallel lines looks the same as a real crossing at the
    // origin.
    TryIntersectOffsetLines(l1, d1, l2, d2, out);
    return out;
}

// ---- tolerant tests ----

bool IsOnSegment(const LineData& line, const DL_PointData& q) {
    const DL_PointData start = line.GetStartPoint();
    // The ends come first because a point at the start has no direction from it to compare.
    if (PointsEqualRounded(q, start) || PointsEqualRounded(q, line.GetEndPoint())) return true;
    // The bulge of 0 on both sides makes VerticesEqual a comparison of directions alone. As
    // directions are rounded, the sideways tolerance grows with the distance from the start: on a
    // line from (0,0) to (2000,0), the point (1000, 0.4) has direction (1, 0.0004), which rounds
    // to (1, 0) and counts as on it.
    const DL_VertexData towardsQ(LineData(start, q).GetDirection(), 0.0);
    const DL_VertexData along(line.GetDirection(), 0.0);
    return VerticesEqual(towardsQ, along) && RoundTo(line.GetLength(), 3) > RoundTo(Distance(start, q), 3);
}

bool IsOnArc(const ArcData& arc, const DL_PointData& q) {
    // The arc's own end points are tested by position: their angles have been through a
    // degrees/radians round trip that can move them 1 ulp outside the arc.
    const DL_PointData startPoint = PolarPoint(arc.centre, arc.startAngle, arc.radius);
    const DL_PointData endPoint = PolarPoint(arc.centre, arc.endAngle, arc.radius);
    if (PlanePointsEqualRounded(q, startPoint) || PlanePointsEqualRounded(q, endPoint)) return true;
    if (!RoundedEqual(Distance(arc.centre, q), arc.radius)) return false;
    const double h = PolarAngle(arc.centre, q);
    const double a1 = arc.startAngle * kDegreesToRadians;
    const double a2 = arc.endAngle * kDegreesToRadians;
    // PolarAngle starts at 0 and does not go negative, so the arc's angles must lie in 0…360
    // degrees to be comparable. A start greater than the end means the arc passes through 0: from
    // 300 to 60 degrees, a point at 330 is accepted by the first test below and one at 90 fails
    // both.
    if (arc.startAngle <= arc.endAngle) return a1 <= h && h <= a2;
    return h >= a1 || h <= a2;
}

// ---- constructions ----

bool FilletPoints(const DL_PointData& previous, const DL_PointData& corner,
                  const DL_PointData& next, double radius, FilletTangents& out) {
    const double incoming = Distance(previous, corner);
    const double outgoing = Distance(corner, next);
    if (incoming == 0.0 || outgoing == 0.0) return false;  // a leg without direction
    // The change of direction at the corner, folded into 0…π because the two polar angles may lie
    // on either side of 0.
    double turn = std::fabs(PolarAngle(previous, corner) - PolarAngle(corner, next));
    if (turn > kPi) turn = kTwoPi - turn;
    // The fillet's central angle equals the turn, so k is its bulge, and the tangent length comes
    // to radius × tan(turn / 2). For (0,0) → (10,0) → (10,10) and radius 2, the turn is π/2, k =
    // 0.414 and the length 2, giving first = (8,0) and second = (10,2). The length is not limited
    // to the legs: radius 20 would put first at (−10,0), so the caller must choose a radius that
    // fits.
    const double k = std::fabs(std::tan(turn / 4.0));
    const double tangent = radius / std::tan((kPi - 4.0 * std::atan(k)) / 2.0);
    // Last line of defence: a corner that turns straight back must not yield infinite points.
    if (!std::isfinite(tangent)) return false;

    DL_VertexData first(corner + (previous - corner) * (tangent / incoming), k);
    if (Cross(corner - previous, next - corner) < 0.0) first.bulge = -k;  // right turn: clockwise
    first.z = 0.0;
    DL_VertexData second(corner + (next - corner) * (tangent / outgoing), 0.0);
    second.z = 0.0;
    out.first = first;
    out.second = second;
    return true;
}

bool TangentPoints(const DL_PointData& p, const DL_PointData& centre, double radius,
                   DL_PointData& t1, DL_PointData& t2) {
    const double d = Distance(p, centre);
    // From inside the circle (or its centre) no tangent exists.
    if (d == 0.0 || std::fabs(radius) > d) return false;
    // u points from p to the centre, and beta is the angle at p between u and each tangent.
    // Turning u by 90 degrees plus beta to either side gives the radii to the touching points.
    // With p = (0,0), centre (5,0) and radius 3, beta is 36.87 degrees, t1 = (3.2, 2.4) and t2 =
    // (3.2, −2.4). A point on the circle gives itself twice.
    const DL_PointData u = (centre - p) * (1.0 / d);
    const double beta = std::asin(radius / d) * 180.0 / kPi;
    DL_PointData u1 = u;
    DL_PointData u2 = u;
    RotateVector(u1, beta + 90.0);
    RotateVector(u2, -90.0 - beta);
    t1 = centre + u1 * radius;
    t2 = centre + u2 * radius;
    return true;
}

DL_PointData SlopeCornerPoint(const DL_PointData& apex, double g1, double g2, double t) {
    const double a1 = std::atan(g1);
    // Parallel lines have no single corner, so the point straight below the apex on the moved line
    // is taken: gradient 0.75 and t = 4 give a drop of 4 / 0.8 = 5.
    if (g1 == g2) return apex + DL_PointData(0.0, -t / std::cos(a1), 0.0);
    const double a2 = std::atan(g2);
    const double h = (a1 + a2) / 2.0;
    // The corner lies on the bisector at distance k, which grows as the slopes diverge. Gradients
    // 1 and −1 with t = 1 give h = 0 and k = 1.414, so the corner is 1.414 below the apex.
    const double k = t / std::sin((kPi - a1 + a2) / 2.0);
    return apex + DL_PointData(k * std::sin(h), -k * std::cos(h), 0.0);
}

// Must follow the same formula as SlopeCornerPoint, or the two disagree on the corner. Gradients 0
// and −1 with t = 1 give k = 1.082 and an offset of −0.414.
double SlopeCornerOffset(double g1, double g2, double t) {
    if (g1 == g2) return 0.0;
    const double a1 = std::atan(g1);
    const double a2 = std::atan(g2);
    const double k = t / std::sin((kPi - a1 + a2) / 2.0);
    return k * std::sin((a1 + a2) / 2.0);
}

bool DivideLine(const DL_PointData& start, const DL_PointData& end, double spacing, int& count,
                std::vector<DL_PointData>& points, int mode, double minimum, bool centre) {
    points.clear();
    const double length = Distance(start, end);
    // The tests run in this order so that the division only sees a positive spacing; the limit on
    // the quotient keeps the conversion to int below in range.
    const bool usable = std::isfinite(spacing) && spacing > 0.0 && length > 0.0 &&
                        length / spacing <= kMaxDivisionCount;
    if (!usable) {
        points.push_back(start);
        points.push_back(end);
        ApplyDivideMode(points, mode);
        count = static_cast<int>(points.size());
        return false;
    }

    const DL_PointData u = LineData(start, end).GetDirection();
    // The quotient can round to just below a whole number: 0.3 / 0.1 gives n = 2, and the point at
    // 0.3 then comes from appending the end.
    int n = static_cast<int>(std::floor(length / spacing));
    const double remainder = length - n * spacing;
    bool merged = false;
    // For length 10, spacing 3 and minimum 2, n = 3 leaves 1, so n drops to 2 and the points lie
    // at 0, 3, 6 and 10, with 8 added when centre is set. The n >= 1 test keeps a line shorter
    // than the spacing from reaching −1.
    if (minimum > remainder && n >= 1) {
        --n;  // the short remainder joins the last whole spacing
        merged = true;
    }
    // If nothing else is added before the end, the end is appended without the rounded comparison,
    // so a line too short for that tolerance still gets both ends.
    points.push_back(start);
    for (int i = 1; i <= n; ++i) points.push_back(start + u * (i * spacing));
    // The centre point halves the merged last stretch; without a merge it would fall on the
    // last regular point.
    if (centre && merged) {
        const double half = (length - n * spacing) / 2.0;
        points.push_back(start + u * (n * spacing + half));
    }
    // When the line is an exact multiple of the spacing the last regular point is the end.
    if (points.size() == 1 || !PointsEqualRounded(points.back(), end)) points.push_back(end);
    ApplyDivideMode(points, mode);
    // Taken after the mode has removed points, so it matches the list returned.
    count = static_cast<int>(points.size());
    return true;
}

bool DivideLineHorizontal(const DL_PointData& start, const DL_PointData& end, double spacing,
                          int& count, std::vector<DL_PointData>& points, int mode,
                          double minimum, bool centre) {
    // Stretches the spacing to its length along the line: at 60 degrees the cosine is 0.5, so 2
    // horizontally becomes 4. A nearly vertical line gets a spacing far beyond its length and so
    // no inner points. The minimum is passed on unchanged and is still measured along the line.
    const double slope = std::fabs(std::cos(LineData(start, end).GetAbsoluteAngle()));
    return DivideLine(start, end, spacing / slope, count, points, mode, minimum, centre);
}

}  // namespace bridge
