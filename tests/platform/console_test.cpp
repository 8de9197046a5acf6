#include "platform/console.h"

#include "support/child_process.h"

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <locale>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <sys/wait.h>
#include <termios.h>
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

TEST(Console, InstalledBufferTurnsGbkIntoUtf8UntilExit) {
    const test::ChildOutput child = test::RunInChild([] {
        InstallConsole();
        InstallConsole();  // a second start-up call changes nothing
        std::cout << "\xB3\xF6\xCD\xBC" << ' ' << 3 << '\n';
        std::cout << "\xCD\xEA";  // left in the stream at exit
    });
    EXPECT_TRUE(child.exitedCleanly);
    EXPECT_EQ(child.out, "\xE5\x87\xBA\xE5\x9B\xBE 3\n\xE5\xAE\x8C");
}

// The buffers the streams had before the console was installed, for the exit handler below.
std::streambuf* originalOut = nullptr;
std::streambuf* originalErr = nullptr;

// Registered before the console is installed, so it runs after the console has been torn down:
// by then the streams must hold their own buffers again, and GBK bytes pass unconverted.
void ReportBuffersAtExit() {
    std::cout << (std::cout.rdbuf() == originalOut ? "own" : "other") << "\xD6\xD0" << std::flush;
    std::cerr << (std::cerr.rdbuf() == originalErr ? "own" : "other") << std::flush;
}

TEST(Console, StreamsGetTheirOwnBuffersBackBeforeExit) {
    const test::ChildOutput child = test::RunInChild([] {
        originalOut = std::cout.rdbuf();
        originalErr = std::cerr.rdbuf();
        std::atexit(ReportBuffersAtExit);
        InstallConsole();  // converting while the program runs
        std::cout << "\xB3\xF6\xCD\xBC|";
        std::cerr << "\xCD\xEA|";
    });
    EXPECT_TRUE(child.exitedCleanly);
    EXPECT_EQ(child.out, "\xE5\x87\xBA\xE5\x9B\xBE|own\xD6\xD0");
    EXPECT_EQ(child.err, "\xE5\xAE\x8C|own");
}

TEST(Console, ReadsTheCharsetWithoutTouchingNumbers) {
    const test::ChildOutput child = test::RunInChild([] {
        std::setlocale(LC_ALL, "C");  // as a program starts; the child's environment says C.UTF-8
        InstallConsole();
        std::cout << std::setlocale(LC_CTYPE, nullptr) << ' ' << std::setlocale(LC_NUMERIC, nullptr)
                  << ' ' << std::locale().name();
    });
    EXPECT_TRUE(child.exitedCleanly);
    EXPECT_EQ(child.out, "C.UTF-8 C C");
}

TEST(Console, PauseDoesNotWaitWithoutATerminal) {
    const test::ChildOutput child = test::RunInChild([] {
        close(STDIN_FILENO);
        Pause();
        std::cout << "done";
    });
    EXPECT_TRUE(child.exitedCleanly);
    EXPECT_EQ(child.out, "done");
}

// Appends what `fd` delivers to `text` until `done` holds for it, the writer closes its end, or
// `limit` passes; true when `done` holds.
bool ReadUntil(int fd, std::string& text, std::chrono::milliseconds limit,
               const std::function<bool(const std::string&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done(text)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[256];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0) return done(text);
        text.append(chunk, static_cast<size_t>(n));
    }
    return true;
}

// On a terminal the prompt shows and the program waits; one key, without Enter, lets it go on.
TEST(Console, PauseWaitsForOneKeyOnATerminal) {
    int master = -1;
    int terminal = -1;
    ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    std::cout.flush();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(master);
        close(out[0]);
        dup2(terminal, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        termios before{};
        tcgetattr(STDIN_FILENO, &before);
        Pause();
        termios after{};
        tcgetattr(STDIN_FILENO, &after);
        // The terminal is left as Pause found it (line mode, echo).
        const tcflag_t modes = ICANON | ECHO;
        const bool restored = (after.c_lflag & modes) == (before.c_lflag & modes);
        std::cout << (restored ? "done" : "left raw") << std::flush;
        _exit(0);
    }
    close(terminal);
    close(out[1]);

    const std::string prompt = "请按任意键继续. . .";
    std::string text;
    const bool prompted = ReadUntil(out[0], text, std::chrono::seconds(5), [&](const std::string& t) {
        return t.size() >= prompt.size();
    });
    EXPECT_TRUE(prompted) << text;
    EXPECT_EQ(text, prompt);
    // Still waiting: nothing more comes until a key is pressed.
    EXPECT_FALSE(ReadUntil(out[0], text, std::chrono::milliseconds(300), [&](const std::string& t) {
        return t.size() > prompt.size();
    })) << text;

    EXPECT_EQ(write(master, "x", 1), 1);
    const bool finished = ReadUntil(out[0], text, std::chrono::seconds(5), [&](const std::string& t) {
        return t.size() >= prompt.size() + 5;
    });
    if (!finished) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(out[0]);
    close(master);
    EXPECT_TRUE(finished) << text;
    EXPECT_EQ(text, prompt + "\ndone");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace bridge::platform
