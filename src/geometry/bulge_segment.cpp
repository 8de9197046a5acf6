/*
 * Computes the geometry of polyline segments given as two vertices and a bulge, the tangent of a
 * quarter of the central angle θ, positive for counter-clockwise arcs and negative for clockwise
 * ones. Nearly everything is derived from the chord and the bulge of the start vertex, with a
 * separate branch for straight segments. BulgeSegment gives the measures, ArcSegment holds the
 * segment and arc forms side by side, and the free functions convert between the two, walk along a
 * segment by length and split it at a point. The sign of the bulge runs through radius, angle and
 * areas, while lengths come out positive.
 */
#include "geometry/bulge_segment.h"

#include <cmath>
#include <utility>

#include "geometry/number_text.h"
#include "geometry/plane_geometry.h"

namespace bridge {
namespace {

// ArcData holds its angles in degrees while the trigonometry here works in radians; multiplying
// converts one way, dividing the other.
constexpr double kRadiansToDegrees = 180.0 / kPi;

// Coincident vertices have no chord and so no arc: their bulge is ignored.
bool IsStraightSegment(double bulge, double chord) { return bulge == 0.0 || chord == 0.0; }

// Works on plain points, so the result has no bulge even when vertices are passed in.
DL_PointData ChordMidPoint(const DL_PointData& p1, const DL_PointData& p2) {
    return (p1 + p2) * 0.5;
}

// Signed radius (c/2) / sin(θ/2) of a bulged segment.
double SignedRadius(double bulge, double chord) {
    // 2·atan(bulge) is θ/2. For a chord of 10, bulge 1 gives 5 / sin 90° = 5 and bulge -1 gives
    // -5. Callers must rule out straight segments first, since bulge 0 would divide by zero.
    return (chord / 2.0) / std::sin(2.0 * std::atan(bulge));
}

// Unit vector from `from` to `to` by the plane distance (z carried); (0, 0, 0) when they
// coincide in x and y.
DL_PointData PlaneUnitVector(const DL_PointData& from, const DL_PointData& to) {
    const double length = Distance(from, to);
    if (length == 0.0) return DL_PointData(0, 0, 0);
    return (to - from) * (1.0 / length);
}

// Both lengths are rounded to 3 decimals, so rounding noise at the far end is accepted: on a
// segment 10 long, 10.0004 passes and 10.001 does not.
bool WithinLength(double segmentLength, double s) {
    return RoundTo(s, 3) <= RoundTo(segmentLength, 3);
}

// p1 turned about the segment's centre by the arc length s: counter-clockwise for a positive
// bulge, clockwise for a negative one (R carries the sign). Keeps p1's z and bulge.
DL_VertexData PointOnArcAtLength(const DL_VertexData& p1, const DL_PointData& p2, double s) {
    const double chord = Distance(p1, p2);
    const DL_PointData centre = BulgeCentre(p1, p2, p1.bulge);
    DL_VertexData point = p1;
    // s / R is the turn in radians, and Rotate takes degrees. From (0, 0) to (10, 0) with bulge 1,
    // s = 7.854 turns p1 by 90° about (5, 0) to (5, -5).
    point.Rotate(s / SignedRadius(p1.bulge, chord) * kRadiansToDegrees, centre);
    return point;
}

// The angle about the centre from p1 to q, taken in the arc's sense, signed like the bulge.
// q lies on the arc (within the 3-decimal tolerance); a q just outside an end is put on that
// end, so the angle never wraps to the far side of the circle.
double AngleAlongArc(const DL_VertexData& p1, const DL_PointData& p2, const DL_PointData& q) {
    const DL_PointData centre = BulgeCentre(p1, p2, p1.bulge);
    const double sweep = std::fabs(4.0 * std::atan(p1.bulge));
    // The arguments are swapped for a clockwise arc, so phi grows from p1 towards p2 in both cases
    // and can be compared with the unsigned sweep.
    double phi = p1.bulge > 0.0 ? DirectedAngle(p1 - centre, q - centre)
                                : DirectedAngle(q - centre, p1 - centre);
    // Beyond the sweep, the nearer end wins. With a sweep of 1.571, phi = 1.572 becomes the sweep,
    // while phi = 6.28, just before p1, becomes 0.
    if (phi > sweep) phi = (phi - sweep < kTwoPi - phi) ? sweep : 0.0;
    return p1.bulge > 0.0 ? phi : -phi;
}

}  // namespace

// ---- BulgeSegment ----

BulgeSegment::BulgeSegment(DL_VertexData start, DL_VertexData end)
    : start(std::move(start)), end(std::move(end)) {}

// Looks at the start bulge only; in a polyline the end vertex's bulge describes the next segment.
bool BulgeSegment::IsStraight() const { return IsStraightSegment(start.bulge, GetChordLength()); }

double BulgeSegment::GetChordLength() const { return Distance(start, end); }

double BulgeSegment::GetCentralAngle() const {
    return IsStraight() ? 0.0 : 4.0 * std::atan(start.bulge);
}

// Returns 0 for a straight segment, so 0 means no arc; otherwise the radius has the sign of the
// bulge.
double BulgeSegment::GetRadius() const {
    return IsStraight() ? 0.0 : SignedRadius(start.bulge, GetChordLength());
}

// Radius and angle share their sign, so the product is positive: -5 · -π ≈ 15.71 for bulge -1 on a
// chord of 10.
double BulgeSegment::GetArcLength() const {
    return IsStraight() ? GetChordLength() : GetRadius() * GetCentralAngle();
}

double BulgeSegment::GetPerimeter() const { return GetChordLength() + GetArcLength(); }

// Signed like the bulge. A half circle on a chord of 10 gives 5 · (1 - cos 90°) = 5, or -5 when
// clockwise.
double BulgeSegment::GetHeight() const {
    return IsStraight() ? 0.0 : GetRadius() * (1.0 - std::cos(GetCentralAngle() / 2.0));
}

// Needs no straight branch, since radius and angle are then both 0. The sign follows the angle.
double BulgeSegment::GetSectorArea() const {
    const double r = GetRadius();
    return r * r * GetCentralAngle() / 2.0;
}

// Sector minus triangle. Past 180° the sine turns negative and the triangle is added, so one
// formula covers both cases.
double BulgeSegment::GetSegmentArea() const {
    const double r = GetRadius();
    const double theta = GetCentralAngle();
    return (theta - std::sin(theta)) * r * r / 2.0;
}

DL_PointData BulgeSegment::GetCentre() const { return BulgeCentre(start, end, start.bulge); }

DL_VertexData BulgeSegment::GetArcMidPoint() const {
    if (IsStraight()) return DL_VertexData(ChordMidPoint(start, end), 0.0);
    // The arc lies on the right of the chord for a positive bulge, so the signed radius is
    // subtracted along the left normal. The bulge tan(θ/8) is that of half the arc: a half circle
    // from (0, 0) to (10, 0) gives (5, -5) with bulge 0.4142.
    const DL_PointData n = LineData(start, end).GetNormal();
    return DL_VertexData(GetCentre() - n * GetRadius(), std::tan(GetCentralAngle() / 8.0));
}

DL_PointData BulgeSegment::GetDirection() const {
    const double chord = GetChordLength();
    if (chord == 0.0) return DL_PointData(0, 0, 0);
    return (end - start) * (1.0 / chord);
}

// Points from the chord towards the arc; for a straight segment both midpoints coincide and the
// result is (0, 0, 0).
DL_PointData BulgeSegment::GetBulgeDirection() const {
    return PlaneUnitVector(ChordMidPoint(start, end), GetArcMidPoint());
}

// ---- ArcSegment ----

ArcSegment::ArcSegment(const ArcData& arc) : arc_(arc) {
    // One conversion supplies both vertices, so they match the stored arc and run
    // counter-clockwise along it.
    const BulgeSegment segment = ArcToBulgeSegment(arc);
    start_ = segment.start;
    end_ = segment.end;
}

ArcSegment::ArcSegment(const DL_VertexData& start, const DL_VertexData& end)
    : start_(start), end_(end), arc_(BulgeSegmentToArc(BulgeSegment(start, end))) {}

double ArcSegment::GetArcLength() const { return GetSegment().GetArcLength(); }

DL_PointData ArcSegment::GetDirection() const { return GetSegment().GetDirection(); }

DL_VertexData ArcSegment::GetArcMidPoint() const { return GetSegment().GetArcMidPoint(); }

DL_PointData ArcSegment::GetBulgeDirection() const { return GetSegment().GetBulgeDirection(); }

// t runs from 0 at the start to 1 at the end, measured along the arc. The point is preset to
// start_, which is what comes back when PointAtLength refuses a length beyond the end.
DL_VertexData ArcSegment::PointAtFraction(double t) const {
    DL_VertexData point = start_;
    PointAtLength(start_, end_, t * GetArcLength(), point);
    return point;
}

// ---- free functions ----

double SegmentLength(const DL_VertexData& p1, const DL_PointData& p2) {
    const double chord = Distance(p1, p2);
    if (IsStraightSegment(p1.bulge, chord)) return chord;
    // t is θ/4, so this is |R|·|θ| written with the chord: bulge 1 on a chord of 10 gives 10 · 2 ·
    // 0.7854 / 1 ≈ 15.71.
    const double t = std::atan(std::fabs(p1.bulge));
    return chord * 2.0 * t / std::sin(2.0 * t);
}

DL_PointData BulgeCentre(const DL_PointData& p1, const DL_PointData& p2, double bulge) {
    const double chord = Distance(p1, p2);
    const DL_PointData mid = ChordMidPoint(p1, p2);
    if (IsStraightSegment(bulge, chord)) return mid;
    const double theta = 4.0 * std::atan(bulge);
    // The distance from chord to centre along the left normal. It turns negative past 180°, which
    // puts the centre on the other side: bulge 2 on a chord of 10 gives 5 / -1.333 = -3.75.
    return mid + LineData(p1, p2).GetNormal() * ((chord / 2.0) / std::tan(theta / 2.0));
}

ArcData BulgeSegmentToArc(const BulgeSegment& segment) {
    const DL_PointData centre = segment.GetCentre();
    double startAngle = PolarAngle(centre, segment.start) * kRadiansToDegrees;
    double endAngle = PolarAngle(centre, segment.end) * kRadiansToDegrees;
    // A clockwise arc is described counter-clockwise, from its end to its start.
    if (segment.start.bulge < 0.0) std::swap(startAngle, endAngle);
    return ArcData(centre, std::fabs(segment.GetRadius()), startAngle, endAngle);
}

ArcData BulgeToArc(const DL_VertexData& p1, const DL_PointData& p2) {
    return BulgeSegmentToArc(BulgeSegment(p1, DL_VertexData(p2, 0.0)));
}

BulgeSegment ArcToBulgeSegment(const ArcData& arc) {
    const double a1 = arc.startAngle / kRadiansToDegrees;
    const double a2 = arc.endAngle / kRadiansToDegrees;
    // An arc through 0° runs counter-clockwise past 360°, not back the other way.
    double sweep = arc.endAngle - arc.startAngle;
    // For an arc from 350° to 10°, -340 becomes 20.
    if (sweep < 0.0) sweep += 360.0;
    // Degrees to radians and the quarter angle in one factor, π/180/4: a sweep of 90° gives tan
    // 22.5° ≈ 0.4142.
    const double bulge = std::tan(sweep * kPi / 720.0);
    const DL_PointData startPoint =
        arc.centre + DL_PointData(arc.radius * std::cos(a1), arc.radius * std::sin(a1), 0.0);
    const DL_PointData endPoint =
        arc.centre + DL_PointData(arc.radius * std::cos(a2), arc.radius * std::sin(a2), 0.0);
    return BulgeSegment(DL_VertexData(startPoint, bulge), DL_VertexData(endPoint, bulge));
}

// Lays the segment along +x from start, a zero radius meaning straight. Length 15.708 with radius
// 5 gives phi = π, a chord of 10 and bulge 1; a negative radius gives a clockwise arc with the end
// still in +x.
BulgeSegment BulgeSegmentFromLength(const DL_PointData& start, double length, double radius) {
    if (radius == 0.0) {
        return BulgeSegment(DL_VertexData(start, 0.0),
                            DL_VertexData(start + DL_PointData(length, 0.0, 0.0), 0.0));
    }
    const double phi = length / radius;
    const DL_PointData end = start + DL_PointData(2.0 * radius * std::sin(phi / 2.0), 0.0, 0.0);
    return BulgeSegment(DL_VertexData(start, std::tan(phi / 4.0)), DL_VertexData(end, 0.0));
}

SegmentNormals SegmentEndNormals(const DL_VertexData& p1, const DL_PointData& p2) {
    const double chord = Distance(p1, p2);
    // Uses a tolerance where the other functions test for exactly 0, because a nearly flat arc has
    // its centre extremely far away. On real arcs the normals point to the centre: left of the
    // travel for a positive bulge, right for a negative one.
    if (std::fabs(p1.bulge) < kStraightBulgeTolerance || chord == 0.0) {
        const DL_PointData n = LineData(p1, p2).GetNormal();
        return SegmentNormals{n, n};
    }
    const DL_PointData centre = BulgeCentre(p1, p2, p1.bulge);
    return SegmentNormals{PlaneUnitVector(p1, centre), PlaneUnitVector(p2, centre)};
}

// Returns false and leaves normal untouched when s lies past the end.
bool NormalAtLength(const DL_VertexData& p1, const DL_PointData& p2, double s,
                    DL_PointData& normal) {
    if (!WithinLength(SegmentLength(p1, p2), s)) return false;
    if (IsStraightSegment(p1.bulge, Distance(p1, p2))) {
        normal = LineData(p1, p2).GetNormal();
        return true;
    }
    normal = PlaneUnitVector(PointOnArcAtLength(p1, p2, s), BulgeCentre(p1, p2, p1.bulge));
    return true;
}

bool PointAtLength(const DL_VertexData& p1, const DL_PointData& p2, double s,
                   DL_VertexData& point) {
    if (!WithinLength(SegmentLength(p1, p2), s)) return false;
    if (IsStraightSegment(p1.bulge, Distance(p1, p2))) {
        DL_VertexData moved = p1;
        // GetDirection is a unit vector, so s is the true distance; z and bulge stay those of p1.
        moved.Move(BulgeSegment(p1, DL_VertexData(p2, 0.0)).GetDirection(), s);
        point = moved;
        return true;
    }
    point = PointOnArcAtLength(p1, p2, s);
    return true;
}

// Together with BulgeBeforePoint this splits a segment at q: p1 takes the bulge before, q the
// bulge after. Splitting a half circle in its middle gives (π - π/2) / 4, so 0.4142 on each side.
// On false, bulge is left unchanged.
bool BulgeAfterPoint(const DL_VertexData& p1, const DL_PointData& p2, const DL_PointData& q,
                     double& bulge) {
    if (IsStraightSegment(p1.bulge, Distance(p1, p2))) {
        if (!IsOnSegment(LineData(p1, p2), q)) return false;
        bulge = 0.0;
        return true;
    }
    if (!IsOnArc(BulgeToArc(p1, p2), q)) return false;
    const double theta = 4.0 * std::atan(p1.bulge);
    bulge = std::tan((theta - AngleAlongArc(p1, p2, q)) / 4.0);
    return true;
}

bool BulgeBeforePoint(const DL_VertexData& p1, const DL_PointData& p2, const DL_PointData& q,
                      double& bulge) {
    if (IsStraightSegment(p1.bulge, Distance(p1, p2))) {
        if (!IsOnSegment(LineData(p1, p2), q)) return false;
        bulge = 0.0;
        return true;
    }
    if (!IsOnArc(BulgeToArc(p1, p2), q)) return false;
    bulge = std::tan(AngleAlongArc(p1, p2, q) / 4.0);
    return true;
}

// The inverse of PointAtLength. The angle is signed like the bulge, hence the absolute value
// before it is multiplied by the positive arc radius.
bool LengthToPoint(const DL_VertexData& p1, const DL_PointData& p2, const DL_PointData& q,
                   double& length) {
    if (IsStraightSegment(p1.bulge, Distance(p1, p2))) {
        if (!IsOnSegment(LineData(p1, p2), q)) return false;
        length = Distance(p1, q);
        return true;
    }
    const ArcData arc = BulgeToArc(p1, p2);
    if (!IsOnArc(arc, q)) return false;
    length = std::fabs(AngleAlongArc(p1, p2, q)) * arc.radius;
    return true;
}

}  // namespace bridge
