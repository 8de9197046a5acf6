// The bottom row of the slab sheet: the three quantity tables and the notes, laid out from left
// to right. Each block stays where the sheet puts it unless it would overlap the block before
// it; then it moves right, whole, to stand one table row height (5 × s) clear of that block.
//
// The sheets are built under the example configuration and variants of it. Offsets worked out
// by hand, with s the slab scale, HA the title height, HB the subtitle (table text) height and
// f the width factor:
// - A table text byte is HB × 5/7 × f wide at scale 1 and a column 1.2 × its widest text. The
//   rebar list's columns take 4, 8, 6, 4, 7, 12 and 8 bytes, the diameter summary's 8 and 8,
//   the grade summary's 6 and 6; the concrete column "C40混凝土(m\U+00B3)" counts 13 bytes. So
//   the tables are 62, 29 and 25 bytes wide.
// - A title byte is HA × 5/7 × f × s wide: the titles take 12, 14 and 6 bytes, "立面图" 6.
// - T1 = H0 + (0, −1650), H0 = O + (half of "立面图" − 3000 + 20, −15 s), O = (20000, 2000);
//   T2 and T3 lie 3500 and 6200 to the right of T1; the notes stand at (26600, 0).
#include "drawings/slab/slab_fixture.h"

#include "drawing/configuration.h"
#include "members/rebar.h"
#include "platform/files.h"
#include "support/capture_stream.h"
#include "support/dxf_reader.h"
#include "support/fixture_configuration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <string>
#include <vector>

namespace bridge {
namespace {

const std::string kExampleConfiguration =
    std::string(BRIDGEDRAW_SOURCE_DIR) + "/example/" + kConfigurationFileName;

struct BottomRowCase {
    const char* name;
    std::string overrides;  // INI text appended to the example configuration
    double scale;           // s
    double t1x;             // x of T1, the first table's top-left corner
    // How far each block moves right: the three tables, then the notes.
    std::array<double, 4> offsets;
};

void PrintTo(const BottomRowCase& c, std::ostream* out) { *out << c.name; }

const BottomRowCase kCases[] = {
    // s = 25, HA 7, HB 5, f 0.7: a table byte 2.5, a column 3 per byte: the tables 4650, 2175
    // and 1875 wide; titles 87.5 per byte (1050, 1225, 525), each narrower than its table.
    // "立面图" 525: T1.x = 20000 + 262.5 − 3000 + 20 = 17282.5. Table 1 ends at 21932.5, past
    // T2.x = 20782.5: table 2 starts at 21932.5 + 125 = 22057.5 (+1275) and ends at 24232.5,
    // past T3.x = 23482.5: table 3 starts at 24357.5 (+875) and ends at 26232.5, short of the
    // notes at 26600, which stay.
    {"Example", "", 25, 17282.5, {0, 1275, 875, 0}},
    // The annotation height sizes nothing of the row.
    {"AnnotationHeightIsNotTheTables", "[文字设置]\n标注字高HD(mm)=5\n", 25, 17282.5,
     {0, 1275, 875, 0}},
    // HB 7: a column 4.2 per byte: 6510, 3045, 2625 wide. Table 2 at 17282.5 + 6510 + 125 =
    // 23917.5 (+3135), table 3 at 23917.5 + 3045 + 125 = 27087.5 (+3605), the notes at
    // 27087.5 + 2625 + 125 = 29837.5 (+3237.5).
    {"WiderTablesPushTheNotes", "[文字设置]\n副标题字高HB(mm)=7\n", 25, 17282.5,
     {0, 3135, 3605, 3237.5}},
    // s = 50: a column 3 per byte × 50: 9300, 4350, 3750 wide, the gap 250; "立面图" 1050:
    // T1.x = 20000 + 525 − 3000 + 20 = 17545. Table 2 at 17545 + 9300 + 250 = 27095 (+6050,
    // from 21045), table 3 at 27095 + 4350 + 250 = 31695 (+7950, from 23745), the notes at
    // 31695 + 3750 + 250 = 35695 (+9095).
    {"GapIsOneRowAtTheSheetScale", "[出图比例设置]\n一般构造(梁板图)=50\n", 50, 17545,
     {0, 6050, 7950, 9095}},
    // HA 10, HB 4: a column 2.4 per byte: 3720, 1740, 1500 wide; titles 125 per byte: 1500,
    // 1750, 750. "立面图" 750: T1.x = 17395; table 1 ends at 21115. Table 2's title is wider
    // than its table: centred on 20895 + 870 = 21765 it starts at 20890, so table 2 moves by
    // 21115 + 125 − 20890 = 350 (its corner to 21245) and ends at 22640 + 350 = 22990, short
    // of T3.x = 23595: table 3 and the notes stay.
    {"TitleWiderThanItsTable", "[文字设置]\n主标题字高HA(mm)=10\n副标题字高HB(mm)=4\n", 25,
     17395, {0, 350, 0, 0}},
    // HB 3, f 0.5: a column 9/7 per byte, titles 62.5 per byte: T1.x = 17207.5; the tables
    // end at 19200.4, 21639.6 and 24211.1, each short of the next block: nothing moves.
    {"NothingOverlaps", "[文字设置]\n副标题字高HB(mm)=3\n文字宽高比=0.5\n", 25, 17207.5,
     {0, 0, 0, 0}},
};

class SlabBottomRow : public ::testing::TestWithParam<BottomRowCase> {
protected:
    void SetUp() override {
        const std::string example = test::ReadFileBytes(platform::PathFromGbk(kExampleConfiguration));
        ASSERT_FALSE(example.empty());
        test::CaptureStream reports(std::cout);
        InstallGlobals(BuildGlobalsFromText(example + GetParam().overrides));
    }
    void TearDown() override { test::InstallFixtureConfiguration(); }
};

SlabBridgeDrawing BuildSheet() {
    const StartupGlobals& globals = Globals();
    const SlabBridgeInputs inputs = FixedSlabBridgeInputs();
    test::CaptureStream out(std::cout);
    return SlabBridgeDrawing(inputs.dimensions, inputs.barTypes, inputs.covers, inputs.layout,
                             inputs.origin, globals.dimStyles.Dim25,
                             {globals.styles.title, globals.styles.subtitle,
                              globals.styles.annotation});
}

// The three tables as they stand before the row is laid out, at T1, T2 and T3: the schedule's
// rows from its weights as worked out in slab_schedule_test.cpp.
std::vector<TitledTable> TablesAtTheirOwnPlaces(const SlabBridgeDrawing& d,
                                                const DL_PointData& t1) {
    const StartupGlobals& g = Globals();
    const std::vector<std::string> concrete = {"C40混凝土(m\\U+00B3)", "9.78"};
    const std::vector<WeightEntry> diameters = {
        WeightEntry(std::string(kPlainBarCode) + "8", 18.644),
        WeightEntry(std::string(kPlainBarCode) + "10", 534.53178),
        WeightEntry(std::string(kRibbedBarCode) + "12", 458.572968),
        WeightEntry(std::string(kRibbedBarCode) + "25", 999.46)};
    const std::vector<WeightEntry> grades = {WeightEntry("HPB300", 553.17578),
                                             WeightEntry("HRB400", 1458.032968)};
    const unsigned s = static_cast<unsigned>(g.dimStyles.Dim25.drawingScale);
    return {
        TitledTable("工程数量详表", s, d.BarItems(), concrete, t1, 5.0, g.styles.title,
                    g.styles.subtitle),
        TitledTable("工程数量表汇总", s, kDiameterSummary, diameters, concrete,
                    t1 + DL_PointData(3500, 0, 0), 5.0, g.styles.title, g.styles.subtitle),
        TitledTable("汇总表", s, kGradeSummary, grades, concrete, t1 + DL_PointData(6200, 0, 0),
                    5.0, g.styles.title, g.styles.subtitle),
    };
}

// Moved by dx along x, nothing else changed; unmoved means the very same numbers.
void ExpectMovedBy(const DL_PointData& moved, const DL_PointData& original, double dx,
                   const std::string& what) {
    if (dx == 0.0) {
        EXPECT_EQ(moved.x, original.x) << what;
    } else {
        EXPECT_NEAR(moved.x, original.x + dx, 1e-9) << what;
    }
    EXPECT_EQ(moved.y, original.y) << what;
    EXPECT_EQ(moved.z, original.z) << what;
}

void ExpectMovedBy(const TextEntity& moved, const TextEntity& original, double dx,
                   const std::string& what) {
    ExpectMovedBy(moved.InsertionPoint(), original.InsertionPoint(), dx, what + " " + original.Text());
    ExpectMovedBy(moved.AlignmentPoint(), original.AlignmentPoint(), dx, what + " alignment");
    EXPECT_EQ(moved.Text(), original.Text()) << what;
    EXPECT_EQ(moved.Height(), original.Height()) << what;
    EXPECT_EQ(moved.WidthFactor(), original.WidthFactor()) << what;
    EXPECT_EQ(moved.Style(), original.Style()) << what;
    EXPECT_EQ(moved.Angle(), original.Angle()) << what;
}

void ExpectMovedBy(const LineData& moved, const LineData& original, double dx,
                   const std::string& what) {
    ExpectMovedBy(moved.GetStartPoint(), original.GetStartPoint(), dx, what + " start");
    ExpectMovedBy(moved.GetEndPoint(), original.GetEndPoint(), dx, what + " end");
}

template <typename T>
void ExpectAllMovedBy(const std::vector<T>& moved, const std::vector<T>& original, double dx,
                      const std::string& what) {
    ASSERT_EQ(moved.size(), original.size()) << what;
    for (size_t i = 0; i < moved.size(); ++i)
        ExpectMovedBy(moved[i], original[i], dx, what + " " + std::to_string(i));
}

void ExpectMovedBy(const TitledTable& moved, const TitledTable& original, double dx) {
    const std::string what = original.Title().Title().Text();
    ExpectMovedBy(moved.Title().Title(), original.Title().Title(), dx, what + " title");
    ExpectMovedBy(moved.Title().FirstUnderline(), original.Title().FirstUnderline(), dx,
                  what + " first underline");
    ExpectMovedBy(moved.Title().SecondUnderline(), original.Title().SecondUnderline(), dx,
                  what + " second underline");
    EXPECT_EQ(moved.Title().ShowsScale(), original.Title().ShowsScale());
    const Table& table = moved.GetTable();
    const Table& before = original.GetTable();
    ASSERT_EQ(table.Outline().size(), before.Outline().size()) << what;
    for (size_t i = 0; i < table.Outline().size(); ++i) {
        ExpectMovedBy(table.Outline()[i], before.Outline()[i], dx, what + " outline");
        EXPECT_EQ(table.Outline()[i].bulge, before.Outline()[i].bulge);
    }
    ExpectAllMovedBy(table.RowLines(), before.RowLines(), dx, what + " row line");
    ExpectAllMovedBy(table.ColumnLines(), before.ColumnLines(), dx, what + " column line");
    ASSERT_EQ(table.Cells().size(), before.Cells().size()) << what;
    for (size_t j = 0; j < table.Cells().size(); ++j)
        ExpectAllMovedBy(table.Cells()[j], before.Cells()[j], dx, what + " row " + std::to_string(j));
    ExpectAllMovedBy(table.ExtraTexts(), before.ExtraTexts(), dx, what + " extra text");
}

struct Extent {
    double left;
    double right;
};

// What a table draws spans its outline and its title, read off the built entities.
Extent DrawnExtent(const TitledTable& table) {
    const TextEntity& title = table.Title().Title();
    const std::vector<DL_VertexData>& outline = table.GetTable().Outline();
    return {std::min(outline[0].x, title.InsertionPoint().x),
            std::max(outline[1].x, title.InsertionPoint().x + title.Width())};
}

TEST_P(SlabBottomRow, BlocksMoveWholeToClearTheBlockBefore) {
    const BottomRowCase& c = GetParam();
    const SlabBridgeDrawing d = BuildSheet();
    ASSERT_EQ(Globals().dimStyles.Dim25.drawingScale, static_cast<int>(c.scale));
    const DL_PointData t1(c.t1x, 2000 - 15 * c.scale - 350 - 1300, 0);

    const std::vector<TitledTable> original = TablesAtTheirOwnPlaces(d, t1);
    ASSERT_EQ(d.QuantityTables().size(), 3u);
    for (size_t i = 0; i < 3; ++i) ExpectMovedBy(d.QuantityTables()[i], original[i], c.offsets[i]);
    ExpectMovedBy(d.QuantityTables()[0].GetTable().Outline()[0], t1, 0.0, "T1");

    ASSERT_EQ(d.Notes().size(), 1u);
    const DrawingNotes& notes = d.Notes()[0];
    const DL_PointData notesAt(26600, 0, 0);
    ExpectMovedBy(notes.Position(), notesAt, c.offsets[3], "notes");
    ExpectMovedBy(notes.Data().insertion, notesAt, c.offsets[3], "notes insertion");
    ExpectMovedBy(notes.Data().direction, notesAt, c.offsets[3], "notes direction");
    const DrawingNotes unmoved(notesAt, Globals().styles.subtitle,
                               static_cast<unsigned>(c.scale),
                               {"1.图中尺寸均以厘米计。", "2.桥面系预埋件未在本图示出，详见另图。",
                                "3.腹板箍筋必须保证完整闭合，并在端部折成90%%d角。"});
    EXPECT_EQ(notes.Data().text, unmoved.Data().text);
    EXPECT_EQ(notes.Data().height, unmoved.Data().height);
    EXPECT_EQ(notes.Data().width, unmoved.Data().width);

    // Left to right, no block reaches into the next; the notes begin at their insertion point.
    std::vector<Extent> row;
    for (const TitledTable& table : d.QuantityTables()) row.push_back(DrawnExtent(table));
    row.push_back({notes.Position().x, notes.Position().x});
    for (size_t i = 1; i < row.size(); ++i)
        EXPECT_GE(row[i].left, row[i - 1].right) << "block " << i;
}

INSTANTIATE_TEST_SUITE_P(Configurations, SlabBottomRow, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bridge
