#include "drawings/arch/draw_arch_axis.h"

#include "bridgedraw.h"
#include "drawing/configuration.h"
#include "drawing/document.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "support/capture_stream.h"
#include "support/child_process.h"
#include "support/dxf_reader.h"
#include "support/ezdxf_audit.h"
#include "support/file_faults.h"
#include "support/fixture_configuration.h"
#include "support/output_files.h"
#include "support/subprocess.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"
#include "support/workbook_dump.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

// The worked arch as a parameter file: labels on odd lines, values on even ones.
std::string ParameterFile(const std::string& m = "2.24", const std::string& step = "500") {
    return "mode (1: L and f, 0: L0 and f0)\n1\nspan L (cm)\n6000\nrise f (cm)\n1200\n"
           "axis coefficient m\n" + m + "\nrib depth d (cm)\n120\nunused\n0\nsection step (cm)\n" +
           step + "\nunused\n0\nunused\n0\n";
}

using test::WriteFile;

const fs::path kDrawing = fs::path("Drawing") / u8"拱轴线.dxf";
const fs::path kWorkbook = fs::path("Doc") / u8"拱轴线坐标表.xlsx";

TEST(ArchAxisProgram, DrawsTheSheetAndTheWorkbookEndToEnd) {
    test::RunInTempDir([](const fs::path& dir) {
        WriteFile(kConfigurationFileName, test::FixtureConfigurationText());
        WriteFile(kArchParameterFileName, ParameterFile());
        const test::ProcessResult run = test::RunProgram(BRIDGEDRAW_EXE, {}, {"LC_ALL=C.UTF-8"});
        ASSERT_EQ(run.exitStatus, 0) << run.err;

        // Standard output comes through the converting buffer as UTF-8: the completion line, an
        // empty line and the framed banner; nothing else.
        const std::string rule(61, '*');
        const std::string done = u8"拱轴线出图完毕...\n\n" + rule + "\n";
        ASSERT_EQ(run.out.substr(0, done.size()), done) << run.out;
        const std::string banner = run.out.substr(done.size());
        ASSERT_GE(banner.size(), rule.size() + 1);
        EXPECT_EQ(banner.substr(banner.size() - rule.size() - 1), rule + "\n");
        EXPECT_EQ(std::count(banner.begin(), banner.end(), '\n'), 4);
        // Three text lines between the rules: the program's name first, then what it made.
        std::vector<std::string> textLines;
        for (size_t start = 0, end; (end = banner.find('\n', start)) != std::string::npos; start = end + 1) {
            textLines.push_back(banner.substr(start, end - start));
        }
        ASSERT_EQ(textLines.size(), 4u);
        EXPECT_NE(textLines[0].find("bridgedraw"), std::string::npos) << textLines[0];
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NE(textLines[i].find_first_not_of(' '), std::string::npos) << "line " << i;
        }
        EXPECT_EQ(run.err, "");

        const test::DxfFile drawing = test::ReadDxf(dir / kDrawing);
        EXPECT_TRUE(drawing.endsWithEof);
        test::ExpectOnlyFiniteNumbers(drawing);
        const std::vector<test::Record> entities = drawing.Entities();
        ASSERT_FALSE(entities.empty());
        // The coordinate table comes first, once: its title is the first entity, and the notes
        // follow the table.
        EXPECT_EQ(entities.front().type, "TEXT");
        EXPECT_EQ(entities.front().Value(1), "1/2主拱圈坐标表");
        EXPECT_EQ(drawing.Entities("MTEXT").size(), 1u);
        EXPECT_EQ(drawing.Entities("DIMENSION").size(), 7u);
        EXPECT_EQ(drawing.Entities("LWPOLYLINE").size(), 3u);  // table outline, axis, outline
        // The view title closes the sheet: its text, scale text and two underlines.
        ASSERT_GE(entities.size(), 4u);
        EXPECT_EQ(entities[entities.size() - 4].Value(1), "1/2拱轴线坐标图");
        EXPECT_TRUE(test::AuditedWithoutErrors(dir / kDrawing));

        const test::WorkbookDump book = test::ReadWorkbook(dir / kWorkbook);
        ASSERT_EQ(book.error, "");
        EXPECT_EQ(book.sheets, std::vector<std::string>{u8"拱轴线数据"});
        EXPECT_EQ(book.cells.at("A1").text, u8"截面号");
        EXPECT_EQ(book.cells.at("A4").text, u8"φ(度)");
        EXPECT_DOUBLE_EQ(book.cells.at("B2").value, 3000.0);
        EXPECT_DOUBLE_EQ(book.cells.at("B4").value, 43.1);
        EXPECT_DOUBLE_EQ(book.cells.at("H6").value, 60.0);
        EXPECT_DOUBLE_EQ(book.rowHeights.at(1), 20.0);
        EXPECT_DOUBLE_EQ(book.rowHeights.at(6), 16.0);
    });
}

// A drawing with nothing but the frame: what a refused parameter file leaves.
void ExpectFrameOnlyDrawing(const fs::path& dir) {
    const test::DxfFile drawing = test::ReadDxf(dir / kDrawing);
    EXPECT_TRUE(drawing.endsWithEof);
    EXPECT_TRUE(drawing.Entities().empty());
    EXPECT_FALSE(fs::exists(dir / kWorkbook));
}

TEST(ArchAxisProgram, RefusedParametersLeaveAFrameOnlyDrawing) {
    const struct {
        const char* name;
        bool writeFile;
        std::string parameters;
        std::string messagePart;  // GBK
    } cases[] = {
        {"missing file", false, "", "基本数据.tcl"},
        {"short file", true, "mode\n1\nspan\n6000\n", "基本数据.tcl"},
        {"m not above 1", true, ParameterFile("1"), "须大于1"},
        {"step zero", true, ParameterFile("2.24", "0"), "须大于0"},
        {"step of half the span", true, ParameterFile("2.24", "3000"), "3000"},
        {"over-long line", true,
         "mode\n1\nspan\n6000\n" + std::string(64, 'x') + "\n1200\n", "第5行超过63字节"},
        {"more than 10000 sections", true, ParameterFile("2.24", "0.2999"), "截面数超过10000"},
        // Net values of a rib far deeper than the arch is long: the springing angle creeps.
        {"net iteration does not settle", true,
         "mode\n0\nL0\n10\nf0\n0.1\nm\n1.01\nd\n100000\n-\n0\nstep\n1\n-\n0\n-\n0\n",
         "仍未收敛"},
    };
    for (const auto& c : cases) {
        test::RunInTempDir([&](const fs::path& dir) {
            test::InstallFixtureConfiguration();
            if (c.writeFile) WriteFile(kArchParameterFileName, c.parameters);
            test::CaptureStream out(std::cout);
            RunArchAxisDrawing(kArchDrawingFileName);
            EXPECT_NE(out.Text().find(c.messagePart), std::string::npos) << c.name << ": " << out.Text();
            EXPECT_EQ(out.Text().find("拱轴线出图完毕"), std::string::npos) << c.name;
            ExpectFrameOnlyDrawing(dir);
        });
    }
}

// A refused parameter file leaves the workbook of an earlier run in Doc/ beside the frame-only
// drawing, as it was: the refusal says that this run wrote none, and that the one there is not
// this run's.
TEST(ArchAxisProgram, TheRefusalSaysThatNoWorkbookWasWrittenAndWhoseTheOneThereIs) {
    for (const bool earlierBook : {false, true}) {
        SCOPED_TRACE(earlierBook ? "a book of an earlier run" : "no book");
        test::RunInTempDir([&](const fs::path& dir) {
            test::InstallFixtureConfiguration();
            if (earlierBook) {
                WriteFile(kArchParameterFileName, ParameterFile());
                test::CaptureStream out(std::cout);
                ASSERT_EQ(RunArchAxisDrawing(kArchDrawingFileName), DrawingOutcome::kWrittenWhole);
            }
            const std::string book = earlierBook ? test::ReadFileBytes(dir / kWorkbook) : "";
            WriteFile(kArchParameterFileName, ParameterFile("1"));
            test::CaptureStream out(std::cout);
            EXPECT_EQ(RunArchAxisDrawing(kArchDrawingFileName), DrawingOutcome::kNotWritten);
            EXPECT_EQ(out.Text(), std::string("参数错误：拱轴系数m = 1，须大于1。\n") +
                                      (earlierBook ? "未写坐标工作簿：Doc/拱轴线坐标表.xlsx 是此前运行所写。\n"
                                                   : "未写坐标工作簿。\n"));
            const test::DxfFile drawing = test::ReadDxf(dir / kDrawing);
            EXPECT_TRUE(drawing.Entities().empty());
            if (earlierBook) {
                EXPECT_EQ(test::ReadFileBytes(dir / kWorkbook), book);
            }
        });
    }
}

// A parameter file that is not a regular file is one that cannot be opened: a FIFO without a
// writer would block the run for ever, a device of endless bytes would be read until memory
// runs out. The run ends at once with the message of a file that cannot be opened, saying why,
// and a frame-only drawing, leaving no temporary file.
TEST(ArchAxisProgram, ParameterFileThatIsNotARegularFileIsNotRead) {
    const struct {
        const char* name;
        void (*make)(const fs::path& file);
    } cases[] = {
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::RunInTempDir([&](const fs::path& dir) {
            test::InstallFixtureConfiguration();
            c.make(dir / platform::PathFromGbk(kArchParameterFileName));
            const test::ChildOutput child = test::RunInChild([] {
                alarm(30);  // a run that blocks or reads without end is killed, and fails here
                RunArchAxisDrawing(kArchDrawingFileName);
            });
            EXPECT_TRUE(child.exitedCleanly);
            // GBK: no console layer here
            EXPECT_EQ(child.out, "无法打开参数文件“基本数据.tcl”（不是普通文件）。\n未写坐标工作簿。\n");
            ExpectFrameOnlyDrawing(dir);
            EXPECT_EQ(test::FolderEntries(dir / "Drawing"), std::vector<fs::path>{dir / kDrawing});
        });
    }
}

// The parameter file is read no further than its ninth value: a long tail after it, 64 MB of
// empty lines, leaves the drawing, the workbook and the console as without it. Read as values,
// the tail would take 256 MB (32 M value lines of 8 bytes each), so the run is limited to half
// that; not under AddressSanitizer, whose shadow memory needs far more address space.
TEST(ArchAxisProgram, ParameterFileIsReadNoFurtherThanItsNinthValue) {
    test::RunInTempDir([](const fs::path& root) {
        const std::string shortLines(1u << 20, '\n');
        test::ProcessResult runs[2];
        std::map<std::string, std::string> outputs[2];
        for (int tail = 0; tail < 2; ++tail) {
            const fs::path dir = root / (tail ? "tail" : "plain");
            fs::create_directory(dir);
            std::ofstream(dir / platform::PathFromGbk(kConfigurationFileName), std::ios::binary)
                << test::FixtureConfigurationText();
            std::ofstream parameters(dir / platform::PathFromGbk(kArchParameterFileName), std::ios::binary);
            parameters << ParameterFile();
            for (int megabyte = 0; tail && megabyte < 64; ++megabyte) parameters << shortLines;
            parameters.close();
#ifdef BRIDGEDRAW_SANITIZED
            const std::string limit;
#else
            const std::string limit = "ulimit -v 131072 && ";
#endif
            runs[tail] = test::RunProgram("/bin/sh", {"-c", "cd \"$0\" && " + limit + "exec \"$1\"",
                                                      dir.string(), BRIDGEDRAW_EXE},
                                          {"LC_ALL=C.UTF-8"});
            outputs[tail] = test::FilesIn(dir / "Drawing");
            outputs[tail].merge(test::FilesIn(dir / "Doc"));
        }
        EXPECT_EQ(runs[1].exitStatus, 0) << runs[1].err;
        EXPECT_EQ(runs[1].out, runs[0].out);
        EXPECT_EQ(runs[1].err, runs[0].err);
        ASSERT_EQ(outputs[0].count(u8"拱轴线.dxf"), 1u);
        ASSERT_EQ(outputs[0].count(u8"拱轴线坐标表.xlsx:xl/worksheets/sheet1.xml"), 1u);
        EXPECT_EQ(test::DifferingFiles(outputs[0], outputs[1]), std::vector<std::string>{});
    });
}

// A workbook that cannot be saved (a file stands where the folder "Doc" should be) is reported
// on standard output before the completion line, and the banner no longer points at it; the
// drawing is the same as without the error.
TEST(ArchAxisProgram, WorkbookSaveErrorLeavesTheDrawingComplete) {
    test::InstallFixtureConfiguration();
    std::string drawings[2];
    std::string outputs[2];
    for (int blocked = 0; blocked < 2; ++blocked) {
        test::RunInTempDir([&](const fs::path& dir) {
            WriteFile(kArchParameterFileName, ParameterFile());
            if (blocked) std::ofstream(dir / "Doc") << "a file where the folder should be";
            test::CaptureStream out(std::cout);
            RunArchAxisDrawing(kArchDrawingFileName);
            outputs[blocked] = out.Text();
            drawings[blocked] = test::ReadFileBytes(dir / kDrawing);
            EXPECT_EQ(fs::exists(dir / kWorkbook), !blocked);
        });
    }
    const size_t error = outputs[1].find("Error creating output xlsx file");
    ASSERT_NE(error, std::string::npos) << outputs[1];
    EXPECT_EQ(outputs[1].rfind('\n', error), std::string::npos);  // the first line
    const size_t done = outputs[1].find("拱轴线出图完毕...");
    ASSERT_NE(done, std::string::npos) << outputs[1];
    EXPECT_EQ(outputs[1].find('\n', error) + 1, done);
    const std::string workbookClaim = "，坐标工作簿见 Doc 文件夹";
    std::string withoutClaim = outputs[0];
    const size_t claim = withoutClaim.find(workbookClaim);
    ASSERT_NE(claim, std::string::npos) << outputs[0];
    withoutClaim.erase(claim, workbookClaim.size());
    EXPECT_EQ(outputs[1].substr(done), withoutClaim);
    EXPECT_NE(withoutClaim.find("  图纸见 Drawing 文件夹\n"), std::string::npos) << withoutClaim;

    const test::DxfFile drawing = test::ParseDxf(drawings[1]);
    EXPECT_TRUE(drawing.endsWithEof);
    EXPECT_EQ(drawing.Entities("LWPOLYLINE").size(), 3u);
    EXPECT_TRUE(drawings[1] == drawings[0]) << "sizes " << drawings[1].size() << " and " << drawings[0].size();
}

// A drawing that cannot be written whole (files capped at a size the workbook fits in, the
// drawing not) is not reported as done: no completion line, no banner, the previous drawing
// stays; the workbook, written whole, is there.
TEST(ArchAxisProgram, DrawingWriteErrorIsNotReportedAsDone) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        WriteFile(kArchParameterFileName, ParameterFile());
        fs::create_directory(dir / "Drawing");
        std::ofstream(dir / kDrawing) << "previous";
        const test::ChildOutput child = test::RunInChild([] {
            test::LimitFileSize(12000);
            RunArchAxisDrawing(kArchDrawingFileName);
        });
        EXPECT_TRUE(child.exitedCleanly);
        EXPECT_EQ(child.out, "") << child.out;
        EXPECT_EQ(child.err, "写入失败：图形文件不完整（File too large）\n");
        EXPECT_EQ(test::ReadFileBytes(dir / kDrawing), "previous");
        EXPECT_EQ(test::ReadWorkbook(dir / kWorkbook).error, "");
    });
}

// The workbook library zips its parts from temporary files whose writes it does not check. With
// files capped at sizes between that of the zipped book of 61 sections and that of its sheet's
// XML, the sheet's part is cut short. Every cap leaves the previous book of 7 sections as it was,
// with the failure reported on standard output, or replaces it by a whole book, and leaves no
// temporary file in "Doc".
TEST(ArchAxisProgram, WorkbookWithAPartCutShortDoesNotReplaceThePreviousOne) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        WriteFile(kArchParameterFileName, ParameterFile());
        {
            test::CaptureStream out(std::cout);
            ASSERT_EQ(RunArchAxisDrawing(kArchDrawingFileName), DrawingOutcome::kWrittenWhole);
        }
        const std::string previous = test::ReadFileBytes(dir / kWorkbook);
        WriteFile(kArchParameterFileName, ParameterFile("2.24", "50"));
        int cutParts = 0;
        for (std::size_t cap = 6000; cap <= 16000; cap += 2000) {
            SCOPED_TRACE(cap);
            const test::ChildOutput child = test::RunInChild([cap] {
                test::LimitFileSize(cap);
                RunArchAxisDrawing(kArchDrawingFileName);
            });
            EXPECT_TRUE(child.exitedCleanly);
            EXPECT_EQ(test::FolderEntries(dir / "Doc"), std::vector<fs::path>{dir / kWorkbook});
            if (test::ReadFileBytes(dir / kWorkbook) == previous) {
                // The smallest caps cut the zipped book itself, which the library reports.
                EXPECT_NE(child.out.find("xlsx file"), std::string::npos) << child.out;
                if (child.out.find("Error writing the xlsx file: part 'xl/worksheets/sheet1.xml' is "
                                   "incomplete.") != std::string::npos) {
                    ++cutParts;
                }
            } else {
                const test::WorkbookDump book = test::ReadWorkbook(dir / kWorkbook);
                ASSERT_EQ(book.error, "");
                EXPECT_DOUBLE_EQ(book.cells.at("BJ1").value, 60.0);  // section 60, the crown
            }
        }
        EXPECT_GT(cutParts, 0);
    });
}

// The console program's exit status tells a script whether the drawing and the workbook were
// both made whole from a configuration that was read, every setting of it.
TEST(ArchAxisProgram, ExitStatusIsZeroOnlyWhenEverythingWasWrittenWhole) {
    const std::string fixture = test::FixtureConfigurationText();
    const std::string example = test::ReadFileBytes(platform::PathFromGbk(
        std::string(BRIDGEDRAW_SOURCE_DIR) + "/example/" + kConfigurationFileName));
    ASSERT_FALSE(example.empty());
    const struct {
        const char* name;
        std::string configuration;  // empty: no file
        std::string parameters;
        const char* blocker;  // a folder made in the way of an output
        int exitStatus;
    } cases[] = {
        {"everything written", fixture, ParameterFile(), "", 0},
        {"the example configuration", example, ParameterFile(), "", 0},
        {"configuration missing", "", ParameterFile(), "", 1},
        {"a setting not a number",
         test::FixtureConfigurationWithLine("出图比例设置", "一般构造(断面)", "一般构造(断面)=50 ; 断面图比例"),
         ParameterFile(), "", 1},
        {"a setting missing", test::FixtureConfigurationWithLine("图层颜色设置", "文字", ""),
         ParameterFile(), "", 1},
        {"parameters refused", fixture, ParameterFile("1"), "", 1},
        {"workbook not written", fixture, ParameterFile(), u8"Doc/拱轴线坐标表.xlsx", 1},
        {"drawing not written", fixture, ParameterFile(), u8"Drawing/拱轴线.dxf", 1},
    };
    for (const auto& c : cases) {
        test::RunInTempDir([&](const fs::path& dir) {
            if (!c.configuration.empty()) WriteFile(kConfigurationFileName, c.configuration);
            WriteFile(kArchParameterFileName, c.parameters);
            if (*c.blocker != '\0') fs::create_directories(dir / c.blocker);
            const test::ProcessResult run = test::RunProgram(BRIDGEDRAW_EXE, {}, {"LC_ALL=C.UTF-8"});
            EXPECT_EQ(run.exitStatus, c.exitStatus) << c.name << "\n" << run.out << run.err;
        });
    }
}

// Restores the default writer however the test ends.
struct ScopedDrawingWriter {
    explicit ScopedDrawingWriter(DrawingWriter writer) { SetDrawingWriter(writer); }
    ~ScopedDrawingWriter() { SetDrawingWriter(DrawingWriter::kSystem); }
};

// The writer changes how the file is written, not what: the whole sheet with a few hundred
// sections (every entity kind the routine writes) comes out the same byte for byte.
TEST(ArchAxisProgram, LibraryWriterGivesTheSameDrawing) {
    EXPECT_EQ(CurrentDrawingWriter(), DrawingWriter::kSystem);
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        WriteFile(kArchParameterFileName, ParameterFile("2.24", "7.5"));  // 3000 / 7.5 = 400 steps
        test::CaptureStream out(std::cout);
        std::string drawings[2];
        const DrawingWriter writers[2] = {DrawingWriter::kLibrary, DrawingWriter::kSystem};
        for (int i = 0; i < 2; ++i) {
            ScopedDrawingWriter chosen(writers[i]);
            RunArchAxisDrawing(kArchDrawingFileName);
            drawings[i] = test::ReadFileBytes(dir / kDrawing);
        }
        const test::DxfFile drawing = test::ParseDxf(drawings[1]);
        EXPECT_TRUE(drawing.endsWithEof);
        // Sections 0 to 400: the section lines alone are 400 LINEs.
        EXPECT_GT(drawing.Entities("LINE").size(), 400u);
        EXPECT_TRUE(drawings[0] == drawings[1])
            << "sizes " << drawings[0].size() << " and " << drawings[1].size();
    });
    EXPECT_EQ(CurrentDrawingWriter(), DrawingWriter::kSystem);
}

TEST(ArchAxisProgram, SharedLibraryExportsOnlyTheDrawingRoutines) {
    void* library = dlopen(BRIDGEDRAW_SHARED_LIB, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_NE(dlsym(library, "DrawArchAxis"), nullptr);
    dlclose(library);

    // The dynamic symbol table holds the built routines and nothing of the system's own code
    // or of the templates it instantiates.
    const std::string command = std::string("nm -D --defined-only ") + BRIDGEDRAW_SHARED_LIB;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> exported;
    char line[4096];
    while (fgets(line, sizeof line, pipe) != nullptr) {
        std::string entry(line);
        entry.erase(entry.find_last_not_of("\n") + 1);
        exported.push_back(entry.substr(entry.rfind(' ') + 1));
    }
    ASSERT_EQ(pclose(pipe), 0);
    EXPECT_EQ(exported, (std::vector<std::string>{"DrawArchAxis", "DrawSlabBridge", "DrawSteelBox",
                                                  "DrawTest", "DrawTest1", "LastDrawingOutcome",
                                                  "ReadPolyLine"}));
}

TEST(ArchAxisProgram, RefusesAPathAsFileName) {
    test::RunInTempDir([](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        WriteFile(kArchParameterFileName, ParameterFile());
        test::CaptureStream err(std::cerr);
        RunArchAxisDrawing("../escape.dxf");
        EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.dxf"));
        EXPECT_FALSE(fs::exists(dir / "Doc"));
        EXPECT_NE(err.Text().find("../escape.dxf"), std::string::npos);
    });
}

}  // namespace
}  // namespace bridge
