// An input that another program changes while the system reads it is refused as a whole, with a
// message that says so: the configuration and the parameter file read by `bridgedraw`, the DXF
// file read by ReadPolyLine. One read of the input is held by strace while the file is rewritten
// in place (the same size, other values), cut short or appended to; held and left alone, the
// input is taken as always, and so it is when only what the file system keeps about the file
// changes meanwhile (its permissions, its names, its extended attributes, its access time), as
// backup tools, editors and file managers change it. A parameter file whose first read fails is
// reported with the reason.
#include "drawing/configuration.h"
#include "drawings/arch/draw_arch_axis.h"
#include "platform/files.h"
#include "samples/dxf_fixture.h"
#include "support/dxf_reader.h"
#include "support/library_host.h"
#include "support/subprocess.h"
#include "support/syscall_faults.h"
#include "support/temp_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

// Long enough for the change to be made while the program waits, however busy the machine.
constexpr long kHoldMicroseconds = 2000000;

enum class Change {
    kNone,
    kRewritten,
    kTruncated,
    kAppended,
    // What leaves the content as it is.
    kModeSetAgain,     // chmod to the mode it has
    kLinked,           // a second name, as a backup tool's hard link
    kRenamed,
    kRemoved,          // its name; the file read stays open
    kAccessTimeSet,    // touch -a
    kAttributeSet,     // an extended attribute (setfattr -n user.…)
};

constexpr char kAttributeName[] = "user.bridgedraw.test";

// One input: how it is written and changed, which program reads it, and what shows that it was
// taken.
struct Input {
    fs::path file;                     // in the current directory, its name on disk
    std::vector<std::string> command;  // the program that reads it, and its arguments
    int heldRead;                      // the read of the file that is held
    std::string bytes;
    std::string rewritten;  // as many bytes, other values
    size_t cut;             // the size it is cut to
    std::string appended;
    bool reportsOnStandardError;
    int exitWhenRefused;
    std::function<bool(const fs::path& dir, const test::ProcessResult&)> taken;
};

std::string ExampleFile(const char* gbkName) {
    return test::ReadFileBytes(fs::path(BRIDGEDRAW_SOURCE_DIR) / "example" / platform::PathFromGbk(gbkName));
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// The drawing made from the configuration shows whether settings were taken: the example's give
// the layer 虚线 colour 6, none give it 0.
bool SettingsDrawn(const fs::path& dir) {
    const test::DxfFile drawing = test::ReadDxf(dir / "Drawing" / platform::PathFromGbk("拱轴线.dxf"));
    for (const test::Record& layer : drawing.FindTable("LAYER").records) {
        if (layer.Value(2) == "虚线") return layer.Int(62) != 0;
    }
    return false;
}

Input Configuration() {
    const std::string bytes = ExampleFile(kConfigurationFileName);
    return {platform::PathFromGbk(kConfigurationFileName),
            {BRIDGEDRAW_EXE},
            1,
            bytes,
            Replaced(bytes, "虚线=6", "虚线=5"),
            bytes.size() / 2,
            "[备注]\n说明=追加\n",
            false,
            1,
            [](const fs::path& dir, const test::ProcessResult&) { return SettingsDrawn(dir); }};
}

Input Parameters() {
    const std::string bytes = ExampleFile(kArchParameterFileName);
    return {platform::PathFromGbk(kArchParameterFileName),
            {BRIDGEDRAW_EXE},
            1,
            bytes,
            Replaced(bytes, "\n8000\n", "\n9000\n"),
            bytes.size() / 2,
            "追加的标签\n1\n",
            false,
            1,
            [](const fs::path&, const test::ProcessResult& run) {
                return run.out.find(u8"拱轴线出图完毕...") != std::string::npos;
            }};
}

// A polyline of colour 6 with so many vertices that the file takes several reads of 64 KiB.
std::string PolylineFile(double yBase) {
    std::vector<test::FixtureVertex> vertices;
    for (int i = 0; i < 20000; ++i) vertices.push_back({double(i), yBase + i % 1000});
    return test::DxfText({{"M", "6"}}, "", test::LwPolyline("M", std::nullopt, vertices));
}

Input Polyline() {
    const std::string bytes = PolylineFile(1000);
    return {"in.dxf",
            {BRIDGEDRAW_PYTHON3, "-c", "import ctypes, sys; ctypes.CDLL(sys.argv[1]).ReadPolyLine(b'in.dxf')",
             BRIDGEDRAW_SHARED_LIB},
            3,
            bytes,
            PolylineFile(2000),
            bytes.rfind("\n10\n", bytes.size() / 2) + 1,  // after a vertex
            "999\nappended meanwhile\n",
            true,
            0,
            [](const fs::path& dir, const test::ProcessResult& run) {
                const std::vector<test::Record> drawn =
                    test::ReadDxf(dir / "Drawing" / "Polyline.dxf").Entities();
                return run.out.find("The polyline 1 is: ,the color is: 6\n") != std::string::npos &&
                       drawn.size() == 1 && drawn[0].Int(90) == 20000;
            }};
}

// Makes `change` once the program has read from `file` for the first time, while strace holds
// its read; nothing when the program never reads it.
class ChangeOnFirstRead {
public:
    ChangeOnFirstRead(const fs::path& file, std::function<void()> change)
        : watch_(inotify_init1(IN_CLOEXEC)) {
        if (watch_ >= 0 && inotify_add_watch(watch_, file.c_str(), IN_ACCESS) >= 0) {
            thread_ = std::thread([this, change] {
                pollfd access = {watch_, POLLIN, 0};
                while (!stop_ && poll(&access, 1, 10) == 0) {
                }
                if (stop_) return;
                change();
                made_ = true;
            });
        }
    }
    ~ChangeOnFirstRead() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (watch_ >= 0) close(watch_);
    }
    ChangeOnFirstRead(const ChangeOnFirstRead&) = delete;
    ChangeOnFirstRead& operator=(const ChangeOnFirstRead&) = delete;

    bool Watching() const { return thread_.joinable(); }
    bool Made() const { return made_; }

private:
    int watch_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> made_{false};
    std::thread thread_;
};

void Make(Change change, const Input& input, const fs::path& file) {
    switch (change) {
        case Change::kNone:
            break;
        case Change::kRewritten: {
            // In place, as a program that writes into the file it opened: the size stays.
            std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << input.rewritten;
            break;
        }
        case Change::kTruncated:
            fs::resize_file(file, input.cut);
            break;
        case Change::kAppended:
            std::ofstream(file, std::ios::app | std::ios::binary) << input.appended;
            break;
        case Change::kModeSetAgain: {
            struct stat status {};
            stat(file.c_str(), &status);
            chmod(file.c_str(), status.st_mode & 07777);
            break;
        }
        case Change::kLinked:
            link(file.c_str(), (file.string() + ".backup").c_str());
            break;
        case Change::kRenamed:
            rename(file.c_str(), (file.string() + ".renamed").c_str());
            break;
        case Change::kRemoved:
            unlink(file.c_str());
            break;
        case Change::kAccessTimeSet: {
            const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
            utimensat(AT_FDCWD, file.c_str(), times, 0);
            break;
        }
        case Change::kAttributeSet:
            setxattr(file.c_str(), kAttributeName, "1", 1, 0);
            break;
    }
}

// Whether the file system of `dir` keeps extended attributes of the user namespace.
bool UserAttributesSupported(const fs::path& dir) {
    const fs::path probe = dir / "attribute-probe";
    std::ofstream(probe) << "probe";
    const bool supported = setxattr(probe.c_str(), kAttributeName, "1", 1, 0) == 0;
    fs::remove(probe);
    return supported;
}

enum class InputKind { kConfiguration, kParameters, kPolyline };

struct Case {
    const char* name;
    InputKind input;
    Change change;
    const char* readError;  // the first read fails with it; "": a read is held instead
    const char* refusal;    // the line that refuses the input (UTF-8); "": it is taken
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const char kConfigurationChanged[] =
    u8"出图配置文件.ini 在读取期间被改动，各项设置均未读到（按 0 出图）：请在文件保存完毕后重新运行\n";
const char kParametersChanged[] = u8"参数文件“基本数据.tcl”在读取期间被改动，其中的数值均未采用。\n";
const char kPolylineChanged[] = "in.dxf changed while it was read; nothing was taken.\n";

const Case kCases[] = {
    {"ConfigurationHeld", InputKind::kConfiguration, Change::kNone, "", ""},
    {"ConfigurationRewritten", InputKind::kConfiguration, Change::kRewritten, "", kConfigurationChanged},
    {"ConfigurationCutShort", InputKind::kConfiguration, Change::kTruncated, "", kConfigurationChanged},
    {"ConfigurationAppendedTo", InputKind::kConfiguration, Change::kAppended, "", kConfigurationChanged},
    {"ConfigurationModeSetAgain", InputKind::kConfiguration, Change::kModeSetAgain, "", ""},
    {"ConfigurationLinked", InputKind::kConfiguration, Change::kLinked, "", ""},
    {"ConfigurationRenamed", InputKind::kConfiguration, Change::kRenamed, "", ""},
    {"ConfigurationRemoved", InputKind::kConfiguration, Change::kRemoved, "", ""},
    {"ConfigurationAccessTimeSet", InputKind::kConfiguration, Change::kAccessTimeSet, "", ""},
    {"ConfigurationAttributeSet", InputKind::kConfiguration, Change::kAttributeSet, "", ""},
    {"ParametersHeld", InputKind::kParameters, Change::kNone, "", ""},
    {"ParametersRewritten", InputKind::kParameters, Change::kRewritten, "", kParametersChanged},
    {"ParametersCutShort", InputKind::kParameters, Change::kTruncated, "", kParametersChanged},
    {"ParametersAppendedTo", InputKind::kParameters, Change::kAppended, "", kParametersChanged},
    {"ParametersModeSetAgain", InputKind::kParameters, Change::kModeSetAgain, "", ""},
    {"ParametersReadFails", InputKind::kParameters, Change::kNone, "EIO",
     u8"无法读取参数文件“基本数据.tcl”（Input/output error）。\n"},
    {"PolylineHeld", InputKind::kPolyline, Change::kNone, "", ""},
    {"PolylineRewritten", InputKind::kPolyline, Change::kRewritten, "", kPolylineChanged},
    {"PolylineCutShort", InputKind::kPolyline, Change::kTruncated, "", kPolylineChanged},
    {"PolylineAppendedTo", InputKind::kPolyline, Change::kAppended, "", kPolylineChanged},
    {"PolylineLinked", InputKind::kPolyline, Change::kLinked, "", ""},
};

Input InputOf(InputKind kind) {
    switch (kind) {
        case InputKind::kConfiguration:
            return Configuration();
        case InputKind::kParameters:
            return Parameters();
        case InputKind::kPolyline:
            break;
    }
    return Polyline();
}

// The example's inputs, then the input itself.
void WriteInputs(const fs::path& dir, const Input& input) {
    for (const char* name : {kConfigurationFileName, kArchParameterFileName}) {
        std::ofstream(dir / platform::PathFromGbk(name), std::ios::binary) << ExampleFile(name);
    }
    std::ofstream(dir / input.file, std::ios::binary) << input.bytes;
}

class ChangedInput : public ::testing::TestWithParam<Case> {};

TEST_P(ChangedInput, IsRefusedAsAWholeAndSaysSo) {
    if (!test::SyscallFaultsAvailable()) GTEST_SKIP() << "strace cannot inject faults here";
    const Case& c = GetParam();
    const Input input = InputOf(c.input);
    ASSERT_EQ(input.rewritten.size(), input.bytes.size());
    test::RunInTempDir([&](const fs::path& dir) {
        if (c.change == Change::kAttributeSet && !UserAttributesSupported(dir)) {
            GTEST_SKIP() << "no extended attributes of the user namespace here";
        }
        WriteInputs(dir, input);
        const fs::path file = dir / input.file;
        test::SyscallFault fault{"read", input.heldRead, c.readError, "", kHoldMicroseconds};
        if (*c.readError != '\0') fault.when = 1;
        const test::FaultedCommand command = test::WithSyscallFaults(
            {fault}, input.command.front(), {input.command.begin() + 1, input.command.end()}, file.string());
        test::ProcessResult run;
        {
            const ChangeOnFirstRead changer(file, [&] { Make(c.change, input, file); });
            if (!changer.Watching()) GTEST_SKIP() << "the file's reads cannot be watched here";
            run = test::RunProgram(command.program, command.arguments, test::LibraryHostEnvironment());
            ASSERT_TRUE(changer.Made() || c.change == Change::kNone)
                << "no read was seen\n" << run.out << run.err;
        }
        const std::string& report = input.reportsOnStandardError ? run.err : run.out;
        const bool refused = *c.refusal != '\0';
        if (refused) {
            EXPECT_NE(report.find(c.refusal), std::string::npos) << report;
            EXPECT_EQ(run.exitStatus, input.exitWhenRefused) << run.err;
            EXPECT_FALSE(input.taken(dir, run)) << run.out << run.err;
        } else {
            EXPECT_EQ(run.exitStatus, 0) << run.err;
            EXPECT_EQ(run.err, "");
            EXPECT_TRUE(input.taken(dir, run)) << run.out << run.err;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(HeldReads, ChangedInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// An input that is there but cannot be opened or read is reported with the file and the system's
// reason: the configuration's "数据文件读取失败..." of a missing file said neither, the parameter
// file's "无法打开参数文件" no reason. The first open or read of the file fails on request.
struct Failure {
    const char* name;
    InputKind input;
    const char* syscall;
    const char* error;
    const char* report;  // a line of standard output (UTF-8)
};

void PrintTo(const Failure& f, std::ostream* out) { *out << f.name; }

const Failure kFailures[] = {
    {"ConfigurationNotPermitted", InputKind::kConfiguration, "openat", "EACCES",
     u8"数据文件读取失败...（出图配置文件.ini：Permission denied）\n"},
    {"ConfigurationOutOfDescriptors", InputKind::kConfiguration, "openat", "EMFILE",
     u8"数据文件读取失败...（出图配置文件.ini：Too many open files）\n"},
    {"ConfigurationReadFails", InputKind::kConfiguration, "read", "EIO",
     u8"数据文件读取失败...（出图配置文件.ini：Input/output error）\n"},
    {"ParametersNotPermitted", InputKind::kParameters, "openat", "EACCES",
     u8"无法打开参数文件“基本数据.tcl”（Permission denied）。\n"},
    {"ParametersOutOfDescriptors", InputKind::kParameters, "openat", "EMFILE",
     u8"无法打开参数文件“基本数据.tcl”（Too many open files）。\n"},
};

class FailedInput : public ::testing::TestWithParam<Failure> {};

TEST_P(FailedInput, IsReportedWithItsReason) {
    if (!test::SyscallFaultsAvailable()) GTEST_SKIP() << "strace cannot inject faults here";
    const Failure& f = GetParam();
    const Input input = InputOf(f.input);
    test::RunInTempDir([&](const fs::path& dir) {
        WriteInputs(dir, input);
        // strace matches an open by the name as the program gives it, a read by where its
        // descriptor leads.
        const bool opening = std::string(f.syscall) == "openat";
        const fs::path file = opening ? input.file : dir / input.file;
        const test::FaultedCommand command = test::WithSyscallFaults(
            {{f.syscall, 1, f.error, ""}}, input.command.front(), {input.command.begin() + 1, input.command.end()},
            file.string());
        const test::ProcessResult run =
            test::RunProgram(command.program, command.arguments, test::LibraryHostEnvironment());
        EXPECT_NE(run.out.find(f.report), std::string::npos) << run.out;
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        EXPECT_FALSE(input.taken(dir, run)) << run.out << run.err;
    });
}

INSTANTIATE_TEST_SUITE_P(InjectedFaults, FailedInput, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<Failure>& info) { return info.param.name; });

}  // namespace
}  // namespace bridge
