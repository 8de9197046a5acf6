// Every symbol written into an open drawing with the configuration's styles and layers: the
// file carries no non-finite number and ezdxf reads and audits it without errors, with the
// fixture configuration and with none at all (every scale and height 0).
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/symbol.h"
#include "drawing/configuration.h"
#include "drawing/document.h"
#include "support/dxf_reader.h"
#include "support/ezdxf_audit.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

namespace bridge {
namespace {

// Passed to WriteTestDrawing as its drawing callback. Styles, scale and layers come from Globals()
// when it runs, so a configuration has to be installed before the drawing is written.
void DrawEverySymbol(DL_Dxf& dxf, DL_WriterA* dw) {
    const StartupGlobals& g = Globals();
    const DL_StyleData& style = g.styles.annotation;
    const unsigned s = static_cast<unsigned>(g.settings.sectionScale);
    const LayerRecords& layers = g.layers;
    SlopeTriangle({0, 0}, 20, 300, kLegsDownRight, static_cast<int>(s), style)
        .Draw(dxf, dw, layers.text, layers.construction);
    // Only −0.04 is drawn to the left of its base point, since the last argument is slope < 0.
    for (double slope : {0.02, -0.04, 0.1, 1.5}) {
        SlopeLabel({500, 0}, style, static_cast<int>(s), slope, 1.0, slope < 0)
            .Draw(dxf, dw, layers.construction);
    }
    StationLabel({0, -500}, "EK", 12099.9996, s, style, false).Draw(dxf, dw, layers.text);
    // int{...} gives the braced list one element type, which the range-for needs. 12 sets both
    // direction bits and gives a mark without arrows; x = 1000 × code keeps the marks apart.
    for (int code : {int{kSectionArrowsLeft}, int{kSectionArrowsRight}, 12}) {
        SectionMark({1000.0 * code, 0}, "Ⅰ", style, s, 300, code)
            .Draw(dxf, dw, layers.construction, layers.text);
    }
    CoordinateAxesSymbol({0, 2000}, 500, 400, s, kAxesLeftDown, style, "X", "Y", "坐标原点O")
        .Draw(dxf, dw, layers.text, layers.construction);
    // An int here selects BearingSymbol's label-code constructor, while 45.0 above selects the
    // label-angle one. The codes run 5, 9, 13 over the three names.
    int code = 5;
    for (const char* name : {"LSPZ2500SX", "LSPZ2500DX", "LSPZ2500GD"}) {
        BearingSymbol({3000, 0}, Bearing(name, false), style, s, 45.0, 30.0)
            .Draw(dxf, dw, layers.tendon, layers.dimension, layers.text);
        BearingSymbol({4000, 0}, Bearing(name, true), style, s, code, 0.0)
            .Draw(dxf, dw, layers.tendon, layers.dimension, layers.text);
        code += 4;
    }
}

void CheckDrawing(const std::filesystem::path& file) {
    const test::DxfFile dxf = test::ReadDxf(file);
    // Keeps the finite-number check from passing on a nearly empty file. At a normal scale the
    // symbols give 28 hatches: 22 arrowheads and 6 bearing circles.
    EXPECT_GT(dxf.Entities("HATCH").size(), 10u);
    test::ExpectOnlyFiniteNumbers(dxf);
    EXPECT_TRUE(test::AuditedWithoutErrors(file));
}

void WriteAndCheck() {
    test::RunInTempDir([](const std::filesystem::path&) {
        CheckDrawing(test::WriteTestDrawing("symbols.dxf", DrawEverySymbol));
    });
}

TEST(SymbolDrawing, EverySymbolInAnOpenDrawing) {
    test::InstallFixtureConfiguration();
    WriteAndCheck();
}

TEST(SymbolDrawing, MissingConfigurationStillGivesAFiniteDrawing) {
    test::InstallMissingConfiguration();
    WriteAndCheck();
    // The configuration is global to the process, so the fixture is put back for whichever test
    // runs next.
    test::InstallFixtureConfiguration();
}

}  // namespace
}  // namespace bridge
