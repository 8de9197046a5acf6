#include "platform/console.h"

#include "platform/console_streams.h"
#include "platform/standard_descriptors.h"
#include "platform/text_encoding.h"

#include <ext/stdio_filebuf.h>
#include <ext/stdio_sync_filebuf.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <langinfo.h>
#include <locale.h>
#include <new>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <utility>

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

// The descriptor behind a standard stream's buffer as the C++ runtime makes it: over the C
// stream (synchronised with stdio, the default) or over the descriptor itself. -1 for any
// other buffer, which a host put there to take the text itself.
int StandardDescriptorBehind(std::streambuf* buffer) {
    int descriptor = -1;
    if (auto* overC = dynamic_cast<__gnu_cxx::stdio_sync_filebuf<char>*>(buffer)) {
        if (overC->file() != nullptr) descriptor = fileno(overC->file());
    } else if (auto* overDescriptor = dynamic_cast<__gnu_cxx::stdio_filebuf<char>*>(buffer)) {
        descriptor = overDescriptor->fd();
    }
    return descriptor == STDOUT_FILENO || descriptor == STDERR_FILENO ? descriptor : -1;
}

// Waits until `descriptor` takes more bytes; false when waiting fails.
bool WaitUntilWritable(int descriptor) noexcept {
    pollfd writable = {descriptor, POLLOUT, 0};
    for (;;) {
        if (poll(&writable, 1, -1) >= 0) return true;
        if (errno != EINTR) return false;
    }
}

}  // namespace

bool CharsetIsGbk(const std::string& codeset) {
    std::string name = codeset;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name == "GBK" || name == "GB18030" || name == "GB2312" || name == "CP936" ||
           name == "EUCCN";
}

namespace {

// What newlocale reads of the environment for LC_CTYPE: the first of LC_ALL, LC_CTYPE and LANG
// that is set and not empty, and the folder it takes locales from (LOCPATH).
std::string CharsetSource() {
    std::string source;
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* const value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            source = value;
            break;
        }
    }
    const char* const folder = std::getenv("LOCPATH");
    return source.append(1, '\0').append(folder != nullptr ? folder : "");
}

std::string LookUpEnvironmentCharset() {
    // A locale object of its own: setlocale would change the host's LC_CTYPE for good.
    const locale_t environment = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (environment == static_cast<locale_t>(0)) return "ANSI_X3.4-1968";
    std::string charset = nl_langinfo_l(CODESET, environment);
    freelocale(environment);
    return charset;
}

}  // namespace

// Where LOCPATH is set, glibc's newlocale keeps a little memory for good on every call: the
// charset is looked up again only when the environment names another locale.
std::string EnvironmentCharset() {
    static std::mutex lock;
    static std::optional<std::pair<std::string, std::string>> known;  // the source and its charset
    std::string source = CharsetSource();
    const std::lock_guard<std::mutex> hold(lock);
    if (!known || known->first != source) known.emplace(std::move(source), LookUpEnvironmentCharset());
    return known->second;
}

std::string ConsoleInputCharset() {
    const std::string charset = EnvironmentCharset();
    return charset == "ANSI_X3.4-1968" || charset == "ASCII" ? "UTF-8" : charset;
}

std::optional<std::string> GbkFromConsoleText(const std::string& text) {
    const std::string charset = ConsoleInputCharset();
    if (!CharsetIsGbk(charset)) return GbkFromCharset(text, charset);
    if (!IsGbkSequence(text) || !GbkToUtf8Exactly(text)) return std::nullopt;
    return text;
}

int WriteWhole(int descriptor, const char* bytes, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t written = write(descriptor, bytes, size);
        if (written > 0) {
            bytes += written;
            size -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitUntilWritable(descriptor)) return errno;
        } else {
            return written < 0 ? errno : EIO;  // a write that takes nothing would never end
        }
    }
    return 0;
}

// Where the converter puts its output: the held text.
class ConsoleBuffer::HeldSink : public ByteSink {
public:
    explicit HeldSink(ConsoleBuffer& buffer) : buffer_(buffer) {}
    bool Take(const char* bytes, std::size_t size) override { return buffer_.Hold(bytes, size); }

private:
    ConsoleBuffer& buffer_;
};

ConsoleBuffer::ConsoleBuffer(std::streambuf* target, ConsoleText text, ConsoleFlushing flushing,
                             int descriptor) noexcept
    : target_(target), descriptor_(descriptor), text_(text), flushing_(flushing),
      owner_(std::this_thread::get_id()) {}

ConsoleBuffer::~ConsoleBuffer() { FlushPending(); }

void ConsoleBuffer::Attach(std::streambuf* target, ConsoleText text, ConsoleFlushing flushing,
                           int descriptor) noexcept {
    const std::lock_guard<std::mutex> hold(lock_);
    target_ = target;
    descriptor_ = descriptor;
    text_ = text;
    flushing_ = flushing;
    owner_ = std::this_thread::get_id();
    attached_ = true;
    failure_ = 0;
    discarding_ = descriptor >= 0 && IsDiscardingStandIn(descriptor);
}

void ConsoleBuffer::Detach() noexcept {
    const std::lock_guard<std::mutex> hold(lock_);
    FlushPendingLocked();
    attached_ = false;
}

int ConsoleBuffer::WriteFailure() const noexcept {
    const std::lock_guard<std::mutex> hold(lock_);
    return failure_;
}

std::streamsize ConsoleBuffer::xsputn(const char* text, std::streamsize count) noexcept {
    const std::lock_guard<std::mutex> hold(lock_);
    if (!attached_ || std::this_thread::get_id() != owner_) {
        try {
            return target_->sputn(text, count);
        } catch (...) {
            return 0;
        }
    }
    bool whole = false;
    try {
        whole = Put(text, static_cast<std::size_t>(count));
    } catch (...) {
        // Nothing below throws but memory running out, which PutConverted handles; the stream
        // records the loss all the same.
    }
    // Every line that ended here goes on now where the order of lines shows.
    if (flushing_ == ConsoleFlushing::kEveryLine && heldLines_ > 0) whole = PassOn(heldLines_) && whole;
    return whole ? count : 0;
}
// Holds `text`, converted where it needs to be; false when the target did not take a block.
bool ConsoleBuffer::Put(const char* text, std::size_t size) {
    if (text_ == ConsoleText::kAsWritten) return Hold(text, size);
    // Plain ASCII reads the same in UTF-8, and most of what the system prints is plain ASCII.
    if (pending_.empty() && IsAscii(text, size)) return Hold(text, size);
    return PutConverted(text, size);
}

bool ConsoleBuffer::PutConverted(const char* text, std::size_t size) {
    GbkToUtf8Converter* converter = Converter();
    if (converter == nullptr) return PutUnconverted(text, size);
    std::string joined;
    if (!pending_.empty()) {
        try {
            joined.reserve(pending_.size() + size);
        } catch (const std::exception&) {
            return PutUnconverted(text, size);  // no memory to join the lead byte to its trail
        }
        joined.append(pending_).append(text, size);
        pending_.clear();
        text = joined.data();
        size = joined.size();
    }
    const std::size_t complete = CompleteGbkLength(text, size);
    pending_.assign(text + complete, size - complete);  // one byte at most: no allocation
    HeldSink sink(*this);
    return converter->Convert(text, complete, sink);
}

bool ConsoleBuffer::PutUnconverted(const char* text, std::size_t size) noexcept {
    const bool whole = Hold(pending_.data(), pending_.size()) && Hold(text, size);
    pending_.clear();
    return whole;
}

// Appends the bytes to the held text, passing each block on as it fills up.
bool ConsoleBuffer::Hold(const char* bytes, std::size_t size) noexcept {
    bool whole = true;
    while (size > 0) {
        const std::size_t part = std::min(size, kConsoleBlockBytes - heldSize_);
        std::memcpy(held_ + heldSize_, bytes, part);
        if (flushing_ == ConsoleFlushing::kEveryLine) MarkLines(part);
        heldSize_ += part;
        bytes += part;
        size -= part;
        if (heldSize_ == kConsoleBlockBytes) whole = PassOn(heldSize_) && whole;
    }
    return whole;
}

// Notes where the last line ends in the `size` bytes just appended to the held text.
// The bytes are a piece of a line or its end, mostly a few bytes: a plain loop costs less here
// than a call of memrchr.
void ConsoleBuffer::MarkLines(std::size_t size) noexcept {
    for (std::size_t end = heldSize_ + size; end > heldSize_; --end) {
        if (held_[end - 1] == '\n') {
            heldLines_ = end;
            return;
        }
    }
}

// Passes the first `size` held bytes on in one piece. What cannot be passed on is dropped, as a
// C stream drops a buffer it could not write.
bool ConsoleBuffer::PassOn(std::size_t size) noexcept {
    if (size == 0) return true;
    const bool whole = Deliver(held_, size);
    if (size < heldSize_) std::memmove(held_, held_ + size, heldSize_ - size);
    heldSize_ -= size;
    heldLines_ = heldLines_ > size ? heldLines_ - size : 0;
    return whole;
}

// Once a write to the descriptor could not go on, the rest of the text is dropped: the next
// write would fail the same way (a full disk, a reader gone), or succeed with a hole before it.
bool ConsoleBuffer::Deliver(const char* bytes, std::size_t size) noexcept {
    if (failure_ != 0) return false;
    if (discarding_) return true;  // a closed stream's stand-in, where text goes nowhere
    try {
        if (descriptor_ < 0) {
            const auto count = static_cast<std::streamsize>(size);
            return target_->sputn(bytes, count) == count;
        }
        // What the host left in the stream goes out first, so that its text keeps its place.
        target_->pubsync();
    } catch (...) {
        return false;  // a target that throws took what it took
    }
    failure_ = WriteWhole(descriptor_, bytes, size);
    return failure_ == 0;
}

// Opened on the first text that needs it. When it cannot be opened it is not tried again:
// the stream then passes all its text on unconverted, so what it shows stays in one encoding
// that a reader can still decode as a whole (one that changed part-way could not be), and
// a failing open is not paid again on every line.
GbkToUtf8Converter* ConsoleBuffer::Converter() noexcept {
    if (!converter_ && !converterUnavailable_) {
        converter_.emplace();
        if (!converter_->Ready()) {
            converter_.reset();
            converterUnavailable_ = true;
        }
    }
    return converter_ ? &*converter_ : nullptr;
}

ConsoleBuffer::int_type ConsoleBuffer::overflow(int_type ch) noexcept {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char byte = traits_type::to_char_type(ch);
    return xsputn(&byte, 1) == 1 ? ch : traits_type::eof();
}

int ConsoleBuffer::sync() noexcept {
    const std::lock_guard<std::mutex> hold(lock_);
    if (!attached_ || std::this_thread::get_id() != owner_) {
        try {
            return target_->pubsync();
        } catch (...) {
            return -1;
        }
    }
    if (flushing_ == ConsoleFlushing::kInBlocks) return 0;  // the text goes on block by block
    return FlushTargetLocked() ? 0 : -1;
}

void ConsoleBuffer::FlushTarget() noexcept {
    const std::lock_guard<std::mutex> hold(lock_);
    FlushTargetLocked();
}

bool ConsoleBuffer::FlushTargetLocked() noexcept {
    const bool whole = PassOn(heldSize_);
    try {
        return target_->pubsync() == 0 && whole;
    } catch (...) {
        return false;  // a target that throws on a flush keeps what it holds
    }
}

void ConsoleBuffer::FlushPending() noexcept {
    const std::lock_guard<std::mutex> hold(lock_);
    FlushPendingLocked();
}

void ConsoleBuffer::FlushPendingLocked() noexcept {
    if (!pending_.empty()) {
        // A byte waits only while there is a converter, which turns the lone byte into U+FFFD.
        HeldSink sink(*this);
        GbkToUtf8Converter* converter = Converter();
        if (converter != nullptr) {
            converter->Convert(pending_.data(), pending_.size(), sink);
        } else {
            Hold(pending_.data(), pending_.size());
        }
        pending_.clear();
    }
    FlushTargetLocked();
}

// ---- the session ----

namespace {

// Puts `buffer` under `stream` and leaves its state as it is, which std::ios::rdbuf would clear:
// a host thread writing meanwhile sees its stream as it left it.
void SetBuffer(std::ostream& stream, std::streambuf* buffer) noexcept {
    struct Access : std::ostream {
        static void Set(std::ostream& target, std::streambuf* replacement) {
            (target.*&Access::set_rdbuf)(replacement);
        }
    };
    Access::Set(stream, buffer);
}

// One standard stream while the console stands on it.
struct StreamSlot {
    std::ostream& stream;
    ConsoleBuffer buffer{nullptr, ConsoleText::kAsWritten, ConsoleFlushing::kEveryLine};
    std::streambuf* original = nullptr;
    bool installed = false;
};

struct ConsoleStreams {
    StreamSlot out{std::cout};
    StreamSlot err{std::cerr};
    StreamSlot log{std::clog};
    std::mutex lock;  // over `depth` and the slots' installation
    int depth = 0;    // the sessions alive
};

// Made in place once and never destroyed: a host thread may still write through a buffer
// after its stream got its own back, at any time until the process ends. Making it allocates
// nothing, so it cannot fail half-way.
ConsoleStreams& Streams() noexcept {
    alignas(ConsoleStreams) static unsigned char storage[sizeof(ConsoleStreams)];
    static ConsoleStreams* const streams = new (storage) ConsoleStreams();
    return *streams;
}

void Install(StreamSlot& slot, ConsoleText text, ConsoleFlushing flushing) noexcept {
    std::streambuf* const original = slot.stream.rdbuf();
    const int descriptor = StandardDescriptorBehind(original);
    if (descriptor < 0) return;  // a buffer of the host's own
    slot.original = original;
    slot.buffer.Attach(original, text, flushing, descriptor);
    SetBuffer(slot.stream, &slot.buffer);
    slot.installed = true;
}

// The buffer passes on what it holds as it lets go; the stream itself is not touched, so that
// its state and format stay the host's.
void Restore(StreamSlot& slot) noexcept {
    if (!slot.installed) return;
    slot.installed = false;
    // A test may have swapped the buffer meanwhile; only ours is replaced.
    if (slot.stream.rdbuf() == &slot.buffer) SetBuffer(slot.stream, slot.original);
    slot.buffer.Detach();
}

// The buffer of one of the system's streams. It collects the text put into it and hands it to
// the buffer that its standard stream holds at that moment (a console buffer, the runtime's
// own, or a host's that captures the text): every line as it ends, in one piece with its line
// end, and what is left at a flush of the stream, with a flush of that buffer. A line longer
// than it holds goes on a block at a time. What the buffer below does not take (or throws at)
// counts as a failed write, which the stream records as any stream does; nothing throws.
class LineBuffer : public std::streambuf {
public:
    explicit LineBuffer(std::ostream& standard) noexcept : standard_(standard) {}
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) noexcept override {
        auto size = static_cast<std::size_t>(count);
        bool whole = true;
        if (const void* lastEnd = memrchr(text, '\n', size)) {
            const std::size_t lines = static_cast<std::size_t>(static_cast<const char*>(lastEnd) - text) + 1;
            whole = heldSize_ == 0 ? PassOn(text, lines) : Hold(text, lines) && PassOn(held_, Release());
            text += lines;
            size -= lines;
        }
        whole = Hold(text, size) && whole;
        return whole ? count : 0;
    }

    int_type overflow(int_type ch) noexcept override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        const char byte = traits_type::to_char_type(ch);
        return xsputn(&byte, 1) == 1 ? ch : traits_type::eof();
    }

    int sync() noexcept override {
        const bool whole = PassOn(held_, Release());
        std::streambuf* const below = standard_.rdbuf();
        if (below == nullptr) return -1;
        try {
            return below->pubsync() == 0 && whole ? 0 : -1;
        } catch (...) {
            return -1;
        }
    }

private:
    bool Hold(const char* bytes, std::size_t size) noexcept {
        bool whole = true;
        while (size > 0) {
            const std::size_t part = std::min(size, sizeof held_ - heldSize_);
            std::memcpy(held_ + heldSize_, bytes, part);
            heldSize_ += part;
            bytes += part;
            size -= part;
            if (heldSize_ == sizeof held_) whole = PassOn(held_, Release()) && whole;
        }
        return whole;
    }

    // The size of the held text, which the buffer no longer holds.
    std::size_t Release() noexcept { return std::exchange(heldSize_, 0); }

    bool PassOn(const char* bytes, std::size_t size) noexcept {
        if (size == 0) return true;
        std::streambuf* const below = standard_.rdbuf();
        if (below == nullptr) return false;
        const auto count = static_cast<std::streamsize>(size);
        try {
            return below->sputn(bytes, count) == count;
        } catch (...) {
            return false;
        }
    }

    std::ostream& standard_;
    char held_[kConsoleBlockBytes];
    std::size_t heldSize_ = 0;
};

// The system's streams: in the classic locale with the default format, whatever the host has
// set on the standard streams or as its global locale; standard error's tied to standard
// output's, so that the two keep their order where they go to one place. Made once, on first
// use, and never destroyed, like the console buffers.
struct SystemStreams {
    LineBuffer outBuffer{std::cout};
    LineBuffer errBuffer{std::cerr};
    std::ostream out{&outBuffer};
    std::ostream err{&errBuffer};

    SystemStreams() noexcept {
        out.imbue(std::locale::classic());
        err.imbue(std::locale::classic());
        err.tie(&out);
    }
};

SystemStreams& TheSystemStreams() noexcept {
    alignas(SystemStreams) static unsigned char storage[sizeof(SystemStreams)];
    static SystemStreams* const streams = new (storage) SystemStreams();
    return *streams;
}

// Passes on what the system's streams hold, whatever their state: a stream that a failed write
// left bad would skip its flush, and the text would go out with the next routine's.
void FlushSystemStreams() noexcept {
    SystemStreams& system = TheSystemStreams();
    system.outBuffer.pubsync();
    system.errBuffer.pubsync();
}

}  // namespace

std::ostream& Out() noexcept { return TheSystemStreams().out; }

std::ostream& Err() noexcept { return TheSystemStreams().err; }

ConsoleSession::ConsoleSession() noexcept {
    ConsoleStreams& streams = Streams();
    const std::lock_guard<std::mutex> hold(streams.lock);
    if (streams.depth++ > 0) return;
    // A write that failed in an earlier routine leaves nothing silenced.
    Out().clear();
    Err().clear();
    ConsoleText text = ConsoleText::kConverted;
    try {
        if (CharsetIsGbk(EnvironmentCharset())) text = ConsoleText::kAsWritten;
    } catch (const std::bad_alloc&) {
        // Without memory to look the charset up, the text is converted, as on most consoles.
    }
    Install(streams.out, text, OutputOrderShows() ? ConsoleFlushing::kEveryLine : ConsoleFlushing::kInBlocks);
    Install(streams.err, text, ConsoleFlushing::kEveryLine);
    Install(streams.log, text, ConsoleFlushing::kEveryLine);
}

ConsoleSession::~ConsoleSession() {
    ConsoleStreams& streams = Streams();
    const std::lock_guard<std::mutex> hold(streams.lock);
    if (--streams.depth > 0) return;
    FlushSystemStreams();
    for (StreamSlot* slot : {&streams.out, &streams.err, &streams.log}) Restore(*slot);
}

int ConsoleSession::WriteFailure() const noexcept {
    ConsoleStreams& streams = Streams();
    const std::lock_guard<std::mutex> hold(streams.lock);
    for (const StreamSlot* slot : {&streams.out, &streams.err, &streams.log}) {
        if (!slot->installed) continue;
        if (const int failure = slot->buffer.WriteFailure()) return failure;
    }
    return 0;
}

void FlushConsole() noexcept {
    FlushSystemStreams();
    ConsoleStreams& streams = Streams();
    const std::lock_guard<std::mutex> hold(streams.lock);
    for (StreamSlot* slot : {&streams.out, &streams.err, &streams.log}) {
        if (slot->installed) slot->buffer.FlushTarget();
    }
}

// ---- the pause ----

namespace {

// The signals that end the program at the pause unless it restores the terminal first.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM};
constexpr std::size_t kEndingSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

// What the signal handler needs, set before it is installed: the terminal's settings before
// the pause and the actions the program had for the signals.
termios terminalBeforePause;
struct sigaction actionsBeforePause[kEndingSignalCount];

// Async-signal-safe only: puts the terminal back, gives the signal back the action the program
// had and raises it again, to be delivered when the handler returns. A shell that does not
// restore the terminal itself then finds it as it was, and sees the program end by the signal.
extern "C" void RestoreTerminalAndResignal(int signal) {
    const int savedErrno = errno;
    tcsetattr(STDIN_FILENO, TCSANOW, &terminalBeforePause);
    for (std::size_t i = 0; i < kEndingSignalCount; ++i) {
        if (kEndingSignals[i] == signal) sigaction(signal, &actionsBeforePause[i], nullptr);
    }
    raise(signal);
    errno = savedErrno;
}

// While it lives, the terminal on standard input hands each key over at once and shows none;
// it gets its settings back at the end, or when SIGINT or SIGTERM ends the program meanwhile.
class KeyAtOnce {
public:
    KeyAtOnce() {
        changed_ = tcgetattr(STDIN_FILENO, &terminalBeforePause) == 0;
        if (!changed_) return;
        CatchEndingSignals();
        termios raw = terminalBeforePause;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    ~KeyAtOnce() {
        if (!changed_) return;
        tcsetattr(STDIN_FILENO, TCSANOW, &terminalBeforePause);
        for (std::size_t i = 0; i < kEndingSignalCount; ++i) {
            if (caught_[i]) sigaction(kEndingSignals[i], &actionsBeforePause[i], nullptr);
        }
    }
    KeyAtOnce(const KeyAtOnce&) = delete;
    KeyAtOnce& operator=(const KeyAtOnce&) = delete;

private:
    // A signal the program ignores (a background job's SIGINT) stays ignored.
    void CatchEndingSignals() {
        struct sigaction handler {};
        handler.sa_handler = RestoreTerminalAndResignal;
        sigemptyset(&handler.sa_mask);
        for (const int signal : kEndingSignals) sigaddset(&handler.sa_mask, signal);
        for (std::size_t i = 0; i < kEndingSignalCount; ++i) {
            if (sigaction(kEndingSignals[i], nullptr, &actionsBeforePause[i]) != 0) continue;
            if (actionsBeforePause[i].sa_handler == SIG_IGN) continue;
            caught_[i] = sigaction(kEndingSignals[i], &handler, nullptr) == 0;
        }
    }

    bool changed_ = false;
    bool caught_[kEndingSignalCount] = {};
};

}  // namespace

void Pause() {
    if (!isatty(STDIN_FILENO)) return;
    Out() << "请按任意键继续. . ." << std::flush;
    FlushConsole();
    {
        KeyAtOnce keyAtOnce;
        char key = 0;
        const ssize_t got = read(STDIN_FILENO, &key, 1);
        (void)got;
    }
    Out() << std::endl;
}

}  // namespace bridge::platform
