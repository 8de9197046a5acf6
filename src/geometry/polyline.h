// The system's outline: an open or closed chain of vertices whose segments are straight or,
// where a vertex carries a bulge, circular arcs. Besides the vertices a polyline keeps derived
// lists (straight segments, arcs, arc segments, corner angles, segment lengths) that are
// rebuilt after every change.
//
// Corner count: n for a closed polyline and n − 2 for an open one (n vertices; −2 when
// empty), at all times. Segments: an open polyline has n − 1, from vertex i to i + 1; a closed
// one has n, the last from vertex n − 1 back to vertex 0 with the last vertex's bulge.
// Corner angles are taken on the left side of the chain, in [0, 2π): for a counter-clockwise
// outline the interior angles.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/bulge_segment.h"
#include "geometry/line_arc.h"
#include "geometry/point.h"

class DL_Dxf;
class DL_WriterA;
class DL_Attributes;

namespace bridge {

class CornerPolyLine;

// The closed flag of polylines and corner chains.
enum PolylineClosure : int {
    kOpenPolyline = 0,    // no segment from the last vertex back to the first
    kClosedPolyline = 1,  // a segment runs from the last vertex back to the first
};

// "No limit" of a segment's collapse distance: the largest double.
constexpr double kNoOffsetLimit = 1.7976931348623157e308;

// The smallest and the largest collapse distance of the segments of a chain.
struct OffsetLimits {
    double smallest;
    double largest;
};

class PolyLine {
public:
    // Empty and open; corner count −2.
    PolyLine() = default;
    PolyLine(const std::vector<DL_VertexData>& vertices, int closed);
    // The segment's two vertices, open.
    explicit PolyLine(const BulgeSegment& segment);
    // The chain of the corner points with each filleted corner replaced by its two tangent
    // points (the first carrying the fillet's bulge); corner count + 1 per fillet.
    explicit PolyLine(const CornerPolyLine& corners);

    // ---- change (each keeps the corner count and rebuilds the derived lists) ----

    // Appends copies, bulges kept; corner count + 1 per vertex.
    void AppendVertices(const std::vector<DL_VertexData>& vertices);
    void SetClosed(int closed);
    // Replace x, y, z and bulge of the first / last vertex; nothing on an empty polyline.
    void SetFirstVertex(const DL_VertexData& vertex);
    void SetLastVertex(const DL_VertexData& vertex);
    // Every vertex moved, bulges kept.
    void Translate(const DL_PointData& vector);
    void Reverse();
    // Parallel offset in place: a positive distance moves the chain to its left (inwards for a
    // counter-clockwise outline), a negative one to its right, checked against the collapse
    // limits of that side. Coincident neighbours (x and y within 1e-10) are dropped first; a
    // distance beyond the smallest limit is taken in steps, and every segment that collapses
    // is removed (the later of its two vertices stays). A distance the chain cannot take, in
    // any step, prints "Can't move!" and changes nothing. Nothing for an open polyline of
    // fewer than 2 or a closed one of fewer than 3 vertices. z is carried, never moved.
    void Offset(double distance);
    void Rebuild();

    // ---- queries ----

    std::vector<DL_VertexData> GetVertices() const { return vertices_; }
    // ReversePolyline of a copy of the vertices, with this polyline's closed flag.
    std::vector<DL_VertexData> ReversedVertices() const;
    int GetCornerCount() const { return cornerCount_; }
    bool IsClosed() const { return closed_ == kClosedPolyline; }
    // The derived lists, in segment order (corner angles: closed one per vertex, open one per
    // inner vertex 1 … n − 2).
    const std::vector<LineData>& GetStraightSegments() const { return lines_; }
    const std::vector<ArcData>& GetArcs() const { return arcs_; }
    const std::vector<ArcSegment>& GetArcSegments() const { return arcSegments_; }
    const std::vector<double>& GetCornerAngles() const { return cornerAngles_; }
    const std::vector<double>& GetSegmentLengths() const { return segmentLengths_; }

    // Sum of the segment lengths, the closing one included when closed.
    double GetLength() const;
    // The first segment (the closing one last) that contains the point; a point on a shared
    // vertex is in the earlier segment. False with index 0 when none does.
    bool FindSegment(const DL_PointData& point, int& index) const;
    // Length along the chain to the point; 0 when no segment contains it.
    double LengthToPoint(const DL_PointData& point) const;
    // The point at length s along the chain, carrying its segment's start bulge; the zero
    // vertex beyond the total length (a station over it by no more than the 3-decimal
    // tolerance falls in the last segment).
    DL_VertexData PointAt(double s) const;
    // PointAt, and the unit normal there (left normal on a straight segment, towards the
    // centre on an arc); beyond the total length the zero vertex and `normal` unchanged.
    DL_VertexData PointAndNormalAt(double s, DL_PointData& normal) const;
    // Crossings with the line segment: the straight segments' first, in segment order, then
    // the arcs', in arc order; bulge 0 and z 0. A point where two segments meet can appear
    // twice.
    std::vector<DL_VertexData> IntersectWithLine(const LineData& line) const;
    // The part of the chain between two points on it, ordered along the chain, with the
    // bulges of the cut segments (the last point with bulge 0); a vertex repeating the one
    // before it is dropped, that one taking its bulge. Empty when either point is on no
    // segment.
    std::vector<DL_VertexData> VerticesBetween(const DL_PointData& p1, const DL_PointData& p2) const;

    // Console dump on standard output: the corner count, then every vertex.
    void Print() const;
    // One LWPOLYLINE: the vertex list and the closed flag; true when it was written. An empty
    // polyline writes nothing, nor does the writer take one with a value not finite.
    bool Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    // The segment in which the station s lies and the length along it; false beyond the end.
    bool LocateLength(double s, std::size_t& index, double& remainder) const;

    int cornerCount_ = -2;
    std::vector<DL_VertexData> vertices_;
    std::vector<LineData> lines_;
    std::vector<ArcData> arcs_;
    std::vector<ArcSegment> arcSegments_;
    std::vector<double> cornerAngles_;
    std::vector<double> segmentLengths_;
    int closed_ = kOpenPolyline;
};

// ---- free functions on vertex lists ----

// The left-side corner angles, for lists of more than 2 vertices (empty otherwise): n when
// closed, n − 2 (at vertices 1 … n − 2) when open.
std::vector<double> VertexAngles(const std::vector<DL_VertexData>& vertices, int closed);
std::vector<double> PolylineBulges(const std::vector<DL_VertexData>& vertices);
// Reverses the list in place, each segment keeping its arc (bulges moved and negated);
// returns true.
bool ReversePolyline(std::vector<DL_VertexData>& vertices, int closed);
// Per segment, the offset distance to the left at which it shrinks to nothing
// (kNoOffsetLimit when it never does); the smallest and the largest of them. The ends of a
// closed chain of two vertices count as open ends.
OffsetLimits SegmentOffsetLimits(const std::vector<DL_VertexData>& vertices, int closed);
// The outline of the strip between two roughly parallel polylines and two cutting lines:
// back along a from cut2 to cut1, then forward along b, inserted at the front of `out`.
// False, out unchanged, when a polyline misses a cutting line (or a part comes out empty).
bool RegionBetweenPolyLines(const PolyLine& a, const PolyLine& b, const LineData& cut1,
                            const LineData& cut2, std::vector<DL_VertexData>& out);

}  // namespace bridge
