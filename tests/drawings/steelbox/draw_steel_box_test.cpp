#include "drawings/steelbox/draw_steel_box.h"

#include "bridgedraw.h"
#include "drawings/steelbox/steel_box_samples.h"
#include "drawings/steelbox/steel_box_girder.h"
#include "drawings/steelbox/steel_box_layout.h"
#include "annotation/text_dxf_capture.h"
#include "drawing/configuration.h"
#include "support/capture_stream.h"
#include "support/child_process.h"
#include "support/dxf_reader.h"
#include "support/ezdxf_audit.h"
#include "support/file_faults.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

const char kFileName[] = "钢箱梁.dxf";
const fs::path kDrawing = fs::path("Drawing") / u8"钢箱梁.dxf";

std::vector<std::string> Signature(const std::vector<test::Record>& entities) {
    std::vector<std::string> signature;
    for (const test::Record& e : entities) signature.push_back(e.type + "@" + e.Value(8));
    return signature;
}

struct Sheet {
    std::string out;
    std::string err;
    test::DxfFile drawing;
};

Sheet DrawSheet() {
    test::CaptureStream out(std::cout);
    test::CaptureStream err(std::cerr);
    RunSteelBoxDrawing(kFileName);
    return {out.Text(), err.Text(), test::ReadDxf(fs::current_path() / kDrawing)};
}

// The self-check report and its samples on their own, in a drawing of their own.
Sheet SamplesAlone() {
    test::CaptureStream out(std::cout);
    const fs::path file = test::WriteTestDrawing("samples.dxf", RunSelfCheckAndSamples);
    return {out.Text(), "", test::ReadDxf(file)};
}

TEST(SteelBoxRoutine, SamplesFirstThenTheGirderSheetsThenTheClosingLines) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        const Sheet samples = SamplesAlone();
        const Sheet sheet = DrawSheet();

        // The console: the self-check report as it stands on its own, then the spacing
        // notation read and written back with "×" (a single value keeps no sign), then done.
        const std::string closing = "转完的的string:320.5\n钢箱梁出图完毕...\n";
        EXPECT_EQ(sheet.out, samples.out + closing);
        EXPECT_EQ(sheet.err, "");  // no part of the sheet was refused or left out

        // The entities: the samples stand ahead of every girder entity, then the elevation,
        // the plate plans and, last, the cross sections, each as it writes on its own.
        std::vector<std::string> expected = Signature(samples.drawing.Entities());
        const StartupGlobals& g = Globals();
        const SteelBoxGirder girder = FixedSteelBoxGirder();
        const SteelBoxSheetLayout layout = LayOutSteelBoxSheet(girder, g);
        for (const test::DrawCalls& sheetPart : std::vector<test::DrawCalls>{
                 [&](DL_Dxf& dxf, DL_WriterA* dw) { WriteSteelBoxElevation(dxf, dw, g, girder, layout); },
                 [&](DL_Dxf& dxf, DL_WriterA* dw) { WriteSteelBoxPlatePlans(dxf, dw, g, girder, layout); },
                 [&](DL_Dxf& dxf, DL_WriterA* dw) { WriteSteelBoxCrossSections(dxf, dw, g, girder, layout); }}) {
            const std::vector<std::string> part = Signature(test::CaptureEntities(sheetPart));
            EXPECT_FALSE(part.empty());
            expected.insert(expected.end(), part.begin(), part.end());
        }
        EXPECT_EQ(Signature(sheet.drawing.Entities()), expected);
        EXPECT_EQ(sheet.drawing.Entities()[samples.drawing.Entities().size()].type, "LWPOLYLINE");

        EXPECT_TRUE(sheet.drawing.endsWithEof);
        test::ExpectOnlyFiniteNumbers(sheet.drawing);
        EXPECT_TRUE(test::AuditedWithoutErrors(dir / kDrawing));
    });
}

TEST(SteelBoxRoutine, MissingConfigurationStillGivesAFiniteDrawing) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallMissingConfiguration();
        const Sheet sheet = DrawSheet();
        EXPECT_NE(sheet.out.find("钢箱梁出图完毕..."), std::string::npos);
        EXPECT_TRUE(sheet.drawing.endsWithEof);
        test::ExpectOnlyFiniteNumbers(sheet.drawing);
        EXPECT_TRUE(test::AuditedWithoutErrors(dir / kDrawing));
        test::InstallFixtureConfiguration();
    });
}

TEST(SteelBoxRoutine, RefusedOrUnwritableDrawingIsNotReportedAsDone) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        {
            test::CaptureStream out(std::cout);
            test::CaptureStream err(std::cerr);
            RunSteelBoxDrawing("../escape.dxf");
            EXPECT_EQ(out.Text(), "");  // refused before anything is printed or built
            EXPECT_NE(err.Text().find("../escape.dxf"), std::string::npos);
        }
        EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.dxf"));

        const test::ChildOutput run = test::RunInChild([] {
            test::LimitFileSize(0);  // every write fails
            RunSteelBoxDrawing("full.dxf");
        });
        EXPECT_EQ(run.out.find("钢箱梁出图完毕"), std::string::npos);
        EXPECT_NE(run.err.find("写入失败"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir / "Drawing" / "full.dxf"));
    });
}

TEST(SteelBoxRoutine, ExportedRoutineReportsThroughTheConsoleLayer) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        const test::ChildOutput child = test::RunInChild([] { DrawSteelBox(kFileName); });
        EXPECT_TRUE(child.exitedCleanly);
        const std::string done = u8"转完的的string:320.5\n钢箱梁出图完毕...\n";
        ASSERT_GE(child.out.size(), done.size());
        EXPECT_EQ(child.out.substr(child.out.size() - done.size()), done);
        EXPECT_TRUE(fs::exists(dir / kDrawing));
    });
}

}  // namespace
}  // namespace bridge
