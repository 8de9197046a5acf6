// How far ReadPolyLine reads the file it is given: to the line that settles a refusal, to the line
// end of the first 0/EOF group, and never past the size the file had when it was opened. (A file
// that another program appends to meanwhile is refused: platform/changed_inputs_test.cpp.)
#include "bridgedraw.h"
#include "samples/dxf_fixture.h"
#include "support/child_process.h"
#include "support/fixture_configuration.h"
#include "support/library_host.h"
#include "support/subprocess.h"
#include "support/temp_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace bridge {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Every run in a child ends by this alarm clock at the latest: a read that never ends fails.
constexpr unsigned kAlarmSeconds = 60;

const char kTaken[] = "The polyline 1 is: ,the color is: 6\n";
const char kRefused[] = "in.dxf could not be opened.\n";

std::string OneMagentaPolyline() {
    return test::DxfText({{"M", "6"}}, "", test::LwPolyline("M", std::nullopt, {{0, 0}, {10, 0}, {10, 5}}));
}

// Comment groups of 1 KiB each, `bytes` in all: what a reader takes and drops.
std::string Comments(size_t bytes) {
    const std::string group = "999\n" + std::string(1024 - 5, 'c') + "\n";
    std::string text;
    text.reserve(bytes);
    while (text.size() < bytes) text += group;
    return text;
}

// The bytes this process has read from files so far, by the kernel's count; -1 when not shown.
int64_t BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    int64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return -1;
}

// The first line of the file settles the refusal; no more than that is needed, and far less than
// the 2 GiB of the file is read.
TEST(ReadPolyLine, RefusesA2GiBFileOfZeroBytesWithinASecondAnd50MB) {
#ifdef BRIDGEDRAW_SANITIZED
    // The sanitizer's runtime in the host and its slower code.
    constexpr double kSeconds = 5.0;
    constexpr long kMegabytes = 150;
#else
    constexpr double kSeconds = 1.0;
    constexpr long kMegabytes = 50;
#endif
    test::RunInTempDir([&](const fs::path& dir) {
        test::InstallFixtureConfiguration();
        {
            // Sparse: it takes no room on the disk.
            const int fd = open("in.dxf", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(ftruncate(fd, int64_t{2} << 30), 0);
            close(fd);
        }
        // In a fresh process, whose peak resident memory is the routine's, on top of Python's own.
        const char script[] = R"(import ctypes, resource, signal, sys, time
signal.alarm(60)
library = ctypes.CDLL(sys.argv[1])
start = time.monotonic()
library.ReadPolyLine(b"in.dxf")
seconds = time.monotonic() - start
with open("figures", "w") as figures:
    figures.write("%.3f %d\n" % (seconds, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss))
)";
        const test::ProcessResult run = test::RunProgram(BRIDGEDRAW_PYTHON3, {"-c", script, BRIDGEDRAW_SHARED_LIB},
                                                         test::LibraryHostEnvironment());
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.err.rfind(kRefused, 0), 0u) << run.err;
        double seconds = -1.0;
        long kilobytes = -1;
        std::ifstream(dir / "figures") >> seconds >> kilobytes;
        std::cout << "2 GiB file of zero bytes refused in " << seconds << " s, peak resident memory "
                  << kilobytes / 1024 << " MB\n";
        EXPECT_GE(seconds, 0.0);
        EXPECT_LT(seconds, kSeconds);
        EXPECT_GT(kilobytes, 0);
        EXPECT_LT(kilobytes, kMegabytes * 1024);
    });
}

// Each file is followed by 8 MiB of comment groups, which a reader may take without harm but which
// this one never needs.
TEST(ReadPolyLine, ReadsAFileNoFurtherThanTheLineThatSettlesARefusalOrEndsTheFile) {
    const struct {
        const char* name;
        std::string head;
        bool taken;  // false: refused
    } cases[] = {
        {"NUL byte in a value", "0\nSECTION\n2\nENTITIES\n999\nab\0c\n"s, false},
        {"code line of 2000 bytes", "0\nSECTION\n" + std::string(2000, ' ') + "\n", false},
        {"code line that is no group code", "0\nSECTION\nLINE\n8\n", false},
        {"vertex count line longer than the reader takes", "0\nLWPOLYLINE\n90\n1" + std::string(1100, ' ') + "\n",
         false},
        {"blank coordinate", "0\nLINE\n10\n\n", false},
        {"EOF group", OneMagentaPolyline(), true},
    };
    constexpr size_t kTail = size_t{8} << 20;
    const std::string tail = Comments(kTail);
    for (const auto& c : cases) {
        test::RunInTempDir([&](const fs::path& dir) {
            test::InstallFixtureConfiguration();
            std::ofstream(dir / "in.dxf", std::ios::binary) << c.head << tail;
            const test::ChildOutput child = test::RunInChild([&] {
                alarm(kAlarmSeconds);
                const int64_t before = BytesReadSoFar();
                ReadPolyLine("in.dxf");
                const int64_t after = BytesReadSoFar();
                std::ofstream(dir / "read") << (before < 0 || after < 0 ? -1 : after - before) << "\n";
            });
            ASSERT_TRUE(child.exitedCleanly) << c.name << "\n" << child.err;
            int64_t read = -1;
            std::ifstream(dir / "read") >> read;
            if (read < 0) GTEST_SKIP() << "the kernel does not count the bytes a process reads";
            // The configuration, the file's first 64 KiB at most, and little else.
            EXPECT_LT(read, 1 << 20) << c.name;
            if (c.taken) {
                EXPECT_EQ(child.err, "") << c.name;
                EXPECT_NE(child.out.find(kTaken), std::string::npos) << c.name << "\n" << child.out;
            } else {
                EXPECT_EQ(child.err.rfind(kRefused, 0), 0u) << c.name << "\n" << child.err;
            }
        });
    }
}

}  // namespace
}  // namespace bridge
