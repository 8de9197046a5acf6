/*
 * Runs the steel box routine in temporary directories and checks its console text, its outcome and
 * the drawing file it leaves. DrawSheet and DrawRun capture the streams, run the routine and read
 * the file back; the expected content comes from running the samples and the three sheet writers
 * separately. Further tests put a parameter file beside the drawing, with good, refused or
 * unreadable content, or take away the configuration or the ability to write. The configuration
 * has to be installed before a run, and the helpers use relative paths, so they belong inside
 * RunInTempDir.
 */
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
#include "platform/files.h"
#include "drawing/parameter_file.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

// The plain literal is in the execution character set, which is what the routine takes; the path
// below spells the same name in UTF-8, as it appears on disk.
const char kFileName[] = "钢箱梁.dxf";
const fs::path kDrawing = fs::path("Drawing") / u8"钢箱梁.dxf";

// Reduces a drawing to type and layer in file order. Comparing two signatures catches missing,
// extra, reordered or wrongly layered entities, but not changed coordinates.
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

// The file is read after the routine has returned, from the Drawing folder under the current
// directory.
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
        // Compared whole and not searched, so any extra line between the report and the closing
        // lines fails.
        EXPECT_EQ(sheet.out, samples.out + closing);
        EXPECT_EQ(sheet.err, "");  // no part of the sheet was refused or left out

        // The entities: the samples stand ahead of every girder entity, then the elevation,
        // the plate plans and, last, the cross sections, each as it writes on its own.
        std::vector<std::string> expected = Signature(samples.drawing.Entities());
        const StartupGlobals& g = Globals();
        const SteelBoxGirder girder = FixedSteelBoxGirder();
        // One girder and one layout serve the three writers below, so the parts are placed in
        // relation to each other as on a single sheet.
        const SteelBoxSheetLayout layout = LayOutSteelBoxSheet(girder, g);
        for (const test::DrawCalls& sheetPart : std::vector<test::DrawCalls>{
                 [&](DL_Dxf& dxf, DL_WriterA* dw) { WriteSteelBoxElevation(dxf, dw, g, girder, layout); },
                 [&](DL_Dxf& dxf, DL_WriterA* dw) { WriteSteelBoxPlatePlans(dxf, dw, g, girder, layout); },
                 [&](DL_Dxf& dxf, DL_WriterA* dw) { WriteSteelBoxCrossSections(dxf, dw, g, girder, layout); }}) {
            const std::vector<std::string> part = Signature(test::CaptureEntities(sheetPart));
            // An empty part would add nothing to the expected list, so a view that writes nothing
            // here and in the routine would otherwise pass unnoticed.
            EXPECT_FALSE(part.empty());
            expected.insert(expected.end(), part.begin(), part.end());
        }
        EXPECT_EQ(Signature(sheet.drawing.Entities()), expected);
        // The number of sample entities is also the index of the first girder entity, which fixes
        // where the samples end.
        EXPECT_EQ(sheet.drawing.Entities()[samples.drawing.Entities().size()].type, "LWPOLYLINE");

        EXPECT_TRUE(sheet.drawing.endsWithEof);
        test::ExpectOnlyFiniteNumbers(sheet.drawing);
        EXPECT_TRUE(test::AuditedWithoutErrors(dir / kDrawing));
    });
}

// Binary mode keeps the bytes as given, with no line end conversion. Opening replaces an earlier
// file, and the stream closes on return, so the next run reads the complete content.
void WriteGirderFile(const std::string& bytes) {
    std::ofstream file(platform::PathFromGbk(kSteelBoxParameterFile), std::ios::binary);
    file << bytes;
}

struct RoutineRun {
    Sheet sheet;
    DrawingOutcome outcome;
    std::string bytes;  // the drawing file
};

// Unlike DrawSheet it keeps the outcome and the raw bytes. Successive runs write to the same path,
// so the bytes have to be held in memory before the next run replaces the file.
RoutineRun DrawRun() {
    test::CaptureStream out(std::cout);
    test::CaptureStream err(std::cerr);
    const DrawingOutcome outcome = RunSteelBoxDrawing(kFileName);
    const fs::path file = fs::current_path() / kDrawing;
    return {{out.Text(), err.Text(), test::ReadDxf(file)}, outcome, test::ReadFileBytes(file)};
}

TEST(SteelBoxRoutine, ShippedParameterFileDrawsTheFixedGirderByteForByte) {
    test::RunInTempDir([](const fs::path&) {
        test::InstallFixtureConfiguration();
        // This run has to come first, while the directory holds no parameter file; the file
        // written next stays for the second run.
        const RoutineRun without = DrawRun();
        WriteGirderFile(test::ReadFileBytes(fs::path(BRIDGEDRAW_SOURCE_DIR) / "example" /
                                            platform::PathFromGbk(kSteelBoxParameterFile)));
        const RoutineRun with = DrawRun();
        EXPECT_EQ(without.outcome, DrawingOutcome::kWrittenWhole);
        EXPECT_EQ(with.outcome, DrawingOutcome::kWrittenWhole);
        EXPECT_EQ(with.bytes, without.bytes);
        // The console as without the file, but for the one line of what was derived, after
        // the self-check.
        const std::string closing = "转完的的string:320.5\n";
        // If the first run printed H + C, with C starting at this closing text, the second has to
        // print H + L + C. The position found here is the length of H, and it cuts both outputs at
        // the same place.
        const size_t at = without.sheet.out.find(closing);
        ASSERT_NE(at, std::string::npos);
        const std::string head = with.sheet.out.substr(0, at);
        EXPECT_EQ(head, without.sheet.out.substr(0, at));
        const size_t lineEnd = with.sheet.out.find('\n', at);
        const std::string line = with.sheet.out.substr(at, lineEnd + 1 - at);
        // Searching backwards from position 0 can match at the very start only, so this is a
        // prefix test.
        EXPECT_EQ(line.rfind(std::string(kSteelBoxParameterFile) + " 未给出的项按固定值或推算值出图：", 0), 0u);
        EXPECT_NE(line.find("[横隔板布置] 第1跨=470+1000+9*2500+1000（推算）"), std::string::npos);
        // Past the inserted line's end the remaining text has to equal what the first run printed
        // from the cut onwards.
        EXPECT_EQ(with.sheet.out.substr(lineEnd + 1), without.sheet.out.substr(at));
    });
}

TEST(SteelBoxRoutine, RefusedGirderLeavesTheFrameOnly) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        const Sheet samples = SamplesAlone();
        // Two separate faults: 0 is outside the range 1500 to 4000, and 1400 differs from the left
        // cantilever, which the file does not give. Both are expected in the output, so checking
        // goes on after the first refusal.
        WriteGirderFile("[断面尺寸(mm)]\n梁高=0\n右悬臂=1400\n");
        const RoutineRun run = DrawRun();
        // This outcome does not mean that no file exists: a complete drawing without entities is
        // still written, as the next checks show.
        EXPECT_EQ(run.outcome, DrawingOutcome::kNotWritten);
        EXPECT_TRUE(run.sheet.drawing.Entities().empty());  // no sample, no view
        EXPECT_TRUE(run.sheet.drawing.endsWithEof);
        // The self-check prints as ever, then every refusal and the closing line.
        const std::string ini = kSteelBoxParameterFile;
        EXPECT_EQ(run.sheet.out, samples.out + ini + " [断面尺寸(mm)] 梁高=0：须在 1500 至 4000 之间\n" + ini +
                                     " [断面尺寸(mm)] 右悬臂=1400：须与左悬臂相等（平面图按对称出图）\n"
                                     "钢箱梁数据有误，未出图。\n");
        EXPECT_TRUE(test::AuditedWithoutErrors(dir / kDrawing));
    });
}

TEST(SteelBoxRoutine, ParameterFileLinesReportedMakeProblems) {
    test::RunInTempDir([](const fs::path&) {
        test::InstallFixtureConfiguration();
        // The last line has no equals sign. It counts as a problem and changes the outcome, but
        // the girder is still drawn from the rest.
        WriteGirderFile("[跨径与平面]\n跨径布置=30000+30000\n这一行不是键值\n");
        const RoutineRun run = DrawRun();
        EXPECT_EQ(run.outcome, DrawingOutcome::kWrittenWithProblems);
        EXPECT_NE(run.sheet.out.find("钢箱梁出图完毕..."), std::string::npos);
        EXPECT_NE(run.sheet.out.find(kSteelBoxParameterFile), std::string::npos);
        // A file saved in UTF-8 is not read at all: nothing is drawn.
        WriteGirderFile(u8"[断面尺寸(mm)]\n梁高=1800\n");
        // The height of 1800 lies within the permitted range, so the refusal comes from the
        // encoding and not from the value.
        const RoutineRun utf8 = DrawRun();
        EXPECT_EQ(utf8.outcome, DrawingOutcome::kNotWritten);
        EXPECT_TRUE(utf8.sheet.drawing.Entities().empty());
        EXPECT_EQ(utf8.sheet.out.find("钢箱梁出图完毕"), std::string::npos);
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
        // The configuration is global to the process, so the fixture's is put back for whatever
        // runs next.
        test::InstallFixtureConfiguration();
    });
}

TEST(SteelBoxRoutine, RefusedOrUnwritableDrawingIsNotReportedAsDone) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        {
            // The inner block ends both captures before the child process below is started.
            test::CaptureStream out(std::cout);
            test::CaptureStream err(std::cerr);
            RunSteelBoxDrawing("../escape.dxf");
            EXPECT_EQ(out.Text(), "");  // refused before anything is printed or built
            EXPECT_NE(err.Text().find("../escape.dxf"), std::string::npos);
        }
        EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.dxf"));

        // The size limit is set in a child so that it does not reach this process, whose later
        // tests still have to write files.
        const test::ChildOutput run = test::RunInChild([] {
            test::LimitFileSize(0);  // every write fails
            RunSteelBoxDrawing("full.dxf");
        });
        EXPECT_EQ(run.out.find("钢箱梁出图完毕"), std::string::npos);
        EXPECT_NE(run.err.find("写入失败"), std::string::npos) << run.err;
        // A failed write must not leave a partial drawing behind under the requested name.
        EXPECT_FALSE(fs::exists(dir / "Drawing" / "full.dxf"));
    });
}

TEST(SteelBoxRoutine, ExportedRoutineReportsThroughTheConsoleLayer) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        const test::ChildOutput child = test::RunInChild([] { DrawSteelBox(kFileName); });
        EXPECT_TRUE(child.exitedCleanly);
        // In UTF-8, unlike the plain literals compared with captured streams above: the exported
        // routine's text reaches the child's output converted.
        const std::string done = u8"转完的的string:320.5\n钢箱梁出图完毕...\n";
        // Fatal, because with shorter output the unsigned subtraction below would wrap and substr
        // would throw. The tail alone is compared, since the self-check report stands before it.
        ASSERT_GE(child.out.size(), done.size());
        EXPECT_EQ(child.out.substr(child.out.size() - done.size()), done);
        EXPECT_TRUE(fs::exists(dir / kDrawing));
    });
}

}  // namespace
}  // namespace bridge
