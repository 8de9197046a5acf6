#include "support/syscall_faults.h"

#include "support/subprocess.h"

#include <unistd.h>

namespace bridge::test {
namespace {

constexpr char kStrace[] = "/usr/bin/strace";

std::string InjectionOf(const SyscallFault& fault) {
    std::string action = fault.signal.empty() ? "error=" + fault.error : "signal=" + fault.signal;
    const std::string when = fault.when == 0 ? "" : ":when=" + std::to_string(fault.when);
    return "inject=" + fault.syscall + ":" + action + when;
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
    FaultedCommand command{kStrace, {"-f", "-qq", "-o", "/dev/null"}};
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

}  // namespace bridge::test
