#include "support/syscall_faults.h"

#include "support/subprocess.h"
#include "support/temp_dir.h"

#include <filesystem>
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

// The log counts each call on the descriptor asked for, in the program's children too.
TEST(SyscallFaults, TheLogCountsTheCallsOnEachDescriptor) {
    if (!SyscallFaultsAvailable()) GTEST_SKIP() << "strace cannot trace here";
    RunInTempDir([](const std::filesystem::path& dir) {
        const std::filesystem::path log = dir / "write.log";
        // Two writes on standard error, each of one line, in a child process of the shell.
        const std::string writeErrors = "import os; os.write(2, b'b\\n'); os.write(2, b'e\\n')";
        const FaultedCommand command =
            WithSyscallLog("write", log, "/bin/sh",
                           {"-c", "echo a; (echo c; echo d); \"$0\" -c \"$1\"", BRIDGEDRAW_PYTHON3, writeErrors});
        const ProcessResult result = RunProgram(command.program, command.arguments);
        EXPECT_EQ(result.out, "a\nc\nd\n");
        EXPECT_EQ(result.err, "b\ne\n");
        EXPECT_EQ(CountLoggedCalls(log, "write", 1), 3);
        EXPECT_EQ(CountLoggedCalls(log, "write", 2), 2);
        EXPECT_EQ(CountLoggedCalls(log, "read", 1), 0);
    });
}

}  // namespace
}  // namespace bridge::test
