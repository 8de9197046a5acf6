#include "platform/workbook.h"

#include "platform/files.h"
#include "support/child_process.h"
#include "support/dxf_reader.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"
#include "support/workbook_dump.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <limits>

namespace bridge::platform {
namespace {

CellFormat HeaderFormat() {
    CellFormat format;
    format.horizontal = HorizontalAlignment::Centre;
    format.vertical = VerticalAlignment::Centre;
    format.border = CellBorder::Thin;
    format.fontName = "宋体";
    format.fontSize = 14;
    format.bold = true;
    return format;
}

TEST(Workbook, WritesTextsNumbersFormatsAndRowHeights) {
    test::RunInTempDir([](const std::filesystem::path& dir) {
        Workbook book(dir / PathFromGbk("坐标.xlsx"), "坐标.xlsx");
        ASSERT_TRUE(book.AddSheet("数据"));
        const std::size_t plain = book.AddFormat(CellFormat());
        const std::size_t header = book.AddFormat(HeaderFormat());
        EXPECT_TRUE(book.SetRowHeight(0, 20));
        EXPECT_TRUE(book.SetRowHeight(2, 16.5));
        EXPECT_TRUE(book.WriteText(0, 0, "截面号", header));
        EXPECT_TRUE(book.WriteNumber(1, 3, 43.1, plain));
        EXPECT_TRUE(book.WriteNumber(2, 1, -60, header));
        EXPECT_EQ(book.SaveAndRelease(), std::nullopt);

        // The GBK file name is a UTF-8 name on disk.
        const std::filesystem::path file = dir / u8"坐标.xlsx";
        ASSERT_TRUE(std::filesystem::exists(file));
        const test::WorkbookDump dump = test::ReadWorkbook(file);
        ASSERT_EQ(dump.error, "");
        EXPECT_EQ(dump.sheets, std::vector<std::string>{u8"数据"});
        EXPECT_EQ(dump.rowHeights, (std::map<int, double>{{1, 20.0}, {3, 16.5}}));
        ASSERT_EQ(dump.cells.size(), 3u);

        const test::WorkbookCell& a1 = dump.cells.at("A1");
        EXPECT_FALSE(a1.number);
        EXPECT_EQ(a1.text, u8"截面号");
        EXPECT_EQ(a1.fontName, u8"宋体");
        EXPECT_EQ(a1.fontSize, 14);
        EXPECT_TRUE(a1.bold);
        EXPECT_EQ(a1.horizontal, "center");
        EXPECT_EQ(a1.vertical, "center");
        EXPECT_EQ(a1.borders, "thin,thin,thin,thin");

        const test::WorkbookCell& d2 = dump.cells.at("D2");
        EXPECT_TRUE(d2.number);
        EXPECT_EQ(d2.value, 43.1);
        EXPECT_FALSE(d2.bold);
        EXPECT_NE(d2.horizontal, "center");
        EXPECT_EQ(d2.borders, "None,None,None,None");

        EXPECT_EQ(dump.cells.at("B3").value, -60);
        EXPECT_TRUE(dump.cells.at("B3").bold);
    });
}

TEST(Workbook, RefusesCellsTheSheetCannotHold) {
    test::RunInTempDir([](const std::filesystem::path& dir) {
        Workbook book(dir / "a.xlsx", "a.xlsx");
        const std::size_t early = book.AddFormat(CellFormat());
        EXPECT_FALSE(book.WriteNumber(0, 0, 1, early));  // no sheet yet
        EXPECT_FALSE(book.SetRowHeight(0, 20));
        ASSERT_TRUE(book.AddSheet("S"));
        EXPECT_FALSE(book.AddSheet("T"));  // one sheet only
        const std::size_t f = book.AddFormat(CellFormat());
        EXPECT_FALSE(book.WriteNumber(0, 0, std::numeric_limits<double>::quiet_NaN(), f));
        EXPECT_FALSE(book.WriteNumber(0, 0, std::numeric_limits<double>::infinity(), f));
        EXPECT_FALSE(book.WriteNumber(0, 16384, 1, f));
        // 65537 would wrap round to column 1 in the library's 16-bit column numbers.
        EXPECT_FALSE(book.WriteNumber(0, 65537, 2, f));
        EXPECT_FALSE(book.WriteText(1048576, 0, "x", f));
        EXPECT_FALSE(book.WriteText(0, 0, "x", f + 1));  // unknown format
        EXPECT_TRUE(book.WriteNumber(0, 16383, 3, f));
        EXPECT_EQ(book.SaveAndRelease(), std::nullopt);
        EXPECT_EQ(book.SaveAndRelease(), std::nullopt);  // released once
        EXPECT_FALSE(book.WriteNumber(0, 0, 1, f));

        const test::WorkbookDump dump = test::ReadWorkbook(dir / "a.xlsx");
        ASSERT_EQ(dump.error, "");
        EXPECT_EQ(dump.sheets, std::vector<std::string>{"S"});
        ASSERT_EQ(dump.cells.size(), 1u);
        EXPECT_EQ(dump.cells.at("XFD1").value, 3);
    });
}

TEST(Workbook, BookWithoutItsSheetIsStillSaved) {
    test::RunInTempDir([](const std::filesystem::path& dir) {
        Workbook book(dir / "a.xlsx", "a.xlsx");
        EXPECT_FALSE(book.AddSheet("no [brackets]"));  // a name the spreadsheet refuses
        EXPECT_EQ(book.SaveAndRelease(), std::nullopt);
        const test::WorkbookDump dump = test::ReadWorkbook(dir / "a.xlsx");
        EXPECT_EQ(dump.error, "");
        EXPECT_TRUE(dump.cells.empty());
    });
}

TEST(Workbook, SavingReplacesAndUnsavedBooksWriteNothing) {
    test::RunInTempDir([](const std::filesystem::path& dir) {
        std::ofstream(dir / "a.xlsx") << "an older file";
        {
            Workbook book(dir / "a.xlsx", "a.xlsx");
            ASSERT_TRUE(book.AddSheet("S"));
            EXPECT_TRUE(book.WriteText(0, 0, "new", book.AddFormat(CellFormat())));
            EXPECT_EQ(book.SaveAndRelease(), std::nullopt);
        }
        EXPECT_EQ(test::ReadWorkbook(dir / "a.xlsx").cells.at("A1").text, "new");
        {
            Workbook unsaved(dir / "b.xlsx", "b.xlsx");
            EXPECT_TRUE(unsaved.AddSheet("S"));
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "b.xlsx"));
    });
}

TEST(Workbook, SaveFailureGivesTheLibraryErrorText) {
    test::RunInTempDir([](const std::filesystem::path& dir) {
        std::ofstream(dir / "Doc") << "a file where the folder should be";
        Workbook book(dir / "Doc" / "a.xlsx", "Doc/a.xlsx");
        ASSERT_TRUE(book.AddSheet("S"));
        const auto error = book.SaveAndRelease();
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find("Error creating output xlsx file"), std::string::npos) << *error;
        EXPECT_EQ(book.SaveAndRelease(), std::nullopt);
    });
}

// A book of six rows of `columns` numbers.
std::optional<std::string> SaveNumbers(const std::filesystem::path& path, int columns) {
    Workbook book(path, path.filename().string());
    book.AddSheet("S");
    const std::size_t format = book.AddFormat(CellFormat());
    for (int row = 0; row < 6; ++row) {
        for (int j = 0; j < columns; ++j) book.WriteNumber(row, j, j * 1.37 + row / 7.0, format);
    }
    return book.SaveAndRelease();
}

// A save that fails half way (the file size capped below the book's) gives the library's error
// text and leaves the previous book as it was, with no temporary file beside it.
TEST(Workbook, FailedSaveLeavesThePreviousBook) {
    test::RunInTempDir([](const std::filesystem::path& dir) {
        ASSERT_EQ(SaveNumbers(dir / "a.xlsx", 3), std::nullopt);
        const std::string previous = test::ReadFileBytes(dir / "a.xlsx");
        const test::ChildOutput child = test::RunInChild([&] {
            test::LimitFileSize(previous.size());  // the new book is several times larger
            std::cout << SaveNumbers(dir / "a.xlsx", 1000).value_or("saved");
        });
        EXPECT_TRUE(child.exitedCleanly);
        EXPECT_NE(child.out.find("ZIP_ERRNO"), std::string::npos) << child.out;
        EXPECT_TRUE(test::ReadFileBytes(dir / "a.xlsx") == previous);
        EXPECT_EQ(test::FolderEntries(dir), std::vector<std::filesystem::path>{dir / "a.xlsx"});
    });
}

// The library writes each part to a temporary file of its own and zips what it finds there
// without checking those writes. With the file size capped between the size of the zipped book
// and that of its sheet's XML (6 rows of 300 numbers: about 40 KB of XML, 6 KB zipped), the sheet
// part is cut short while the book itself is written whole: such a book must not replace the
// previous one. A cap above every part lets the book through.
TEST(Workbook, BookWithAPartCutShortDoesNotReplaceThePreviousOne) {
    const struct {
        std::size_t capBytes;
        bool replaced;
    } cases[] = {{8000, false}, {12000, false}, {16000, false}, {30000, false}, {200000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capBytes);
        test::RunInTempDir([&](const std::filesystem::path& dir) {
            ASSERT_EQ(SaveNumbers(dir / "a.xlsx", 3), std::nullopt);
            const std::string previous = test::ReadFileBytes(dir / "a.xlsx");
            const test::ChildOutput child = test::RunInChild([&] {
                test::LimitFileSize(c.capBytes);
                std::cout << SaveNumbers(dir / "a.xlsx", 300).value_or("saved");
            });
            EXPECT_TRUE(child.exitedCleanly);
            EXPECT_EQ(test::FolderEntries(dir), std::vector<std::filesystem::path>{dir / "a.xlsx"});
            if (c.replaced) {
                EXPECT_EQ(child.out, "saved");
                const test::WorkbookDump dump = test::ReadWorkbook(dir / "a.xlsx");
                ASSERT_EQ(dump.error, "");
                EXPECT_EQ(dump.cells.size(), 6u * 300u);
            } else {
                EXPECT_EQ(child.out, "Error writing the xlsx file: part 'xl/worksheets/sheet1.xml' is incomplete.");
                EXPECT_TRUE(test::ReadFileBytes(dir / "a.xlsx") == previous);
            }
        });
    }
}

// A link at the name is replaced by the book; the file it pointed to is not touched.
TEST(Workbook, LinkAtTheNameIsReplacedByTheBook) {
    test::RunInTempDir([](const std::filesystem::path& dir) {
        std::ofstream(dir / "elsewhere.txt") << "kept";
        std::filesystem::create_symlink("elsewhere.txt", dir / "a.xlsx");
        ASSERT_EQ(SaveNumbers(dir / "a.xlsx", 3), std::nullopt);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir / "a.xlsx")));
        EXPECT_EQ(test::ReadWorkbook(dir / "a.xlsx").error, "");
        EXPECT_EQ(test::ReadFileBytes(dir / "elsewhere.txt"), "kept");
    });
}

}  // namespace
}  // namespace bridge::platform
