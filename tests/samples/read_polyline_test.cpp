#include "samples/read_polyline.h"

#include "bridgedraw.h"
#include "samples/dxf_fixture.h"
#include "support/child_process.h"
#include "support/capture_stream.h"
#include "support/dxf_reader.h"
#include "support/ezdxf_audit.h"
#include "support/file_faults.h"
#include "support/fixture_configuration.h"
#include "support/library_host.h"
#include "support/subprocess.h"
#include "support/syscall_faults.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>

namespace bridge {
namespace {

namespace fs = std::filesystem;

using test::DxfGroups;
using test::DxfText;
using test::LwPolyline;

const fs::path kOutput = fs::path("Drawing") / "Polyline.dxf";

// What every run prints first: the intersection check, then the name of the file read.
std::string Opening(const std::string& name) {
    return "1.20714\n0.0714286\nReading file " + name + "...\n";
}

void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

struct RoutineOutput {
    std::string out;
    std::string err;
    DrawingOutcome outcome;
};

RoutineOutput RunOn(const std::string& name) {
    test::CaptureStream out(std::cout);
    test::CaptureStream err(std::cerr);
    const DrawingOutcome outcome = RunReadPolyLine(name);
    return {out.Text(), err.Text(), outcome};
}

// Layer "A" has colour 3 and layer "M" magenta; "Z" is not in the table.
std::string InputFile(const std::string& blocks, const std::string& entities) {
    return DxfText({{"A", "3"}, {"M", "6"}}, blocks, entities);
}

// Model space: colour 1; magenta on a layer missing from the table; magenta by its layer;
// magenta by its own colour, closed, with an arc. A magenta polyline inside a block definition
// is not in model space.
std::string ThreePolylineFile() {
    const std::string block = DxfGroups({{0, "BLOCK"}, {8, "A"}, {2, "B1"}, {70, "0"}}) +
                              LwPolyline("A", 6, {{7, 7}, {8, 8}}) + DxfGroups({{0, "ENDBLK"}});
    return InputFile(block, LwPolyline("A", 1, {{1, 1}, {2, 2}}) + LwPolyline("Z", 6, {{3, 3}, {4, 4}}) +
                                LwPolyline("M", std::nullopt, {{0, 0}, {10, 0}, {10, 5}}) +
                                LwPolyline("A", 6, {{0, 0, 0.5}, {4, 0}, {4, 3}}, 1));
}

const char kSecondReport[] =
    "The polyline 2 is: ,the color is: 6\n"
    "Before moving...\n"
    "The total points num is: 1\n"
    "The X is : 0 The Y is : 0 The bugle is : 0\n"
    "The X is : 10 The Y is : 0 The bugle is : 0\n"
    "The X is : 10 The Y is : 5 The bugle is : 0\n"
    "After moving...\n"
    "The total points num is: 1\n"
    "The X is : 0 The Y is : 0 The bugle is : 0\n"
    "The X is : 0 The Y is : -5 The bugle is : 0\n"
    "The X is : -10 The Y is : -5 The bugle is : 0\n"
    "The total length is 15\n";

// Reversed, the arc runs from (4, 0) to (0, 0) clockwise; moved by −(4, 3). Length: 3, plus
// the arc of chord 4 and bulge 0.5 (radius 2.5, angle 4 atan 0.5): 7.636476; the closing
// segment is not measured.
const char kThirdReport[] =
    "The polyline 3 is: ,the color is: 6\n"
    "Before moving...\n"
    "The total points num is: 1\n"
    "The X is : 0 The Y is : 0 The bugle is : 0.5\n"
    "The X is : 4 The Y is : 0 The bugle is : 0\n"
    "The X is : 4 The Y is : 3 The bugle is : 0\n"
    "After moving...\n"
    "The total points num is: 1\n"
    "The X is : 0 The Y is : 0 The bugle is : 0\n"
    "The X is : 0 The Y is : -3 The bugle is : -0.5\n"
    "The X is : -4 The Y is : -3 The bugle is : 0\n"
    "The total length is 7.63648\n";

TEST(ReadPolyLine, ReportsEveryPolylineAndDrawsTheLastMagentaOneReversedAndMoved) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        WriteFile("in.dxf", ThreePolylineFile());
        const RoutineOutput run = RunOn("in.dxf");
        EXPECT_EQ(run.out, Opening("in.dxf") + "The polyline 1 is: ,the color is: 1\n" + kSecondReport +
                               kThirdReport + "多段线出图完毕...\n");
        EXPECT_EQ(run.err, "Do not Find\n");
        // The polyline on a layer the file lacks was left out: the file was not read clean.
        EXPECT_EQ(run.outcome, DrawingOutcome::kWrittenWithProblems);

        const test::DxfFile drawing = test::ReadDxf(dir / kOutput);
        EXPECT_TRUE(drawing.endsWithEof);
        test::ExpectOnlyFiniteNumbers(drawing);
        const std::vector<test::Record> entities = drawing.Entities();
        ASSERT_EQ(entities.size(), 1u);
        const test::Record& polyline = entities[0];
        EXPECT_EQ(polyline.type, "LWPOLYLINE");
        EXPECT_EQ(polyline.Value(8), "中心线");
        EXPECT_EQ(polyline.Int(70), 0);  // written open
        ASSERT_EQ(polyline.Int(90), 3);
        const double expected[3][2] = {{0, 0}, {0, -3}, {-4, -3}};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(polyline.Real(10, i), expected[i][0]) << i;
            EXPECT_DOUBLE_EQ(polyline.Real(20, i), expected[i][1]) << i;
        }
        ASSERT_EQ(polyline.Count(42), 1u);  // only the arc's vertex carries a bulge
        EXPECT_DOUBLE_EQ(polyline.Real(42), -0.5);
        EXPECT_TRUE(test::AuditedWithoutErrors(dir / kOutput));
    });
}

// A text longer than the library's reader takes in one line (1023 bytes with the line feed) on
// its own line, as ezdxf writes it, before a magenta polyline: the polyline is taken.
TEST(ReadPolyLine, ATextLongerThanTheReaderTakesInOneLineLeavesThePolylineAfterItToBeTaken) {
    const std::string longText(1100, 't');
    const struct {
        const char* name;
        std::function<void(const fs::path& file)> write;
    } cases[] = {
        {"written group by group",
         [&](const fs::path& file) {
             WriteFile(file.string(),
                       InputFile("", DxfGroups({{0, "TEXT"}, {8, "M"}, {10, "1"}, {20, "2"}, {40, "3"}, {1, longText}}) +
                                         LwPolyline("M", std::nullopt, {{0, 0}, {10, 0}, {10, 5}})));
         }},
        {"written by ezdxf",
         [&](const fs::path& file) {
             const char script[] = R"(import sys
import ezdxf
doc = ezdxf.new("R2000")
doc.layers.add("M", color=6)
model = doc.modelspace()
model.add_text("t" * 1100, dxfattribs={"layer": "M"})
model.add_lwpolyline([(0, 0), (10, 0), (10, 5)], dxfattribs={"layer": "M"})
doc.saveas(sys.argv[1])
)";
             const test::ProcessResult run = test::RunProgram(BRIDGEDRAW_PYTHON3, {"-c", script, file.string()});
             ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
         }},
    };
    std::string report = kSecondReport;
    report.replace(0, report.find('\n'), "The polyline 1 is: ,the color is: 6");
    for (const auto& c : cases) {
        test::RunInTempDir([&](const fs::path& dir) {
            test::InstallFixtureConfiguration();
            c.write(dir / "in.dxf");
            std::ifstream written(dir / "in.dxf");
            bool longLine = false;
            for (std::string line; std::getline(written, line);) longLine = longLine || line == longText;
            ASSERT_TRUE(longLine) << c.name;  // the text is one line of the file

            const RoutineOutput run = RunOn("in.dxf");
            EXPECT_EQ(run.out, Opening("in.dxf") + report + "多段线出图完毕...\n") << c.name;
            EXPECT_EQ(run.err, "") << c.name;
            EXPECT_EQ(run.outcome, DrawingOutcome::kWrittenWhole) << c.name;
            const std::vector<test::Record> entities = test::ReadDxf(dir / kOutput).Entities();
            ASSERT_EQ(entities.size(), 1u) << c.name;
            EXPECT_EQ(entities[0].type, "LWPOLYLINE") << c.name;
            ASSERT_EQ(entities[0].Int(90), 3) << c.name;
            EXPECT_DOUBLE_EQ(entities[0].Real(10, 2), -10.0) << c.name;
            EXPECT_DOUBLE_EQ(entities[0].Real(20, 2), -5.0) << c.name;
            EXPECT_TRUE(test::AuditedWithoutErrors(dir / kOutput)) << c.name;
        });
    }
}

const char kNoPolylineNote[] = "No polyline of colour 6 was taken: Polyline.dxf holds no polyline.\n";

TEST(ReadPolyLine, WithoutAMagentaPolylineToMoveTheDrawingHoldsNoPolyline) {
    const struct {
        const char* name;
        std::optional<std::string> file;  // none: not written
        std::string listing;              // the listing lines and reports on standard output
        std::string err;
        size_t polylines;  // in the drawing
    } cases[] = {
        {"missing file", std::nullopt, "", "in.dxf could not be opened.\n" + std::string(kNoPolylineNote), 0},
        {"no magenta polyline", InputFile("", LwPolyline("A", std::nullopt, {{1, 1}, {2, 2}})),
         "The polyline 1 is: ,the color is: 3\n", kNoPolylineNote, 0},
        {"magenta polyline without vertices", InputFile("", LwPolyline("M", std::nullopt, {})),
         "The polyline 1 is: ,the color is: 6\n",
         "The polyline 1 has no vertices and is not taken.\n" + std::string(kNoPolylineNote), 0},
        // The earlier magenta polyline stays the one drawn.
        {"magenta polyline without vertices after one with",
         InputFile("", LwPolyline("A", 1, {{1, 1}, {2, 2}}) + LwPolyline("M", std::nullopt, {{0, 0}, {10, 0}, {10, 5}}) +
                           LwPolyline("M", std::nullopt, {})),
         "The polyline 1 is: ,the color is: 1\n" + std::string(kSecondReport) +
             "The polyline 3 is: ,the color is: 6\n",
         "The polyline 3 has no vertices and is not taken.\n", 1},
    };
    for (const auto& c : cases) {
        test::RunInTempDir([&](const fs::path& dir) {
            test::InstallFixtureConfiguration();
            if (c.file) WriteFile("in.dxf", *c.file);
            const RoutineOutput run = RunOn("in.dxf");
            EXPECT_EQ(run.out, Opening("in.dxf") + c.listing + "多段线出图完毕...\n") << c.name;
            EXPECT_EQ(run.err, c.err) << c.name;
            // Written, but the file was not read or gave less than it holds.
            EXPECT_EQ(run.outcome, DrawingOutcome::kWrittenWithProblems) << c.name;
            const test::DxfFile drawing = test::ReadDxf(dir / kOutput);
            EXPECT_TRUE(drawing.endsWithEof) << c.name;
            EXPECT_EQ(drawing.Entities().size(), c.polylines) << c.name;
            EXPECT_EQ(drawing.Entities("LWPOLYLINE").size(), c.polylines) << c.name;
        });
    }
}

TEST(ReadPolyLine, AFolderGivenAsTheFileToReadIsAFileThatCannotBeOpened) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        fs::create_directory(dir / "in.dxf");
        // In a child with an alarm clock, so that a read that never ends fails the test.
        const test::ChildOutput child = test::RunInChild([] {
            alarm(30);
            ReadPolyLine("in.dxf");
        });
        ASSERT_TRUE(child.exitedCleanly) << child.out << child.err;
        EXPECT_EQ(child.out, Opening("in.dxf") + u8"多段线出图完毕...\n");
        EXPECT_EQ(child.err, "in.dxf could not be opened.\n" + std::string(kNoPolylineNote));
        const test::DxfFile drawing = test::ReadDxf(dir / kOutput);
        EXPECT_TRUE(drawing.endsWithEof);
        EXPECT_TRUE(drawing.Entities().empty());
    });
}

// A polyline taken but refused by the writer (moved, a coordinate beyond what a drawing holds)
// is not reported as drawn: the refusal, a drawing without it, no completion line.
TEST(ReadPolyLine, APolylineTheWriterRefusesIsNotReportedAsDrawn) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        WriteFile("in.dxf", InputFile("", LwPolyline("M", std::nullopt, {{0, 0}, {1e300, 0}})));
        const RoutineOutput run = RunOn("in.dxf");
        EXPECT_NE(run.out.find("After moving..."), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("多段线出图完毕"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "polyline not written: a value is not finite or too large\n");
        EXPECT_EQ(run.outcome, DrawingOutcome::kNotWritten);
        const test::DxfFile drawing = test::ReadDxf(dir / kOutput);
        EXPECT_TRUE(drawing.endsWithEof);
        EXPECT_TRUE(drawing.Entities().empty());
    });
}

TEST(ReadPolyLine, ADrawingThatCannotBeWrittenIsNotReportedAsDone) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        const std::string input = ThreePolylineFile();
        WriteFile("in.dxf", input);
        const test::ChildOutput run = test::RunInChild([&input] {
            // Less room than the drawing's frame needs.
            test::LimitFileSize(input.size());
            RunReadPolyLine("in.dxf");
        });
        EXPECT_FALSE(fs::exists(dir / kOutput));
        EXPECT_NE(run.out.find(kThirdReport), std::string::npos);
        EXPECT_EQ(run.out.find("多段线出图完毕"), std::string::npos) << run.out;
        EXPECT_NE(run.err.find("写入失败"), std::string::npos) << run.err;
    });
}

// The drawing of ThreePolylineFile: its third polyline, reversed and moved (kThirdReport).
void ExpectThirdPolylineDrawn(const fs::path& drawingFile) {
    const std::vector<test::Record> entities = test::ReadDxf(drawingFile).Entities();
    ASSERT_EQ(entities.size(), 1u);
    ASSERT_EQ(entities[0].type, "LWPOLYLINE");
    ASSERT_EQ(entities[0].Int(90), 3);
    EXPECT_DOUBLE_EQ(entities[0].Real(10, 2), -4.0);
    EXPECT_DOUBLE_EQ(entities[0].Real(20, 2), -3.0);
}

// The file read is handed to the library's reader from memory: no memory file, no /proc path.
TEST(ReadPolyLine, TakesTheMagentaPolylineWhereNoMemoryFileCanBeMade) {
    if (!test::SyscallFaultsAvailable()) GTEST_SKIP() << "strace cannot inject faults here";
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        WriteFile("in.dxf", ThreePolylineFile());
        const test::FaultedCommand command = test::WithSyscallFaults(
            {{"memfd_create", 1, "ENOSYS", ""}}, BRIDGEDRAW_PYTHON3,
            {"-c", "import ctypes, sys; ctypes.CDLL(sys.argv[1]).ReadPolyLine(b'in.dxf')", BRIDGEDRAW_SHARED_LIB});
        const test::ProcessResult run =
            test::RunProgram(command.program, command.arguments, test::LibraryHostEnvironment());
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.err, "Do not Find\n");
        EXPECT_NE(run.out.find(kThirdReport), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(u8"多段线出图完毕...\n"), std::string::npos) << run.out;
        ExpectThirdPolylineDrawn(dir / kOutput);
    });
}

TEST(ReadPolyLine, TakesTheMagentaPolylineWithoutProc) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        WriteFile("in.dxf", ThreePolylineFile());
        constexpr char kNoNamespace[] = "no mount namespace\n";
        const test::ChildOutput child = test::RunInChild([&] {
            // An empty file system over /proc, in a mount namespace of this child alone (root only).
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("none", "/proc", "tmpfs", 0, "size=64k") != 0) {
                std::cout << kNoNamespace << std::flush;
                return;
            }
            alarm(30);
            const bool procShown = access("/proc/self/fd", F_OK) == 0;
            ReadPolyLine("in.dxf");
            umount2("/proc", MNT_DETACH);  // the sanitizers read /proc on the way out
            if (procShown) std::cerr << "/proc still shown\n";
        });
        if (child.out == kNoNamespace) GTEST_SKIP() << "no mount namespace may be made here";
        ASSERT_TRUE(child.exitedCleanly) << child.out << child.err;
        EXPECT_EQ(child.err, "Do not Find\n");
        EXPECT_NE(child.out.find(kThirdReport), std::string::npos) << child.out;
        ExpectThirdPolylineDrawn(dir / kOutput);
    });
}

TEST(ReadPolyLine, ExportedRoutineReportsThroughTheConsoleLayer) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        WriteFile("in.dxf", ThreePolylineFile());
        const test::ChildOutput child = test::RunInChild([] {
            ReadPolyLine(nullptr);  // no name: nothing to read, the drawing is still written
            ReadPolyLine("in.dxf");
        });
        EXPECT_TRUE(child.exitedCleanly);
        const std::string& output = child.out;
        const std::string done = u8"多段线出图完毕...\n";
        EXPECT_EQ(output.find(Opening("") + done), 0u) << output;
        ASSERT_GE(output.size(), done.size());
        EXPECT_EQ(output.substr(output.size() - done.size()), done) << output;
        EXPECT_NE(output.find(kThirdReport), std::string::npos) << output;
        EXPECT_EQ(test::ReadDxf(dir / kOutput).Entities("LWPOLYLINE").size(), 1u);
    });
}

}  // namespace
}  // namespace bridge
