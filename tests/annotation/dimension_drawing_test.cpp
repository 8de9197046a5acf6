// Every dimension kind written into an open drawing with the configuration's styles and
// layers: the file holds them in order, names only dimension styles it defines, carries no
// non-finite number, and ezdxf reads and audits it without errors. With the configuration
// missing (every scale and height 0) the same holds.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/dimension.h"
#include "drawing/configuration.h"
#include "drawing/document.h"
#include "support/dxf_reader.h"
#include "support/ezdxf_audit.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

namespace bridge {
namespace {

using Types = std::vector<std::string>;

// The drawing's entities; every dimension kind once, a chain and a curve dimension.
void DrawEveryKind(DL_Dxf& dxf, DL_WriterA* dw) {
    const StartupGlobals& g = Globals();
    const DL_Attributes& layer = g.layers.dimension;
    // The order of the calls from here on is the order of kEveryKind: adding, removing or moving
    // one means changing that list at the same place.
    LinearDimension({0, 0}, {1000, 0}, 100, g.dimStyles.Dim25, kDimensionAbove, "")
        .Draw(dxf, dw, layer);
    NotedDimension({0, 0}, {0, 800}, 100, g.dimStyles.Dim25, kDimensionLeft, "", "t=16")
        .Draw(dxf, dw, layer);
    // Spans of 1000, 1000, 1000 and 500: the three equal ones merge into one run and the last
    // stays alone, so four dimensions go in and two DIMENSION entities come out.
    std::vector<LinearDimension> row;
    const double xs[] = {0, 1000, 2000, 3000, 3500};
    for (int i = 0; i < 4; ++i) {
        row.emplace_back(DL_PointData(xs[i], -500), DL_PointData(xs[i + 1], -500), 100,
                         g.dimStyles.Dim100, kDimensionBelow, "");
    }
    for (const LinearDimension& d : BuildDimensionChain(row, true, true)) d.Draw(dxf, dw, layer);
    AlignedDimension({0, 0}, {300, 400}, 50, g.dimStyles.Dim100, "", true).Draw(dxf, dw, layer);
    const LineData base({0, 0}, {10, 0});
    const LineData diagonal({0, 0}, {10, 10});
    AngularDimension(base, diagonal, 500, g.dimStyles.Dim50, "φ").Draw(dxf, dw, layer);
    AngularDimension3P({100, 0}, {0, 100}, {0, 0}, 50, g.dimStyles.Dim50u, "").Draw(dxf, dw, layer);
    DiametricDimension(CircleData({2000, 2000}, 300), 30, g.dimStyles.Dim50).Draw(dxf, dw, layer);
    RadialDimension(ArcData({2000, 2000}, 300, 300, 60), g.dimStyles.Dim50, "", true)
        .Draw(dxf, dw, layer);
    RadialDimension(CircleData({3000, 2000}, 200), 120, g.dimStyles.Dim50, "", false)
        .Draw(dxf, dw, layer);
    // A bulge is the tangent of a quarter of the arc's angle, so 0.2 turns through 4 × atan 0.2,
    // about 45°: the curve dimension has to follow an arc here, not a straight line.
    const PolyLine curve({DL_VertexData(0, 3000, 0, 0.2), DL_VertexData(5000, 3000, 0, 0)},
                         kOpenPolyline);
    const std::vector<DL_VertexData> v = curve.GetVertices();
    CurveDimension(curve, v[0], v[1], 200, g.dimStyles.Dim100, 35, 15, 5, false, 1, "")
        .Draw(dxf, dw, layer);
}

// Ten DIMENSION entities: linear, noted, two from the chain, aligned, two angular, diametric and
// two radial. The first TEXT is the note. The curve dimension accounts for the eight entities from
// the second TEXT on; it is made of plain entities and has no DIMENSION of its own.
const Types kEveryKind = {"DIMENSION", "DIMENSION", "TEXT", "DIMENSION", "DIMENSION",
                          "DIMENSION", "DIMENSION", "DIMENSION", "DIMENSION", "DIMENSION",
                          "DIMENSION", "TEXT", "LWPOLYLINE", "LINE", "LINE", "LINE", "HATCH",
                          "LINE", "HATCH"};

void CheckDrawing(const std::filesystem::path& file) {
    const test::DxfFile dxf = test::ReadDxf(file);
    std::vector<test::Record> entities = dxf.Entities();
    // The frame's own entities (the title frame insert) come first.
    std::vector<std::string> types;
    for (const test::Record& e : entities) types.push_back(e.type);
    // Guards the iterator arithmetic below: with fewer than 19 entities it would start before
    // begin.
    ASSERT_GE(types.size(), kEveryKind.size());
    EXPECT_EQ(Types(types.end() - kEveryKind.size(), types.end()), kEveryKind);

    std::set<std::string> styles;
    // Group 2 of a DIMSTYLE record is the name it defines; group 3 of a DIMENSION, looked up
    // below, is the name it refers to.
    for (const test::Record& r : dxf.FindTable("DIMSTYLE").records) styles.insert(r.Value(2));
    for (const test::Record& e : entities) {
        if (e.type == "DIMENSION") {
            EXPECT_EQ(styles.count(e.Value(3)), 1u) << e.Value(3);
        }
    }
    test::ExpectOnlyFiniteNumbers(dxf);
    EXPECT_TRUE(test::AuditedWithoutErrors(file));
}

void WriteAndCheck() {
    test::RunInTempDir([](const std::filesystem::path&) {
        // The file is read back and audited inside the callback, so the check does not depend on
        // the directory outliving it.
        CheckDrawing(test::WriteTestDrawing("dimensions.dxf", DrawEveryKind));
    });
}

TEST(DimensionDrawing, EveryKindInAnOpenDrawing) {
    test::InstallFixtureConfiguration();
    WriteAndCheck();
}

TEST(DimensionDrawing, MissingConfigurationStillGivesAFiniteDrawing) {
    test::InstallMissingConfiguration();
    WriteAndCheck();
    // The configuration is global, so the fixture goes back in for tests that run later in the
    // same process. A fatal failure in CheckDrawing returns from that function alone, so this line
    // still runs.
    test::InstallFixtureConfiguration();
}

}  // namespace
}  // namespace bridge
