// The contents of the reinforcement tables of a drawing, from its bar items: the rebar list
// (one row per item), the weight summary by diameter and the weight summary by grade, as grids
// of texts for the tables to lay out, and the weight totals behind them.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "members/rebar.h"

namespace bridge {

// A list of rows, each a list of cell texts; row 0 is the header where a builder writes one.
using TextGrid = std::vector<std::vector<std::string>>;

// One row of a weight summary: a diameter label (grade code + diameter) or a grade name, and a
// weight in kg.
class WeightEntry {
public:
    WeightEntry(std::string label, double weight) : label_(std::move(label)), weight_(weight) {}

    const std::string& Label() const { return label_; }
    double Weight() const { return weight_; }
    std::string WeightText() const;  // "%.1f"

private:
    std::string label_;
    double weight_;
};

// The diameter a label carries after its grade code: the first plain-bar code (AA A1) is
// removed, else the first ribbed-bar code (AA A3), and the rest is read as a number and
// truncated toward zero; -1 for a label with neither code.
int DiameterFromLabel(const std::string& label);

// Orders labels by DiameterFromLabel: two labels of one diameter are the same key, so the
// entry inserted first stays.
struct ByDiameterNumber {
    bool operator()(const std::string& a, const std::string& b) const {
        return DiameterFromLabel(a) < DiameterFromLabel(b);
    }
};

// Weight (kg) per label, in byte-wise label order.
using WeightMap = std::map<std::string, double>;
// Weight (kg) per diameter label, in ascending diameter order (6 before 10).
using DiameterWeightMap = std::map<std::string, double, ByDiameterNumber>;

// The items' total weights summed per RebarItem::DiameterText.
WeightMap WeightsByDiameterLabel(const std::vector<RebarItem>& items);
// The entries of WeightsByDiameterLabel whose label holds the plain-bar code (AA A1).
DiameterWeightMap PlainBarWeightsByDiameter(const std::vector<RebarItem>& items);
// The entries of WeightsByDiameterLabel whose label holds the ribbed-bar code (AA A3).
DiameterWeightMap RibbedBarWeightsByDiameter(const std::vector<RebarItem>& items);
// Exactly the keys "HPB300" (items of that grade) and "HRB400" (items of every other grade).
WeightMap WeightByGrade(const std::vector<RebarItem>& items);

// Number, diameter text, single length ("%.1f" cm), count, total length ("%.2f" m), unit
// weight ("%.3f" kg/m), total weight ("%.1f" kg).
std::vector<std::string> BuildRebarItemRow(const RebarItem& item);
// The header "编号", "直径(mm)", "单根长", "根数", "总长(m)", "单位重(kg/m)", "总重(kg)", then
// one row per item in list order.
TextGrid BuildRebarListRows(const std::vector<RebarItem>& items);
// The header "直径(mm)", "总重(kg)", then one row (label, "%.1f" weight) per entry in list
// order, entries of weight 0 included.
TextGrid BuildDiameterSummaryRows(const std::vector<WeightEntry>& entries);
// Two rows side by side, no header: the labels, and below them the weights ("%.1f"), of the
// entries whose weight is not 0; both rows empty when every weight is 0.
TextGrid BuildGradeSummaryRows(const std::vector<WeightEntry>& entries);

}  // namespace bridge
