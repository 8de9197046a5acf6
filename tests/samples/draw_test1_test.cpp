#include "samples/draw_test1.h"

#include "bridgedraw.h"
#include "support/child_process.h"
#include "support/capture_stream.h"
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

namespace bridge {
namespace {

namespace fs = std::filesystem;

const char kFileName[] = "报告.dxf";
const fs::path kDrawing = fs::path("Drawing") / u8"报告.dxf";

struct RoutineOutput {
    std::string out;
    std::string err;
};

RoutineOutput RunReport(const std::string& name = kFileName) {
    test::CaptureStream out(std::cout);
    test::CaptureStream err(std::cerr);
    RunDrawTest1(name);
    return {out.Text(), err.Text()};
}

// The report, worked out by hand and with a separate numeric integration:
// - plate: 12 mm × 7.85 = 94.2 kg/m², over 8.5 m of width 800.7 kg/m;
// - "500+3*600+325" lists 500, 600, 600, 600, 325;
// - the outline (0, 0), (39.4641, 0) [fillet r 6, bulge 0.767323], (42.4642, 11.1961),
//   (16.0, 26.4756) [r 8, bulge −0.267947], (12, 33.4038), (12, 192) [r 8, bulge tan 22.5°],
//   (4, 200), (0, 200): eight vertices, so 6 corners of an open chain;
// - ptdes1 (29.23205, 18.83586) lies on the straight run from the first fillet to the second,
//   segment 2 counted from 0, 39.4641 + 6 × 150° in radians (the first fillet's arc) +
//   15.2792 = 70.4512 along the outline;
// - the two points lie 8 from (4, 192), at 20.78° and 62.83°: the arc between them has the
//   bulge tan(42.05° / 4) = 0.185546, the last point bulge 0;
// - length, area, centroid height and second moment about y = 0 of the outline read as closed
//   (the arcs integrated as 20000-sided polygons): 269.271, 3020.03, 80.7908, 3.15611e+07.
//   The second moment includes each circular segment's own moment about y = 0; taken only
//   about its centroid, the segments would give 3.08587e+07.
const char kReport[] =
    "钢板的线密度是:800.7kg/m\n"
    "500\n600\n600\n600\n325\n"
    "ptdes1点在多段线上的第2段。\n"
    "X=11.4796,Y=194.838,Bulge=0.185546\n"
    "X=7.65356,Y=199.117,Bulge=0\n"
    "从起点到指定点ptdes1的距离为70.4512\n"
    "The number of keypoints is: 6\n"
    "The total lenght is: 269.271\n"
    "The area of polyline is: 3020.03\n"
    "The Centriod of polyline is: 80.7908\n"
    "The Moment of inertia of polyline is: 3.15611e+07\n";
const char kDone[] = "多段线出图完毕...\n";

TEST(DrawTest1, ReportsThePlateTheSpacingsAndTheOutlineMeasures) {
    test::RunInTempDir([](const fs::path&) {
        test::InstallFixtureConfiguration();
        const RoutineOutput run = RunReport();
        EXPECT_EQ(run.out, std::string(kReport) + kDone);
        EXPECT_EQ(run.err, "");
    });
}

TEST(DrawTest1, DrawingHoldsTheFrameAndNoEntity) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        RunReport();
        const test::DxfFile drawing = test::ReadDxf(dir / kDrawing);
        EXPECT_TRUE(drawing.endsWithEof);
        test::ExpectOnlyFiniteNumbers(drawing);
        EXPECT_EQ(drawing.HeaderVariable("$ACADVER").Value(1), "AC1015");
        EXPECT_EQ(drawing.HeaderVariable("$DWGCODEPAGE").Value(3), "ANSI_936");
        EXPECT_EQ(drawing.FindTable("BLOCK_RECORD").records.size(), 5u);  // with TK and 钢筋点
        EXPECT_TRUE(drawing.FindSection("ENTITIES").records.empty());
        EXPECT_TRUE(test::AuditedWithoutErrors(dir / kDrawing));
    });
}

// Nothing of the report depends on the configuration: without one only the frame's notice
// comes first.
TEST(DrawTest1, WithoutAConfigurationTheReportIsTheSame) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallMissingConfiguration();
        const RoutineOutput run = RunReport();
        test::InstallFixtureConfiguration();
        EXPECT_EQ(run.out, std::string("数据文件读取失败...\n") + kReport + kDone);
        EXPECT_TRUE(test::ReadDxf(dir / kDrawing).endsWithEof);
    });
}

TEST(DrawTest1, ADrawingThatFailsIsNotReportedAsDone) {
    // A refused name: no file and no report.
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        const RoutineOutput run = RunReport("../escape.dxf");
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("../escape.dxf"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.dxf"));
    });
    // A file that cannot be written whole: the report, not the completion.
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        const test::ChildOutput run = test::RunInChild([] {
            test::LimitFileSize(0);  // every write fails
            RunDrawTest1(kFileName);
        });
        EXPECT_EQ(run.out, kReport);
        EXPECT_NE(run.err.find("写入失败"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir / kDrawing));
    });
}

TEST(DrawTest1, ExportedRoutineReportsThroughTheConsoleLayer) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        const test::ChildOutput child = test::RunInChild([] { DrawTest1(kFileName); });
        ASSERT_TRUE(child.exitedCleanly) << child.err;
        // The Chinese lines as UTF-8; the rest is ASCII either way.
        EXPECT_EQ(child.out.find(u8"钢板的线密度是:800.7kg/m\n500\n"), 0u) << child.out;
        EXPECT_NE(child.out.find(u8"ptdes1点在多段线上的第2段。\n"), std::string::npos) << child.out;
        EXPECT_NE(child.out.find(u8"从起点到指定点ptdes1的距离为70.4512\n"), std::string::npos);
        const std::string done = u8"多段线出图完毕...\n";
        ASSERT_GE(child.out.size(), done.size());
        EXPECT_EQ(child.out.substr(child.out.size() - done.size()), done) << child.out;
        EXPECT_EQ(child.err, "");
        EXPECT_TRUE(test::ReadDxf(dir / kDrawing).FindSection("ENTITIES").records.empty());
    });
}

}  // namespace
}  // namespace bridge
