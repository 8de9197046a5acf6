#include "geometry/section_properties.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "geometry/bulge_segment.h"
#include "geometry/plane_geometry.h"

namespace bridge {
namespace {

// Below this |θ| the closed forms of a circular segment lose their digits to cancellation
// (θ − sin θ vanishes like θ³, the centroidal moment like θ⁷, and θ − sin θ is exactly 0 in
// double arithmetic below about 1e-8), so the measures come from their Taylor series in θ,
// scaled by powers of the chord. Nine terms are exact to the last digit here; above it the
// closed forms are.
constexpr double kSmallCentralAngle = 0.7;

// Σ coefficients[k] × x^k by Horner's rule.
template <std::size_t N>
double Polynomial(const double (&coefficients)[N], double x) {
    double sum = 0.0;
    for (std::size_t k = N; k-- > 0;) sum = sum * x + coefficients[k];
    return sum;
}

// Segment area / c² = (θ − sin θ) / (8 sin²(θ/2)), odd in θ: θ × this polynomial in θ².
constexpr double kAreaSeries[] = {
    1.0 / 12.0,        1.0 / 360.0,           1.0 / 10080.0,
    1.0 / 302400.0,    1.0 / 9580032.0,       691.0 / 217945728000.0,
    1.0 / 10674892800.0, 3617.0 / 1333827855360000.0, 43867.0 / 567677135241216000.0,
};
// Distance of the segment's centroid from the chord / c, odd in θ.
constexpr double kCentroidSeries[] = {
    1.0 / 20.0,
    11.0 / 8400.0,
    1.0 / 28000.0,
    701.0 / 776160000.0,
    20011.0 / 908107200000.0,
    22769.0 / 42378336000000.0,
    123283.0 / 9262693440000000.0,
    7628152201.0 / 22766218444569600000000.0,
    215294087.0 / 25295798271744000000000.0,
};
// Moment about the axis of symmetry / c⁴, odd in θ.
constexpr double kSymmetryAxisMomentSeries[] = {
    1.0 / 240.0,
    1.0 / 5040.0,
    1.0 / 100800.0,
    1.0 / 2217600.0,
    823.0 / 43589145600.0,
    323.0 / 435891456000.0,
    1.0 / 36191232000.0,
    350813.0 / 354798209525760000.0,
    164333.0 / 4803421913579520000.0,
};
// Moment about the centroidal axis parallel to the chord / c⁴: θ³ × this polynomial in θ².
constexpr double kChordAxisMomentSeries[] = {
    1.0 / 11200.0,
    1.0 / 144000.0,
    3499.0 / 9313920000.0,
    61913.0 / 3632428800000.0,
    96563.0 / 138692736000000.0,
    267997.0 / 10104756480000000.0,
    87499285933.0 / 91064873778278400000000.0,
    91526746967.0 / 2731946213348352000000000.0,
    1166170519907089.0 / 1029233416416858132480000000000.0,
};

// The quantities of the segment p1 → p2 that every measure below starts from.
struct Segment {
    double bulge;
    double chord;  // c, in the x-y plane
    double theta;  // signed central angle 4 atan b
    double radius; // signed (c/2) / sin(θ/2); 0 for a zero chord
    DL_PointData normal;  // left unit normal of the chord in the x-y plane, (0, 0, 0) for c = 0
    DL_PointData mid;     // chord midpoint, z included
};

Segment Describe(const DL_VertexData& p1, const DL_PointData& p2) {
    Segment s;
    s.bulge = p1.bulge;
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    s.chord = std::sqrt(dx * dx + dy * dy);
    s.theta = 4.0 * std::atan(s.bulge);
    const double halfSine = std::sin(s.theta / 2.0);
    s.radius = (s.chord == 0.0 || halfSine == 0.0) ? 0.0 : (s.chord / 2.0) / halfSine;
    if (s.chord > 0.0) s.normal = DL_PointData(-dy / s.chord, dx / s.chord, 0.0);
    s.mid = DL_PointData((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0, (p1.z + p2.z) / 2.0);
    return s;
}

// Distance from the chord to the segment's centroid, signed like b (positive towards the side
// a counter-clockwise arc bulges to, the right of the chord).
double CentroidOffset(const Segment& s) {
    if (std::fabs(s.theta) < kSmallCentralAngle) {
        return s.chord * s.theta * Polynomial(kCentroidSeries, s.theta * s.theta);
    }
    const double alpha = s.theta / 2.0;
    const double sinAlpha = std::sin(alpha);
    return 4.0 * s.radius * sinAlpha * sinAlpha * sinAlpha /
               (3.0 * (s.theta - std::sin(s.theta))) -
           s.radius * std::cos(alpha);
}

// The segment's moments about its centroidal axis parallel to the chord (u) and about its
// axis of symmetry (v), signed like b.
struct CentroidalMoments {
    double u;
    double v;
};

CentroidalMoments SegmentMoments(const Segment& s) {
    const double theta = s.theta;
    if (std::fabs(theta) < kSmallCentralAngle) {
        const double c4 = s.chord * s.chord * s.chord * s.chord;
        const double theta2 = theta * theta;
        return {c4 * theta * theta2 * Polynomial(kChordAxisMomentSeries, theta2),
                c4 * theta * Polynomial(kSymmetryAxisMomentSeries, theta2)};
    }
    const double r2 = s.radius * s.radius;
    const double r4 = r2 * r2;
    const double sine = std::sin(theta);
    const double halfSine = std::sin(theta / 2.0);
    const double centroidFromCentre =
        4.0 * s.radius * halfSine * halfSine * halfSine / (3.0 * (theta - sine));
    const double u = (theta - std::cos(theta) * sine) * r4 / 8.0 -
                     (r2 / 2.0) * (theta - sine) * centroidFromCentre * centroidFromCentre;
    const double v = (3.0 * theta - sine * (2.0 * halfSine * halfSine + 3.0)) * r4 / 24.0;
    return {u, v};
}

// The vertex after vertex i of an outline read as closed.
const DL_VertexData& Next(const std::vector<DL_VertexData>& vertices, std::size_t i) {
    return vertices[(i + 1) % vertices.size()];
}

// Twice the signed area of the triangle of the origin and the two vertices.
double DoubleTriangleArea(const DL_PointData& a, const DL_PointData& b) {
    return a.x * b.y - b.x * a.y;
}

// The outline moved so that its first vertex lies at the origin (x and y; z and bulges kept).
// The measures are sums of products of coordinates: taken about a point of the outline they
// keep their digits, while about a far origin the products of large coordinates cancel.
struct LocalOutline {
    DL_PointData reference;  // the first vertex, z = 0
    std::vector<DL_VertexData> vertices;
};

LocalOutline FromFirstVertex(const std::vector<DL_VertexData>& vertices) {
    LocalOutline local;
    if (vertices.empty()) return local;
    local.reference = DL_PointData(vertices.front().x, vertices.front().y, 0.0);
    for (const DL_VertexData& v : vertices) {
        local.vertices.emplace_back(v.x - local.reference.x, v.y - local.reference.y, v.z,
                                    v.bulge);
    }
    return local;
}

// Σ of the triangle areas and circular segments of an outline read as closed.
double SignedArea(const std::vector<DL_VertexData>& vertices) {
    double area = 0.0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const DL_VertexData& p = vertices[i];
        const DL_VertexData& q = Next(vertices, i);
        area += DoubleTriangleArea(p, q) / 2.0 + SegmentArea(p, q);
    }
    return area;
}

// The first moments Σ x dA and Σ y dA.
DL_PointData FirstMoments(const std::vector<DL_VertexData>& vertices) {
    double sx = 0.0;
    double sy = 0.0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const DL_VertexData& p = vertices[i];
        const DL_VertexData& q = Next(vertices, i);
        const double triangle = DoubleTriangleArea(p, q) / 2.0;
        sx += triangle * (p.x + q.x) / 3.0;
        sy += triangle * (p.y + q.y) / 3.0;
        const double segmentArea = SegmentArea(p, q);
        if (segmentArea != 0.0) {
            const DL_VertexData centroid = SegmentCentroid(p, q);
            sx += segmentArea * centroid.x;
            sy += segmentArea * centroid.y;
        }
    }
    return DL_PointData(sx, sy, 0.0);
}

// The second moment Σ y² dA about the line y = 0.
double SecondMomentAboutXAxis(const std::vector<DL_VertexData>& vertices) {
    double ix = 0.0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const DL_VertexData& p = vertices[i];
        const DL_VertexData& q = Next(vertices, i);
        ix += DoubleTriangleArea(p, q) * (p.y * p.y + p.y * q.y + q.y * q.y) / 12.0;
        const double segmentArea = SegmentArea(p, q);
        if (segmentArea != 0.0) {
            // The segment's own moment, moved from its centroidal axis to y = 0.
            const double centroidY = SegmentCentroid(p, q).y;
            ix += SegmentIx(p, q) + segmentArea * centroidY * centroidY;
        }
    }
    return ix;
}

// An outline whose area is within the rounding noise of its cross products has no centroid:
// a collinear outline rarely sums to exactly 0. Taken from the first vertex, each product
// rounds by about an ulp of extent², and each vertex already carries the rounding of a
// coordinate as large as the outline's distance from the origin, which moves the area by
// about that times the extent. Both scale with the outline's own extent.
bool IsNegligibleArea(double area, const LocalOutline& outline) {
    double extent = 0.0;
    for (const DL_VertexData& v : outline.vertices) {
        extent = std::max({extent, std::fabs(v.x), std::fabs(v.y)});
    }
    const double distance =
        std::max(std::fabs(outline.reference.x), std::fabs(outline.reference.y));
    const double noise = 8.0 * static_cast<double>(outline.vertices.size()) *
                         std::numeric_limits<double>::epsilon() * extent * (extent + distance);
    return std::fabs(area) <= noise;
}

}  // namespace

double SegmentArea(const DL_VertexData& p1, const DL_PointData& p2) {
    const double b = p1.bulge;
    if (b == 0.0) return 0.0;
    const Segment s = Describe(p1, p2);
    if (std::fabs(s.theta) < kSmallCentralAngle) {
        return s.chord * s.chord * s.theta * Polynomial(kAreaSeries, s.theta * s.theta);
    }
    const double t = std::atan(std::fabs(b));
    const double r = std::fabs((s.chord / 2.0) / std::sin(2.0 * t));
    const double area = r * r * (4.0 * t) / 2.0 - std::cos(2.0 * t) * r * s.chord / 2.0;
    return b < 0.0 ? -area : area;
}

double PolylineArea(const std::vector<DL_VertexData>& vertices) {
    if (vertices.size() < 2) return 0.0;
    return SignedArea(FromFirstVertex(vertices).vertices);
}

DL_VertexData SegmentCentroid(const DL_VertexData& p1, const DL_PointData& p2) {
    const Segment s = Describe(p1, p2);
    if (std::fabs(s.bulge) <= kStraightBulgeTolerance) return DL_VertexData(s.mid, 0.0);
    return DL_VertexData(s.mid - s.normal * CentroidOffset(s), 0.0);
}

DL_VertexData PolylineCentroid(const std::vector<DL_VertexData>& vertices) {
    if (vertices.size() < 2) return DL_VertexData(0, 0, 0, 0);
    const LocalOutline local = FromFirstVertex(vertices);
    const double area = SignedArea(local.vertices);
    if (IsNegligibleArea(area, local)) return DL_VertexData(0, 0, 0, 0);
    const DL_PointData moments = FirstMoments(local.vertices);
    return DL_VertexData(local.reference.x + moments.x / area,
                         local.reference.y + moments.y / area, 0.0, 0.0);
}

double SegmentIx(const DL_VertexData& p1, const DL_PointData& p2) {
    const Segment s = Describe(p1, p2);
    if (std::fabs(s.bulge) <= kStraightBulgeTolerance || std::fabs(s.theta) <= 1e-10) return 0.0;
    const CentroidalMoments m = SegmentMoments(s);
    // (u + v)/2 + cos 2φ (u − v)/2 in the form without cancellation: for a shallow arc v
    // outweighs u by far, and the half sums would round u away.
    const double phi = PolarAngle(p1, p2);
    const double cosine = std::cos(phi);
    const double sine = std::sin(phi);
    return m.u * cosine * cosine + m.v * sine * sine;
}

double PolylineIx(const std::vector<DL_VertexData>& vertices) {
    if (vertices.size() < 2) return 0.0;
    // About the line through the first vertex, then moved to y = 0 by the parallel-axis rule:
    // Σ (y' + y0)² dA = Σ y'² dA + y0 (2 Σ y' dA + y0 A).
    const LocalOutline local = FromFirstVertex(vertices);
    const double y0 = local.reference.y;
    const double ix = SecondMomentAboutXAxis(local.vertices);
    return ix + y0 * (2.0 * FirstMoments(local.vertices).y + y0 * SignedArea(local.vertices));
}

}  // namespace bridge
