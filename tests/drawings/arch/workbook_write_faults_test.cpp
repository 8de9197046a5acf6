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
#include "support/zip_members.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

// 6000 cm of span in steps of 25 cm: 121 sections, a sheet of 6 × 122 cells whose XML fills
// six 4 KB buffers of the library's part file. Saving the book takes 38 writes (the drawing goes
// out through writev).
const std::string kArch =
    "mode\n1\nspan L (cm)\n6000\nrise f (cm)\n1200\nm\n2.24\nd (cm)\n120\nunused\n0\n"
    "step (cm)\n25\nunused\n0\nunused\n0\n";
constexpr int kWritesOfTheBook = 38;

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// With ENOSPC at each write of the run in turn, the book is the whole new one (every part as in
// the run without faults) and the program exits with 0, or the previous book stays byte for
// byte, the program exits with 1 and the banner does not point at the book (a failed write of the
// console's own text ends the run with 1 too, with the new book in place). Where the failed
// write was one of a part file's, the part has a hole that may still parse (at the 13th write
// here the sheet loses 128 of its 732 cells and is whole XML): only the comparison of every cell
// catches that. The library's error lines on standard error name the book, not the file it was
// given.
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
        const test::ZipMembers wholeParts = test::WorkbookPartsButSaveTime(book);
        ASSERT_FALSE(wholeParts.empty());
        const int writes = test::CountSyscalls("write", BRIDGEDRAW_EXE, {}, environment);
        ASSERT_GE(writes, kWritesOfTheBook);

        int kept = 0;
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE("ENOSPC at write " + std::to_string(n));
            WriteFile(book, previous);
            const test::FaultedCommand faulted = test::WithSyscallFaults({{"write", n, "ENOSPC", ""}}, BRIDGEDRAW_EXE);
            const test::ProcessResult run = test::RunProgram(faulted.program, faulted.arguments, environment);
            EXPECT_EQ(test::FolderEntries(dir / "Doc"), std::vector<fs::path>{book});
            EXPECT_EQ(run.err.find("/proc/"), std::string::npos) << run.err;
            // A failed write of the console's text is reported as such, and ends the run with 1.
            const bool consoleFailed = run.err.find(u8"控制台输出失败：No space left on device") != std::string::npos;
            if (run.exitStatus == 0 || consoleFailed) {
                EXPECT_TRUE(test::WorkbookPartsButSaveTime(book) == wholeParts);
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
        // Every write of the book fails its save; a sweep that kept fewer books missed them.
        EXPECT_GE(kept, kWritesOfTheBook);
    });
}

}  // namespace
}  // namespace bridge
