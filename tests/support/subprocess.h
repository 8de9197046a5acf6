// Runs a program as a child process, standard input from /dev/null (so not a terminal), and
// collects what it writes to standard output and standard error.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bridge::test {

struct ProcessResult {
    int exitStatus = -1;  // the exit code; -1 when the child did not exit normally
    int signal = 0;       // the signal that ended the child; 0 when it exited
    std::string out;
    std::string err;
};

// `environment` entries ("NAME=value") are set on top of this process's environment.
ProcessResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});

}  // namespace bridge::test
