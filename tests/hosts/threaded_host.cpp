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
//   threaded_host routines HOW           sets its locales by HOW ("none", "setlocale",
//                                        "global"), calls every routine, and prints its locales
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
//
// STREAM is "out" or "err". The host's lines are "host <thread> <number>".
#include "bridgedraw.h"

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <locale>
#include <string>
#include <thread>
#include <unistd.h>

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

int Routines(const std::string& how) {
    if (how == "setlocale") {
        if (std::setlocale(LC_ALL, "") == nullptr) return 2;
    } else if (how == "global") {
        try {
            std::locale::global(std::locale(""));  // sets the C locale too
        } catch (const std::exception&) {
            return 2;
        }
    }
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    const std::string globalBefore = std::locale().name();
    DrawArchAxis("\xB9\xB0\xD6\xE1\xCF\xDF.dxf");  // 拱轴线.dxf
    DrawSlabBridge("slab.dxf");
    DrawSteelBox("box.dxf");
    DrawTest("test.dxf");
    DrawTest1("test1.dxf");
    ReadPolyLine("Drawing/box.dxf");
    std::cerr << "C locale " << (cBefore == std::setlocale(LC_ALL, nullptr) ? "kept" : "changed")
              << ", C++ locale " << (globalBefore == std::locale().name() ? "kept" : "changed") << '\n';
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
    return 64;
}
