#include "drawings/steelbox/steel_box_layout.h"

#include "drawing/configuration.h"
#include "drawings/steelbox/steel_box_girder.h"
#include "geometry/number_text.h"
#include "geometry/spacing_notation.h"

#include <algorithm>
#include <cmath>

namespace bridge {
namespace {

// The fixed girder's places.
constexpr double kElevationX = 30000.0;
constexpr double kElevationY = 50000.0;
constexpr double kTopPlanY = 5000.0;
constexpr double kBottomPlanY = -47000.0;
constexpr double kCamberY = -10000.0;
constexpr double kSectionColumn = 15000.0;
constexpr double kSectionRow = 6000.0;

constexpr double kLeftSlope = 0.04;

// An extent relative to a view's own origin.
struct Box {
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double top = 0.0;
    void Add(double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
};

// The paper sizes the extents are reckoned in: the drawing scales and text heights.
struct Sizes {
    double plan = 0.0;     // s of the elevation and the plans
    double section = 0.0;  // s of the cross sections
    double title = 0.0;    // text heights on paper
    double subtitle = 0.0;
    double annotation = 0.0;
    double widthFactor = 0.0;
};

Sizes SizesOf(const StartupGlobals& g) {
    Sizes z;
    z.plan = UnsignedToDouble(g.dimStyles.Dim100.drawingScale);
    z.section = UnsignedToDouble(g.dimStyles.Dim50.drawingScale);
    z.title = g.styles.title.lastHeightUsed;
    z.subtitle = g.styles.subtitle.lastHeightUsed;
    z.annotation = g.styles.annotation.lastHeightUsed;
    z.widthFactor = g.styles.annotation.widthFactor;
    return z;
}

double Total(const SteelBoxGirder& g) {
    const std::vector<double> spans = g.Spans();
    double total = 0.0;
    for (double v : spans) total += v;
    return total;
}

// The elevation from its first abutment line: dimensions and labels around the girder, the
// title above and the notes far below its middle.
Box ElevationBox(const SteelBoxGirder& g, const Sizes& z) {
    const double s = z.plan;
    const double t = Total(g);
    const double h = z.annotation * s;
    Box b;
    b.left = -(10.0 * s + 3.0 * h);
    b.right = std::max(t + 10.0 * s + 20.0 * h * z.widthFactor, t / 2.0 + 20.0 * z.subtitle * s);
    b.top = std::max(30.0 * s + 2.5 * z.title * s, 300.0 + 4.0 * s + 2.0 * h);
    b.bottom = std::min(-(20.0 * s + g.geometry.girderHeight) - 3.0 * h,
                        -360.0 * s - 4.0 * (5.0 / 3.0) * z.subtitle * s);
    return b;
}

// A plan view: the band of its half width and the dimensions beyond it along the axis, the
// cross dimensions (and in the bottom plan the bearing dimensions and labels) beyond both girder
// ends, the title over the middle.
Box PlanBox(const SteelBoxGirder& g, const Sizes& z, double halfWidth, bool bottomPlan) {
    const double s = z.plan;
    const double h = z.annotation * s;
    const double length = Total(g) - 2.0 * g.endGap;
    const double r = g.radius;
    const double side = halfWidth + std::max(300.0, 15.0 * s) + 3.0 * h;
    double beyond = 15.0 * s + 3.0 * h;
    if (bottomPlan) {
        const std::vector<double> first = ParseSpacingNotation(g.diaphragmNotations.front());
        const double endSpacing = first.empty() ? 0.0 : first.front();
        beyond = std::max(beyond, endSpacing + 5.0 * s + 3.0 * h) + 15.0 * s + 10.0 * h * z.widthFactor;
    }
    // The axis: a chord along +x, the arc turning through length / r.
    const double turn = r == 0.0 ? 0.0 : length / r;
    auto angleAt = [&](double u) { return r == 0.0 ? 0.0 : -turn / 2.0 + u / r; };
    auto pointAt = [&](double u) {
        if (r == 0.0) return DL_PointData(u, 0.0);
        const double a0 = -turn / 2.0;
        return DL_PointData(r * (std::sin(angleAt(u)) - std::sin(a0)),
                            r * (std::cos(a0) - std::cos(angleAt(u))));
    };
    Box b;
    constexpr int kSamples = 64;
    for (int i = 0; i <= kSamples; ++i) {
        const double u = length * i / kSamples;
        const DL_PointData p = pointAt(u);
        const double a = angleAt(u);
        const DL_PointData n(-std::sin(a), std::cos(a));
        b.Add(p.x + n.x * side, p.y + n.y * side);
        b.Add(p.x - n.x * side, p.y - n.y * side);
    }
    for (const double u : {0.0, length}) {
        const DL_PointData p = pointAt(u);
        const double a = angleAt(u);
        const double direction = u == 0.0 ? -1.0 : 1.0;
        const DL_PointData t(std::cos(a) * direction * beyond, std::sin(a) * direction * beyond);
        const DL_PointData n(-std::sin(a) * side, std::cos(a) * side);
        b.Add(p.x + t.x + n.x, p.y + t.y + n.y);
        b.Add(p.x + t.x - n.x, p.y + t.y - n.y);
    }
    const DL_PointData middle = pointAt(std::min(Total(g) / 2.0, length));
    b.Add(middle.x, middle.y + 25.0 * s + halfWidth + 2.5 * z.title * s);
    return b;
}

// A cross section from the top plate's left edge; its notes (under D-D only) are left out.
Box SectionBox(const SteelBoxGirder& g, const Sizes& z) {
    const double s = z.section;
    const double h = z.annotation * s;
    const SteelBoxDimensions& d = g.geometry;
    const double xL = g.HalfBox() + d.leftCantilever;
    const double leftWeb = d.girderHeight - kLeftSlope * g.HalfBox();
    Box b;
    b.left = -(15.0 * s + 3.0 * h);
    b.right = d.topWidth + 5.0 * s + 3.0 * h;
    b.top = kLeftSlope * xL + 25.0 * s + 2.5 * z.title * s;
    b.bottom = kLeftSlope * d.leftCantilever - leftWeb - 10.0 * s - 3.0 * h;
    return b;
}

double Growth(double value, double fixed) { return std::max(0.0, value - fixed); }

}  // namespace

SteelBoxSheetLayout LayOutSteelBoxSheet(const SteelBoxGirder& girder, const StartupGlobals& globals) {
    const SteelBoxGirder fixed = FixedSteelBoxGirder();
    const Sizes z = SizesOf(globals);

    const Box section = SectionBox(girder, z);
    const Box fixedSection = SectionBox(fixed, z);
    const double column = kSectionColumn + Growth(section.right - section.left,
                                                  fixedSection.right - fixedSection.left);
    const double row = kSectionRow + Growth(section.top - section.bottom,
                                            fixedSection.top - fixedSection.bottom);

    const Box elevation = ElevationBox(girder, z);
    const Box fixedElevation = ElevationBox(fixed, z);
    const Box top = PlanBox(girder, z, girder.geometry.topWidth / 2.0, false);
    const Box fixedTop = PlanBox(fixed, z, fixed.geometry.topWidth / 2.0, false);
    const Box bottom = PlanBox(girder, z, girder.HalfBox(), true);
    const Box fixedBottom = PlanBox(fixed, z, fixed.HalfBox(), true);

    // The views at the right start as far beyond the sections' right edge as the fixed ones.
    const double sectionsRight = column + section.right;
    const double fixedSectionsRight = kSectionColumn + fixedSection.right;
    const double left = std::min({elevation.left, top.left, bottom.left});
    const double fixedLeft = std::min({fixedElevation.left, fixedTop.left, fixedBottom.left});
    const double x = kElevationX + Growth(sectionsRight - left, fixedSectionsRight - fixedLeft);

    SteelBoxSheetLayout layout;
    layout.topPlan = DL_PointData(x, kTopPlanY);
    layout.elevation =
        DL_PointData(x, kElevationY + Growth(top.top - elevation.bottom, fixedTop.top - fixedElevation.bottom));
    layout.bottomPlan =
        DL_PointData(x, kBottomPlanY - Growth(bottom.top - top.bottom, fixedBottom.top - fixedTop.bottom));
    layout.camber = DL_PointData(x, kCamberY);
    layout.sections = {DL_VertexData(0, 0, 0, 0), DL_VertexData(0, row, 0, 0),
                       DL_VertexData(column, row, 0, 0), DL_VertexData(column, 0, 0, 0)};
    return layout;
}

}  // namespace bridge
