#include "drawings/steelbox/steel_box_plate_plan.h"

#include "geometry/bulge_segment.h"
#include "geometry/number_text.h"
#include "geometry/spacing_notation.h"
#include "platform/console_streams.h"

#include <cmath>
#include <iterator>
#include <numeric>
#include <utility>

namespace bridge {
namespace {

constexpr char kTopPlanTitle[] = "顶板平面图";
constexpr char kBottomPlanTitle[] = "底板平面图";
constexpr char kGirderEndMark[] = "G4";     // girder ends
constexpr char kSupportMark[] = "G1";       // support diaphragms at the interior supports
constexpr char kEndDiaphragmMark[] = "G3";  // end diaphragms
constexpr char kDiaphragmMark[] = "G2";     // intermediate diaphragms

// Support lines reach this far beyond the plate edges (mm).
constexpr double kSupportLineOverhang = 300.0;
// The mark texts stand at the end of their mark lines.
constexpr double kMarkTextPosition = 1.0;

// Offsets and sizes in drawing scales (paper millimetres).
constexpr double kSpacingDimensionOffset = 15.0;  // beyond the plate edge or web line
constexpr double kCurveInnerExtension = 3.5;      // end lines of curve dimensions, towards the axis
constexpr double kCurveOuterExtension = 1.5;      // and beyond the dimension line
constexpr double kCurveTextOffset = 0.5;          // their texts off the dimension line
constexpr double kPartialWidthOffset = 10.0;      // cross dimensions, beyond the girder ends
constexpr double kTotalWidthOffset = 15.0;
constexpr double kBearingDimensionOffset = 5.0;  // beyond the end diaphragm spacing
constexpr double kTitleOffset = 25.0;            // above the plate edge or web line
constexpr double kHatchScalePerDrawingScale = 0.1;

// Directions of the bearing labels' leaders from the axis of their symbols (degrees): the
// labels of the last support lean the other way, away from the girder end.
constexpr double kFirstBearingLabelAngle = 120.0;
constexpr double kOtherBearingLabelAngle = 240.0;
constexpr double kLastSupportFirstLabelAngle = 60.0;
constexpr double kLastSupportOtherLabelAngle = 300.0;

// The bearing axis stands square to the support line.
constexpr double kBearingAxisTurn = 90.0;

// The stiffener lines of one group: from a start line, each spacing further to the right.
struct StiffenerGroup {
    int startOutline;  // the outline the group starts from
    size_t notation;   // the spacing list
};
const StiffenerGroup kTopStiffenerGroups[] = {
    {kTopPlateLeft, 0}, {kTopWebLeft, 1}, {kTopAxis, 2}, {kTopWebRight, 5}};
const StiffenerGroup kBottomStiffenerGroups[] = {{kBottomPlateLeft, 3}, {kBottomAxis, 4}};
// One spacing list per group.
constexpr size_t kStiffenerNotationCount =
    std::size(kTopStiffenerGroups) + std::size(kBottomStiffenerGroups);

void Report(const std::string& what) { platform::Err() << "Plate plans: " << what << "\n"; }

// The i-th element, or an empty one when the list is shorter.
template <typename T>
const T& ItemOrEmpty(const std::vector<T>& list, size_t i) {
    static const T empty{};
    return i < list.size() ? list[i] : empty;
}

std::string Count(size_t n) { return std::to_string(n); }

// Every place of a view is worked out from its origin: one that is not finite spoils all.
bool IsFinitePoint(const DL_PointData& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The polyline offset by d to the left; the polyline itself for d = 0.
PolyLine OffsetCopy(const PolyLine& polyline, double d) {
    PolyLine copy = polyline;
    if (d != 0.0) copy.Offset(d);
    return copy;
}

}  // namespace

SteelBoxPlatePlan::SteelBoxPlatePlan(const std::vector<DL_PointData>& origins, double endGap,
                                     double radius, const std::string& spanNotation,
                                     const std::vector<std::string>& diaphragmNotations,
                                     const std::vector<std::string>& stiffenerNotations,
                                     const std::vector<std::string>& bearingOffsetNotations,
                                     BearingLayout bearingLayout, const DimStyleSettings& dimStyle,
                                     const std::vector<DL_StyleData>& textStyles)
    : endGap_(endGap),
      radius_(radius),
      stiffenerNotations_(stiffenerNotations),
      bearingOffsetNotations_(bearingOffsetNotations),
      bearingLayout_(std::move(bearingLayout)),
      dimStyle_(dimStyle),
      textStyles_(textStyles),
      scale_(static_cast<unsigned>(dimStyle.drawingScale)),
      s_(UnsignedToDouble(dimStyle.drawingScale)),
      a_(bearingLayout_.topWidth / 2.0),
      b_(bearingLayout_.bottomWidth / 2.0) {
    for (const std::string& notation : diaphragmNotations) {
        diaphragmSpacings_.push_back(ParseSpacingNotation(notation));
    }
    ReadSpans(spanNotation);
    if (!CheckInputs(origins)) return;
    BuildAxesAndOutlines(origins);
    LocateSupportStations();
    BuildSupportLines();
    BuildGirderEndMarks();
    BuildDiaphragmStationsAndSpacings();
    SortDiaphragmStations();
    BuildDiaphragmMarks();
    BuildStiffenerLines();
    BuildTitles();
    BuildBearings();
    BuildBearingDimensions();
    BuildCrossDimensions();
    BuildHatch();
}

// The spans, their sum T and the support stations: the first and the last span shortened by
// the end gap, so the stations run from the first girder end (0) to the last (G).
void SteelBoxPlatePlan::ReadSpans(const std::string& spanNotation) {
    spans_ = ParseSpacingNotation(spanNotation);
    totalSpan_ = std::accumulate(spans_.begin(), spans_.end(), 0.0);
    supportLengths_ = {0.0};
    for (double span : ParseSpacingTrimmed(spanNotation, endGap_)) {
        supportLengths_.push_back(supportLengths_.back() + span);
    }
}

double SteelBoxPlatePlan::GirderLength() const { return totalSpan_ - 2.0 * endGap_; }

bool SteelBoxPlatePlan::CheckInputs(const std::vector<DL_PointData>& origins) const {
    const double girderLength = GirderLength();
    std::string fault;
    if (origins.empty()) {
        fault = "no origin";
    } else if (textStyles_.size() <= static_cast<size_t>(kPlateAnnotationStyle)) {
        fault = "fewer than three text styles";
    } else if (spans_.empty()) {
        fault = "no span";
    } else if (!(girderLength > 0.0) || !std::isfinite(girderLength)) {
        fault = "the girder is no longer than its two end gaps";
    } else if (!std::isfinite(radius_)) {
        fault = "the plan radius is not a number";
    } else if (IsCurved() && !std::isfinite(girderLength / radius_)) {
        // The axis would turn through no finite angle: none of its points is a number.
        fault = "the plan radius is too small for the girder";
    } else if (!IsFinitePoint(origins.front()) || !IsFinitePoint(origins.back())) {
        fault = "an origin is not a point";
    } else if (!std::isfinite(a_) || !std::isfinite(b_)) {
        fault = "a plate width is not a number";
    }
    if (fault.empty()) return true;
    Report(fault + "; nothing built");
    return false;
}

// The axes, a single arc (or a straight line) of the girder length from each view's origin,
// and the plate edges and web lines parallel to them.
void SteelBoxPlatePlan::BuildAxesAndOutlines(const std::vector<DL_PointData>& origins) {
    const double girderLength = GirderLength();
    top_.axis = PolyLine(BulgeSegmentFromLength(origins.front(), girderLength, radius_));
    top_.halfWidth = a_;
    bottom_.axis = PolyLine(BulgeSegmentFromLength(origins.back(), girderLength, radius_));
    bottom_.halfWidth = b_;

    topOutlines_ = {top_.axis, OffsetCopy(top_.axis, a_), OffsetCopy(top_.axis, b_),
                    OffsetCopy(top_.axis, -a_), OffsetCopy(top_.axis, -b_)};
    bottomOutlines_ = {bottom_.axis, OffsetCopy(bottom_.axis, b_), OffsetCopy(bottom_.axis, -b_)};
}

std::optional<SteelBoxPlatePlan::AxisStation> SteelBoxPlatePlan::StationAt(const PolyLine& axis,
                                                                           double u) const {
    // Lengths are compared at the 3-decimal tolerance, as the polyline locates them; a length
    // off the axis would give the origin for a point.
    const double rounded = RoundTo(u, 3);
    if (!std::isfinite(u) || rounded < 0.0 || rounded > RoundTo(axis.GetLength(), 3)) {
        return std::nullopt;
    }
    AxisStation station;
    station.point = axis.PointAndNormalAt(u, station.normal);
    // On an arc the normal points to the centre, which lies on the right of the direction of
    // travel when the radius is negative (a clockwise arc).
    if (radius_ < 0.0) station.normal = Negate(station.normal);
    return station;
}

LineData SteelBoxPlatePlan::MarkLine(const AxisStation& station, double h) {
    return LineData(station.point - station.normal * h, station.point + station.normal * h);
}

LineLengthLabel SteelBoxPlatePlan::MakeMark(const std::string& text, const AxisStation& station,
                                            double h, bool rightSide) const {
    const LineData line = MarkLine(station, h);
    return LineLengthLabel(text, line.GetStartPoint(), line.GetEndPoint(), scale_,
                           textStyles_[kPlateAnnotationStyle], kMarkTextPosition, rightSide,
                           true, false, true, true);
}

void SteelBoxPlatePlan::LocateSupportStations() {
    for (PlanView* view : {&top_, &bottom_}) {
        for (double u : supportLengths_) {
            if (const std::optional<AxisStation> station = StationAt(view->axis, u)) {
                view->supportStations.push_back(*station);
            } else {
                Report("support station " + NumberToString(u) + " lies off the axis; left out");
            }
        }
    }
}

// Across the girder through every support station, the plate's overhang beyond its edges;
// the two end lines moved the end gap outwards onto the abutment lines.
void SteelBoxPlatePlan::BuildSupportLines() {
    const std::pair<const PlanView*, std::vector<LineData>*> views[] = {
        {&top_, &topSupportLines_}, {&bottom_, &bottomSupportLines_}};
    for (const auto& [view, lines] : views) {
        for (const AxisStation& station : view->supportStations) {
            lines->push_back(MarkLine(station, view->halfWidth + kSupportLineOverhang));
        }
        if (lines->empty()) continue;
        // A line along N has −T as its left normal: +gap moves it back, −gap on.
        lines->front().Offset(endGap_);
        lines->back().Offset(-endGap_);
    }
}

// The girder ends: the first mark's text stands before the girder, the last one's after it.
void SteelBoxPlatePlan::BuildGirderEndMarks() {
    const std::pair<const PlanView*, std::vector<LineLengthLabel>*> views[] = {
        {&top_, &topGirderEndMarks_}, {&bottom_, &bottomGirderEndMarks_}};
    for (const auto& [view, marks] : views) {
        if (view->supportStations.empty()) continue;
        const double h = view->halfWidth;
        marks->push_back(MakeMark(kGirderEndMark, view->supportStations.front(), h, false));
        marks->push_back(MakeMark(kGirderEndMark, view->supportStations.back(), h, true));
    }
}

// Every diaphragm station of both views, span by span, and the spacings between consecutive
// stations dimensioned beyond the plate edge (top) or web line (bottom), merged per span. The
// merged dimensions go straight to the dimension lists: nothing else is added to them.
void SteelBoxPlatePlan::BuildDiaphragmStationsAndSpacings() {
    const size_t n = spans_.size();
    if (diaphragmSpacings_.size() != n) {
        Report(Count(diaphragmSpacings_.size()) + " diaphragm notations for " + Count(n) +
               " spans");
    }
    struct ViewSpacings {
        PlanView* view;
        std::vector<CurveDimension>* curveDimensions;
        std::vector<LinearDimension>* linearDimensions;
        DL_VertexData previous;  // where the next spacing starts
        std::vector<CurveDimension> spanCurves = {};
        std::vector<LinearDimension> spanLinears = {};
    };
    // The first spacing starts at the axis start, carried as the axis' own first vertex.
    ViewSpacings views[] = {
        {&top_, &topCurveDimensions_, &topLinearDimensions_, top_.axis.GetVertices().front()},
        {&bottom_, &bottomCurveDimensions_, &bottomLinearDimensions_,
         bottom_.axis.GetVertices().front()}};

    // The spacing from where the view's last one ended to the station.
    auto addSpacing = [this](ViewSpacings& spacings, const AxisStation& station) {
        spacings.view->diaphragmStations.back().push_back(station);
        const DL_VertexData here(station.point, 0.0);
        const double offset = kSpacingDimensionOffset * s_ + spacings.view->halfWidth;
        if (IsCurved()) {
            spacings.spanCurves.emplace_back(spacings.view->axis, spacings.previous, here, offset,
                                             dimStyle_, kCurveInnerExtension * s_,
                                             kCurveOuterExtension * s_, kCurveTextOffset * s_,
                                             false, kLengthStreamFormat, "");
        } else {
            spacings.spanLinears.emplace_back(spacings.previous, here, offset, dimStyle_,
                                              kDimensionAbove, "");
        }
        spacings.previous = here;
    };

    double v = 0.0;
    for (size_t k = 0; k < n; ++k) {
        for (ViewSpacings& spacings : views) spacings.view->diaphragmStations.emplace_back();
        for (double d : ItemOrEmpty(diaphragmSpacings_, k)) {
            v += d;
            const std::optional<AxisStation> onTop = StationAt(top_.axis, v);
            const std::optional<AxisStation> onBottom = StationAt(bottom_.axis, v);
            if (!onTop || !onBottom) {
                Report("diaphragm station " + NumberToString(v) + " lies off the axis; left out");
                continue;
            }
            addSpacing(views[0], *onTop);
            addSpacing(views[1], *onBottom);
        }
        // Curved: the texts of the girder's first and last spacing may move outside the
        // girder ends (a single span only at its start).
        const bool firstOutside = k == 0;
        const bool lastOutside = k + 1 == n && k != 0;
        for (ViewSpacings& spacings : views) {
            for (const CurveDimension& merged :
                 MergeEqualCurveDimensions(spacings.spanCurves, firstOutside, lastOutside)) {
                spacings.curveDimensions->push_back(merged);
            }
            for (const LinearDimension& merged :
                 BuildDimensionChain(spacings.spanLinears, false, false)) {
                spacings.linearDimensions->push_back(merged);
            }
            spacings.spanCurves.clear();
            spacings.spanLinears.clear();
        }
    }
}

// Per span: its last station is the next support (or, in the last span, the girder end); the
// first span's first station and the last span's last diaphragm are the end diaphragms; the
// stations left are the span's intermediate diaphragms.
void SteelBoxPlatePlan::SortDiaphragmStations() {
    const size_t n = spans_.size();
    for (PlanView* view : {&top_, &bottom_}) {
        view->bearingStations.assign(n + 1, std::nullopt);
        for (size_t k = 0; k < n; ++k) {
            std::vector<AxisStation> stations = view->diaphragmStations[k];
            if (!stations.empty()) {
                if (k + 1 < n) view->bearingStations[k + 1] = stations.back();
                stations.pop_back();
            }
            if (k == 0 && !stations.empty()) {
                view->bearingStations[0] = stations.front();
                stations.erase(stations.begin());
            }
            if (k + 1 == n && !stations.empty()) {
                view->bearingStations[n] = stations.back();
                stations.pop_back();
            }
            view->intermediateStations.push_back(stations);
        }
    }
    for (size_t j = 0; j <= n; ++j) {
        if (!top_.bearingStations[j]) {
            Report("the diaphragm notations give no station for support " + Count(j) +
                   "; its mark is left out");
        }
    }
}

// "G2" on every intermediate diaphragm, "G1" on every interior support, "G3" on the two end
// diaphragms; top plan first, then bottom, each list in the order of the stations.
void SteelBoxPlatePlan::BuildDiaphragmMarks() {
    const size_t n = spans_.size();
    struct ViewMarks {
        const PlanView* view;
        std::vector<std::vector<LineLengthLabel>>* diaphragms;
        std::vector<LineLengthLabel>* supports;
        std::vector<LineLengthLabel>* endDiaphragms;
    };
    const ViewMarks views[] = {
        {&top_, &topDiaphragmMarks_, &topSupportMarks_, &topEndDiaphragmMarks_},
        {&bottom_, &bottomDiaphragmMarks_, &bottomSupportMarks_, &bottomEndDiaphragmMarks_}};
    for (const ViewMarks& marks : views) {
        const double h = marks.view->halfWidth;
        for (const std::vector<AxisStation>& span : marks.view->intermediateStations) {
            marks.diaphragms->emplace_back();
            for (const AxisStation& station : span) {
                marks.diaphragms->back().push_back(MakeMark(kDiaphragmMark, station, h, true));
            }
        }
        for (size_t j = 1; j < n; ++j) {
            if (const auto& station = marks.view->bearingStations[j]) {
                marks.supports->push_back(MakeMark(kSupportMark, *station, h, true));
            }
        }
        for (size_t j : {size_t{0}, n}) {
            if (const auto& station = marks.view->bearingStations[j]) {
                marks.endDiaphragms->push_back(MakeMark(kEndDiaphragmMark, *station, h, true));
            }
        }
    }
}

// Each group starts from a plate edge, web line or the axis and steps to the right by its
// spacings, one line after every step.
void SteelBoxPlatePlan::BuildStiffenerLines() {
    if (stiffenerNotations_.size() != kStiffenerNotationCount) {
        Report(Count(stiffenerNotations_.size()) + " stiffener notations for " +
               Count(kStiffenerNotationCount) + " groups; groups without one are left out");
    }
    auto addGroup = [this](PolyLine line, size_t notation, std::vector<PolyLine>& lines) {
        for (double d : ParseSpacingNotation(ItemOrEmpty(stiffenerNotations_, notation))) {
            // A spacing too large for a number leaves no place for this line or the next.
            if (!std::isfinite(d)) {
                Report("stiffener notation " + Count(notation) +
                       " has a spacing that is not a finite number; the rest of its lines are "
                       "left out");
                return;
            }
            line.Offset(-d);
            lines.push_back(line);
        }
    };
    for (const StiffenerGroup& group : kTopStiffenerGroups) {
        addGroup(topOutlines_[group.startOutline], group.notation, topStiffenerLines_);
    }
    for (const StiffenerGroup& group : kBottomStiffenerGroups) {
        addGroup(bottomOutlines_[group.startOutline], group.notation, bottomStiffenerLines_);
    }
}

// Each title centred above its view, over the middle of the spans.
void SteelBoxPlatePlan::BuildTitles() {
    const std::pair<const PlanView*, const char*> views[] = {{&top_, kTopPlanTitle},
                                                            {&bottom_, kBottomPlanTitle}};
    for (const auto& [view, title] : views) {
        const std::optional<AxisStation> middle = StationAt(view->axis, totalSpan_ / 2.0);
        if (!middle) {
            Report("the middle of the spans lies off the axis; the title is left out");
            continue;
        }
        const DL_PointData point =
            middle->point + DL_PointData(0.0, kTitleOffset * s_ + view->halfWidth, 0.0);
        titles_.emplace_back(title, scale_, point, textStyles_[kPlateTitleStyle],
                             textStyles_[kPlateSubtitleStyle], false, true);
    }
}

// The bearings stand in the bottom plan on the mark lines of the end diaphragms and of the
// interior supports, at their offsets from the line's end (the side N points to).
void SteelBoxPlatePlan::BuildBearings() {
    const size_t n = spans_.size();
    bearingSymbols_.assign(n + 1, {});
    bearingDimensionPoints_.assign(n + 1, {});
    for (size_t j = 0; j <= n; ++j) {
        const std::string support = "support " + Count(j);
        if (j >= bearingOffsetNotations_.size()) {
            Report(support + " has no bearing offsets; its bearings are left out");
            continue;
        }
        if (!bottom_.bearingStations[j]) {
            Report(support + " has no mark line; its bearings are left out");
            continue;
        }
        const LineData line = MarkLine(*bottom_.bearingStations[j], b_);
        const DL_PointData end = line.GetEndPoint();
        const DL_PointData direction = line.GetDirection();
        const double axisAngle = line.GetAngleDegrees() - kBearingAxisTurn;
        const std::vector<Bearing>& bearings = ItemOrEmpty(bearingLayout_.bearings, j);

        const std::vector<double> offsets = ParseSpacingNotation(bearingOffsetNotations_[j]);
        if (!std::isfinite(std::accumulate(offsets.begin(), offsets.end(), 0.0))) {
            Report(support + ": the bearing offsets add up to no finite number; its bearings "
                   "are left out");
            continue;
        }
        if (bearings.size() != offsets.size()) {
            Report(support + ": " + Count(offsets.size()) + " bearing offsets, " +
                   Count(bearings.size()) + " bearings; only those with an offset are drawn");
        }
        std::vector<DL_PointData>& points = bearingDimensionPoints_[j];
        points.push_back(end);
        double c = 0.0;
        for (size_t i = 0; i < offsets.size(); ++i) {
            c += offsets[i];
            const DL_PointData position = end - direction * c;
            points.push_back(position);
            if (i >= bearings.size()) continue;
            const bool last = j == n;
            const double labelAngle =
                i == 0 ? (last ? kLastSupportFirstLabelAngle : kFirstBearingLabelAngle)
                       : (last ? kLastSupportOtherLabelAngle : kOtherBearingLabelAngle);
            bearingSymbols_[j].emplace_back(position, bearings[i],
                                            textStyles_[kPlateAnnotationStyle], scale_,
                                            labelAngle, axisAngle);
        }
        points.push_back(line.GetStartPoint());
    }
}

// The bearing spacings along the two end supports, beyond the end diaphragm spacing outside
// the girder ends (interior supports get none).
void SteelBoxPlatePlan::BuildBearingDimensions() {
    // The end diaphragm spacings; 0 without a notation (the support then has no mark line and
    // so no dimension points).
    const std::vector<double>& first = ItemOrEmpty(diaphragmSpacings_, 0);
    const std::vector<double>& last = ItemOrEmpty(diaphragmSpacings_, spans_.size() - 1);
    const double firstSpacing = first.empty() ? 0.0 : first.front();
    const double lastSpacing = last.empty() ? 0.0 : last.back();
    const std::pair<const std::vector<DL_PointData>*, double> ends[] = {
        {&bearingDimensionPoints_.front(), -(kBearingDimensionOffset * s_) - firstSpacing},
        {&bearingDimensionPoints_.back(), kBearingDimensionOffset * s_ + lastSpacing}};
    for (const auto& [points, offset] : ends) {
        // An end diaphragm spacing too large for a number gives no place for the dimensions.
        if (points->size() > 1 && !std::isfinite(offset)) {
            Report("the end diaphragm spacing is not a finite number; its bearing dimensions "
                   "are left out");
            continue;
        }
        for (size_t i = 1; i < points->size(); ++i) {
            bottomAlignedDimensions_.emplace_back((*points)[i - 1], (*points)[i], offset,
                                                  dimStyle_, "", true);
        }
    }
}

// Across both plans at both girder ends, between the ends of the outlines: the top plan's
// four partial widths and its total width, then the bottom plan's two partial widths (into
// the bottom list) and its total width (into the top list). Offsets are negative before the
// first girder end and positive after the last.
void SteelBoxPlatePlan::BuildCrossDimensions() {
    auto across = [this](const PolyLine& from, const PolyLine& to, bool lastEnd, double offset) {
        const DL_PointData p = lastEnd ? from.GetVertices().back() : from.GetVertices().front();
        const DL_PointData q = lastEnd ? to.GetVertices().back() : to.GetVertices().front();
        return AlignedDimension(p, q, lastEnd ? offset : -offset, dimStyle_, "", true);
    };
    const double partial = kPartialWidthOffset * s_;
    const double total = kTotalWidthOffset * s_;
    const std::vector<PolyLine>& t = topOutlines_;
    const std::vector<PolyLine>& w = bottomOutlines_;
    std::vector<AlignedDimension>& top = topAlignedDimensions_;
    std::vector<AlignedDimension>& bottom = bottomAlignedDimensions_;
    for (bool lastEnd : {false, true}) {
        top.push_back(across(t[kTopPlateLeft], t[kTopWebLeft], lastEnd, partial));
        top.push_back(across(t[kTopWebLeft], t[kTopAxis], lastEnd, partial));
        top.push_back(across(t[kTopAxis], t[kTopWebRight], lastEnd, partial));
        top.push_back(across(t[kTopWebRight], t[kTopPlateRight], lastEnd, partial));
        top.push_back(across(t[kTopPlateLeft], t[kTopPlateRight], lastEnd, total));
    }
    for (bool lastEnd : {false, true}) {
        bottom.push_back(across(w[kBottomPlateLeft], w[kBottomAxis], lastEnd, partial));
        bottom.push_back(across(w[kBottomAxis], w[kBottomPlateRight], lastEnd, partial));
        top.push_back(across(w[kBottomPlateLeft], w[kBottomPlateRight], lastEnd, total));
    }
}

// The bottom plan's left half from the third-from-last intermediate diaphragm of the last span
// to the girder end.
void SteelBoxPlatePlan::BuildHatch() {
    if (bottomDiaphragmMarks_.empty() || bottomDiaphragmMarks_.back().size() < 3) {
        Report("the last span has fewer than three intermediate diaphragms; no hatch");
        return;
    }
    const std::vector<LineLengthLabel>& lastSpan = bottomDiaphragmMarks_.back();
    const LineData from = lastSpan[lastSpan.size() - 3].GetLine();
    const LineData to = bottomGirderEndMarks_.back().GetLine();
    std::vector<DL_VertexData> region;
    if (!RegionBetweenPolyLines(bottomOutlines_[kBottomAxis], bottomOutlines_[kBottomPlateLeft],
                                from, to, region)) {
        Report("the hatch boundary does not close; no hatch");
        return;
    }
    // A pattern of scale 0 (drawing scale 0) has no spacing, which a CAD program cannot draw.
    const double patternScale = s_ > 0.0 ? kHatchScalePerDrawingScale * s_ : 1.0;
    hatches_.emplace_back(region, patternScale, 0.0, kAnsi31Pattern);
}

// ---- write steps ----

void SteelBoxPlatePlan::WriteOutlines(DL_Dxf& dxf, DL_WriterA* dw,
                                      const DL_Attributes& outlines) const {
    if (dw == nullptr) return;
    for (const PolyLine& line : topOutlines_) line.Draw(dxf, dw, outlines);
    for (const PolyLine& line : bottomOutlines_) line.Draw(dxf, dw, outlines);
}

void SteelBoxPlatePlan::WriteSupportLines(DL_Dxf& dxf, DL_WriterA* dw,
                                          const DL_Attributes& lines) const {
    if (dw == nullptr) return;
    for (const LineData& line : topSupportLines_) line.Draw(dxf, dw, lines);
    for (const LineData& line : bottomSupportLines_) line.Draw(dxf, dw, lines);
}

void SteelBoxPlatePlan::WriteG4Marks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                                     const DL_Attributes& line, const DL_Attributes& leader) const {
    if (dw == nullptr) return;
    for (const auto* marks : {&topGirderEndMarks_, &bottomGirderEndMarks_}) {
        for (const LineLengthLabel& mark : *marks) mark.Draw(dxf, dw, text, line, leader);
    }
}

void SteelBoxPlatePlan::WriteG1Marks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                                     const DL_Attributes& line, const DL_Attributes& leader) const {
    if (dw == nullptr) return;
    for (const auto* marks : {&topSupportMarks_, &bottomSupportMarks_}) {
        for (const LineLengthLabel& mark : *marks) mark.Draw(dxf, dw, text, line, leader);
    }
}

void SteelBoxPlatePlan::WriteG3Marks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                                     const DL_Attributes& line, const DL_Attributes& leader) const {
    if (dw == nullptr) return;
    for (const auto* marks : {&topEndDiaphragmMarks_, &bottomEndDiaphragmMarks_}) {
        for (const LineLengthLabel& mark : *marks) mark.Draw(dxf, dw, text, line, leader);
    }
}

void SteelBoxPlatePlan::WriteG2Marks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                                     const DL_Attributes& line, const DL_Attributes& leader) const {
    if (dw == nullptr) return;
    for (const auto* spans : {&topDiaphragmMarks_, &bottomDiaphragmMarks_}) {
        for (const std::vector<LineLengthLabel>& span : *spans) {
            for (const LineLengthLabel& mark : span) mark.Draw(dxf, dw, text, line, leader);
        }
    }
}

void SteelBoxPlatePlan::WriteStiffenerLines(DL_Dxf& dxf, DL_WriterA* dw,
                                            const DL_Attributes& lines) const {
    if (dw == nullptr) return;
    for (const PolyLine& line : topStiffenerLines_) line.Draw(dxf, dw, lines);
    for (const PolyLine& line : bottomStiffenerLines_) line.Draw(dxf, dw, lines);
}

void SteelBoxPlatePlan::WriteDimensions(DL_Dxf& dxf, DL_WriterA* dw,
                                        const DL_Attributes& dimensions) const {
    if (dw == nullptr) return;
    for (const LinearDimension& d : topLinearDimensions_) d.Draw(dxf, dw, dimensions);
    for (const LinearDimension& d : bottomLinearDimensions_) d.Draw(dxf, dw, dimensions);
    for (const CurveDimension& d : topCurveDimensions_) d.Draw(dxf, dw, dimensions);
    for (const CurveDimension& d : bottomCurveDimensions_) d.Draw(dxf, dw, dimensions);
    for (const AlignedDimension& d : topAlignedDimensions_) d.Draw(dxf, dw, dimensions);
    for (const AlignedDimension& d : bottomAlignedDimensions_) d.Draw(dxf, dw, dimensions);
}

void SteelBoxPlatePlan::WriteViewTitles(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                                        const DL_Attributes& firstUnderline,
                                        const DL_Attributes& secondUnderline) const {
    if (dw == nullptr) return;
    for (const ViewTitle& title : titles_) {
        title.Draw(dxf, dw, text, firstUnderline, secondUnderline);
    }
}

void SteelBoxPlatePlan::WriteBearingSymbols(DL_Dxf& dxf, DL_WriterA* dw,
                                            const DL_Attributes& symbol,
                                            const DL_Attributes& labelLine,
                                            const DL_Attributes& labelText) const {
    if (dw == nullptr) return;
    for (const std::vector<BearingSymbol>& support : bearingSymbols_) {
        for (const BearingSymbol& bearing : support) {
            bearing.Draw(dxf, dw, symbol, labelLine, labelText);
        }
    }
}

void SteelBoxPlatePlan::WriteHatches(DL_Dxf& dxf, DL_WriterA* dw,
                                     const DL_Attributes& hatch) const {
    if (dw == nullptr) return;
    for (const Hatch& h : hatches_) h.Draw(dxf, dw, hatch);
}

}  // namespace bridge
