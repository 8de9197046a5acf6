#include "support/syscall_faults.h"

#include "support/subprocess.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace bridge::test {
namespace {

constexpr char kStrace[] = "/usr/bin/strace";

// strace logging to `log`. LeakSanitizer cannot work under ptrace and would fail every run of a
// sanitized program with an error of its own at the exit: it is off in the traced run.
FaultedCommand Traced(const std::string& log) {
    FaultedCommand command{kStrace, {"-f", "-qq", "-o", log}};
#ifdef __SANITIZE_ADDRESS__
    command.arguments.insert(command.arguments.end(), {"-E", "ASAN_OPTIONS=detect_leaks=0"});
#endif
    return command;
}

void AppendCommand(FaultedCommand& command, const std::filesystem::path& program,
                   const std::vector<std::string>& arguments) {
    command.arguments.push_back("--");
    command.arguments.push_back(program.string());
    command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
}

std::string InjectionOf(const SyscallFault& fault) {
    std::string action = !fault.signal.empty() ? "signal=" + fault.signal
                         : !fault.error.empty() ? "error=" + fault.error
                                                : "delay_exit=" + std::to_string(fault.delayExitMicroseconds);
    const std::string when = fault.when == 0 ? "" : ":when=" + std::to_string(fault.when);
    return "inject=" + fault.syscall + ":" + action + when;
}

// The calls of `syscall` in a log of WithSyscallLog whose arguments begin with `firstArguments`
// (empty: every call). Each line is "<pid> <syscall>(<arguments>...", or the end of a call that
// another process's line interrupted ("<pid> <... write resumed>"), which is not counted again.
int CountCallsInLog(const std::filesystem::path& log, const std::string& syscall,
                    const std::string& firstArguments) {
    const std::string call = syscall + "(" + firstArguments;
    std::ifstream in(log);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        const std::size_t name = line.find_first_not_of("0123456789 ");
        if (name != std::string::npos && line.compare(name, call.size(), call) == 0) ++count;
    }
    return count;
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
    FaultedCommand command = Traced("/dev/null");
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
    AppendCommand(command, program, arguments);
    return command;
}

FaultedCommand WithSyscallLog(const std::string& syscall, const std::filesystem::path& log,
                              const std::filesystem::path& program,
                              const std::vector<std::string>& arguments) {
    // No signal lines and no strings: one short line per call.
    FaultedCommand command = Traced(log.string());
    command.arguments.insert(command.arguments.end(),
                             {"-s", "0", "-e", "signal=none", "-e", "trace=" + syscall});
    AppendCommand(command, program, arguments);
    return command;
}

int CountLoggedCalls(const std::filesystem::path& log, const std::string& syscall, int fd) {
    return CountCallsInLog(log, syscall, std::to_string(fd) + ",");
}

int CountSyscalls(const std::string& syscall, const std::filesystem::path& program,
                  const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    std::string log = (std::filesystem::temp_directory_path() / "bridgedraw-syscalls-XXXXXX").string();
    const int descriptor = mkstemp(log.data());
    if (descriptor < 0) return -1;
    close(descriptor);
    const FaultedCommand command = WithSyscallLog(syscall, log, program, arguments);
    RunProgram(command.program, command.arguments, environment);
    const int calls = CountCallsInLog(log, syscall, "");
    std::filesystem::remove(log);
    return calls;
}

}  // namespace bridge::test
