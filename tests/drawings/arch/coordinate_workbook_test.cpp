#include "drawings/arch/coordinate_workbook.h"

#include "support/child_process.h"
#include "support/dxf_reader.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"
#include "support/workbook_dump.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace bridge {
namespace {

// The coordinate texts of the L 6000 / f 1200 / m 2.24 / d 120 arch at a 500 cm step.
const TextTable kTable = {
    {"截面号", "0", "1", "2", "3", "4", "5", "6"},
    {"X(cm)", "3000.0", "2500.0", "2000.0", "1500.0", "1000.0", "500.0", "0.0"},
    {"Y(cm)", "1200.0", "791.3", "485.3", "264.0", "114.5", "28.2", "0.0"},
    {"φ(度)", "43.1", "35.3", "27.6", "20.2", "13.1", "6.5", "0.0"},
    {"Yt(cm)", "1117.9", "717.8", "417.6", "200.1", "52.9", "-32.2", "-60.0"},
    {"Yb(cm)", "1282.1", "864.9", "553.0", "327.9", "176.2", "88.6", "60.0"},
};

const std::filesystem::path kWorkbook = std::filesystem::path("Doc") / u8"拱轴线坐标表.xlsx";

// Runs the writer with standard output captured (GBK, as the system writes it).
std::string WriteCapturingOutput(const TextTable& table) {
    std::ostringstream captured;
    std::streambuf* previous = std::cout.rdbuf(captured.rdbuf());
    WriteCoordinateWorkbook(table);
    std::cout.rdbuf(previous);
    return captured.str();
}

TEST(CoordinateWorkbook, SheetHoldsTheTableRowByColumn) {
    test::RunInTempDir([](const std::filesystem::path& dir) {
        EXPECT_EQ(WriteCapturingOutput(kTable), "");
        const test::WorkbookDump dump = test::ReadWorkbook(dir / kWorkbook);
        ASSERT_EQ(dump.error, "");
        EXPECT_EQ(dump.sheets, std::vector<std::string>{u8"拱轴线数据"});
        EXPECT_EQ(dump.rowHeights, (std::map<int, double>{
                                       {1, 20.0}, {2, 16.0}, {3, 16.0}, {4, 16.0}, {5, 16.0}, {6, 16.0}}));
        // Six rows of eight cells: the header and seven values.
        EXPECT_EQ(dump.cells.size(), 48u);

        const char* headers[] = {u8"截面号", u8"X(cm)", u8"Y(cm)", u8"φ(度)", u8"Yt(cm)", u8"Yb(cm)"};
        for (int row = 0; row < 6; ++row) {
            const test::WorkbookCell& cell = dump.cells.at("A" + std::to_string(row + 1));
            EXPECT_FALSE(cell.number);
            EXPECT_EQ(cell.text, headers[row]);
        }
        const struct {
            const char* cell;
            double value;
        } numbers[] = {{"B1", 0}, {"H1", 6}, {"B2", 3000}, {"H2", 0}, {"C3", 791.3},
                       {"B4", 43.1}, {"G5", -32.2}, {"E6", 327.9}, {"H6", 60}};
        for (const auto& n : numbers) {
            const test::WorkbookCell& cell = dump.cells.at(n.cell);
            EXPECT_TRUE(cell.number) << n.cell;
            EXPECT_EQ(cell.value, n.value) << n.cell;
        }
        for (const auto& [coordinate, cell] : dump.cells) {
            const bool numberRow = coordinate.substr(1) == "1";
            EXPECT_EQ(cell.fontName, u8"宋体") << coordinate;
            EXPECT_EQ(cell.fontSize, 12) << coordinate;
            EXPECT_EQ(cell.bold, numberRow) << coordinate;
            EXPECT_EQ(cell.horizontal, "center") << coordinate;
            EXPECT_EQ(cell.vertical, "center") << coordinate;
            EXPECT_EQ(cell.borders, "thin,thin,thin,thin") << coordinate;
        }
    });
}

TEST(CoordinateWorkbook, ExistingFolderIsReusedAndTheBookReplaced) {
    test::RunInTempDir([](const std::filesystem::path& dir) {
        std::filesystem::create_directory(dir / "Doc");
        std::ofstream(dir / "Doc" / "other.txt") << "kept";
        std::ofstream(dir / kWorkbook) << "an older file";
        EXPECT_EQ(WriteCapturingOutput(kTable), "");
        EXPECT_TRUE(std::filesystem::exists(dir / "Doc" / "other.txt"));
        const test::WorkbookDump dump = test::ReadWorkbook(dir / kWorkbook);
        ASSERT_EQ(dump.error, "");
        EXPECT_EQ(dump.cells.at("B2").value, 3000);
    });
}

TEST(CoordinateWorkbook, SaveFailureIsReportedOnStandardOutput) {
    test::RunInTempDir([](const std::filesystem::path& dir) {
        std::ofstream(dir / "Doc") << "a file where the folder should be";
        const std::string output = WriteCapturingOutput(kTable);
        EXPECT_NE(output.find("Error creating output xlsx file"), std::string::npos) << output;
        ASSERT_FALSE(output.empty());
        EXPECT_EQ(output.back(), '\n');
        EXPECT_EQ(output.find('\n'), output.size() - 1);  // one line
    });
}

// The spreadsheet library prints error lines of its own on standard error that name the file it
// was given; it is given the staged file, so those lines must still name the workbook as the
// user knows it, and the previous book stays.
TEST(CoordinateWorkbook, LibraryErrorLinesNameTheWorkbook) {
    const struct {
        const char* name;
        void (*run)();
        std::string line;  // the library's line, as its format strings give it
        std::string out;   // the save failure on standard output
    } cases[] = {
        {"the book larger than the file-size cap",
         [] {
             test::LimitFileSize(1000);
             WriteCoordinateWorkbook(kTable);
         },
         u8"[ERROR] workbook_close(): Zip ZIP_ERRNO error while creating xlsx file 'Doc/拱轴线坐标表.xlsx'. "
         "System error = File too large\n",
         "Zip generic error ZIP_ERRNO while creating the xlsx file.\n"},
        {"no descriptor left for the zip stream",
         [] {
             // The staged file gets its descriptor; the library's stream on it does not.
             const test::OpenFileLimit limit(1);
             WriteCoordinateWorkbook(kTable);
         },
         u8"[ERROR] workbook_close(): Error creating 'Doc/拱轴线坐标表.xlsx'. System error = Too many open files\n",
         "Error creating output xlsx file. Usually a permissions error.\n"},
        {"no descriptor left for the part files",
         [] {
             // The staged file and the zip stream get theirs; the first part file does not.
             const test::OpenFileLimit limit(2);
             WriteCoordinateWorkbook(kTable);
         },
         u8"[ERROR] workbook_close(): Error creating tmpfile(s) to assemble 'Doc/拱轴线坐标表.xlsx'. "
         "System error = Too many open files\n",
         "Error encountered when creating a tmpfile during file assembly.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::RunInTempDir([&](const std::filesystem::path& dir) {
            ASSERT_EQ(WriteCapturingOutput(kTable), "");
            const std::string previous = test::ReadFileBytes(dir / kWorkbook);
            const test::ChildOutput child = test::RunInChild(c.run);
            EXPECT_TRUE(child.exitedCleanly);
            EXPECT_NE(child.err.find(c.line), std::string::npos) << child.err;
            EXPECT_EQ(child.err.find("/proc/"), std::string::npos) << child.err;
            EXPECT_EQ(child.out, c.out);
            EXPECT_TRUE(test::ReadFileBytes(dir / kWorkbook) == previous);
        });
    }
}

}  // namespace
}  // namespace bridge
