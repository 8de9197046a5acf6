// How fast the arch drawing is written: the whole routine through the library's writer and
// through the system's, the coordinate workbook on its own (the routine writes it too), and the
// lower bound, the cost of producing the drawing's bytes at all. Two inputs: the example arch
// with a section step that gives about 9000 sections, and the example as it is.
//
// It works in a temporary directory of its own (removed at the end), so it can be run from
// anywhere; the example inputs are read from the source tree, or from the folder given as the
// only argument.
#include "drawing/configuration.h"
#include "drawing/document.h"
#include "drawing/dxf_writer.h"
#include "drawings/arch/arch_parameters.h"
#include "drawings/arch/arch_sections.h"
#include "drawings/arch/coordinate_workbook.h"
#include "drawings/arch/draw_arch_axis.h"
#include "geometry/number_text.h"
#include "platform/files.h"

#include "bench_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTargetSections = 9000;
// The section step is the seventh value of the parameter file: line 14, counted from 1.
constexpr std::size_t kStepLineIndex = 13;

using bench::Fail;
using bench::ReadBytes;
using bench::Stats;
using bench::Summarise;
using bench::WorkDir;
using bench::WriteBytes;

// Swallows what the routine prints (its completion banner) while it is timed.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

class QuietConsole {
public:
    QuietConsole() : previous_(std::cout.rdbuf(&null_)) {}
    ~QuietConsole() { std::cout.rdbuf(previous_); }
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    NullBuffer null_;
    std::streambuf* previous_;
};

template <typename Work>
double Seconds(Work work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---- the inputs ----

ArchAxisParams ReadParameters(const std::string& bytes) {
    std::istringstream in(bytes);
    const ArchParamsReading reading = ReadArchAxisParams(in, kArchParameterFileName);
    if (!reading.params) Fail("the parameter file is refused: " + reading.message);
    return *reading.params;
}

// The parameter file with the text of its step line replaced, line ends kept as they are.
std::string WithStep(const std::string& parameters, const std::string& step) {
    std::size_t begin = 0;
    for (std::size_t line = 0; line < kStepLineIndex; ++line) {
        begin = parameters.find('\n', begin);
        if (begin == std::string::npos) Fail("the parameter file has no step line");
        ++begin;
    }
    std::size_t end = parameters.find('\n', begin);
    if (end == std::string::npos) end = parameters.size();
    if (end > begin && parameters[end - 1] == '\r') --end;
    return parameters.substr(0, begin) + step + parameters.substr(end);
}

// One drawing input in a working directory of its own.
struct Input {
    std::string title;
    fs::path dir;
    int rounds = 0;
    bool targets = false;  // whether the targets of the write speed apply to this input
    int sections = 0;
    TextTable table;  // what the routine gives the workbook
};

Input MakeInput(const std::string& title, const fs::path& dir, const std::string& configuration,
                const std::string& parameters, int rounds, bool targets) {
    fs::create_directory(dir);
    WriteBytes(dir / platform::PathFromGbk(kConfigurationFileName), configuration);
    WriteBytes(dir / platform::PathFromGbk(kArchParameterFileName), parameters);
    Input input{title, dir, rounds, targets, 0, {}};
    const std::vector<ArchSection> sections = ArchSections(ReadParameters(parameters));
    input.sections = static_cast<int>(sections.size());
    input.table = CoordinateTexts(sections);
    return input;
}

// ---- the lower bound ----

// A group of the file as read back: a real re-parsed, anything else as its text.
struct Group {
    int code = 0;
    bool real = false;
    double number = 0.0;
    std::string text;
};

// The group codes whose values are reals.
bool IsRealCode(int code) {
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) ||
           (code >= 210 && code <= 239) || (code >= 460 && code <= 469) ||
           (code >= 1010 && code <= 1059);
}

std::vector<Group> ReadGroups(const std::string& bytes) {
    std::vector<Group> groups;
    std::size_t at = 0;
    const auto nextLine = [&](std::string& line) {
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) return false;
        line.assign(bytes, at, end - at);
        at = end + 1;
        return true;
    };
    std::string codeLine;
    while (nextLine(codeLine)) {
        Group g;
        g.code = std::atoi(codeLine.c_str());
        if (!nextLine(g.text)) Fail("the drawing ends inside a group");
        // A real's text always has a point; the library writes some groups of the real
        // ranges as integers (the hatch's extended data "1030 / 0"), and those stay texts.
        if (IsRealCode(g.code) && g.text.find('.') != std::string::npos) {
            char* end = nullptr;
            g.number = std::strtod(g.text.c_str(), &end);
            if (end != g.text.c_str() + g.text.size()) Fail("not a real: " + g.text);
            g.real = true;
            g.text.clear();
        }
        groups.push_back(std::move(g));
    }
    if (at != bytes.size()) Fail("the drawing does not end with a line end");
    return groups;
}

std::size_t CountEntities(const std::vector<Group>& groups) {
    std::size_t count = 0;
    bool inEntities = false;
    for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
        const Group& g = groups[i];
        if (g.code != 0) continue;
        if (g.text == "SECTION") {
            inEntities = groups[i + 1].code == 2 && groups[i + 1].text == "ENTITIES";
        } else if (g.text == "ENDSEC") {
            inEntities = false;
        } else if (inEntities) {
            ++count;
        }
    }
    return count;
}

// The groups formatted as the system's writer formats them (the same number rule and code
// columns) into one buffer, written to a file with one write. The buffer is made (and its
// pages touched) once, outside the timed part.
class LowerBound {
public:
    LowerBound(const std::vector<Group>& groups, std::size_t size)
        : groups_(groups), size_(size), buffer_(new char[size + kSlack]) {
        std::memset(buffer_.get(), 0, size + kSlack);
    }

    void Write(const fs::path& path) const {
        char* p = buffer_.get();
        char* const limit = buffer_.get() + size_;
        for (const Group& g : groups_) {
            // Room for one more code line and real is kept beyond the drawing's size.
            if (p > limit) Fail("the lower bound outgrew the drawing");
            const int pad = g.code < 10 ? 2 : (g.code < 100 ? 1 : 0);
            for (int i = 0; i < pad; ++i) *p++ = ' ';
            p = std::to_chars(p, p + 16, g.code).ptr;
            *p++ = '\n';
            if (g.real) {
                p += DxfWriter::FormatReal(g.number, DL_Codes::AC1015, p);
            } else {
                if (p + g.text.size() > limit) Fail("the lower bound outgrew the drawing");
                std::memcpy(p, g.text.data(), g.text.size());
                p += g.text.size();
            }
            *p++ = '\n';
        }
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) Fail("cannot create " + path.string());
        const char* from = buffer_.get();
        while (from < p) {
            const ssize_t n = ::write(fd, from, static_cast<std::size_t>(p - from));
            if (n <= 0) Fail("cannot write " + path.string());
            from += n;
        }
        if (::close(fd) != 0) Fail("cannot write " + path.string());
    }

private:
    static constexpr std::size_t kSlack = DxfWriter::kRealTextSize + 32;
    const std::vector<Group>& groups_;
    std::size_t size_;
    std::unique_ptr<char[]> buffer_;
};

// ---- the measurements ----

void RunRoutine(DrawingWriter writer) {
    SetDrawingWriter(writer);
    RunArchAxisDrawing(kArchDrawingFileName);
    SetDrawingWriter(DrawingWriter::kSystem);
}

// Times in milliseconds; the rate is the drawing's bytes over the best time, when the row
// produces the drawing.
void PrintRow(const char* name, const Stats& s, std::size_t drawingBytes) {
    char rate[16] = "";
    if (drawingBytes > 0) std::snprintf(rate, sizeof rate, "%.1f", drawingBytes / s.best / 1e6);
    char line[160];
    std::snprintf(line, sizeof line, "  %-38s %9.2f %9.2f %9.2f %9s", name, 1e3 * s.best, 1e3 * s.median,
                  1e3 * s.worst, rate);
    std::cout << line << '\n';
}

// Round by round, `a[i] - b[i]`: the routine's time less the workbook's of the same round.
std::vector<double> Differences(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> differences;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) differences.push_back(a[i] - b[i]);
    return differences;
}

void Measure(const Input& input) {
    fs::current_path(input.dir);
    const fs::path drawing = input.dir / "Drawing" / platform::PathFromGbk(kArchDrawingFileName);
    const fs::path lowerBoundFile = input.dir / "lower_bound.dxf";

    // A first run of each (also loads the configuration), and the checks that all three
    // produce the same bytes.
    std::string stockBytes;
    std::string ownBytes;
    {
        QuietConsole quiet;
        RunRoutine(DrawingWriter::kLibrary);
        stockBytes = ReadBytes(drawing);
        RunRoutine(DrawingWriter::kSystem);
        ownBytes = ReadBytes(drawing);
    }
    if (stockBytes != ownBytes) Fail("the two writers wrote different drawings");
    const std::vector<Group> groups = ReadGroups(ownBytes);
    const LowerBound lowerBoundWriter(groups, ownBytes.size());
    lowerBoundWriter.Write(lowerBoundFile);
    if (ReadBytes(lowerBoundFile) != ownBytes) Fail("the lower bound wrote other bytes");

    // Each timed run writes new files, as a first run of the program does: the files of the
    // run before are removed first, untimed (the file system may write a file out at once
    // when it was replaced by truncating it).
    const fs::path workbookFile = input.dir / "Doc" / platform::PathFromGbk("拱轴线坐标表.xlsx");
    const auto removeOutputs = [&] {
        for (const fs::path& file : {drawing, workbookFile, lowerBoundFile}) fs::remove(file);
    };
    std::vector<double> stock, own, workbook, lowerBound;
    {
        QuietConsole quiet;
        for (int round = 0; round < input.rounds; ++round) {
            removeOutputs();
            stock.push_back(Seconds([] { RunRoutine(DrawingWriter::kLibrary); }));
            removeOutputs();
            own.push_back(Seconds([] { RunRoutine(DrawingWriter::kSystem); }));
            removeOutputs();
            workbook.push_back(Seconds([&] { WriteCoordinateWorkbook(input.table); }));
            removeOutputs();
            lowerBound.push_back(Seconds([&] { lowerBoundWriter.Write(lowerBoundFile); }));
        }
        RunRoutine(DrawingWriter::kSystem);  // for the check below
    }
    if (ReadBytes(drawing) != ownBytes) Fail("a later run wrote another drawing");

    // The drawing's part of a routine is its time less the workbook's, taken round by round, so
    // that both come from the same moment of the machine; so are the ratios.
    const std::vector<double> stockDrawing = Differences(stock, workbook);
    const std::vector<double> ownDrawing = Differences(own, workbook);
    const std::size_t bytes = ownBytes.size();
    const std::size_t reals = static_cast<std::size_t>(
        std::count_if(groups.begin(), groups.end(), [](const Group& g) { return g.real; }));

    std::cout << input.title << ": " << input.sections << " sections, " << input.rounds
              << " rounds\n";
    std::cout << "  drawing " << bytes << " bytes (" << bytes / 1e6 << " MB), "
              << CountEntities(groups) << " entities, " << groups.size() << " groups of which "
              << reals << " reals; both writers and the lower bound give the same bytes\n";
    std::cout << "                                              best    median     worst  MB/s best\n";
    PrintRow("routine, library writer", Summarise(stock), bytes);
    PrintRow("routine, system writer", Summarise(own), bytes);
    PrintRow("workbook on its own", Summarise(workbook), 0);
    PrintRow("routine - workbook, library writer", Summarise(stockDrawing), bytes);
    PrintRow("routine - workbook, system writer", Summarise(ownDrawing), bytes);
    PrintRow("lower bound (format, one write)", Summarise(lowerBound), bytes);
    const bench::Spread faster = bench::RatiosOf(stockDrawing, ownDrawing);
    const bench::Spread toLowerBound = bench::RatiosOf(ownDrawing, lowerBound);
    std::cout << "  library / system, the workbook excluded: " << bench::Describe(faster, ownDrawing.size())
              << (input.targets ? bench::AtLeast(faster.median, 3.0) : std::string()) << '\n';
    std::cout << "  system / lower bound, the workbook excluded: "
              << bench::Describe(toLowerBound, ownDrawing.size())
              << (input.targets ? bench::AtMost(toLowerBound.median, 2.0) : std::string()) << "\n"
              << std::endl;
}

int Run(const fs::path& exampleDir) {
    const std::string configuration =
        ReadBytes(exampleDir / platform::PathFromGbk(kConfigurationFileName));
    const std::string parameters = ReadBytes(exampleDir / platform::PathFromGbk(kArchParameterFileName));
    const ArchAxisParams example = ReadParameters(parameters);
    const double step = RoundTo(example.Span() / 2.0 / kTargetSections, 3);
    char stepText[32];
    std::snprintf(stepText, sizeof stepText, "%.3f", step);

    bench::MakeWorkDir("bridgedraw-bench");
    const fs::path previous = fs::current_path();

    std::cout << "bridgedraw write benchmark, " << bench::UsableProcessors()
              << " processors usable. Times of one run in ms: best, median and worst of the rounds;"
                 " the ratios are taken round by round.\n\n";
    const Input inputs[] = {
        MakeInput(std::string("example arch, section step ") + stepText + " cm", WorkDir() / "arch",
                  configuration, WithStep(parameters, stepText), 9, true),
        MakeInput("example arch as given, section step " + FormatOneDecimal(example.SectionStep()) +
                      " cm",
                  WorkDir() / "example", configuration, parameters, 101, false),
    };
    for (const Input& input : inputs) Measure(input);

    fs::current_path(previous);
    fs::remove_all(WorkDir());
    return 0;
}

}  // namespace
}  // namespace bridge

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: bridgedraw_bench [folder with the example inputs]" << std::endl;
        return 2;
    }
    return bridge::Run(argc == 2 ? argv[1] : BRIDGEDRAW_EXAMPLE_DIR);
}
