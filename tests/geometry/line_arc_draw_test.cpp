/*
 * Checks what lines, arcs, circles and arc segments write to a DXF file by drawing them and
 * reading the output back. A test hands a drawing function to DrawnEntities, which sorts the
 * written pairs of group code and value into one record per entity; ExpectReals then compares
 * chosen numbers. The second test covers the calls that must write nothing.
 */
#include "geometry/bulge_segment.h"
#include "geometry/line_arc.h"

#include "support/capture_stream.h"
#include "support/group_sequence.h"

#include <dl_attributes.h>
#include <dl_dxf.h>

#include <cmath>
#include <gtest/gtest.h>
#include <iostream>

namespace bridge {
namespace {

const DL_Attributes kLayer("钢束", 5, -1, "BYLAYER", 1.0);

// The groups written by `draw`, split into entities at each group 0.
std::vector<test::Record> DrawnEntities(const std::function<void(DL_Dxf&, DL_WriterA*)>& draw) {
    std::vector<test::Record> entities;
    // Draw takes the writer by pointer, which lets a test pass null, so the reference supplied by
    // WrittenGroups is turned into a pointer here.
    for (const test::Group& g : test::WrittenGroups([&](DL_Dxf& dxf, DL_WriterA& dw) { draw(dxf, &dw); })) {
        // Group 0 opens a new record. Groups ahead of the first one belong to no entity and are
        // dropped, as back() on an empty vector would be undefined.
        if (g.code == 0) {
            entities.push_back(test::Record{g.value, {}});
        } else if (!entities.empty()) {
            entities.back().groups.push_back(g);
        }
    }
    return entities;
}

void ExpectReals(const test::Record& e, std::initializer_list<std::pair<int, double>> groups) {
    for (const auto& [code, value] : groups) EXPECT_DOUBLE_EQ(e.Real(code), value) << e.type << " " << code;
}

TEST(GeometryDraw, LineArcCircleAndArcSegmentAreOneEntityEach) {
    const auto entities = DrawnEntities([](DL_Dxf& dxf, DL_WriterA* dw) {
        LineData(1.5, -2, 0.25, 30, 40.125, 0).Draw(dxf, dw, kLayer);
        // Angles as stored: an arc through 0°, and an end beyond 360°.
        ArcData(DL_PointData(5, 6, 0), 2.5, 350, 10).Draw(dxf, dw, kLayer);
        ArcData(0, 0, 0, 1, 30, 370).Draw(dxf, dw, kLayer);
        CircleData(DL_PointData(-7, 8, 0), 0.75).Draw(dxf, dw, kLayer);
        ArcSegment(ArcData(DL_PointData(3, 4, 0), 2, 45, 135)).Draw(dxf, dw, kLayer);
    });
    ASSERT_EQ(entities.size(), 5u);
    const char* types[] = {"LINE", "ARC", "ARC", "CIRCLE", "ARC"};
    const char* handles[] = {"30", "31", "32", "33", "34"};
    for (size_t i = 0; i < entities.size(); ++i) {
        EXPECT_EQ(entities[i].type, types[i]);
        // Group 5 is the handle. Consecutive values show that each Draw call used up exactly one.
        EXPECT_EQ(entities[i].Value(5), handles[i]);
        EXPECT_EQ(entities[i].Value(8), "钢束");
        EXPECT_EQ(entities[i].Int(62), 5);
    }
    ExpectReals(entities[0], {{10, 1.5}, {20, -2}, {30, 0.25}, {11, 30}, {21, 40.125}, {31, 0}});
    ExpectReals(entities[1], {{10, 5}, {20, 6}, {30, 0}, {40, 2.5}, {50, 350}, {51, 10}});
    ExpectReals(entities[2], {{40, 1}, {50, 30}, {51, 370}});
    ExpectReals(entities[3], {{10, -7}, {20, 8}, {30, 0}, {40, 0.75}});
    ExpectReals(entities[4], {{10, 3}, {20, 4}, {40, 2}, {50, 45}, {51, 135}});
}

TEST(GeometryDraw, NothingNonFiniteAndNothingWithoutAWriter) {
    test::CaptureStream err(std::cerr);
    const auto entities = DrawnEntities([](DL_Dxf& dxf, DL_WriterA* dw) {
        LineData(0, 0, 0, std::nan(""), 1, 0).Draw(dxf, dw, kLayer);
        ArcData(DL_PointData(0, 0, 0), HUGE_VAL, 0, 90).Draw(dxf, dw, kLayer);
        // Only z is NaN here, so the check has to cover z as well as the plane values and the
        // radius.
        CircleData(DL_PointData(0, 0, std::nan("")), 1).Draw(dxf, dw, kLayer);
        // All values are finite, so it is the null writer that stops this line. It does so
        // silently: the expected text has three messages for four calls.
        LineData(0, 0, 0, 1, 1, 0).Draw(dxf, nullptr, kLayer);
    });
    EXPECT_TRUE(entities.empty());
    EXPECT_EQ(err.Text(),
              "LINE not written: a value is not finite or too large\n"
              "ARC not written: a value is not finite or too large\n"
              "CIRCLE not written: a value is not finite or too large\n");
}

}  // namespace
}  // namespace bridge
