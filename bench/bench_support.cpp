/*
 * Gives the benchmarks their temporary directory, file access that ends the process on failure,
 * and statistics over timed rounds. One path, empty until MakeWorkDir succeeds, is shared by the
 * directory functions, and Fail uses it to decide whether there is anything to remove. The
 * statistics take their vectors by value, so sorting leaves the caller's round order intact for
 * RatiosOf to pair.
 */
#include "bench_support.h"

#include <errno.h>
#include <sched.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

namespace bridge::bench {
namespace {

namespace fs = std::filesystem;

fs::path& Directory() {
    static fs::path dir;
    return dir;
}

}  // namespace

const fs::path& MakeWorkDir(const std::string& prefix) {
    std::string work = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so work then holds the real name.
    if (mkdtemp(work.data()) == nullptr) Fail("cannot create a temporary directory");
    Directory() = work;
    return Directory();
}

const fs::path& WorkDir() { return Directory(); }

void Fail(const std::string& message) {
    std::cerr << program_invocation_short_name << ": " << message << std::endl;
    if (!Directory().empty()) {
        std::error_code ignored;
        // Leaves the directory before deleting it; the error codes keep a failed cleanup from
        // throwing before the exit.
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(Directory(), ignored);
    }
    std::exit(1);
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path.string());
    std::ostringstream bytes;
    // An empty file sets failbit on bytes only, and the result is an empty string.
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushing here reveals a failed open or write, which the destructor would swallow.
    if (!out.flush()) Fail("cannot write " + path.string());
}

Stats Summarise(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    // Needs at least one value; an even count takes the upper middle, the third of four.
    return {seconds.front(), seconds[seconds.size() / 2], seconds.back()};
}

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // For 1, 2, 4, 9 this is (2 + 4) / 2 = 3.
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    return {median, values.front(), values.back()};
}

Spread RatiosOf(const std::vector<double>& numerators, const std::vector<double>& denominators) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < numerators.size() && i < denominators.size(); ++i) {
        ratios.push_back(numerators[i] / denominators[i]);
    }
    return SpreadOf(ratios);
}

std::string Describe(const Spread& spread, std::size_t rounds) {
    char text[96];
    std::snprintf(text, sizeof text, "%.2f median (%.2f to %.2f over %zu rounds)", spread.median, spread.lowest,
                  spread.highest, rounds);
    return text;
}

std::string AtMost(double median, double target) {
    char text[64];
    // Compares the unrounded median: 2.004 against 2 is missed, though Describe prints 2.00.
    std::snprintf(text, sizeof text, " (target at most %g%s)", target, median > target ? ": MISSED" : "");
    return text;
}

std::string AtLeast(double median, double target) {
    char text[64];
    std::snprintf(text, sizeof text, " (target at least %g%s)", target, median < target ? ": MISSED" : "");
    return text;
}

int UsableProcessors() {
    cpu_set_t usable;
    CPU_ZERO(&usable);
    // Pid 0 means the calling thread; if the mask cannot be read, one processor is reported.
    if (sched_getaffinity(0, sizeof usable, &usable) != 0) return 1;
    return CPU_COUNT(&usable);
}

}  // namespace bridge::bench
