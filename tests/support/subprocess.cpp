/*
 * Forks, wires the child's standard streams to two pipes and gathers both outputs in the parent
 * until each reaches its end. RunProgram makes the pipes and forks; RunChild takes over in the
 * child and never returns. Only after both pipes are drained does the parent wait for the child
 * and split its status into exit code or signal.
 */
#include "support/subprocess.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bridge::test {
namespace {

[[noreturn]] void RunChild(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, int outFd, int errFd) {
    const int nullFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    dup2(nullFd, STDIN_FILENO);
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    // putenv keeps the pointer, not a copy; the strings live on here until execv has copied the
    // environment.
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv;
    std::string name = program.string();
    argv.push_back(name.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(name.c_str(), argv.data());
    // Reached only when execv fails, so such a program shows as exit status 127. _exit skips the
    // exit handlers and stdio buffers copied from the parent.
    _exit(127);
}

}  // namespace

ProcessResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
    int outPipe[2];
    int errPipe[2];
    ProcessResult result;
    // Close-on-exec: a program started meanwhile from another thread must not hold these pipes
    // open (the copies on 1 and 2 lose the flag).
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        RunChild(program, arguments, environment, outPipe[1], errPipe[1]);
    }
    // While the parent holds a write end, read never reports the end of that pipe and the loop
    // below would not finish.
    close(outPipe[1]);
    close(errPipe[1]);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    // Both pipes are watched together: a child blocked on a full error pipe would never close its
    // output.
    while (open > 0 && poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char chunk[4096];
            const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                sinks[i]->append(chunk, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                // poll ignores a negative descriptor, so the other pipe is still served.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

}  // namespace bridge::test
