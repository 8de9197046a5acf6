#include "platform/console.h"

#include "platform/text_encoding.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <exception>
#include <iostream>
#include <langinfo.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace bridge::platform {
namespace {

// Length of the leading part of the bytes that holds only complete GBK characters.
std::size_t CompleteGbkLength(const char* bytes, std::size_t size) {
    std::size_t i = 0;
    while (i < size) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        const std::size_t width = (byte >= 0x81 && byte <= 0xFE) ? 2 : 1;
        if (i + width > size) break;
        i += width;
    }
    return i;
}

bool IsAscii(const char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
    }
    return true;
}

// Hands converted text on to a stream buffer.
class StreamBufferSink : public ByteSink {
public:
    explicit StreamBufferSink(std::streambuf& target) : target_(target) {}
    bool Take(const char* bytes, std::size_t size) override {
        const auto count = static_cast<std::streamsize>(size);
        return target_.sputn(bytes, count) == count;
    }

private:
    std::streambuf& target_;
};

// Whether flushes of standard output must reach it at once for the order of its lines against
// standard error's to show as written: on a terminal, and when both go to one file or pipe
// (2>&1). Anywhere else the two streams are read apart, and only the end of a routine matters.
bool OutputOrderShows() {
    if (isatty(STDOUT_FILENO)) return true;
    struct stat out {};
    struct stat err {};
    if (fstat(STDOUT_FILENO, &out) != 0) return true;
    if (fstat(STDERR_FILENO, &err) != 0) return false;
    return out.st_dev == err.st_dev && out.st_ino == err.st_ino;
}

class ConsoleGuard;
ConsoleGuard*& InstalledGuard() {
    static ConsoleGuard* guard = nullptr;
    return guard;
}

// Owns the converting buffers while they are installed; its destructor (run at exit, before
// the standard streams are torn down) flushes them and gives the streams their buffers back.
// The buffers live inside it, so installing them allocates nothing that could fail half-way.
class ConsoleGuard {
public:
    ConsoleGuard() {
        std::setlocale(LC_CTYPE, "");
        if (CharsetIsGbk(nl_langinfo(CODESET))) return;
        Install(std::cout, out_, OutputOrderShows());
        Install(std::cerr, err_, true);
        Install(std::clog, log_, true);
        InstalledGuard() = this;
    }
    ~ConsoleGuard() {
        InstalledGuard() = nullptr;
        Restore(std::cout, out_);
        Restore(std::cerr, err_);
        Restore(std::clog, log_);
    }

    void Flush() noexcept {
        for (Slot* slot : {&out_, &err_, &log_}) {
            if (slot->converter) slot->converter->FlushTarget();
        }
    }
    ConsoleGuard(const ConsoleGuard&) = delete;
    ConsoleGuard& operator=(const ConsoleGuard&) = delete;

private:
    struct Slot {
        std::optional<GbkToUtf8Buffer> converter;
        std::streambuf* original = nullptr;
    };

    static void Install(std::ostream& stream, Slot& slot, bool passFlushes) {
        slot.original = stream.rdbuf();
        slot.converter.emplace(slot.original, passFlushes);
        stream.rdbuf(&*slot.converter);
    }
    static void Restore(std::ostream& stream, Slot& slot) noexcept {
        if (!slot.converter) return;
        try {
            stream.flush();
        } catch (...) {
            // A stream told to throw on failure; what it held is flushed below all the same.
        }
        slot.converter->FlushPending();
        slot.converter->FlushTarget();
        // A test may have swapped the buffer meanwhile; only ours is replaced. Giving a stream
        // a buffer clears its state, which cannot throw.
        if (stream.rdbuf() == &*slot.converter) stream.rdbuf(slot.original);
        slot.converter.reset();
    }

    Slot out_, err_, log_;
};

}  // namespace

bool CharsetIsGbk(const std::string& codeset) {
    std::string name = codeset;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name == "GBK" || name == "GB18030" || name == "GB2312" || name == "CP936" ||
           name == "EUCCN";
}

std::streamsize GbkToUtf8Buffer::xsputn(const char* text, std::streamsize count) noexcept {
    try {
        return Put(text, static_cast<std::size_t>(count)) ? count : 0;
    } catch (...) {
        // Only the target throws here: it took what it took, and the stream records the loss.
        return 0;
    }
}

// Passes `text` on, converted where it needs to be; false when the target did not take it all.
bool GbkToUtf8Buffer::Put(const char* text, std::size_t size) {
    // Plain ASCII reads the same in UTF-8, and most of what the system prints is plain ASCII.
    if (pending_.empty() && IsAscii(text, size)) return PassOn(text, size);
    GbkToUtf8Converter* converter = Converter();
    if (converter == nullptr) return PassOnUnconverted(text, size);
    std::string joined;
    if (!pending_.empty()) {
        try {
            joined.reserve(pending_.size() + size);
        } catch (const std::exception&) {
            return PassOnUnconverted(text, size);  // no memory to join the lead byte to its trail
        }
        joined.append(pending_).append(text, size);
        pending_.clear();
        text = joined.data();
        size = joined.size();
    }
    const std::size_t complete = CompleteGbkLength(text, size);
    pending_.assign(text + complete, size - complete);  // one byte at most: no allocation
    StreamBufferSink sink(*target_);
    return converter->Convert(text, complete, sink);
}

bool GbkToUtf8Buffer::PassOn(const char* bytes, std::size_t size) {
    return StreamBufferSink(*target_).Take(bytes, size);
}

bool GbkToUtf8Buffer::PassOnUnconverted(const char* text, std::size_t size) noexcept {
    try {
        const bool whole = PassOn(pending_.data(), pending_.size()) && PassOn(text, size);
        pending_.clear();
        return whole;
    } catch (...) {
        pending_.clear();
        return false;
    }
}

// Opened on the first text that needs it. When it cannot be opened it is not tried again:
// the stream then passes all its text on unconverted, so what it shows stays in one encoding
// that a reader can still decode as a whole (one that changed part-way could not be), and
// a failing open is not paid again on every line.
GbkToUtf8Converter* GbkToUtf8Buffer::Converter() noexcept {
    if (!converter_ && !converterUnavailable_) {
        converter_.emplace();
        if (!converter_->Ready()) {
            converter_.reset();
            converterUnavailable_ = true;
        }
    }
    return converter_ ? &*converter_ : nullptr;
}

GbkToUtf8Buffer::int_type GbkToUtf8Buffer::overflow(int_type ch) noexcept {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char byte = traits_type::to_char_type(ch);
    return xsputn(&byte, 1) == 1 ? ch : traits_type::eof();
}

int GbkToUtf8Buffer::sync() noexcept {
    if (!passFlushes_) return 0;  // the text is with the target, which writes it in blocks
    try {
        return target_->pubsync();
    } catch (...) {
        return -1;
    }
}

void GbkToUtf8Buffer::FlushTarget() noexcept {
    try {
        target_->pubsync();
    } catch (...) {
        // A target that throws on a flush keeps what it holds; nothing more can be done here.
    }
}

void GbkToUtf8Buffer::FlushPending() noexcept {
    if (pending_.empty()) return;
    try {
        // A byte waits only while there is a converter, which turns the lone byte into U+FFFD.
        StreamBufferSink sink(*target_);
        GbkToUtf8Converter* converter = Converter();
        if (converter != nullptr) {
            converter->Convert(pending_.data(), pending_.size(), sink);
        } else {
            PassOn(pending_.data(), pending_.size());
        }
        target_->pubsync();
    } catch (...) {
        // A target that throws at exit has nowhere else to put the byte.
    }
    pending_.clear();
}

void InstallConsole() { static ConsoleGuard guard; }

void FlushConsole() noexcept {
    try {
        std::cout.flush();
        std::cerr.flush();
    } catch (...) {
        // Streams told to throw on failure: their buffers are flushed below all the same.
    }
    if (ConsoleGuard* guard = InstalledGuard()) guard->Flush();
}

void Pause() {
    if (!isatty(STDIN_FILENO)) return;
    std::cout << "请按任意键继续. . ." << std::flush;
    FlushConsole();
    termios saved{};
    const bool haveTerminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (haveTerminal) {
        termios raw = saved;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    char key = 0;
    const ssize_t got = read(STDIN_FILENO, &key, 1);
    (void)got;
    if (haveTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::cout << std::endl;
}

}  // namespace bridge::platform
