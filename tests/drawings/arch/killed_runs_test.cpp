// A run of the console program killed while it writes its drawing or its workbook leaves the
// previous files as they were and nothing beside them: its temporary files have no name yet.
#include "drawing/configuration.h"
#include "drawings/arch/draw_arch_axis.h"
#include "platform/files.h"
#include "support/dxf_reader.h"
#include "support/file_faults.h"
#include "support/fixture_configuration.h"
#include "support/subprocess.h"
#include "support/syscall_faults.h"
#include "support/temp_dir.h"
#include "support/zip_members.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

// 6000 cm of span in steps of 2 cm: 1501 sections, a drawing of some megabytes and a workbook
// whose writing takes long enough to be caught at it.
const std::string kLargeArch =
    "mode\n1\nspan L (cm)\n6000\nrise f (cm)\n1200\nm\n2.24\nd (cm)\n120\nunused\n0\n"
    "step (cm)\n2\nunused\n0\nunused\n0\n";

using test::WriteFile;

// The console program started in the current directory, its output discarded.
pid_t StartProgram() {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        setenv("LC_ALL", "C.UTF-8", 1);
        execl(BRIDGEDRAW_EXE, BRIDGEDRAW_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits until `pid` writes into `folder`, then sends it `signal`. False when the process
// ended first or did not get there within a minute.
bool SignalWhileWriting(pid_t pid, const fs::path& folder, int signal) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
        if (!test::FilesOpenIn(folder, pid).empty()) return kill(pid, signal) == 0;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    kill(pid, SIGKILL);
    return false;
}

// The inputs of the large arch in the current directory, and the outputs of a run on them.
bool WriteTheFilesOfALargeArch() {
    WriteFile(kConfigurationFileName, test::FixtureConfigurationText());
    WriteFile(kArchParameterFileName, kLargeArch);
    return test::RunProgram(BRIDGEDRAW_EXE, {}, {"LC_ALL=C.UTF-8"}).exitStatus == 0;
}

TEST(KilledRuns, LeaveThePreviousFilesAndNothingElse) {
    test::RunInTempDir([](const fs::path& dir) {
        if (!test::UnnamedFilesSupported(dir)) GTEST_SKIP() << "no unnamed files on this file system";
        ASSERT_TRUE(WriteTheFilesOfALargeArch());
        const fs::path drawing = dir / "Drawing" / u8"拱轴线.dxf";
        const fs::path workbook = dir / "Doc" / u8"拱轴线坐标表.xlsx";
        const std::string previousDrawing = test::ReadFileBytes(drawing);
        const std::string previousWorkbook = test::ReadFileBytes(workbook);

        const struct {
            int signal;
            const char* folder;  // killed once the run writes a file there
        } cases[] = {{SIGKILL, "Drawing"}, {SIGKILL, "Doc"}, {SIGTERM, "Drawing"},
                     {SIGTERM, "Doc"},     {SIGINT, "Doc"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(strsignal(c.signal)) + " while writing in " + c.folder);
            const pid_t pid = StartProgram();
            ASSERT_GT(pid, 0);
            const bool signalled = SignalWhileWriting(pid, dir / c.folder, c.signal);
            int status = 0;
            waitpid(pid, &status, 0);
            ASSERT_TRUE(signalled) << "the run ended before it wrote in " << c.folder;
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal);
            EXPECT_EQ(test::FolderEntries(dir / "Drawing"), std::vector<fs::path>{drawing});
            EXPECT_EQ(test::FolderEntries(dir / "Doc"), std::vector<fs::path>{workbook});
            EXPECT_TRUE(test::ReadFileBytes(drawing) == previousDrawing);
            EXPECT_TRUE(test::ReadFileBytes(workbook) == previousWorkbook);
        }
    });
}

// The spreadsheet library creates each of its part files by name and removes the name one call
// later (an open, the fcntl of fdopen, an unlink). A run killed at any of those calls, by
// SIGKILL, SIGTERM or SIGINT, must leave nothing in Doc/ but the previous book. (The part files
// are made in the system's temporary folder, here one of the test's own.)
TEST(KilledRuns, AtTheWorkbookLibrarysPartFilesLeaveOnlyThePreviousBookInDoc) {
    if (!test::SyscallFaultsAvailable()) GTEST_SKIP() << "strace cannot inject signals here";
    test::RunInTempDir([](const fs::path& dir) {
        WriteFile(kConfigurationFileName, test::FixtureConfigurationText());
        WriteFile(kArchParameterFileName,
                  "mode\n1\nspan\n6000\nrise\n1200\nm\n2.24\nd\n120\n-\n0\nstep\n500\n-\n0\n-\n0\n");
        fs::create_directory(dir / "tmp");
        const std::vector<std::string> environment = {"LC_ALL=C.UTF-8", "TMPDIR=" + (dir / "tmp").string()};
        ASSERT_EQ(test::RunProgram(BRIDGEDRAW_EXE, {}, environment).exitStatus, 0);
        const fs::path workbook = dir / "Doc" / u8"拱轴线坐标表.xlsx";
        const std::string previous = test::ReadFileBytes(workbook);
        const test::ZipMembers previousParts = test::WorkbookPartsButSaveTime(workbook);
        ASSERT_FALSE(previousParts.empty());

        const char* const signals[] = {"SIGKILL", "SIGTERM", "SIGINT"};
        const char* const calls[] = {"unlink", "fcntl"};
        for (const char* call : calls) {
            // The book has ten parts; the two inputs are read through fdopen too.
            const int count = test::CountSyscalls(call, BRIDGEDRAW_EXE, {}, environment);
            ASSERT_GE(count, 10) << call;
            for (const char* signal : signals) {
                int killed = 0;
                for (int n = 1; n <= count; ++n) {
                    SCOPED_TRACE(std::string(signal) + " at " + call + " " + std::to_string(n));
                    for (const fs::path& stray : test::FolderEntries(dir / "Doc")) {
                        if (stray != workbook) fs::remove(stray);
                    }
                    std::ofstream(workbook, std::ios::binary | std::ios::trunc) << previous;
                    const test::FaultedCommand faulted =
                        test::WithSyscallFaults({{call, n, "", signal}}, BRIDGEDRAW_EXE);
                    const test::ProcessResult run = test::RunProgram(faulted.program, faulted.arguments, environment);
                    EXPECT_EQ(test::FolderEntries(dir / "Doc"), std::vector<fs::path>{workbook});
                    EXPECT_NE(run.exitStatus, 0);
                    // Killed before the book replaced the previous one, or at a call after that:
                    // the previous book or the whole new one.
                    const bool previousKept = test::ReadFileBytes(workbook) == previous;
                    killed += previousKept;
                    EXPECT_TRUE(previousKept || test::WorkbookPartsButSaveTime(workbook) == previousParts);
                }
                EXPECT_GE(killed, 10) << signal << " at " << call;
            }
        }
    });
}

// An output gets its temporary name (".bridgedraw-…") by a linkat, just before its rename over
// the target: the run's first linkat names the workbook, the second the drawing. SIGTERM, SIGINT,
// SIGHUP or SIGQUIT that comes right after it is held back until the file has the target's name:
// the run still ends by that signal, with the file whole in its place and no temporary name
// beside it (the drawing, not finished yet when the workbook is placed, then leaves nothing).
TEST(KilledRuns, SignalRightAfterTheNamingEndsTheRunOnceTheFileIsInPlace) {
    if (!test::SyscallFaultsAvailable()) GTEST_SKIP() << "strace cannot inject signals here";
    test::RunInTempDir([](const fs::path& dir) {
        if (!test::UnnamedFilesSupported(dir)) GTEST_SKIP() << "no unnamed files on this file system";
        ASSERT_TRUE(WriteTheFilesOfALargeArch());
        const fs::path drawing = dir / "Drawing" / u8"拱轴线.dxf";
        const fs::path workbook = dir / "Doc" / u8"拱轴线坐标表.xlsx";
        const test::ZipMembers wholeParts = test::WorkbookPartsButSaveTime(workbook);
        ASSERT_FALSE(wholeParts.empty());

        const struct {
            const char* name;
            int number;
        } signals[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}, {"SIGQUIT", SIGQUIT}};
        const struct {
            int linkat;                      // the linkat that names the output
            std::vector<fs::path> drawings;  // what Drawing/ then holds
        } outputs[] = {{1, {}}, {2, {drawing}}};
        for (const auto& signal : signals) {
            for (const auto& output : outputs) {
                SCOPED_TRACE(std::string(signal.name) + " after linkat " + std::to_string(output.linkat));
                fs::remove_all(dir / "Drawing");
                fs::remove_all(dir / "Doc");
                const test::FaultedCommand faulted =
                    test::WithSyscallFaults({{"linkat", output.linkat, "", signal.name}}, BRIDGEDRAW_EXE);
                const test::ProcessResult run = test::RunProgram(faulted.program, faulted.arguments, {"LC_ALL=C.UTF-8"});
                EXPECT_EQ(run.signal, signal.number) << run.exitStatus << " " << run.err;
                EXPECT_EQ(test::FolderEntries(dir / "Doc"), std::vector<fs::path>{workbook});
                EXPECT_TRUE(test::WorkbookPartsButSaveTime(workbook) == wholeParts);
                EXPECT_EQ(test::FolderEntries(dir / "Drawing"), output.drawings);
                if (!output.drawings.empty()) {
                    EXPECT_TRUE(test::ReadDxf(drawing).endsWithEof);
                }
            }
        }
    });
}

}  // namespace
}  // namespace bridge
