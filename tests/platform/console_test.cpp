#include "platform/console.h"

#include "bridgedraw.h"
#include "drawing/configuration.h"
#include "drawings/arch/draw_arch_axis.h"
#include "platform/console_streams.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "samples/dxf_fixture.h"
#include "support/child_process.h"
#include "support/fixture_configuration.h"
#include "support/iconv_faults.h"
#include "support/library_host.h"
#include "support/subprocess.h"
#include "support/syscall_faults.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <locale>
#include <string>
#include <vector>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <stdexcept>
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

// A line goes on once it has ended, in one piece; a character split across two writes is joined.
TEST(Console, BufferConvertsAndJoinsSplitCharacters) {
    std::ostringstream target;
    ConsoleBuffer buffer(target.rdbuf(), ConsoleText::kConverted, ConsoleFlushing::kEveryLine);
    std::ostream out(&buffer);
    out << "\xD6\xD0" << 12.5 << " \xD6";  // the second 中 is split across two writes
    EXPECT_EQ(target.str(), "");
    out << "\xD0" << std::flush;
    EXPECT_EQ(target.str(), "\xE4\xB8\xAD" "12.5 \xE4\xB8\xAD");
    out << "\xAA";
    buffer.FlushPending();
    EXPECT_EQ(target.str(), "\xE4\xB8\xAD" "12.5 \xE4\xB8\xAD\xEF\xBF\xBD");
}

// The environment variable of support/iconv_open_fault.c: iconv_open fails from this call on.
constexpr char kIconvOpenFailsFrom[] = "BRIDGEDRAW_ICONV_OPEN_FAILS_FROM";

// While it lives, every iconv_open of this process fails (the tests hold their own copy of the
// fault library).
class IconvOpenFailing {
public:
    IconvOpenFailing() { setenv(kIconvOpenFailsFrom, "1", 1); }
    ~IconvOpenFailing() { unsetenv(kIconvOpenFailsFrom); }
    IconvOpenFailing(const IconvOpenFailing&) = delete;
    IconvOpenFailing& operator=(const IconvOpenFailing&) = delete;
};

// Without a converter the text goes on as the GBK bytes it is: a lead byte at the end does not
// wait (there is nothing to join it for), nothing is left for the exit, and the stream keeps
// taking text, in the same encoding.
TEST(Console, BufferThatCannotConvertPassesTheBytesOnAndKeepsNone) {
    std::ostringstream target;
    ConsoleBuffer buffer(target.rdbuf(), ConsoleText::kConverted, ConsoleFlushing::kEveryLine);
    std::ostream out(&buffer);
    {
        IconvOpenFailing failing;
        out << "\xD6\xD0" << 12.5 << " \xD6" << std::flush;
        EXPECT_EQ(target.str(), "\xD6\xD0" "12.5 \xD6");
    }
    out << "\xD0\xB9\xFA" << std::endl;
    buffer.FlushPending();
    EXPECT_EQ(target.str(), "\xD6\xD0" "12.5 \xD6\xD0\xB9\xFA\n");
    EXPECT_TRUE(out.good());
}

// The buffer converts with the converter it opened for its first text: once it has one, a
// failing iconv_open changes nothing.
TEST(Console, BufferKeepsTheConverterItOpened) {
    std::ostringstream target;
    ConsoleBuffer buffer(target.rdbuf(), ConsoleText::kConverted, ConsoleFlushing::kEveryLine);
    std::ostream out(&buffer);
    out << "\xD6\xD0";  // 中
    IconvOpenFailing failing;
    out << "\xB9\xFA" << 3 << '\n';  // 国
    EXPECT_EQ(target.str(), "\xE4\xB8\xAD\xE5\x9B\xBD" "3\n");
    EXPECT_TRUE(out.good());
}

// A target that counts the pieces and the flushes that reach it.
class CountingTarget : public std::streambuf {
public:
    int pieces = 0;
    int flushes = 0;
    const std::string& str() const { return text_; }

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        ++pieces;
        text_.append(text, static_cast<std::size_t>(count));
        return count;
    }
    int_type overflow(int_type ch) override {
        ++pieces;
        text_.push_back(traits_type::to_char_type(ch));
        return ch;
    }
    int sync() override {
        ++flushes;
        return 0;
    }

private:
    std::string text_;
};

// Where lines show, every flush reaches the target with all the text before it; otherwise the
// text waits for a full block or FlushTarget, which flushes the target in both.
TEST(Console, BufferPassesFlushesOnOrLeavesThemToFlushTarget) {
    for (const ConsoleFlushing flushing : {ConsoleFlushing::kEveryLine, ConsoleFlushing::kInBlocks}) {
        const bool everyLine = flushing == ConsoleFlushing::kEveryLine;
        SCOPED_TRACE(everyLine ? "every line" : "in blocks");
        CountingTarget target;
        ConsoleBuffer buffer(&target, ConsoleText::kConverted, flushing);
        std::ostream out(&buffer);
        out << "\xD6\xD0" << std::endl << 1 << std::endl << std::flush;
        EXPECT_EQ(target.str(), everyLine ? "\xE4\xB8\xAD\n1\n" : "");
        EXPECT_EQ(target.flushes, everyLine ? 3 : 0);
        buffer.FlushTarget();
        EXPECT_EQ(target.str(), "\xE4\xB8\xAD\n1\n");
        EXPECT_EQ(target.flushes, everyLine ? 4 : 1);
    }
}

// Printed in many pieces, text reaches the target in one piece per line where lines show, and
// in full blocks otherwise, whether it is converted or not. Each line is 34 bytes as printed
// and 35 converted (中, two GBK bytes, is three in UTF-8); 1000 of them fill several blocks.
TEST(Console, BufferPassesALineOrABlockInOnePiece) {
    constexpr int kLines = 1000;
    struct Case {
        ConsoleText text;
        ConsoleFlushing flushing;
        std::size_t lineBytes;
    };
    const Case cases[] = {
        {ConsoleText::kConverted, ConsoleFlushing::kEveryLine, 35},
        {ConsoleText::kConverted, ConsoleFlushing::kInBlocks, 35},
        {ConsoleText::kAsWritten, ConsoleFlushing::kEveryLine, 34},
        {ConsoleText::kAsWritten, ConsoleFlushing::kInBlocks, 34},
    };
    for (const Case& c : cases) {
        const bool everyLine = c.flushing == ConsoleFlushing::kEveryLine;
        SCOPED_TRACE(std::string(c.text == ConsoleText::kConverted ? "converted, " : "as written, ") +
                     (everyLine ? "every line" : "in blocks"));
        CountingTarget target;
        ConsoleBuffer buffer(&target, c.text, c.flushing);
        std::ostream out(&buffer);
        for (int i = 0; i < kLines; ++i) {
            out << "The X is : " << 1000 + i << " " << "\xD6\xD0" << " The Y is : " << 0.5 << std::endl;
        }
        buffer.FlushTarget();
        const std::size_t bytes = kLines * c.lineBytes;
        EXPECT_EQ(target.str().size(), bytes);
        const std::size_t blocks = (bytes + kConsoleBlockBytes - 1) / kConsoleBlockBytes;
        EXPECT_EQ(target.pieces, everyLine ? kLines : static_cast<int>(blocks));
    }
}

// Nested sessions change nothing; the text a session holds goes out when it ends, and after it
// the stream passes GBK bytes as they are again.
TEST(Console, SessionTurnsGbkIntoUtf8WhileItLasts) {
    const test::ChildOutput child = test::RunInChild([] {
        {
            const ConsoleSession outer;
            {
                const ConsoleSession inner;
                std::cout << "\xB3\xF6\xCD\xBC" << ' ' << 3 << '\n';
            }
            std::cout << "\xCD\xEA";  // left in the stream when the session ends
        }
        std::cout << "|\xD6\xD0";
    });
    EXPECT_TRUE(child.exitedCleanly);
    EXPECT_EQ(child.out, "\xE5\x87\xBA\xE5\x9B\xBE 3\n\xE5\xAE\x8C|\xD6\xD0");
}

struct SessionEnd {
    const char* name;
    std::function<void()> body;  // what the session runs
    std::string out;             // what it shows of it
};

// However a session ends, each stream has its own buffer back and never changed its state: a
// write of the system's that failed meanwhile (standard output on a full disk) leaves it good, a
// state of the host's own stays throughout, and a session left by an exception restores as well.
TEST(Console, StreamsGetTheirOwnBuffersBackAndKeepTheirStatesWhenTheSessionEnds) {
    const SessionEnd cases[] = {
        {"the text went out", [] { Out() << "\xB3\xF6" << std::endl; }, "\xE5\x87\xBA\n"},
        {"standard output failed",
         [] {
             const int saved = dup(STDOUT_FILENO);
             const int full = open("/dev/full", O_WRONLY);
             dup2(full, STDOUT_FILENO);
             Out() << "\xB3\xF6" << std::endl;
             FlushConsole();
             dup2(saved, STDOUT_FILENO);
             Out() << "lost" << std::endl;  // the rest of the session's text is dropped
         },
         ""},
        {"an exception left the session", [] { throw std::runtime_error("x"); }, ""},
    };
    for (const SessionEnd& c : cases) {
        const test::ChildOutput child = test::RunInChild([&] {
            std::streambuf* const out = std::cout.rdbuf();
            std::streambuf* const err = std::cerr.rdbuf();
            std::clog.setstate(std::ios::failbit);  // the host's own state
            try {
                const ConsoleSession session;
                if (std::cout.rdbuf() == out) std::cerr << "not installed|";
                if (std::clog.rdstate() != std::ios::failbit) std::cerr << "changed|";
                c.body();
            } catch (const std::runtime_error&) {
            }
            std::cout << (std::cout.rdbuf() == out && std::cout.good() ? "own" : "other") << "\xD6\xD0";
            std::cerr << (std::cerr.rdbuf() == err && std::cerr.good() ? "own" : "other");
            std::cerr << (std::clog.rdstate() == std::ios::failbit ? "|kept" : "|lost");
        });
        EXPECT_TRUE(child.exitedCleanly) << c.name;
        EXPECT_EQ(child.out, c.out + "own\xD6\xD0") << c.name;
        EXPECT_EQ(child.err, "own|kept") << c.name;
    }
}

// A host that put a buffer of its own on a stream (to capture it) keeps it, and gets the GBK
// bytes as they were written.
TEST(Console, SessionLeavesAStreamWithTheHostsOwnBufferAlone) {
    const test::ChildOutput child = test::RunInChild([] {
        std::ostringstream captured;
        std::streambuf* const own = std::cout.rdbuf(captured.rdbuf());
        {
            const ConsoleSession session;
            std::cout << "\xB3\xF6" << std::flush;
            std::cerr << "\xB3\xF6" << std::flush;
        }
        std::cout.rdbuf(own);
        std::cout << (captured.str() == "\xB3\xF6" ? "GBK" : "other");
    });
    EXPECT_TRUE(child.exitedCleanly);
    EXPECT_EQ(child.out, "GBK");
    EXPECT_EQ(child.err, "\xE5\x87\xBA");
}

// The charset is the environment's (here UTF-8), read without setting the process's locale.
TEST(Console, ReadsTheCharsetWithoutChangingTheProcesssLocale) {
    const test::ChildOutput child = test::RunInChild([] {
        std::setlocale(LC_ALL, "C");  // as a program starts; the child's environment says C.UTF-8
        std::string charset;
        {
            const ConsoleSession session;
            charset = EnvironmentCharset();
        }
        std::cout << charset << ' ' << std::setlocale(LC_CTYPE, nullptr) << ' '
                  << std::setlocale(LC_NUMERIC, nullptr) << ' ' << std::locale().name();
    });
    EXPECT_TRUE(child.exitedCleanly);
    EXPECT_EQ(child.out, "UTF-8 C C C");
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

namespace fs = std::filesystem;

// ---- a signal at the pause ----

constexpr tcflag_t kLineModes = ICANON | ECHO;

tcflag_t LineModesOf(int terminal) {
    termios settings{};
    if (tcgetattr(terminal, &settings) != 0) return 0;
    return settings.c_lflag & kLineModes;
}

// Starts the console program in the current folder with `terminal` as its standard input and
// `out` as its standard output and standard error.
pid_t StartProgramOnTerminal(int terminal, int out) {
    std::cout.flush();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(terminal, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        setenv("LC_ALL", "C.UTF-8", 1);
        execl(BRIDGEDRAW_EXE, BRIDGEDRAW_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// SIGINT or SIGTERM while the program waits for a key at the pause (the terminal then without
// echo and line editing) ends it by that signal, with the terminal's settings as they were:
// a shell that does not restore them itself finds a usable terminal.
TEST(ConsolePause, SignalAtThePauseEndsTheProgramWithTheTerminalAsItWas) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        test::RunInTempDir([signal](const fs::path& dir) {
            const fs::path example = fs::path(BRIDGEDRAW_SOURCE_DIR) / "example";
            for (const char* gbkName : {kConfigurationFileName, kArchParameterFileName}) {
                fs::copy_file(example / PathFromGbk(gbkName), dir / PathFromGbk(gbkName));
            }
            int master = -1;
            int terminal = -1;
            ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
            ASSERT_EQ(LineModesOf(terminal), kLineModes);
            int out[2];
            ASSERT_EQ(pipe(out), 0);
            const pid_t pid = StartProgramOnTerminal(terminal, out[1]);
            ASSERT_GE(pid, 0);
            close(out[1]);

            const std::string prompt = u8"请按任意键继续. . .";
            std::string text;
            const bool prompted = ReadUntil(out[0], text, std::chrono::seconds(60), [&](const std::string& t) {
                const std::size_t size = prompt.size();
                return t.size() >= size && t.compare(t.size() - size, size, prompt) == 0;
            });
            // The prompt comes just before the terminal is switched: wait for the switch.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (prompted && LineModesOf(terminal) != 0 && std::chrono::steady_clock::now() < deadline) {
                usleep(10000);
            }
            const tcflag_t atThePause = LineModesOf(terminal);
            kill(pid, prompted && atThePause == 0 ? signal : SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            const tcflag_t after = LineModesOf(terminal);
            close(out[0]);
            close(master);
            close(terminal);

            ASSERT_TRUE(prompted) << text;
            ASSERT_EQ(atThePause, 0u) << "the pause did not switch off echo and line editing";
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
            EXPECT_EQ(after, kLineModes) << "echo " << ((after & ECHO) != 0) << ", line editing "
                                         << ((after & ICANON) != 0);
        });
    }
}

// ---- iconv_open failing in a program: the fault library preloaded ----

struct Command {
    fs::path program;
    std::vector<std::string> arguments;
};

test::ProcessResult RunWithIconvOpenFailingFrom(const Command& command, long firstFailingCall) {
    return test::RunProgram(command.program, command.arguments,
                            test::IconvFaultEnvironment({std::string(kIconvOpenFailsFrom) + "=" +
                                                         std::to_string(firstFailingCall)}));
}

// A run where nothing fails; `calls` receives the number of iconv_open calls it made.
test::ProcessResult RunCountingIconvOpen(const Command& command, long& calls) {
    const fs::path countFile = fs::current_path() / "iconv_open_calls";
    const test::ProcessResult result =
        test::RunProgram(command.program, command.arguments,
                         test::IconvFaultEnvironment({"BRIDGEDRAW_ICONV_OPEN_COUNT=" + countFile.string()}));
    calls = 0;
    std::ifstream(countFile) >> calls;
    return result;
}

using test::WriteFile;

// The polyline reader through the shared library, on "in.dxf".
const Command kReadPolyLineHost = {
    BRIDGEDRAW_PYTHON3,
    {"-c", "import ctypes, sys; ctypes.CDLL(sys.argv[1]).ReadPolyLine(b'in.dxf')", BRIDGEDRAW_SHARED_LIB}};

// What the reader prints in ASCII for one magenta polyline (0, 0), (10, 0), (10, 5): the
// intersection check, the file read, the polyline as read, then reversed and moved by
// −(10, 5), and its length 10 + 5.
const char kPolylineReport[] =
    "1.20714\n0.0714286\nReading file in.dxf...\n"
    "The polyline 1 is: ,the color is: 6\n"
    "Before moving...\n"
    "The total points num is: 1\n"
    "The X is : 0 The Y is : 0 The bugle is : 0\n"
    "The X is : 10 The Y is : 0 The bugle is : 0\n"
    "The X is : 10 The Y is : 5 The bugle is : 0\n"
    "After moving...\n"
    "The total points num is: 1\n"
    "The X is : 0 The Y is : 0 The bugle is : 0\n"
    "The X is : 0 The Y is : -5 The bugle is : 0\n"
    "The X is : -10 The Y is : -5 The bugle is : 0\n"
    "The total length is 15\n";

// The routine's report of a conversion that could not be had for want of memory (the errno the
// failing iconv_open sets), as the GBK bytes it writes (the literal is compiled to GBK): the
// console cannot convert it either, since iconv_open keeps failing.
const char kAbortInGbk[] = "ReadPolyLine 出错中止：std::bad_alloc\n";

struct IconvFaultCase {
    const char* name;
    long (*firstFailingCall)(long callsWithoutFault);
    std::string out;
    std::string err;
};

// Whichever iconv_open call fails first, the host ends as it does without a fault and shows
// everything the routine printed, converted or as its GBK bytes. The routine converts its
// configuration's name first (a name that cannot be converted for want of memory leaves the
// configuration unread, as a file that cannot be loaded), the name of the file it reads next and
// its drawing's names last, after the report; the console opens its converter when it first has
// text to convert, the completion line: the last call.
TEST(ConsoleFaults, RoutineEndsNormallyAndPrintsEverythingWhicheverIconvOpenFails) {
    test::RunInTempDir([](const fs::path&) {
        WriteFile(kConfigurationFileName, test::FixtureConfigurationText());
        WriteFile("in.dxf", test::DxfText({{"A", "3"}}, "", test::LwPolyline("A", 6, {{0, 0}, {10, 0}, {10, 5}})));
        long calls = 0;
        const test::ProcessResult clean = RunCountingIconvOpen(kReadPolyLineHost, calls);
        ASSERT_EQ(clean.exitStatus, 0) << clean.err;
        EXPECT_EQ(clean.out, kPolylineReport + std::string(u8"多段线出图完毕...\n"));
        EXPECT_EQ(clean.err, "");
        ASSERT_GE(calls, 3);

        const IconvFaultCase cases[] = {
            {"every call: the configuration counts as unread; the routine stops at the file's name",
             [](long) { return 1L; }, "1.20714\n0.0714286\nReading file in.dxf...\n", kAbortInGbk},
            {"from the drawing's name on: the routine stops after its report",
             [](long n) { return n - 1; }, kPolylineReport, kAbortInGbk},
            {"only the console's: the completion line comes as GBK", [](long n) { return n; },
             kPolylineReport + std::string("多段线出图完毕...\n"), ""},
        };
        for (const IconvFaultCase& c : cases) {
            const test::ProcessResult run = RunWithIconvOpenFailingFrom(kReadPolyLineHost, c.firstFailingCall(calls));
            EXPECT_EQ(run.exitStatus, clean.exitStatus) << c.name << "\n" << run.err;
            EXPECT_EQ(run.out, c.out) << c.name;
            EXPECT_EQ(run.err, c.err) << c.name;
        }
    });
}

// What the reader prints of a file that it cannot open, to standard output and standard error
// in turn, and the host's own line after the routine.
const char kUnreadFileReport[] =
    u8"1.20714\n0.0714286\nReading file missing.dxf...\n"
    u8"missing.dxf could not be opened.\n"
    u8"No polyline of colour 6 was taken: Polyline.dxf holds no polyline.\n"
    u8"多段线出图完毕...\nafter\n";

// A host that calls the reader on a missing file and then prints a line of its own, its
// standard error on its standard output when `merged`.
test::ProcessResult RunReaderOnAMissingFile(bool merged) {
    const std::string script =
        "import ctypes, sys; ctypes.CDLL(sys.argv[1]).ReadPolyLine(b'missing.dxf'); "
        "sys.stdout.write('after\\n')";
    std::vector<std::string> environment = test::LibraryHostEnvironment();
    // The host's C streams buffered, as they are unless Python is told otherwise.
    environment.push_back("PYTHONUNBUFFERED=");
    return test::RunProgram("/bin/sh",
                            {"-c", std::string("exec \"$0\" -c \"$1\" \"$2\"") + (merged ? " 2>&1" : ""),
                             BRIDGEDRAW_PYTHON3, script, BRIDGEDRAW_SHARED_LIB},
                            environment);
}

// Where standard output and standard error go to one pipe their lines keep the order in which
// they were written; where they go apart, standard output is written in blocks but all of it
// before the routine returns, so a caller's own output comes after it either way.
TEST(ConsoleOrder, LinesKeepTheirOrderAndTheRoutineEndsWithItsOutputWritten) {
    test::RunInTempDir([](const fs::path&) {
        WriteFile(kConfigurationFileName, test::FixtureConfigurationText());
        const test::ProcessResult merged = RunReaderOnAMissingFile(true);
        EXPECT_EQ(merged.exitStatus, 0);
        EXPECT_EQ(merged.out, kUnreadFileReport);
        EXPECT_EQ(merged.err, "");

        const test::ProcessResult apart = RunReaderOnAMissingFile(false);
        EXPECT_EQ(apart.exitStatus, 0);
        EXPECT_EQ(apart.out, u8"1.20714\n0.0714286\nReading file missing.dxf...\n多段线出图完毕...\nafter\n");
        EXPECT_EQ(apart.err, u8"missing.dxf could not be opened.\n"
                             u8"No polyline of colour 6 was taken: Polyline.dxf holds no polyline.\n");
    });
}

// ---- lines in one piece ----

// A buffer that keeps apart every piece handed to it.
class PieceTarget : public std::streambuf {
public:
    std::vector<std::string> pieces;

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pieces.emplace_back(text, static_cast<std::size_t>(count));
        return count;
    }
    int_type overflow(int_type ch) override {
        if (!traits_type::eq_int_type(ch, traits_type::eof())) pieces.emplace_back(1, traits_type::to_char_type(ch));
        return traits_type::not_eof(ch);
    }
};

// The pieces that are not whole lines, and the count of those that hold `line`.
std::string PiecesThatAreNotLines(const std::vector<std::string>& pieces, const std::string& line, int& holding) {
    std::string cut;
    for (const std::string& piece : pieces) {
        if (piece.empty() || piece.back() != '\n') cut += "[" + piece + "]";
        if (piece.find(line) != std::string::npos) ++holding;
    }
    return cut;
}

// Every line a routine writes reaches the buffer under std::cout or std::cerr in one piece with
// its line end, so that a host thread's text cannot land inside it: the report of each of the six
// routines, and the reader's "Do not Find" for each polyline on a layer its file lacks.
TEST(ConsoleLines, EveryLineOfTheRoutinesReachesTheStreamsBufferInOnePiece) {
    test::RunInTempDir([](const fs::path& dir) {
        const fs::path example = fs::path(BRIDGEDRAW_SOURCE_DIR) / "example";
        for (const char* gbkName : {kConfigurationFileName, kArchParameterFileName}) {
            fs::copy_file(example / PathFromGbk(gbkName), dir / PathFromGbk(gbkName));
        }
        WriteFile("z.dxf", test::DxfText({{"A", "3"}}, "",
                                         test::LwPolyline("Z", 6, {{0, 0}, {1, 1}}) +
                                             test::LwPolyline("Z", 6, {{2, 2}, {3, 3}}) +
                                             test::LwPolyline("A", 6, {{0, 0}, {10, 0}})));
        const test::ChildOutput child = test::RunInChild([] {
            PieceTarget out;
            PieceTarget err;
            std::streambuf* const ownOut = std::cout.rdbuf(&out);
            std::streambuf* const ownErr = std::cerr.rdbuf(&err);
            DrawArchAxis("\xB9\xB0\xD6\xE1\xCF\xDF.dxf");  // 拱轴线.dxf
            DrawSlabBridge("slab.dxf");
            DrawSteelBox("box.dxf");
            DrawTest("test.dxf");
            DrawTest1("test1.dxf");
            ReadPolyLine("Drawing/box.dxf");
            ReadPolyLine("z.dxf");
            std::cout.rdbuf(ownOut);
            std::cerr.rdbuf(ownErr);
            int reports = 0;
            int notFound = 0;
            std::cout << "out: " << PiecesThatAreNotLines(out.pieces, "\xB3\xF6\xCD\xBC\xCD\xEA\xB1\xCF", reports)
                      << "; err: " << PiecesThatAreNotLines(err.pieces, "Do not Find", notFound) << "; "
                      << reports << " completion lines, " << notFound << " not found";
        });
        EXPECT_TRUE(child.exitedCleanly);
        EXPECT_EQ(child.out, "out: ; err: ; 6 completion lines, 2 not found");
    });
}

// ---- the writes of a host whose C standard output is unbuffered ----

// The reader's report of one magenta polyline of `vertices` vertices: the intersection check
// (two lines), the file read, the polyline's colour, the two reports of its vertices (a title,
// a count and a line per vertex each), the length and the completion line.
long TakenReportLines(long vertices) { return 4 + 2 * (2 + vertices) + 2; }

struct HostWrites {
    test::ProcessResult run;
    int out = 0;  // write(2) calls on standard output
    int err = 0;  // and on standard error
};

// The reader run on "in.dxf" by `python3 -u` (which leaves its C streams unbuffered), with its
// standard error on its standard output when `oneFile`, under strace counting its writes.
HostWrites RunUnbufferedReader(bool oneFile, std::vector<std::string> environment) {
    const fs::path log = fs::current_path() / "write.log";
    const test::FaultedCommand command = test::WithSyscallLog(
        "write", log, "/bin/sh",
        {"-c", std::string("exec \"$0\" -u -c \"$1\" \"$2\"") + (oneFile ? " 2>&1" : ""), BRIDGEDRAW_PYTHON3,
         "import ctypes, sys; ctypes.CDLL(sys.argv[1]).ReadPolyLine(b'in.dxf')", BRIDGEDRAW_SHARED_LIB});
    environment.push_back("PYTHONUNBUFFERED=");  // -u alone makes it unbuffered
    HostWrites writes;
    writes.run = test::RunProgram(command.program, command.arguments, environment);
    writes.out = test::CountLoggedCalls(log, "write", STDOUT_FILENO);
    writes.err = test::CountLoggedCalls(log, "write", STDERR_FILENO);
    return writes;
}

// Where lines must show (both streams to one pipe), each line of the report is one write;
// where standard output is read on its own, each block of it is: never one write per piece
// printed, which is what an unbuffered C stream makes of them. `done` is the completion line
// as the console shows it.
void ExpectOneWritePerLineOrBlock(const std::vector<std::string>& environment, const std::string& done) {
    constexpr long kVertices = 1000;
    std::vector<test::FixtureVertex> vertices;
    for (long i = 0; i < kVertices; ++i) {
        vertices.push_back({0.5 * static_cast<double>(i), 0.25 * static_cast<double>(i % 7)});
    }
    WriteFile(kConfigurationFileName, test::FixtureConfigurationText());
    WriteFile("in.dxf", test::DxfText({{"A", "3"}}, "", test::LwPolyline("A", 6, vertices)));
    for (const bool oneFile : {true, false}) {
        SCOPED_TRACE(oneFile ? "both streams to one pipe" : "standard output apart");
        const HostWrites writes = RunUnbufferedReader(oneFile, environment);
        ASSERT_EQ(writes.run.exitStatus, 0) << writes.run.err;
        const std::string& out = writes.run.out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), TakenReportLines(kVertices));
        ASSERT_GE(out.size(), done.size());
        EXPECT_EQ(out.substr(out.size() - done.size()), done);
        EXPECT_EQ(writes.run.err, "");
        EXPECT_EQ(writes.err, 0);
        const long blocks = static_cast<long>((out.size() + kConsoleBlockBytes - 1) / kConsoleBlockBytes);
        ASSERT_GT(blocks, 5);  // the report spans many blocks
        EXPECT_EQ(writes.out, oneFile ? TakenReportLines(kVertices) : blocks);
    }
}

TEST(ConsoleWrites, UnbufferedHostWritesOncePerLineWhereLinesShowAndOncePerBlockOtherwise) {
    if (!test::SyscallFaultsAvailable()) GTEST_SKIP() << "strace cannot trace here";
    test::RunInTempDir([](const fs::path&) {
        ExpectOneWritePerLineOrBlock(test::LibraryHostEnvironment(), u8"多段线出图完毕...\n");
    });
}

// Makes a locale whose charset is GBK in `folder` (for LOCPATH); false where the locale sources
// or localedef are missing.
bool MakeGbkLocale(const fs::path& folder, const std::string& name) {
    const test::ProcessResult made =
        test::RunProgram("/usr/bin/localedef", {"-i", "zh_CN", "-f", "GBK", (folder / name).string()});
    return made.exitStatus == 0 && fs::exists(folder / name / "LC_CTYPE");
}

// On a console that shows GBK the text goes out as written, in the same whole pieces.
TEST(ConsoleWrites, UnbufferedHostWritesOncePerLineOrBlockOnAGbkConsoleToo) {
    if (!test::SyscallFaultsAvailable()) GTEST_SKIP() << "strace cannot trace here";
    test::RunInTempDir([](const fs::path& dir) {
        const fs::path locales = dir / "locales";
        fs::create_directory(locales);
        if (!MakeGbkLocale(locales, "zh_CN.GBK")) GTEST_SKIP() << "no GBK locale can be made here";
        std::vector<std::string> environment = test::LibraryHostEnvironment();
        environment.push_back("LOCPATH=" + locales.string());
        environment.push_back("LC_ALL=zh_CN.GBK");
        ExpectOneWritePerLineOrBlock(environment, "多段线出图完毕...\n");  // the GBK bytes
    });
}

// The program's console is the last to ask iconv for a converter (for the completion line):
// when it gets none, the program ends as it does without the fault and shows the same report,
// as the GBK bytes it wrote.
TEST(ConsoleFaults, ProgramWhoseConsoleCannotConvertShowsItsReportInGbk) {
    test::RunInTempDir([](const fs::path& dir) {
        const fs::path example = fs::path(BRIDGEDRAW_SOURCE_DIR) / "example";
        for (const char* gbkName : {kConfigurationFileName, kArchParameterFileName}) {
            fs::copy_file(example / PathFromGbk(gbkName), dir / PathFromGbk(gbkName));
        }
        const Command program = {BRIDGEDRAW_EXE, {}};
        long calls = 0;
        const test::ProcessResult clean = RunCountingIconvOpen(program, calls);
        ASSERT_EQ(clean.exitStatus, 0) << clean.err;
        ASSERT_GE(calls, 1);

        const test::ProcessResult run = RunWithIconvOpenFailingFrom(program, calls);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.err, clean.err);
        const std::string done = "拱轴线出图完毕...\n";
        EXPECT_EQ(run.out.compare(0, done.size(), done), 0) << run.out;
        EXPECT_EQ(GbkToUtf8(run.out), clean.out);
    });
}

}  // namespace
}  // namespace bridge::platform
