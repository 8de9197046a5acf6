// The console layer. The system writes GBK text to standard output and standard error; on a
// console whose charset is not GBK this layer turns it into UTF-8 on the way out. Either way it
// writes whole lines or whole blocks, so that what a routine prints costs the same whether or
// not the host left its C standard output buffered. It stands on the standard streams only
// while a routine (or the program) runs, and leaves them to the host as it found them.
#pragma once

#include "platform/text_encoding.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <streambuf>
#include <string>
#include <thread>

namespace bridge::platform {

// True for the charset names (nl_langinfo(CODESET)) of consoles that show GBK bytes as they are.
bool CharsetIsGbk(const std::string& codeset);

// What the console does to the text it passes on.
enum class ConsoleText {
    kConverted,  // GBK turned into UTF-8: a console whose charset is not GBK
    kAsWritten,  // the GBK bytes as they are: a console that shows GBK
};

// When the console passes its text on.
enum class ConsoleFlushing {
    kEveryLine,  // each line as it ends, and everything at each flush: where the order shows
    kInBlocks,   // a full block at a time, and everything at FlushTarget: a stream read alone
};

// The most text a console buffer holds before it passes it on.
constexpr std::size_t kConsoleBlockBytes = 8192;

// A stream buffer that collects the GBK text put into it, converted when asked, and passes it
// on in whole pieces: every line as it ends and everything at a flush of the stream
// (kEveryLine), or full blocks (kInBlocks). It passes them on to `target` with one sputn each,
// or, given the descriptor behind `target` (a standard stream's), writes them there itself
// after `target` has written out what it holds: a write interrupted by a signal, cut short or
// refused for the moment by a descriptor that does not block goes on where it stopped, and
// only a write that cannot go on (a full disk, a reader gone) drops the rest. A host whose C
// standard output is unbuffered so sees one write(2) per line or per block, not one per piece.
//
// It takes the text of the thread that made or attached it (the routine's); what other threads
// of a host put into the stream meanwhile is their own text, not GBK, and goes on to `target`
// as it comes, as if no console layer stood there. Each call holds the buffer's lock. A lead byte
// that ends one write waits for its trail byte in the next. It never throws and never keeps a
// text it could not convert: without a converter (iconv cannot be opened, or memory runs out)
// the bytes go on as they are. What it holds when it is destroyed goes on.
class ConsoleBuffer : public std::streambuf {
public:
    ConsoleBuffer(std::streambuf* target, ConsoleText text, ConsoleFlushing flushing,
                  int descriptor = -1) noexcept;
    ~ConsoleBuffer() override;
    ConsoleBuffer(const ConsoleBuffer&) = delete;
    ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

    // Passes on a lead byte still waiting for its trail byte (it becomes U+FFFD) with all the
    // rest, and flushes the target.
    void FlushPending() noexcept;
    // Passes on everything held and flushes the target, whatever the flushing.
    void FlushTarget() noexcept;

    // The error number (errno) of the write to the descriptor that could not go on, after
    // which the text is dropped; 0 while every write went through.
    int WriteFailure() const noexcept;

    // Starts passing text on to a new target, as constructed, with no failure recorded, taking
    // the text of the calling thread.
    void Attach(std::streambuf* target, ConsoleText text, ConsoleFlushing flushing,
                int descriptor) noexcept;
    // Passes on what it holds, then hands everything put into it to the target as it comes,
    // unconverted and unheld, as if the target had been written to itself: for a writer that
    // still holds this buffer once the stream has its own again.
    void Detach() noexcept;

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) noexcept override;
    int_type overflow(int_type ch) noexcept override;
    int sync() noexcept override;

private:
    class HeldSink;

    bool Put(const char* text, std::size_t size);
    bool PutConverted(const char* text, std::size_t size);
    bool PutUnconverted(const char* text, std::size_t size) noexcept;
    bool Hold(const char* bytes, std::size_t size) noexcept;
    void MarkLines(std::size_t size) noexcept;
    bool PassOn(std::size_t size) noexcept;
    bool Deliver(const char* bytes, std::size_t size) noexcept;
    bool FlushTargetLocked() noexcept;
    void FlushPendingLocked() noexcept;
    GbkToUtf8Converter* Converter() noexcept;

    mutable std::mutex lock_;
    std::streambuf* target_;
    int descriptor_;                 // written to directly when not -1
    ConsoleText text_;
    ConsoleFlushing flushing_;
    std::thread::id owner_;          // the thread whose text it takes: the routine's
    bool attached_ = true;
    int failure_ = 0;                // errno of the write that could not go on
    bool discarding_ = false;        // the descriptor takes nothing, as a closed stream would
    char held_[kConsoleBlockBytes];  // text not yet passed on, as it goes out
    std::size_t heldSize_ = 0;
    std::size_t heldLines_ = 0;      // the length of the held text's complete lines
    std::string pending_;            // a lead byte waiting for its trail byte, or nothing
    std::optional<GbkToUtf8Converter> converter_;
    bool converterUnavailable_ = false;
};

// Writes all `size` bytes to `descriptor`: a write interrupted by a signal is made again, one
// cut short goes on from where it stopped, and a descriptor that does not block and is full is
// waited for. 0 once all went out, else the error number of the write that cannot go on.
int WriteWhole(int descriptor, const char* bytes, std::size_t size) noexcept;

// The console charset of the environment (LC_ALL, LC_CTYPE, LANG), read without changing the
// process's locale, and again only when the environment names another locale: "ANSI_X3.4-1968"
// where it names none that can be loaded.
std::string EnvironmentCharset();

// The charset in which the console's text comes in (a command-line argument): the environment's
// charset, but UTF-8 where that is plain ASCII ("C", "POSIX" or no locale), since the console
// shows UTF-8 there (see ConsoleSession) and a user types what it shows.
std::string ConsoleInputCharset();

// A text typed on the console as GBK, all of it or nothing: its bytes as they are on a console
// that shows GBK, else converted from ConsoleInputCharset(). Nothing when the text is not of that
// charset or holds a character that GBK has no code for. Throws as GbkToUtf8 does when iconv
// cannot be opened.
std::optional<std::string> GbkFromConsoleText(const std::string& text);

// While the outermost session lives, the console layer stands on std::cout, std::cerr and
// std::clog: the text put into them goes out through console buffers, converted unless the
// environment's charset is GBK. The system writes its own text to Out() and Err()
// (platform/console_streams.h), which hand it on to these streams' buffers. Every exported
// routine and `main` hold one; sessions nest, and only the outermost one installs the buffers
// and takes them away.
//
// It installs a buffer only on a stream that has the runtime's own buffer over descriptor 1
// or 2: a stream whose buffer the host has swapped for its own (to capture the text) keeps it,
// and gets the GBK bytes as written. Only the buffer under a stream is changed, never its
// state, format or locale, not even for a moment: a host thread writing meanwhile finds its
// stream as it left it. The system's streams start each outermost session in the good state,
// and what they hold goes on when it ends, also when it is left by an exception. The buffers
// are never destroyed, so a host thread that writes to a stream at that moment writes through
// to its own.
//
// Standard output passes every line and every flush of std::cout on at once when it is a
// terminal or the same file as standard error (where the order of the two streams' lines
// shows); otherwise (output redirected to a file or a pipe of its own) it is written in blocks,
// and in full at every FlushConsole: a routine that prints a line per item then costs one write
// per block, not one per line. Standard error always passes its lines and flushes on at once.
class ConsoleSession {
public:
    ConsoleSession() noexcept;
    ~ConsoleSession();
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

    // The error number of the first write of standard output or standard error (through the
    // console buffers) that could not go on since the outermost session began; 0 when none.
    int WriteFailure() const noexcept;
};

// Writes out everything the console holds, the system's streams first: at the end of every
// exported routine, so that a caller's own output comes after the routine's, and before the
// pause waits for a key.
void FlushConsole() noexcept;

// The console "pause": prompts and waits for one key, only when standard input is a terminal.
// The terminal takes the key without echo or line editing; its settings come back afterwards,
// also when SIGINT or SIGTERM ends the program during the wait (it then ends by that signal).
void Pause();

}  // namespace bridge::platform
