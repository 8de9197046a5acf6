// What the benchmarks share: a temporary directory of their own, removed also when they give
// up; whole-file reads and writes that give up on failure; a summary of timed rounds.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bridge::bench {

// Creates the benchmark's temporary directory under the system's, named from `prefix`.
const std::filesystem::path& MakeWorkDir(const std::string& prefix);
// The directory MakeWorkDir created (empty before).
const std::filesystem::path& WorkDir();

// Reports `message` under the program's name, removes the temporary directory and exits 1.
[[noreturn]] void Fail(const std::string& message);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

struct Stats {
    double best = 0.0;
    double median = 0.0;
    double worst = 0.0;
};

// Best, median and worst of the rounds' times.
Stats Summarise(std::vector<double> seconds);

}  // namespace bridge::bench
