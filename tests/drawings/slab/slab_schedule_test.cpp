// The slab's reinforcement schedule: the quantity report the constructor prints (GBK bytes, as
// written to std::cout), the bar sketches, the three quantity tables and the notes.
//
// Weights worked out from the unit weights 0.395 (8 mm), 0.617 (10), 0.888 (12), 3.85 (25) kg/m:
// N1 295.00 m and N7 571.34 m of 10 mm plain bars: 534.53178 kg; N3 47.2 m of 8 mm: 18.644 kg;
// N4 to N6 247.058 + 222.313 + 47.04 m of 12 mm ribbed bars: 458.572968 kg; N2 259.6 m of
// 25 mm: 999.46 kg. Grades: 553.17578 and 1458.032968 kg.
#include "drawings/slab/slab_fixture.h"

#include "members/rebar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bridge {
namespace {

const std::string kPlain = kPlainBarCode;
const std::string kRibbed = kRibbedBarCode;

TEST(SlabSchedule, ReportsTheQuantitiesByGradeAndDiameter) {
    std::string report;
    test::BuildFixtureSlab(&report);
    const std::string expected =
        "HPB300 553.2\n"
        "HRB400 1458.0\n"
        "钢筋的详细信息：\n"
        "光圆钢筋:" +
        kPlain +
        "8的工程量为：18.644kg\n"
        "光圆钢筋:" +
        kPlain +
        "10的工程量为：534.532kg\n"
        "带肋钢筋:" +
        kRibbed +
        "12的工程量为：458.573kg\n"
        "带肋钢筋:" +
        kRibbed +
        "25的工程量为：999.46kg\n"
        "汇总钢筋:HPB300的工程量为：553.176kg\n"
        "汇总钢筋:HRB400的工程量为：1458.03kg\n";
    EXPECT_EQ(report, expected);
}

struct ItemRow {
    const char* number;
    const char* grade;
    int diameter;
    double length;
    int count;
};

void ExpectItems(const SlabBridgeDrawing& d, const ItemRow (&items)[7]) {
    ASSERT_EQ(d.BarItems().size(), std::size(items));
    for (size_t i = 0; i < std::size(items); ++i) {
        const RebarItem& item = d.BarItems()[i];
        EXPECT_EQ(item.Number(), items[i].number);
        EXPECT_EQ(item.Grade(), items[i].grade) << items[i].number;
        EXPECT_EQ(item.Diameter(), items[i].diameter) << items[i].number;
        EXPECT_NEAR(item.Length(), items[i].length, 1e-9) << items[i].number;
        EXPECT_EQ(item.Count(), items[i].count) << items[i].number;
    }
}

// The fixed slab keeps the sheet's constants.
TEST(SlabSchedule, TheFixedSlabKeepsTheSheetsConstants) {
    const SlabBridgeDrawing d = test::BuildFixtureSlab();
    const ItemRow items[] = {{"N1", "HPB300", 10, 590.0, 50}, {"N2", "HRB400", 25, 590.0, 44},
                             {"N3", "HPB300", 8, 590.0, 8},   {"N4", "HRB400", 12, 504.2, 49},
                             {"N5", "HRB400", 12, 453.7, 49}, {"N6", "HRB400", 12, 48.0, 98},
                             {"N7", "HPB300", 10, 106.0, 539}};
    ExpectItems(d, items);
    EXPECT_EQ(d.ConcreteText(), "9.78");
}

// The fixed slab's numbers at another origin are another slab to the sheet, measured by its
// rules: the counts and the longitudinal bars are the constants; the rest, by hand (relative
// to the section's top-left corner, radii r0 14.2, r1 5, r2 4, r3 = r4 = r5 6.95, r6 5):
// - N4: the top run from A = (38.05, −28.05) to H = (4961.95, −28.05), 4923.9, and two legs to
//   I = (39.05, −100.348), each √(1 + 72.298²) = 72.305: 5068.5, to the mm 5069.
// - N6: a leg, 72.305, and the run from I to K = (647.84, −262.69), 630.06: 702.37, 702.
// - N5: the U bar's run 4300 + 2 × 19.2 = 4338.4 and legs −28.05 − (−321.15) = 293.1: 4924.6.
// - N7: the stirrup 138.4 × 293.1 with laps of 100 at both ends: 2 × 531.5 = 1063.
// - Concrete: (350 × 4400 + 300 × 320) mm² × 5.96 m = 1.636 × 5.96 = 9.75 m³.
TEST(SlabSchedule, RulesGiveTheConstantsWhereverTheyCan) {
    const SlabBridgeDrawing d = test::BuildFixtureSlab(
        nullptr, [](SlabBridgeInputs& inputs) { inputs.origin = inputs.origin + DL_PointData(1000, 0, 0); });
    const ItemRow items[] = {{"N1", "HPB300", 10, 590.0, 50}, {"N2", "HRB400", 25, 590.0, 44},
                             {"N3", "HPB300", 8, 590.0, 8},   {"N4", "HRB400", 12, 506.9, 49},
                             {"N5", "HRB400", 12, 492.5, 49}, {"N6", "HRB400", 12, 70.2, 98},
                             {"N7", "HPB300", 10, 106.3, 539}};
    ExpectItems(d, items);
    EXPECT_EQ(d.ConcreteText(), "9.75");
    const SlabSketchLengths& l = d.SketchLengths();
    EXPECT_NEAR(l.topBar, 4923.9, 1e-9);
    EXPECT_NEAR(l.topBarLeg, 72.305, 1e-3);
    EXPECT_NEAR(l.uBar, 4338.4, 1e-9);
    EXPECT_NEAR(l.uBarLeg, 293.1, 1e-9);
    EXPECT_NEAR(l.cantileverRun, 630.06, 1e-2);
    EXPECT_EQ(l.cantileverRise, 80);
    EXPECT_EQ(l.cantileverRunLength, 300);
    EXPECT_NEAR(l.stirrupWidth, 138.4, 1e-9);
    EXPECT_NEAR(l.stirrupHeight, 293.1, 1e-9);
    EXPECT_EQ(l.stirrupLap, 100);
    // The sketches draw those lengths.
    ASSERT_EQ(d.LeggedSketches().size(), 2u);
    EXPECT_NEAR(d.LeggedSketches()[1].Straight().Bar().GetLength(), 4338.4, 1e-9);
    EXPECT_NEAR(d.LeggedSketches()[1].Legs()[0].GetLength(), 293.1, 1e-9);
}

// A wider slab has more bars across: 7000 wide, the bottom row 6300 long holds 64 bars, the
// top 4 + 62 + 4, and eleven more stirrups (the derived 15*400 + 2 × 500 stands 16 apart).
TEST(SlabSchedule, AWiderSlabCountsItsOwnBars) {
    const SlabBridgeDrawing d = test::BuildFixtureSlab(nullptr, [](SlabBridgeInputs& inputs) {
        inputs.dimensions[kSlabWidth] = 7000;
        inputs.layout.stirrupSpacing = "500+13*400+500";
    });
    ASSERT_EQ(d.BarItems().size(), 7u);
    EXPECT_EQ(d.BarItems()[0].Count(), 70);
    EXPECT_EQ(d.BarItems()[1].Count(), 64);
    EXPECT_EQ(d.BarItems()[2].Count(), 8);
    EXPECT_EQ(d.BarItems()[6].Count(), 16 * 49);
    // (350 × 6400 + 300 × 320) mm² × 5.96 m = 2.336 × 5.96 = 13.92 m³.
    EXPECT_EQ(d.ConcreteText(), "13.92");
}

// Sketches about P0 = O + (4000, 2500) = (24000, 4500). The straight ones take the sheet's
// annotation style at its scale 11 (texts 2.75 × 11 high); the others the global style at 25.
TEST(SlabSchedule, SketchesOfEveryBarAboutTheirReferencePoint) {
    const SlabBridgeDrawing d = test::BuildFixtureSlab();
    ASSERT_EQ(d.StraightSketches().size(), 3u);
    const double straightAt[3][2] = {{24000, 4500}, {24000, 3900}, {25500, 3900}};
    const char* straightItems[3] = {"N1", "N2", "N3"};
    for (size_t i = 0; i < 3; ++i) {
        const StraightBarSketch& sketch = d.StraightSketches()[i];
        EXPECT_DOUBLE_EQ(sketch.StartPoint().x, straightAt[i][0]);
        EXPECT_DOUBLE_EQ(sketch.StartPoint().y, straightAt[i][1]);
        // 5900 mm long, drawn 980 long with a break.
        EXPECT_DOUBLE_EQ(sketch.Bar().GetLength(), 5900.0);
        EXPECT_TRUE(sketch.IsShortened());
        EXPECT_DOUBLE_EQ(sketch.MaxDrawnLength(), 980.0);
        ASSERT_FALSE(sketch.Callout().UpperTexts().empty());
        EXPECT_DOUBLE_EQ(sketch.Callout().UpperTexts()[0].Height(), 2.75 * 11);
        EXPECT_EQ(sketch.Callout().Bubble().Text().Text(), straightItems[i]);
    }

    ASSERT_EQ(d.LeggedSketches().size(), 2u);
    const LeggedBarSketch& n4 = d.LeggedSketches()[0];
    const LeggedBarSketch& n5 = d.LeggedSketches()[1];
    EXPECT_DOUBLE_EQ(n4.Straight().StartPoint().x, 25500);
    EXPECT_DOUBLE_EQ(n4.Straight().StartPoint().y, 4500);
    EXPECT_DOUBLE_EQ(n4.Straight().Bar().GetLength(), 4922);
    EXPECT_FALSE(n4.LegsUp());
    EXPECT_DOUBLE_EQ(n5.Straight().StartPoint().x, 25500);
    EXPECT_DOUBLE_EQ(n5.Straight().StartPoint().y, 3300);
    EXPECT_DOUBLE_EQ(n5.Straight().Bar().GetLength(), 4337);
    EXPECT_TRUE(n5.LegsUp());
    ASSERT_EQ(n4.Legs().size(), 2u);
    EXPECT_DOUBLE_EQ(n4.Legs()[0].GetLength(), 60);
    EXPECT_DOUBLE_EQ(n5.Legs()[0].GetLength(), 100);
    ASSERT_FALSE(n4.Straight().Callout().UpperTexts().empty());
    EXPECT_DOUBLE_EQ(n4.Straight().Callout().UpperTexts()[0].Height(), 2.75 * 25);
    EXPECT_EQ(n5.Straight().Callout().Bubble().Text().Text(), "N5");

    ASSERT_EQ(d.BentSketches().size(), 1u);
    const BentBarSketch& n6 = d.BentSketches()[0];
    EXPECT_FALSE(n6.IsEmpty());
    EXPECT_EQ(n6.SlopeMarks().size(), 1u);  // the slope-mark form
    EXPECT_EQ(n6.Callout().Bubble().Text().Text(), "N6");
    ASSERT_EQ(n6.SegmentLabels().size(), 2u);
    // The straight piece runs 60 down from P0 + (700, −1350) = (24700, 3150).
    const LineData straightPiece = n6.SegmentLabels()[0].GetLine();
    EXPECT_DOUBLE_EQ(straightPiece.GetStartPoint().x, 24700);
    EXPECT_DOUBLE_EQ(straightPiece.GetEndPoint().x, 24700);
    EXPECT_DOUBLE_EQ(std::max(straightPiece.GetStartPoint().y, straightPiece.GetEndPoint().y),
                     3150);
    EXPECT_DOUBLE_EQ(std::min(straightPiece.GetStartPoint().y, straightPiece.GetEndPoint().y),
                     3090);

    ASSERT_EQ(d.HookedSketches().size(), 1u);
    EXPECT_FALSE(d.HookedSketches()[0].IsEmpty());
    EXPECT_EQ(d.HookedSketches()[0].Callout().Bubble().Text().Text(), "N7");
    EXPECT_TRUE(d.HookedSketches()[0].Arcs().empty());  // lapped ends, no hooks
}

// The tables hang 350 + 1300 below the slab top at H0, H0 + (3500, 0) and H0 + (6200, 0) (the
// fixture's texts leave them clear of each other, so none moves); each carries the concrete
// column.
TEST(SlabSchedule, QuantityTablesBesideEachOtherBelowTheElevation) {
    const SlabBridgeDrawing d = test::BuildFixtureSlab();
    ASSERT_EQ(d.QuantityTables().size(), 3u);
    const struct {
        const char* title;
        double dx;
    } tables[] = {{"工程数量详表", 0}, {"工程数量表汇总", 3500}, {"汇总表", 6200}};
    const DL_PointData h0 = test::kFixtureF + DL_PointData(20, 0, 0);
    for (size_t i = 0; i < 3; ++i) {
        const TitledTable& table = d.QuantityTables()[i];
        EXPECT_EQ(table.Title().Title().Text(), tables[i].title);
        EXPECT_FALSE(table.Title().ShowsScale());
        ASSERT_FALSE(table.GetTable().Outline().empty());
        EXPECT_DOUBLE_EQ(table.GetTable().Outline()[0].x, h0.x + tables[i].dx) << tables[i].title;
        EXPECT_DOUBLE_EQ(table.GetTable().Outline()[0].y, h0.y - 1650) << tables[i].title;
        ASSERT_EQ(table.GetTable().ExtraTexts().size(), 2u);
        EXPECT_EQ(table.GetTable().ExtraTexts()[0].Text(), "C40混凝土(m\\U+00B3)");
        EXPECT_EQ(table.GetTable().ExtraTexts()[1].Text(), "9.78");
        EXPECT_EQ(table.GetTable().RowHeights().front(), 5.0);
    }

    const auto& items = d.QuantityTables()[0].GetTable().Cells();
    ASSERT_EQ(items.size(), 8u);  // header and N1 … N7
    EXPECT_EQ(items[1][0].Text(), "N1");
    EXPECT_EQ(items[7][0].Text(), "N7");

    // Plain bars 8 and 10 before ribbed bars 12 and 25; N1 and N7 share the 10 mm row.
    const auto& diameters = d.QuantityTables()[1].GetTable().Cells();
    ASSERT_EQ(diameters.size(), 5u);
    const std::string rows[4][2] = {{kPlain + "8", "18.6"},
                                    {kPlain + "10", "534.5"},
                                    {kRibbed + "12", "458.6"},
                                    {kRibbed + "25", "999.5"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(diameters[i + 1][0].Text(), rows[i][0]);
        EXPECT_EQ(diameters[i + 1][1].Text(), rows[i][1]);
    }

    const auto& grades = d.QuantityTables()[2].GetTable().Cells();
    ASSERT_EQ(grades.size(), 2u);
    ASSERT_EQ(grades[0].size(), 2u);
    EXPECT_EQ(grades[0][0].Text(), "HPB300");
    EXPECT_EQ(grades[0][1].Text(), "HRB400");
    EXPECT_EQ(grades[1][0].Text(), "553.2");
    EXPECT_EQ(grades[1][1].Text(), "1458.0");
}

// At O + (1.1 × 6000, −2000), in the subtitle style (4.5 × 11 high).
TEST(SlabSchedule, NotesBesideTheSheet) {
    const SlabBridgeDrawing d = test::BuildFixtureSlab();
    ASSERT_EQ(d.Notes().size(), 1u);
    const DrawingNotes& notes = d.Notes()[0];
    EXPECT_DOUBLE_EQ(notes.Position().x, 20000 + 6600);
    EXPECT_DOUBLE_EQ(notes.Position().y, 0);
    EXPECT_DOUBLE_EQ(notes.Data().height, 4.5 * 11);
    // The note lines escape their double-byte characters; numbers and the degree code stay.
    const std::string& text = notes.Data().text;
    EXPECT_NE(text.find("1."), std::string::npos);
    EXPECT_NE(text.find("2."), std::string::npos);
    EXPECT_NE(text.find("90%%d"), std::string::npos);
}

}  // namespace
}  // namespace bridge
