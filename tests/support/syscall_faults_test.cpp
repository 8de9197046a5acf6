#include "support/syscall_faults.h"

#include "support/subprocess.h"

#include <gtest/gtest.h>

namespace bridge::test {
namespace {

// The fault reaches the program at the call named, and only there.
TEST(SyscallFaults, TheNamedCallFailsAndTheOthersGoThrough) {
    if (!SyscallFaultsAvailable()) GTEST_SKIP() << "strace cannot inject faults here";
    const FaultedCommand command = WithSyscallFaults(
        {{"write", 2, "ENOSPC", ""}}, "/bin/sh", {"-c", "echo a; echo b 2>/dev/null || echo failed; echo c"});
    const ProcessResult result = RunProgram(command.program, command.arguments);
    EXPECT_EQ(result.out, "a\nfailed\nc\n");
    EXPECT_EQ(result.err, "");
}

TEST(SyscallFaults, ASignalEndsTheProgramAtItsCall) {
    if (!SyscallFaultsAvailable()) GTEST_SKIP() << "strace cannot inject faults here";
    const FaultedCommand command =
        WithSyscallFaults({{"write", 2, "", "SIGKILL"}}, "/bin/sh", {"-c", "echo a; echo b; echo c"});
    const ProcessResult result = RunProgram(command.program, command.arguments);
    EXPECT_EQ(result.out, "a\n");
    EXPECT_NE(result.exitStatus, 0);
}

TEST(SyscallFaults, CallsOfARunAreCounted) {
    if (!SyscallFaultsAvailable()) GTEST_SKIP() << "strace cannot inject faults here";
    EXPECT_EQ(CountSyscalls("write", "/bin/sh", {"-c", "echo a; echo b; echo c >&2"}), 3);
    EXPECT_EQ(CountSyscalls("unlink", "/bin/sh", {"-c", "echo a"}), 0);
}

}  // namespace
}  // namespace bridge::test
