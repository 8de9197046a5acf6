/*
 * Checks how tables, titled tables and notes blocks are laid out and what they write to a DXF
 * file. Most tests build an object from small round numbers, compare its getters with positions
 * worked out by hand, then capture the entities its Draw writes and compare type, layer, order and
 * coordinates. Sizes given to a constructor are unscaled and corners are in drawing units, so an
 * expected coordinate is the corner plus scale times an unscaled offset. The styles and layers
 * below are shared, and the expected numbers depend on their heights and width factors. Later
 * tests cover text chunking, translation, a null writer, non-finite values and scale 0.
 */
#include "annotation/table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/text_dxf_capture.h"

namespace bridge {
namespace {

using test::CaptureEntities;
using test::EntityTypes;
using test::Record;
using test::TestLayer;
using test::TestStyle;

// Absolute tolerance in the units of the compared value. Where a test must tell neighbouring
// doubles apart it uses EXPECT_EQ instead.
constexpr double kTol = 1e-9;

// Height 3.5, width factor 0.7: one byte is 1.75 wide at scale 1.
const DL_StyleData kStyle = TestStyle("表格", 3.5, 0.7);
// A byte is height × 5/7 × width factor wide, so 5 × 5/7 × 0.7 = 2.5 per byte at scale 1.
const DL_StyleData kTitleStyle = TestStyle("标题", 5.0, 0.7);
// 19 bytes in the source encoding: three Chinese characters of 2 bytes each, a 7-byte typed code
// and six ASCII characters. The width estimate counts the code as one byte, giving 13.
const std::string kConcreteHeader = "C40混凝土(m\\U+00B3)";

// The three layers have different names, so a table that puts its texts, grid lines or outline on
// the wrong one fails the entity checks.
const DL_Attributes kTextLayer = TestLayer("文字");
const DL_Attributes kGridLayer = TestLayer("构造");
const DL_Attributes kOutlineLayer = TestLayer("钢束");

// Compares x and y; z is not looked at.
void ExpectPoint(const DL_PointData& p, double x, double y, const std::string& what) {
    EXPECT_NEAR(p.x, x, kTol) << what;
    EXPECT_NEAR(p.y, y, kTol) << what;
}

// The end points are compared in order, so the same segment drawn the other way round fails.
void ExpectLine(const LineData& line, double x1, double y1, double x2, double y2,
                const std::string& what) {
    ExpectPoint(line.GetStartPoint(), x1, y1, what + " start");
    ExpectPoint(line.GetEndPoint(), x2, y2, what + " end");
}

// The written counterpart of ExpectLine: group 8 is the layer, 10/20 the start and 11/21 the end.
// Here too the direction counts.
void ExpectLineEntity(const Record& e, double x1, double y1, double x2, double y2,
                      const std::string& layer) {
    EXPECT_EQ(e.type, "LINE");
    EXPECT_EQ(e.Value(8), layer);
    EXPECT_NEAR(e.Real(10), x1, kTol);
    EXPECT_NEAR(e.Real(20), y1, kTol);
    EXPECT_NEAR(e.Real(11), x2, kTol);
    EXPECT_NEAR(e.Real(21), y2, kTol);
}

// x and y are the insertion point, the left end of the baseline. For centred text the callers pass
// the centre less half the estimated text width.
void ExpectTextEntity(const Record& e, const std::string& text, double x, double y) {
    EXPECT_EQ(e.type, "TEXT");
    EXPECT_EQ(e.Value(8), "文字");
    EXPECT_EQ(e.Value(1), text);
    EXPECT_NEAR(e.Real(10), x, kTol) << text;
    EXPECT_NEAR(e.Real(20), y, kTol) << text;
}

// The closed outline's vertices as written.
void ExpectOutline(const Record& e, const std::vector<std::pair<double, double>>& corners) {
    EXPECT_EQ(e.type, "LWPOLYLINE");
    EXPECT_EQ(e.Value(8), "钢束");
    // The vertex count in group 90 and the number of group 10 values must both match before the
    // loop indexes them. A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(e.Int(90), static_cast<int>(corners.size()));
    // Flag 1 closes the polyline, so the corners are listed without repeating the first.
    EXPECT_EQ(e.Int(70), 1);
    ASSERT_EQ(e.Count(10), corners.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(e.Real(10, i), corners[i].first, kTol) << "vertex " << i;
        EXPECT_NEAR(e.Real(20, i), corners[i].second, kTol) << "vertex " << i;
    }
}

// Goes through the real writer, so the records show what reaches the file rather than what the
// getters report.
std::vector<Record> DrawTable(const Table& table) {
    return CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        table.Draw(dxf, dw, kTextLayer, kGridLayer, kOutlineLayer);
    });
}

std::vector<std::string> Repeat(const std::string& type, size_t n) {
    return std::vector<std::string>(n, type);
}

// Joins the runs of entity types in writing order, which lets an expected list be put together
// from fixed parts and Repeat.
std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// [["AB", "C"], ["D", "EFGH"]], row height 8, scale 10, corner (0, 0): columns 4.2 (2 bytes)
// and 8.4 (4 bytes) wide, so the table is 126 × 160 drawn.
TEST(TableTest, PlainTableLayoutAndWriteOrder) {
    // Column 0 is 1.2 × 2 × 1.75 = 4.2 wide, from \"AB\" and \"D\"; column 1 is 1.2 × 4 × 1.75 =
    // 8.4, from \"EFGH\".
    const Table table(TextGrid{{"AB", "C"}, {"D", "EFGH"}}, 8.0, DL_PointData(0, 0, 0), kStyle,
                      10);
    ASSERT_EQ(table.ColumnWidths().size(), 2u);
    EXPECT_NEAR(table.ColumnWidths()[0], 4.2, kTol);
    EXPECT_NEAR(table.ColumnWidths()[1], 8.4, kTol);
    EXPECT_NEAR(table.Width(), 12.6, kTol);
    EXPECT_NEAR(table.Height(), 16.0, kTol);
    EXPECT_TRUE(table.ExtraTexts().empty());

    const std::vector<Record> e = DrawTable(table);
    // The order is outline, row lines, column lines, then the cell texts row by row.
    ASSERT_EQ(EntityTypes(e), Concat({{"LWPOLYLINE", "LINE", "LINE"}, Repeat("TEXT", 4)}));
    ExpectOutline(e[0], {{0, 0}, {126, 0}, {126, -160}, {0, -160}});
    ExpectLineEntity(e[1], 0, -80, 126, -80, "构造");   // the row line
    ExpectLineEntity(e[2], 42, 0, 42, -160, "构造");    // the column line
    // Centred in the cells; baselines (8 − 3.5)/2 × 10 above the rows' bottoms.
    ExpectTextEntity(e[3], "AB", 21 - 17.5, -57.5);
    // Column 1 runs from 42 to 126, so its centre is 84. One byte is 17.5 wide at scale 10, half
    // of which is 8.75.
    ExpectTextEntity(e[4], "C", 84 - 8.75, -57.5);
    ExpectTextEntity(e[5], "D", 21 - 8.75, -137.5);
    ExpectTextEntity(e[6], "EFGH", 84 - 35, -137.5);
    // The text height is scaled as well: 3.5 × 10.
    EXPECT_NEAR(e[3].Real(40), 35.0, kTol);
    EXPECT_EQ(e[3].Value(7), "表格");
}

TEST(TableTest, PlacementFollowsTheCorner) {
    const Table table(TextGrid{{"AB", "C"}, {"D", "EFGH"}}, 8.0, DL_PointData(1000, 500, 0),
                      kStyle, 10);
    ExpectPoint(table.Outline()[2], 1126, 340, "bottom-right");
    // The corner is added after scaling: x is 1000 + 84 − 35 = 1049 and y is 500 − 137.5 = 362.5.
    // A scaled corner would put the text near x = 10049.
    ExpectPoint(table.Cells()[1][1].InsertionPoint(), 1049, 362.5, "EFGH");
    ExpectLine(table.ColumnLines()[0], 1042, 500, 1042, 340, "column line");
}

TEST(TableTest, OneRowHasNoRowLinesAndOneColumnNoColumnLines) {
    // n rows have n − 1 lines between them and n columns likewise, since the outer edges belong to
    // the outline.
    const Table oneRow(TextGrid{{"AB", "C"}}, 8.0, DL_PointData(0, 0, 0), kStyle, 10);
    EXPECT_TRUE(oneRow.RowLines().empty());
    EXPECT_EQ(oneRow.ColumnLines().size(), 1u);
    EXPECT_EQ(EntityTypes(DrawTable(oneRow)),
              (std::vector<std::string>{"LWPOLYLINE", "LINE", "TEXT", "TEXT"}));

    const Table oneColumn(TextGrid{{"AB"}, {"C"}, {"D"}}, 8.0, DL_PointData(0, 0, 0), kStyle, 10);
    EXPECT_TRUE(oneColumn.ColumnLines().empty());
    ASSERT_EQ(oneColumn.RowLines().size(), 2u);
    // The second line lies below two rows of 80, and it ends at the width of the only column, 4.2
    // × 10.
    ExpectLine(oneColumn.RowLines()[1], 0, -160, 42, -160, "second row line");
    EXPECT_EQ(EntityTypes(DrawTable(oneColumn)),
              Concat({{"LWPOLYLINE", "LINE", "LINE"}, Repeat("TEXT", 3)}));
}

TEST(TableTest, ColumnIsWideEnoughForItsWidestEstimate) {
    // The 19-byte header is estimated as 13 bytes (the typed code's six bytes do not
    // count): the 18-byte cell below it sets the width.
    ASSERT_EQ(kConcreteHeader.size(), 19u);
    // 18 lies between the estimated 13 bytes and the raw 19. Counting the header's raw bytes would
    // give a width of 39.9 instead of 37.8, so the check below tells the two apart.
    const std::string eighteen = "123456789012345678";
    const Table table(TextGrid{{kConcreteHeader, "A"}, {eighteen, "B"}}, 8.0,
                      DL_PointData(0, 0, 0), kStyle, 1);
    EXPECT_NEAR(table.ColumnWidths()[0], 1.2 * 18 * 1.75, kTol);
    EXPECT_NEAR(table.ColumnWidths()[1], 1.2 * 1.75, kTol);

    // A column whose longest cell has 4 bytes: 1.2 × 4 × 3.5 × 5/7 × 0.7.
    const Table four(TextGrid{{"N1"}, {"编号"}, {"N12"}}, 8.0, DL_PointData(0, 0, 0), kStyle, 1);
    EXPECT_NEAR(four.ColumnWidths()[0], 8.4, kTol);
}

TEST(TableTest, RowsAreReadToTheColumnsOfRowZero) {
    // Row 1 is short: its missing cells are empty texts in the middle of their columns.
    // Row 2 is long: its extra cell is ignored, also for the widths.
    const Table table(TextGrid{{"AB", "C", "D"}, {"E"}, {"F", "G", "H", "IJKLMNOP"}}, 8.0,
                      DL_PointData(0, 0, 0), kStyle, 10);
    ASSERT_EQ(table.ColumnWidths().size(), 3u);
    // The ignored 8-byte cell leaves no trace here: a fourth column for it would add 16.8 to the
    // width.
    EXPECT_NEAR(table.Width(), 4.2 + 2.1 + 2.1, kTol);
    ASSERT_EQ(table.Cells().size(), 3u);
    for (const auto& row : table.Cells()) EXPECT_EQ(row.size(), 3u);
    EXPECT_EQ(table.Cells()[1][1].Text(), "");
    // An empty text has no width, so its insertion point is the column's centre itself: 42 + 21/2
    // = 52.5.
    ExpectPoint(table.Cells()[1][1].InsertionPoint(), 42 + 10.5, -137.5, "empty cell");

    const std::vector<Record> e = DrawTable(table);
    // Nine texts for three rows of three: the missing cells are written as empty TEXT entities,
    // not skipped, so the indices below stay regular. Row 1 starts at 5 + 3 = 8.
    ASSERT_EQ(EntityTypes(e), Concat({{"LWPOLYLINE"}, Repeat("LINE", 4), Repeat("TEXT", 9)}));
    ExpectTextEntity(e[8], "E", 21 - 8.75, -137.5);
    ExpectTextEntity(e[9], "", 52.5, -137.5);
    ExpectTextEntity(e[10], "", 73.5, -137.5);
    ExpectTextEntity(e[13], "H", 73.5 - 8.75, -217.5);
}

TEST(TableTest, EmptyGridBuildsAnEmptyTableThatWritesNothing) {
    // Three ways to have no columns. The second grid does have cells, but row 0 sets the number of
    // columns and has none; in the third, grades of zero weight are left out and nothing remains.
    const std::vector<std::pair<const char*, TextGrid>> grids{
        {"no rows", TextGrid{}},
        {"empty row 0", TextGrid{{}, {"A", "B"}}},
        {"all-zero grade summary", BuildGradeSummaryRows({WeightEntry("HPB300", 0.0),
                                                           WeightEntry("HRB400", 0.0)})},
    };
    for (const auto& [name, grid] : grids) {
        const Table plain(grid, 8.0, DL_PointData(5, 5, 0), kStyle, 10);
        // The extra column must not bring an empty grid to life: it has no rows to stand beside,
        // so its texts are not written either.
        const Table extra(grid, {kConcreteHeader, "9.78"}, 8.0, DL_PointData(5, 5, 0), kStyle, 10);
        for (const Table* table : {&plain, &extra}) {
            EXPECT_TRUE(table->IsEmpty()) << name;
            EXPECT_EQ(table->Width(), 0.0) << name;
            EXPECT_EQ(table->Height(), 0.0) << name;
            EXPECT_TRUE(DrawTable(*table).empty()) << name;
        }
    }
    // A default-constructed table counts as empty too and can be drawn.
    EXPECT_TRUE(DrawTable(Table()).empty());
}

// Three rows of height 8 at scale 10 with the concrete column: the header (estimated 13
// bytes) sets the extra width 1.2 × 13 × 1.75 = 27.3; the table is 39.9 × 24.
TEST(TableTest, ExtraColumnSpansAllRowsBelowTheFirst) {
    const Table table(TextGrid{{"AB", "C"}, {"D", "EFGH"}, {"X", "Y"}}, {kConcreteHeader, "9.78"},
                      8.0, DL_PointData(0, 0, 0), kStyle, 10);
    EXPECT_NEAR(table.ExtraWidth(), 27.3, kTol);
    // The extra column has two cells whatever the number of rows: the header beside row 0 and one
    // merged cell beside rows 1 and 2, 8 + 8 = 16 high.
    ASSERT_EQ(table.ExtraCellHeights().size(), 2u);
    EXPECT_NEAR(table.ExtraCellHeights()[0], 8.0, kTol);
    EXPECT_NEAR(table.ExtraCellHeights()[1], 16.0, kTol);
    EXPECT_NEAR(table.Width(), 39.9, kTol);

    const std::vector<Record> e = DrawTable(table);
    // Four lines: two below rows, one between the columns and the extra column's left edge. Six
    // cell texts follow at 5 to 10, then the two extra texts.
    ASSERT_EQ(EntityTypes(e), Concat({{"LWPOLYLINE"}, Repeat("LINE", 4), Repeat("TEXT", 8)}));
    ExpectOutline(e[0], {{0, 0}, {399, 0}, {399, -240}, {0, -240}});
    ExpectLineEntity(e[1], 0, -80, 399, -80, "构造");     // below row 0: full width
    // Running this line to 399 would cut through the merged cell.
    ExpectLineEntity(e[2], 0, -160, 126, -160, "构造");   // stops at the extra column
    ExpectLineEntity(e[3], 42, 0, 42, -240, "构造");
    ExpectLineEntity(e[4], 126, 0, 126, -240, "构造");    // the extra column's edge
    ExpectTextEntity(e[5], "AB", 3.5, -57.5);
    ExpectTextEntity(e[10], "Y", 84 - 8.75, -217.5);
    // Both centred on x = 10 × (12.6 + 13.65) = 262.5; the value in the middle of the merged
    // cell: −240 + (16 − 3.5) × 5.
    ExpectTextEntity(e[11], kConcreteHeader, 262.5 - 113.75, -57.5);
    // The value is 4 bytes, 70 wide, so it starts 35 left of the centre. Its baseline is −240 +
    // 62.5 = −177.5.
    ExpectTextEntity(e[12], "9.78", 262.5 - 35, -177.5);
}

TEST(TableTest, MergedCellHeightSumsTheRowsBelowTheFirst) {
    // Rows of 0.1: rows 1 and 2 sum to 0.2 exactly, while the total less row 0 is
    // 0.20000000000000004. At scale 1000 the value's baseline is
    // −1000 × 0.3 + (0.2 − 3.5) × 500 = −1950.
    const Table table(TextGrid{{"A"}, {"B"}, {"C"}}, {"H", "V"}, 0.1, DL_PointData(0, 0, 0),
                      kStyle, 1000);
    ASSERT_EQ(table.ExtraCellHeights().size(), 2u);
    EXPECT_EQ(table.ExtraCellHeights()[0], 0.1);
    // Compared exactly on purpose: the two candidate sums differ by far less than kTol, so a
    // tolerance would accept either.
    EXPECT_EQ(table.ExtraCellHeights()[1], 0.2);
    // The text is taller than its cell, which makes (0.2 − 3.5) negative and puts the baseline
    // below the table's bottom at −300: −300 − 1650 = −1950.
    EXPECT_NEAR(table.ExtraTexts()[1].InsertionPoint().y, -1950.0, 1e-9);
}

TEST(TableTest, ExtraWidthTakesTheLongerTextAndMissingExtraTextsReadEmpty) {
    // The value has 4 bytes against the header's 2, so here the second text sets the width, 8.4.
    const Table longerValue(TextGrid{{"A"}, {"B"}}, {"AB", "ABCD"}, 8.0, DL_PointData(0, 0, 0),
                            kStyle, 1);
    EXPECT_NEAR(longerValue.ExtraWidth(), 1.2 * 4 * 1.75, kTol);

    const Table oneText(TextGrid{{"A"}, {"B"}}, {"ABC"}, 8.0, DL_PointData(0, 0, 0), kStyle, 1);
    // The missing value becomes an empty text, so there are still two extra texts and index 1 can
    // be read.
    ASSERT_EQ(oneText.ExtraTexts().size(), 2u);
    EXPECT_EQ(oneText.ExtraTexts()[0].Text(), "ABC");
    EXPECT_EQ(oneText.ExtraTexts()[1].Text(), "");
    EXPECT_NEAR(oneText.ExtraWidth(), 1.2 * 3 * 1.75, kTol);
}

TEST(TableTest, UniformGridPrintsItsCellPositions) {
    // "编号" is 4 bytes, 7 wide at scale 1: centred in 6-wide columns it starts 0.5 left of
    // the column's left edge.
    testing::internal::CaptureStdout();
    // The constructor itself prints the positions, so the capture has to start before this line.
    // 6.0 is the column width and 4.0 the row height; the widths are fixed here, not estimated
    // from the text.
    const Table table(2, 2, 6.0, 4.0, DL_PointData(0, 0, 0), kStyle, 1);
    // One output line per row, with a space after each pair, the last included. The y of row 0 is
    // −4 + (4 − 3.5)/2 = −3.75, and row 1 lies 4 lower.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "-0.5,-3.75 5.5,-3.75 \n-0.5,-7.75 5.5,-7.75 \n");
    ASSERT_EQ(table.Cells().size(), 2u);
    EXPECT_EQ(table.Cells()[1][1].Text(), "编号");

    const std::vector<Record> e = DrawTable(table);
    ASSERT_EQ(EntityTypes(e), Concat({{"LWPOLYLINE", "LINE", "LINE"}, Repeat("TEXT", 4)}));
    ExpectOutline(e[0], {{0, 0}, {12, 0}, {12, -8}, {0, -8}});
    ExpectLineEntity(e[1], 0, -4, 12, -4, "构造");
    ExpectLineEntity(e[2], 6, 0, 6, -8, "构造");

    testing::internal::CaptureStdout();
    // With no rows nothing is printed, not even a newline.
    const Table none(0, 3, 6.0, 4.0, DL_PointData(0, 0, 0), kStyle, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(DrawTable(none).empty());
}

TEST(TableTest, BarTablesLayTheScheduleGrids) {
    const RebarType hpb10(10, "HPB300");
    const std::vector<RebarItem> items{RebarItem("N1", hpb10, 590.0, 50),
                                       RebarItem("N7", hpb10, 106.0, 539)};
    const std::vector<std::string> extra{kConcreteHeader, "9.78"};

    const Table list(items, extra, 5.0, DL_PointData(0, 0, 0), kStyle, 1);
    // A header row plus one row per item; the cells of \"N7\" are therefore in row 2.
    ASSERT_EQ(list.Cells().size(), 3u);
    ASSERT_EQ(list.Cells()[2].size(), 7u);
    EXPECT_EQ(list.Cells()[2][0].Text(), "N7");
    // The literal is split because a hex escape takes in every hex digit that follows: written as
    // one string, the digits of 10 would become part of the second escape.
    EXPECT_EQ(list.Cells()[2][1].Text(), "\xAA\xA1" "10");
    EXPECT_EQ(list.Cells()[2][6].Text(), "352.5");
    // "单位重(kg/m)" is 12 bytes.
    EXPECT_NEAR(list.ColumnWidths()[5], 1.2 * 12 * 1.75, kTol);
    EXPECT_EQ(list.ExtraTexts()[1].Text(), "9.78");
    // The merged cell spans the two item rows of height 5.
    EXPECT_NEAR(list.ExtraCellHeights()[1], 10.0, kTol);

    // HPB300 weighs nothing and gets no column, so HRB400 moves to column 0. Weights are shown
    // with one decimal: 1234.56 becomes \"1234.6\".
    const Table grades(kGradeSummary, {WeightEntry("HPB300", 0.0), WeightEntry("HRB400", 1234.56)},
                       extra, 5.0, DL_PointData(0, 0, 0), kStyle, 1);
    ASSERT_EQ(grades.Cells().size(), 2u);
    ASSERT_EQ(grades.Cells()[0].size(), 1u);
    EXPECT_EQ(grades.Cells()[0][0].Text(), "HRB400");
    EXPECT_EQ(grades.Cells()[1][0].Text(), "1234.6");
    EXPECT_NEAR(grades.ColumnWidths()[0], 1.2 * 6 * 1.75, kTol);

    const Table diameters(kDiameterSummary, {WeightEntry("\xAA\xA1" "8", 18.644)}, extra, 5.0,
                          DL_PointData(0, 0, 0), kStyle, 1);
    // In this summary each diameter is a row below a header row, while the grade summary sets its
    // entries side by side.
    ASSERT_EQ(diameters.Cells().size(), 2u);
    EXPECT_EQ(diameters.Cells()[0][1].Text(), "总重(kg)");
    EXPECT_EQ(diameters.Cells()[1][1].Text(), "18.6");
}

// A titled table of width W at scale 100 with its corner at (0, 0): title centred at
// (50 W, 400), underlines at y = 320 and 240, no scale text.
TEST(TitledTableTest, TitleCentredFourUnitsAboveTheTable) {
    const TitledTable titled("汇总表", 100, TextGrid{{"AB", "C"}}, DL_PointData(0, 0, 0), 5.0,
                             kTitleStyle, kStyle);
    EXPECT_NEAR(titled.Width(), 6.3, kTol);  // 4.2 + 2.1
    // The height is that of the table's single row; the title above it is not counted.
    EXPECT_NEAR(titled.GetHeight(), 5.0, kTol);
    // "汇总表": 6 bytes × 5 × 5/7 × 0.7 × 100 = 1500 wide, centred on x = 50 × 6.3 = 315.
    ExpectPoint(titled.Title().Title().InsertionPoint(), 315 - 750, 400, "title");
    // The underlines are exactly as long as the title's estimated width: from −435 to −435 + 1500
    // = 1065. They are not fitted to the table, which ends at 630.
    ExpectLine(titled.Title().FirstUnderline(), -435, 320, 1065, 320, "first underline");
    ExpectLine(titled.Title().SecondUnderline(), -435, 240, 1065, 240, "second underline");

    const std::vector<Record> e = CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        titled.Draw(dxf, dw, kTextLayer, TestLayer("U1"), TestLayer("U2"), kGridLayer,
                    kOutlineLayer);
    });
    // The title comes before the table. With one row there is no row line, so the LINE at index 4
    // is the column line.
    ASSERT_EQ(EntityTypes(e), (std::vector<std::string>{"TEXT", "LINE", "LINE", "LWPOLYLINE",
                                                        "LINE", "TEXT", "TEXT"}));
    ExpectTextEntity(e[0], "汇总表", -435, 400);
    EXPECT_EQ(e[0].Value(7), "标题");
    EXPECT_EQ(e[1].Value(8), "U1");
    EXPECT_EQ(e[2].Value(8), "U2");
    ExpectOutline(e[3], {{0, 0}, {630, 0}, {630, -500}, {0, -500}});
    EXPECT_EQ(e[4].Value(8), "构造");
    EXPECT_EQ(e[5].Value(7), "表格");
}

TEST(TitledTableTest, BarTableFormsCarryTheirTitles) {
    const RebarType hrb12(12, "HRB400");
    const std::vector<std::string> extra{kConcreteHeader, "9.78"};
    const TitledTable list("工程数量详表", 10, {RebarItem("N4", hrb12, 504.2, 49)}, extra,
                           DL_PointData(0, 0, 0), 5.0, kTitleStyle, kStyle);
    EXPECT_EQ(list.Title().Title().Text(), "工程数量详表");
    EXPECT_EQ(list.GetTable().Cells()[1][0].Text(), "N4");
    // A tolerance of 0 asks for equality: the titled table passes on the width of its table.
    EXPECT_NEAR(list.Width(), list.GetTable().Width(), 0.0);
    // Centred over the whole table, the extra column included.
    EXPECT_NEAR(list.Title().Title().InsertionPoint().x + 0.5 * list.Title().UnderlineLength(),
                0.5 * list.Width() * 10, kTol);
    EXPECT_NEAR(list.Title().Title().InsertionPoint().y, 40, kTol);

    const TitledTable grades("汇总表", 10, kGradeSummary,
                             {WeightEntry("HPB300", 553.17578), WeightEntry("HRB400", 1458.0)},
                             extra, DL_PointData(0, 0, 0), 5.0, kTitleStyle, kStyle);
    EXPECT_EQ(grades.GetTable().Cells()[1][0].Text(), "553.2");
    // The decimal is kept when it is zero: \"1458.0\", not \"1458\".
    EXPECT_EQ(grades.GetTable().Cells()[1][1].Text(), "1458.0");

    const TitledTable diameters("工程数量表汇总", 10, kDiameterSummary,
                                {WeightEntry("\xAA\xA3" "25", 999.46)}, extra,
                                DL_PointData(0, 0, 0), 5.0, kTitleStyle, kStyle);
    EXPECT_EQ(diameters.GetTable().Cells()[1][1].Text(), "999.5");
    // A table's title carries no scale text, which is why a titled table starts with three
    // entities and not four.
    EXPECT_FALSE(diameters.Title().ShowsScale());
}

// Table text 1.75 per byte and title text 2.5 per byte at scale 1; scale 10, corner (100, 0).
struct ExtentCase {
    // Doubles as the test name, so it is limited to letters, digits and underscores. left and
    // right are the expected drawn x values, corner included.
    const char* name;
    std::string title;
    TextGrid grid;
    double left;
    double right;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe the
// parameter, instead of dumping the struct's bytes.
void PrintTo(const ExtentCase& c, std::ostream* out) { *out << c.name; }

class TitledTableExtentTest : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(TitledTableExtentTest, SpansOutlineAndTitle) {
    const ExtentCase& c = GetParam();
    const TitledTable titled(c.title, 10, c.grid, DL_PointData(100, 0, 0), 5.0, kTitleStyle,
                             kStyle);
    // The extent is the union of outline and title. Depending on which is wider, the ends come
    // from one or the other, and both are centred on the same x.
    const XInterval extent = titled.Extent();
    EXPECT_NEAR(extent.left, c.left, kTol);
    EXPECT_NEAR(extent.right, c.right, kTol);
}

INSTANTIATE_TEST_SUITE_P(
    TitledTables, TitledTableExtentTest,
    ::testing::Values(
        // A column 1.2 × 8 × 1.75 × 10 = 168 wide; the title "T" 25 wide, centred on 184.
        ExtentCase{"TableWiderThanTitle", "T", {{"ABCDEFGH"}}, 100, 268},
        // Columns 42 and 21: 63 wide; "汇总表" 150 wide, centred on 131.5.
        ExtentCase{"TitleWiderThanTable", "汇总表", {{"AB", "C"}}, 56.5, 206.5},
        // No table: the title alone, centred on the corner.
        ExtentCase{"EmptyTable", "汇总表", {}, 25, 175}),
    [](const auto& info) { return std::string(info.param.name); });

// `moved` writes what `original` writes with every point moved by (dx, dy): the x groups
// (10, 11) by dx, the y groups (20, 21) by dy, every other group as it was.
void ExpectWrittenMovedBy(const std::vector<Record>& moved, const std::vector<Record>& original,
                          double dx, double dy) {
    ASSERT_EQ(EntityTypes(moved), EntityTypes(original));
    for (size_t i = 0; i < moved.size(); ++i) {
        // The group codes must match in order before groups are paired by index; otherwise one
        // value could be compared with a different kind of value.
        ASSERT_EQ(moved[i].Codes(), original[i].Codes()) << i;
        for (size_t g = 0; g < moved[i].groups.size(); ++g) {
            const test::Group& after = moved[i].groups[g];
            const test::Group& before = original[i].groups[g];
            const double shift = (after.code == 10 || after.code == 11)   ? dx
                                 : (after.code == 20 || after.code == 21) ? dy
                                                                          : 0.0;
            // Unshifted groups are compared as text, so layers, strings, heights and handles must
            // be written identically in both captures. A dx or dy of 0 also ends up here.
            if (shift == 0.0) {
                EXPECT_EQ(after.value, before.value) << original[i].type << " " << after.code;
            } else {
                EXPECT_NEAR(std::stod(after.value), std::stod(before.value) + shift, kTol)
                    << original[i].type << " " << after.code;
            }
        }
    }
}

// Moving a title, a titled table or a notes block moves everything it writes, the scale text
// and the extra column included, and changes nothing else.
TEST(TranslateTest, MovesEveryWrittenPointByTheVector) {
    // The two components differ in size and sign, so swapping them or dropping a sign shows up.
    const DL_PointData by(300, -40, 0);
    const auto drawTitle = [](const ViewTitle& view) {
        return CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
            view.Draw(dxf, dw, kTextLayer, TestLayer("U1"), TestLayer("U2"));
        });
    };
    const ViewTitle view("立面图", 10, DL_PointData(50, 20, 0), kTitleStyle, kStyle, false, true);
    // Translate changes the object in place, so a copy is moved and the original is kept for
    // comparison.
    ViewTitle movedView = view;
    movedView.Translate(by);
    ExpectWrittenMovedBy(drawTitle(movedView), drawTitle(view), 300, -40);

    const auto drawTable = [](const TitledTable& table) {
        return CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
            table.Draw(dxf, dw, kTextLayer, TestLayer("U1"), TestLayer("U2"), kGridLayer,
                       kOutlineLayer);
        });
    };
    // Two items and the extra column make the table write row lines, column lines and the merged
    // cell, so that each kind of part is moved at least once.
    const TitledTable table("工程数量详表", 10,
                            {RebarItem("N4", RebarType(12, "HRB400"), 504.2, 49),
                             RebarItem("N5", RebarType(12, "HRB400"), 453.7, 49)},
                            {kConcreteHeader, "9.78"}, DL_PointData(50, 20, 0), 5.0,
                            kTitleStyle, kStyle);
    TitledTable movedTable = table;
    movedTable.Translate(by);
    ExpectWrittenMovedBy(drawTable(movedTable), drawTable(table), 300, -40);
    EXPECT_NEAR(movedTable.Extent().left, table.Extent().left + 300, kTol);

    const auto drawNotes = [](const DrawingNotes& notes) {
        return CaptureEntities(
            [&](DL_Dxf& dxf, DL_WriterA* dw) { notes.Draw(dxf, dw, kTextLayer); });
    };
    const DrawingNotes notes(DL_PointData(50, 20, 0), kStyle, 10, {"1.注"});
    DrawingNotes movedNotes = notes;
    movedNotes.Translate(by);
    ExpectWrittenMovedBy(drawNotes(movedNotes), drawNotes(notes), 300, -40);
    ExpectPoint(movedNotes.Position(), 350, -20, "notes position");
    // The direction point is not among the groups written for an MTEXT, so the comparison above
    // cannot see it. It has to be read from the data: (50 + 300, 20 − 40).
    ExpectPoint(movedNotes.Data().direction, 350, -20, "notes direction");
}

// ---- MTEXT chunks ----

struct ChunkCase {
    const char* name;
    std::string text;
    // Expected chunk lengths in bytes, in order.
    std::vector<size_t> sizes;
};

// Test names show the case's name, not the bytes of the record.
void PrintTo(const ChunkCase& c, std::ostream* out) { *out << c.name; }

class MTextChunkTest : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(MTextChunkTest, WholeUnitsOfAtMost250Bytes) {
    const ChunkCase c = GetParam();
    const std::vector<std::string> chunks = SplitMTextChunks(c.text);
    std::vector<size_t> sizes;
    for (const std::string& chunk : chunks) sizes.push_back(chunk.size());
    EXPECT_EQ(sizes, c.sizes) << c.name;
    // Sizes alone would not catch a byte lost in one place and repeated in another; joining the
    // chunks must give back the text exactly.
    EXPECT_EQ(std::accumulate(chunks.begin(), chunks.end(), std::string()), c.text) << c.name;
}

// One byte short of the limit, so a two-byte unit placed after it would straddle the cut.
const std::string k249(249, 'a');

// A unit that would pass byte 250 moves whole to the next chunk: 245 + 7 = 252 ends the first
// chunk at 245, while 243 + 7 = 250 still fits. An incomplete escape is held together only as its
// two-byte backslash pair, and a lead byte with nothing after it counts as one byte. Empty text
// gives one empty chunk, not none.
INSTANTIATE_TEST_SUITE_P(
    Texts, MTextChunkTest,
    ::testing::Values(
        ChunkCase{"empty", "", {0}}, ChunkCase{"exactly 250", std::string(250, 'a'), {250}},
        ChunkCase{"plain bytes", std::string(600, 'a'), {250, 250, 100}},
        ChunkCase{"escape across the limit", std::string(245, 'a') + "\\U+6CE8b", {245, 8}},
        ChunkCase{"escape ending at the limit", std::string(243, 'a') + "\\U+6CE8b", {250, 1}},
        ChunkCase{"GBK character across the limit", k249 + "中", {249, 2}},
        ChunkCase{"paragraph code across the limit", k249 + "\\P", {249, 2}},
        ChunkCase{"colour code across the limit", std::string(247, 'a') + "\\C256;", {247, 6}},
        ChunkCase{"incomplete escape keeps its backslash pair", k249 + "\\U+6Cx", {249, 6}},
        ChunkCase{"lone lead byte at the end", k249 + "\xB0", {250}}),
    [](const ::testing::TestParamInfo<ChunkCase>& info) {
        std::string name = info.param.name;
        // GoogleTest does not accept spaces in parameterised test names.
        for (char& ch : name) ch = ch == ' ' ? '_' : ch;
        return name;
    });

TEST(MTextChunkTest, RunawayFormatCodeIsCutAtTheLimit) {
    // The code is 303 bytes long, so no chunk could hold it whole. The rule of keeping units
    // together gives way here, leaving chunks of 250 and 53 bytes.
    const std::string text = "\\C" + std::string(300, '1') + ";";
    const std::vector<std::string> chunks = SplitMTextChunks(text);
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0].size(), 250u);
    EXPECT_EQ(chunks[0] + chunks[1], text);
}

// ---- DrawingNotes ----

TEST(DrawingNotesTest, OneNoteBlockWithEscapedHeading) {
    const DrawingNotes notes(DL_PointData(100, 200, 0), TestStyle("副标题", 3.5, 0.7), 100, {"A"});
    const std::vector<Record> e = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { notes.Draw(dxf, dw, kTextLayer); });
    ASSERT_EQ(EntityTypes(e), std::vector<std::string>{"MTEXT"});
    const Record& m = e[0];
    EXPECT_EQ(m.Value(8), "文字");
    // Pins the full order of groups. There is no group 3, because a text that fits one chunk is
    // written in group 1 alone.
    EXPECT_EQ(m.Codes(), (std::vector<int>{5, 100, 8, 62, 370, 48, 6, 100, 10, 20, 30, 40, 41, 71,
                                           72, 1, 7, 50, 73, 44}));
    // The braces confine the colour code to this text. The heading's two characters are escaped,
    // while the ASCII note stays as it is.
    EXPECT_EQ(m.Value(1), "{\\C256;\\U+6CE8\\U+FF1A\\P  A}");
    EXPECT_NEAR(m.Real(10), 100.0, kTol);
    EXPECT_NEAR(m.Real(20), 200.0, kTol);
    // The height is scaled: 3.5 × 100.
    EXPECT_NEAR(m.Real(40), 350.0, kTol);
    EXPECT_NEAR(m.Real(41), 24500.0, kTol);
    // Attachment 1 is top left, so the block hangs down from its insertion point.
    EXPECT_EQ(m.Int(71), 1);
    EXPECT_EQ(m.Int(72), 1);
    EXPECT_EQ(m.Value(7), "副标题");
    EXPECT_EQ(m.Real(50), 0.0);
    EXPECT_EQ(m.Int(73), 1);
    EXPECT_EQ(m.Real(44), 1.0);
    ExpectPoint(notes.Data().direction, 100, 200, "direction");
}

TEST(DrawingNotesTest, TextIsHeadingThenOneParagraphPerNote) {
    const DL_StyleData style = TestStyle("副标题", 3.5, 0.7);
    // Without notes the heading stands alone: no paragraph code is left before the closing brace.
    EXPECT_EQ(DrawingNotes(DL_PointData(0, 0, 0), style, 100, {}).Data().text,
              "{\\C256;\\U+6CE8\\U+FF1A}");
    EXPECT_EQ(DrawingNotes(DL_PointData(0, 0, 0), style, 100, {"1.图中尺寸均以厘米计。", "2.x"})
                  .Data()
                  .text,
              "{\\C256;\\U+6CE8\\U+FF1A\\P  1.\\U+56FE\\U+4E2D\\U+5C3A\\U+5BF8\\U+5747\\U+4EE5"
              "\\U+5398\\U+7C73\\U+8BA1\\U+3002\\P  2.x}");
}

TEST(DrawingNotesTest, LongNoteIsWrittenInChunksThatKeepEscapesWhole) {
    // 25 bytes before the note ("{\C256;", two escapes, "\P  "), then 40 escapes of 7 bytes
    // and "}": 306 bytes. A cut at 250 would fall one byte into the 33rd escape; the first
    // chunk ends after the 32nd (249 bytes), the second holds the other 8 and "}".
    std::string note;
    for (int i = 0; i < 40; ++i) note += "中";
    const DrawingNotes notes(DL_PointData(0, 0, 0), TestStyle("副标题", 3.5, 0.7), 100, {note});
    std::string expected = "{\\C256;\\U+6CE8\\U+FF1A\\P  ";
    for (int i = 0; i < 40; ++i) expected += "\\U+4E2D";
    expected += "}";
    ASSERT_EQ(notes.Data().text, expected);

    const std::vector<Record> e = CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { notes.Draw(dxf, dw, kTextLayer); });
    ASSERT_EQ(e.size(), 1u);
    ASSERT_EQ(e[0].Count(3), 1u);
    ASSERT_EQ(e[0].Count(1), 1u);
    EXPECT_EQ(e[0].Value(3).size(), 249u);
    // The remaining 8 escapes of 7 bytes and the closing brace: 56 + 1 = 57, which with 249 makes
    // up the 306.
    EXPECT_EQ(e[0].Value(1).size(), 57u);
    EXPECT_EQ(e[0].Value(3) + e[0].Value(1), expected);
    const std::vector<int> codes = e[0].Codes();
    const auto three = std::find(codes.begin(), codes.end(), 3);
    ASSERT_NE(three, codes.end());
    // A reader joins the text in the order of the groups, so the group 3 chunk must come directly
    // before the closing group 1.
    EXPECT_EQ(*(three + 1), 1);
}

TEST(DrawingNotesTest, NonFiniteNotesAreNotWritten) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    DL_Attributes badScale = TestLayer("文字");
    // The second case has sound geometry and a bad attribute, so checking just the notes' own
    // numbers would not be enough to stop it.
    badScale.setLinetypeScale(nan);  // the layer's group 48
    const struct {
        const char* name;
        DrawingNotes notes;
        DL_Attributes layer;
    } cases[] = {
        {"height", DrawingNotes(DL_PointData(0, 0, 0), TestStyle("副标题", nan, 0.7), 100, {"A"}),
         kTextLayer},
        {"layer's line-type scale",
         DrawingNotes(DL_PointData(0, 0, 0), TestStyle("副标题", 3.5, 0.7), 100, {"A"}),
         badScale},
    };
    for (const auto& c : cases) {
        // The capture starts anew for each case, so a report from the first cannot satisfy the
        // second.
        testing::internal::CaptureStderr();
        const std::vector<Record> e = CaptureEntities(
            [&](DL_Dxf& dxf, DL_WriterA* dw) { c.notes.Draw(dxf, dw, c.layer); });
        const std::string report = testing::internal::GetCapturedStderr();
        // The whole entity is held back, not just the bad group, and the report on stderr names
        // its type.
        EXPECT_TRUE(e.empty()) << c.name;
        EXPECT_NE(report.find("MTEXT"), std::string::npos) << c.name;
    }
}

// A draw without a writer (a document that could not be opened) writes nothing and does not
// touch the missing writer.
TEST(AnnotationWithoutWriterTest, DrawsWriteNothing) {
    const TextEntity text(DL_PointData(0, 0, 0), "N1", 10, kStyle, 0.0);
    const ViewTitle view("立面图", 10, DL_PointData(0, 0, 0), kTitleStyle, kStyle, false, true);
    // Has several rows, columns and the extra texts, so the null writer reaches each kind of part
    // a table draws.
    const Table table(TextGrid{{"AB", "C"}, {"D", "EFGH"}}, {"H", "V"}, 8.0,
                      DL_PointData(0, 0, 0), kStyle, 10);
    const TitledTable titled("汇总表", 10, TextGrid{{"AB"}}, DL_PointData(0, 0, 0), 5.0,
                             kTitleStyle, kStyle);
    const DrawingNotes notes(DL_PointData(0, 0, 0), kStyle, 10, {"A"});
    testing::internal::CaptureStderr();
    const std::vector<Record> e = CaptureEntities([&](DL_Dxf& dxf, DL_WriterA*) {
        text.Draw(dxf, nullptr, kTextLayer);
        view.Draw(dxf, nullptr, kTextLayer, kGridLayer, kGridLayer);
        table.Draw(dxf, nullptr, kTextLayer, kGridLayer, kOutlineLayer);
        titled.Draw(dxf, nullptr, kTextLayer, kGridLayer, kGridLayer, kGridLayer, kOutlineLayer);
        notes.Draw(dxf, nullptr, kTextLayer);
    });
    EXPECT_TRUE(e.empty());
    // Unlike a non-finite value, a missing writer is not reported.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// With the configuration missing every scale is 0: the objects are degenerate, and every
// number they write is finite.
TEST(AnnotationScaleZeroTest, NothingNonFiniteIsWritten) {
    const DL_StyleData style = TestStyle("表格", 3.5, 0.7);
    const TitledTable titled("汇总表", 0, TextGrid{{"AB", "C"}, {"D", "EFGH"}},
                             DL_PointData(10, 10, 0), 5.0, kTitleStyle, style);
    const Table extra(TextGrid{{"AB"}, {"C"}}, {kConcreteHeader, "9.78"}, 5.0,
                      DL_PointData(10, 10, 0), style, 0);
    const DrawingNotes notes(DL_PointData(10, 10, 0), style, 0, {"1.注"});
    const ViewTitle view("立面图", 0, DL_PointData(10, 10, 0), kTitleStyle, style, false, true);
    const std::vector<Record> e = CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) {
        titled.Draw(dxf, dw, kTextLayer, kTextLayer, kTextLayer, kGridLayer, kOutlineLayer);
        extra.Draw(dxf, dw, kTextLayer, kGridLayer, kOutlineLayer);
        notes.Draw(dxf, dw, kTextLayer);
        view.Draw(dxf, dw, kTextLayer, kTextLayer, kTextLayer);
    });
    // Nothing is dropped at scale 0. The titled table writes 3 title entities, an outline, 2 lines
    // and 4 texts (10); the extra table an outline, a row line, the extra edge and 4 texts (7);
    // then come one MTEXT and the 4 entities of the view title.
    EXPECT_EQ(e.size(), 10u + 7u + 1u + 4u);
    for (const Record& entity : e) {
        for (const test::Group& g : entity.groups) {
            const bool real = g.code >= 10 && g.code <= 59;  // coordinates, sizes, angles
            // The other groups hold names, text or integers, and std::stod would throw on a value
            // that is not a number.
            if (!real) continue;
            EXPECT_TRUE(std::isfinite(std::stod(g.value))) << entity.type << " " << g.code;
        }
        if (entity.type == "TEXT") {
            // The height is 0 because it is a style height times scale 0.
            EXPECT_EQ(entity.Real(40), 0.0);
        }
    }
}

}  // namespace
}  // namespace bridge
