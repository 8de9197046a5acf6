// A C++ program that uses the shared library as a host application does: its own threads log to
// the standard streams and format numbers while it calls the routines, and it sets its own
// locales. Run by the tests in a folder that holds the configuration; what it prints of its own
// is ASCII.
//
//   threaded_host log-after STREAM N     DrawTest1 once, then two threads write N lines each
//   threaded_host log-during STREAM N    two threads write N lines each while DrawTest1 runs
//                                        again and again
//   threaded_host full-then-file PATH    DrawTest1 with standard output as the test left it
//                                        (/dev/full), then PATH put on descriptor 1, a line of
//                                        its own, DrawTest1 again and a last line
//   threaded_host routines HOW           sets its locales or its standard streams by HOW
//                                        ("none", "setlocale", "global"; "stream-locale": the
//                                        environment's locale on std::cout and std::cerr;
//                                        "stream-format": fixed, showpos, uppercase and precision
//                                        2 on them; "stream-state": std::clog and std::cout in
//                                        the failed state; "exceptions": std::cout and std::cerr
//                                        throw on a failed write; "upward", "downward",
//                                        "toward-zero": that rounding; "flush-to-zero":
//                                        subnormal numbers flushed; "traps": division by zero,
//                                        invalid operations and overflows trapped), calls every
//                                        routine while a thread watches the streams' format and
//                                        state, and prints whether its locales, its streams and
//                                        its floating-point environment stayed as they were
//   threaded_host read PATH              ReadPolyLine on PATH
//   threaded_host ctype                  its LC_CTYPE before and after DrawTest1
//   threaded_host format-during PATH     a thread formats 1.5 with "%.1f" under the
//                                        environment's locale while ReadPolyLine reads PATH
//                                        three times; prints how often it got a decimal point
//   threaded_host call ROUTINE NAME      the routine (DrawSlabBridge, …) on NAME; exits with the
//                                        outcome LastDrawingOutcome gives
//   threaded_host pair HOW ROUNDS        DrawSteelBox on "box<n>.dxf" and DrawSlabBridge on
//                                        "slab<n>.dxf" for each round n: from two threads that
//                                        start together (HOW "together") or one after the other
//                                        (HOW "apart"); exits with 0 when every call's outcome
//                                        was BRIDGEDRAW_WRITTEN_WHOLE
//   threaded_host small-stack KB HOW     "routines HOW" on a thread of its own whose stack is
//                                        KB kilobytes; HOW "no-workbook" leaves DrawArchAxis
//                                        out, and sets nothing
//   threaded_host cancel PATH            a thread calls ReadPolyLine on PATH, which prints more
//                                        than a pipe holds, and is cancelled 300 ms later; prints
//                                        "cancelled" once it has ended so, and what the thread did
//                                        after the routine if it did anything
//
// STREAM is "out" or "err". The host's lines are "host <thread> <number>".
#include "bridgedraw.h"

#include <atomic>
#include <cfenv>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iomanip>
#include <iostream>
#include <locale>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace {

std::ostream& StreamNamed(const std::string& name) { return name == "err" ? std::cerr : std::cout; }

// Each line in one insertion, which the stream hands on whole.
void LogLines(std::ostream& stream, char thread, long lines) {
    for (long i = 0; i < lines; ++i) stream << "host " + std::string(1, thread) + ' ' + std::to_string(i) + '\n';
    stream.flush();
}

int LogAfter(std::ostream& stream, long lines) {
    DrawTest1("t.dxf");
    std::thread a(LogLines, std::ref(stream), 'a', lines);
    std::thread b(LogLines, std::ref(stream), 'b', lines);
    a.join();
    b.join();
    return 0;
}

int LogDuring(std::ostream& stream, long lines) {
    std::atomic<int> running{2};
    auto log = [&](char thread) {
        LogLines(stream, thread, lines);
        --running;
    };
    std::thread a(log, 'a');
    std::thread b(log, 'b');
    do {
        DrawTest1("t.dxf");
    } while (running > 0);
    a.join();
    b.join();
    return 0;
}

int FullThenFile(const char* path) {
    DrawTest1("t.dxf");
    const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0 || dup2(file, STDOUT_FILENO) < 0) return 2;
    close(file);
    std::cout << "host line" << std::endl;
    DrawTest1("t.dxf");
    std::cout << "host end" << std::endl;
    return std::cout.good() ? 0 : 3;
}

// What a host may have set on a standard stream.
struct StreamSettings {
    std::ios_base::fmtflags flags;
    std::streamsize precision;
    std::streamsize width;
    char fill;
    std::locale locale;
    std::ios_base::iostate state;
    std::ios_base::iostate exceptions;

    explicit StreamSettings(const std::ostream& stream)
        : flags(stream.flags()), precision(stream.precision()), width(stream.width()), fill(stream.fill()),
          locale(stream.getloc()), state(stream.rdstate()), exceptions(stream.exceptions()) {}

    bool operator==(const StreamSettings& other) const {
        return flags == other.flags && precision == other.precision && width == other.width &&
               fill == other.fill && locale == other.locale && state == other.state &&
               exceptions == other.exceptions;
    }
};

// Gives the host's thread the floating-point environment HOW names; false when HOW names none.
bool SetFloatingPoint(const std::string& how) {
    if (how == "upward") return fesetround(FE_UPWARD) == 0;
    if (how == "downward") return fesetround(FE_DOWNWARD) == 0;
    if (how == "toward-zero") return fesetround(FE_TOWARDZERO) == 0;
    if (how == "traps") return feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW) != -1;
#if defined(__SSE__)
    if (how == "flush-to-zero") {
        constexpr unsigned kFlushToZero = 0x8000;
        constexpr unsigned kDenormalsAreZero = 0x0040;
        _mm_setcsr(_mm_getcsr() | kFlushToZero | kDenormalsAreZero);
        return true;
    }
#endif
    return false;
}

// What the host's thread computes with.
struct FloatingPointSettings {
    int rounding = fegetround();
    int traps = fegetexcept();
    int flags = fetestexcept(FE_ALL_EXCEPT);
#if defined(__SSE__)
    unsigned control = _mm_getcsr();
#else
    unsigned control = 0;
#endif

    bool operator==(const FloatingPointSettings& other) const {
        return rounding == other.rounding && traps == other.traps && flags == other.flags &&
               control == other.control;
    }
};

// Gives the host's standard streams the settings HOW names; false when HOW names none.
bool SetStreams(const std::string& how) {
    if (how == "stream-locale") {
        const std::locale environment("");
        std::cout.imbue(environment);
        std::cerr.imbue(environment);
    } else if (how == "stream-format") {
        for (std::ostream* stream : {&std::cout, &std::cerr}) {
            *stream << std::fixed << std::showpos << std::uppercase << std::setprecision(2);
        }
    } else if (how == "stream-state") {
        std::cout.setstate(std::ios::failbit);
        std::clog.setstate(std::ios::failbit);
    } else if (how == "exceptions") {
        std::cout.exceptions(std::ios::badbit | std::ios::failbit);
        std::cerr.exceptions(std::ios::badbit | std::ios::failbit);
    } else {
        return false;
    }
    return true;
}

int Routines(const std::string& how) {
    try {
        if (how == "setlocale") {
            if (std::setlocale(LC_ALL, "") == nullptr) return 2;
        } else if (how == "global") {
            std::locale::global(std::locale(""));  // sets the C locale too
        } else if (how != "none" && how != "no-workbook" && !SetStreams(how) && !SetFloatingPoint(how)) {
            return 64;
        }
    } catch (const std::exception&) {
        return 2;
    }
    const FloatingPointSettings floatingPoint;
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    const std::string globalBefore = std::locale().name();
    const StreamSettings out(std::cout), err(std::cerr), log(std::clog);
    // Another thread of the host sees its streams as it left them all the while.
    std::atomic<bool> running{true};
    std::atomic<bool> streamsKept{true};
    std::thread watcher([&] {
        do {
            if (!(StreamSettings(std::cout) == out && StreamSettings(std::cerr) == err &&
                  StreamSettings(std::clog) == log)) {
                streamsKept = false;
            }
        } while (running);
    });
    if (how != "no-workbook") DrawArchAxis("\xB9\xB0\xD6\xE1\xCF\xDF.dxf");  // 拱轴线.dxf
    DrawSlabBridge("slab.dxf");
    DrawSteelBox("box.dxf");
    DrawTest("test.dxf");
    DrawTest1("test1.dxf");
    ReadPolyLine("Drawing/box.dxf");
    running = false;
    watcher.join();
    std::fprintf(stderr, "C locale %s, C++ locale %s, streams %s, floating point %s\n",
                 cBefore == std::setlocale(LC_ALL, nullptr) ? "kept" : "changed",
                 globalBefore == std::locale().name() ? "kept" : "changed", streamsKept ? "kept" : "changed",
                 FloatingPointSettings() == floatingPoint ? "kept" : "changed");
    return 0;
}

int RoutinesOnASmallStack(long kilobytes, const std::string& how) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return 2;
    if (pthread_attr_setstacksize(&attributes, static_cast<size_t>(kilobytes) * 1024) != 0) return 2;
    struct Call {
        const std::string& how;
        int status;
    } call{how, 2};
    pthread_t thread;
    const auto run = [](void* argument) -> void* {
        Call* const call = static_cast<Call*>(argument);
        call->status = Routines(call->how);
        return nullptr;
    };
    if (pthread_create(&thread, &attributes, run, &call) != 0) return 2;
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    return call.status;
}

int Cancel(const char* path) {
    std::atomic<bool> after{false};
    pthread_t reader;
    struct Call {
        const char* path;
        std::atomic<bool>* after;
    } call{path, &after};
    const auto read = [](void* argument) -> void* {
        const Call* const call = static_cast<const Call*>(argument);
        ReadPolyLine(call->path);
        *call->after = true;  // not reached: the cancellation ends the thread as the routine returns
        return nullptr;
    };
    if (pthread_create(&reader, nullptr, read, &call) != 0) return 2;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pthread_cancel(reader);
    void* result = nullptr;
    pthread_join(reader, &result);
    std::fprintf(stderr, "%s%s\n", result == PTHREAD_CANCELED ? "cancelled" : "not cancelled",
                 after ? ", and went on after the routine" : "");
    return 0;
}

int CType() {
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    DrawTest1("t.dxf");
    std::cerr << before << ' ' << std::setlocale(LC_CTYPE, nullptr) << '\n';
    return 0;
}

int FormatDuring(const char* path) {
    if (std::setlocale(LC_ALL, "") == nullptr) return 2;
    std::atomic<bool> reading{true};
    long points = 0;
    long commas = 0;
    std::thread formatter([&] {
        char text[16];
        while (reading) {
            std::snprintf(text, sizeof text, "%.1f", 1.5);
            if (std::strcmp(text, "1.5") == 0) ++points;
            if (std::strcmp(text, "1,5") == 0) ++commas;
        }
    });
    for (int i = 0; i < 3; ++i) ReadPolyLine(path);
    reading = false;
    formatter.join();
    std::cerr << "points " << points << " commas " << (commas > 0 ? "some" : "none") << '\n';
    return 0;
}

using Routine = void (*)(const char*);

Routine RoutineNamed(const std::string& name) {
    const struct {
        const char* name;
        Routine routine;
    } routines[] = {{"DrawArchAxis", DrawArchAxis}, {"DrawSlabBridge", DrawSlabBridge},
                    {"DrawSteelBox", DrawSteelBox}, {"DrawTest", DrawTest},
                    {"DrawTest1", DrawTest1},       {"ReadPolyLine", ReadPolyLine}};
    for (const auto& entry : routines) {
        if (name == entry.name) return entry.routine;
    }
    return nullptr;
}

int Call(const std::string& routine, const char* name) {
    const Routine found = RoutineNamed(routine);
    if (found == nullptr) return 64;
    found(name);
    return LastDrawingOutcome();
}

// Each thread asks for its own outcome right after its call.
int Pair(const std::string& how, long rounds) {
    std::atomic<int> notWhole{0};
    auto draw = [&](Routine routine, const std::string& name) {
        routine(name.c_str());
        if (LastDrawingOutcome() != BRIDGEDRAW_WRITTEN_WHOLE) ++notWhole;
    };
    for (long round = 0; round < rounds; ++round) {
        const std::string box = "box" + std::to_string(round) + ".dxf";
        const std::string slab = "slab" + std::to_string(round) + ".dxf";
        if (how == "apart") {
            draw(DrawSteelBox, box);
            draw(DrawSlabBridge, slab);
            continue;
        }
        // Both threads wait for each other, so that their calls start at the same moment.
        std::atomic<int> ready{0};
        auto together = [&](Routine routine, const std::string& name) {
            ++ready;
            while (ready < 2) {
            }
            draw(routine, name);
        };
        std::thread a(together, DrawSteelBox, box);
        std::thread b(together, DrawSlabBridge, slab);
        a.join();
        b.join();
    }
    return notWhole == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::string argument = argc > 2 ? argv[2] : "";
    const long lines = argc > 3 ? std::atol(argv[3]) : 0;
    if (mode == "log-after") return LogAfter(StreamNamed(argument), lines);
    if (mode == "log-during") return LogDuring(StreamNamed(argument), lines);
    if (mode == "full-then-file") return FullThenFile(argument.c_str());
    if (mode == "routines") return Routines(argument);
    if (mode == "read") {
        ReadPolyLine(argument.c_str());
        return 0;
    }
    if (mode == "ctype") return CType();
    if (mode == "format-during") return FormatDuring(argument.c_str());
    if (mode == "call" && argc > 3) return Call(argument, argv[3]);
    if (mode == "pair") return Pair(argument, lines);
    if (mode == "cancel") return Cancel(argument.c_str());
    if (mode == "small-stack") return RoutinesOnASmallStack(std::atol(argument.c_str()), argc > 3 ? argv[3] : "");
    return 64;
}
