// A run ended by a termination signal at any moment leaves no temporary file behind: not the
// spreadsheet library's in TMPDIR, not the staged outputs' in Drawing/ and Doc/. The console
// program runs as a child with its own TMPDIR and is sent SIGTERM or SIGHUP at a random moment.
#include "drawing/configuration.h"
#include "drawings/arch/draw_arch_axis.h"
#include "platform/files.h"
#include "support/file_faults.h"
#include "support/library_host.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

// How long the slowed-down removal of each of the library's temporary files waits.
constexpr int kRemovalWaitMs = 10;

// The environment of the program: its own TMPDIR, whose files are removed slowly.
std::vector<std::string> SlowRemovalEnvironment(const fs::path& tmpdir) {
    std::vector<std::string> environment = test::LibraryHostEnvironment();
    bool preloaded = false;
    for (std::string& entry : environment) {
        if (entry.rfind("LD_PRELOAD=", 0) == 0) {
            entry += std::string(":") + BRIDGEDRAW_SLOW_UNLINK;
            preloaded = true;
        }
    }
    if (!preloaded) environment.push_back(std::string("LD_PRELOAD=") + BRIDGEDRAW_SLOW_UNLINK);
    environment.push_back("TMPDIR=" + tmpdir.string());
    environment.push_back("BRIDGEDRAW_SLOW_UNLINK_PREFIX=" + tmpdir.string() + "/");
    environment.push_back("BRIDGEDRAW_SLOW_UNLINK_MS=" + std::to_string(kRemovalWaitMs));
    return environment;
}

// Starts the console program in `folder`, its standard streams on /dev/null.
pid_t StartProgram(const fs::path& folder, const std::vector<std::string>& environment) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        const int null = open("/dev/null", O_RDWR);
        for (int descriptor = 0; descriptor <= 2; ++descriptor) dup2(null, descriptor);
        for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
        execl(BRIDGEDRAW_EXE, BRIDGEDRAW_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The names in `folder` that a temporary file of the system or of the library has.
std::vector<fs::path> TemporaryNames(const fs::path& folder) {
    std::vector<fs::path> names;
    for (const fs::path& entry : test::FolderEntries(folder)) {
        const std::string name = entry.filename().string();
        if (name.rfind(".bridgedraw-", 0) == 0 || name.rfind("tmp.", 0) == 0) names.push_back(entry);
    }
    return names;
}

// A fresh folder with the example inputs and an empty TMPDIR of its own.
fs::path FreshRunFolder(const fs::path& dir, int run) {
    const fs::path folder = dir / ("run" + std::to_string(run));
    fs::create_directories(folder / "tmp");
    const fs::path example = fs::path(BRIDGEDRAW_SOURCE_DIR) / "example";
    for (const char* gbkName : {kConfigurationFileName, kArchParameterFileName}) {
        fs::copy_file(example / platform::PathFromGbk(gbkName), folder / platform::PathFromGbk(gbkName));
    }
    return folder;
}

// SIGTERM and SIGHUP in turn, each at a random moment of a run (the moments of one run without
// a signal, the library's temporary files slowed down to stand a few milliseconds each, so that
// many signals land while one stands): the run leaves no temporary file, whether it was ended or
// had finished.
TEST(TerminationSignals, ASignalAtAnyMomentOfARunLeavesNoTemporaryFile) {
    constexpr int kRuns = 40;
    test::RunInTempDir([](const fs::path& dir) {
        const fs::path first = FreshRunFolder(dir, 0);
        const std::vector<std::string> undisturbedEnvironment = SlowRemovalEnvironment(first / "tmp");
        const auto start = std::chrono::steady_clock::now();
        const pid_t undisturbed = StartProgram(first, undisturbedEnvironment);
        int status = 0;
        ASSERT_EQ(waitpid(undisturbed, &status, 0), undisturbed);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const auto length = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        ASSERT_TRUE(test::FolderEntries(first / "tmp").empty());

        const unsigned seed = std::random_device()();
        std::mt19937 random(seed);
        std::uniform_int_distribution<long> moment(0, length.count());
        int ended = 0;
        for (int run = 1; run <= kRuns; ++run) {
            const int signal = run % 2 == 0 ? SIGTERM : SIGHUP;
            const long at = moment(random);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(run) + ", " +
                         strsignal(signal) + " after " + std::to_string(at) + " us");
            const fs::path folder = FreshRunFolder(dir, run);
            const std::vector<std::string> environment = SlowRemovalEnvironment(folder / "tmp");
            const pid_t pid = StartProgram(folder, environment);
            std::this_thread::sleep_for(std::chrono::microseconds(at));
            kill(pid, signal);
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            if (WIFSIGNALED(status) && WTERMSIG(status) == signal) ++ended;
            EXPECT_EQ(test::FolderEntries(folder / "tmp"), std::vector<fs::path>());
            EXPECT_EQ(TemporaryNames(folder / "Drawing"), std::vector<fs::path>());
            EXPECT_EQ(TemporaryNames(folder / "Doc"), std::vector<fs::path>());
            fs::remove_all(folder);
        }
        // Most signals come before the end of a run and end it.
        EXPECT_GT(ended, kRuns / 2);
    });
}

}  // namespace
}  // namespace bridge
