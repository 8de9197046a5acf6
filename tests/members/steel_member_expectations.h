// Checks shared by the steel member tests: vertex lists against tables of (x, y, bulge), the
// vertices a written LWPOLYLINE carries, and whether an outline is a simple polygon.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/point.h"
#include "support/dxf_reader.h"

namespace bridge::test {

struct XYB {
    double x;
    double y;
    double bulge;
};

// Coordinates and bulges within `tolerance`, vertex by vertex.
inline void ExpectVertices(const std::vector<DL_VertexData>& actual,
                           const std::vector<XYB>& expected, double tolerance = 1e-9) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "vertex " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "vertex " << i;
        EXPECT_NEAR(actual[i].bulge, expected[i].bulge, tolerance) << "vertex " << i;
    }
}

inline void ExpectSameVertices(const std::vector<DL_VertexData>& actual,
                               const std::vector<DL_VertexData>& expected,
                               double tolerance = 1e-9) {
    std::vector<XYB> table;
    for (const DL_VertexData& v : expected) table.push_back({v.x, v.y, v.bulge});
    ExpectVertices(actual, table, tolerance);
}

// The vertices of a written LWPOLYLINE in order (a vertex without a 42 group has bulge 0).
inline std::vector<XYB> WrittenVertices(const Record& polyline) {
    std::vector<XYB> vertices;
    for (const Group& g : polyline.groups) {
        if (g.code == 10) vertices.push_back({std::stod(g.value), 0.0, 0.0});
        if (vertices.empty()) continue;
        if (g.code == 20) vertices.back().y = std::stod(g.value);
        if (g.code == 42) vertices.back().bulge = std::stod(g.value);
    }
    return vertices;
}

// A written LWPOLYLINE: closed, on the layer, with exactly the vertices of the list.
inline void ExpectWrittenOutline(const Record& entity, const std::string& layer,
                                 const std::vector<DL_VertexData>& vertices) {
    ASSERT_EQ(entity.type, "LWPOLYLINE");
    EXPECT_EQ(entity.Value(8), layer);
    EXPECT_EQ(entity.Int(70), 1);
    EXPECT_EQ(entity.Int(90), static_cast<int>(vertices.size()));
    const std::vector<XYB> written = WrittenVertices(entity);
    ASSERT_EQ(written.size(), vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        EXPECT_NEAR(written[i].x, vertices[i].x, 1e-9) << "vertex " << i;
        EXPECT_NEAR(written[i].y, vertices[i].y, 1e-9) << "vertex " << i;
        EXPECT_NEAR(written[i].bulge, vertices[i].bulge, 1e-9) << "vertex " << i;
    }
}

// The closed outline as points, every arc traced by `chordsPerArc` chords (its bulge b gives
// the included angle 4 atan b; the centre lies c (1 − b²) / (4b) left of the chord's middle).
// Repeated points are dropped.
inline std::vector<DL_PointData> TracedOutline(const std::vector<DL_VertexData>& outline,
                                               int chordsPerArc = 8) {
    std::vector<DL_PointData> points;
    auto add = [&points](double x, double y) {
        if (!points.empty() && std::hypot(points.back().x - x, points.back().y - y) < 1e-9) return;
        points.emplace_back(x, y);
    };
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const DL_VertexData& p = outline[i];
        const DL_VertexData& q = outline[(i + 1) % outline.size()];
        add(p.x, p.y);
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double chord = std::hypot(dx, dy);
        if (p.bulge == 0.0 || chord == 0.0) continue;
        const double offset = chord * (1.0 - p.bulge * p.bulge) / (4.0 * p.bulge);
        const double cx = (p.x + q.x) / 2.0 - dy / chord * offset;
        const double cy = (p.y + q.y) / 2.0 + dx / chord * offset;
        const double radius = std::hypot(p.x - cx, p.y - cy);
        const double start = std::atan2(p.y - cy, p.x - cx);
        const double sweep = 4.0 * std::atan(p.bulge);
        for (int k = 1; k < chordsPerArc; ++k) {
            const double a = start + sweep * k / chordsPerArc;
            add(cx + radius * std::cos(a), cy + radius * std::sin(a));
        }
    }
    if (points.size() > 1 && std::hypot(points.back().x - points.front().x,
                                         points.back().y - points.front().y) < 1e-9) {
        points.pop_back();
    }
    return points;
}

// Where the closed outline touches itself: "edges i and j" of the first two edges that cross,
// touch or lie on one another (neighbours only meeting at their common point), or an empty
// text for a simple polygon.
inline std::string FirstSelfContact(const std::vector<DL_VertexData>& outline) {
    const std::vector<DL_PointData> p = TracedOutline(outline);
    const std::size_t n = p.size();
    constexpr double kTolerance = 1e-7;
    auto cross = [](const DL_PointData& o, const DL_PointData& a, const DL_PointData& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // The point c lies on the segment a–b (within the tolerance, scaled by its length).
    auto onSegment = [&](const DL_PointData& a, const DL_PointData& b, const DL_PointData& c) {
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (std::fabs(cross(a, b, c)) > kTolerance * length) return false;
        const double along = (c.x - a.x) * (b.x - a.x) + (c.y - a.y) * (b.y - a.y);
        return along >= -kTolerance * length && along <= length * length + kTolerance * length;
    };
    auto sign = [&](double v, double length) {
        return v > kTolerance * length ? 1 : (v < -kTolerance * length ? -1 : 0);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const DL_PointData& a = p[i];
        const DL_PointData& b = p[(i + 1) % n];
        for (std::size_t j = i + 1; j < n; ++j) {
            const DL_PointData& c = p[j];
            const DL_PointData& d = p[(j + 1) % n];
            const bool follows = j == i + 1;
            const bool closes = i == 0 && j == n - 1;
            bool contact = false;
            if (follows) {
                // b is shared: the edges meet elsewhere only when they fold back on each other.
                contact = onSegment(a, b, d) || onSegment(c, d, a);
            } else if (closes) {
                contact = onSegment(c, d, b) || onSegment(a, b, c);
            } else {
                const double ab = std::hypot(b.x - a.x, b.y - a.y);
                const double cd = std::hypot(d.x - c.x, d.y - c.y);
                const int s1 = sign(cross(a, b, c), ab), s2 = sign(cross(a, b, d), ab);
                const int s3 = sign(cross(c, d, a), cd), s4 = sign(cross(c, d, b), cd);
                contact = (s1 * s2 < 0 && s3 * s4 < 0) || onSegment(a, b, c) ||
                          onSegment(a, b, d) || onSegment(c, d, a) || onSegment(c, d, b);
            }
            if (contact) return "edges " + std::to_string(i) + " and " + std::to_string(j);
        }
    }
    return "";
}

}  // namespace bridge::test
