// Checks shared by the steel member tests: vertex lists against tables of (x, y, bulge), and
// the vertices a written LWPOLYLINE carries.
#pragma once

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

}  // namespace bridge::test
