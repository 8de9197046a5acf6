// Output files and folders are named by their GBK names converted whole, once: whichever
// conversion fails, no output takes a name with replacement characters. Each iconv call of a run
// is made to fail in turn (support/iconv_open_fault.c): the run then writes its files under their
// own names, or says what it did not write.
#include "drawing/configuration.h"
#include "drawings/arch/draw_arch_axis.h"
#include "platform/files.h"
#include "support/dxf_reader.h"
#include "support/file_faults.h"
#include "support/fixture_configuration.h"
#include "support/iconv_faults.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

using test::WriteFile;

// The worked arch of 7 sections.
const char kParameterFile[] =
    "mode\n1\nspan L (cm)\n6000\nrise f (cm)\n1200\nm\n2.24\nd (cm)\n120\nunused\n0\n"
    "step (cm)\n500\nunused\n0\nunused\n0\n";

std::set<std::string> EntryNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::path& entry : test::FolderEntries(folder)) names.insert(entry.filename().string());
    return names;
}

// True when every name of `found` is one of `allowed`.
bool OnlyNamesOf(const std::set<std::string>& found, const std::set<std::string>& allowed) {
    for (const std::string& name : found) {
        if (allowed.count(name) == 0) return false;
    }
    return true;
}

std::string Listed(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += " \"" + name + "\"";
    return text;
}

// Removes what a run left in the current directory beside `inputs`.
void RemoveOutputs(const fs::path& dir, const std::set<std::string>& inputs) {
    for (const fs::path& entry : test::FolderEntries(dir)) {
        if (inputs.count(entry.filename().string()) == 0) fs::remove_all(entry);
    }
}

const fs::path kDrawingFolder = "Drawing";
const fs::path kWorkbookFolder = "Doc";
const std::string kArchDrawing = u8"拱轴线.dxf";
const std::string kWorkbook = u8"拱轴线坐标表.xlsx";

// The console program's iconv calls, split among a few test cases that run side by side.
constexpr int kShards = 4;

class ConsoleProgramWithOneIconvCallFailing : public ::testing::TestWithParam<int> {};

// The program writes the drawing "Drawing/拱轴线.dxf" and the workbook "Doc/拱轴线坐标表.xlsx".
// Whichever call fails, nothing else appears in the current directory, "Drawing" or "Doc"; a run
// that exits with 0 wrote both, whole, and one that did not write them says so and exits with 1.
TEST_P(ConsoleProgramWithOneIconvCallFailing, NamesOnlyItsOwnFiles) {
    test::RunInTempDir([](const fs::path& dir) {
        WriteFile(kConfigurationFileName, test::FixtureConfigurationText());
        WriteFile(kArchParameterFileName, kParameterFile);
        const std::set<std::string> inputs = EntryNames(dir);
        long calls = 0;
        const test::ProcessResult clean = test::RunCountingIconvCalls(BRIDGEDRAW_EXE, {}, calls);
        ASSERT_EQ(clean.exitStatus, 0) << clean.err;
        ASSERT_GT(calls, 50) << "the fault library was not preloaded";

        std::set<std::string> allowed = inputs;
        allowed.insert({kDrawingFolder.string(), kWorkbookFolder.string()});
        for (long call = 1 + GetParam(); call <= calls; call += kShards) {
            SCOPED_TRACE("iconv call " + std::to_string(call) + " of " + std::to_string(calls));
            RemoveOutputs(dir, inputs);
            const test::ProcessResult run = test::RunWithIconvCallFailing(BRIDGEDRAW_EXE, {}, call);
            const std::set<std::string> top = EntryNames(dir);
            const std::set<std::string> drawings = EntryNames(dir / kDrawingFolder);
            const std::set<std::string> books = EntryNames(dir / kWorkbookFolder);
            EXPECT_TRUE(OnlyNamesOf(top, allowed)) << Listed(top);
            EXPECT_TRUE(OnlyNamesOf(drawings, {kArchDrawing})) << Listed(drawings);
            EXPECT_TRUE(OnlyNamesOf(books, {kWorkbook})) << Listed(books);
            const bool drawn = drawings.count(kArchDrawing) == 1;
            const bool booked = books.count(kWorkbook) == 1;
            if (drawn) {
                EXPECT_TRUE(test::ReadDxf(dir / kDrawingFolder / kArchDrawing).endsWithEof);
            }
            if (run.exitStatus == 0) {
                EXPECT_TRUE(drawn && booked) << run.out << run.err;
            } else {
                EXPECT_EQ(run.exitStatus, 1) << run.err;
                EXPECT_FALSE(run.out.empty() && run.err.empty());
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Shards, ConsoleProgramWithOneIconvCallFailing, ::testing::Range(0, kShards));

// The same for a routine called by a host through the shared library: a drawing under a Chinese
// name (拱, GBK B9 B0), or a message on the console instead.
TEST(RoutineWithOneIconvCallFailing, NamesOnlyItsOwnDrawing) {
    test::RunInTempDir([](const fs::path& dir) {
        WriteFile(kConfigurationFileName, test::FixtureConfigurationText());
        const std::set<std::string> inputs = EntryNames(dir);
        const std::vector<std::string> host = {
            "-B", "-c", "import ctypes, sys; ctypes.CDLL(sys.argv[1]).DrawTest1(b'\\xb9\\xb0.dxf')",
            BRIDGEDRAW_SHARED_LIB};
        const std::string drawing = u8"拱.dxf";
        long calls = 0;
        const test::ProcessResult clean = test::RunCountingIconvCalls(BRIDGEDRAW_PYTHON3, host, calls);
        ASSERT_EQ(clean.exitStatus, 0) << clean.err;
        ASSERT_EQ(EntryNames(dir / kDrawingFolder), std::set<std::string>{drawing});
        ASSERT_GT(calls, 3) << "the fault library was not preloaded";

        std::set<std::string> allowed = inputs;
        allowed.insert(kDrawingFolder.string());
        for (long call = 1; call <= calls; ++call) {
            SCOPED_TRACE("iconv call " + std::to_string(call) + " of " + std::to_string(calls));
            RemoveOutputs(dir, inputs);
            const test::ProcessResult run = test::RunWithIconvCallFailing(BRIDGEDRAW_PYTHON3, host, call);
            EXPECT_EQ(run.exitStatus, 0) << run.err;
            const std::set<std::string> top = EntryNames(dir);
            const std::set<std::string> drawings = EntryNames(dir / kDrawingFolder);
            EXPECT_TRUE(OnlyNamesOf(top, allowed)) << Listed(top);
            EXPECT_TRUE(OnlyNamesOf(drawings, {drawing})) << Listed(drawings);
            if (drawings.count(drawing) == 1) {
                EXPECT_TRUE(test::ReadDxf(dir / kDrawingFolder / drawing).endsWithEof);
            } else {
                EXPECT_FALSE(run.err.empty()) << run.out;
            }
        }
    });
}

}  // namespace
}  // namespace bridge
