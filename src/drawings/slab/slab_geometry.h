// Small helpers of the slab bridge sheet: reinforcement dots and their centres.
#pragma once

#include "annotation/hatch.h"
#include "geometry/line_arc.h"
#include "geometry/point.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace bridge {

// Every reinforcement dot of the sheet has this radius, whatever the bar's diameter.
constexpr double kBarDotRadius = 8.0;

inline bool IsZero(const DL_PointData& v) { return v.x == 0.0 && v.y == 0.0 && v.z == 0.0; }

// One dot per point, in order.
std::vector<SolidCircle> BarDots(const std::vector<DL_PointData>& points);
std::vector<DL_PointData> Centres(const std::vector<SolidCircle>& dots);
// The centre of the first or last dot; an empty list throws std::out_of_range. The sheet takes
// them only of rows that EmptyRow found holding dots.
DL_PointData FirstCentre(const std::vector<SolidCircle>& dots);
DL_PointData LastCentre(const std::vector<SolidCircle>& dots);

// A row of dots with its name for a report.
struct NamedRow {
    const char* name;
    const std::vector<SolidCircle>* dots;
};
// The name of the first row without a dot; nothing when every row holds one.
std::optional<std::string> EmptyRow(std::initializer_list<NamedRow> rows);

}  // namespace bridge
