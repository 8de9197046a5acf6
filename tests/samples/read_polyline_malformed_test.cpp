// Files that crashed, overran memory or hung the library's reader before ReadPolyLine checked
// what it hands to it, and the findings of the reader's fuzzer: each must now be a file that
// cannot be opened. And files that took the reading far too long: each must now be read in time.
#include "bridgedraw.h"
#include "samples/dxf_fixture.h"
#include "support/child_process.h"
#include "support/dxf_reader.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Every case runs under an alarm clock of this many seconds: a read that never ends, or one that
// takes minutes, fails it. The sanitizer build's large file takes several seconds on a machine
// without other work, and its clock runs slower still on a busy one.
#ifdef BRIDGEDRAW_SANITIZED
constexpr unsigned kAlarmSeconds = 60;
#else
constexpr unsigned kAlarmSeconds = 20;
#endif

// The longest a case may take when it is not a large file, in processor time: time the child
// spent computing, which other work on the machine does not stretch as it stretches the clock.
constexpr double kSeconds = 5.0;

// The longest the reading of a large file may take: a read that is linear in the file's size,
// several times slower in the sanitizer build, is well within it; one that is quadratic is not
// (200000 block records and as many inserts: 90 to 240 seconds in the normal build, against
// 1.6 now, and 9 in the sanitizer build).
#ifdef BRIDGEDRAW_SANITIZED
constexpr double kLargeFileSeconds = 30.0;
#else
constexpr double kLargeFileSeconds = 5.0;
#endif

struct Malformed {
    std::string name;
    std::function<void(const fs::path& file)> make;  // puts the thing to read at `file`
    // False: a file that cannot be opened. True: a file read, whose one polyline, magenta, is taken.
    bool read = false;
    double seconds = kSeconds;  // the longest the case may take
};

std::function<void(const fs::path&)> Text(const std::string& bytes) {
    return [bytes](const fs::path& file) { std::ofstream(file, std::ios::binary) << bytes; };
}

// The processor time, user and system, that the finished children of this process have taken.
double ChildProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Counts that overflow the size of the library's buffers, wrap to a buffer of 0 or 4 elements,
// or ask for gigabytes, for each object and group the library allocates for.
std::vector<Malformed> HugeCounts() {
    const std::pair<const char*, int> counted[] = {
        {"LWPOLYLINE", 90}, {"SPLINE", 72}, {"SPLINE", 73}, {"SPLINE", 74}, {"LEADER", 76}};
    const char* counts[] = {"536870912", "999999999", "1073741824", "1073741825", "99999999"};
    std::vector<Malformed> cases;
    for (const auto& [object, code] : counted) {
        for (const char* count : counts) {
            cases.push_back({std::string(object) + " " + std::to_string(code) + " = " + count,
                             Text("0\n"s + object + "\n" + std::to_string(code) + "\n" + count + "\n")});
        }
    }
    return cases;
}

// `count` empty block definitions and as many INSERTs of a block name that none of them has, before
// one magenta polyline.
std::function<void(const fs::path&)> ManyBlocksAndInserts(int count) {
    return [count](const fs::path& file) {
        std::string blocks;
        std::string entities;
        for (int i = 0; i < count; ++i) {
            blocks += "0\nBLOCK\n2\nB" + std::to_string(i) + "\n70\n0\n0\nENDBLK\n";
            entities += "0\nINSERT\n2\nNONE\n";
        }
        entities += test::LwPolyline("M", std::nullopt, {{0, 0}, {10, 0}, {10, 5}});
        Text(test::DxfText({{"M", "6"}}, blocks, entities))(file);
    };
}

std::vector<Malformed> Triggers() {
    std::vector<Malformed> cases = {
        {"999 comment that is exactly dxflib", Text("999\ndxflib\n")},
        // The first buffer is freed, the second allocation fails: freed twice on the way out.
        {"a huge count after a polyline with vertices",
         Text("0\nLWPOLYLINE\n90\n1\n10\n1\n20\n1\n0\nLWPOLYLINE\n90\n999999999\n")},
        {"object started by group 9", Text("9\nLWPOLYLINE\n90\n999999999\n")},
        {"code line of a NUL byte keeps the previous code", Text("0\nLWPOLYLINE\n90\n5\n\0\n999999999\n"s)},
        {"value line of a NUL byte keeps the previous value", Text("0\nLWPOLYLINE\n999\n999999999\n90\n\0\n"s)},
        {"code without value at the end keeps the previous value",
         Text("0\nLWPOLYLINE\n90\n1\n10\n999999999\n90\n")},
        {"code 4294967386 cut to an int is 90", Text("0\nLWPOLYLINE\n4294967386\n999999999\n")},
        {"NUL byte inside a code line", Text("0\nLWPOLYLINE\n90\0x\n999999999\n"s)},
        // Read in pieces of 1023 bytes: the first is a code 999, the second its value, the third a
        // code 90, the fourth its value. (A value line that long is given to the reader cut.)
        {"code line longer than 1023 bytes",
         Text("0\nLWPOLYLINE\n999" + std::string(1020, ' ') + std::string(1023, 'x') + std::string(1021, ' ') + "90" +
              "999999999\n")},
        // Read in pieces: the first is the count 1, the second a code 90, the third its value.
        {"count line longer than 1023 bytes",
         Text("0\nLWPOLYLINE\n90\n1" + std::string(1022 + 1021, ' ') + "90" + "999999999\n")},
        {"polyline without count after another",
         Text("0\nLWPOLYLINE\n90\n2\n10\n1\n20\n1\n10\n2\n20\n2\n0\nLWPOLYLINE\n10\n5\n20\n5\n0\nEOF\n")},
        // Each polyline without a count gets the first one's 100000 vertices again: 10^10 in all.
        {"polylines without count after one with a large count", [](const fs::path& file) {
             std::string text = "0\nLWPOLYLINE\n90\n100000\n";
             for (int i = 0; i < 100000; ++i) text += "0\nLWPOLYLINE\n";
             Text(text)(file);
         }},
        {"device that never ends", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
        {"FIFO without a writer", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        // Found by the fuzzer: the library packs a version stamp's numbers into an int by shifts
        // that overflow.
        {"fuzzer: version stamp 312.1.2.0", Text("999\ndxflib 312.1.2.0\n")},
        {"fuzzer: version stamp with negative numbers", Text("999\ndxflib -1.-1.0\n")},
        {"fuzzer: version stamp 3.122017.2", Text("999\ndxflib 3.122017.2\n")},
        // Found by comparing the library's two readers: a blank real is read as whatever the
        // reader's memory held, so the vertex lay somewhere else at every reading.
        {"fuzzer: blank vertex coordinate",
         Text(test::DxfText({{"M", "6"}}, "", "0\nLWPOLYLINE\n8\nM\n90\n1\n70\n0\n10\n\n20\n5\n"))},
        // Each insert was looked for through every block record: some minutes.
        {"200000 empty blocks and 200000 inserts of an unknown name", ManyBlocksAndInserts(200000), true,
         kLargeFileSeconds},
    };
    for (Malformed& huge : HugeCounts()) cases.push_back(std::move(huge));
    return cases;
}

TEST(ReadPolyLine, AMalformedFileIsAFileThatCannotBeOpenedAnOutsizedOneIsReadInTimeAndTheDrawingIsStillWritten) {
    for (const Malformed& c : Triggers()) {
        test::RunInTempDir([&](const fs::path& dir) {
            test::InstallFixtureConfiguration();
            c.make(dir / "in.dxf");
            const double start = ChildProcessorSeconds();
            // In a child with an alarm clock: a crash, a sanitizer's report or a read that never
            // ends fails this case alone.
            const test::ChildOutput child = test::RunInChild([] {
                alarm(kAlarmSeconds);
                ReadPolyLine("in.dxf");
            });
            const double seconds = ChildProcessorSeconds() - start;
            ASSERT_TRUE(child.exitedCleanly) << c.name << "\n" << child.err;
            EXPECT_LT(seconds, c.seconds) << c.name;
            const test::DxfFile drawing = test::ReadDxf(dir / "Drawing" / "Polyline.dxf");
            EXPECT_TRUE(drawing.endsWithEof) << c.name;
            if (c.read) {
                EXPECT_EQ(child.err, "") << c.name;
                EXPECT_NE(child.out.find("The polyline 1 is: ,the color is: 6\n"), std::string::npos) << c.name;
                EXPECT_EQ(child.out.find("The polyline 2"), std::string::npos) << c.name;
                EXPECT_EQ(drawing.Entities("LWPOLYLINE").size(), 1u) << c.name;
                return;
            }
            EXPECT_EQ(child.err.rfind("in.dxf could not be opened.\n", 0), 0u) << c.name << "\n" << child.err;
            EXPECT_EQ(child.out.find("The polyline"), std::string::npos) << c.name << "\n" << child.out;
            EXPECT_TRUE(drawing.Entities().empty()) << c.name;
        });
    }
}

}  // namespace
}  // namespace bridge
