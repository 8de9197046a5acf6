#include "support/syscall_faults.h"

#include "support/subprocess.h"

#include <unistd.h>

#include <fstream>

namespace bridge::test {
namespace {

constexpr char kStrace[] = "/usr/bin/strace";

void AppendCommand(FaultedCommand& command, const std::filesystem::path& program,
                   const std::vector<std::string>& arguments) {
    command.arguments.push_back("--");
    command.arguments.push_back(program.string());
    command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
}

std::string InjectionOf(const SyscallFault& fault) {
    std::string action = fault.signal.empty() ? "error=" + fault.error : "signal=" + fault.signal;
    return "inject=" + fault.syscall + ":" + action + ":when=" + std::to_string(fault.when);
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
                                 const std::vector<std::string>& arguments) {
    FaultedCommand command{kStrace, {"-f", "-qq", "-o", "/dev/null"}};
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
    // No signal lines and no strings: each line is "<pid> <syscall>(<fd>, ...", or the end of a
    // call that another process's line interrupted ("<pid> <... write resumed>").
    FaultedCommand command{kStrace, {"-f", "-qq", "-s", "0", "-e", "signal=none", "-e",
                                     "trace=" + syscall, "-o", log.string()}};
    AppendCommand(command, program, arguments);
    return command;
}

int CountLoggedCalls(const std::filesystem::path& log, const std::string& syscall, int fd) {
    const std::string call = syscall + "(" + std::to_string(fd) + ",";
    std::ifstream in(log);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        const std::size_t name = line.find_first_not_of("0123456789 ");
        if (name != std::string::npos && line.compare(name, call.size(), call) == 0) ++count;
    }
    return count;
}

}  // namespace bridge::test
