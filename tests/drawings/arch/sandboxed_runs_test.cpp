// The console program where containers and sandboxes put it: a /dev without the null device, or
// with a regular file or a FIFO at /dev/null; a kernel whose getrandom is denied. Each run is an
// ordinary one, and leaves /dev/null as it found it.
#include "drawing/configuration.h"
#include "drawings/arch/draw_arch_axis.h"
#include "support/dxf_reader.h"
#include "support/fixture_configuration.h"
#include "support/library_host.h"
#include "support/subprocess.h"
#include "support/syscall_faults.h"
#include "support/temp_dir.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

const std::string kArch = "mode\n1\nspan\n6000\nrise\n1200\nm\n2.24\nd\n120\n-\n0\nstep\n500\n-\n0\n-\n0\n";
constexpr char kBannerWithTheWorkbook[] = u8"图纸见 Drawing 文件夹，坐标工作簿见 Doc 文件夹";

void WriteInputs() {
    test::WriteFile(kConfigurationFileName, test::FixtureConfigurationText());
    test::WriteFile(kArchParameterFileName, kArch);
}

// Whether this process may make a mount namespace of its own and mount in it.
bool MountNamespacesAvailable() {
    if (geteuid() != 0) return false;
    return test::RunProgram("/usr/bin/unshare", {"-m", "/bin/sh", "-c", "mount -t tmpfs probe /mnt"}).exitStatus == 0;
}

// Runs the program in `dir` inside a mount namespace of its own, after `setup` (a shell command)
// there; what the namespace's /dev/null then is, or "none", is printed on standard error after the
// run, on a line of its own. The run is ended after 30 s: a program that waits on /dev/null.
test::ProcessResult RunWithDev(const fs::path& dir, const std::string& setup) {
    const std::string script = setup + " && cd \"$0\" && timeout 30 \"$1\"; status=$?; echo >&2; "
                                       "if [ -e /dev/null ]; then stat -c '%F' /dev/null >&2; else echo none >&2; fi; "
                                       "exit $status";
    return test::RunProgram("/usr/bin/unshare", {"-m", "/bin/sh", "-c", script, dir.string(), BRIDGEDRAW_EXE},
                            {"LC_ALL=C.UTF-8"});
}

std::string LastLine(const std::string& text) {
    const std::size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const std::size_t begin = text.rfind('\n', end);
    return text.substr(begin == std::string::npos ? 0 : begin + 1, end - (begin == std::string::npos ? 0 : begin + 1) + 1);
}

// The drawing's writer opens no file by name but its own: a /dev of a bare tmpfs gets no
// /dev/null, a regular file bound over /dev/null keeps its bytes, a FIFO there is not waited on.
TEST(SandboxedRuns, DevNullIsNeverCreatedEmptiedOrWaitedOn) {
    if (!MountNamespacesAvailable()) GTEST_SKIP() << "no mount namespace can be made here (needs root)";
    test::RunInTempDir([](const fs::path& dir) {
        WriteInputs();
        const std::string standIn = (dir / "stand-in").string();
        const struct {
            const char* name;
            std::string setup;
            const char* devNullAfter;  // what /dev/null is after the run
        } cases[] = {
            {"bare tmpfs", "mount -t tmpfs bare /dev", "none"},
            {"regular file", "mount --bind '" + standIn + "' /dev/null", "regular file"},
            {"FIFO", "mount -t tmpfs bare /dev && mkfifo /dev/null", "fifo"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            std::ofstream(standIn, std::ios::binary | std::ios::trunc) << "kept";
            fs::remove_all(dir / "Drawing");
            const test::ProcessResult run = RunWithDev(dir, c.setup);
            EXPECT_EQ(run.exitStatus, 0) << run.err;
            EXPECT_NE(run.out.find(kBannerWithTheWorkbook), std::string::npos) << run.out;
            EXPECT_TRUE(test::ReadDxf(dir / "Drawing" / u8"拱轴线.dxf").endsWithEof);
            EXPECT_EQ(LastLine(run.err), c.devNullAfter) << run.err;
            EXPECT_EQ(test::ReadFileBytes(standIn), "kept");
        }
    });
}

// The workbook's read-back parses XML with a hash salt of its own: the parser does not ask glibc
// for one, whose arc4random ends the process where getrandom fails with anything but ENOSYS (older
// container profiles answer calls they do not know with EPERM). In the console program and in a
// host process alike the run is an ordinary one.
TEST(SandboxedRuns, DeniedGetrandomEndsNoRun) {
    if (!test::SyscallFaultsAvailable()) GTEST_SKIP() << "strace cannot inject faults here";
    test::RunInTempDir([](const fs::path&) {
        WriteInputs();
        const std::string host = "import ctypes, sys; ctypes.CDLL(sys.argv[1]).DrawArchAxis('a.dxf'.encode('gbk'))";
        const struct {
            const char* name;
            fs::path program;
            std::vector<std::string> arguments;
            std::vector<std::string> environment;
        } cases[] = {
            {"bridgedraw", BRIDGEDRAW_EXE, {}, {"LC_ALL=C.UTF-8"}},
            {"Python host", BRIDGEDRAW_PYTHON3, {"-c", host, BRIDGEDRAW_SHARED_LIB}, test::LibraryHostEnvironment()},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const test::FaultedCommand faulted =
                test::WithSyscallFaults({{"getrandom", 0, "EPERM", ""}}, c.program, c.arguments);
            const test::ProcessResult run = test::RunProgram(faulted.program, faulted.arguments, c.environment);
            EXPECT_EQ(run.signal, 0) << run.err;
            EXPECT_EQ(run.exitStatus, 0) << run.err;
            EXPECT_NE(run.out.find(kBannerWithTheWorkbook), std::string::npos) << run.out << run.err;
        }
    });
}

}  // namespace
}  // namespace bridge
