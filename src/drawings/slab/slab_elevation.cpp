// The elevation "立面图" of the slab bridge sheet: the slab between the two abutment back lines,
// the transverse bars with their stirrup lines, the longitudinal bar lines, their marks and
// label rows, and the section mark "Ⅰ".
#include "drawings/slab/slab_bridge.h"
#include "drawings/slab/slab_geometry.h"

#include "geometry/spacing_notation.h"

#include <cmath>

namespace bridge {
namespace {

// The back lines reach this far above the slab top, a fixed length.
constexpr double kBackLineRise = 120.0;
// The back-line labels start this far below the top of their line.
constexpr double kBackLineLabelDrop = 20.0;
constexpr double kBackLineLabelLength = 2.0;
inline constexpr char kBackLineText[] = "桥台背缘线";

constexpr double kFanMarkAngle = 45.0;        // degrees, slant of the fan leaders
constexpr double kFanMarkDistance = 100.0;    // from the bars to the common line
constexpr double kMarkDistance = 150.0;       // beyond the bars to the tail's end

// Where along their bar lines the arrow marks and the cantilever label row point.
constexpr double kTopBarMarkAt = 0.24;
constexpr double kBottomBarMarkAt = 0.26;
constexpr double kCantileverRowAt = 0.36;

// The sum of the values with every partial sum truncated toward zero, as a whole-number
// accumulator would hold it (and without its overflow).
double TruncatedSum(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) sum = std::trunc(sum + v);
    return sum;
}

// The point at `depth` along the line from its start; a line of no length has all its points
// at its start.
DL_PointData PointAtDepth(const LineData& line, double depth) {
    const double length = line.GetLength();
    return line.GetPointAt(length == 0.0 ? 0.0 : depth / length);
}

}  // namespace

// The slab stands the end gap clear of each back line.
void SlabBridgeDrawing::BuildElevationOutlineAndAbutments() {
    const double span = dimensions_[kSpan];
    const double length = dimensions_[kSlabLength];
    const double gap = dimensions_[kEndGap];
    const double thickness = dimensions_[kSlabThickness];
    h_ = {f_ + DL_PointData(gap, 0, 0), f_ + DL_PointData(gap + length, 0, 0),
          f_ + DL_PointData(gap + length, -thickness, 0), f_ + DL_PointData(gap, -thickness, 0)};
    std::vector<DL_VertexData> vertices;
    for (const DL_PointData& corner : h_) vertices.emplace_back(corner, 0.0);
    elevationOutline_ = PolyLine(vertices, kClosedPolyline);

    abutmentLines_.emplace_back(f_ + DL_PointData(0, kBackLineRise, 0),
                                f_ + DL_PointData(0, -thickness, 0));
    abutmentLines_.emplace_back(f_ + DL_PointData(span, kBackLineRise, 0),
                                f_ + DL_PointData(span, -thickness, 0));
    const unsigned codes[] = {kLeaderUpLeft, kLeaderUpRight};
    for (size_t i = 0; i < abutmentLines_.size(); ++i) {
        leaderLabels_.emplace_back(
            abutmentLines_[i].GetStartPoint() + DL_PointData(0, -kBackLineLabelDrop, 0),
            AnnotationStyle(), scale_, codes[i], kBackLineText, "", "", kBackLineLabelLength,
            false);
    }
}

// One transverse bar at the first position and one further on by each value of the
// notation: a dot under the top run, a dot over the bottom run, the stirrup line between.
void SlabBridgeDrawing::BuildElevationReinforcement() {
    topRunDepth_ = w_[0].y - topBarA_.y;
    bottomRunHeight_ = uBarEh_.y - w_[5].y;
    cantileverTipDepth_ = FirstCentre(topLeftDots_).y - FirstCentre(leftCantileverDots_).y;
    cantileverRootDepth_ = FirstCentre(topLeftDots_).y - LastCentre(leftCantileverDots_).y;

    DL_PointData top = h_[0] + DL_PointData(layout_.firstTransverseBar, -topRunDepth_, 0);
    DL_PointData bottom = h_[3] + DL_PointData(layout_.firstTransverseBar, bottomRunHeight_, 0);
    const auto addBar = [&] {
        elevationTopDots_.emplace_back(CircleData(top, kBarDotRadius));
        elevationBottomDots_.emplace_back(CircleData(bottom, kBarDotRadius));
        elevationStirrupLines_.emplace_back(top, bottom);
    };
    addBar();
    for (double v : ParseSpacingNotation(layout_.transverseBarSpacing)) {
        top += DL_PointData(v, 0, 0);
        bottom += DL_PointData(v, 0, 0);
        addBar();
    }
}

// Top bars, bottom bars, cantilever bars at the tip and at the root, each stopping its end
// cover short of the slab ends.
void SlabBridgeDrawing::BuildElevationBarLines() {
    const double top = covers_[kTopCover];
    const double bottom = covers_[kBottomCover];
    const double end = layout_.barEndCover;
    const double cantileverEnd = layout_.cantileverBarEndCover;
    const double tipDepth = cantileverTipDepth_ + top;
    const double rootDepth = cantileverRootDepth_ + top;
    elevationBarLines_.emplace_back(h_[0] + DL_PointData(end, -top, 0),
                                    h_[1] + DL_PointData(-end, -top, 0));
    elevationBarLines_.emplace_back(h_[3] + DL_PointData(end, bottom, 0),
                                    h_[2] + DL_PointData(-end, bottom, 0));
    elevationBarLines_.emplace_back(h_[0] + DL_PointData(cantileverEnd, -tipDepth, 0),
                                    h_[1] + DL_PointData(-cantileverEnd, -tipDepth, 0));
    elevationBarLines_.emplace_back(h_[0] + DL_PointData(cantileverEnd, -rootDepth, 0),
                                    h_[1] + DL_PointData(-cantileverEnd, -rootDepth, 0));
}

void SlabBridgeDrawing::BuildElevationMarks() {
    const DL_StyleData& style = AnnotationStyle();
    elevationFanMarks_.emplace_back(Centres(elevationTopDots_), style, scale_, "4", kFanMarkAngle,
                                    kFanMarkDistance, kLeaderUpRight);
    elevationFanMarks_.emplace_back(Centres(elevationBottomDots_), style, scale_, "5",
                                    kFanMarkAngle, kFanMarkDistance, kLeaderDownRight);

    const LineData& topBars = elevationBarLines_[0];
    const LineData& bottomBars = elevationBarLines_[1];
    const LineData& rootBars = elevationBarLines_[3];
    elevationArrowMarks_.emplace_back(topBars.GetPointAt(kTopBarMarkAt), style, scale_, "1", 0.0,
                                      kMarkDistance, topBars.GetDirection());
    elevationArrowMarks_.emplace_back(bottomBars.GetPointAt(kBottomBarMarkAt), style, scale_, "2",
                                      0.0, kMarkDistance, Negate(bottomBars.GetDirection()));

    const double tip = cantileverTipDepth_;
    const double root = cantileverRootDepth_;
    cantileverBarLabelRow_.emplace(rootBars.GetPointAt(kCantileverRowAt),
                                   std::vector<double>{root - tip}, style, scale_,
                                   std::vector<std::string>{"3"}, 0.0, root + kMarkDistance,
                                   rootBars.GetDirection());

    // The transverse row crosses the first stirrup line at mid-depth between the two rows of
    // cantilever bars.
    const LineData& firstStirrup = elevationStirrupLines_.front();
    const double midDepth = (root + tip) / 2.0 + covers_[kTopCover] - topRunDepth_;
    const double rowLength = TruncatedSum(ParseSpacingNotation(layout_.transverseBarSpacing));
    transverseBarLabelRow_.emplace(PointAtDepth(firstStirrup, midDepth),
                                   layout_.transverseBarSpacing, style, scale_,
                                   std::vector<std::string>{"7", "6"}, 0.0,
                                   rowLength + kMarkDistance, firstStirrup.GetDirection());
}

// Above the slab's left end, its strokes reaching past the slab's underside.
void SlabBridgeDrawing::BuildSectionMark() {
    sectionMark_.emplace(h_[0] + DL_PointData(0, ScaleTimes(10), 0), "Ⅰ", AnnotationStyle(),
                         scale_, ScaleTimes(40) + dimensions_[kSlabThickness],
                         kSectionArrowsRight);
}

}  // namespace bridge
