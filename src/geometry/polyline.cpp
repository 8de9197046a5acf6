#include "geometry/polyline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <locale>
#include <string>
#include <utility>

#include "geometry/number_text.h"
#include "geometry/plane_geometry.h"
#include "platform/console_streams.h"

namespace bridge {
namespace {

// Offset takes two vertices whose x and y differ by less than this for one: a segment
// between them has no direction, and its collapse limit would be 0.
constexpr double kCoincidentTolerance = 1e-10;
// Segments whose directions are this close to opposite turn straight back; their mitre point
// lies at infinity.
constexpr double kFoldBackTolerance = 1e-10;
// A straight segment only collapses when the bisectors at its ends meet on its left, that is
// when its two half corner angles add up to less than π (up to this tolerance).
constexpr double kConvergingBisectorsTolerance = 1e-10;
// Half the corner angle at an end of an open chain: the end moves square to its segment.
constexpr double kOpenEndHalfAngle = kPi / 2.0;

bool ToClosedFlag(int closed) { return closed != kOpenPolyline; }

int CornerCountFor(std::size_t vertexCount, bool closed) {
    const int n = static_cast<int>(vertexCount);
    return closed ? n : n - 2;
}

// Segments of a chain: none below two vertices; n − 1 open, n closed (the closing segment).
std::size_t SegmentCountFor(std::size_t vertexCount, bool closed) {
    if (vertexCount < 2) return 0;
    return closed ? vertexCount : vertexCount - 1;
}

// Open chains need a segment and closed ones an area to be offset.
bool HasEnoughVerticesToOffset(std::size_t vertexCount, bool closed) {
    return vertexCount >= (closed ? 3u : 2u);
}

const DL_VertexData& SegmentEnd(const std::vector<DL_VertexData>& vertices, std::size_t i) {
    return vertices[(i + 1) % vertices.size()];
}

bool IsArcSegment(const DL_VertexData& start, const DL_VertexData& end) {
    return !BulgeSegment(start, end).IsStraight();
}

// Unit vector from a to b in the x-y plane; (0, 0, 0) when they coincide there.
DL_PointData PlaneDirection(const DL_PointData& a, const DL_PointData& b) {
    const double length = Distance(a, b);
    if (length == 0.0) return DL_PointData(0, 0, 0);
    return DL_PointData((b.x - a.x) / length, (b.y - a.y) / length, 0.0);
}

DL_PointData LeftNormal(const DL_PointData& direction) {
    return DL_PointData(-direction.y, direction.x, 0.0);
}

// Offsets move vertices in the x-y plane only; z is carried along.
DL_PointData Flattened(const DL_PointData& v) { return DL_PointData(v.x, v.y, 0.0); }

double Opposite(double bulge) { return bulge == 0.0 ? 0.0 : -bulge; }

bool Coincident(const DL_PointData& a, const DL_PointData& b) {
    return std::fabs(a.x - b.x) < kCoincidentTolerance && std::fabs(a.y - b.y) < kCoincidentTolerance;
}

// Of two neighbouring coincident vertices the later one stays: its bulge belongs to the
// segment that follows, while the earlier one's belongs to the vanished segment between them.
// On a closed chain the last vertex and the first are neighbours too.
void RemoveCoincidentNeighbours(std::vector<DL_VertexData>& vertices, bool closed) {
    std::vector<DL_VertexData> kept;
    kept.reserve(vertices.size());
    for (const DL_VertexData& v : vertices) {
        if (!kept.empty() && Coincident(kept.back(), v)) kept.pop_back();
        kept.push_back(v);
    }
    while (closed && kept.size() >= 2 && Coincident(kept.back(), kept.front())) kept.pop_back();
    vertices = std::move(kept);
}

// The part of a chain cut out between two points can repeat a vertex (a point on the end of
// its segment is followed by that segment's end vertex): the repeat goes, and the vertex
// before it takes its bulge, so that an arc after it stays an arc.
void DropRepeatedVertices(std::vector<DL_VertexData>& vertices) {
    std::vector<DL_VertexData> kept;
    kept.reserve(vertices.size());
    for (const DL_VertexData& v : vertices) {
        if (!kept.empty() && PointsEqualRounded(kept.back(), v)) {
            kept.back().bulge = v.bulge;
        } else {
            kept.push_back(v);
        }
    }
    vertices = std::move(kept);
}

double LimitOfStraightSegment(double length, double h1, double h2) {
    if (h1 + h2 - kPi >= kConvergingBisectorsTolerance) return kNoOffsetLimit;
    const double limit = length * std::sin(h1) * std::sin(h2) / std::sin(h1 + h2);
    // Just beyond π the sine turns negative: the bisectors are parallel, nothing collapses.
    if (!(limit >= 0.0) || !std::isfinite(limit)) return kNoOffsetLimit;
    return limit;
}

// A negative distance moves the chain to its right, which is the left of the reversed chain.
OffsetLimits LimitsForDistance(const std::vector<DL_VertexData>& vertices, bool closed,
                               double distance) {
    const int flag = closed ? kClosedPolyline : kOpenPolyline;
    if (distance >= 0.0) return SegmentOffsetLimits(vertices, flag);
    std::vector<DL_VertexData> reversed = vertices;
    ReversePolyline(reversed, flag);
    return SegmentOffsetLimits(reversed, flag);
}

// The unit normals on the left of the direction of travel at the two ends of a segment, in
// the x-y plane. SegmentEndNormals points an arc's ends at its centre, which lies on the left
// only when the arc runs counter-clockwise; along a clockwise arc the left is away from the
// centre. Which way the chain turns at the arc's ends has no say in it.
SegmentNormals LeftEndNormals(const DL_VertexData& start, const DL_VertexData& end) {
    const SegmentNormals towardsCentre = SegmentEndNormals(start, end);
    // Below the tolerance SegmentEndNormals gives the chord's left normal already.
    const double side = start.bulge <= -kStraightBulgeTolerance ? -1.0 : 1.0;
    return SegmentNormals{Flattened(towardsCentre.start) * side, Flattened(towardsCentre.end) * side};
}

// The new place of every vertex for an offset by d within the chain's limits; bulges kept.
// A vertex next to an arc moves square to that arc (to the outgoing one when both are arcs):
// towards its centre when it runs counter-clockwise, away from it when it runs clockwise.
std::vector<DL_VertexData> MoveVerticesOnce(const std::vector<DL_VertexData>& v, bool closed,
                                            double d) {
    const std::size_t n = v.size();
    auto direction = [&](std::size_t i) { return PlaneDirection(v[i], SegmentEnd(v, i)); };
    auto isArc = [&](std::size_t i) { return IsArcSegment(v[i], SegmentEnd(v, i)); };
    auto leftEnds = [&](std::size_t i) { return LeftEndNormals(v[i], SegmentEnd(v, i)); };

    std::vector<DL_VertexData> moved = v;
    if (!closed && n == 2) {
        if (isArc(0)) {
            const SegmentNormals ends = leftEnds(0);
            moved[0] = v[0] + ends.start * d;
            moved[1] = v[1] + ends.end * d;
        } else {
            const DL_PointData left = LeftNormal(direction(0));
            moved[0] = v[0] + left * d;
            moved[1] = v[1] + left * d;
        }
        return moved;
    }

    for (std::size_t j = 0; j < n; ++j) {
        DL_PointData move;
        if (!closed && j == 0) {
            move = (isArc(0) ? leftEnds(0).start : LeftNormal(direction(0))) * d;
        } else if (!closed && j == n - 1) {
            const std::size_t last = n - 2;
            move = (isArc(last) ? leftEnds(last).end : LeftNormal(direction(last))) * d;
        } else {
            const std::size_t incoming = (j + n - 1) % n;
            const DL_PointData d1 = direction(incoming);
            const DL_PointData d2 = direction(j);
            if (!isArc(incoming) && !isArc(j)) {
                // The mitre point, (n1 + n2) d / (1 + d1·d2): the same point as
                // ±(d2 − d1) d / sin φ, and exact where the chain runs straight on.
                const double cosine = d1.x * d2.x + d1.y * d2.y;
                if (1.0 + cosine < kFoldBackTolerance) {
                    move = LeftNormal(d1) * d;
                } else {
                    move = (LeftNormal(d1) + LeftNormal(d2)) * (d / (1.0 + cosine));
                }
            } else {
                move = (isArc(j) ? leftEnds(j).start : leftEnds(incoming).end) * d;
            }
        }
        moved[j] = v[j] + move;
    }
    return moved;
}

// Offsets in place, in steps: a distance beyond the smallest collapse limit first goes that
// far (the collapsed segments are removed), then the limits are taken again for the rest.
// False when the chain cannot take the distance.
bool OffsetInSteps(std::vector<DL_VertexData>& vertices, bool closed, double distance) {
    double remaining = distance;
    // Every step removes at least one collapsed segment; more steps than that mean the
    // collapse never completes.
    const std::size_t maxSteps = 2 * vertices.size() + 2;
    for (std::size_t step = 0; step <= maxSteps; ++step) {
        RemoveCoincidentNeighbours(vertices, closed);
        if (!HasEnoughVerticesToOffset(vertices.size(), closed)) return false;
        const OffsetLimits limits = LimitsForDistance(vertices, closed, remaining);
        const double magnitude = std::fabs(remaining);
        if (magnitude > limits.smallest) {
            if (magnitude >= limits.largest) return false;
            if (limits.smallest > 0.0) {
                const double first = std::copysign(limits.smallest, remaining);
                vertices = MoveVerticesOnce(vertices, closed, first);  // collapsed: removed above
                remaining -= first;
                continue;
            }
        }
        // Segments offset by their limit have collapsed. The limit itself carries rounding
        // (a fillet radius of 1 comes out as 1.0000000000000002), so every collapsed segment
        // goes, not only those at a distance exactly equal to the smallest limit.
        vertices = MoveVerticesOnce(vertices, closed, remaining);
        RemoveCoincidentNeighbours(vertices, closed);
        return true;
    }
    return false;
}

}  // namespace

// ---- construction and change ----

PolyLine::PolyLine(const std::vector<DL_VertexData>& vertices, int closed)
    : vertices_(vertices), closed_(ToClosedFlag(closed) ? kClosedPolyline : kOpenPolyline) {
    Rebuild();
}

PolyLine::PolyLine(const BulgeSegment& segment) : vertices_{segment.start, segment.end} {
    Rebuild();
}

void PolyLine::AppendVertices(const std::vector<DL_VertexData>& vertices) {
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    Rebuild();
}

void PolyLine::SetClosed(int closed) {
    closed_ = ToClosedFlag(closed) ? kClosedPolyline : kOpenPolyline;
    Rebuild();
}

void PolyLine::SetFirstVertex(const DL_VertexData& vertex) {
    if (vertices_.empty()) return;
    vertices_.front() = vertex;
    Rebuild();
}

void PolyLine::SetLastVertex(const DL_VertexData& vertex) {
    if (vertices_.empty()) return;
    vertices_.back() = vertex;
    Rebuild();
}

void PolyLine::Translate(const DL_PointData& vector) {
    for (DL_VertexData& v : vertices_) v.Move(vector);
    Rebuild();
}

void PolyLine::Reverse() {
    vertices_ = ReversedVertices();
    Rebuild();
}

void PolyLine::Offset(double distance) {
    if (std::isnan(distance)) return;
    const bool closed = IsClosed();
    std::vector<DL_VertexData> vertices = vertices_;
    RemoveCoincidentNeighbours(vertices, closed);
    if (!HasEnoughVerticesToOffset(vertices.size(), closed)) return;
    if (!OffsetInSteps(vertices, closed, distance)) {
        platform::Out() << "Can't move!" << std::endl;
        return;
    }
    vertices_ = std::move(vertices);
    Rebuild();
}

void PolyLine::Rebuild() {
    lines_.clear();
    arcs_.clear();
    arcSegments_.clear();
    cornerAngles_.clear();
    segmentLengths_.clear();
    cornerCount_ = CornerCountFor(vertices_.size(), IsClosed());

    const std::size_t segments = SegmentCountFor(vertices_.size(), IsClosed());
    for (std::size_t i = 0; i < segments; ++i) {
        const DL_VertexData& start = vertices_[i];
        const DL_VertexData& end = SegmentEnd(vertices_, i);
        if (IsArcSegment(start, end)) {
            arcs_.push_back(BulgeToArc(start, end));
            arcSegments_.emplace_back(start, end);
            segmentLengths_.push_back(SegmentLength(start, end));
        } else {
            lines_.emplace_back(start, end);
            segmentLengths_.push_back(Distance(start, end));
        }
    }
    cornerAngles_ = VertexAngles(vertices_, closed_);
}

// ---- queries ----

std::vector<DL_VertexData> PolyLine::ReversedVertices() const {
    std::vector<DL_VertexData> reversed = vertices_;
    ReversePolyline(reversed, closed_);
    return reversed;
}

double PolyLine::GetLength() const {
    double length = 0.0;
    for (double segment : segmentLengths_) length += segment;
    return length;
}

bool PolyLine::FindSegment(const DL_PointData& point, int& index) const {
    const std::size_t segments = segmentLengths_.size();
    for (std::size_t i = 0; i < segments; ++i) {
        const DL_VertexData& start = vertices_[i];
        const DL_VertexData& end = SegmentEnd(vertices_, i);
        const bool on = IsArcSegment(start, end) ? IsOnArc(BulgeToArc(start, end), point)
                                                 : IsOnSegment(LineData(start, end), point);
        if (on) {
            index = static_cast<int>(i);
            return true;
        }
    }
    index = 0;
    return false;
}

double PolyLine::LengthToPoint(const DL_PointData& point) const {
    double before = 0.0;
    for (std::size_t i = 0; i < segmentLengths_.size(); ++i) {
        double along = 0.0;
        if (bridge::LengthToPoint(vertices_[i], SegmentEnd(vertices_, i), point, along)) {
            return before + along;
        }
        before += segmentLengths_[i];
    }
    return 0.0;
}

bool PolyLine::LocateLength(double s, std::size_t& index, double& remainder) const {
    double before = 0.0;
    for (std::size_t i = 0; i < segmentLengths_.size(); ++i) {
        if (s <= before + segmentLengths_[i]) {
            index = i;
            remainder = s - before;
            return true;
        }
        before += segmentLengths_[i];
    }
    // A station at the end computed another way can exceed the sum by an ulp or so.
    if (!segmentLengths_.empty() && RoundTo(s, 3) <= RoundTo(before, 3)) {
        index = segmentLengths_.size() - 1;
        remainder = s - (before - segmentLengths_.back());
        return true;
    }
    return false;
}

DL_VertexData PolyLine::PointAt(double s) const {
    std::size_t index = 0;
    double remainder = 0.0;
    DL_VertexData point(0, 0, 0, 0);
    if (!LocateLength(s, index, remainder)) return point;
    if (!PointAtLength(vertices_[index], SegmentEnd(vertices_, index), remainder, point)) {
        return DL_VertexData(0, 0, 0, 0);
    }
    return point;
}

DL_VertexData PolyLine::PointAndNormalAt(double s, DL_PointData& normal) const {
    std::size_t index = 0;
    double remainder = 0.0;
    const DL_VertexData zero(0, 0, 0, 0);
    if (!LocateLength(s, index, remainder)) return zero;
    const DL_VertexData& start = vertices_[index];
    const DL_VertexData& end = SegmentEnd(vertices_, index);
    DL_VertexData point = zero;
    DL_PointData there = normal;
    if (!PointAtLength(start, end, remainder, point) || !NormalAtLength(start, end, remainder, there)) {
        return zero;
    }
    normal = there;
    return point;
}

std::vector<DL_VertexData> PolyLine::IntersectWithLine(const LineData& line) const {
    std::vector<DL_VertexData> crossings;
    for (const LineData& segment : lines_) {
        DL_PointData out(0, 0, 0);
        if (IntersectLines(segment, line, out, kWithinSegments)) {
            crossings.emplace_back(out.x, out.y, 0.0, 0.0);
        }
    }
    for (const ArcData& arc : arcs_) {
        DL_PointData first(0, 0, 0);
        DL_PointData second(0, 0, 0);
        const int found = IntersectLineArc(line, arc, first, second, true);
        if (found == kFirstIntersection || found == kBothIntersections) {
            crossings.emplace_back(first.x, first.y, 0.0, 0.0);
        }
        if (found == kSecondIntersection || found == kBothIntersections) {
            crossings.emplace_back(second.x, second.y, 0.0, 0.0);
        }
    }
    return crossings;
}

std::vector<DL_VertexData> PolyLine::VerticesBetween(const DL_PointData& p1,
                                                     const DL_PointData& p2) const {
    int i1 = 0;
    int i2 = 0;
    if (!FindSegment(p1, i1) || !FindSegment(p2, i2)) return {};
    const double l1 = LengthToPoint(p1);
    const double l2 = LengthToPoint(p2);
    const bool swap = l2 < l1 || (l2 == l1 && i2 < i1);
    const DL_PointData& a = swap ? p2 : p1;
    const DL_PointData& b = swap ? p1 : p2;
    const std::size_t ia = static_cast<std::size_t>(swap ? i2 : i1);
    const std::size_t ib = static_cast<std::size_t>(swap ? i1 : i2);

    // A carries the bulge of the part of its segment from A onwards.
    DL_VertexData first(a, 0.0);
    const DL_VertexData& endA = SegmentEnd(vertices_, ia);
    BulgeAfterPoint(vertices_[ia], endA, a, first.bulge);

    std::vector<DL_VertexData> part;
    if (ia == ib) {
        double bulge = 0.0;
        BulgeBeforePoint(first, endA, b, bulge);
        first.bulge = bulge;
        part = {first, DL_VertexData(b, 0.0)};
    } else {
        part.push_back(first);
        for (std::size_t k = ia + 1; k < ib; ++k) part.push_back(vertices_[k]);
        DL_VertexData last = vertices_[ib];
        double bulge = 0.0;
        BulgeBeforePoint(vertices_[ib], SegmentEnd(vertices_, ib), b, bulge);
        last.bulge = bulge;
        part.push_back(last);
        part.emplace_back(b, 0.0);
    }
    DropRepeatedVertices(part);
    return part;
}

// A report of a long polyline prints hundreds of thousands of numbers: each line is put
// together first and goes to the stream whole, its numbers formatted without the stream's
// printf, in the same bytes (the system's stream has the default format in the classic locale).
void PolyLine::Print() const {
    platform::Out() << "The total points num is: " << static_cast<unsigned>(cornerCount_) << std::endl;
    std::string line;
    for (const DL_VertexData& v : vertices_) {
        line.assign("The X is : ").append(NumberToString(v.x)).append(" The Y is : ");
        line.append(NumberToString(v.y)).append(" The bugle is : ").append(NumberToString(v.bulge));
        platform::Out() << line << std::endl;
    }
}

// ---- free functions on vertex lists ----

std::vector<double> VertexAngles(const std::vector<DL_VertexData>& vertices, int closed) {
    const std::size_t n = vertices.size();
    std::vector<double> angles;
    if (n <= 2) return angles;
    // The angle on the left of the chain: the interior one of a counter-clockwise outline.
    auto angleAt = [&](std::size_t previous, std::size_t at, std::size_t next) {
        const DL_PointData& a = vertices[previous];
        const DL_PointData& p = vertices[at];
        const DL_PointData& b = vertices[next];
        const double angle = AngleBetween(a - p, b - p);
        return Cross(p - a, b - p) < 0.0 ? kTwoPi - angle : angle;
    };
    if (ToClosedFlag(closed)) {
        for (std::size_t i = 0; i < n; ++i) angles.push_back(angleAt((i + n - 1) % n, i, (i + 1) % n));
    } else {
        for (std::size_t i = 1; i + 1 < n; ++i) angles.push_back(angleAt(i - 1, i, i + 1));
    }
    return angles;
}

std::vector<double> PolylineBulges(const std::vector<DL_VertexData>& vertices) {
    std::vector<double> bulges;
    bulges.reserve(vertices.size());
    for (const DL_VertexData& v : vertices) bulges.push_back(v.bulge);
    return bulges;
}

bool ReversePolyline(std::vector<DL_VertexData>& vertices, int /*closed*/) {
    // The same rule serves open and closed lists: the closing segment's bulge stays on the
    // last vertex.
    const std::size_t n = vertices.size();
    if (n == 0) return true;
    const std::vector<double> bulges = PolylineBulges(vertices);
    std::reverse(vertices.begin(), vertices.end());
    for (std::size_t k = 0; k + 1 < n; ++k) vertices[k].bulge = Opposite(bulges[n - 2 - k]);
    vertices[n - 1].bulge = Opposite(bulges[n - 1]);
    return true;
}

OffsetLimits SegmentOffsetLimits(const std::vector<DL_VertexData>& vertices, int closed) {
    const bool isClosed = ToClosedFlag(closed);
    const std::size_t n = vertices.size();
    const std::size_t segments = SegmentCountFor(n, isClosed);
    OffsetLimits limits{kNoOffsetLimit, kNoOffsetLimit};
    if (segments == 0) return limits;

    const std::vector<double> angles = VertexAngles(vertices, closed);
    // A closed chain of two vertices has no corner angles; its ends are taken as open ends.
    auto halfAngleAt = [&](std::size_t vertex) {
        if (angles.empty()) return kOpenEndHalfAngle;
        if (isClosed) return angles[vertex] / 2.0;
        if (vertex == 0 || vertex == n - 1) return kOpenEndHalfAngle;
        return angles[vertex - 1] / 2.0;
    };

    for (std::size_t i = 0; i < segments; ++i) {
        const DL_VertexData& start = vertices[i];
        const DL_VertexData& end = SegmentEnd(vertices, i);
        double limit = kNoOffsetLimit;
        if (IsArcSegment(start, end)) {
            // Offsetting to the left shrinks a counter-clockwise arc towards its centre.
            if (start.bulge > 0.0) limit = std::fabs(BulgeSegment(start, end).GetRadius());
        } else {
            limit = LimitOfStraightSegment(Distance(start, end), halfAngleAt(i),
                                           halfAngleAt((i + 1) % n));
        }
        if (i == 0) {
            limits = {limit, limit};
        } else {
            limits.smallest = std::min(limits.smallest, limit);
            limits.largest = std::max(limits.largest, limit);
        }
    }
    return limits;
}

bool RegionBetweenPolyLines(const PolyLine& a, const PolyLine& b, const LineData& cut1,
                            const LineData& cut2, std::vector<DL_VertexData>& out) {
    auto firstCrossing = [](const PolyLine& polyline, const LineData& cut, DL_VertexData& point) {
        const std::vector<DL_VertexData> crossings = polyline.IntersectWithLine(cut);
        if (crossings.empty()) return false;
        point = crossings.front();
        return true;
    };
    DL_VertexData b1, b2, a2, a1;
    if (!firstCrossing(b, cut1, b1) || !firstCrossing(b, cut2, b2) ||
        !firstCrossing(a, cut2, a2) || !firstCrossing(a, cut1, a1)) {
        return false;
    }
    const std::vector<DL_VertexData> alongB = b.VerticesBetween(b1, b2);
    std::vector<DL_VertexData> alongA = a.VerticesBetween(a2, a1);
    if (alongA.empty() || alongB.empty()) return false;
    ReversePolyline(alongA, kOpenPolyline);
    out.insert(out.begin(), alongB.begin(), alongB.end());
    out.insert(out.begin(), alongA.begin(), alongA.end());
    return true;
}

}  // namespace bridge
