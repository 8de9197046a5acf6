// The console program, and a Python host calling DrawArchAxis, under an address-space limit
// (ulimit -v), at every limit from just too little to load up to enough to run through. Where
// memory is that short, the program either does not load (the dynamic loader says so, exit 127),
// or runs to an error message of its own (exit 1), or runs through (exit 0); never a signal, never
// "terminate called", and the drawing it leaves is whole.
#include "drawing/configuration.h"
#include "drawings/arch/draw_arch_axis.h"
#include "platform/files.h"
#include "support/file_faults.h"
#include "support/library_host.h"
#include "support/subprocess.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

constexpr int kPageKb = 4;  // the limit counts whole pages

enum class Outcome {
    kNotLoaded,   // the dynamic loader could not map the program or a library
    kOwnError,    // the program ended with status 1 and a message of its own
    kRanThrough,  // status 0
    kOther,       // anything else: a signal, an abort, another status, a drawing cut short
};

// What runs under the limit, in a folder with the inputs, and how its end is told.
struct Host {
    const char* name;
    std::vector<std::string> command;  // the program and its arguments
    std::vector<std::string> environment;
    Outcome (*classify)(const test::ProcessResult& run);
};

Outcome ClassifyProgram(const test::ProcessResult& run) {
    const std::string output = run.out + run.err;
    if (output.find("terminate called") != std::string::npos) return Outcome::kOther;
    // The loader's messages ("error while loading shared libraries: …", "cannot allocate TLS
    // data structures for initial thread") end in 127, which the program itself never returns.
    if (run.exitStatus == 127 && !run.err.empty()) return Outcome::kNotLoaded;
    if (run.exitStatus == 1 && !output.empty()) return Outcome::kOwnError;
    if (run.exitStatus == 0) return Outcome::kRanThrough;
    return Outcome::kOther;
}

// The host says when it has loaded the library; what it meets before that (Python that cannot
// start) is no run of the routine. The routine returns nothing: it ran through when it says the
// workbook was saved too, and ended with an error of its own when it says anything else.
constexpr char kLoaded[] = "library loaded";
constexpr char kHostScript[] =
    u8"import ctypes, sys\n"
    u8"name = '拱轴线.dxf'.encode('gbk')\n"
    u8"library = ctypes.CDLL(sys.argv[1])\n"
    u8"print('library loaded', flush=True)\n"
    u8"library.DrawArchAxis(name)\n";

Outcome ClassifyHost(const test::ProcessResult& run) {
    const std::string output = run.out + run.err;
    if (run.out.rfind(kLoaded, 0) != 0) return Outcome::kNotLoaded;
    if (output.find("terminate called") != std::string::npos || run.exitStatus != 0) return Outcome::kOther;
    if (run.out.find(u8"坐标工作簿见 Doc 文件夹") != std::string::npos) return Outcome::kRanThrough;
    return run.out.size() + run.err.size() > sizeof kLoaded ? Outcome::kOwnError : Outcome::kOther;
}

Host ConsoleProgram() { return {"bridgedraw", {BRIDGEDRAW_EXE}, {"LC_ALL=C.UTF-8"}, ClassifyProgram}; }

Host PythonHost() {
    return {"Python host", {BRIDGEDRAW_PYTHON3, "-c", kHostScript, BRIDGEDRAW_SHARED_LIB},
            test::LibraryHostEnvironment(), ClassifyHost};
}

// The example's section step, 500 cm, makes 17 sections; 0.444 cm makes 9 010, a workbook of
// 54 000 cells that the library allocates one by one.
const std::string kExampleStep = "500";
const std::string kLargeArchStep = "0.444";

// A folder with the example's inputs, the section step `step`, where the program runs.
void WriteInputs(const fs::path& dir, const std::string& step) {
    fs::create_directories(dir);
    const fs::path example = fs::path(BRIDGEDRAW_SOURCE_DIR) / "example";
    const fs::path configuration = platform::PathFromGbk(kConfigurationFileName);
    fs::copy_file(example / configuration, dir / configuration);
    std::ifstream in(example / platform::PathFromGbk(kArchParameterFileName), std::ios::binary);
    std::ofstream out(dir / platform::PathFromGbk(kArchParameterFileName), std::ios::binary);
    for (std::string line; std::getline(in, line);) out << (line == kExampleStep ? step : line) << '\n';
}

// The drawing is whole where there is one, and no temporary file stands beside it.
bool OutputsWholeOrNone(const fs::path& dir) {
    const fs::path drawing = dir / "Drawing" / u8"拱轴线.dxf";
    for (const char* folder : {"Drawing", "Doc"}) {
        for (const fs::path& entry : test::FolderEntries(dir / folder)) {
            if (entry.filename().string().rfind(".bridgedraw-", 0) == 0) return false;
        }
    }
    std::ifstream in(drawing, std::ios::binary | std::ios::ate);
    if (!in) return true;
    const std::streamoff size = in.tellg();
    std::string end(4, '\0');
    in.seekg(std::max<std::streamoff>(size - 4, 0));
    in.read(end.data(), 4);
    return end == "EOF\n";
}

Outcome RunUnderLimit(const fs::path& dir, int limitKb, const Host& host, test::ProcessResult* result = nullptr) {
    // A run that spins (Python, where its own start-up runs out of memory) ends on its processor
    // time, which a busy machine does not stretch.
    std::vector<std::string> arguments = {"-c", "cd \"$0\" && ulimit -t 10 && ulimit -v \"$1\" && shift && exec \"$@\"",
                                          dir.string(), std::to_string(limitKb)};
    arguments.insert(arguments.end(), host.command.begin(), host.command.end());
    const test::ProcessResult run = test::RunProgram("/bin/sh", arguments, host.environment);
    if (result != nullptr) *result = run;
    return OutputsWholeOrNone(dir) ? host.classify(run) : Outcome::kOther;
}

// The smallest limit, to `precisionKb` (a number of pages), at which `reached` holds, given that
// it does not at `low` and does at `high`.
int SmallestLimit(int low, int high, const std::function<bool(int)>& reached, int precisionKb = kPageKb) {
    while (high - low > precisionKb) {
        const int middle = low + (high - low) / 2 / precisionKb * precisionKb;
        (reached(middle) ? high : low) = middle;
    }
    return high;
}

struct SweptRun {
    int limitKb = 0;
    Outcome outcome = Outcome::kOther;
    test::ProcessResult result;
};

// Runs the host at every limit, several at once, each worker in a folder of its own.
std::vector<SweptRun> Sweep(const fs::path& root, const std::string& step, const std::vector<int>& limits,
                            const Host& host) {
    std::vector<SweptRun> runs(limits.size());
    std::atomic<size_t> next{0};
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<fs::path> folders;
    for (unsigned w = 0; w < workers; ++w) {
        folders.push_back(root / ("worker" + std::to_string(w)));
        WriteInputs(folders.back(), step);
    }
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            for (size_t i; (i = next++) < limits.size();) {
                runs[i].limitKb = limits[i];
                runs[i].outcome = RunUnderLimit(folders[w], limits[i], host, &runs[i].result);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    return runs;
}

// Counts the outcomes of `runs`, prints them with `what`, and expects no run to have ended
// otherwise than by the loader, an error of its own or running through, and some of the first
// and the last kind.
void ExpectNoOtherEnd(const std::string& what, const std::vector<SweptRun>& runs) {
    int counts[4] = {};
    std::string others;
    for (const SweptRun& run : runs) {
        ++counts[static_cast<int>(run.outcome)];
        if (run.outcome != Outcome::kOther) continue;
        others += "\n  " + std::to_string(run.limitKb) + " KB: status " + std::to_string(run.result.exitStatus) +
                  ", signal " + std::to_string(run.result.signal) + ", " +
                  (run.result.out + run.result.err).substr(0, 160);
    }
    std::cout << what << "; " << runs.size() << " limits " << runs.front().limitKb << "-" << runs.back().limitKb
              << " KB: " << counts[0] << " not loaded, " << counts[1] << " own error, " << counts[2]
              << " ran through, " << counts[3] << " other" << std::endl;
    EXPECT_EQ(counts[static_cast<int>(Outcome::kOther)], 0) << others;
    EXPECT_GT(counts[static_cast<int>(Outcome::kNotLoaded)], 0);
    EXPECT_GT(counts[static_cast<int>(Outcome::kRanThrough)], 0);
}

TEST(MemoryLimits, EveryLimitEndsInALoaderErrorAnOwnErrorOrARunThrough) {
#ifdef BRIDGEDRAW_SANITIZED
    GTEST_SKIP() << "AddressSanitizer reserves its shadow memory as address space";
#endif
    const Host host = ConsoleProgram();
    test::RunInTempDir([&](const fs::path& root) {
        const fs::path probe = root / "probe";
        WriteInputs(probe, kExampleStep);
        const auto outcome = [&](int limitKb) { return RunUnderLimit(probe, limitKb, host); };
        // Far below what the program and its libraries map, and far above what it needs.
        const int tooLittle = 4 << 10;
        const int plenty = 1 << 20;
        ASSERT_EQ(outcome(tooLittle), Outcome::kNotLoaded);
        ASSERT_EQ(outcome(plenty), Outcome::kRanThrough);
        const int loads = SmallestLimit(tooLittle, plenty,
                                        [&](int limitKb) { return outcome(limitKb) != Outcome::kNotLoaded; });
        const int runsThrough = SmallestLimit(loads - kPageKb, plenty,
                                              [&](int limitKb) { return outcome(limitKb) == Outcome::kRanThrough; });

        std::vector<int> limits;
        for (int limitKb = loads - 16 * kPageKb; limitKb <= runsThrough + 16 * kPageKb; limitKb += kPageKb) {
            limits.push_back(limitKb);
        }
        ExpectNoOtherEnd("loads from " + std::to_string(loads) + " KB, runs through from " +
                             std::to_string(runsThrough) + " KB",
                         Sweep(root, kExampleStep, limits, host));
    });
}

// The workbook library allocates each cell as it is written and uses the cell without checking
// that it got it: with 54 000 cells the limits at which memory runs out right there span
// megabytes (before the library was called only where the memory was there, about half the limits
// between 36 and 42 MB ended the console program by a SIGSEGV, and between 47 and 53 MB the
// host). Steps of 512 KB meet them: from just below loading upwards, several limits at once, until
// every one of a batch runs through (the lowest limit that does wanders by megabytes).
TEST(MemoryLimits, LargeArchEndsInALoaderErrorAnOwnErrorOrARunThroughInEveryHost) {
#ifdef BRIDGEDRAW_SANITIZED
    GTEST_SKIP() << "AddressSanitizer reserves its shadow memory as address space";
#endif
    constexpr int kStepKb = 512;
    constexpr int kTooLittleKb = 4 << 10;
    constexpr int kPlentyKb = 1 << 20;
    constexpr int kBatch = 8;
    for (const Host& host : {ConsoleProgram(), PythonHost()}) {
        SCOPED_TRACE(host.name);
        test::RunInTempDir([&](const fs::path& root) {
            const fs::path probe = root / "probe";
            WriteInputs(probe, kLargeArchStep);
            const int loads = SmallestLimit(
                kTooLittleKb, kPlentyKb,
                [&](int limitKb) { return RunUnderLimit(probe, limitKb, host) != Outcome::kNotLoaded; }, kStepKb);
            std::vector<SweptRun> runs;
            bool batchRanThrough = false;
            for (int first = loads - kStepKb; !batchRanThrough && first < kPlentyKb; first += kBatch * kStepKb) {
                std::vector<int> limits;
                for (int i = 0; i < kBatch; ++i) limits.push_back(first + i * kStepKb);
                const std::vector<SweptRun> batch = Sweep(root / std::to_string(first), kLargeArchStep, limits, host);
                batchRanThrough = std::all_of(batch.begin(), batch.end(),
                                              [](const SweptRun& run) { return run.outcome == Outcome::kRanThrough; });
                runs.insert(runs.end(), batch.begin(), batch.end());
            }
            ASSERT_TRUE(batchRanThrough);
            ExpectNoOtherEnd(std::string(host.name) + ", 9 010 sections", runs);
        });
    }
}

}  // namespace
}  // namespace bridge
