// What the console layer costs when a routine prints a lot: ReadPolyLine on a file holding one
// LWPOLYLINE of 200 000 vertices, once magenta (the routine takes it and prints every vertex
// before and after moving it: 400 010 lines, each ended by std::endl) and once in another
// colour (the plain read: a few lines). Each run is a child process of its own with a UTF-8
// locale, so the converting buffer is installed as for a user. The ratio of the two times is
// what the converter and the printing add to the read.
//
// Both are measured in four settings: the host's C standard output buffered (as a program
// starts) or unbuffered (as `python3 -u` or PYTHONUNBUFFERED=1 leave it), and standard output
// and standard error redirected to two files, or both to one file (`>file 2>&1`, where every
// line is written as it is printed).
//
// It works in a temporary directory of its own (removed at the end); the configuration file
// is copied from the example inputs in the source tree, or from the folder given as the only
// argument.
#include "bridgedraw.h"
#include "drawing/configuration.h"
#include "platform/files.h"

#include "bench_support.h"
#include "samples/read_polyline.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kVertices = 200000;
constexpr int kRounds = 5;
constexpr int kOtherColour = 1;
// The opening (two intersection lines, the file name, the polyline's line), the two reports
// of the taken polyline (a title, a count and every vertex each), the length and the
// completion line.
constexpr long kTakenReportLines = 4 + 2 * (2 + kVertices) + 2;
// The opening, the completion line and, on standard error, the line that says none was taken.
constexpr long kPlainReportLines = 6;

// The host's C standard output.
enum class Host {
    kBuffered,    // as a program starts: fully buffered in a file
    kUnbuffered,  // every write on it is a write(2) of its own
};

// Where the child's standard output and standard error go.
enum class Streams {
    kApart,    // two files: standard output is read on its own
    kOneFile,  // one file for both: the order of their lines shows
};

struct Setting {
    Host host;
    Streams streams;
    const char* name;
    double target;  // the most the taken report may cost, in plain reads
};

const Setting kSettings[] = {
    {Host::kBuffered, Streams::kApart, "buffered host, streams apart", 3.0},
    {Host::kBuffered, Streams::kOneFile, "buffered host, streams to one file", 4.0},
    {Host::kUnbuffered, Streams::kApart, "unbuffered host, streams apart", 3.0},
    {Host::kUnbuffered, Streams::kOneFile, "unbuffered host, streams to one file", 4.0},
};

using bench::Fail;
using bench::ReadBytes;
using bench::Stats;
using bench::Summarise;
using bench::WorkDir;
using bench::WriteBytes;

using Groups = std::initializer_list<std::pair<int, std::string>>;

// Each group as two lines: the code, then the value.
void Write(std::ostringstream& out, Groups groups) {
    for (const auto& [code, value] : groups) out << code << '\n' << value << '\n';
}

// A layer table with layer "A" and, in model space, one open LWPOLYLINE on it with its own
// colour: a zig-zag of `kVertices` vertices, half a unit apart along x.
std::string PolylineFile(int colour) {
    std::ostringstream out;
    Write(out, {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "1"}});
    Write(out, {{0, "LAYER"}, {2, "A"}, {70, "0"}, {62, "7"}, {0, "ENDTAB"}, {0, "ENDSEC"}});
    Write(out, {{0, "SECTION"}, {2, "BLOCKS"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}});
    Write(out, {{0, "LWPOLYLINE"}, {8, "A"}, {62, std::to_string(colour)},
                {90, std::to_string(kVertices)}, {70, "0"}});
    for (int i = 0; i < kVertices; ++i) {
        Write(out, {{10, std::to_string(0.5 * i)}, {20, std::to_string(0.25 * (i % 100))}});
    }
    Write(out, {{0, "ENDSEC"}, {0, "EOF"}});
    return out.str();
}

// The child's side of one run: the routine with its console going to `report` and, when the
// streams go apart, `errors`; the seconds it took are written to `timeFd`.
[[noreturn]] void RunChild(const std::string& input, const Setting& setting, const fs::path& report,
                           const fs::path& errors, int timeFd) {
    const int out = ::open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = setting.streams == Streams::kApart ? ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                                                       : dup(out);
    if (out < 0 || err < 0) _exit(3);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    if (setting.host == Host::kUnbuffered) setvbuf(stdout, nullptr, _IONBF, 0);
    setenv("LC_ALL", "C.UTF-8", 1);  // not GBK: the console layer converts
    const Clock::time_point start = Clock::now();
    ReadPolyLine(input.c_str());
    std::cout.flush();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (write(timeFd, &seconds, sizeof seconds) != static_cast<ssize_t>(sizeof seconds)) _exit(4);
    std::exit(0);  // as a program ends: the console layer hands the streams back
}

// One run in a child process; its time in seconds.
double TimeOneRun(const std::string& input, const Setting& setting, const fs::path& report,
                  const fs::path& errors) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) Fail("cannot create a pipe");
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = fork();
    if (pid < 0) Fail("cannot fork");
    if (pid == 0) {
        close(pipeFds[0]);
        RunChild(input, setting, report, errors, pipeFds[1]);
    }
    close(pipeFds[1]);
    double seconds = 0.0;
    const bool timed = read(pipeFds[0], &seconds, sizeof seconds) == static_cast<ssize_t>(sizeof seconds);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!timed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Fail("the run on " + input + " did not end normally (status " + std::to_string(status) + ")");
    }
    return seconds;
}

// The report must be what the routine prints, converted: the line count of both streams, and
// the completion line in UTF-8 last on standard output.
void CheckReport(const fs::path& report, const fs::path& errors, const Setting& setting, long expectedLines) {
    const std::string text = ReadBytes(report);
    const std::string all = setting.streams == Streams::kApart ? text + ReadBytes(errors) : text;
    const long lines = static_cast<long>(std::count(all.begin(), all.end(), '\n'));
    if (lines != expectedLines) {
        Fail(report.string() + " has " + std::to_string(lines) + " lines, not " +
             std::to_string(expectedLines));
    }
    const std::string done = u8"多段线出图完毕...\n";
    if (text.size() < done.size() || text.compare(text.size() - done.size(), done.size(), done) != 0) {
        Fail(report.string() + " does not end with the completion line in UTF-8");
    }
}

// One timed run, its report checked.
double TimeCheckedRun(const std::string& input, const Setting& setting, long expectedLines) {
    const fs::path report = WorkDir() / (input + ".out.txt");
    const fs::path errors = WorkDir() / (input + ".err.txt");
    fs::remove(report);
    fs::remove(errors);
    const double seconds = TimeOneRun(input, setting, report, errors);
    CheckReport(report, errors, setting, expectedLines);
    return seconds;
}

void PrintRow(const char* name, const Stats& s) {
    char line[160];
    std::snprintf(line, sizeof line, "  %-44s %9.1f %9.1f %9.1f", name, 1e3 * s.best, 1e3 * s.median,
                  1e3 * s.worst);
    std::cout << line << '\n';
}

int Run(const fs::path& exampleDir) {
    const std::string configuration = ReadBytes(exampleDir / platform::PathFromGbk(kConfigurationFileName));
    bench::MakeWorkDir("bridgedraw-console-bench");
    const fs::path previous = fs::current_path();
    fs::current_path(WorkDir());
    WriteBytes(platform::PathFromGbk(kConfigurationFileName), configuration);
    const std::string taken = "magenta.dxf";
    const std::string plain = "other.dxf";
    WriteBytes(taken, PolylineFile(kWorkingPolylineColour));
    WriteBytes(plain, PolylineFile(kOtherColour));

    std::cout << "bridgedraw console benchmark: ReadPolyLine on one LWPOLYLINE of " << kVertices
              << " vertices, LC_ALL=C.UTF-8 (the console converts); " << kRounds
              << " rounds through all settings, times of one run in ms; " << bench::UsableProcessors()
              << " processors usable\n";
    // Round by round through every setting, so that other work on the machine weighs on all
    // of them alike.
    constexpr std::size_t kSettingCount = sizeof kSettings / sizeof kSettings[0];
    std::vector<double> printedSeconds[kSettingCount];
    std::vector<double> readSeconds[kSettingCount];
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t i = 0; i < kSettingCount; ++i) {
            printedSeconds[i].push_back(TimeCheckedRun(taken, kSettings[i], kTakenReportLines));
            readSeconds[i].push_back(TimeCheckedRun(plain, kSettings[i], kPlainReportLines));
        }
    }
    char line[200];
    std::vector<std::string> ratios;
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        const Setting& setting = kSettings[i];
        const Stats printed = Summarise(printedSeconds[i]);
        const Stats read = Summarise(readSeconds[i]);
        std::snprintf(line, sizeof line, "%-46s %9s %9s %9s", setting.name, "best", "median", "worst");
        std::cout << line << '\n';
        PrintRow("colour 6: taken, every vertex printed twice", printed);
        PrintRow("colour 1: the plain read", read);
        const bench::Spread ratio = bench::RatiosOf(printedSeconds[i], readSeconds[i]);
        std::snprintf(line, sizeof line, "  %-38s ", setting.name);
        ratios.push_back(line + bench::Describe(ratio, readSeconds[i].size()) +
                         bench::AtMost(ratio.median, setting.target));
    }
    std::cout << "colour 6 / colour 1, round by round:\n";
    for (const std::string& ratio : ratios) std::cout << ratio << '\n';
    std::cout << std::flush;

    fs::current_path(previous);
    fs::remove_all(WorkDir());
    return 0;
}

}  // namespace
}  // namespace bridge

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: bridgedraw_console_bench [folder with the example inputs]" << std::endl;
        return 2;
    }
    return bridge::Run(argc == 2 ? argv[1] : BRIDGEDRAW_EXAMPLE_DIR);
}
