// Every drawing is written under a temporary name and renamed to its own only once whole: what a
// reader finds at the name is the previous file or the new one, never a part, whatever the name
// was before, whatever fails, and however many write it at once.
#include "drawing/document.h"
#include "samples/draw_test.h"
#include "samples/draw_test1.h"
#include "support/capture_stream.h"
#include "support/child_process.h"
#include "support/dxf_reader.h"
#include "support/file_faults.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

const fs::path kFolder = "Drawing";

bool WriteFrame(const std::string& name) {
    DL_Dxf dxf;
    DL_WriterA* dw = nullptr;
    if (!OpenDrawing(dxf, dw, name)) return false;
    return CloseDrawing(dxf, dw);
}

// A link at the name is replaced by the drawing; what it pointed to is not touched.
TEST(WholeFiles, LinkAtTheNameIsReplacedByTheDrawing) {
    test::InstallFixtureConfiguration();
    const struct {
        const char* name;
        fs::path target;  // relative to the folder of the link
    } cases[] = {
        {"a file elsewhere", "../elsewhere.txt"},
        {"a device that refuses every write", "/dev/full"},
        {"nothing (a dangling link)", "../missing.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::RunInTempDir([&](const fs::path& dir) {
            std::ofstream(dir / "elsewhere.txt") << "kept";
            fs::create_directory(dir / kFolder);
            fs::create_symlink(c.target, dir / kFolder / "a.dxf");
            test::CaptureStream err(std::cerr);
            ASSERT_TRUE(WriteFrame("a.dxf"));
            EXPECT_EQ(err.Text(), "");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / kFolder / "a.dxf")));
            EXPECT_TRUE(test::ReadDxf(dir / kFolder / "a.dxf").endsWithEof);
            EXPECT_EQ(test::ReadFileBytes(dir / "elsewhere.txt"), "kept");
            EXPECT_FALSE(fs::exists(dir / "missing.txt"));
        });
    }
}

// Restores the umask however the test ends.
struct ScopedUmask {
    explicit ScopedUmask(mode_t mask) : previous(umask(mask)) {}
    ~ScopedUmask() { umask(previous); }
    mode_t previous;
};

// The drawing gets the permissions of a newly created file, not the temporary file's 0600, and
// also when it replaces a file of other permissions.
TEST(WholeFiles, DrawingHasThePermissionsOfANewFile) {
    test::InstallFixtureConfiguration();
    for (const mode_t mask : {022, 027, 002}) {
        SCOPED_TRACE(mask);
        ScopedUmask scoped(mask);
        test::RunInTempDir([&](const fs::path& dir) {
            for (const bool replacing : {false, true}) {
                ASSERT_TRUE(WriteFrame("a.dxf"));
                struct stat status = {};
                ASSERT_EQ(stat((dir / kFolder / "a.dxf").c_str(), &status), 0);
                EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << "replacing " << replacing;
                chmod((dir / kFolder / "a.dxf").c_str(), 0600);
            }
        });
    }
}

// A name that a plain open would refuse is refused before anything is written, as before.
TEST(WholeFiles, FolderAtTheNameIsRefusedUpFront) {
    test::InstallFixtureConfiguration();
    test::RunInTempDir([](const fs::path& dir) {
        fs::create_directories(dir / kFolder / "a.dxf");
        test::CaptureStream err(std::cerr);
        EXPECT_FALSE(WriteFrame("a.dxf"));
        EXPECT_EQ(err.Text(), "无法创建文件: Drawing/a.dxf\n");
        EXPECT_TRUE(fs::is_directory(dir / kFolder / "a.dxf"));
        EXPECT_EQ(test::FolderEntries(dir / kFolder), std::vector<fs::path>{dir / kFolder / "a.dxf"});
    });
}

// A routine that fails on the way leaves no temporary file either: the file size is capped
// below that of the sample sheet, and the frame-only drawing before it stays.
TEST(WholeFiles, FailedRoutineLeavesThePreviousDrawingAndNoTemporaryFile) {
    test::InstallFixtureConfiguration();
    test::RunInTempDir([](const fs::path& dir) {
        {
            test::CaptureStream out(std::cout);
            RunDrawTest1("same.dxf");
        }
        const std::string previous = test::ReadFileBytes(dir / kFolder / "same.dxf");
        const test::ChildOutput child = test::RunInChild([&] {
            test::LimitFileSize(previous.size() + 1000);
            RunDrawTest("same.dxf");
        });
        EXPECT_TRUE(child.exitedCleanly);
        EXPECT_NE(child.err.find("写入失败"), std::string::npos) << child.err;
        EXPECT_EQ(test::ReadFileBytes(dir / kFolder / "same.dxf"), previous);
        EXPECT_EQ(test::FolderEntries(dir / kFolder), std::vector<fs::path>{dir / kFolder / "same.dxf"});
    });
}

// A routine left by an exception between opening and closing its drawing discards it: the
// guard destroys the writer, and its temporary file goes with it; the previous drawing stays.
TEST(WholeFiles, DrawingLeftByAnExceptionIsDiscarded) {
    test::InstallFixtureConfiguration();
    test::RunInTempDir([](const fs::path& dir) {
        ASSERT_TRUE(WriteFrame("a.dxf"));
        const std::string previous = test::ReadFileBytes(dir / kFolder / "a.dxf");
        try {
            DL_Dxf dxf;
            DL_WriterA* dw = nullptr;
            ASSERT_TRUE(OpenDrawing(dxf, dw, "a.dxf"));
            const UnclosedDrawingGuard unclosed(dw);
            dxf.writeLine(*dw, DL_LineData(0, 0, 0, 1, 1, 0), DL_Attributes("构造", 2, -1, "BYLAYER", 1.0));
            EXPECT_EQ(test::StagedFilesIn(dir / kFolder).size(), 1u);
            throw std::runtime_error("on the way");
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(test::ReadFileBytes(dir / kFolder / "a.dxf") == previous);
        EXPECT_EQ(test::FolderEntries(dir / kFolder), std::vector<fs::path>{dir / kFolder / "a.dxf"});
        EXPECT_TRUE(test::StagedFilesIn(dir / kFolder).empty());
    });
}

// Runs `body` `times` times in a child process of its own, its console going nowhere.
pid_t StartWriter(void (*body)(const std::string&), int times) {
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = fork();
    if (pid == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr) std::_Exit(1);
        if (std::freopen("/dev/null", "w", stderr) == nullptr) std::_Exit(1);
        for (int i = 0; i < times; ++i) body("same.dxf");
        std::exit(0);
    }
    return pid;
}

// Two routines writing the same name at once, over and over: whenever the file is read, during
// the runs and after them, it is the whole drawing of one of them.
TEST(WholeFiles, TwoRoutinesWritingOneNameAtOnceLeaveOneWholeDrawing) {
    test::InstallFixtureConfiguration();
    test::RunInTempDir([](const fs::path& dir) {
        std::string whole[2];
        {
            test::CaptureStream out(std::cout);
            RunDrawTest1("same.dxf");
            whole[0] = test::ReadFileBytes(dir / kFolder / "same.dxf");
            RunDrawTest("same.dxf");
            whole[1] = test::ReadFileBytes(dir / kFolder / "same.dxf");
        }
        ASSERT_NE(whole[0], whole[1]);

        constexpr int kRuns = 20;
        const pid_t writers[2] = {StartWriter(RunDrawTest1, kRuns), StartWriter(RunDrawTest, kRuns)};
        ASSERT_GT(writers[0], 0);
        ASSERT_GT(writers[1], 0);
        bool finished[2] = {false, false};
        int statuses[2] = {0, 0};
        int reads = 0;
        while (!finished[0] || !finished[1]) {
            const std::string found = test::ReadFileBytes(dir / kFolder / "same.dxf");
            ++reads;
            EXPECT_TRUE(found == whole[0] || found == whole[1]) << "a file of " << found.size() << " bytes";
            for (int i = 0; i < 2; ++i) {
                if (!finished[i]) finished[i] = waitpid(writers[i], &statuses[i], WNOHANG) == writers[i];
            }
        }
        for (const int status : statuses) EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_GT(reads, 1);
        const std::string last = test::ReadFileBytes(dir / kFolder / "same.dxf");
        EXPECT_TRUE(last == whole[0] || last == whole[1]);
        EXPECT_EQ(test::FolderEntries(dir / kFolder), std::vector<fs::path>{dir / kFolder / "same.dxf"});
    });
}

}  // namespace
}  // namespace bridge
