#include "platform/console.h"

#include "platform/text_encoding.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <iostream>
#include <langinfo.h>
#include <memory>
#include <termios.h>
#include <unistd.h>

namespace bridge::platform {
namespace {

// Length of the leading part of `bytes` that holds only complete GBK characters.
size_t CompleteGbkLength(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        const size_t width = (byte >= 0x81 && byte <= 0xFE) ? 2 : 1;
        if (i + width > bytes.size()) break;
        i += width;
    }
    return i;
}

// Owns the converting buffers while they are installed; its destructor (run at exit, before
// the standard streams are torn down) flushes them and gives the streams their buffers back.
class ConsoleGuard {
public:
    ConsoleGuard() {
        std::setlocale(LC_CTYPE, "");
        if (CharsetIsGbk(nl_langinfo(CODESET))) return;
        Install(std::cout, out_);
        Install(std::cerr, err_);
        Install(std::clog, log_);
    }
    ~ConsoleGuard() {
        Restore(std::cout, out_);
        Restore(std::cerr, err_);
        Restore(std::clog, log_);
    }
    ConsoleGuard(const ConsoleGuard&) = delete;
    ConsoleGuard& operator=(const ConsoleGuard&) = delete;

private:
    struct Slot {
        std::unique_ptr<GbkToUtf8Buffer> converter;
        std::streambuf* original = nullptr;
    };

    static void Install(std::ostream& stream, Slot& slot) {
        slot.original = stream.rdbuf();
        slot.converter = std::make_unique<GbkToUtf8Buffer>(slot.original);
        stream.rdbuf(slot.converter.get());
    }
    static void Restore(std::ostream& stream, Slot& slot) {
        if (!slot.converter) return;
        stream.flush();
        slot.converter->FlushPending();
        // A test may have swapped the buffer meanwhile; only ours is replaced.
        if (stream.rdbuf() == slot.converter.get()) stream.rdbuf(slot.original);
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

std::streamsize GbkToUtf8Buffer::xsputn(const char* text, std::streamsize count) {
    pending_.append(text, static_cast<size_t>(count));
    const size_t complete = CompleteGbkLength(pending_);
    const std::string utf8 = GbkToUtf8(pending_.substr(0, complete));
    pending_.erase(0, complete);
    if (target_->sputn(utf8.data(), static_cast<std::streamsize>(utf8.size())) !=
        static_cast<std::streamsize>(utf8.size())) {
        return 0;
    }
    return count;
}

GbkToUtf8Buffer::int_type GbkToUtf8Buffer::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char byte = traits_type::to_char_type(ch);
    return xsputn(&byte, 1) == 1 ? ch : traits_type::eof();
}

int GbkToUtf8Buffer::sync() { return target_->pubsync(); }

void GbkToUtf8Buffer::FlushPending() {
    if (pending_.empty()) return;
    const std::string utf8 = GbkToUtf8(pending_);
    pending_.clear();
    target_->sputn(utf8.data(), static_cast<std::streamsize>(utf8.size()));
    target_->pubsync();
}

void InstallConsole() { static ConsoleGuard guard; }

void Pause() {
    if (!isatty(STDIN_FILENO)) return;
    std::cout << "请按任意键继续. . ." << std::flush;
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
