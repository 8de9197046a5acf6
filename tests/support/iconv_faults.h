// A program under test with the fault library (support/iconv_open_fault.c) preloaded: one of its
// iconv calls fails, or its calls are counted.
#pragma once

#include "support/subprocess.h"

#include <filesystem>
#include <string>
#include <vector>

namespace bridge::test {

// The environment for RunProgram: a UTF-8 console (as LibraryHostEnvironment, so that the
// console layer converts) with the fault library preloaded after the sanitizer's runtime in the
// sanitizer build (which must come first), and the fault library's `settings` ("NAME=value").
std::vector<std::string> IconvFaultEnvironment(const std::vector<std::string>& settings);

// Runs `program` once without a fault; `calls` receives the number of its iconv calls.
ProcessResult RunCountingIconvCalls(const std::filesystem::path& program,
                                    const std::vector<std::string>& arguments, long& calls);

// Runs `program` with its `failingCall`-th iconv call failing (EILSEQ, nothing converted).
ProcessResult RunWithIconvCallFailing(const std::filesystem::path& program,
                                      const std::vector<std::string>& arguments, long failingCall);

}  // namespace bridge::test
