// A drawing written whole that the folder will not take under its name (the rename over the
// target refused, the name refused for its length) is reported for what happened, not as an
// incomplete file; the previous drawing stays and the routine does not report itself done.
#include "drawing/configuration.h"
#include "platform/files.h"
#include "samples/draw_test1.h"
#include "support/child_process.h"
#include "support/dxf_reader.h"
#include "support/file_faults.h"
#include "support/fixture_configuration.h"
#include "support/library_host.h"
#include "support/subprocess.h"
#include "support/syscall_faults.h"
#include "support/temp_dir.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

const fs::path kFolder = "Drawing";

using test::WriteFile;

// DrawTest1 through the shared library on "拱.dxf" (GBK B9 B0): its only link and rename.
const std::vector<std::string> kHostArguments = {
    "-B", "-c", "import ctypes, sys; ctypes.CDLL(sys.argv[1]).DrawTest1(b'\\xb9\\xb0.dxf')",
    BRIDGEDRAW_SHARED_LIB};
const std::string kDrawing = u8"拱.dxf";
const std::string kCompletionLine = u8"多段线出图完毕...";

// One system call of the placing refused. The messages are as the console shows them (UTF-8):
// the target and the C library's text for the error, or, for a name the file system refused
// for its length, the name message with the length the name has on disk: 3 bytes for 拱 and 4
// for ".dxf".
TEST(DrawingPlacement, RefusedLinkOrRenameIsReportedForWhatItIs) {
    if (!test::SyscallFaultsAvailable()) GTEST_SKIP() << "strace cannot inject faults here";
    const std::string tooLong = u8"文件名无效（过长：在磁盘上为7字节，文件系统拒绝此长度）：\"拱.dxf\"\n";
    const struct {
        const char* syscall;
        const char* error;
        std::string message;
    } cases[] = {
        {"rename", "EPERM", u8"无法替换文件: Drawing/拱.dxf（Operation not permitted）\n"},
        {"rename", "ENAMETOOLONG", tooLong},
        {"linkat", "ENAMETOOLONG", tooLong},
        {"linkat", "ENOSPC", u8"无法替换文件: Drawing/拱.dxf（No space left on device）\n"},
        // A file the disk may not hold whole is reported as incomplete, with the reason.
        {"fsync", "EIO", u8"写入失败：图形文件不完整（Input/output error）\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.syscall) + " " + c.error);
        test::RunInTempDir([&](const fs::path& dir) {
            if (std::string(c.syscall) == "linkat" && !test::UnnamedFilesSupported(dir)) {
                GTEST_SKIP() << "no unnamed files on this file system: nothing is linked";
            }
            WriteFile(kConfigurationFileName, test::FixtureConfigurationText());
            fs::create_directory(dir / kFolder);
            std::ofstream(dir / kFolder / kDrawing) << "previous";
            const test::FaultedCommand command =
                test::WithSyscallFaults({{c.syscall, 1, c.error, ""}}, BRIDGEDRAW_PYTHON3, kHostArguments);
            const test::ProcessResult run =
                test::RunProgram(command.program, command.arguments, test::LibraryHostEnvironment());
            EXPECT_EQ(run.exitStatus, 0);
            EXPECT_EQ(run.err, c.message);
            EXPECT_EQ(run.out.find(kCompletionLine), std::string::npos) << run.out;
            EXPECT_EQ(test::ReadFileBytes(dir / kFolder / kDrawing), "previous");
            EXPECT_EQ(test::FolderEntries(dir / kFolder), std::vector<fs::path>{dir / kFolder / kDrawing});
        });
    }
}

// Owners of the files of a sticky folder: the previous drawing's, and the user of the run.
constexpr uid_t kOwnerOfTheTarget = 61001;
constexpr uid_t kUserOfTheRun = 61002;

// In a sticky folder (as /tmp is) a file may be renamed over only by its owner or the folder's:
// a third user's drawing, though whole and the target writable, cannot replace it.
TEST(DrawingPlacement, StickyFolderKeepsAnotherUsersDrawing) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can run a routine as another user";
    test::InstallFixtureConfiguration();
    test::RunInTempDir([](const fs::path& dir) {
        ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
        fs::create_directory(dir / kFolder);
        ASSERT_EQ(chmod((dir / kFolder).c_str(), 01777), 0);
        const fs::path target = dir / kFolder / "a.dxf";
        std::ofstream(target) << "previous";
        ASSERT_EQ(chown(target.c_str(), kOwnerOfTheTarget, kOwnerOfTheTarget), 0);
        ASSERT_EQ(chmod(target.c_str(), 0666), 0);
        const test::ChildOutput child = test::RunInChild([] {
            if (setgroups(0, nullptr) != 0 || setresgid(kUserOfTheRun, kUserOfTheRun, kUserOfTheRun) != 0 ||
                setresuid(kUserOfTheRun, kUserOfTheRun, kUserOfTheRun) != 0) {
                std::_Exit(2);
            }
            RunDrawTest1("a.dxf");
        });
        EXPECT_TRUE(child.exitedCleanly);
        // The routine's own streams, without the console layer: GBK.
        EXPECT_EQ(child.err, "无法替换文件: Drawing/a.dxf（Operation not permitted）\n");
        EXPECT_EQ(child.out.find("多段线出图完毕..."), std::string::npos) << child.out;
        EXPECT_EQ(test::ReadFileBytes(target), "previous");
        EXPECT_EQ(test::FolderEntries(dir / kFolder), std::vector<fs::path>{target});
    });
}

}  // namespace
}  // namespace bridge
