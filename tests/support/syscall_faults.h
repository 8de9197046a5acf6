// Single system calls of a program under test made to fail, or to bring a signal, at their N-th
// call, through strace's fault injection; or the calls of one system call logged, to count them.
// The program runs under strace, which leaves its standard streams, exit status and files as
// they would be without it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bridge::test {

// One injected fault: the `when`-th call of `syscall` (counted in each process; 0: every call)
// fails with `error` ("ENOSPC") or, when `signal` is given ("SIGKILL"), brings that signal
// instead; with neither, it does its work and is then held for `delayExitMicroseconds` before
// the program sees its result.
struct SyscallFault {
    std::string syscall;
    int when = 1;
    std::string error;
    std::string signal;
    long delayExitMicroseconds = 0;
};

// Whether faults can be injected here: strace is installed and may trace a child (a container
// may forbid ptrace). A test that needs them skips without.
bool SyscallFaultsAvailable();

// The program and arguments for RunProgram that run `program` with `arguments` under strace with
// the faults injected (in its child processes too). Nothing of strace's own goes to the
// program's standard error.
struct FaultedCommand {
    std::filesystem::path program;
    std::vector<std::string> arguments;
};
// With `onlyOnPath`, only the calls on that path are counted and made to fail (strace -P).
FaultedCommand WithSyscallFaults(const std::vector<SyscallFault>& faults,
                                 const std::filesystem::path& program,
                                 const std::vector<std::string>& arguments = {},
                                 const std::string& onlyOnPath = "");

// How many calls of `syscall` a run of `program` makes, in all its processes, without faults:
// the range a sweep of fault positions must cover. Builds differ (a sanitizer's runtime makes
// calls of its own), so a sweep counts rather than assumes. -1 when strace could not run it.
int CountSyscalls(const std::string& syscall, const std::filesystem::path& program,
                  const std::vector<std::string>& arguments = {},
                  const std::vector<std::string>& environment = {});

// The program and arguments for RunProgram that run `program` with `arguments` under strace,
// which logs every call of `syscall` (in its child processes too) to `log`.
FaultedCommand WithSyscallLog(const std::string& syscall, const std::filesystem::path& log,
                              const std::filesystem::path& program,
                              const std::vector<std::string>& arguments = {});

// The number of calls of `syscall` in a log of WithSyscallLog whose first argument is `fd`.
int CountLoggedCalls(const std::filesystem::path& log, const std::string& syscall, int fd);

}  // namespace bridge::test
