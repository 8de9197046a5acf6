#include "support/syscall_faults.h"

#include "support/subprocess.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace bridge::test {
namespace {

constexpr char kStrace[] = "/usr/bin/strace";

std::string InjectionOf(const SyscallFault& fault) {
    std::string action = fault.signal.empty() ? "error=" + fault.error : "signal=" + fault.signal;
    const std::string when = fault.when == 0 ? "" : ":when=" + std::to_string(fault.when);
    return "inject=" + fault.syscall + ":" + action + when;
}

// The options strace starts with. LeakSanitizer cannot work under ptrace and would fail every
// run of a sanitized program with an error of its own at the exit: it is off in the traced run.
std::vector<std::string> TraceOptions(const std::string& log) {
    std::vector<std::string> options = {"-f", "-qq", "-o", log};
#ifdef __SANITIZE_ADDRESS__
    options.insert(options.end(), {"-E", "ASAN_OPTIONS=detect_leaks=0"});
#endif
    return options;
}

}  // namespace

bool SyscallFaultsAvailable() {
    static const bool available = [] {
        if (access(kStrace, X_OK) != 0) return false;
        // A write that fails on request shows that strace may trace here and inject.
        const FaultedCommand probe =
            WithSyscallFaults({{"write", 1, "ENOSPC", ""}}, "/bin/echo", {"probe"});
        const ProcessResult result = RunProgram(probe.program, probe.arguments);
        return result.out.empty() && result.exitStatus != 0;
    }();
    return available;
}

FaultedCommand WithSyscallFaults(const std::vector<SyscallFault>& faults,
                                 const std::filesystem::path& program,
                                 const std::vector<std::string>& arguments,
                                 const std::string& onlyOnPath) {
    FaultedCommand command{kStrace, TraceOptions("/dev/null")};
    if (!onlyOnPath.empty()) {
        command.arguments.push_back("-P");
        command.arguments.push_back(onlyOnPath);
    }
    for (const SyscallFault& fault : faults) {
        command.arguments.push_back("-e");
        command.arguments.push_back("trace=" + fault.syscall);
    }
    for (const SyscallFault& fault : faults) {
        command.arguments.push_back("-e");
        command.arguments.push_back(InjectionOf(fault));
    }
    command.arguments.push_back("--");
    command.arguments.push_back(program.string());
    command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
    return command;
}

int CountSyscalls(const std::string& syscall, const std::filesystem::path& program,
                  const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    std::string log = (std::filesystem::temp_directory_path() / "bridgedraw-syscalls-XXXXXX").string();
    const int descriptor = mkstemp(log.data());
    if (descriptor < 0) return -1;
    close(descriptor);
    std::vector<std::string> traced = TraceOptions(log);
    traced.insert(traced.end(), {"-e", "trace=" + syscall, "--", program.string()});
    traced.insert(traced.end(), arguments.begin(), arguments.end());
    RunProgram(kStrace, traced, environment);
    // One line per call ("1234 write(1, ...) = 2"); a call that another process interrupted
    // shows as an unfinished line, counted, and a resumed one ("<... write resumed>"), not.
    int calls = 0;
    std::ifstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(syscall + "(", 0) == 0 || line.find(" " + syscall + "(") != std::string::npos) ++calls;
    }
    std::filesystem::remove(log);
    return calls;
}

}  // namespace bridge::test
