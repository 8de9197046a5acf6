// The console layer. The system writes GBK text to standard output and standard error; on a
// console whose charset is not GBK this layer turns it into UTF-8 on the way out. Either way it
// hands the C streams whole lines or whole blocks, so that what a routine prints costs the same
// whether or not the host left its C standard output buffered.
#pragma once

#include "platform/text_encoding.h"

#include <cstddef>
#include <optional>
#include <streambuf>
#include <string>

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
// on to `target` in whole pieces, one sputn each: every line as it ends and everything at a
// flush of the stream (kEveryLine), or full blocks (kInBlocks). A target over an unbuffered C
// stream so makes one write(2) per line or per block, not one per piece printed.
//
// A lead byte that ends one write waits for its trail byte in the next. It never throws and
// never keeps a text it could not convert: without a converter (iconv cannot be opened, or
// memory runs out) the bytes go on as they are. What it holds when it is destroyed goes on.
class ConsoleBuffer : public std::streambuf {
public:
    ConsoleBuffer(std::streambuf* target, ConsoleText text, ConsoleFlushing flushing) noexcept
        : target_(target), text_(text), flushing_(flushing) {}
    ~ConsoleBuffer() override;
    ConsoleBuffer(const ConsoleBuffer&) = delete;
    ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

    // Passes on a lead byte still waiting for its trail byte (it becomes U+FFFD) with all the
    // rest, and flushes the target.
    void FlushPending() noexcept;
    // Passes on everything held and flushes the target, whatever the flushing.
    void FlushTarget() noexcept;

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
    GbkToUtf8Converter* Converter() noexcept;

    std::streambuf* target_;
    ConsoleText text_;
    ConsoleFlushing flushing_;
    char held_[kConsoleBlockBytes];  // text not yet passed on, as it goes out
    std::size_t heldSize_ = 0;
    std::size_t heldLines_ = 0;      // the length of the held text's complete lines
    std::string pending_;            // a lead byte waiting for its trail byte, or nothing
    std::optional<GbkToUtf8Converter> converter_;
    bool converterUnavailable_ = false;
};

// Start-up call (idempotent): reads the console charset with setlocale(LC_CTYPE, "") and
// nl_langinfo(CODESET) (LC_NUMERIC is never touched) and puts console buffers on std::cout,
// std::cerr and std::clog, converting unless the charset is GBK. The streams get their own
// buffers back before the program's static objects are destroyed.
//
// Standard output passes every line and every flush of std::cout on at once when it is a
// terminal or the same file as standard error (where the order of the two streams' lines
// shows); otherwise (output redirected to a file or a pipe of its own) it is written in blocks,
// and in full at every FlushConsole: a routine that prints a line per item then costs one write
// per block, not one per line. Standard error always passes its lines and flushes on at once.
void InstallConsole();

// Writes out everything the console holds: at the end of every exported routine, so that a
// caller's own output comes after the routine's, and before the pause waits for a key.
void FlushConsole() noexcept;

// The console "pause": prompts and waits for one key, only when standard input is a terminal.
// The terminal takes the key without echo or line editing; its settings come back afterwards,
// also when SIGINT or SIGTERM ends the program during the wait (it then ends by that signal).
void Pause();

}  // namespace bridge::platform
