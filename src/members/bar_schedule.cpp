/*
 * Turns bar items into weight totals and into text grids for the tables. Totals start from one sum
 * per diameter label; the per-code maps filter those sums and re-sort them by the number read out
 * of the label. The grid builders don't compute totals: the item list formats each item directly,
 * while the two summaries take entries supplied by the caller. Nothing is kept between calls.
 */
#include "members/bar_schedule.h"

#include <climits>
#include <cmath>

#include "geometry/number_text.h"

namespace bridge {
namespace {

// Labels shorter than a grade code cannot hold one.
constexpr size_t kGradeCodeBytes = 2;

// The label without the first occurrence of the code; false when the code is not in it.
bool RemoveFirst(const std::string& label, const std::string& code, std::string& rest) {
    // `rest` is written only on success, so a caller can try another code after a miss.
    const size_t at = label.find(code);
    if (at == std::string::npos) return false;
    rest = label;
    rest.erase(at, code.size());
    return true;
}

// Truncation toward zero, held to the int range so that an absurd number in a label cannot
// make the conversion undefined.
int TruncateToInt(double value) {
    // NaN goes first because it fails both range comparisons and would otherwise reach the cast.
    // In range, 12.7 gives 12 and -0.9 gives 0.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

DiameterWeightMap WeightsWithCode(const std::vector<RebarItem>& items, const std::string& code) {
    DiameterWeightMap result;
    for (const auto& [label, weight] : WeightsByDiameterLabel(items)) {
        if (label.size() < kGradeCodeBytes) continue;
        // Inserted labels hold one of the two codes, so the map's ordering never meets the -1 of
        // DiameterFromLabel. Inserting also re-sorts: the source map has a label ending in 10
        // before one ending in 6, the result after it.
        if (label.find(code) != std::string::npos) result.insert({label, weight});
    }
    return result;
}

}  // namespace

std::string WeightEntry::WeightText() const { return FormatOneDecimal(weight_); }

int DiameterFromLabel(const std::string& label) {
    std::string rest;
    // The ribbed code is tried only when the plain one is absent.
    if (!RemoveFirst(label, kPlainBarCode, rest) && !RemoveFirst(label, kRibbedBarCode, rest))
        return -1;
    return TruncateToInt(StringToNumber(rest));
}

WeightMap WeightsByDiameterLabel(const std::vector<RebarItem>& items) {
    WeightMap weights;
    // A label's first use creates its sum at 0.0.
    for (const RebarItem& item : items) weights[item.DiameterText()] += item.TotalWeight();
    return weights;
}

DiameterWeightMap PlainBarWeightsByDiameter(const std::vector<RebarItem>& items) {
    return WeightsWithCode(items, kPlainBarCode);
}

DiameterWeightMap RibbedBarWeightsByDiameter(const std::vector<RebarItem>& items) {
    return WeightsWithCode(items, kRibbedBarCode);
}

WeightMap WeightByGrade(const std::vector<RebarItem>& items) {
    double plain = 0.0;
    double ribbed = 0.0;
    for (const RebarItem& item : items) {
        if (item.Grade() == kPlainGrade)
            plain += item.TotalWeight();
        else
            ribbed += item.TotalWeight();
    }
    // Both keys exist even for an empty list, with weight 0.
    return WeightMap{{kPlainGrade, plain}, {kRibbedGrade, ribbed}};
}

std::vector<std::string> BuildRebarItemRow(const RebarItem& item) {
    // The cell order must match the header in BuildRebarListRows.
    return {item.Number(),        item.DiameterText(),    item.LengthText(),
            item.CountText(),     item.TotalLengthText(), item.UnitWeightText(),
            item.TotalWeightText()};
}

TextGrid BuildRebarListRows(const std::vector<RebarItem>& items) {
    TextGrid grid{{"编号", "直径(mm)", "单根长", "根数", "总长(m)", "单位重(kg/m)", "总重(kg)"}};
    for (const RebarItem& item : items) grid.push_back(BuildRebarItemRow(item));
    return grid;
}

TextGrid BuildDiameterSummaryRows(const std::vector<WeightEntry>& entries) {
    TextGrid grid{{"直径(mm)", "总重(kg)"}};
    for (const WeightEntry& entry : entries) grid.push_back({entry.Label(), entry.WeightText()});
    return grid;
}

TextGrid BuildGradeSummaryRows(const std::vector<WeightEntry>& entries) {
    // Both rows are created up front, so indexes 0 and 1 are valid even without entries.
    TextGrid grid(2);
    for (const WeightEntry& entry : entries) {
        // The test is on the exact weight, not its text: 0.04 keeps its column and reads "0.0".
        // Skipping before both pushes keeps label and weight in the same column.
        if (entry.Weight() == 0.0) continue;
        grid[0].push_back(entry.Label());
        grid[1].push_back(entry.WeightText());
    }
    return grid;
}

}  // namespace bridge
