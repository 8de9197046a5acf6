/*
 * Runs small lists of rebar items, each with a label, diameter, grade, length in centimetres and
 * count, through the weight summaries and table builders, and compares the results with numbers
 * worked out by hand. An item's weight is count × length in metres × the weight per metre of its
 * diameter. The summaries are ordered maps, so the tests compare key sequences as well as values;
 * the row builders turn items or weight entries into grids of rounded text. One slab list ties the
 * diameter totals to the grade totals. The tests share constants and helpers but no mutable state.
 */
#include "members/bar_schedule.h"

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace bridge {
namespace {

// Prefix of the labels that HPB300 bars get; the diameter follows it. Byte escapes keep it
// independent of the source file's encoding.
const std::string kPlain = "\xAA\xA1";
const std::string kRibbed = "\xAA\xA3";

// Returns the keys in iteration order, so comparing them with a list checks the map's sorting as
// well as its contents.
std::vector<std::string> Keys(const WeightMap& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

std::vector<std::string> Keys(const DiameterWeightMap& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

// The seven items of the slab sheet.
std::vector<RebarItem> SlabItems() {
    const RebarType hpb8(8, "HPB300"), hpb10(10, "HPB300"), hrb12(12, "HRB400"),
        hrb25(25, "HRB400");
    // N1 and N7 share one diameter and grade, as do N4, N5 and N6, so the summaries have to add;
    // N2 and N3 stand alone.
    return {RebarItem("N1", hpb10, 590.0, 50),  RebarItem("N2", hrb25, 590.0, 44),
            RebarItem("N3", hpb8, 590.0, 8),    RebarItem("N4", hrb12, 504.2, 49),
            RebarItem("N5", hrb12, 453.7, 49),  RebarItem("N6", hrb12, 48.0, 98),
            RebarItem("N7", hpb10, 106.0, 539)};
}

TEST(BarScheduleTest, ItemsOfOneLabelAddUp) {
    const RebarType hpb10(10, "HPB300");
    const std::vector<RebarItem> items{RebarItem("N1", hpb10, 590.0, 50),
                                       RebarItem("N7", hpb10, 106.0, 539)};
    const WeightMap byLabel = WeightsByDiameterLabel(items);
    ASSERT_EQ(Keys(byLabel), std::vector<std::string>{kPlain + "10"});
    // 0.617 × 295 + 0.617 × 571.34
    EXPECT_NEAR(byLabel.at(kPlain + "10"), 534.53178, 1e-9);

    const DiameterWeightMap plain = PlainBarWeightsByDiameter(items);
    ASSERT_EQ(Keys(plain), std::vector<std::string>{kPlain + "10"});
    EXPECT_NEAR(plain.begin()->second, 534.53178, 1e-9);
    EXPECT_EQ(WeightEntry(kPlain + "10", plain.begin()->second).WeightText(), "534.5");
    // A family without bars gives an empty map, not an entry of weight 0.
    EXPECT_TRUE(RibbedBarWeightsByDiameter(items).empty());
}

TEST(BarScheduleTest, DiameterMapsAreInNumericOrderAndKeepOneGradeFamily) {
    const std::vector<RebarItem> items{
        RebarItem("A", RebarType(25, "HRB400"), 100.0, 1),
        RebarItem("B", RebarType(8, "HRB400"), 100.0, 1),
        RebarItem("C", RebarType(12, "HRB500"), 100.0, 1),
        RebarItem("D", RebarType(6, "HPB300"), 100.0, 1),
    };
    // Byte order puts "12" before "25" before "8".
    EXPECT_EQ(Keys(WeightsByDiameterLabel(items)),
              (std::vector<std::string>{kPlain + "6", kRibbed + "12", kRibbed + "25",
                                        kRibbed + "8"}));
    // Here 8 precedes 12 because this map orders by the number in the label. The HRB500 bar is
    // counted with the HRB400 ones.
    EXPECT_EQ(Keys(RibbedBarWeightsByDiameter(items)),
              (std::vector<std::string>{kRibbed + "8", kRibbed + "12", kRibbed + "25"}));
    EXPECT_EQ(Keys(PlainBarWeightsByDiameter(items)), std::vector<std::string>{kPlain + "6"});
    // 1 m of a 25 mm bar.
    EXPECT_NEAR(RibbedBarWeightsByDiameter(items).at(kRibbed + "25"), 3.85, 1e-12);
}

TEST(BarScheduleTest, LabelsOfOneDiameterAreOneKeyAndTheFirstStays) {
    DiameterWeightMap map;
    map.insert({kRibbed + "12", 1.0});
    map.insert({kRibbed + "12.0", 2.0});
    // The two labels are equivalent as keys, so the second insert is dropped: the value stays 1.0,
    // neither replaced nor added to.
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->first, kRibbed + "12");
    EXPECT_EQ(map.begin()->second, 1.0);
}

TEST(BarScheduleTest, SlabItemsSummarised) {
    const std::vector<RebarItem> items = SlabItems();
    const DiameterWeightMap plain = PlainBarWeightsByDiameter(items);
    ASSERT_EQ(Keys(plain), (std::vector<std::string>{kPlain + "8", kPlain + "10"}));
    // 8 × 5.90 m × 0.395 = 18.644.
    EXPECT_NEAR(plain.at(kPlain + "8"), 18.644, 1e-9);
    EXPECT_NEAR(plain.at(kPlain + "10"), 534.53178, 1e-9);
    const DiameterWeightMap ribbed = RibbedBarWeightsByDiameter(items);
    ASSERT_EQ(Keys(ribbed), (std::vector<std::string>{kRibbed + "12", kRibbed + "25"}));
    // N4 + N5 + N6: 219.387504 + 197.413944 + 41.77152.
    EXPECT_NEAR(ribbed.at(kRibbed + "12"), 458.572968, 1e-9);
    EXPECT_NEAR(ribbed.at(kRibbed + "25"), 999.46, 1e-9);
    const WeightMap grades = WeightByGrade(items);
    EXPECT_EQ(Keys(grades), (std::vector<std::string>{"HPB300", "HRB400"}));
    // The grade totals are the sums of the diameter totals: 18.644 + 534.53178 here, 458.572968 +
    // 999.46 for HRB400.
    EXPECT_NEAR(grades.at("HPB300"), 553.17578, 1e-9);
    EXPECT_NEAR(grades.at("HRB400"), 1458.032968, 1e-9);
}

TEST(BarScheduleTest, EveryGradeButHpb300CountsAsHrb400) {
    const std::vector<RebarItem> items{
        RebarItem("A", RebarType(10, "HPB300"), 100.0, 1),  // 0.617
        RebarItem("B", RebarType(10, "HRB400"), 100.0, 2),  // 1.234
        RebarItem("C", RebarType(10, "HRB500"), 100.0, 3),  // 1.851
        RebarItem("D", RebarType(10, "hpb300"), 100.0, 4),  // 2.468, not "HPB300"
    };
    const WeightMap grades = WeightByGrade(items);
    EXPECT_EQ(Keys(grades), (std::vector<std::string>{"HPB300", "HRB400"}));
    EXPECT_NEAR(grades.at("HPB300"), 0.617, 1e-12);
    EXPECT_NEAR(grades.at("HRB400"), 1.234 + 1.851 + 2.468, 1e-12);

    // An empty list still yields both grades at 0, whereas the maps keyed by diameter stay empty.
    const WeightMap none = WeightByGrade({});
    EXPECT_EQ(Keys(none), (std::vector<std::string>{"HPB300", "HRB400"}));
    EXPECT_EQ(none.at("HPB300"), 0.0);
    EXPECT_EQ(none.at("HRB400"), 0.0);
    EXPECT_TRUE(WeightsByDiameterLabel({}).empty());
    EXPECT_TRUE(PlainBarWeightsByDiameter({}).empty());
}

TEST(BarScheduleTest, DiameterFromLabel) {
    // A label without a prefix gives -1; one with a prefix but no number where it is read gives 0.
    // Fractions are cut, not rounded (12.7 gives 12), and values beyond the range of int are
    // clamped, since converting them directly would be undefined.
    const std::vector<std::pair<std::string, int>> cases{
        {kRibbed + "25", 25},      {kPlain + "8", 8},        {"25", -1},
        {"", -1},                  {kPlain + "12.7", 12},    {"x" + kRibbed + "16", 0},
        {kRibbed, 0},              {kRibbed + "1e20", INT_MAX},
        {kRibbed + "-1e20", INT_MIN},
    };
    for (const auto& [label, diameter] : cases)
        EXPECT_EQ(DiameterFromLabel(label), diameter) << label;
}

TEST(BarScheduleTest, RebarListRows) {
    const RebarType hpb10(10, "HPB300");
    const TextGrid grid = BuildRebarListRows({RebarItem("N1", hpb10, 590.0, 50),
                                              RebarItem("N4", RebarType(12, "HRB400"), 504.2, 49)});
    ASSERT_EQ(grid.size(), 3u);
    EXPECT_EQ(grid[0], (std::vector<std::string>{"编号", "直径(mm)", "单根长", "根数", "总长(m)",
                                                 "单位重(kg/m)", "总重(kg)"}));
    // 50 × 590.0 × 0.01 = 295 m; × 0.617 = 182.015 kg, shown with one decimal.
    EXPECT_EQ(grid[1], (std::vector<std::string>{"N1", kPlain + "10", "590.0", "50", "295.00",
                                                 "0.617", "182.0"}));
    // 49 × 504.2 × 0.01 = 247.058 m; × 0.888 = 219.387504 kg.
    EXPECT_EQ(grid[2], (std::vector<std::string>{"N4", kRibbed + "12", "504.2", "49", "247.06",
                                                 "0.888", "219.4"}));
    // The header row is there even without items.
    EXPECT_EQ(BuildRebarListRows({}).size(), 1u);
}

TEST(BarScheduleTest, DiameterSummaryRowsKeepZeroWeights) {
    const TextGrid grid = BuildDiameterSummaryRows(
        {WeightEntry(kPlain + "8", 18.644), WeightEntry(kRibbed + "12", 0.0)});
    EXPECT_EQ(grid, (TextGrid{{"直径(mm)", "总重(kg)"},
                              {kPlain + "8", "18.6"},
                              {kRibbed + "12", "0.0"}}));
    EXPECT_EQ(BuildDiameterSummaryRows({}), (TextGrid{{"直径(mm)", "总重(kg)"}}));
}

// Grades are columns here: a row of names over a row of weights. A zero weight drops its column,
// and when no column is left the two rows remain, empty.
TEST(BarScheduleTest, GradeSummaryRowsSkipZeroWeights) {
    EXPECT_EQ(BuildGradeSummaryRows({WeightEntry("HPB300", 0.0), WeightEntry("HRB400", 1234.56)}),
              (TextGrid{{"HRB400"}, {"1234.6"}}));
    EXPECT_EQ(BuildGradeSummaryRows({WeightEntry("HPB300", 553.17578),
                                     WeightEntry("HRB400", 1458.032968)}),
              (TextGrid{{"HPB300", "HRB400"}, {"553.2", "1458.0"}}));
    EXPECT_EQ(BuildGradeSummaryRows({WeightEntry("HPB300", 0.0)}), (TextGrid{{}, {}}));
    EXPECT_EQ(BuildGradeSummaryRows({}), (TextGrid{{}, {}}));
}

}  // namespace
}  // namespace bridge
