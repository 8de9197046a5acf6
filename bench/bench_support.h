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

// The median of per-round values (the ratio of two measurements taken in the same round, so that
// other work on the machine weighs on both alike) and the lowest and highest of them.
struct Spread {
    double median = 0.0;
    double lowest = 0.0;
    double highest = 0.0;
};

Spread SpreadOf(std::vector<double> values);
// Round by round, `numerators[i] / denominators[i]`.
Spread RatiosOf(const std::vector<double>& numerators, const std::vector<double>& denominators);

// "1.23 median (1.10 to 1.40 over 9 rounds)".
std::string Describe(const Spread& spread, std::size_t rounds);
// " (target at most 2)", or " (target at most 2: MISSED)" where the median is above it.
std::string AtMost(double median, double target);
// " (target at least 3)", or " (target at least 3: MISSED)" where the median is below it.
std::string AtLeast(double median, double target);

// The processors this process may run on (its affinity mask), which may be fewer than the
// machine has.
int UsableProcessors();

}  // namespace bridge::bench
