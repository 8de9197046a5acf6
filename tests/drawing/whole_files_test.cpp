// Every drawing is written under a temporary name and renamed to its own only once whole: what a
// reader finds at the name is the previous file or the new one, never a part, whatever the name
// was before, whatever fails, and however many write it at once.
#include "drawing/configuration.h"
#include "drawing/document.h"
#include "drawings/arch/draw_arch_axis.h"
#include "platform/files.h"
#include "platform/workbook.h"
#include "samples/draw_test.h"
#include "samples/draw_test1.h"
#include "support/capture_stream.h"
#include "support/child_process.h"
#include "support/dxf_reader.h"
#include "support/file_faults.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

const fs::path kFolder = "Drawing";

using test::WriteFile;

// The worked arch of 7 sections, for the console program.
const char kArchParameters[] =
    "mode\n1\nspan L (cm)\n6000\nrise f (cm)\n1200\nm\n2.24\nd (cm)\n120\nunused\n0\n"
    "step (cm)\n500\nunused\n0\nunused\n0\n";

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

// Runs `body` in a child process, where unnamed files are refused when `refuseUnnamed` (the
// outputs are then staged under a name from the start). False when that filter cannot be had.
bool RunStagedAs(bool refuseUnnamed, const std::function<void()>& body, test::ChildOutput& child) {
    child = test::RunInChild([&] {
        if (refuseUnnamed && !test::RefuseUnnamedFiles()) {
            std::cout << "no filter";
            return;
        }
        body();
    });
    return child.out != "no filter";
}

const char* StagingName(bool refuseUnnamed) { return refuseUnnamed ? "named from the start" : "unnamed"; }

std::string ModeOf(const fs::path& path) {
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0) return "missing";
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(status.st_mode & 07777));
    return text;
}

// Saves a book of one cell at `path`; true when it was saved.
bool SaveBook(const fs::path& path) {
    platform::Workbook book(path, path.filename().string());
    return book.AddSheet("a") && book.WriteNumber(0, 0, 1.0, book.AddFormat({})) && !book.SaveAndRelease();
}

// The drawing and the workbook get the permissions of a newly created file (0666 less the
// umask), not those of how their temporary files were made, and also when they replace a file
// of other permissions; whether the temporary file had a name or not.
TEST(WholeFiles, DrawingHasThePermissionsOfANewFile) {
    test::InstallFixtureConfiguration();
    for (const bool refuseUnnamed : {false, true}) {
        for (const mode_t mask : {022, 027, 077, 002}) {
            SCOPED_TRACE(std::string(StagingName(refuseUnnamed)) + ", umask " + std::to_string(mask));
            test::RunInTempDir([&](const fs::path& dir) {
                const fs::path drawing = dir / kFolder / "a.dxf";
                const fs::path book = dir / "Doc" / "a.xlsx";
                fs::create_directory(dir / "Doc");
                test::ChildOutput child;
                const bool ran = RunStagedAs(refuseUnnamed, [&] {
                    umask(mask);
                    for (const char* when : {"new", "replacing 0600"}) {
                        std::cout << when << ": " << (WriteFrame("a.dxf") ? ModeOf(drawing) : "not written") << " "
                                  << (SaveBook(book) ? ModeOf(book) : "not saved") << "; ";
                        chmod(drawing.c_str(), 0600);
                        chmod(book.c_str(), 0600);
                    }
                }, child);
                if (!ran) GTEST_SKIP() << "seccomp filters are not available here";
                ASSERT_TRUE(child.exitedCleanly) << child.err;
                char expected[8];
                std::snprintf(expected, sizeof expected, "%04o", static_cast<unsigned>(0666 & ~mask));
                const std::string both = std::string(expected) + " " + expected + "; ";
                EXPECT_EQ(child.out, "new: " + both + "replacing 0600: " + both);
            });
        }
    }
}

// A default ACL on `folder` that gives user nobody (65534) read and write on the files created
// in it, as `setfacl -d -m u:nobody:rw,m::rw` sets it on a folder of mode 0755: the extended
// attribute itself (a version, then tag, permissions and id of each entry, in tag order). False
// where the file system keeps no ACLs.
constexpr uid_t kNobody = 65534;
bool GiveNobodyWriteByDefault(const fs::path& folder) {
    struct Entry {
        std::uint16_t tag;
        std::uint16_t permissions;
        std::uint32_t id;
    };
    constexpr std::uint32_t kNoId = 0xFFFFFFFF;
    const struct {
        std::uint32_t version;
        Entry entries[5];
    } acl = {2,
             {{0x01, 07, kNoId},     // the owner: rwx
              {0x02, 06, kNobody},   // user nobody: rw-
              {0x04, 05, kNoId},     // the owning group: r-x
              {0x10, 06, kNoId},     // the mask: rw-
              {0x20, 05, kNoId}}};   // others: r-x
    return setxattr(folder.c_str(), "system.posix_acl_default", &acl, sizeof acl, 0) == 0;
}

std::string AccessAcl(const fs::path& path) {
    char acl[256];
    const ssize_t size = getxattr(path.c_str(), "system.posix_acl_access", acl, sizeof acl);
    return size < 0 ? std::string("none") : std::string(acl, static_cast<std::size_t>(size));
}

// Whether user nobody may write `path`, as a child process running as nobody finds.
bool NobodyMayWrite(const fs::path& path) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
            setresuid(kNobody, kNobody, kNobody) != 0) {
            std::_Exit(2);
        }
        std::_Exit(access(path.c_str(), W_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Under a folder's default ACL a new file gets the ACL, masked by the mode it is created with,
// and the umask does not count: the console program's drawing and workbook get what a plain
// open(O_CREAT, 0666) gets there, so user nobody may write them, as the ACL says.
TEST(WholeFiles, OutputsGetWhatTheFolderDefaultAclGivesANewFile) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can ask as user nobody";
    for (const bool refuseUnnamed : {false, true}) {
        SCOPED_TRACE(StagingName(refuseUnnamed));
        test::RunInTempDir([&](const fs::path& dir) {
            WriteFile(kConfigurationFileName, test::FixtureConfigurationText());
            WriteFile(kArchParameterFileName, kArchParameters);
            ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
            const fs::path outputs[] = {dir / kFolder / u8"拱轴线.dxf", dir / "Doc" / u8"拱轴线坐标表.xlsx"};
            std::string plainAcl[2];
            for (int i = 0; i < 2; ++i) {
                const fs::path folder = outputs[i].parent_path();
                fs::create_directory(folder);
                ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
                if (!GiveNobodyWriteByDefault(folder)) GTEST_SKIP() << "no ACLs on this file system";
                const fs::path plain = folder / "plain";
                close(open(plain.c_str(), O_CREAT | O_WRONLY, 0666));
                ASSERT_TRUE(NobodyMayWrite(plain)) << "the default ACL does not reach a new file";
                plainAcl[i] = AccessAcl(plain);
                fs::remove(plain);
            }
            test::ChildOutput child;
            const bool ran = RunStagedAs(refuseUnnamed, [] {
                const int null = open("/dev/null", O_RDONLY);
                dup2(null, STDIN_FILENO);
                execl(BRIDGEDRAW_EXE, BRIDGEDRAW_EXE, static_cast<char*>(nullptr));
                std::_Exit(127);
            }, child);
            if (!ran) GTEST_SKIP() << "seccomp filters are not available here";
            ASSERT_TRUE(child.exitedCleanly) << child.out << child.err;
            for (int i = 0; i < 2; ++i) {
                SCOPED_TRACE(outputs[i].filename().string());
                EXPECT_TRUE(NobodyMayWrite(outputs[i]));
                EXPECT_TRUE(AccessAcl(outputs[i]) == plainAcl[i]);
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
        EXPECT_EQ(err.Text(), "无法创建文件: Drawing/a.dxf（Is a directory）\n");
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
pid_t StartWriter(DrawingOutcome (*body)(const std::string&), int times) {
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
