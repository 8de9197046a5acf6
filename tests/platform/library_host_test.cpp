// The library inside a host process: the host's threads use the standard streams during and
// after a routine, its standard output fails, is interrupted by signals or does not block, and
// it sets locales of its own. Each case runs a host program as a child: the C++ host the tests
// build (hosts/threaded_host.cpp), Python through ctypes, or the console program.
#include "drawing/configuration.h"
#include "drawings/arch/draw_arch_axis.h"
#include "platform/files.h"
#include "samples/dxf_fixture.h"
#include "support/file_faults.h"
#include "support/library_host.h"
#include "support/output_files.h"
#include "support/subprocess.h"
#include "support/temp_dir.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A word for the shell, in single quotes.
std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

void CopyExampleInputs(const fs::path& dir) {
    const fs::path example = fs::path(BRIDGEDRAW_SOURCE_DIR) / "example";
    for (const char* gbkName : {kConfigurationFileName, kArchParameterFileName}) {
        fs::copy_file(example / platform::PathFromGbk(gbkName), dir / platform::PathFromGbk(gbkName),
                      fs::copy_options::overwrite_existing);
    }
}

test::ProcessResult RunHost(const std::vector<std::string>& arguments,
                            std::vector<std::string> environment = test::LibraryHostEnvironment()) {
    return test::RunProgram(BRIDGEDRAW_THREADED_HOST, arguments, environment);
}

// ---- host threads on the standard streams ----

// Counts the host's lines "host <a|b> <n>\n" in `text`, wherever they stand (a routine's line
// may have been cut by one): true when each of both threads' `lines` lines is there once.
::testing::AssertionResult HoldsEveryHostLineOnce(const std::string& text, long lines) {
    std::vector<int> seen(static_cast<size_t>(2 * lines), 0);
    for (size_t at = text.find("host "); at != std::string::npos; at = text.find("host ", at + 1)) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos || at + 7 >= end) continue;
        const char thread = text[at + 5];
        if ((thread != 'a' && thread != 'b') || text[at + 6] != ' ') continue;
        const std::string number = text.substr(at + 7, end - at - 7);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
        const long n = std::stol(number);
        if (n >= lines) return ::testing::AssertionFailure() << "a line numbered " << n;
        ++seen[static_cast<size_t>((thread == 'a' ? 0 : lines) + n)];
    }
    for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i] != 1) {
            return ::testing::AssertionFailure() << "line " << (i < static_cast<size_t>(lines) ? "a " : "b ")
                                                 << (i % static_cast<size_t>(lines)) << " is there " << seen[i]
                                                 << " times";
        }
    }
    return ::testing::AssertionSuccess();
}

struct HostLoggingCase {
    const char* mode;
    const char* stream;
};

// Two threads of the host write 100 000 lines each to one standard stream, after a routine or
// while one runs: the process ends normally and every line is there, whole.
TEST(LibraryHost, HostThreadsOnAStandardStreamKeepEveryLineAfterAndDuringARoutine) {
    constexpr long kLines = 100000;
    const HostLoggingCase cases[] = {
        {"log-after", "err"}, {"log-after", "out"}, {"log-during", "err"}, {"log-during", "out"}};
    test::RunInTempDir([&](const fs::path& dir) {
        CopyExampleInputs(dir);
        for (const HostLoggingCase& c : cases) {
            SCOPED_TRACE(std::string(c.mode) + " " + c.stream);
            const test::ProcessResult run = RunHost({c.mode, c.stream, std::to_string(kLines)});
            ASSERT_EQ(run.exitStatus, 0) << run.err.substr(0, 2000);
            EXPECT_TRUE(HoldsEveryHostLineOnce(std::string(c.stream) == "err" ? run.err : run.out, kLines));
        }
    });
}

// ---- writes that fail, are interrupted or wait ----

// A child whose standard output is the write end of a pipe that the test reads slowly (a
// kilobyte at a time, with a pause), after `firstWait`; `nonBlocking` makes that end
// non-blocking. Standard error goes to "err.txt".
struct SlowlyRead {
    int exitStatus = -1;
    std::string out;
};

SlowlyRead RunReadSlowly(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                         bool nonBlocking, std::chrono::milliseconds firstWait) {
    SlowlyRead result;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return result;
    if (nonBlocking) fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    const pid_t pid = fork();
    if (pid == 0) {
        const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(ends[1], STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
        std::vector<std::string> copies = command;
        std::vector<char*> argv;
        for (std::string& argument : copies) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(ends[1]);
    std::this_thread::sleep_for(firstWait);
    char chunk[1024];
    for (ssize_t got; (got = read(ends[0], chunk, sizeof chunk)) != 0;) {
        if (got < 0) continue;
        result.out.append(chunk, static_cast<size_t>(got));
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    close(ends[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// "big.dxf": one magenta polyline of 20 000 vertices, whose report is about 2 MB.
void WriteLargePolyline() {
    std::vector<test::FixtureVertex> vertices;
    for (int i = 0; i < 20000; ++i) vertices.push_back({0.5 * i, 0.25 * (i % 7)});
    test::WriteFile("big.dxf", test::DxfText({{"A", "3"}}, "", test::LwPolyline("A", 6, vertices)));
}

// Python installs its signal handlers without SA_RESTART: a 1 ms timer interrupts the routine's
// writes to a pipe that is read slowly, many of them after a part of their bytes went out.
const char kInterruptedReaderScript[] =
    "import ctypes, signal, sys\n"
    "signal.signal(signal.SIGALRM, lambda *a: None)\n"
    "signal.setitimer(signal.ITIMER_REAL, 0.001, 0.001)\n"
    "ctypes.CDLL(sys.argv[1]).ReadPolyLine(b'big.dxf')\n"
    "signal.setitimer(signal.ITIMER_REAL, 0, 0)\n";

struct WriteCase {
    const char* name;
    std::vector<std::string> command;
    bool nonBlocking;
};

// A write interrupted by a signal is made again, one cut short goes on where it stopped (no byte
// twice), and a full pipe that does not block is waited for: the reader gets every byte of the
// report, as from a run that nothing disturbed.
TEST(LibraryHost, ConsoleWritesInterruptedCutShortOrRefusedForTheMomentGoOn) {
    test::RunInTempDir([](const fs::path& dir) {
        CopyExampleInputs(dir);
        WriteLargePolyline();
        const test::ProcessResult reference = RunHost({"read", "big.dxf"});
        ASSERT_EQ(reference.exitStatus, 0) << reference.err;
        ASSERT_GT(reference.out.size(), 1500000u);

        const WriteCase cases[] = {
            {"a Python host's timer interrupts the writes",
             {BRIDGEDRAW_PYTHON3, "-c", kInterruptedReaderScript, BRIDGEDRAW_SHARED_LIB},
             false},
            {"standard output does not block", {BRIDGEDRAW_THREADED_HOST, "read", "big.dxf"}, true},
        };
        for (const WriteCase& c : cases) {
            SCOPED_TRACE(c.name);
            const SlowlyRead run =
                RunReadSlowly(c.command, test::LibraryHostEnvironment(), c.nonBlocking, std::chrono::milliseconds(200));
            EXPECT_EQ(run.exitStatus, 0) << Slurp(dir / "err.txt");
            EXPECT_EQ(run.out.size(), reference.out.size());
            EXPECT_TRUE(run.out == reference.out);
        }
    });
}

// A routine whose standard output could not be written (a full disk) leaves nothing silenced:
// the host's next line and the next routine's text go to the file it put there meanwhile.
TEST(LibraryHost, AFailedConsoleWriteSilencesNothingAfterTheRoutine) {
    test::RunInTempDir([](const fs::path& dir) {
        CopyExampleInputs(dir);
        const test::ProcessResult clean = RunHost({"log-after", "out", "0"});
        ASSERT_EQ(clean.exitStatus, 0) << clean.err;
        ASSERT_FALSE(clean.out.empty());
        // Both streams on /dev/full, so that every line is written as it ends.
        const std::string command =
            std::string("exec '") + BRIDGEDRAW_THREADED_HOST + "' full-then-file '" + (dir / "out.txt").string() +
            "' >/dev/full 2>&1";
        const test::ProcessResult run = test::RunProgram("/bin/sh", {"-c", command}, test::LibraryHostEnvironment());
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(Slurp(dir / "out.txt"), "host line\n" + clean.out + "host end\n");
    });
}

// ---- two routines at once ----

// A text made of `rounds` pairs of `a` and `b`, each pair in either order.
::testing::AssertionResult PairsInEitherOrder(const std::string& text, const std::string& a,
                                               const std::string& b, long rounds) {
    size_t at = 0;
    for (long round = 0; round < rounds; ++round) {
        if (text.compare(at, a.size() + b.size(), a + b) != 0 &&
            text.compare(at, a.size() + b.size(), b + a) != 0) {
            return ::testing::AssertionFailure() << "round " << round << " is not whole at byte " << at;
        }
        at += a.size() + b.size();
    }
    if (at != text.size()) return ::testing::AssertionFailure() << (text.size() - at) << " bytes more";
    return ::testing::AssertionSuccess();
}

// Two host threads call the steel box and the slab routines at the same moment, round after
// round: each call waits for the other, so both drawings come out byte for byte as from calls one
// after the other, each routine's console text whole, and each thread is told its own call wrote
// its drawing whole. (Without the wait the two drawings share the dimension-style handles and the
// console layer: in 20 rounds some drawings come out different.)
TEST(LibraryHost, TwoThreadsCallingRoutinesAtOnceGetWhatCallsOneAfterTheOtherGet) {
    constexpr long kRounds = 20;
    test::RunInTempDir([&](const fs::path& dir) {
        auto runIn = [&](const std::string& folder, const std::vector<std::string>& arguments) {
            fs::create_directory(dir / folder);
            CopyExampleInputs(dir / folder);
            fs::current_path(dir / folder);
            const test::ProcessResult run = RunHost(arguments);
            fs::current_path(dir);
            return run;
        };
        const test::ProcessResult box = runIn("box", {"call", "DrawSteelBox", "box.dxf"});
        const test::ProcessResult slab = runIn("slab", {"call", "DrawSlabBridge", "slab.dxf"});
        const test::ProcessResult apart = runIn("apart", {"pair", "apart", std::to_string(kRounds)});
        ASSERT_EQ(apart.exitStatus, 0) << apart.err;
        ASSERT_EQ(apart.err, "");
        ASSERT_TRUE(PairsInEitherOrder(apart.out, box.out, slab.out, kRounds));
        const std::map<std::string, std::string> expected = test::FilesIn(dir / "apart");
        ASSERT_EQ(expected.count("Drawing/box0.dxf"), 1u);
        EXPECT_EQ(expected.at("Drawing/box0.dxf"), test::FilesIn(dir / "box").at("Drawing/box.dxf"));

        const test::ProcessResult together = runIn("together", {"pair", "together", std::to_string(kRounds)});
        EXPECT_EQ(together.exitStatus, 0) << together.err;
        EXPECT_EQ(together.err, "");
        EXPECT_TRUE(PairsInEitherOrder(together.out, box.out, slab.out, kRounds));
        EXPECT_EQ(test::DifferingFiles(expected, test::FilesIn(dir / "together")), std::vector<std::string>());
    });
}

// A host thread cancelled (pthread_cancel) while a routine's console write waits for a reader
// ends as the routine returns: the process goes on, the reader gets the whole report, the drawing
// is written whole, nothing temporary is left, and the thread does nothing after the routine.
TEST(LibraryHost, AThreadCancelledInsideARoutineEndsAsTheRoutineReturns) {
    test::RunInTempDir([](const fs::path& dir) {
        CopyExampleInputs(dir);
        WriteLargePolyline();
        const test::ProcessResult reference = RunHost({"read", "big.dxf"});
        ASSERT_EQ(reference.exitStatus, 0) << reference.err;
        ASSERT_GT(reference.out.size(), 1000000u);  // far more than a pipe holds
        const std::string expected = Slurp(dir / "Drawing" / "Polyline.dxf");
        fs::remove(dir / "Drawing" / "Polyline.dxf");

        // The host cancels its thread 300 ms after it began; the report is read from 1 s on.
        const SlowlyRead run = RunReadSlowly({BRIDGEDRAW_THREADED_HOST, "cancel", "big.dxf"},
                                             test::LibraryHostEnvironment(), false, std::chrono::seconds(1));
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(Slurp(dir / "err.txt"), "cancelled\n");
        EXPECT_EQ(run.out.size(), reference.out.size());
        EXPECT_TRUE(run.out == reference.out);
        EXPECT_TRUE(Slurp(dir / "Drawing" / "Polyline.dxf") == expected);
        EXPECT_EQ(test::FolderEntries(dir / "Drawing"), std::vector<fs::path>{dir / "Drawing" / "Polyline.dxf"});
    });
}

// ---- the console program's own output ----

struct UnwritableCase {
    const char* name;
    const char* redirection;
    const char* err;  // what it says, UTF-8
};

// As the standard tools do, the program says once that it could not write its standard output
// and exits with 1; the drawing and the workbook are written as without the fault.
TEST(ConsoleProgram, ReportsAStandardOutputItCouldNotWriteAndWritesItsFilesAllTheSame) {
    const UnwritableCase cases[] = {
        {"standard output on a full disk", ">/dev/full", u8"控制台输出失败：No space left on device\n"},
        {"both streams on a full disk", ">/dev/full 2>&1", ""},
    };
    test::RunInTempDir([&](const fs::path& dir) {
        const fs::path reference = dir / "reference";
        fs::create_directory(reference);
        CopyExampleInputs(reference);
        const std::string program = std::string("exec '") + BRIDGEDRAW_EXE + "'";
        const test::ProcessResult clean = test::RunProgram(
            "/bin/sh", {"-c", "cd '" + reference.string() + "' && " + program}, test::LibraryHostEnvironment());
        ASSERT_EQ(clean.exitStatus, 0) << clean.err;
        const std::map<std::string, std::string> expected = test::FilesIn(reference);
        for (const UnwritableCase& c : cases) {
            SCOPED_TRACE(c.name);
            const fs::path run = dir / "run";
            fs::remove_all(run);
            fs::create_directory(run);
            CopyExampleInputs(run);
            const test::ProcessResult result = test::RunProgram(
                "/bin/sh", {"-c", "cd '" + run.string() + "' && " + program + " " + c.redirection},
                test::LibraryHostEnvironment());
            EXPECT_EQ(result.exitStatus, 1);
            EXPECT_EQ(result.err, c.err);
            EXPECT_EQ(test::DifferingFiles(expected, test::FilesIn(run)), std::vector<std::string>());
        }
    });
}

// ---- locales ----

// Makes the locale "de_DE.UTF-8" (a decimal comma, thousands grouped by points) in `folder`,
// for LOCPATH; false where the locale sources or localedef are missing.
bool MakeDecimalCommaLocale(const fs::path& folder) {
    fs::create_directories(folder);
    const test::ProcessResult made = test::RunProgram(
        "/usr/bin/localedef", {"-i", "de_DE", "-f", "UTF-8", (folder / "de_DE.UTF-8").string()});
    return made.exitStatus == 0 && fs::exists(folder / "de_DE.UTF-8" / "LC_NUMERIC");
}

// The environment of a host under the decimal-comma locale made in `locales`.
std::vector<std::string> DecimalCommaEnvironment(const fs::path& locales) {
    std::vector<std::string> environment = test::LibraryHostEnvironment();
    environment.push_back("LOCPATH=" + locales.string());
    environment.push_back("LC_ALL=de_DE.UTF-8");
    return environment;
}

const char kPythonRoutinesScript[] =
    "import ctypes, locale, sys\n"
    "locale.setlocale(locale.LC_ALL, 'de_DE.UTF-8')\n"
    "before = locale.setlocale(locale.LC_ALL)\n"
    "library = ctypes.CDLL(sys.argv[1])\n"
    "library.DrawArchAxis('\\u62f1\\u8f74\\u7ebf.dxf'.encode('gbk'))\n"
    "library.DrawSlabBridge(b'slab.dxf')\n"
    "library.DrawSteelBox(b'box.dxf')\n"
    "library.DrawTest(b'test.dxf')\n"
    "library.DrawTest1(b'test1.dxf')\n"
    "library.ReadPolyLine(b'Drawing/box.dxf')\n"
    "sys.stdout.flush()\n"
    "kept = 'kept' if locale.setlocale(locale.LC_ALL) == before else 'changed'\n"
    "sys.stderr.write('C locale %s, C++ locale kept, streams kept, floating point kept\\n' % kept)\n";

struct LocaleHostCase {
    const char* name;
    std::vector<std::string> command;
};

// Runs `command` through the shell in the new folder `dir`/`folder`, which holds the example
// inputs, with `redirection` after it.
test::ProcessResult RunInFolderWithInputs(const fs::path& dir, const std::string& folder,
                                          const std::vector<std::string>& command,
                                          const std::vector<std::string>& environment,
                                          const std::string& redirection = "") {
    const fs::path run = dir / folder;
    fs::create_directory(run);
    CopyExampleInputs(run);
    std::string shell = "cd " + Quoted(run.string()) + " && exec";
    for (const std::string& word : command) shell += " " + Quoted(word);
    return test::RunProgram("/bin/sh", {"-c", shell + " " + redirection}, environment);
}

// The files every routine of a host's run leaves, checked to hold the workbook and the reader's
// drawing.
std::map<std::string, std::string> EveryRoutinesFiles(const fs::path& folder) {
    std::map<std::string, std::string> files = test::FilesIn(folder);
    EXPECT_EQ(files.count(u8"Doc/拱轴线坐标表.xlsx:xl/worksheets/sheet1.xml"), 1u);
    EXPECT_EQ(files.count("Drawing/Polyline.dxf"), 1u);
    return files;
}

// A host that set a decimal-comma locale before its first call, or a locale, a number format or a
// failed state of its own on its standard streams, gets the drawings, the workbook and the
// messages of a host in the C locale that set nothing, and keeps its locales and its streams'
// settings, also while the routines run. A host that sets its global locale before it loads the
// library, so that the runtime's standard streams are made in that locale, gets them too.
TEST(LibraryHost, HostsUnderADecimalCommaLocaleOrWithStreamSettingsOfTheirOwnGetWhatAPlainHostGets) {
    test::RunInTempDir([](const fs::path& dir) {
        if (!MakeDecimalCommaLocale(dir / "locales")) GTEST_SKIP() << "no de_DE.UTF-8 locale can be made here";
        const std::vector<std::string> environment = DecimalCommaEnvironment(dir / "locales");
        const LocaleHostCase cases[] = {
            {"a C host calls setlocale(LC_ALL, \"\")", {BRIDGEDRAW_THREADED_HOST, "routines", "setlocale"}},
            {"a C++ host sets the global locale", {BRIDGEDRAW_THREADED_HOST, "routines", "global"}},
            {"Python sets the locale", {BRIDGEDRAW_PYTHON3, "-c", kPythonRoutinesScript, BRIDGEDRAW_SHARED_LIB}},
            {"a C++ host gives std::cout and std::cerr the decimal-comma locale",
             {BRIDGEDRAW_THREADED_HOST, "routines", "stream-locale"}},
            {"a C++ host sets fixed, showpos, uppercase and precision 2 on std::cout and std::cerr",
             {BRIDGEDRAW_THREADED_HOST, "routines", "stream-format"}},
            {"a C++ host leaves std::cout and std::clog in the failed state",
             {BRIDGEDRAW_THREADED_HOST, "routines", "stream-state"}},
            {"a C++ host loads the library after setting the global locale",
             {BRIDGEDRAW_LATE_LOADING_HOST, BRIDGEDRAW_SHARED_LIB}},
        };
        const test::ProcessResult reference =
            RunInFolderWithInputs(dir, "reference", {BRIDGEDRAW_THREADED_HOST, "routines", "none"}, environment);
        ASSERT_EQ(reference.exitStatus, 0) << reference.err;
        ASSERT_EQ(reference.out.find(u8"按 0 出图"), std::string::npos) << reference.out;
        ASSERT_NE(reference.err.find("C locale kept, C++ locale kept, streams kept, floating point kept\n"),
                  std::string::npos);
        const std::map<std::string, std::string> expected = EveryRoutinesFiles(dir / "reference");
        int folder = 0;
        for (const LocaleHostCase& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string name = "host" + std::to_string(++folder);
            const test::ProcessResult run = RunInFolderWithInputs(dir, name, c.command, environment);
            EXPECT_EQ(run.exitStatus, 0);
            EXPECT_EQ(run.out, reference.out);
            EXPECT_EQ(run.err, reference.err);
            EXPECT_EQ(test::DifferingFiles(expected, test::FilesIn(dir / name)), std::vector<std::string>());
        }
    });
}

struct FailingConsoleCase {
    const char* name;
    const char* redirection;
    bool errShown;  // standard error is kept to compare
};

// A host whose standard streams throw on a failed write (std::ios::exceptions) runs as one whose
// streams do not: where the routines' console cannot be written (a full disk), every drawing and
// the workbook are written all the same, and what goes to standard error is the same.
TEST(LibraryHost, AHostWhoseStreamsThrowOnAFailedWriteGetsTheRunOfOneWhoseStreamsDoNot) {
    const FailingConsoleCase cases[] = {
        {"standard output on a full disk, written in blocks", ">/dev/full", true},
        {"both streams on a full disk, written line by line", ">/dev/full 2>&1", false},
    };
    test::RunInTempDir([&](const fs::path& dir) {
        const std::vector<std::string> environment = test::LibraryHostEnvironment();
        int folder = 0;
        for (const FailingConsoleCase& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string name = std::to_string(++folder);
            const test::ProcessResult reference = RunInFolderWithInputs(
                dir, "reference" + name, {BRIDGEDRAW_THREADED_HOST, "routines", "none"}, environment, c.redirection);
            ASSERT_EQ(reference.exitStatus, 0) << reference.err;
            const std::map<std::string, std::string> expected = EveryRoutinesFiles(dir / ("reference" + name));
            const test::ProcessResult run = RunInFolderWithInputs(
                dir, "host" + name, {BRIDGEDRAW_THREADED_HOST, "routines", "exceptions"}, environment, c.redirection);
            EXPECT_EQ(run.exitStatus, 0);
            if (c.errShown) {
                EXPECT_EQ(run.err, reference.err);
                EXPECT_NE(run.err.find("streams kept"), std::string::npos);
            }
            EXPECT_EQ(test::DifferingFiles(expected, test::FilesIn(dir / ("host" + name))), std::vector<std::string>());
        }
    });
}

// A host that computes in a floating-point environment of its own (another rounding, subnormal
// numbers flushed to zero as -ffast-math leaves them, exceptions trapped) gets the drawings, the
// workbook and the messages of a host in the default environment, and its environment back.
TEST(LibraryHost, HostsWithAFloatingPointEnvironmentOfTheirOwnGetWhatAPlainHostGets) {
    const char* const environments[] = {"upward", "downward", "toward-zero", "traps",
#if defined(__SSE__)
                                        "flush-to-zero"
#endif
    };
    test::RunInTempDir([&](const fs::path& dir) {
        const std::vector<std::string> environment = test::LibraryHostEnvironment();
        const test::ProcessResult reference =
            RunInFolderWithInputs(dir, "reference", {BRIDGEDRAW_THREADED_HOST, "routines", "none"}, environment);
        ASSERT_EQ(reference.exitStatus, 0) << reference.err;
        EXPECT_NE(reference.err.find("floating point kept\n"), std::string::npos);
        const std::map<std::string, std::string> expected = EveryRoutinesFiles(dir / "reference");
        for (const char* how : environments) {
            SCOPED_TRACE(how);
            const test::ProcessResult run =
                RunInFolderWithInputs(dir, how, {BRIDGEDRAW_THREADED_HOST, "routines", how}, environment);
            EXPECT_EQ(run.exitStatus, 0);
            EXPECT_EQ(run.out, reference.out);
            EXPECT_EQ(run.err, reference.err);
            EXPECT_EQ(test::DifferingFiles(expected, test::FilesIn(dir / how)), std::vector<std::string>());
        }
    });
}

struct SmallStackCase {
    const char* name;
    const char* kilobytes;
    const char* routines;  // "none": all six; "no-workbook": all but DrawArchAxis
};

// Every routine runs on a host thread whose stack is 128 KB, and gives there what it gives on a
// thread of the usual 8 MB: the same drawings, workbook and messages. No buffer of the system's
// stands on the stack; the most a routine needs is in the spreadsheet library's zip writer,
// which keeps 64 KB there while the workbook is saved, and all the others run in 64 KB.
TEST(LibraryHost, RoutinesRunOnAHostThreadWithASmallStack) {
    const SmallStackCase cases[] = {
        {"every routine on 128 KB", "128", "none"},
        {"every routine but the one that saves a workbook, on 64 KB", "64", "no-workbook"},
    };
    test::RunInTempDir([&](const fs::path& dir) {
        const std::vector<std::string> environment = test::LibraryHostEnvironment();
        for (const SmallStackCase& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string reference = std::string("reference-") + c.routines;
            const test::ProcessResult expected =
                RunInFolderWithInputs(dir, reference, {BRIDGEDRAW_THREADED_HOST, "routines", c.routines}, environment);
            ASSERT_EQ(expected.exitStatus, 0) << expected.err;
            const std::string folder = std::string("small-") + c.routines;
            const test::ProcessResult run = RunInFolderWithInputs(
                dir, folder, {BRIDGEDRAW_THREADED_HOST, "small-stack", c.kilobytes, c.routines}, environment);
            EXPECT_EQ(run.exitStatus, 0) << "signal " << run.signal;
            EXPECT_EQ(run.out, expected.out);
            EXPECT_EQ(run.err, expected.err);
            EXPECT_EQ(test::DifferingFiles(test::FilesIn(dir / reference), test::FilesIn(dir / folder)),
                      std::vector<std::string>());
        }
    });
}

// The console finds its charset without setting the process's locale: a host that starts in "C",
// as every C program does, is still in "C" after its first call.
TEST(LibraryHost, AHostsCTypeStaysWhatItWasAfterACall) {
    test::RunInTempDir([](const fs::path& dir) {
        CopyExampleInputs(dir);
        const test::ProcessResult run = RunHost({"ctype"});
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.err, "C C\n");
    });
}

// While the reader reads a file, another thread of the host formats numbers in the host's
// locale: it never gets the C locale's decimal point meanwhile. The file reads as in a host in C.
TEST(LibraryHost, OtherThreadsKeepTheirLocaleWhileAFileIsRead) {
    test::RunInTempDir([](const fs::path& dir) {
        if (!MakeDecimalCommaLocale(dir / "locales")) GTEST_SKIP() << "no de_DE.UTF-8 locale can be made here";
        CopyExampleInputs(dir);
        WriteLargePolyline();
        const test::ProcessResult reference = RunHost({"read", "big.dxf"});
        ASSERT_EQ(reference.exitStatus, 0) << reference.err;
        const std::string expected = Slurp(dir / "Drawing" / "Polyline.dxf");
        fs::remove(dir / "Drawing" / "Polyline.dxf");

        const test::ProcessResult run =
            RunHost({"format-during", "big.dxf"}, DecimalCommaEnvironment(dir / "locales"));
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.err, "points 0 commas some\n");
        EXPECT_TRUE(Slurp(dir / "Drawing" / "Polyline.dxf") == expected);
    });
}

}  // namespace
}  // namespace bridge
