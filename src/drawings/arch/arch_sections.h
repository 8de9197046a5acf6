// The tabulated sections of the half arch: from the springing (section 0, x = L/2) towards
// the crown (section n, x = 0) at a fixed horizontal step, with the axis ordinate, its slope
// and the ordinates of the rib's faces. Lengths in centimetres from the crown, y downward.
#pragma once

#include "drawings/arch/arch_parameters.h"

#include <optional>
#include <string>
#include <vector>

namespace bridge {

// The largest section number n accepted (sections N = 0…n): the table and the workbook get
// one column per section.
constexpr int kMaxSectionCount = 10000;

// n for a half span and a step: 0 when the half span does not exceed the step, else the
// smallest n ≥ 1 with halfSpan − (n − 1)·step ≤ step. Both sides are rounded to 3 decimals
// first, so a half span a rounding error longer than a whole number of steps (as solved from
// net values) gets no extra section next to the crown. Nothing when n would exceed
// kMaxSectionCount (or the step is not positive).
std::optional<int> SectionCount(double halfSpan, double step);

struct ArchSection {
    int number = 0;       // N
    double x = 0.0;       // horizontal distance from the crown
    double y = 0.0;       // axis ordinate below the crown
    double slope = 0.0;   // φ, angle of the axis tangent to the horizontal, degrees
    double top = 0.0;     // Yt, extrados ordinate: y − (d/2)/cos φ
    double bottom = 0.0;  // Yb, intrados ordinate: y + (d/2)/cos φ
};

// Sections N = 0…n of a checked record (CheckSolvedArch); empty when the count is refused.
std::vector<ArchSection> ArchSections(const ArchAxisParams& params);

// The coordinate table as texts: six columns, each its header and then one text per section:
// "截面号" with the section numbers, then "X(cm)", "Y(cm)", "φ(度)", "Yt(cm)", "Yb(cm)" with
// the values to one decimal.
using TextTable = std::vector<std::vector<std::string>>;
TextTable CoordinateTexts(const std::vector<ArchSection>& sections);

}  // namespace bridge
