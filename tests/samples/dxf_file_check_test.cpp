#include "samples/dxf_file_check.h"

#include "drawings/arch/draw_arch_axis.h"
#include "drawings/slab/draw_slab_bridge.h"
#include "drawings/steelbox/draw_steel_box.h"
#include "samples/draw_test.h"
#include "samples/draw_test1.h"
#include "samples/dxf_fixture.h"
#include "samples/dxf_reading.h"
#include "samples/read_polyline.h"
#include "support/capture_stream.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"

#include <dl_dxf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <locale>
#include <random>
#include <sstream>
#include <string>

namespace bridge {
namespace {

using namespace std::string_literals;

std::string Repeated(char c, size_t count) { return std::string(count, c); }

// Refused files each beside an accepted one that differs only where the fault is.
struct NearMiss {
    const char* name;
    std::string refused;
    std::string accepted;
};

TEST(ReadablePart, RefusesWhatTheLibrarysReaderCannotTakeAndAcceptsTheFileNextToIt) {
    const NearMiss cases[] = {
        {"NUL byte inside a value", "999\na\0b\n"s, "999\nab\n"},
        {"code line of 1023 bytes before its line feed", Repeated(' ', 1020) + "999\nx\n",
         Repeated(' ', 1019) + "999\nx\n"},
        {"code line of 1022 bytes, CR and LF", Repeated(' ', 1019) + "999\r\nx\n",
         Repeated(' ', 1018) + "999\r\nx\n"},
        // A count is never cut, whatever it would read as.
        {"vertex count line of 1023 bytes before its line feed", "0\nLWPOLYLINE\n90\n1" + Repeated(' ', 1022) + "\n",
         "0\nLWPOLYLINE\n90\n1" + Repeated(' ', 1021) + "\n"},
        {"last count line of 1024 bytes without line feed", "0\nSPLINE\n73\n0" + Repeated(' ', 1023),
         "0\nSPLINE\n73\n0" + Repeated(' ', 1022)},
        {"leader count line of 1022 bytes, CR and LF", "0\nLEADER\n76\n0" + Repeated(' ', 1021) + "\r\n",
         "0\nLEADER\n76\n0" + Repeated(' ', 1020) + "\r\n"},
        {"code without value at the end", "0\nSECTION\n2\n", "0\nSECTION\n2\nENTITIES\n"},
        {"odd line before EOF", "0\nSECTION\n2\n0\nEOF\n", "0\nSECTION\n0\nEOF\n"},
        {"code below -5", "-6\nx\n", "-5\nx\n"},
        {"code above 1071", "1072\nx\n", "1071\nx\n"},
        {"code cut to an int as 90", "0\nLINE\n4294967386\n1\n", "0\nLINE\n90\n1\n"},
        {"code that is no decimal integer", "0\nLINE\n1 0\n1\n", "0\nLINE\n \t10\t \r\n1\n"},
        {"code with junk after it", "0\nLINE\n10x\n1\n", "0\nLINE\n+10\n1\n"},
        {"blank code line", "0\nLINE\n\n1\n", "0\nLINE\n0\n\n"},
        {"negative vertex count", "0\nLWPOLYLINE\n90\n-1\n", "0\nLWPOLYLINE\n90\nnone\n"},
        // Two groups: a count of 2 is as many as the file holds.
        {"vertex count above the groups", "0\nLWPOLYLINE\n90\n3\n", "0\nLWPOLYLINE\n90\n2\n"},
        {"counts together above the groups", "0\nSPLINE\n72\n3\n73\n3\n40\n0\n",
         "0\nSPLINE\n72\n2\n73\n2\n40\n0\n"},
        {"knot count", "0\nSPLINE\n72\n999999999\n", "0\nSPLINE\n72\n0\n"},
        {"fit point count", "0\nSPLINE\n74\n536870912\n", "0\nSPLINE\n74\n1\n"},
        {"leader vertex count", "0\nLEADER\n76\n1073741824\n", "0\nLEADER\n76\n1\n"},
        {"count of an object started by group 9", "9\nLWPOLYLINE\n90\n5\n", "9\nLINE\n90\n5\n"},
        {"vertex ahead of the count", "0\nLWPOLYLINE\n10\n1\n90\n1\n", "0\nLWPOLYLINE\n90\n1\n10\n1\n"},
        {"vertex of a polyline without count after another",
         "0\nLWPOLYLINE\n90\n1\n10\n1\n0\nLWPOLYLINE\n10\n2\n20\n2\n",
         "0\nLWPOLYLINE\n90\n1\n10\n1\n0\nLWPOLYLINE\n90\n1\n10\n2\n"},
        {"polyline without count after one with vertices", "0\nLWPOLYLINE\n90\n1\n10\n1\n0\nLWPOLYLINE\n8\nA\n",
         "0\nLWPOLYLINE\n90\n1\n10\n1\n0\nLWPOLYLINE\n90\n0\n"},
        {"polyline without count at the end of the file", "0\nLWPOLYLINE\n90\n1\n10\n1\n0\nLWPOLYLINE\n",
         "0\nLWPOLYLINE\n90\n0\n0\nLWPOLYLINE\n"},
        {"spline without a knot count after one with knots",
         "0\nSPLINE\n72\n1\n73\n0\n74\n0\n40\n0\n0\nSPLINE\n73\n0\n74\n0\n0\nEOF\n",
         "0\nSPLINE\n72\n1\n73\n0\n74\n0\n40\n0\n0\nSPLINE\n72\n0\n73\n0\n74\n0\n0\nEOF\n"},
        {"leader without count after one with vertices", "0\nLEADER\n76\n1\n10\n0\n0\nLEADER\n8\nA\n",
         "0\nLEADER\n8\nA\n0\nLEADER\n76\n1\n10\n0\n"},
        {"version stamp with nothing after dxflib", "999\ndxflib\n", "999\ndxflib 1\n"},
        {"version stamp with nothing after dxflib, CR LF", "999\r\ndxflib\r\n", "999\r\ndxflib \r\n"},
        {"version stamp whose first number is no byte below 128", "999\ndxflib 128.0.0.0\n",
         "999\ndxflib 127.255.255.255\n"},
        {"version stamp whose second number is no byte", "999\ndxflib 1.256.0\n", "999\ndxflib 1.255.0\n"},
        {"version stamp with a negative number", "999\ndxflib 3.-1.2.0\n", "999\ndxflib 3.12.2.0\n"},
        {"version stamp with a huge last number", "999\ndxflib 3.1.2.99999999999\n",
         "999\ndxflib 3.1\n"},
        // A real that is blank is read as whatever the reader's memory held; a text may be blank.
        {"blank coordinate", "0\nLINE\n10\n\n", "0\nLINE\n1\n\n"},
        {"coordinate of white space alone, CR LF", "0\r\nCIRCLE\r\n20\r\n \t\v\f\r\n",
         "0\r\nCIRCLE\r\n20\r\n \t\v\f0\r\n"},
        {"blank coordinate once cut", "0\nLINE\n30\n" + Repeated(' ', 1100) + "5\n",
         "0\nLINE\n30\n" + Repeated(' ', 1021) + "5\n"},
        {"blank real of code 59", "59\n\n", "60\n\n"},
        {"blank real of code 110", "110\n\n", "109\n\n"},
        {"blank real of code 149", "149\n \n", "150\n \n"},
        {"blank real of code 210", "210\n\n", "209\n\n"},
        {"blank real of code 239", "239\n\n", "240\n\n"},
        {"blank extended-data real of code 1010", "1010\n\n", "1009\n\n"},
        {"blank extended-data real of code 1059", "1059\n\n", "1060\n\n"},
    };
    for (const NearMiss& c : cases) {
        EXPECT_FALSE(ReadablePart(c.refused)) << c.name;
        const auto part = ReadablePart(c.accepted);
        ASSERT_TRUE(part) << c.name;
        EXPECT_EQ(*part, c.accepted) << c.name;
    }
}

TEST(ReadablePart, EndsAtTheLineEndOfTheFirstEofGroup) {
    const struct {
        const char* name;
        std::string file;
        std::string part;
    } cases[] = {
        {"what follows is not read, faults and all",
         "0\nEOF\n0\nLWPOLYLINE\n90\n999999999\n999\ndxflib\n\0odd\n"s, "0\nEOF\n"},
        {"blank line after EOF", "0\nSECTION\n0\nEOF\n\n", "0\nSECTION\n0\nEOF\n"},
        {"CR LF", "0\r\nEOF\r\n\r\n", "0\r\nEOF\r\n"},
        {"no line end after EOF", "0\nEOF", "0\nEOF"},
        {"EOF as the value of another group", "2\nEOF\n0\nEOF\n", "2\nEOF\n0\nEOF\n"},
        {"no EOF group", "0\nSECTION\n", "0\nSECTION\n"},
        {"empty file", "", ""},
    };
    for (const auto& c : cases) {
        const auto part = ReadablePart(c.file);
        ASSERT_TRUE(part) << c.name;
        EXPECT_EQ(*part, c.part) << c.name;
    }
}

TEST(ReadablePart, CutsAValueLineTooLongForTheReaderToItsFirst1022BytesAndJudgesTheValueSoCut) {
    const struct {
        const char* name;
        std::string file;
        std::string part;
    } cases[] = {
        {"value line of 1023 bytes before its line feed", "999\n" + Repeated('x', 1023) + "\n0\nEOF\n",
         "999\n" + Repeated('x', 1022) + "\n0\nEOF\n"},
        {"text of 1100 bytes", "0\nTEXT\n1\n" + Repeated('t', 1100) + "\n0\nEOF\n",
         "0\nTEXT\n1\n" + Repeated('t', 1022) + "\n0\nEOF\n"},
        {"CR LF: 1022 bytes and the CR", "999\r\n" + Repeated('x', 1022) + "\r\n0\r\nEOF\r\n",
         "999\r\n" + Repeated('x', 1022) + "\n0\r\nEOF\r\n"},
        // The reader drops the CRs that end the bytes it is given, as at the end of any line.
        {"CRs at the cut", "999\n" + Repeated('x', 1020) + "\r\r\ryy\n", "999\n" + Repeated('x', 1020) + "\r\r\n"},
        {"last line without line feed", "999\n" + Repeated('x', 1024), "999\n" + Repeated('x', 1022)},
        {"several values, spaces kept", "1\n  " + Repeated('a', 1100) + "\n0\nXRECORD\n3\n" + Repeated('b', 2006) + "\n",
         "1\n  " + Repeated('a', 1020) + "\n0\nXRECORD\n3\n" + Repeated('b', 1022) + "\n"},
        {"group 90 of an object that counts nothing", "0\nLINE\n90\n1" + Repeated(' ', 1100) + "\n",
         "0\nLINE\n90\n1" + Repeated(' ', 1021) + "\n"},
        // Cut, the object's name is no longer LWPOLYLINE, so its group 90 is no count.
        {"object name", "0\nLWPOLYLINE" + Repeated(' ', 1100) + "\n90\n1" + Repeated(' ', 1100) + "\n",
         "0\nLWPOLYLINE" + Repeated(' ', 1012) + "\n90\n1" + Repeated(' ', 1021) + "\n"},
        {"EOF once cut", "0\nEOF" + Repeated('\r', 1100) + "\n0\nLWPOLYLINE\n90\n999999999\n",
         "0\nEOF" + Repeated('\r', 1019) + "\n"},
        // Whole, its last number would be 300, no byte; cut, it is 0.
        {"version stamp", "999\ndxflib 1.2." + Repeated('0', 1011) + "300\n",
         "999\ndxflib 1.2." + Repeated('0', 1011) + "\n"},
    };
    for (const auto& c : cases) {
        const auto part = ReadablePart(c.file);
        ASSERT_TRUE(part) << c.name;
        EXPECT_EQ(*part, c.part) << c.name;
        // What the reader is given holds only lines that it takes whole.
        const auto again = ReadablePart(*part);
        ASSERT_TRUE(again) << c.name;
        EXPECT_EQ(*again, *part) << c.name;
    }

    const struct {
        const char* name;
        std::string file;
    } refused[] = {
        {"999 comment that is exactly dxflib once cut", "999\ndxflib" + Repeated('\r', 1100) + "\n"},
        {"NUL byte in what a cut leaves out", "999\n" + Repeated('x', 1030) + "\0\n"s},
        {"code line", "0\nLINE\n" + Repeated(' ', 1100) + "10\n1\n"},
        // Cut, it would read as the count 1, and the file as well-formed; the reader given the whole
        // line takes the count 1, then a code 90 and its value 5.
        {"count line", "0\nLWPOLYLINE\n90\n1" + Repeated(' ', 1022 + 1021) + "90" + "5\n0\nEOF\n"},
    };
    for (const auto& c : refused) EXPECT_FALSE(ReadablePart(c.file)) << c.name;
}

// The file's bytes are checked as they are read, in pieces of whatever size the reads give; asked
// to, the check writes the reals as WithRealsReadableUnderAnyLocale writes them.
TEST(ReadableCheck, GivesWhatReadablePartGivesForTheFileInPiecesOfAnySize) {
    const std::string files[] = {
        "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n2\n10\n1\n20\n2\n10\n3\n20\n4\n0\nENDSEC\n0\nEOF\nafter",
        "0\r\nEOF" + Repeated('\r', 1100) + "\r\n0\nLWPOLYLINE\n",
        "999\n" + Repeated('x', 3000) + "\n1\n" + Repeated('y', 1023),  // cut, then taken whole at the end
        "999\n" + Repeated('x', 1023) + "\n999\n" + Repeated('x', 1022) + "\r\n0\nEOF\n",
        "0\nLWPOLYLINE\n90\n" + Repeated(' ', 1022) + "1\n",  // refused: a count too long
        "0\nLINE\n" + Repeated(' ', 1020) + "10\n1\n",       // refused: a code line too long
        "0\nSPLINE\n73\n0" + Repeated(' ', 1022),          // a count taken whole at the end
        "999\n" + Repeated('x', 2000) + "\0\n0\nEOF\n"s,     // refused: a NUL byte in what is cut
        "0\nLINE\n10\n\n",                                   // refused: a blank coordinate
        "0\nSECTION\n2\n",                                  // refused: a code without value
        "",
        "0\r\nLINE\r\n 10\r\n10.50\r\n 20\r\n1,5\r\n 62\r\n1\r\n0\nEOF\n",  // reals, CR LF
        "0\nLINE\n10\n1." + Repeated('5', 1100) + "\n20\n-0.0\n0\nEOF\n",      // a real cut
    };
    for (const std::string& file : files) {
        const std::optional<std::string> whole = ReadablePart(file);
        const std::optional<std::string> rewritten =
            whole ? std::optional<std::string>(WithRealsReadableUnderAnyLocale(*whole)) : std::nullopt;
        for (const size_t piece : {size_t{1}, size_t{2}, size_t{7}, size_t{1022}, size_t{1023}, size_t{1024}}) {
            ReadableCheck check;
            ReadableCheck rewriting(CheckedReals::kReadableUnderAnyLocale);
            for (size_t at = 0; at < file.size(); at += piece) {
                const std::string_view bytes = std::string_view(file).substr(at, piece);
                const bool more = check.Take(bytes);
                if (!rewriting.Take(bytes) || !more) break;
            }
            EXPECT_EQ(check.Finish(), whole) << file.substr(0, 40) << " in pieces of " << piece;
            EXPECT_EQ(rewriting.Finish(), rewritten) << file.substr(0, 40) << " in pieces of " << piece;
        }
    }
    ASSERT_TRUE(ReadablePart(files[11]));
    EXPECT_EQ(WithRealsReadableUnderAnyLocale(*ReadablePart(files[11])),
              "0\r\nLINE\r\n 10\r\n105e-1\r\n 20\r\n15e-1\r\n 62\r\n1\r\n0\nEOF\n");
    ASSERT_TRUE(ReadablePart(files[0]));
    EXPECT_EQ(*ReadablePart(files[0]), files[0].substr(0, files[0].size() - 5));
    EXPECT_FALSE(ReadablePart(files[4]));
}

// What a reading collected, as text: every record with its entities and resolved colours.
std::string Collected(const std::vector<BlockEntities>& blocks) {
    std::ostringstream text;
    for (const BlockEntities& block : blocks) {
        text << block.name << " inserted " << block.inserted << " at " << block.insertionX << ","
             << block.insertionY << " lines " << block.lines.size() << " circles " << block.circles.size()
             << " arcs " << block.arcs.size() << " texts " << block.texts.size() << " layers "
             << block.layers.size() << "\n";
        for (const BlockPolyline& polyline : block.polylines) {
            text << "  polyline colour " << polyline.attributes.getColor() << " closed " << polyline.closed;
            for (const DL_VertexData& v : polyline.vertices) text << " (" << v.x << "," << v.y << "," << v.bulge << ")";
            text << "\n";
        }
        for (const BlockText& entry : block.texts) text << "  text " << entry.text.Text() << "\n";
    }
    return text.str();
}

std::optional<std::string> CollectedFrom(const std::string& file) {
    test::CaptureStream err(std::cerr);  // the library's note on a stamp that is no version
    DL_Dxf reader;
    DL_CreationClass creation(reader);
    if (!ReadDxfBytes(file, reader, creation)) return std::nullopt;
    return Collected(creation.Blocks());
}

// Every second line, from the first, is a code line.
std::string WithCodeLines(const std::string& file, const std::string& before, const std::string& after) {
    std::istringstream lines(file);
    std::string result;
    bool code = true;
    for (std::string line; std::getline(lines, line); code = !code) {
        result += code ? before + line + after + "\n" : line + "\n";
    }
    return result;
}

TEST(ReadDxfBytes, WellFormedVariantsOfAFileReadAsTheFileItself) {
    const std::string block = test::DxfGroups({{0, "BLOCK"}, {8, "A"}, {2, "B1"}, {70, "0"}}) +
                              test::DxfGroups({{0, "LINE"}, {8, "A"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}}) +
                              test::DxfGroups({{0, "ENDBLK"}});
    const std::string entities =
        test::DxfGroups({{0, "INSERT"}, {8, "A"}, {2, "B1"}, {10, "5"}, {20, "6"}}) +
        test::LwPolyline("A", 1, {{1, 1}, {2, 2}}) + test::LwPolyline("M", std::nullopt, {{0, 0, 0.5}, {10, 0}, {10, 5}}, 1) +
        test::DxfGroups({{0, "TEXT"}, {8, "M"}, {10, "1"}, {20, "2"}, {40, "3"}, {1, "label"}});
    const std::string plain = test::DxfText({{"A", "3"}, {"M", "6"}}, block, entities);
    const std::optional<std::string> expected = CollectedFrom(plain);
    ASSERT_TRUE(expected);
    ASSERT_NE(expected->find("polyline colour 6 closed 1 (0,0,0.5) (10,0,0) (10,5,0)"), std::string::npos)
        << *expected;

    std::string crlf;
    for (const char c : plain) crlf += c == '\n' ? "\r\n" : std::string(1, c);
    const struct {
        const char* name;
        std::string file;
    } variants[] = {
        {"CR LF line ends", crlf},
        {"spaces and tabs around the codes", WithCodeLines(plain, "  \t", " \t")},
        {"faults after EOF", plain + "0\nLWPOLYLINE\n90\n999999999\n0\nLWPOLYLINE\n10\n7\n"},
        {"no line end after EOF", plain.substr(0, plain.size() - 1)},
        {"version stamps and the longest comment the reader takes whole",
         "999\ndxflib 3.12.2.0\n999\ndxflib 1\n999\n" + Repeated('c', 1022) + "\n" + plain},
    };
    for (const auto& v : variants) {
        const std::optional<std::string> collected = CollectedFrom(v.file);
        ASSERT_TRUE(collected) << v.name;
        EXPECT_EQ(*collected, *expected) << v.name;
    }
}

TEST(ReadDxfBytes, AValueTooLongForTheReaderIsReadCutAndTheRestOfTheFileAsBefore) {
    const auto file = [](const std::string& text) {
        return test::DxfText({{"M", "6"}}, "",
                             test::DxfGroups({{0, "TEXT"}, {8, "M"}, {10, "1"}, {20, "2"}, {1, text}}) +
                                 test::LwPolyline("M", std::nullopt, {{0, 0}, {10, 0}, {10, 5}}));
    };
    const std::string text = Repeated('t', 1090) + "0123456789";
    const std::optional<std::string> collected = CollectedFrom(file(text));
    ASSERT_TRUE(collected);
    EXPECT_EQ(*collected, *CollectedFrom(file(text.substr(0, 1022))));
    EXPECT_NE(collected->find("  polyline colour 6 closed 0 (0,0,0) (10,0,0) (10,5,0)\n  text " +
                              Repeated('t', 1022) + "\n"),
              std::string::npos)
        << *collected;
}

TEST(ReadablePart, TakesEveryDrawingOfTheSystemWhole) {
    test::RunInTempDir([](const std::filesystem::path& dir) {
        test::InstallFixtureConfiguration();
        std::filesystem::copy_file(std::filesystem::path(BRIDGEDRAW_SOURCE_DIR) / "example" / u8"基本数据.tcl",
                                   dir / u8"基本数据.tcl");
        {
            test::CaptureStream out(std::cout);
            test::CaptureStream err(std::cerr);
            RunArchAxisDrawing("arch.dxf");
            RunSlabBridgeDrawing("slab.dxf");
            RunSteelBoxDrawing("steelbox.dxf");
            RunDrawTest("sample.dxf");
            RunDrawTest1("report.dxf");
            RunReadPolyLine("Drawing/sample.dxf");  // writes Polyline.dxf
        }
        size_t drawings = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "Drawing")) {
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            const auto part = ReadablePart(bytes);
            ASSERT_TRUE(part) << entry.path();
            EXPECT_EQ(part->size(), bytes.size()) << entry.path();
            ++drawings;
        }
        EXPECT_EQ(drawings, 6u);
    });
}


// A decimal comma, and a point that groups thousands: under it a stream reads "10.5" as 105.
struct CommaAndPointGroups : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Points and commas as English writes them: the reader turns every comma into a point anyway.
struct PointAndCommaGroups : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(WithRealsReadableUnderAnyLocale, OnlyLocalesThatMisreadARealNeedIt) {
    EXPECT_FALSE(ReaderMisreadsRealsUnder(std::locale::classic()));
    EXPECT_FALSE(ReaderMisreadsRealsUnder(std::locale(std::locale::classic(), new PointAndCommaGroups)));
    EXPECT_TRUE(ReaderMisreadsRealsUnder(std::locale(std::locale::classic(), new CommaAndPointGroups)));
}

struct RealValueCase {
    const char* value;      // a real's value line as the file holds it
    const char* rewritten;  // the same number as digits and a power of ten
};

// Each real becomes the number that the reader takes from it in the classic locale, the point
// moved into the exponent (worked by hand): a plain decimal number keeps its digits without the
// zeros around them, any other value becomes the shortest digits that give the reader's number
// back; the code lines, the values of other groups and the line ends stay.
TEST(WithRealsReadableUnderAnyLocale, WritesEachRealAsTheNumberTheReaderTakesFromIt) {
    const RealValueCase cases[] = {
        {"10.5", "105e-1"},      {"0.25", "25e-2"},  {"1234.5678", "12345678e-4"},
        {"-2.75", "-275e-2"},    {"100", "1e2"},     {"0.1", "1e-1"},
        {"-0.0", "-0"},          {"1,5", "15e-1"},   {"  12abc", "12"},
        {"abc", "0"},            {"1e999", "17976931348623157e292"},
        {"+1.50", "15e-1"},      {".5", "5e-1"},     {"5.", "5"},
        {" 007.2500\t", "725e-2"}, {"0.000", "0"},   {"-1.5E+3", "-15e2"},
        {"12e-3", "12e-3"},      {"1e", "0"},        {"1.5e+", "0"},
        {"0.10000000000000000555", "10000000000000000555e-20"},
    };
    for (const RealValueCase& c : cases) {
        const std::string file = std::string("  0\r\nLINE\r\n  8\r\n10.5\r\n 10\r\n") + c.value +
                                 "\r\n 62\r\n1\r\n  1\r\n0.5\r\n";
        const std::string expected = std::string("  0\r\nLINE\r\n  8\r\n10.5\r\n 10\r\n") + c.rewritten +
                                     "\r\n 62\r\n1\r\n  1\r\n0.5\r\n";
        EXPECT_EQ(WithRealsReadableUnderAnyLocale(file), expected) << c.value;
    }
}

// The vertices of the first polyline of the last block that the library's reader takes from
// `bytes`, under the global locale of the moment.
std::vector<DL_VertexData> ReadVertices(const std::string& bytes) {
    DL_Dxf reader;
    DL_CreationClass creation(reader);
    std::istringstream stream(bytes);
    reader.in(stream, &creation);
    return creation.Blocks().back().polylines.at(0).vertices;
}

// Given the rewritten bytes, the library's reader takes the same numbers under a decimal-comma
// global locale as it takes from the file itself in the classic one.
TEST(WithRealsReadableUnderAnyLocale, TheReaderTakesTheSameNumbersUnderADecimalComma) {
    const std::string file = test::DxfText({{"M", "6"}}, "",
                                     test::LwPolyline("M", std::nullopt, {{10.5, 0.25, 0.125}, {1234.5, -2.75}, {1e-7, 3e12}}));
    const std::vector<DL_VertexData> classic = ReadVertices(file);
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaAndPointGroups));
    const std::vector<DL_VertexData> rewritten = ReadVertices(WithRealsReadableUnderAnyLocale(file));
    const std::vector<DL_VertexData> asTheyStand = ReadVertices(file);
    std::locale::global(previous);
    ASSERT_EQ(classic.size(), 3u);
    ASSERT_EQ(rewritten.size(), 3u);
    for (std::size_t i = 0; i < classic.size(); ++i) {
        EXPECT_EQ(rewritten[i].x, classic[i].x) << i;
        EXPECT_EQ(rewritten[i].y, classic[i].y) << i;
        EXPECT_EQ(rewritten[i].bulge, classic[i].bulge) << i;
    }
    EXPECT_NE(asTheyStand.at(0).x, 10.5);  // the fault that the rewriting mends
}

// An LWPOLYLINE on layer "M" whose vertices' x and y values are the texts as they stand.
std::string PolylineOfTexts(const std::vector<std::string>& texts) {
    test::GroupList groups = {{0, "LWPOLYLINE"}, {8, "M"}, {90, std::to_string(texts.size())}, {70, "0"}};
    for (const std::string& text : texts) {
        groups.push_back({10, text});
        groups.push_back({20, text});
    }
    return test::DxfText({{"M", "6"}}, "", test::DxfGroups(groups));
}

// The texts of numbers as files hold them: plain decimals in the forms writers use, with signs,
// zeros and blanks around them, at the ends of the range of doubles and past them, and values
// that are not plain decimals; and random doubles of every magnitude in several formats.
std::vector<std::string> RealTexts() {
    std::vector<std::string> texts = {
        "0",     "-0",      "+0.0",   "1",      "-1",     "10.5",   "5.",     ".5",     "-.5",   "007.2500",
        " 3.25", "3.25\t", "1e307",  "9.9e307", "1e308", "1.7976931348623157e308", "1e-307", "2.3e-308",
        "4.9e-324", "1e-400", "1e400", "1.5e+05", "1.5E-05", "123456789012345678901234567890",
        "0.1000000000000000055511151231257827021181583404541015625", "1,5", "12abc", "1e", "1e+", "abc",
        "0x10",  "--1",     "1.2.3",  "1e5.5",  "nan",    "inf",    "8599.0877193460894", "0.30000000000000004",
    };
    std::mt19937_64 random(20240531);
    const char* const formats[] = {"%.17g", "%.16f", "%.6f", "%g", "%.3E", "%+.10e"};
    for (int i = 0; i < 3000; ++i) {
        const double magnitude = std::ldexp(1.0 + static_cast<double>(random() % 1000000) / 1e6,
                                            static_cast<int>(random() % 200) - 100);
        const double number = random() % 2 == 0 ? magnitude : -magnitude;
        char text[400];
        std::snprintf(text, sizeof text, formats[i % 6], number);
        texts.push_back(text);
    }
    return texts;
}

bool SameDouble(double a, double b) {
    std::uint64_t bitsA = 0;
    std::uint64_t bitsB = 0;
    std::memcpy(&bitsA, &a, sizeof a);
    std::memcpy(&bitsB, &b, sizeof b);
    return bitsA == bitsB;
}

// Whatever form a real has, the library's reader takes the same double from the rewritten bytes
// under a decimal comma as from the file itself in the classic locale, to the bit.
TEST(WithRealsReadableUnderAnyLocale, TheReaderTakesTheSameDoubleFromEveryFormOfARealUnderADecimalComma) {
    const std::vector<std::string> texts = RealTexts();
    const std::string file = PolylineOfTexts(texts);
    const std::vector<DL_VertexData> classic = ReadVertices(file);
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaAndPointGroups));
    const std::vector<DL_VertexData> rewritten = ReadVertices(WithRealsReadableUnderAnyLocale(file));
    std::locale::global(previous);
    ASSERT_EQ(classic.size(), texts.size());
    ASSERT_EQ(rewritten.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(SameDouble(rewritten[i].x, classic[i].x)) << texts[i] << ": " << rewritten[i].x << " against "
                                                             << classic[i].x;
    }
}

}  // namespace
}  // namespace bridge
