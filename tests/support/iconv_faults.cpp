/*
 * Runs a program with a preloaded library that counts its iconv calls or makes one fail, steered
 * through environment variables alone. Both runners share IconvFaultEnvironment. The count from
 * RunCountingIconvCalls tells which call numbers, from 1 up, RunWithIconvCallFailing can hit.
 */
#include "support/iconv_faults.h"

#include "support/library_host.h"

#include <algorithm>
#include <fstream>
#include <unistd.h>

namespace bridge::test {

std::vector<std::string> IconvFaultEnvironment(const std::vector<std::string>& settings) {
    std::vector<std::string> environment = LibraryHostEnvironment();
    const std::string preload = "LD_PRELOAD=";
    const auto entry = std::find_if(environment.begin(), environment.end(), [&](const std::string& e) {
        return e.compare(0, preload.size(), preload) == 0;
    });
    // Libraries to preload share one variable, separated by colons and loaded in that order, so an
    // existing entry is extended rather than followed by a second one.
    if (entry == environment.end()) {
        environment.push_back(preload + BRIDGEDRAW_ICONV_OPEN_FAULT);
    } else {
        *entry += std::string(":") + BRIDGEDRAW_ICONV_OPEN_FAULT;
    }
    environment.insert(environment.end(), settings.begin(), settings.end());
    return environment;
}

ProcessResult RunCountingIconvCalls(const std::filesystem::path& program,
                                    const std::vector<std::string>& arguments, long& calls) {
    // Outside the current directory, whose entries the tests check.
    const std::filesystem::path countFile =
        std::filesystem::temp_directory_path() / ("bridgedraw-iconv-calls-" + std::to_string(getpid()));
    const ProcessResult result =
        RunProgram(program, arguments, IconvFaultEnvironment({"BRIDGEDRAW_ICONV_COUNT=" + countFile.string()}));
    // The count is written while the program exits. If it ends without running its destructors
    // there is no file, the read fails and the 0 set here remains.
    calls = 0;
    std::ifstream(countFile) >> calls;
    std::filesystem::remove(countFile);
    return result;
}

ProcessResult RunWithIconvCallFailing(const std::filesystem::path& program,
                                      const std::vector<std::string>& arguments, long failingCall) {
    return RunProgram(program, arguments,
                      IconvFaultEnvironment({"BRIDGEDRAW_ICONV_FAILS_AT=" + std::to_string(failingCall)}));
}

}  // namespace bridge::test
