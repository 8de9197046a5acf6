// An output written whole is flushed to the disk, named and renamed over its target. When one of
// those steps fails, the run says which and gives the system's reason, for the workbook as for
// the drawing, and the previous file stays as it was.
#include "drawing/configuration.h"
#include "drawings/arch/draw_arch_axis.h"
#include "platform/files.h"
#include "support/dxf_reader.h"
#include "support/file_faults.h"
#include "support/fixture_configuration.h"
#include "support/subprocess.h"
#include "support/syscall_faults.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

bool HasLine(const std::string& text, const std::string& line) {
    std::istringstream lines(text);
    for (std::string each; std::getline(lines, each);) {
        if (each == line) return true;
    }
    return false;
}

void Replace(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A run commits the workbook first (while the drawing is built), then the drawing: the first
// fsync, linkat and rename are the workbook's, the second ones the drawing's.
TEST(CommitFailures, AreReportedWithTheSystemsReasonAndLeaveThePreviousFiles) {
    if (!test::SyscallFaultsAvailable()) GTEST_SKIP() << "strace cannot inject faults here";
    test::RunInTempDir([](const fs::path& dir) {
        test::WriteFile(kConfigurationFileName, test::FixtureConfigurationText());
        test::WriteFile(kArchParameterFileName,
                        "mode\n1\nspan\n6000\nrise\n1200\nm\n2.24\nd\n120\n-\n0\nstep\n500\n-\n0\n-\n0\n");
        const std::vector<std::string> environment = {"LC_ALL=C.UTF-8"};
        ASSERT_EQ(test::RunProgram(BRIDGEDRAW_EXE, {}, environment).exitStatus, 0);
        const fs::path drawing = dir / "Drawing" / u8"拱轴线.dxf";
        const fs::path workbook = dir / "Doc" / u8"拱轴线坐标表.xlsx";
        const std::string previousDrawing = "the previous drawing";
        const std::string previousWorkbook = "the previous workbook";

        const struct {
            test::SyscallFault fault;
            bool onTheWorkbook;   // else on the drawing
            const char* message;  // a line of standard output (workbook) or standard error (drawing)
        } cases[] = {
            {{"fsync", 1, "EIO", ""}, true, u8"写入失败：工作簿文件不完整（Input/output error）"},
            {{"fsync", 1, "ENOSPC", ""}, true, u8"写入失败：工作簿文件不完整（No space left on device）"},
            {{"linkat", 1, "ENOSPC", ""}, true, u8"无法替换文件: Doc/拱轴线坐标表.xlsx（No space left on device）"},
            {{"rename", 1, "EIO", ""}, true, u8"无法替换文件: Doc/拱轴线坐标表.xlsx（Input/output error）"},
            {{"fsync", 2, "ENOSPC", ""}, false, u8"写入失败：图形文件不完整（No space left on device）"},
            {{"linkat", 2, "ENOSPC", ""}, false, u8"无法替换文件: Drawing/拱轴线.dxf（No space left on device）"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.fault.error + " at " + c.fault.syscall + " " + std::to_string(c.fault.when));
            Replace(drawing, previousDrawing);
            Replace(workbook, previousWorkbook);
            const test::FaultedCommand faulted = test::WithSyscallFaults({c.fault}, BRIDGEDRAW_EXE);
            const test::ProcessResult run = test::RunProgram(faulted.program, faulted.arguments, environment);
            EXPECT_EQ(run.exitStatus, 1);
            const std::string& stream = c.onTheWorkbook ? run.out : run.err;
            EXPECT_TRUE(HasLine(stream, c.message)) << stream;
            // That line is kept for a book that cannot be created at all.
            EXPECT_EQ(run.out.find("Error creating output xlsx file"), std::string::npos) << run.out;
            // The workbook's failure leaves the banner without its claim; the drawing's, no banner.
            EXPECT_EQ(run.out.find(u8"坐标工作簿见 Doc 文件夹"), std::string::npos) << run.out;
            EXPECT_EQ(run.out.find(u8"拱轴线出图完毕") != std::string::npos, c.onTheWorkbook) << run.out;
            EXPECT_EQ(test::ReadFileBytes(c.onTheWorkbook ? workbook : drawing),
                      c.onTheWorkbook ? previousWorkbook : previousDrawing);
            EXPECT_EQ(test::FolderEntries(dir / "Doc"), std::vector<fs::path>{workbook});
            EXPECT_EQ(test::FolderEntries(dir / "Drawing"), std::vector<fs::path>{drawing});
        }
    });
}

}  // namespace
}  // namespace bridge
