/*
 * Turns points into reinforcement dots and dots back into centres, keeping their order, and names
 * the first row without a dot so that a caller can find out before asking for an end centre, which
 * throws on an empty row.
 */
#include "drawings/slab/slab_geometry.h"

#include <stdexcept>

namespace bridge {

std::vector<SolidCircle> BarDots(const std::vector<DL_PointData>& points) {
    std::vector<SolidCircle> dots;
    dots.reserve(points.size());
    for (const DL_PointData& point : points) dots.emplace_back(CircleData(point, kBarDotRadius));
    return dots;
}

std::vector<DL_PointData> Centres(const std::vector<SolidCircle>& dots) {
    std::vector<DL_PointData> centres;
    centres.reserve(dots.size());
    for (const SolidCircle& dot : dots) centres.push_back(dot.Circle().GetCentre());
    return centres;
}

DL_PointData FirstCentre(const std::vector<SolidCircle>& dots) {
    if (dots.empty()) throw std::out_of_range("no reinforcement dot");
    return dots.front().Circle().GetCentre();
}

DL_PointData LastCentre(const std::vector<SolidCircle>& dots) {
    if (dots.empty()) throw std::out_of_range("no reinforcement dot");
    return dots.back().Circle().GetCentre();
}

// Each row's dots pointer must be non-null. The name is copied, so the result outlives the rows.
std::optional<std::string> EmptyRow(std::initializer_list<NamedRow> rows) {
    for (const NamedRow& row : rows) {
        if (row.dots->empty()) return std::string(row.name);
    }
    return std::nullopt;
}

}  // namespace bridge
