// A write that fails while the console program saves its workbook (a full disk) leaves either the
// whole new book or the previous one, never a book with cells missing.
#include "drawing/configuration.h"
#include "drawings/arch/draw_arch_axis.h"
#include "platform/files.h"
#include "support/dxf_reader.h"
#include "support/file_faults.h"
#include "support/fixture_configuration.h"
#include "support/subprocess.h"
#include "support/syscall_faults.h"
#include "support/temp_dir.h"
#include "support/workbook_dump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

// 6000 cm of span in steps of 25 cm: 121 sections, a sheet of 6 × 122 cells whose XML fills
// eight 4 KB buffers of the library's part file. The whole run makes 39 writes (the drawing goes
// out through writev), all but the last one, the console's, into the book.
const std::string kArch =
    "mode\n1\nspan L (cm)\n6000\nrise f (cm)\n1200\nm\n2.24\nd (cm)\n120\nunused\n0\n"
    "step (cm)\n25\nunused\n0\nunused\n0\n";
constexpr int kWritesSwept = 40;

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void ExpectSameCells(const test::WorkbookDump& book, const test::WorkbookDump& whole) {
    ASSERT_EQ(book.cells.size(), whole.cells.size());
    for (const auto& [reference, expected] : whole.cells) {
        const auto found = book.cells.find(reference);
        ASSERT_NE(found, book.cells.end()) << reference;
        const test::WorkbookCell& cell = found->second;
        EXPECT_EQ(cell.number, expected.number) << reference;
        EXPECT_EQ(cell.text, expected.text) << reference;
        EXPECT_EQ(cell.value, expected.value) << reference;
        EXPECT_EQ(cell.fontName, expected.fontName) << reference;
        EXPECT_EQ(cell.bold, expected.bold) << reference;
        EXPECT_EQ(cell.borders, expected.borders) << reference;
    }
}

// With ENOSPC at each write of the run in turn, the book is the whole new one and the program
// exits with 0, or the previous book stays byte for byte, the program exits with 1 and the
// banner does not point at the book. Where the failed write was one of a part file's, the part
// has a hole that may still parse (at the 13th write here the sheet loses 128 of its 732 cells
// and is whole XML): only the comparison of every cell catches that. The library's error lines on
// standard error name the book, not the file it was given.
TEST(WorkbookWriteFaults, EachFailedWriteLeavesTheWholeNewBookOrThePreviousOne) {
    if (!test::SyscallFaultsAvailable()) GTEST_SKIP() << "strace cannot inject faults here";
    test::RunInTempDir([](const fs::path& dir) {
        WriteFile(platform::PathFromGbk(kConfigurationFileName), test::FixtureConfigurationText());
        WriteFile(platform::PathFromGbk(kArchParameterFileName), kArch);
        fs::create_directory(dir / "tmp");
        const std::vector<std::string> environment = {"LC_ALL=C.UTF-8", "TMPDIR=" + (dir / "tmp").string()};
        ASSERT_EQ(test::RunProgram(BRIDGEDRAW_EXE, {}, environment).exitStatus, 0);
        const fs::path book = dir / "Doc" / u8"拱轴线坐标表.xlsx";
        const std::string previous = test::ReadFileBytes(book);
        const test::WorkbookDump whole = test::ReadWorkbook(book);
        ASSERT_EQ(whole.error, "");
        ASSERT_EQ(whole.cells.size(), 6u * 122u);

        int kept = 0;
        for (int n = 1; n <= kWritesSwept; ++n) {
            SCOPED_TRACE("ENOSPC at write " + std::to_string(n));
            WriteFile(book, previous);
            const test::FaultedCommand faulted = test::WithSyscallFaults({{"write", n, "ENOSPC", ""}}, BRIDGEDRAW_EXE);
            const test::ProcessResult run = test::RunProgram(faulted.program, faulted.arguments, environment);
            EXPECT_EQ(test::FolderEntries(dir / "Doc"), std::vector<fs::path>{book});
            EXPECT_EQ(run.err.find("/proc/"), std::string::npos) << run.err;
            if (run.exitStatus == 0) {
                const test::WorkbookDump saved = test::ReadWorkbook(book);
                ASSERT_EQ(saved.error, "");
                ExpectSameCells(saved, whole);
            } else {
                ++kept;
                EXPECT_EQ(run.exitStatus, 1);
                EXPECT_TRUE(test::ReadFileBytes(book) == previous);
                EXPECT_EQ(run.out.find(u8"坐标工作簿见 Doc 文件夹"), std::string::npos) << run.out;
                const bool reported = run.out.find("Error writing the xlsx file: ") != std::string::npos ||
                                      run.out.find(" while creating the xlsx file.") != std::string::npos;
                EXPECT_TRUE(reported) << run.out;
            }
        }
        // Nearly every write is the book's; a sweep that kept no previous book missed them.
        EXPECT_GT(kept, kWritesSwept / 2);
    });
}

}  // namespace
}  // namespace bridge
