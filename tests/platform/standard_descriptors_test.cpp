// A program started with standard descriptors closed (`>&-`, a daemon) writes the same files as
// one started with them open: none of its files takes the number of a closed stream, so nothing
// printed can land in a drawing or a workbook. The console program and every exported routine,
// each in a host process started with the descriptors closed.
#include "drawing/configuration.h"
#include "drawings/arch/draw_arch_axis.h"
#include "platform/files.h"
#include "samples/dxf_fixture.h"
#include "support/library_host.h"
#include "support/output_files.h"
#include "support/subprocess.h"
#include "support/syscall_faults.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

struct Program {
    const char* name;
    std::vector<std::string> command;  // program and arguments
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

// A routine of the shared library called by Python through ctypes with a GBK file name.
Program Routine(const char* routine, const std::string& gbkFileName) {
    const std::string script =
        "import ctypes, os, sys; ctypes.CDLL(sys.argv[1])[sys.argv[2]](os.fsencode(sys.argv[3]))";
    return {routine, {BRIDGEDRAW_PYTHON3, "-c", script, BRIDGEDRAW_SHARED_LIB, routine, gbkFileName}};
}

const Program kPrograms[] = {
    {"bridgedraw", {BRIDGEDRAW_EXE}},
    Routine("DrawArchAxis", "拱轴线.dxf"),
    Routine("DrawSlabBridge", "板桥.dxf"),
    Routine("DrawSteelBox", "钢箱梁.dxf"),
    Routine("DrawTest", "测试.dxf"),
    Routine("DrawTest1", "测试1.dxf"),
    Routine("ReadPolyLine", "in.dxf"),
};

// The example's inputs, and a DXF file with a polyline of colour 6 for ReadPolyLine.
void WriteInputs(const fs::path& dir) {
    const fs::path example = fs::path(BRIDGEDRAW_SOURCE_DIR) / "example";
    for (const char* input : {kConfigurationFileName, kArchParameterFileName}) {
        fs::copy_file(example / platform::PathFromGbk(input), dir / platform::PathFromGbk(input));
    }
    const std::string polyline =
        test::LwPolyline("M", std::nullopt, {{0, 0}, {100, 0, 0.5}, {100, 80}, {20, 60}});
    std::ofstream(dir / "in.dxf", std::ios::binary)
        << test::DxfText({{"A", "3"}, {"M", "6"}}, "", polyline);
}

struct Closing {
    const char* name;
    const char* redirections;  // of the shell that starts the program
    bool withoutDevNull;       // every open of /dev/null fails, as in a chroot without /dev
};

const Closing kClosings[] = {
    {"standard output closed", "1>&-", false},
    {"standard error closed", "2>&-", false},
    {"standard output and error closed", "1>&- 2>&-", false},
    {"all three closed", "0<&- 1>&- 2>&-", false},
    {"standard output closed, no /dev/null", "1>&-", true},
    {"all three closed, no /dev/null", "0<&- 1>&- 2>&-", true},
};

// Runs `program` in `dir`, started by a shell with `redirections` applied to it.
test::ProcessResult RunIn(const fs::path& dir, const Program& program, const std::string& redirections,
                          bool withoutDevNull) {
    std::vector<std::string> arguments = {"-c", "cd \"$0\" && exec \"$@\" " + redirections,
                                          dir.string()};
    arguments.insert(arguments.end(), program.command.begin(), program.command.end());
    std::vector<std::string> environment = test::LibraryHostEnvironment();
    if (!withoutDevNull) return test::RunProgram("/bin/sh", arguments, environment);
    const test::FaultedCommand faulted =
        test::WithSyscallFaults({{"openat", 0, "ENOENT", ""}}, "/bin/sh", arguments, "/dev/null");
    return test::RunProgram(faulted.program, faulted.arguments, environment);
}

class ClosedStandardStreams : public ::testing::TestWithParam<Program> {};

TEST_P(ClosedStandardStreams, LeaveEveryOutputFileAsWithOpenStreams) {
    const Program& program = GetParam();
    test::RunInTempDir([&](const fs::path& root) {
        const fs::path reference = root / "open";
        fs::create_directory(reference);
        WriteInputs(reference);
        const test::ProcessResult open = RunIn(reference, program, "", false);
        ASSERT_EQ(open.exitStatus, 0) << open.err;
        const std::map<std::string, std::string> expected = test::FilesIn(reference);
        ASSERT_TRUE(std::any_of(expected.begin(), expected.end(),
                                [](const auto& file) { return file.first.rfind("Drawing/", 0) == 0; }));

        int number = 0;
        for (const Closing& closing : kClosings) {
            SCOPED_TRACE(closing.name);
            const fs::path dir = root / std::to_string(++number);
            if (closing.withoutDevNull && !test::SyscallFaultsAvailable()) continue;
            fs::create_directory(dir);
            WriteInputs(dir);
            const test::ProcessResult run = RunIn(dir, program, closing.redirections, closing.withoutDevNull);
            EXPECT_EQ(run.exitStatus, 0);
            const std::vector<std::string> differences = test::DifferingFiles(expected, test::FilesIn(dir));
            EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ClosedStandardStreams, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace bridge
