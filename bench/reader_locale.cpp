// What a decimal-comma host costs the DXF reader: ReadPolyLine under the global C++ locale "C" and
// under "de_DE.UTF-8" (a decimal comma, thousands grouped by points), where the reader is given
// every real in a form that such a locale reads right. Two inputs: the system's own drawings of
// the example (the six routines' sheets, read one after the other), and a file of reals alone
// (one LWPOLYLINE of 100 000 vertices in another colour than 6, so that nothing is printed per
// vertex), the worst case. Processor time of the process (CLOCK_PROCESS_CPUTIME_ID); each round
// reads under both locales, in turns, and the ratio is taken round by round.
//
// It works in a temporary directory of its own (removed at the end); the example inputs are read
// from the source tree, or from the folder given as the only argument. Where the system has no
// de_DE.UTF-8 locale it makes one there with localedef (LOCPATH).
#include "bridgedraw.h"
#include "drawing/configuration.h"
#include "drawings/arch/draw_arch_axis.h"
#include "drawings/slab/draw_slab_bridge.h"
#include "drawings/steelbox/draw_steel_box.h"
#include "platform/files.h"
#include "samples/draw_test.h"
#include "samples/draw_test1.h"

#include "bench_support.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <locale>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 11;
constexpr int kVertices = 100000;
constexpr double kTarget = 1.15;
constexpr char kDecimalComma[] = "de_DE.UTF-8";

using bench::Fail;
using bench::ReadBytes;
using bench::WorkDir;
using bench::WriteBytes;

// Swallows what the routines print while they are timed.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

class QuietConsole {
public:
    QuietConsole() : out_(std::cout.rdbuf(&null_)), err_(std::cerr.rdbuf(&null_)) {}
    ~QuietConsole() {
        std::cout.rdbuf(out_);
        std::cerr.rdbuf(err_);
    }
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    NullBuffer null_;
    std::streambuf* out_;
    std::streambuf* err_;
};

double ProcessorSeconds() {
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The decimal-comma locale: the system's, or one made in the work directory.
std::locale DecimalCommaLocale() {
    try {
        return std::locale(kDecimalComma);
    } catch (const std::runtime_error&) {
    }
    const fs::path locales = WorkDir() / "locales";
    fs::create_directories(locales);
    const std::string command = "localedef -i de_DE -f UTF-8 '" + (locales / kDecimalComma).string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) Fail("no de_DE.UTF-8 locale, and localedef cannot make one");
    setenv("LOCPATH", locales.c_str(), 1);
    try {
        return std::locale(kDecimalComma);
    } catch (const std::runtime_error&) {
        Fail("the de_DE.UTF-8 locale made with localedef cannot be loaded");
    }
}

// A layer table with layer "A" and one open LWPOLYLINE on it of colour 1, its vertices' reals
// with six decimals.
std::string RealsFile() {
    std::ostringstream out;
    out << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nA\n70\n0\n62\n7\n0\nENDTAB\n0\nENDSEC\n"
        << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nA\n62\n1\n90\n" << kVertices << "\n70\n0\n";
    char value[64];
    for (int i = 0; i < kVertices; ++i) {
        std::snprintf(value, sizeof value, "10\n%.6f\n20\n%.6f\n", 12345.678901 + 0.37 * i, -250.125 + 0.011 * i);
        out << value;
    }
    out << "0\nENDSEC\n0\nEOF\n";
    return out.str();
}

// The example's six sheets, as the routines write them.
std::vector<std::string> WriteTheDrawings() {
    const QuietConsole quiet;
    RunArchAxisDrawing(kArchDrawingFileName);
    RunSlabBridgeDrawing("slab.dxf");
    RunSteelBoxDrawing("box.dxf");
    RunDrawTest("test.dxf");
    RunDrawTest1("test1.dxf");
    std::vector<std::string> names;
    for (const char* name : {kArchDrawingFileName, "slab.dxf", "box.dxf", "test.dxf", "test1.dxf"}) {
        names.push_back(std::string("Drawing/") + name);  // GBK, as the routines take names
    }
    return names;
}

struct Input {
    std::string title;
    std::vector<std::string> files;
    std::size_t bytes = 0;
    bool target = false;  // whether the target applies
};

// Processor seconds of reading every file of the input once under the global `locale`.
double TimeReading(const Input& input, const std::locale& locale) {
    const std::locale previous = std::locale::global(locale);
    const QuietConsole quiet;
    const double start = ProcessorSeconds();
    for (const std::string& file : input.files) ReadPolyLine(file.c_str());
    const double seconds = ProcessorSeconds() - start;
    std::locale::global(previous);
    return seconds;
}

void Measure(const Input& input, const std::locale& decimalComma) {
    TimeReading(input, std::locale::classic());  // a first reading, untimed
    std::vector<double> classic, comma;
    for (int round = 0; round < kRounds; ++round) {
        // In turns, so that neither always comes first.
        if (round % 2 == 0) classic.push_back(TimeReading(input, std::locale::classic()));
        comma.push_back(TimeReading(input, decimalComma));
        if (round % 2 == 1) classic.push_back(TimeReading(input, std::locale::classic()));
    }
    const bench::Spread c = bench::SpreadOf(classic);
    const bench::Spread d = bench::SpreadOf(comma);
    const bench::Spread ratio = bench::RatiosOf(comma, classic);
    char line[200];
    std::snprintf(line, sizeof line, "%s: %zu file%s, %zu bytes\n", input.title.c_str(), input.files.size(),
                  input.files.size() == 1 ? "" : "s", input.bytes);
    std::cout << line;
    std::snprintf(line, sizeof line, "  %-34s %9.1f ms median (%.1f to %.1f)\n", "global locale \"C\"",
                  1e3 * c.median, 1e3 * c.lowest, 1e3 * c.highest);
    std::cout << line;
    std::snprintf(line, sizeof line, "  %-34s %9.1f ms median (%.1f to %.1f)\n", "global locale \"de_DE.UTF-8\"",
                  1e3 * d.median, 1e3 * d.lowest, 1e3 * d.highest);
    std::cout << line;
    std::cout << "  de_DE.UTF-8 / C: " << bench::Describe(ratio, classic.size())
              << (input.target ? bench::AtMost(ratio.median, kTarget) : std::string(" (the worst case; no target)"))
              << "\n\n";
}

int Run(const fs::path& exampleDir) {
    const std::string configuration = ReadBytes(exampleDir / platform::PathFromGbk(kConfigurationFileName));
    const std::string parameters = ReadBytes(exampleDir / platform::PathFromGbk(kArchParameterFileName));
    bench::MakeWorkDir("bridgedraw-reader-bench");
    const fs::path previous = fs::current_path();
    fs::current_path(WorkDir());
    WriteBytes(platform::PathFromGbk(kConfigurationFileName), configuration);
    WriteBytes(platform::PathFromGbk(kArchParameterFileName), parameters);
    const std::locale decimalComma = DecimalCommaLocale();

    Input drawings{"the drawings of the other five routines on the example", WriteTheDrawings(), 0, true};
    for (const std::string& file : drawings.files) drawings.bytes += fs::file_size(platform::PathFromGbk(file));
    WriteBytes("reals.dxf", RealsFile());
    const Input reals{"one polyline of " + std::to_string(kVertices) + " vertices of colour 1", {"reals.dxf"},
                      fs::file_size("reals.dxf"), false};

    std::cout << "bridgedraw reader benchmark: ReadPolyLine under the global C++ locale \"C\" and \"de_DE.UTF-8\", "
              << kRounds << " rounds each, processor time of one round; " << bench::UsableProcessors()
              << " processors usable\n\n";
    for (const Input& input : {drawings, reals}) Measure(input, decimalComma);

    fs::current_path(previous);
    fs::remove_all(WorkDir());
    return 0;
}

}  // namespace
}  // namespace bridge

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: bridgedraw_reader_bench [folder with the example inputs]" << std::endl;
        return 2;
    }
    return bridge::Run(argc == 2 ? argv[1] : BRIDGEDRAW_EXAMPLE_DIR);
}
