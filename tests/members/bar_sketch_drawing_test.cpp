// Every bar sketch, as the reinforcement drawings place them, written into an open drawing
// with the configuration's styles and layers: the file carries no non-finite number and ezdxf
// reads and audits it without errors, with the fixture configuration and with none at all
// (every scale and height 0).
#include <cmath>
#include <filesystem>
#include <iostream>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/configuration.h"
#include "members/bar_sketch.h"
#include "support/capture_stream.h"
#include "support/dxf_reader.h"
#include "support/ezdxf_audit.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

namespace bridge {
namespace {

void DrawEverySketch(DL_Dxf& dxf, DL_WriterA* dw) {
    const StartupGlobals& g = Globals();
    const DL_StyleData& style = g.styles.annotation;
    const int s = g.settings.beamSlabScale;
    const LayerRecords& layers = g.layers;
    const auto draw = [&](const auto& sketch) {
        sketch.Draw(dxf, dw, layers.text, layers.tendon, layers.dimension);
    };
    const RebarItem n1("N1", g.bars.HPB300_10, 590.0, 50);
    const RebarItem n4("N4", g.bars.HRB400_12, 504.2, 49);
    const RebarItem n6("N6", g.bars.HRB400_12, 48.0, 98);
    const RebarItem n7("N7", g.bars.HPB300_10, 106.0, 539);

    draw(StraightBarSketch({0, 0}, 5900, n1, style, s, 980, 8));
    draw(StraightBarSketch({0, -600}, 900, n1, style, s, 980, 8));
    draw(LeggedBarSketch({1500, 0}, 4922, 60, n4, style, s, false, 980, 8));
    draw(LeggedBarSketch({1500, -1200}, 4337, 100, n4, style, s, true, 980, 8));
    for (int direction = kBentUpSlopingRight; direction <= kBentDownSlopingRight; ++direction) {
        const double x = 1000.0 + 1500.0 * direction;
        draw(BentBarSketch({x, 3000}, {60, 420}, 80, 300, direction, n6, style, s));
        draw(BentBarSketch({x, 6000}, {60, 420}, std::atan(80.0 / 300.0), direction, n6,
                           g.dimStyles.Dim25, s));
    }
    draw(HookedBarSketch({4000, 3000}, {235, 295, 100}, kLappedStirrup, n7, style, s));
    draw(HookedBarSketch({4000, 2000}, {235, 295, 100}, kHookedStirrup, n7, style, s));
}

void WriteAndCheck() {
    test::RunInTempDir([](const std::filesystem::path&) {
        std::filesystem::path file;
        {
            // A writer that refuses a non-finite entity says so here.
            const test::CaptureStream errors(std::cerr);
            file = test::WriteTestDrawing("sketches.dxf", DrawEverySketch);
            EXPECT_EQ(errors.Text(), "");
        }
        const test::DxfFile dxf = test::ReadDxf(file);
        // Four angle dimensions, one per bent bar of the angle form.
        EXPECT_EQ(dxf.Entities("DIMENSION").size(), 4u);
        EXPECT_EQ(dxf.Entities("ARC").size(), 1u);
        test::ExpectOnlyFiniteNumbers(dxf);
        EXPECT_TRUE(test::AuditedWithoutErrors(file));
    });
}

TEST(BarSketchDrawing, EverySketchInAnOpenDrawing) {
    test::InstallFixtureConfiguration();
    WriteAndCheck();
}

TEST(BarSketchDrawing, MissingConfigurationStillGivesAFiniteDrawing) {
    test::InstallMissingConfiguration();
    WriteAndCheck();
    test::InstallFixtureConfiguration();
}

}  // namespace
}  // namespace bridge
