// The console layer. The system writes GBK text to standard output and standard error; on a
// console whose charset is not GBK this layer turns it into UTF-8 on the way out.
#pragma once

#include "platform/text_encoding.h"

#include <cstddef>
#include <optional>
#include <streambuf>
#include <string>

namespace bridge::platform {

// True for the charset names (nl_langinfo(CODESET)) of consoles that show GBK bytes as they are.
bool CharsetIsGbk(const std::string& codeset);

// A stream buffer that converts the GBK bytes put into it to UTF-8 and passes them on to
// `target` at once (no buffering of its own, so the order against other output is kept). A
// lead byte that ends one write waits for its trail byte in the next. It never throws and
// never keeps a text it could not convert: without a converter (iconv cannot be opened, or
// memory runs out) the bytes go on as they are.
//
// A flush of the stream (std::endl, std::flush) is passed on to the target, unless the buffer
// is told to leave flushing to the target (`passFlushes` false): the target then writes its
// own buffer out when it is full and when FlushTarget is called.
class GbkToUtf8Buffer : public std::streambuf {
public:
    explicit GbkToUtf8Buffer(std::streambuf* target, bool passFlushes = true)
        : target_(target), passFlushes_(passFlushes) {}
    // Writes a lead byte still waiting for its trail byte (it becomes U+FFFD).
    void FlushPending() noexcept;
    // Flushes the target, whether or not the buffer passes flushes on.
    void FlushTarget() noexcept;

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) noexcept override;
    int_type overflow(int_type ch) noexcept override;
    int sync() noexcept override;

private:
    bool Put(const char* text, std::size_t size);
    bool PassOn(const char* bytes, std::size_t size);
    bool PassOnUnconverted(const char* text, std::size_t size) noexcept;
    GbkToUtf8Converter* Converter() noexcept;

    std::streambuf* target_;
    bool passFlushes_;
    std::string pending_;  // a lead byte waiting for its trail byte, or nothing
    std::optional<GbkToUtf8Converter> converter_;
    bool converterUnavailable_ = false;
};

// Start-up call (idempotent): reads the console charset with setlocale(LC_CTYPE, "") and
// nl_langinfo(CODESET) (LC_NUMERIC is never touched) and, unless it is GBK, puts converting
// buffers on std::cout, std::cerr and std::clog. The streams get their own buffers back before
// the program's static objects are destroyed.
//
// Standard output is flushed at every flush of std::cout when it is a terminal or the same
// file as standard error (where the order of the two streams' lines shows); otherwise (output
// redirected to a file or a pipe of its own) it is written in blocks, and in full at every
// FlushConsole: a routine that prints a line per item then costs one write per block, not one
// per line.
void InstallConsole();

// Writes out everything the console holds: at the end of every exported routine, so that a
// caller's own output comes after the routine's, and before the pause waits for a key.
void FlushConsole() noexcept;

// The console "pause": prompts and waits for one key, only when standard input is a terminal.
void Pause();

}  // namespace bridge::platform
