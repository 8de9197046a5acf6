#include "platform/workbook_check.h"

#include "platform/text_encoding.h"
#include "platform/workbook.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"
#include "support/zip_members.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace bridge::platform {
namespace {

namespace fs = std::filesystem;

// One write into the book: a number, or a text (GBK) when `isText`.
struct CellWrite {
    std::size_t row;
    std::size_t column;
    bool isText;
    double number;
    std::string text;
};

// A small sheet with the values whose written form is easy to get wrong: numbers at the limits
// of "%.16G" (17th digit dropped, exponents, negative zero, the smallest subnormal), texts with
// control characters (which the library writes as "_xHHHH_"), markup characters, an empty text
// (a blank cell) and a cell written twice (the last write counts).
const std::vector<CellWrite> kWrites = {
    {0, 0, true, 0, "截面号"},   {0, 1, false, 0, ""},     {0, 2, false, 1, ""},     {0, 3, false, 2, ""},
    {1, 0, true, 0, "X(cm)"},    {1, 1, false, 3000, ""},  {1, 2, false, 2500.5, ""},
    {1, 3, false, -32.2, ""},    {2, 0, false, 1e20, ""},  {2, 1, false, 5e-324, ""},
    {2, 2, false, -0.0, ""},     {2, 3, false, 0.1 + 0.2, ""}, {2, 4, false, 123456789.123456789, ""},
    {3, 0, true, 0, "a\rb\x01" "c"}, {3, 1, true, 0, "_x0041_"}, {3, 2, true, 0, " lead & <tag> "},
    {3, 3, true, 0, ""},         {3, 4, false, 5, ""},     {3, 4, true, 0, "over"},
};

WrittenCells CellsOf(const std::vector<CellWrite>& writes) {
    WrittenCells cells;
    for (const CellWrite& w : writes) {
        cells[{w.row, w.column}] = w.isText ? WrittenCell{WrittenCell::Kind::Text, 0.0, GbkToUtf8(w.text)}
                                            : WrittenCell{WrittenCell::Kind::Number, w.number, ""};
    }
    return cells;
}

std::optional<std::string> SaveBook(const fs::path& path, const std::vector<CellWrite>& writes) {
    Workbook book(path, path.filename().string());
    book.AddSheet("S");
    const std::size_t format = book.AddFormat(CellFormat());
    for (const CellWrite& w : writes) {
        if (w.isText) {
            book.WriteText(w.row, w.column, w.text, format);
        } else {
            book.WriteNumber(w.row, w.column, w.number, format);
        }
    }
    return book.SaveAndRelease();
}

using Members = test::ZipMembers;

std::string& Member(Members& members, const std::string& name) {
    for (auto& [member, bytes] : members) {
        if (member == name) return bytes;
    }
    ADD_FAILURE() << "no member " << name;
    static std::string none;
    return none;
}

// The <c> element of `reference` in a sheet's XML ("<c r="B2" s="1"><v>3</v></c>").
std::pair<std::size_t, std::size_t> CellSpan(const std::string& xml, const std::string& reference) {
    const std::size_t start = xml.find("<c r=\"" + reference + "\"");
    if (start == std::string::npos) return {std::string::npos, 0};
    const std::size_t closed = xml.find("</c>", start);
    const std::size_t selfClosed = xml.find("/>", start);
    const std::size_t end = std::min(closed == std::string::npos ? selfClosed : closed + 4,
                                     selfClosed == std::string::npos ? closed + 4 : selfClosed + 2);
    return {start, end - start};
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

constexpr char kSheet[] = "xl/worksheets/sheet1.xml";
constexpr char kStrings[] = "xl/sharedStrings.xml";

// What a failed write leaves in a part: a hole that joins two runs of cells, so the sheet is
// still whole XML (here cells C2 to B3 are gone, with the end of row 2 and the start of row 3)
// and the archive's CRC is that of what is there. With the cells it holds it passes; with the
// cells the book was given it does not. The book itself, awkward values and all, was saved.
TEST(WorkbookCheck, SheetWithAHoleThatStillParsesIsAFault) {
    test::RunInTempDir([](const fs::path& dir) {
        ASSERT_EQ(SaveBook(dir / "a.xlsx", kWrites), std::nullopt);
        ASSERT_EQ(FindSaveFault(dir / "a.xlsx", CellsOf(kWrites)), std::nullopt);
        Members members = test::ReadZipMembers(dir / "a.xlsx");
        std::string& sheet = Member(members, kSheet);
        const std::size_t from = sheet.find("<c r=\"C2\"");
        const std::size_t to = sheet.find("<c r=\"C3\"");
        ASSERT_LT(from, to);
        sheet.erase(from, to - from);
        ASSERT_TRUE(test::WriteZipMembers(dir / "holed.xlsx", members));

        WrittenCells held = CellsOf(kWrites);
        for (const CellPosition gone : {CellPosition{1, 2}, CellPosition{1, 3}, CellPosition{2, 0}, CellPosition{2, 1}}) {
            held.erase(gone);
        }
        EXPECT_EQ(FindSaveFault(dir / "holed.xlsx", held), std::nullopt);
        EXPECT_EQ(FindSaveFault(dir / "holed.xlsx", CellsOf(kWrites)),
                  std::optional<std::string>("cell C2 is missing from the saved sheet"));
    });
}

TEST(WorkbookCheck, EveryDifferenceFromTheWrittenCellsIsAFault) {
    const struct {
        const char* name;
        void (*change)(Members&);
        const char* fault;
    } cases[] = {
        {"missing cell",
         [](Members& m) {
             std::string& sheet = Member(m, kSheet);
             const auto [at, size] = CellSpan(sheet, "D1");
             sheet.erase(at, size);
         },
         "cell D1 is missing from the saved sheet"},
        {"changed number", [](Members& m) { Replace(Member(m, kSheet), "<v>2500.5</v>", "<v>2500.4</v>"); },
         "cell C2 of the saved sheet differs from the one written"},
        {"number of the seventeenth digit", [](Members& m) { Replace(Member(m, kSheet), "<v>0.3</v>", "<v>0.30000000000000004</v>"); },
         "cell D3 of the saved sheet differs from the one written"},
        {"changed string", [](Members& m) { Replace(Member(m, kStrings), "X(cm)", "Y(cm)"); },
         "cell A2 of the saved sheet differs from the one written"},
        {"control character unescaped", [](Members& m) { Replace(Member(m, kStrings), "_x000D_", "\n"); },
         "cell A4 of the saved sheet differs from the one written"},
        {"number made a text", [](Members& m) { Replace(Member(m, kSheet), "<c r=\"B1\"", "<c r=\"B1\" t=\"s\""); },
         "cell B1 of the saved sheet differs from the one written"},
        {"text made a number", [](Members& m) { Replace(Member(m, kSheet), "<c r=\"A1\" t=\"s\"", "<c r=\"A1\""); },
         "cell A1 of the saved sheet differs from the one written"},
        {"blank given a value",
         [](Members& m) {
             std::string& sheet = Member(m, kSheet);
             const auto [at, size] = CellSpan(sheet, "D4");
             sheet.replace(at, size, "<c r=\"D4\"><v>0</v></c>");
         },
         "cell D4 of the saved sheet differs from the one written"},
        {"extra cell", [](Members& m) { Replace(Member(m, kSheet), "</row></sheetData>", "<c r=\"Z9\"><v>1</v></c></row></sheetData>"); },
         "the saved sheet holds a cell Z9 that was not written"},
        {"cell twice",
         [](Members& m) {
             std::string& sheet = Member(m, kSheet);
             const auto [at, size] = CellSpan(sheet, "B2");
             sheet.insert(at, sheet.substr(at, size));
         },
         "the saved sheet holds cell B2 twice"},
        {"shared strings gone", [](Members& m) { Member(m, kStrings) = "<sst/>"; },
         "cell A1 of the saved sheet differs from the one written"},
        {"sheet gone",
         [](Members& m) {
             for (auto& member : m) {
                 if (member.first == kSheet) member.first = "xl/worksheets/sheet2.xml";
             }
         },
         "the saved file has no part 'xl/worksheets/sheet1.xml'"},
        {"sheet cut short", [](Members& m) { Member(m, kSheet).resize(Member(m, kSheet).size() / 2); },
         "part 'xl/worksheets/sheet1.xml' is incomplete"},
    };
    test::RunInTempDir([&](const fs::path& dir) {
        ASSERT_EQ(SaveBook(dir / "a.xlsx", kWrites), std::nullopt);
        const Members saved = test::ReadZipMembers(dir / "a.xlsx");
        ASSERT_FALSE(saved.empty());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            Members changed = saved;
            c.change(changed);
            ASSERT_TRUE(test::WriteZipMembers(dir / "changed.xlsx", changed));
            EXPECT_EQ(FindSaveFault(dir / "changed.xlsx", CellsOf(kWrites)), std::optional<std::string>(c.fault));
        }
    });
}

// A book that cannot be opened again to be read back is not one cut short: the reason is the
// system's. A file that opens but is no archive still is.
TEST(WorkbookCheck, ABookThatCannotBeOpenedAgainIsReportedWithTheReason) {
    test::RunInTempDir([](const fs::path& dir) {
        ASSERT_EQ(SaveBook(dir / "a.xlsx", kWrites), std::nullopt);
        {
            const test::OpenFileLimit noneLeft(0);
            EXPECT_EQ(FindSaveFault(dir / "a.xlsx", CellsOf(kWrites)),
                      std::optional<std::string>("the saved file cannot be opened again to be checked (Too many open files)"));
        }
        EXPECT_EQ(FindSaveFault(dir / "gone.xlsx", CellsOf(kWrites)),
                  std::optional<std::string>(
                      "the saved file cannot be opened again to be checked (No such file or directory)"));
        test::WriteFile("text.xlsx", "no archive");
        EXPECT_EQ(FindSaveFault(dir / "text.xlsx", CellsOf(kWrites)),
                  std::optional<std::string>("the saved file is not a whole zip archive"));
        EXPECT_EQ(FindSaveFault(dir / "a.xlsx", CellsOf(kWrites)), std::nullopt);
    });
}

}  // namespace
}  // namespace bridge::platform
