// The console program under an address-space limit (ulimit -v), at every limit from just too
// little to load it up to enough to run through. Where memory is that short, the program either
// does not load (the dynamic loader says so, exit 127), or runs to an error message of its own
// (exit 1), or runs through (exit 0); never a signal, never "terminate called".
#include "drawing/configuration.h"
#include "drawings/arch/draw_arch_axis.h"
#include "platform/files.h"
#include "support/subprocess.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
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
    kOther,       // anything else: a signal, an abort, another status
};

Outcome Classify(const test::ProcessResult& run) {
    const std::string output = run.out + run.err;
    if (output.find("terminate called") != std::string::npos) return Outcome::kOther;
    // The loader's messages ("error while loading shared libraries: …", "cannot allocate TLS
    // data structures for initial thread") end in 127, which the program itself never returns.
    if (run.exitStatus == 127 && !run.err.empty()) return Outcome::kNotLoaded;
    if (run.exitStatus == 1 && !output.empty()) return Outcome::kOwnError;
    if (run.exitStatus == 0) return Outcome::kRanThrough;
    return Outcome::kOther;
}

// A folder with the example's inputs, where the program runs.
void WriteExampleInputs(const fs::path& dir) {
    fs::create_directory(dir);
    const fs::path example = fs::path(BRIDGEDRAW_SOURCE_DIR) / "example";
    for (const char* input : {kConfigurationFileName, kArchParameterFileName}) {
        fs::copy_file(example / platform::PathFromGbk(input), dir / platform::PathFromGbk(input));
    }
}

test::ProcessResult RunUnderLimit(const fs::path& dir, int limitKb) {
    return test::RunProgram("/bin/sh",
                            {"-c", "cd \"$0\" && ulimit -v \"$1\" && exec \"$2\"", dir.string(),
                             std::to_string(limitKb), BRIDGEDRAW_EXE},
                            {"LC_ALL=C.UTF-8"});
}

// The smallest limit, to a page, at which `reached` holds, given that it does not at `low` and
// does at `high`.
int SmallestLimit(int low, int high, const std::function<bool(int)>& reached) {
    while (high - low > kPageKb) {
        const int middle = low + (high - low) / 2 / kPageKb * kPageKb;
        (reached(middle) ? high : low) = middle;
    }
    return high;
}

struct SweptRun {
    int limitKb = 0;
    test::ProcessResult result;
};

// Runs the program at every limit, several at once, each worker in a folder of its own.
std::vector<SweptRun> Sweep(const fs::path& root, const std::vector<int>& limits) {
    std::vector<SweptRun> runs(limits.size());
    std::atomic<size_t> next{0};
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<fs::path> folders;
    for (unsigned w = 0; w < workers; ++w) {
        folders.push_back(root / ("worker" + std::to_string(w)));
        WriteExampleInputs(folders.back());
    }
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            for (size_t i; (i = next++) < limits.size();) {
                runs[i] = {limits[i], RunUnderLimit(folders[w], limits[i])};
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    return runs;
}

TEST(MemoryLimits, EveryLimitEndsInALoaderErrorAnOwnErrorOrARunThrough) {
#ifdef BRIDGEDRAW_SANITIZED
    GTEST_SKIP() << "AddressSanitizer reserves its shadow memory as address space";
#endif
    test::RunInTempDir([](const fs::path& root) {
        const fs::path probe = root / "probe";
        WriteExampleInputs(probe);
        const auto outcome = [&](int limitKb) { return Classify(RunUnderLimit(probe, limitKb)); };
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
        int counts[4] = {};
        std::string others;
        for (const SweptRun& run : Sweep(root, limits)) {
            const Outcome kind = Classify(run.result);
            ++counts[static_cast<int>(kind)];
            if (kind != Outcome::kOther) continue;
            others += "\n  " + std::to_string(run.limitKb) + " KB: status " +
                      std::to_string(run.result.exitStatus) + ", " +
                      (run.result.out + run.result.err).substr(0, 120);
        }
        std::cout << "loads from " << loads << " KB, runs through from " << runsThrough << " KB; "
                  << limits.size() << " limits " << limits.front() << "-" << limits.back()
                  << " KB: " << counts[0] << " not loaded, " << counts[1] << " own error, "
                  << counts[2] << " ran through, " << counts[3] << " other" << std::endl;
        EXPECT_EQ(counts[static_cast<int>(Outcome::kOther)], 0) << others;
        EXPECT_GT(counts[static_cast<int>(Outcome::kNotLoaded)], 0);
        EXPECT_GT(counts[static_cast<int>(Outcome::kRanThrough)], 0);
    });
}

}  // namespace
}  // namespace bridge
