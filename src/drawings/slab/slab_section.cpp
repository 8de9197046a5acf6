// The view titles, the reference points and the cross section "Ⅰ-Ⅰ" of the slab bridge sheet:
// outline, reinforcement dots, the bent top bar, the U bar, the stirrups, their marks and texts.
#include "drawings/slab/slab_bridge.h"
#include "drawings/slab/slab_geometry.h"

#include "geometry/plane_geometry.h"

#include <algorithm>

namespace bridge {
namespace {

// Anchorage of the bent top bar's legs in the slab, in bar diameters.
constexpr double kAnchorageDiameters = 30.0;

// Arguments of the section's rebar-number marks.
constexpr double kFanMarkAngle = 45.0;      // degrees, slant of the fan leaders
constexpr double kFanMarkDistance = 100.0;  // from the bars to the common line
constexpr double kArrowMarkDistance = 150.0;  // from the bar to the tail's end

inline constexpr char kStirrupText[] = "N7";

// The points of a bar row, as DivideLine makes them, without centring the last stretch.
std::vector<DL_PointData> RowPoints(const DL_PointData& start, const DL_PointData& end,
                                    double spacing, int mode, double smallestRemainder) {
    std::vector<DL_PointData> points;
    int count = 0;
    DivideLine(start, end, spacing, count, points, mode, smallestRemainder, false);
    return points;
}

std::vector<DL_PointData> HorizontalRowPoints(const DL_PointData& start, const DL_PointData& end,
                                              double spacing, double smallestRemainder) {
    std::vector<DL_PointData> points;
    int count = 0;
    DivideLineHorizontal(start, end, spacing, count, points, kKeepBothEnds, smallestRemainder,
                         false);
    return points;
}

std::vector<DL_PointData> Reversed(std::vector<DL_PointData> points) {
    std::reverse(points.begin(), points.end());
    return points;
}

std::vector<DL_PointData> Joined(std::vector<DL_PointData> first,
                                 const std::vector<DL_PointData>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

void SlabBridgeDrawing::BuildViewTitlesAndReferencePoints() {
    const DL_StyleData& title = textStyles_[kSlabTitleStyle];
    const DL_StyleData& subtitle = textStyles_[kSlabSubtitleStyle];
    viewTitles_.emplace_back("立面图", scale_, origin_, title, subtitle, true, true);
    // The span is centred under the elevation's title.
    const double halfTitle = viewTitles_.front().UnderlineLength() / 2.0;
    f_ = origin_ + DL_PointData(halfTitle - dimensions_[kSpan] / 2.0, -ScaleTimes(15), 0);
    g_ = f_ + DL_PointData(0, ScaleTimes(100), 0);
    if (placement_.sectionLift != 0.0) g_ += DL_PointData(0, placement_.sectionLift, 0);
    viewTitles_.emplace_back("Ⅰ-Ⅰ", scale_,
                             g_ + DL_PointData(dimensions_[kSlabWidth] / 2.0, ScaleTimes(30), 0),
                             title, subtitle, false, true);
}

// Top edge, right cantilever, slab underside, left cantilever; clockwise from the top-left.
void SlabBridgeDrawing::BuildSectionOutline() {
    const double width = dimensions_[kSlabWidth];
    const double thickness = dimensions_[kSlabThickness];
    const double cantilever = dimensions_[kCantileverLength];
    const double root = dimensions_[kCantileverRootThickness];
    const double tip = dimensions_[kCantileverTipThickness];
    w_ = {g_,
          g_ + DL_PointData(width, 0, 0),
          g_ + DL_PointData(width, -tip, 0),
          g_ + DL_PointData(width - cantilever, -root, 0),
          g_ + DL_PointData(width - cantilever, -thickness, 0),
          g_ + DL_PointData(cantilever, -thickness, 0),
          g_ + DL_PointData(cantilever, -root, 0),
          g_ + DL_PointData(0, -tip, 0)};
    std::vector<DL_VertexData> vertices;
    for (const DL_PointData& corner : w_) vertices.emplace_back(corner, 0.0);
    sectionOutline_ = PolyLine(vertices, kClosedPolyline);
}

// Every row runs from left to right once built. DivideLine keeps both ends in mode 0, so every
// row but the top-middle one holds at least two dots; the top-middle row, whose ends belong to
// the outer rows, is empty when the middle stretch holds no whole spacing.
void SlabBridgeDrawing::BuildSectionDots() {
    const double cantilever = dimensions_[kCantileverLength];
    const double thickness = dimensions_[kSlabThickness];
    const double side = covers_[kSideCover];
    const double top = covers_[kTopCover];
    const double remainder = layout_.smallestRemainder;
    const DL_PointData& w0 = w_[0];
    const DL_PointData& w1 = w_[1];

    const DL_PointData leftRoot = w0 + DL_PointData(cantilever + side, -top, 0);
    const DL_PointData rightRoot = w1 + DL_PointData(-(cantilever + side), -top, 0);
    topLeftDots_ = BarDots(Reversed(RowPoints(leftRoot, w0 + DL_PointData(side, -top, 0),
                                              layout_.cantileverSpacing, kKeepBothEnds,
                                              remainder)));
    topMiddleDots_ =
        BarDots(RowPoints(leftRoot, rightRoot, layout_.topSpacing, kDropBothEnds, remainder));
    topRightDots_ = BarDots(RowPoints(rightRoot, w1 + DL_PointData(-side, -top, 0),
                                      layout_.cantileverSpacing, kKeepBothEnds, remainder));

    // The corners of the lines the cantilever bottom bars lie on; every offset points into
    // the section.
    const double under = covers_[kCantileverBottomCover];
    const LineData leftEdge(w_[0], w_[7]);
    const LineData leftUnderside(w_[7], w_[6]);
    const LineData leftRootFace(w_[6], w_[5]);
    const LineData rightRootFace(w_[4], w_[3]);
    const LineData rightUnderside(w_[3], w_[2]);
    const LineData rightEdge(w_[2], w_[1]);
    const DL_PointData q7 = IntersectOffsetLines(leftEdge, side, leftUnderside, under);
    const DL_PointData q6 = IntersectOffsetLines(leftUnderside, under, leftRootFace, side);
    const DL_PointData q3 = IntersectOffsetLines(rightRootFace, side, rightUnderside, under);
    const DL_PointData q2 = IntersectOffsetLines(rightUnderside, under, rightEdge, side);
    leftCantileverDots_ =
        BarDots(Reversed(HorizontalRowPoints(q6, q7, layout_.cantileverSpacing, remainder)));
    rightCantileverDots_ =
        BarDots(HorizontalRowPoints(q3, q2, layout_.cantileverSpacing, remainder));

    const double bottom = covers_[kBottomCover];
    bottomDots_ = BarDots(RowPoints(w0 + DL_PointData(cantilever + side, bottom - thickness, 0),
                                    w1 + DL_PointData(-(cantilever + side), bottom - thickness, 0),
                                    layout_.bottomSpacing, kKeepBothEnds, remainder));
}

// From the right anchorage end under the right cantilever bars to the right tip, along the
// top to the left tip, and under the left cantilever bars to the left anchorage end.
void SlabBridgeDrawing::BuildTopBarPolyline() {
    const double r1 = Radius(kTopBar);
    const double r2 = Radius(kCantileverBottomBar);
    const double r3 = Radius(kTopTransverseBar);
    const double r5 = Radius(kCantileverTransverseBar);
    const DL_PointData leftTip = FirstCentre(topLeftDots_);
    const DL_PointData rightTip = LastCentre(topRightDots_);
    const LineData leftCantileverBars(FirstCentre(leftCantileverDots_),
                                      LastCentre(leftCantileverDots_));
    const LineData rightCantileverBars(FirstCentre(rightCantileverDots_),
                                       LastCentre(rightCantileverDots_));
    const double anchorage = kAnchorageDiameters * barTypes_[kCantileverTransverseBar].Diameter();

    topBarA_ = leftTip + DL_PointData(-(r1 + r3), r1 + r3, 0);
    topBarH_ = rightTip + DL_PointData(r1 + r3, r1 + r3, 0);
    const LineData leftEnd(leftTip, leftCantileverBars.GetStartPoint());
    const LineData rightEnd(rightTip, rightCantileverBars.GetEndPoint());
    topBarI_ = IntersectOffsetLines(leftEnd, -(r5 + r2), leftCantileverBars, -(r5 + r2));
    topBarJ_ = IntersectOffsetLines(rightEnd, r2 + r5, rightCantileverBars, -(r5 + r2));
    topBarK_ = IntersectOffsetLines(leftCantileverBars, -(r5 + r2), LineData(w_[5], w_[6]), 0.0);
    topBarK_.Move(leftCantileverBars.GetDirection(), anchorage);
    topBarL_ = IntersectOffsetLines(rightCantileverBars, -(r5 + r2), LineData(w_[3], w_[4]), 0.0);
    topBarL_.Move(Negate(rightCantileverBars.GetDirection()), anchorage);

    topBarPolyline_ = PolyLine({DL_VertexData(topBarL_, 0.0), DL_VertexData(topBarJ_, 0.0),
                                DL_VertexData(topBarH_, 0.0), DL_VertexData(topBarA_, 0.0),
                                DL_VertexData(topBarI_, 0.0), DL_VertexData(topBarK_, 0.0)},
                               kOpenPolyline);
}

// Down the inside of the left group of top bars, along under the bottom bars and up the
// inside of the right group.
void SlabBridgeDrawing::BuildUBarPolyline() {
    const double r0 = Radius(kBottomMainBar);
    const double r1 = Radius(kTopBar);
    const double r3 = Radius(kTopTransverseBar);
    const double r4 = Radius(kUBar);
    const double r6 = Radius(kStirrup);
    const LineData leftLeg(LastCentre(topLeftDots_), FirstCentre(bottomDots_));
    const LineData rightLeg(FirstCentre(topRightDots_), LastCentre(bottomDots_));
    const LineData bottomRun(FirstCentre(bottomDots_), LastCentre(bottomDots_));
    const LineData leftTop(FirstCentre(topLeftDots_), LastCentre(topLeftDots_));
    const LineData rightTop(FirstCentre(topRightDots_), LastCentre(topRightDots_));

    uBarEh_ = IntersectOffsetLines(leftLeg, -(r0 + r6), bottomRun, -(r0 + r4));
    uBarEi_ = IntersectOffsetLines(rightLeg, r0 + r6, bottomRun, -(r0 + r4));
    uBarEj_ = IntersectOffsetLines(leftLeg, -(r0 + r6), leftTop, r1 + r3);
    uBarEk_ = IntersectOffsetLines(rightLeg, r0 + r6, rightTop, r1 + r3);

    const CornerPolyLine corners({DL_VertexData(uBarEj_, 0.0), DL_VertexData(uBarEh_, 0.0),
                                  DL_VertexData(uBarEi_, 0.0), DL_VertexData(uBarEk_, 0.0)},
                                 kOpenPolyline);
    uBarPolyline_ = PolyLine(corners);
}

// One stirrup round each pair of bottom bars inside the U bar, repeated at the stirrup spacing.
void SlabBridgeDrawing::BuildStirrupRectangles() {
    const AnchoredRectangle first(uBarEh_, kAnchorBottomLeft, StirrupWidth(), uBarEj_.y - uBarEh_.y);
    stirrupRectangles_ = MakeRectangleRow(first, layout_.stirrupSpacing);
}

void SlabBridgeDrawing::BuildSectionRebarMarks() {
    const DL_StyleData& style = AnnotationStyle();
    const std::vector<DL_PointData> topBars =
        Joined(Joined(Centres(topLeftDots_), Centres(topMiddleDots_)), Centres(topRightDots_));
    sectionFanMarks_.emplace_back(topBars, style, scale_, "1", kFanMarkAngle, kFanMarkDistance,
                                  kLeaderUpRight);
    sectionFanMarks_.emplace_back(Centres(bottomDots_), style, scale_, "2", kFanMarkAngle,
                                  kFanMarkDistance, kLeaderDownRight);
    sectionFanMarks_.emplace_back(Centres(leftCantileverDots_), style, scale_, "3", kFanMarkAngle,
                                  kFanMarkDistance, kLeaderDownLeft);
    sectionFanMarks_.emplace_back(Centres(rightCantileverDots_), style, scale_, "3",
                                  kFanMarkAngle, kFanMarkDistance, kLeaderDownRight);

    const LineData topRun(topBarA_, topBarH_);
    const LineData bottomRun(uBarEh_, uBarEi_);
    const LineData leftLeg(topBarI_, topBarK_);
    const LineData rightLeg(topBarJ_, topBarL_);
    sectionArrowMarks_.emplace_back(topRun.GetPointAt(0.4), style, scale_, "4", 0.0,
                                    kArrowMarkDistance, topRun.GetDirection());
    sectionArrowMarks_.emplace_back(bottomRun.GetPointAt(0.4), style, scale_, "5", 0.0,
                                    kArrowMarkDistance, LineData(uBarEi_, uBarEh_).GetDirection());
    sectionArrowMarks_.emplace_back(leftLeg.GetPointAt(0.25), style, scale_, "6", -45.0,
                                    kArrowMarkDistance,
                                    LineData(topBarK_, topBarI_).GetDirection());
    sectionArrowMarks_.emplace_back(rightLeg.GetPointAt(0.25), style, scale_, "6", 45.0,
                                    kArrowMarkDistance,
                                    LineData(topBarL_, topBarJ_).GetDirection());
}

double SlabBridgeDrawing::StirrupWidth() const {
    return barTypes_[kBottomMainBar].OuterDiameter() + layout_.bottomSpacing +
           barTypes_[kStirrup].OuterDiameter();
}

void SlabBridgeDrawing::BuildStirrupTexts() {
    for (const AnchoredRectangle& stirrup : stirrupRectangles_) {
        stirrupTexts_.emplace_back(stirrup, AnnotationStyle(), scale_, kStirrupText);
    }
}

}  // namespace bridge
