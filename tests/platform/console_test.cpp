#include "platform/console.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace bridge::platform {
namespace {

TEST(Console, RecognisesGbkCharsets) {
    EXPECT_TRUE(CharsetIsGbk("GBK"));
    EXPECT_TRUE(CharsetIsGbk("gb18030"));
    EXPECT_TRUE(CharsetIsGbk("GB2312"));
    EXPECT_TRUE(CharsetIsGbk("CP936"));
    EXPECT_FALSE(CharsetIsGbk("UTF-8"));
    EXPECT_FALSE(CharsetIsGbk("ANSI_X3.4-1968"));
}

TEST(Console, BufferConvertsAndJoinsSplitCharacters) {
    std::ostringstream target;
    GbkToUtf8Buffer buffer(target.rdbuf());
    std::ostream out(&buffer);
    out << "\xD6\xD0" << 12.5 << " \xD6";  // the second 中 is split across two writes
    EXPECT_EQ(target.str(), "\xE4\xB8\xAD" "12.5 ");
    out << "\xD0" << std::flush;
    EXPECT_EQ(target.str(), "\xE4\xB8\xAD" "12.5 \xE4\xB8\xAD");
    out << "\xAA";
    buffer.FlushPending();
    EXPECT_EQ(target.str(), "\xE4\xB8\xAD" "12.5 \xE4\xB8\xAD\xEF\xBF\xBD");
}

// Runs `body` in a child process with LC_ALL=C and stdout on a pipe; returns what it printed.
std::string ChildOutput(void (*body)()) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        setenv("LC_ALL", "C.UTF-8", 1);
        body();
        std::exit(0);  // static destructors run: the buffers must be handed back first
    }
    close(fds[1]);
    std::string output;
    char chunk[256];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) output.append(chunk, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) output += "[child failed]";
    return output;
}

TEST(Console, InstalledBufferTurnsGbkIntoUtf8UntilExit) {
    const std::string output = ChildOutput([] {
        InstallConsole();
        InstallConsole();  // a second start-up call changes nothing
        std::cout << "\xB3\xF6\xCD\xBC" << ' ' << 3 << '\n';
        std::cout << "\xCD\xEA";  // left in the stream at exit
    });
    EXPECT_EQ(output, "\xE5\x87\xBA\xE5\x9B\xBE 3\n\xE5\xAE\x8C");
}

TEST(Console, PauseDoesNotWaitWithoutATerminal) {
    const std::string output = ChildOutput([] {
        close(STDIN_FILENO);
        Pause();
        std::cout << "done";
    });
    EXPECT_EQ(output, "done");
}

}  // namespace
}  // namespace bridge::platform
