// The set-up script, the CI script and the sanitizer build they rely on, the quiet build of the
// run and test commands, and the test names that CTest shows.
#include "scripts/repository.h"
#include "support/child_process.h"
#include "support/subprocess.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;
using test::kSourceRoot;
using test::Lines;
using test::SectionCommands;
using test::ReadText;

void WriteExecutable(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A machine for scripts/setup.sh: stand-ins for dpkg-query (a package is installed unless it
// is listed in the file "missing"), apt-get (logs each call to "log"; an install takes its
// packages off "missing"), id and, when asked for, sudo (logs "sudo", then runs the command).
// PATH holds only these and grep, so no real package tool is reached.
class PackageMachine {
public:
    PackageMachine(const fs::path& dir, int uid, bool withSudo) : bin_(dir / "bin"), dir_(dir) {
        fs::create_directories(bin_);
        fs::create_symlink(fs::exists("/usr/bin/grep") ? "/usr/bin/grep" : "/bin/grep", bin_ / "grep");
        const std::string missing = (dir / "missing").string();
        const std::string log = (dir / "log").string();
        std::ofstream(dir / "missing");
        std::ofstream(dir / "log");
        WriteExecutable(bin_ / "dpkg-query",
                        "#!/bin/bash\n"
                        "package=\"${@: -1}\"\n"
                        "if grep -qx -- \"$package\" '" + missing + "'; then\n"
                        "  echo \"dpkg-query: no packages found matching $package\" >&2; exit 1\n"
                        "fi\n"
                        "printf 'install ok installed'\n");
        WriteExecutable(bin_ / "apt-get",
                        "#!/bin/bash\n"
                        "echo \"apt-get $*\" >> '" + log + "'\n"
                        "if [ \"$1\" != update ] && [[ \" $* \" == *' install '* ]]; then\n"
                        "  mapfile -t left < '" + missing + "'\n"
                        "  : > '" + missing + "'\n"
                        "  for p in \"${left[@]}\"; do\n"
                        "    keep=1; for a in \"$@\"; do [ \"$a\" = \"$p\" ] && keep=0; done\n"
                        "    [ $keep = 1 ] && echo \"$p\" >> '" + missing + "'\n"
                        "  done\n"
                        "fi\n"
                        "exit 0\n");
        WriteExecutable(bin_ / "id", "#!/bin/bash\necho " + std::to_string(uid) + "\n");
        if (withSudo) {
            WriteExecutable(bin_ / "sudo", "#!/bin/bash\necho sudo >> '" + log + "'\nexec \"$@\"\n");
        }
    }

    void SetMissing(const std::vector<std::string>& packages) const {
        std::ofstream out(dir_ / "missing");
        for (const std::string& p : packages) out << p << '\n';
    }
    std::vector<std::string> Missing() const { return Lines(ReadText(dir_ / "missing")); }
    std::vector<std::string> Log() const { return Lines(ReadText(dir_ / "log")); }
    const fs::path& Bin() const { return bin_; }

    // The set-up script, with the packages a script asks for beside the build's.
    test::ProcessResult RunSetup(const std::vector<std::string>& extraPackages = {}) const {
        std::vector<std::string> arguments = {(kSourceRoot / "scripts" / "setup.sh").string()};
        arguments.insert(arguments.end(), extraPackages.begin(), extraPackages.end());
        return test::RunProgram("/bin/bash", arguments, {"PATH=" + bin_.string()});
    }

private:
    fs::path bin_;
    fs::path dir_;
};

// The apt-get sub-commands of the log in order ("update", "install"), and the packages the
// installs named.
struct AptCalls {
    std::vector<std::string> commands;
    std::set<std::string> installed;
    int throughSudo = 0;
};

AptCalls ReadAptCalls(const std::vector<std::string>& log) {
    AptCalls calls;
    for (const std::string& line : log) {
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        if (words[0] == "sudo") {
            ++calls.throughSudo;
            continue;
        }
        std::string command;
        for (size_t i = 1; i < words.size(); ++i) {
            if (words[i][0] == '-') continue;
            if (command.empty()) {
                command = words[i];
            } else if (command == "install") {
                calls.installed.insert(words[i]);
            }
        }
        calls.commands.push_back(command);
    }
    return calls;
}

const std::vector<std::string> kLibraries = {"libdxflib-dev", "libsimpleini-dev", "libxlsxwriter-dev",
                                             "python3-ezdxf"};

TEST(SetupScript, QuietAndUntouchedWhenEverythingIsThere) {
    test::ScopedTempDir dir;
    const PackageMachine machine(dir.Path(), 0, false);
    const test::ProcessResult run = machine.RunSetup();
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(machine.Log().empty());  // not even apt-get update
}

TEST(SetupScript, UpdatesThenInstallsWhatIsMissingOnce) {
    struct Case {
        const char* name;
        int uid;
        bool withSudo;
        std::vector<std::string> missing;
        std::vector<std::string> extraPackages;  // named on the command line
    };
    const Case cases[] = {
        {"root, the libraries and ezdxf", 0, false, kLibraries, {}},
        {"root, one library", 0, false, {"libdxflib-dev"}, {}},
        {"a user with sudo", 1000, true, {"libsimpleini-dev", "python3-ezdxf"}, {}},
        {"root, one of the pictures' packages", 0, false, {"fonts-wqy-zenhei"},
         {"python3-matplotlib", "fonts-wqy-zenhei"}},
        {"a user with sudo, a library and a picture package", 1000, true,
         {"libxlsxwriter-dev", "python3-matplotlib"}, {"python3-matplotlib", "fonts-wqy-zenhei"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedTempDir dir;
        const PackageMachine machine(dir.Path(), c.uid, c.withSudo);
        machine.SetMissing(c.missing);
        const test::ProcessResult first = machine.RunSetup(c.extraPackages);
        EXPECT_EQ(first.exitStatus, 0) << first.err;
        const AptCalls calls = ReadAptCalls(machine.Log());
        EXPECT_EQ(calls.commands, (std::vector<std::string>{"update", "install"}));
        EXPECT_EQ(calls.installed, std::set<std::string>(c.missing.begin(), c.missing.end()));
        EXPECT_EQ(calls.throughSudo, c.withSudo ? 2 : 0);
        EXPECT_TRUE(machine.Missing().empty());

        // Run again on the machine it set up: nothing to do, nothing said.
        const size_t logged = machine.Log().size();
        const test::ProcessResult second = machine.RunSetup(c.extraPackages);
        EXPECT_EQ(second.exitStatus, 0);
        EXPECT_EQ(second.out + second.err, "");
        EXPECT_EQ(machine.Log().size(), logged);
    }
}

TEST(SetupScript, UserWithoutSudoIsToldWhatIsMissing) {
    test::ScopedTempDir dir;
    const PackageMachine machine(dir.Path(), 1000, false);
    machine.SetMissing({"libxlsxwriter-dev"});
    const test::ProcessResult run = machine.RunSetup();
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_NE(run.err.find("libxlsxwriter-dev"), std::string::npos) << run.err;
    EXPECT_TRUE(machine.Log().empty());
}

TEST(CiRun, RunsTheReadmesTestCommandsAndNothingElse) {
    const std::vector<std::string> readme = SectionCommands(test::kReadme, "Build and test");
    ASSERT_EQ(readme, (std::vector<std::string>{"scripts/test.sh", "scripts/test.sh --sanitize"}));
    // .ci/run: shell options and the change to the repository root, then exactly those.
    std::vector<std::string> commands;
    for (const std::string& line : Lines(ReadText(kSourceRoot / ".ci" / "run"))) {
        const std::vector<std::string> words = Words(line);
        if (words.empty() || words[0][0] == '#' || words[0] == "set" || words[0] == "cd") continue;
        commands.push_back(line);
    }
    EXPECT_EQ(commands, readme);
}

// The repository's scripts around a project of one small program that stands in for
// bridgedraw (it prints "drawn"), so that run-example.sh and test.sh build with the machine's
// own cmake and compiler in seconds. PATH starts with a package machine's stand-ins, so the
// set-up finds every package installed and installs nothing.
class ScriptsAroundAProgram {
public:
    ScriptsAroundAProgram(const fs::path& root, const std::string& program)
        : root_(root), packages_(root / "machine", 0, false) {
        fs::copy(kSourceRoot / "scripts", root / "scripts");
        fs::create_directories(root / "example");
        std::ofstream(root / "CMakeLists.txt")
            << "cmake_minimum_required(VERSION 3.25)\n"
               "project(stand_in LANGUAGES CXX)\n"
               "add_executable(bridgedraw main.cpp)\n"
               "add_library(bridgedraw_shared SHARED library.cpp)\n"
               "enable_testing()\n"
               "add_test(NAME draws COMMAND bridgedraw)\n";
        std::ofstream(root / "main.cpp") << program;
        std::ofstream(root / "library.cpp") << "int Drawn() { return 1; }\n";
    }

    test::ProcessResult Run(const std::string& script) const {
        const char* path = std::getenv("PATH");
        return test::RunProgram("/bin/bash", {(root_ / "scripts" / script).string()},
                                {"PATH=" + packages_.Bin().string() + ":" + (path ? path : "")});
    }

private:
    fs::path root_;
    PackageMachine packages_;
};

const char kProgramWithAWarning[] =
    "#include <cstdio>\n"
    "#warning \"the stand-in's own warning\"\n"
    "int main() { std::puts(\"drawn\"); }\n";
const char kProgramThatDoesNotCompile[] = "int main() { return undeclared_count; }\n";

// What a build prints for every file and target, in the words of CMake's Makefiles.
bool IsBuildProgress(const std::string& line) {
    for (const char* words : {"Building CXX object", "Linking CXX", "Built target"}) {
        if (line.find(words) != std::string::npos) return true;
    }
    return false;
}

// The run and test commands build quietly: one line says what is built, then only the
// compiler's warnings and errors come, and a failed build still stops the command.
TEST(QuietBuild, ScriptsShowWarningsAndErrorsButNoProgress) {
    struct Case {
        const char* name;
        const char* script;
        const char* program;
        bool builds;
        std::optional<std::vector<std::string>> output;  // standard output after its first line
        const char* inOutput;  // a line standard output holds, or nullptr
        const char* inErrors;  // a text standard error holds
    };
    const Case cases[] = {
        {"the run command", "run-example.sh", kProgramWithAWarning, true,
         std::vector<std::string>{"drawn"}, nullptr, "the stand-in's own warning"},
        {"the run command, a compile error", "run-example.sh", kProgramThatDoesNotCompile, false,
         std::vector<std::string>{}, nullptr, "undeclared_count"},
        {"the test command", "test.sh", kProgramWithAWarning, true, std::nullopt,
         "100% tests passed, 0 tests failed out of 1", "the stand-in's own warning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedTempDir dir;
        const ScriptsAroundAProgram scripts(dir.Path(), c.program);
        const test::ProcessResult run = scripts.Run(c.script);
        EXPECT_EQ(run.exitStatus == 0, c.builds) << run.out << run.err;
        const std::vector<std::string> lines = test::Lines(run.out);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find("build/"), std::string::npos) << lines[0];
        for (const std::string& line : lines) EXPECT_FALSE(IsBuildProgress(line)) << line;
        if (c.output) {
            EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), *c.output);
        }
        if (c.inOutput != nullptr) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.inOutput), lines.end()) << run.out;
        }
        EXPECT_NE(run.err.find(c.inErrors), std::string::npos) << run.err;
    }
}

// CTest names value-parameterised cases with the parameter as GoogleTest prints it: a record
// without a PrintTo is printed as its bytes, pointers included, and its name changes with
// every build.
TEST(TestNames, ShowEveryParameterAsText) {
    const test::ProcessResult list =
        test::RunProgram(fs::read_symlink("/proc/self/exe"), {"--gtest_list_tests"});
    ASSERT_EQ(list.exitStatus, 0) << list.err;
    for (const std::string& line : test::Lines(list.out)) {
        EXPECT_EQ(line.find("-byte object <"), std::string::npos) << line;
    }
}

#ifdef BRIDGEDRAW_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// In the sanitizer build a report ends the program with a failure instead of going on, so a
// test that strays into undefined behaviour fails the run.
TEST(SanitizerBuild, UndefinedBehaviourFailsTheProgram) {
    if (!kSanitized) GTEST_SKIP() << "only the sanitizer build checks this";
    const test::ChildOutput child = test::RunInChild([] {
        volatile int largest = INT_MAX;
        volatile int one = 1;
        volatile int sum = largest + one;
        (void)sum;
    });
    EXPECT_FALSE(child.exitedCleanly);
    EXPECT_NE(child.err.find("signed integer overflow"), std::string::npos) << child.err;
}

}  // namespace
}  // namespace bridge
