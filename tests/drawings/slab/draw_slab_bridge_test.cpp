// The slab bridge routine end to end, in a temporary directory with the fixture configuration:
// the exported routine through the shared library (console as UTF-8), and the routine in
// process (console as the GBK bytes written).
#include "drawings/slab/draw_slab_bridge.h"

#include "annotation/text_dxf_capture.h"
#include "drawing/configuration.h"
#include "drawings/slab/slab_fixture.h"
#include "platform/files.h"
#include "support/capture_stream.h"
#include "support/child_process.h"
#include "support/dxf_reader.h"
#include "support/ezdxf_audit.h"
#include "support/file_faults.h"
#include "support/fixture_configuration.h"
#include "support/library_host.h"
#include "support/subprocess.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

const fs::path kDrawing = fs::path("Drawing") / "slab.dxf";

const std::string kSelfCheck =
    "划分后的点数为：6\n"
    "X=0, Y=0\n"
    "X=120, Y=0\n"
    "X=240, Y=0\n"
    "X=360, Y=0\n"
    "X=440, Y=0\n"
    "X=520, Y=0\n"
    "直线的信息是：Pt1:X=0, Y=0 ; Pt2:X=520, Y=0\n"
    "直线增加600的信息是：Pt1:X=0, Y=0 ; Pt2:X=520, Y=0\n";

// The quantity report with the grade codes written raw (see the schedule tests for the weights).
const std::string kReport =
    std::string("HPB300 553.2\nHRB400 1458.0\n钢筋的详细信息：\n") + "光圆钢筋:" + kPlainBarCode +
    "8的工程量为：18.644kg\n" + "光圆钢筋:" + kPlainBarCode + "10的工程量为：534.532kg\n" +
    "带肋钢筋:" + kRibbedBarCode + "12的工程量为：458.573kg\n" + "带肋钢筋:" + kRibbedBarCode +
    "25的工程量为：999.46kg\n" + "汇总钢筋:HPB300的工程量为：553.176kg\n" +
    "汇总钢筋:HRB400的工程量为：1458.03kg\n";

using test::WriteFile;

// Every group as "code=value", the handle and the owner left out.
std::vector<std::string> GroupsBesideHandles(const test::Record& entity) {
    std::vector<std::string> groups = {entity.type};
    for (const test::Group& g : entity.groups) {
        if (g.code != 5 && g.code != 330) groups.push_back(std::to_string(g.code) + "=" + g.value);
    }
    return groups;
}

TEST(SlabBridgeProgram, ExportedRoutineDrawsTheSheetEndToEnd) {
    test::RunInTempDir([](const fs::path& dir) {
        WriteFile(kConfigurationFileName, test::FixtureConfigurationText());
        const std::string script =
            "import ctypes, sys; ctypes.CDLL(sys.argv[1]).DrawSlabBridge(b'slab.dxf')";
        const test::ProcessResult run =
            test::RunProgram(BRIDGEDRAW_PYTHON3, {"-c", script, BRIDGEDRAW_SHARED_LIB},
                             test::LibraryHostEnvironment());
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // Standard output as UTF-8: the self-check first, the two completion lines last.
        const std::string first = u8"划分后的点数为：6\nX=0, Y=0\n";
        EXPECT_EQ(run.out.substr(0, first.size()), first) << run.out;
        const std::string last =
            u8"汇总钢筋:HRB400的工程量为：1458.03kg\n绘图完毕...\n板梁出图完毕...\n";
        ASSERT_GE(run.out.size(), last.size());
        EXPECT_EQ(run.out.substr(run.out.size() - last.size()), last) << run.out;

        const test::DxfFile drawing = test::ReadDxf(dir / kDrawing);
        EXPECT_TRUE(drawing.endsWithEof);
        test::ExpectOnlyFiniteNumbers(drawing);
        const std::vector<test::Record> entities = drawing.Entities();
        ASSERT_FALSE(entities.empty());
        EXPECT_EQ(entities.front().type, "TEXT");
        EXPECT_EQ(entities.front().Value(1), "立面图");
        EXPECT_EQ(entities.back().type, "MTEXT");
        EXPECT_EQ(drawing.Entities("DIMENSION").size(), 37u);
        EXPECT_EQ(drawing.Entities("MTEXT").size(), 1u);
        EXPECT_TRUE(test::AuditedWithoutErrors(dir / kDrawing));
    });
}

TEST(SlabBridgeProgram, ConsoleShowsSelfCheckReportAndCompletionInOrder) {
    test::RunInTempDir([](const fs::path&) {
        test::InstallFixtureConfiguration();
        test::CaptureStream out(std::cout);
        test::CaptureStream err(std::cerr);
        RunSlabBridgeDrawing("slab.dxf");
        EXPECT_EQ(out.Text(), kSelfCheck + kReport + "绘图完毕...\n板梁出图完毕...\n");
        EXPECT_EQ(err.Text(), "");
    });
}

// The file holds the entities of the nineteen steps, each as the step writes it on its own with
// the global layer records, in the routine's order.
TEST(SlabBridgeProgram, FileHoldsTheNineteenStepsInOrder) {
    test::RunInTempDir([](const fs::path& dir) {
        std::string report;
        const SlabBridgeDrawing slab = test::BuildFixtureSlab(&report);
        const LayerRecords& layers = Globals().layers;
        const DL_Attributes& text = layers.text;
        const DL_Attributes& tendon = layers.tendon;
        const DL_Attributes& dimension = layers.dimension;
        const std::vector<test::DrawCalls> steps = {
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawViewTitles(x, w, text, tendon, dimension); },
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawOutlines(x, w, text, tendon); },
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawLines(x, w, layers.centreLine); },
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawLabels(x, w, dimension, text); },
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawSectionRebarDots(x, w, tendon); },
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawTopBarPolyline(x, w, tendon); },
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawUBarPolyline(x, w, tendon); },
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawRectangles(x, w, tendon); },
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawSectionFanMarks(x, w, dimension, text); },
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawSectionArrowMarks(x, w, dimension, text); },
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawTexts(x, w, text); },
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawElevationRebarDotsAndLines(x, w, tendon); },
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawDimensions(x, w, dimension); },
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawElevationFanMarks(x, w, dimension, text); },
            [&](DL_Dxf& x, DL_WriterA* w) {
                slab.DrawElevationArrowMarksAndLabelRows(x, w, dimension, text);
            },
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawSectionMark(x, w, tendon, text); },
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawBarSketches(x, w, dimension, text, tendon); },
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawTables(x, w, dimension, text, tendon); },
            [&](DL_Dxf& x, DL_WriterA* w) { slab.DrawNotes(x, w, text); },
        };
        std::vector<std::vector<std::string>> expected;
        for (const test::DrawCalls& step : steps) {
            for (const test::Record& e : test::CaptureEntities(step)) {
                expected.push_back(GroupsBesideHandles(e));
            }
        }

        test::CaptureStream out(std::cout);
        RunSlabBridgeDrawing("slab.dxf");
        const test::DxfFile drawing = test::ReadDxf(dir / kDrawing);
        std::vector<std::vector<std::string>> written;
        for (const test::Record& e : drawing.Entities()) written.push_back(GroupsBesideHandles(e));
        ASSERT_EQ(written.size(), expected.size());
        for (size_t i = 0; i < written.size(); ++i) {
            ASSERT_EQ(written[i], expected[i]) << "entity " << i;
        }
        // Handles run on from 4A in writing order.
        EXPECT_EQ(drawing.Entities().front().Value(5), "4A");
    });
}

const std::string kTakenLine =
    "板桥数据.ini 未给出的项按固定值或推算值出图：[尺寸(mm)] 板长=5960（推算），[钢筋布置(mm)] "
    "箍筋布置=500+8*400+500（推算），[钢筋布置(mm)] 横向钢筋布置=13*100+130+20*150+130+13*100（推算）\n";
const std::string kNotDrawn = "板梁未出图：图纸中只有图框。\n";

// The drawing and the console of one run in a fresh directory holding `slabFile` (none when
// empty) as 板桥数据.ini.
struct SlabRun {
    DrawingOutcome outcome;
    std::string console;
    std::string drawing;
};

SlabRun RunWithSlabFile(const std::string& slabFile) {
    SlabRun run{};
    test::RunInTempDir([&](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        if (!slabFile.empty()) WriteFile("板桥数据.ini", slabFile);
        test::CaptureStream out(std::cout);
        test::CaptureStream err(std::cerr);
        run.outcome = RunSlabBridgeDrawing("slab.dxf");
        run.console = out.Text();
        EXPECT_EQ(err.Text(), "");
        run.drawing = test::ReadFileBytes(dir / kDrawing);
    });
    return run;
}

// The shipped file gives today's slab: the same sheet, the console as without it but for the
// keys it leaves to be derived.
TEST(SlabBridgeProgram, ShippedParameterFileDrawsTodaysSheet) {
    const std::string shipped = test::ReadFileBytes(
        platform::PathFromGbk(std::string(BRIDGEDRAW_SOURCE_DIR) + "/example/板桥数据.ini"));
    ASSERT_FALSE(shipped.empty());
    const SlabRun without = RunWithSlabFile("");
    const SlabRun with = RunWithSlabFile(shipped);
    EXPECT_EQ(without.outcome, DrawingOutcome::kWrittenWhole);
    EXPECT_EQ(with.outcome, DrawingOutcome::kWrittenWhole);
    EXPECT_EQ(with.console, kSelfCheck + kTakenLine + kReport + "绘图完毕...\n板梁出图完毕...\n");
    EXPECT_EQ(without.console, kSelfCheck + kReport + "绘图完毕...\n板梁出图完毕...\n");
    EXPECT_TRUE(with.drawing == without.drawing);
}

// Every refusal, then one closing line; the drawing holds its frame and no entity.
TEST(SlabBridgeProgram, RefusedSlabLeavesOnlyTheFrame) {
    const struct {
        const char* name;
        std::string file;
        std::string lines;
    } cases[] = {
        {"values that make no slab", "[尺寸(mm)]\n跨径=1000\n板厚=厚\n",
         "板桥数据.ini [尺寸(mm)] 板厚=厚：不是数值\n"
         "板桥数据.ini [尺寸(mm)] 跨径=1000：须在 2000 到 30000 之间\n"},
        {"a file left in UTF-8", u8"[尺寸(mm)]\n跨径=6000\n",
         "参数文件“板桥数据.ini”是 UTF-8 编码，其中的数值均未采用，未出图：须存为 GBK 编码，例如 iconv -f UTF-8 "
         "-t GBK 板桥数据.ini > gbk.ini && mv gbk.ini 板桥数据.ini\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SlabRun run = RunWithSlabFile(c.file);
        EXPECT_EQ(run.outcome, DrawingOutcome::kNotWritten);
        EXPECT_EQ(run.console, kSelfCheck + c.lines + kNotDrawn);
        const test::DxfFile drawing = test::ParseDxf(run.drawing);
        EXPECT_TRUE(drawing.endsWithEof);
        EXPECT_TRUE(drawing.Entities().empty());
    }
}

// Lines of the file that were reported leave the slab drawn, but not from inputs read clean.
TEST(SlabBridgeProgram, ReportedLinesOfTheFileStillDrawTheSlab) {
    const SlabRun without = RunWithSlabFile("");
    const SlabRun run = RunWithSlabFile("[尺寸(mm)]\n跨径=6000\n跨径=6000\n［保护层(mm)］\n");
    EXPECT_EQ(run.outcome, DrawingOutcome::kWrittenWithProblems);
    const std::string reported =
        "板桥数据.ini [尺寸(mm)] 跨径=6000：该项在第2、3行重复设置，按第3行出图\n"
        "板桥数据.ini 第4行无法识别：［保护层(mm)］\n"
        "板桥数据.ini 未给出的项按固定值或推算值出图：[尺寸(mm)] 板长=5960（推算），";
    EXPECT_EQ(run.console.substr(0, kSelfCheck.size() + reported.size()), kSelfCheck + reported);
    EXPECT_TRUE(run.drawing == without.drawing);
}

TEST(SlabBridgeProgram, RefusesAPathAsFileName) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        test::CaptureStream out(std::cout);
        test::CaptureStream err(std::cerr);
        RunSlabBridgeDrawing("../escape.dxf");
        EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.dxf"));
        EXPECT_NE(err.Text().find("../escape.dxf"), std::string::npos);
        EXPECT_EQ(out.Text(), "");  // nothing built, nothing reported
    });
}

// A drawing that cannot be written whole (every write fails) is not reported done.
TEST(SlabBridgeProgram, DrawingThatCannotBeWrittenIsNotReportedDone) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        const test::ChildOutput run = test::RunInChild([] {
            test::LimitFileSize(0);
            RunSlabBridgeDrawing("slab.dxf");
        });
        EXPECT_NE(run.out.find("绘图完毕..."), std::string::npos);
        EXPECT_EQ(run.out.find("板梁出图完毕"), std::string::npos) << run.out;
        EXPECT_NE(run.err.find("写入失败"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir / kDrawing));
    });
}

// Without the configuration every scale and height is 0: the sheet is degenerate, yet every
// number in it is finite and the file reads back whole.
TEST(SlabBridgeProgram, MissingConfigurationStillGivesAFiniteDrawing) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallMissingConfiguration();
        test::CaptureStream out(std::cout);
        test::CaptureStream err(std::cerr);
        RunSlabBridgeDrawing("slab.dxf");
        EXPECT_EQ(out.Text().find("数据文件读取失败..."), 0u) << out.Text();
        EXPECT_NE(out.Text().find("板梁出图完毕..."), std::string::npos);
        EXPECT_EQ(err.Text(), "");  // no writer had to refuse a value
        const test::DxfFile drawing = test::ReadDxf(dir / kDrawing);
        EXPECT_TRUE(drawing.endsWithEof);
        test::ExpectOnlyFiniteNumbers(drawing);
        EXPECT_EQ(drawing.Entities("DIMENSION").size(), 37u);
        EXPECT_TRUE(test::AuditedWithoutErrors(dir / kDrawing));
    });
    test::InstallFixtureConfiguration();
}

}  // namespace
}  // namespace bridge
