/*
 * Runs a Python script that reads and audits a drawing with ezdxf, and turns its exit status and
 * printed text into a test result. The child writes both of its output streams into one pipe,
 * which the parent drains before it waits for the exit. Status 0 alone means passed; failures to
 * start the child are reported as -1 with a message.
 */
#include "support/ezdxf_audit.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <vector>

extern char** environ;

namespace bridge::test {
namespace {

// Debian's ezdxf is installed for Debian's own interpreter, which CMake found for us.
constexpr char kPython[] = BRIDGEDRAW_PYTHON3;

// Exits with 1 when the audit has errors. An exception while reading also ends Python with 1, and
// its traceback lands in the report.
constexpr char kAuditScript[] = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1], encoding="gb18030")
auditor = doc.audit()
for error in auditor.errors:
    print("error:", error.message)
for fix in auditor.fixes:
    print("fixed:", fix.message)
sys.exit(1 if auditor.has_errors else 0)
)";

// Runs the interpreter on the script; returns its exit status and everything it printed.
std::pair<int, std::string> RunPython(const std::string& argument) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {-1, "cannot create a pipe"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order they are added, so the pipe is duplicated onto both streams
    // before its original ends are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    std::vector<std::string> args = {kPython, "-c", kAuditScript, argument};
    std::vector<char*> argv;
    // argv holds pointers into the strings of args, so args must be complete before this loop and
    // outlive the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, kPython, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to be closed before reading, or read would wait forever for the
    // end of the output.
    close(pipeEnds[1]);

    std::string output;
    std::array<char, 4096> chunk;
    ssize_t n;
    while ((n = read(pipeEnds[0], chunk.data(), chunk.size())) > 0) output.append(chunk.data(), n);
    close(pipeEnds[0]);
    if (spawned != 0) return {-1, std::string("cannot run ") + kPython};

    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and is given -1, which counts as not passed.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace

EzdxfAuditResult EzdxfAudit(const std::filesystem::path& dxfFile) {
    const auto [status, output] = RunPython(dxfFile.string());
    return EzdxfAuditResult{status == 0, output};
}

::testing::AssertionResult AuditedWithoutErrors(const std::filesystem::path& dxfFile) {
    const EzdxfAuditResult result = EzdxfAudit(dxfFile);
    if (result.passed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ezdxf audit of " << dxfFile << " failed:\n" << result.report;
}

}  // namespace bridge::test
