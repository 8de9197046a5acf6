#include "support/child_process.h"

#include "platform/console_streams.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

namespace bridge::test {
namespace {

std::string ReadAll(int fd) {
    std::string text;
    char chunk[4096];
    for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, n);
    close(fd);
    return text;
}

}  // namespace

ChildOutput RunInChild(const std::function<void()>& body) {
    int out[2];
    int err[2];
    if (pipe(out) != 0) return {};
    if (pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        return {};
    }
    platform::Out().flush();
    platform::Err().flush();
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        close(err[0]);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        setenv("LC_ALL", "C.UTF-8", 1);
        body();
        std::exit(0);  // the console layer hands the streams back before static destruction
    }
    close(out[1]);
    close(err[1]);
    ChildOutput result;
    // The routines write little to standard error, so reading it second cannot stall the child.
    result.out = ReadAll(out[0]);
    result.err = ReadAll(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitedCleanly = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

}  // namespace bridge::test
