// The console program's commands, as a user runs them: each draws what its routine draws, its
// exit status says how the routine ended, and a command line it cannot take reads and writes
// nothing. Output compared as UTF-8, through the console layer of a child process.
#include "drawing/configuration.h"
#include "drawings/arch/draw_arch_axis.h"
#include "platform/files.h"
#include "samples/dxf_fixture.h"
#include "support/fixture_configuration.h"
#include "support/library_host.h"
#include "support/output_files.h"
#include "support/subprocess.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

void CopyExampleInputs(const fs::path& dir) {
    fs::create_directories(dir);
    const fs::path example = fs::path(BRIDGEDRAW_SOURCE_DIR) / "example";
    for (const char* gbkName : {kConfigurationFileName, kArchParameterFileName}) {
        const fs::path name = platform::PathFromGbk(gbkName);
        fs::copy_file(example / name, dir / name, fs::copy_options::overwrite_existing);
    }
}

// A DXF file with one magenta polyline of three vertices on a layer of its table.
std::string MagentaPolylineFile() {
    return test::DxfText({{"M", "6"}}, "", test::LwPolyline("M", std::nullopt, {{0, 0}, {10, 0}, {10, 5}}));
}

test::ProcessResult RunBridgedraw(const std::vector<std::string>& arguments,
                                  std::vector<std::string> environment = test::LibraryHostEnvironment()) {
    return test::RunProgram(BRIDGEDRAW_EXE, arguments, environment);
}

// The host program's call of one routine; its exit status is the outcome it was told.
test::ProcessResult CallRoutine(const std::string& routine, const std::string& gbkName) {
    return test::RunProgram(BRIDGEDRAW_THREADED_HOST, {"call", routine, gbkName}, test::LibraryHostEnvironment());
}

std::string Help() { return RunBridgedraw({"--help"}).out; }

// Each command runs its routine under the name given or its own: the same console text, the
// same files, and exit status 0 where the routine wrote whole from inputs read clean.
TEST(CommandLine, EachCommandWritesWhatItsRoutineWrites) {
    const struct {
        std::vector<std::string> arguments;  // after -C, UTF-8
        const char* routine;
        std::string gbkName;
    } cases[] = {
        {{}, "DrawArchAxis", "拱轴线.dxf"},
        {{"arch"}, "DrawArchAxis", "拱轴线.dxf"},
        {{"arch", "a.dxf"}, "DrawArchAxis", "a.dxf"},
        {{"slab"}, "DrawSlabBridge", "板桥.dxf"},
        {{"slab", u8"我的板桥.dxf"}, "DrawSlabBridge", "我的板桥.dxf"},
        {{"steelbox"}, "DrawSteelBox", "钢箱梁.dxf"},
        {{"sample"}, "DrawTest", "测试.dxf"},
        {{"sample1"}, "DrawTest1", "测试1.dxf"},
        {{"sample1", "--", "-b.dxf"}, "DrawTest1", "-b.dxf"},
        {{"read", u8"图/多段线.dxf"}, "ReadPolyLine", "图/多段线.dxf"},
    };
    test::RunInTempDir([&](const fs::path& dir) {
        int run = 0;
        for (const auto& c : cases) {
            const std::string folder = "run" + std::to_string(++run);
            SCOPED_TRACE(folder + ": " + c.routine);
            for (const fs::path side : {"program", "host"}) {
                CopyExampleInputs(dir / folder / side);
                fs::create_directory(dir / folder / side / u8"图");
                std::ofstream(dir / folder / side / u8"图" / u8"多段线.dxf") << MagentaPolylineFile();
            }
            std::vector<std::string> arguments = {"-C", folder, "-C", "program"};
            arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
            const test::ProcessResult program = RunBridgedraw(arguments);
            fs::current_path(dir / folder / "host");
            const test::ProcessResult host = CallRoutine(c.routine, c.gbkName);
            fs::current_path(dir);

            EXPECT_EQ(host.exitStatus, 0) << host.err;
            EXPECT_EQ(program.exitStatus, 0) << program.err;
            EXPECT_EQ(program.out, host.out);
            EXPECT_EQ(program.err, host.err);
            const std::map<std::string, std::string> written = test::FilesIn(dir / folder / "host");
            EXPECT_GT(written.size(), 3u) << "the inputs and a drawing at least";
            EXPECT_EQ(test::DifferingFiles(written, test::FilesIn(dir / folder / "program")),
                      std::vector<std::string>());
        }
    });
}

// The inputs of a case, put into the current directory.
void ExampleInputs() { CopyExampleInputs(fs::current_path()); }
void NoInputs() {}
void ConfigurationLessASetting() {
    test::WriteFile(kConfigurationFileName, test::FixtureConfigurationWithLine("文字设置", "文字宽高比", ""));
}
void NoParameterFile() { test::WriteFile(kConfigurationFileName, test::FixtureConfigurationText()); }
void AFileWhereTheDrawingFolderGoes() {
    ExampleInputs();
    test::WriteFile("Drawing", "a file where the folder goes");
}
void AFileWithoutAMagentaPolyline() {
    ExampleInputs();
    test::WriteFile("in.dxf", test::DxfText({{"A", "3"}}, "", test::LwPolyline("A", std::nullopt, {{0, 0}, {1, 1}})));
}

// 0 only when every input was read clean and every output written whole, 1 otherwise: the
// program's status follows the outcome a host is told (worked out here for each case), and it
// prints what the routine prints.
TEST(CommandLine, ExitStatusFollowsHowTheRoutineEnded) {
    const struct {
        const char* name;
        void (*inputs)();
        std::vector<std::string> arguments;
        const char* routine;
        std::string gbkName;
        int outcome;
    } cases[] = {
        {"the example", ExampleInputs, {"slab"}, "DrawSlabBridge", "板桥.dxf", 0},
        {"no configuration", NoInputs, {"slab"}, "DrawSlabBridge", "板桥.dxf", 1},
        {"a setting missing", ConfigurationLessASetting, {"sample1"}, "DrawTest1", "测试1.dxf", 1},
        {"no parameter file: the arch is refused", NoParameterFile, {"arch"}, "DrawArchAxis", "拱轴线.dxf", 2},
        {"a file to read that is missing", ExampleInputs, {"read", "none.dxf"}, "ReadPolyLine", "none.dxf", 1},
        {"a file to read without a magenta polyline", AFileWithoutAMagentaPolyline, {"read", "in.dxf"},
         "ReadPolyLine", "in.dxf", 1},
        {"a drawing that cannot be created", AFileWhereTheDrawingFolderGoes, {"sample"}, "DrawTest", "测试.dxf", 2},
    };
    test::RunInTempDir([&](const fs::path& dir) {
        int run = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const fs::path folder = dir / ("run" + std::to_string(++run));
            for (const fs::path side : {"program", "host"}) {
                fs::create_directories(folder / side);
                fs::current_path(folder / side);
                c.inputs();
            }
            std::vector<std::string> arguments = {"-C", (folder / "program").string()};
            arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
            fs::current_path(dir);
            const test::ProcessResult program = RunBridgedraw(arguments);
            fs::current_path(folder / "host");
            const test::ProcessResult host = CallRoutine(c.routine, c.gbkName);
            fs::current_path(dir);
            EXPECT_EQ(host.exitStatus, c.outcome) << host.err;
            EXPECT_EQ(program.exitStatus, c.outcome == 0 ? 0 : 1) << program.err;
            EXPECT_EQ(program.out, host.out);
            EXPECT_EQ(program.err, host.err);
        }
    });
}

// A command line it cannot take: one line that says what is wrong, then the usage, on standard
// error; status 2, nothing on standard output, no file read or written.
TEST(CommandLine, AUsageErrorSaysWhatIsWrongAndReadsAndWritesNothing) {
    const struct {
        std::vector<std::string> arguments;
        std::string error;  // UTF-8
    } cases[] = {
        {{"draw"}, "unknown command 'draw'"},
        {{"--draw"}, "unknown option '--draw'"},
        {{"-x", "slab"}, "unknown option '-x'"},
        {{u8"拱"}, u8"unknown command '拱'"},
        {{"\xF0\x9F\x98\x80"}, "unknown command '" + std::string(4, '?') + "'"},  // an emoji, which GBK lacks
        {{"-C"}, "-C needs a folder: -C DIR"},
        {{"read"}, "read needs the FILE to read"},
        {{"slab", "a.dxf", "b.dxf"}, "unexpected argument 'b.dxf'"},
        {{"read", "a.dxf", "b.dxf"}, "unexpected argument 'b.dxf'"},
        {{"sample", "--", "a.dxf", "--help"}, "unexpected argument '--help'"},
        {{"slab", "Drawing/a.dxf"}, u8"文件名无效（须为不含目录的文件名）：\"Drawing/a.dxf\""},
        {{"arch", ".."}, u8"文件名无效（须为不含目录的文件名）：\"..\""},
        {{"sample", ""}, u8"文件名无效（须为不含目录的文件名）：\"\""},
        {{"slab", std::string(250, 'x') + u8"板桥.dxf"},
         u8"文件名无效（过长：在磁盘上为260字节，最多255字节）：\"" + std::string(250, 'x') + u8"板桥.dxf\""},
        {{"slab", "\xF0\x9F\x98\x80.dxf"}, "NAME is not UTF-8 text that GBK can hold"},
        {{"slab", "\xB0\xE5.dxf"}, "NAME is not UTF-8 text that GBK can hold"},  // 板 in GBK
        {{"read", "\xF0\x9F\x98\x80.dxf"}, "FILE is not UTF-8 text that GBK can hold"},
    };
    const std::string usage = Help();
    ASSERT_EQ(usage.rfind("Usage: bridgedraw ", 0), 0u) << usage;
    test::RunInTempDir([&](const fs::path& dir) {
        CopyExampleInputs(dir);
        const std::map<std::string, std::string> inputs = test::FilesIn(dir);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.error);
            const test::ProcessResult run = RunBridgedraw(c.arguments);
            EXPECT_EQ(run.exitStatus, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "bridgedraw: " + c.error + "\n" + usage);
            EXPECT_EQ(test::DifferingFiles(inputs, test::FilesIn(dir)), std::vector<std::string>());
        }
    });
}

// --help and --version print on standard output and end the program, wherever they stand
// before a "--", ahead of what a later argument gets wrong.
TEST(CommandLine, HelpAndVersionPrintAndEndTheProgram) {
    const std::string version = std::string("bridgedraw ") + BRIDGEDRAW_PROJECT_VERSION + "\n";
    const std::string usage = Help();
    const struct {
        std::vector<std::string> arguments;
        const std::string& out;
    } cases[] = {
        {{"--help"}, usage},
        {{"slab", "--help"}, usage},
        {{"-C", "nowhere", "--help", "--version"}, usage},
        {{"--help", "--bogus"}, usage},
        {{"--version"}, version},
        {{"read", "--version", "a", "b"}, version},
    };
    test::RunInTempDir([&](const fs::path& dir) {
        for (const auto& c : cases) {
            const test::ProcessResult run = RunBridgedraw(c.arguments);
            EXPECT_EQ(run.exitStatus, 0);
            EXPECT_EQ(run.out, c.out);
            EXPECT_EQ(run.err, "");
            EXPECT_TRUE(fs::is_empty(dir));
        }
    });
}

// Each -C is taken from the folder the one before entered; one that cannot be entered is said in
// one line, with status 2 and nothing written.
TEST(CommandLine, FoldersAreEnteredOneFromTheOther) {
    test::RunInTempDir([&](const fs::path& dir) {
        CopyExampleInputs(dir / "a" / "b");
        const test::ProcessResult nested = RunBridgedraw({"-C", "a", "-C", "b", "sample1"});
        EXPECT_EQ(nested.exitStatus, 0) << nested.err;
        EXPECT_TRUE(fs::exists(dir / "a" / "b" / "Drawing" / u8"测试1.dxf"));
        EXPECT_FALSE(fs::exists(dir / "a" / "Drawing"));
        EXPECT_FALSE(fs::exists(dir / "Drawing"));

        const test::ProcessResult missing = RunBridgedraw({"-C", "a", "-C", "c", "sample1"});
        EXPECT_EQ(missing.exitStatus, 2);
        EXPECT_EQ(missing.out, "");
        EXPECT_EQ(missing.err, "bridgedraw: cannot enter 'c': No such file or directory\n");
        EXPECT_FALSE(fs::exists(dir / "a" / "Drawing"));
    });
}

// Makes the locale `name` from its definition and charmap into `folder`, for LOCPATH; false where
// localedef or the sources are missing.
bool MakeLocale(const fs::path& folder, const std::string& definition, const std::string& charmap) {
    const std::string name = definition + "." + charmap;
    const test::ProcessResult made =
        test::RunProgram("/usr/bin/localedef", {"-i", definition, "-f", charmap, (folder / name).string()});
    return made.exitStatus == 0 && fs::exists(folder / name / "LC_CTYPE");
}

// A NAME is typed in the terminal's charset and converted to GBK: on disk it is the name typed.
TEST(CommandLine, ANameIsTakenInTheTerminalsCharset) {
    test::RunInTempDir([&](const fs::path& dir) {
        const fs::path locales = dir / "locales";
        fs::create_directory(locales);
        const bool gbk = MakeLocale(locales, "zh_CN", "GBK");
        const bool latin = MakeLocale(locales, "en_US", "ISO-8859-1");
        const struct {
            const char* name;
            std::string locale;
            std::string argument;
            std::string onDisk;  // UTF-8
            bool made;
        } cases[] = {
            {"UTF-8", "C.UTF-8", u8"板桥2.dxf", u8"板桥2.dxf", true},
            {"the C locale: UTF-8, as the console writes it", "C", u8"板桥2.dxf", u8"板桥2.dxf", true},
            {"GBK", "zh_CN.GBK", "\xB0\xE5\xC7\xC5" "2.dxf", u8"板桥2.dxf", gbk},
            {"ISO-8859-1, whose \xC3\xA9 GBK has", "en_US.ISO-8859-1", "caf\xE9.dxf", u8"café.dxf", latin},
        };
        int run = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            if (!c.made) {
                std::cout << "[ SKIPPED  ] no locale " << c.locale << " can be made here\n";
                continue;
            }
            const fs::path folder = dir / ("run" + std::to_string(++run));
            CopyExampleInputs(folder);
            std::vector<std::string> environment = test::LibraryHostEnvironment();
            environment.push_back("LOCPATH=" + locales.string());
            environment.push_back("LC_ALL=" + c.locale);
            const test::ProcessResult result = RunBridgedraw({"-C", folder.string(), "slab", c.argument}, environment);
            EXPECT_EQ(result.exitStatus, 0) << result.err;
            EXPECT_TRUE(fs::is_regular_file(folder / "Drawing" / c.onDisk));
        }
    });
}

// ---- the pause ----

// Reads what the program writes until it ends or `limit` passes; true when it ended.
bool ReadUntilEnd(int fd, std::string& text, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[4096];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0) return true;
        text.append(chunk, static_cast<size_t>(n));
    }
}

// Only a drawing waits for a key, as the program always has; help, version and errors do not.
TEST(CommandLine, OnlyADrawingWaitsForAKeyOnATerminal) {
    const std::string prompt = u8"请按任意键继续. . .";
    const struct {
        std::vector<std::string> arguments;
        bool waits;
    } cases[] = {
        {{"--help"}, false}, {{"--version"}, false}, {{"draw"}, false},
        {{"-C", "nowhere", "slab"}, false}, {{"slab"}, true},
    };
    test::RunInTempDir([&](const fs::path& dir) {
        CopyExampleInputs(dir);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.arguments[0]);
            int master = -1;
            int terminal = -1;
            ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
            int out[2];
            ASSERT_EQ(pipe(out), 0);
            std::vector<std::string> words = {BRIDGEDRAW_EXE};
            words.insert(words.end(), c.arguments.begin(), c.arguments.end());
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            std::cout.flush();
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                dup2(terminal, STDIN_FILENO);
                dup2(out[1], STDOUT_FILENO);
                dup2(out[1], STDERR_FILENO);
                setenv("LC_ALL", "C.UTF-8", 1);
                execv(BRIDGEDRAW_EXE, argv.data());
                _exit(127);
            }
            close(out[1]);
            close(terminal);
            std::string text;
            const bool ended = ReadUntilEnd(out[0], text, std::chrono::seconds(c.waits ? 2 : 30));
            if (!ended) {
                EXPECT_EQ(write(master, "x", 1), 1);
                EXPECT_TRUE(ReadUntilEnd(out[0], text, std::chrono::seconds(30)));
            }
            int status = 0;
            waitpid(pid, &status, 0);
            close(out[0]);
            close(master);
            EXPECT_EQ(!ended, c.waits) << text;
            EXPECT_EQ(text.find(prompt) != std::string::npos, c.waits) << text;
            EXPECT_TRUE(WIFEXITED(status)) << text;
        }
    });
}

}  // namespace
}  // namespace bridge
