/*
 * Checks what polylines and anchored rectangles write to a DXF stream when drawn. Each test passes
 * a drawing lambda to Drawn, which runs it against a test writer and returns the output as a list
 * of code and value groups. The tests then look groups up by code and occurrence, so they depend
 * on the order in which vertices are written. Shapes that cannot be drawn must leave that list
 * empty.
 */
#include "geometry/corner_polyline.h"
#include "geometry/polyline.h"

#include "support/capture_stream.h"
#include "support/group_sequence.h"

#include <dl_attributes.h>
#include <dl_dxf.h>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace bridge {
namespace {

const DL_Attributes kLayer("构造", 3, -1, "BYLAYER", 1.0);

std::vector<test::Group> Drawn(const std::function<void(DL_Dxf&, DL_WriterA*)>& draw) {
    // The writer arrives by reference but is handed on as a pointer, the form Draw takes, which
    // also lets a test pass nullptr instead.
    return test::WrittenGroups([&](DL_Dxf& dxf, DL_WriterA& dw) { draw(dxf, &dw); });
}

std::vector<int> Codes(const std::vector<test::Group>& groups) {
    std::vector<int> codes;
    for (const test::Group& g : groups) codes.push_back(g.code);
    return codes;
}

// Returns the nth group with this code, counting from 0, or nullptr if there are too few. The
// pointer refers into groups, which must outlive it.
const std::string* Value(const std::vector<test::Group>& groups, int code, size_t nth = 0) {
    for (const test::Group& g : groups) {
        // The short-circuit matters: nth is counted down only on groups whose code matches.
        if (g.code == code && nth-- == 0) return &g.value;
    }
    return nullptr;
}

TEST(PolylineDraw, OpenPolylineWithAnArcIsOneLightweightPolyline) {
    const PolyLine polyline({DL_VertexData(0, 0, 0, 0), DL_VertexData(10, 0, 0, 0.5),
                             DL_VertexData(20, 5, 0, 0)},
                            kOpenPolyline);
    const auto groups = Drawn([&](DL_Dxf& dxf, DL_WriterA* dw) { polyline.Draw(dxf, dw, kLayer); });
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups[0].value, "LWPOLYLINE");
    EXPECT_EQ(*Value(groups, 8), "构造");
    // Parsing the text makes the comparison numeric, so leading blanks in the written value do not
    // matter.
    EXPECT_EQ(std::stoi(*Value(groups, 90)), 3);
    EXPECT_EQ(std::stoi(*Value(groups, 70)), 0);
    // The vertices in order; only the bulged one carries a 42, and no z is written at z = 0.
    const std::vector<double> xs = {0, 10, 20};
    const std::vector<double> ys = {0, 0, 5};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(std::stod(*Value(groups, 10, i)), xs[i]);
        EXPECT_DOUBLE_EQ(std::stod(*Value(groups, 20, i)), ys[i]);
    }
    ASSERT_NE(Value(groups, 42), nullptr);
    EXPECT_DOUBLE_EQ(std::stod(*Value(groups, 42)), 0.5);
    EXPECT_EQ(Value(groups, 42, 1), nullptr);
    EXPECT_EQ(Value(groups, 30), nullptr);
    // One entity: the only group 0 is its own.
    size_t zeros = 0;
    for (int code : Codes(groups)) zeros += code == 0 ? 1 : 0;
    EXPECT_EQ(zeros, 1u);
}

TEST(PolylineDraw, AnchoredRectangleIsOneClosedPolyline) {
    // Anchored at its top-right corner (12, 8): 10 wide and 4 high.
    const AnchoredRectangle rectangle(DL_PointData(12, 8, 0), kAnchorTopRight, 10, 4);
    const auto groups = Drawn([&](DL_Dxf& dxf, DL_WriterA* dw) { rectangle.Draw(dxf, dw, kLayer); });
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups[0].value, "LWPOLYLINE");
    EXPECT_EQ(std::stoi(*Value(groups, 90)), 4);
    EXPECT_EQ(std::stoi(*Value(groups, 70)), 1);
    // Bottom-left, bottom-right, top-right, top-left.
    const double corners[4][2] = {{2, 4}, {12, 4}, {12, 8}, {2, 8}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(std::stod(*Value(groups, 10, i)), corners[i][0]) << i;
        EXPECT_DOUBLE_EQ(std::stod(*Value(groups, 20, i)), corners[i][1]) << i;
    }
}

TEST(PolylineDraw, NothingForAnEmptyOrNonFinitePolylineOrWithoutAWriter) {
    const PolyLine empty;
    const PolyLine broken({DL_VertexData(0, 0, 0, 0),
                           DL_VertexData(std::numeric_limits<double>::quiet_NaN(), 1, 0, 0)},
                          kOpenPolyline);
    // Must be in place before the draws below, whose complaint is read from it afterwards.
    test::CaptureStream errors(std::cerr);
    const auto groups = Drawn([&](DL_Dxf& dxf, DL_WriterA* dw) {
        empty.Draw(dxf, dw, kLayer);
        broken.Draw(dxf, dw, kLayer);
        broken.Draw(dxf, nullptr, kLayer);
    });
    // All three draws share one group list, so output from any of them fails here.
    EXPECT_TRUE(groups.empty());
    EXPECT_NE(errors.Text().find("not finite"), std::string::npos) << errors.Text();
}

}  // namespace
}  // namespace bridge
