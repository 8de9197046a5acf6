// One polyline segment, from a vertex to the next point: straight, or a circular arc when the
// start vertex carries a bulge b = tan(θ/4) (θ the signed central angle, positive
// counter-clockwise). Measures of the segment, conversions between bulged segments and arcs,
// and the point, normal, bulges and length at a place along the segment.
//
// Notation: c the chord in the x-y plane, θ = 4 atan b, R = (c/2) / sin(θ/2) (signed like b),
// n the chord's left unit normal, M the chord midpoint. A segment whose chord is 0 counts as
// straight whatever its bulge (coincident vertices have no arc).
#pragma once

#include "geometry/line_arc.h"
#include "geometry/point.h"

class DL_Dxf;
class DL_WriterA;
class DL_Attributes;

namespace bridge {

// Below this |bulge| the normals and centroids treat a segment as straight.
constexpr double kStraightBulgeTolerance = 1e-10;

// Two vertices; only the start's bulge is read, the end's is carried along.
class BulgeSegment {
public:
    BulgeSegment() = default;
    BulgeSegment(DL_VertexData start, DL_VertexData end);

    // "Straight" below: the start bulge is exactly 0, or the chord is 0.
    bool IsStraight() const;
    double GetChordLength() const;  // c
    double GetCentralAngle() const;  // θ; 0 when straight
    double GetRadius() const;        // R, signed; 0 when straight
    double GetArcLength() const;     // R θ (positive); c when straight
    double GetPerimeter() const;     // chord + arc length
    double GetHeight() const;        // sagitta R (1 − cos(θ/2)), signed; 0 when straight
    double GetSectorArea() const;    // R² θ / 2, signed; 0 when straight
    double GetSegmentArea() const;   // (θ − sin θ) R² / 2 between arc and chord, signed
    DL_PointData GetCentre() const;  // M + n (c/2) / tan(θ/2); M when straight
    // The arc's midpoint, carrying tan(θ/8), the bulge of each half; M with bulge 0 when
    // straight.
    DL_VertexData GetArcMidPoint() const;
    // (end − start) / c in x, y and z; (0, 0, 0) when c = 0.
    DL_PointData GetDirection() const;
    // Unit vector from M towards the arc midpoint; (0, 0, 0) when straight.
    DL_PointData GetBulgeDirection() const;

    DL_VertexData start;
    DL_VertexData end;
};

// A bulged segment together with its arc, as a polyline keeps it per arc.
class ArcSegment {
public:
    ArcSegment() = default;
    // The vertices from ArcToBulgeSegment(arc); the arc copied.
    explicit ArcSegment(const ArcData& arc);
    // The vertices copied; the arc from BulgeSegmentToArc.
    ArcSegment(const DL_VertexData& start, const DL_VertexData& end);

    ArcData GetArc() const { return arc_; }
    BulgeSegment GetSegment() const { return BulgeSegment(start_, end_); }
    double GetArcLength() const;
    DL_PointData GetDirection() const;
    DL_VertexData GetArcMidPoint() const;
    DL_PointData GetBulgeDirection() const;
    // PointAtLength at t × arc length; the start vertex when that fails.
    DL_VertexData PointAtFraction(double t) const;

    // The arc as one ARC entity.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    DL_VertexData start_;
    DL_VertexData end_;
    ArcData arc_;
};

// ---- free functions on a vertex p1 (its bulge used) and the next point p2 ----

// c when straight, else the arc length c · 2t / sin 2t with t = atan|b|.
double SegmentLength(const DL_VertexData& p1, const DL_PointData& p2);
// M when b = 0 or c = 0, else M + n (c/2) / tan(θ/2).
DL_PointData BulgeCentre(const DL_PointData& p1, const DL_PointData& p2, double bulge);

// The arc of a bulged segment: centre BulgeCentre, radius |R| (0 when straight), angles
// PolarAngle(centre, p) in degrees, swapped when b < 0 so the arc always runs
// counter-clockwise from its start angle to its end angle.
ArcData BulgeSegmentToArc(const BulgeSegment& segment);
ArcData BulgeToArc(const DL_VertexData& p1, const DL_PointData& p2);
// The segment of a counter-clockwise arc: vertices at the end angles (z the centre's), both
// carrying tan(sweep / 4); an arc through 0° sweeps end − start + 360°.
BulgeSegment ArcToBulgeSegment(const ArcData& arc);
// A segment of the given arc length and radius starting at `start` with its chord along +x;
// radius 0 gives a straight segment of that length.
BulgeSegment BulgeSegmentFromLength(const DL_PointData& start, double length, double radius);

// The unit normals at the two ends: both n when |b| < kStraightBulgeTolerance (or c = 0),
// else the unit vectors from p1 and from p2 towards the centre.
struct SegmentNormals {
    DL_PointData start;
    DL_PointData end;
};
SegmentNormals SegmentEndNormals(const DL_VertexData& p1, const DL_PointData& p2);

// The length tests below pass when RoundTo(s, 3) ≤ RoundTo(SegmentLength, 3); on failure they
// return false and leave their output unchanged.

// The unit normal at length s: n when straight, else towards the centre.
bool NormalAtLength(const DL_VertexData& p1, const DL_PointData& p2, double s,
                    DL_PointData& normal);
// The point at length s, as a copy of p1 moved there (p1's bulge, and on an arc p1's z).
bool PointAtLength(const DL_VertexData& p1, const DL_PointData& p2, double s,
                   DL_VertexData& point);

// For a point q on the segment (IsOnSegment / IsOnArc; false and output unchanged otherwise),
// with φ the directed angle about the centre from p1 to q in the arc's sense:
// the bulge of the part from q to p2 (0 when straight),
bool BulgeAfterPoint(const DL_VertexData& p1, const DL_PointData& p2, const DL_PointData& q,
                     double& bulge);
// the bulge of the part from p1 to q (0 when straight),
bool BulgeBeforePoint(const DL_VertexData& p1, const DL_PointData& p2, const DL_PointData& q,
                      double& bulge);
// and the length along the segment from p1 to q.
bool LengthToPoint(const DL_VertexData& p1, const DL_PointData& p2, const DL_PointData& q,
                   double& length);

}  // namespace bridge
