// Bar shape sketches: straight, legged, bent and stirrup sketches.
#include "members/bar_sketch.h"

#include <cmath>
#include <string>

#include "drawing/configuration.h"
#include "geometry/number_text.h"
#include "platform/console_streams.h"

namespace bridge {

namespace {

constexpr double kCentimetresPerMillimetre = 0.1;  // lengths are drawn in mm, written in cm
constexpr double kCalloutParameter = 0.3;  // where along a straight bar or side the callout sits
constexpr double kMiddle = 0.5;            // length texts sit at the middle of their piece
// The break symbol of a shortened bar: where along the drawn bar, how wide, how high.
constexpr double kBreakPosition = 0.4;
constexpr double kBreakGap = 40.0;
constexpr double kBreakHeight = 17.5;
// The callouts of bent bars and stirrups rise 10 × scale, whatever their callers offer.
constexpr double kFixedCalloutLength = 10.0;

// A bent bar's angle dimension sits 2 × scale from the bend.
constexpr double kAngleRadiusPerScale = 2.0;

// The rounded corner of a hooked stirrup, its hooks and the fall-back place of the hook text.
constexpr double kCornerRadius = 25.0;
constexpr double kHookAngle = 225.0;  // degrees: down and to the left, 135° off each side
constexpr double kHookTextDrop = 1.2;  // text heights below hook A's end

unsigned ScaleOf(int scale) { return static_cast<unsigned>(scale); }

// A measured label of a piece: "%.1f" of its length in cm at the piece's middle, the piece
// drawn with it, turned to read upright.
LineLengthLabel PieceLabel(const LineData& piece, unsigned scale, const DL_StyleData& style) {
    LineLengthLabel label(piece, scale, style, kMiddle, true, true, kCentimetresPerMillimetre);
    label.MakeUpright();
    return label;
}

std::string CentimetreText(double millimetres) {
    return FormatOneDecimal(millimetres * kCentimetresPerMillimetre);
}

// A bar along +x.
LineData BarLine(const DL_PointData& start, double length) {
    return LineData(start, start + DL_PointData(length, 0.0));
}

// The whole bar's given-text label at its middle, on its left; only the text is drawn.
LineLengthLabel BarLengthLabel(const LineData& bar, unsigned scale, const DL_StyleData& style) {
    return LineLengthLabel(CentimetreText(bar.GetLength()), bar.GetStartPoint(),
                           bar.GetEndPoint(), scale, style, kMiddle, false, true, false, false,
                           false);
}

// A sketch is built from its first `count` lengths: a shorter list is reported, and the
// sketch is left empty.
bool HasLengths(const std::vector<double>& lengths, size_t count, const char* sketch) {
    if (lengths.size() >= count) return true;
    platform::Err() << sketch << " with " << lengths.size() << " of its " << count
                    << " lengths not built\n";
    return false;
}

}  // namespace

// ---- StraightBarSketch ----

StraightBarSketch::StraightBarSketch(const DL_PointData& insertion, double length,
                                     const RebarItem& item, const DL_StyleData& style,
                                     int scale, double maxDrawnLength, double leaderOffset)
    : lengthLabel_(BarLengthLabel(BarLine(insertion, length), ScaleOf(scale), style)),
      bar_(BarLine(insertion, length)),
      maxDrawnLength_(maxDrawnLength) {
    const unsigned s = ScaleOf(scale);
    DL_PointData labelPoint = bar_.GetPointAt(kCalloutParameter);
    if (bar_.GetLength() > maxDrawnLength) {
        const LineData drawn = BarLine(insertion, maxDrawnLength);
        breakLine_ = BreakLine(drawn, kBreakPosition, kBreakGap, kBreakHeight);
        breakLabel_ = LineworkLabel(*breakLine_, CentimetreText(bar_.GetLength()), s, style,
                                    kMiddle, false, true, false);
        labelPoint = drawn.GetPointAt(kCalloutParameter);
    }
    callout_ = Tam::Label_Sample(labelPoint, style, s, kLeaderUpRight, item, leaderOffset);
}

DL_PointData StraightBarSketch::DrawnEndPoint() const {
    return breakLine_ ? breakLine_->Chord().GetEndPoint() : bar_.GetEndPoint();
}

void StraightBarSketch::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
                             const DL_Attributes& barLayer,
                             const DL_Attributes& annotationLayer) const {
    if (dw == nullptr) return;
    if (!breakLine_) {
        bar_.Draw(dxf, dw, barLayer);
        lengthLabel_.Draw(dxf, dw, textLayer, barLayer, barLayer);
    } else {
        breakLine_->Draw(dxf, dw, barLayer, annotationLayer);
        breakLabel_->Draw(dxf, dw, barLayer, annotationLayer, textLayer);
    }
    callout_.Draw(dxf, dw, annotationLayer, textLayer);
}

// ---- LeggedBarSketch ----

LeggedBarSketch::LeggedBarSketch(const DL_PointData& insertion, double length,
                                 double legLength, const RebarItem& item,
                                 const DL_StyleData& style, int scale, bool legsUp,
                                 double maxDrawnLength, double leaderOffset)
    : straight_(insertion, length, item, style, scale, maxDrawnLength, leaderOffset),
      legsUp_(legsUp) {
    // The legs stand at the ends of the bar as drawn, so a shortened bar keeps them.
    const DL_PointData a = straight_.StartPoint();
    const DL_PointData e = straight_.DrawnEndPoint();
    const DL_PointData v(0.0, legLength);
    // The first leg runs down and the second up: both labels then fall outside the sketch.
    if (legsUp) {
        legs_ = {LineData(a + v, a), LineData(e, e + v)};
    } else {
        legs_ = {LineData(a, a - v), LineData(e - v, e)};
    }
    for (const LineData& leg : legs_) legLabels_.push_back(PieceLabel(leg, ScaleOf(scale), style));
}

void LeggedBarSketch::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
                           const DL_Attributes& barLayer,
                           const DL_Attributes& annotationLayer) const {
    if (dw == nullptr) return;
    straight_.Draw(dxf, dw, textLayer, barLayer, annotationLayer);
    for (const LineLengthLabel& label : legLabels_) {
        label.Draw(dxf, dw, textLayer, barLayer, annotationLayer);
    }
}

// ---- BentBarSketch ----

// The points and pieces of a bent bar. The pieces' start → end order decides on which side
// their length texts fall.
struct BentBarSketch::Shape {
    DL_PointData start;  // the insertion point
    DL_PointData bend;
    DL_PointData end;
    LineData first;   // the straight piece
    LineData second;  // the sloped piece
    DL_PointData calloutPoint;
    LeaderDirection calloutCode;
};

namespace {

// The sloped piece of codes 0 and 2 rises to the right (code 2 runs down to the left along
// such a line); that of codes 1 and 3 rises to the left.
bool RisesRightward(int direction) {
    return direction == kBentUpSlopingRight || direction == kBentDownSlopingLeft;
}

// The bend angle of a rise over a run. No rise over no run is taken as flat: their quotient
// would be NaN and carry into every point of the sketch.
double SlopeAngle(double rise, double run) {
    if (rise == 0.0 && run == 0.0) return 0.0;
    return std::atan(rise / run);
}

}  // namespace

std::optional<BentBarSketch::Shape> BentBarSketch::ShapeOf(const DL_PointData& p,
                                                            const std::vector<double>& lengths,
                                                            double bendAngle, int direction) {
    const double straight = lengths[0];
    const double sloped = lengths[1];
    const double run = sloped * std::cos(bendAngle);
    const double rise = sloped * std::sin(bendAngle);
    Shape shape;
    shape.start = p;
    switch (direction) {
        case kBentUpSlopingRight:
            shape.bend = p + DL_PointData(0.0, straight);
            shape.end = shape.bend + DL_PointData(run, rise);
            shape.first = LineData(shape.bend, p);
            shape.second = LineData(shape.end, shape.bend);
            shape.calloutPoint = shape.second.GetPointAt(0.75);
            shape.calloutCode = kLeaderUpLeft;
            break;
        case kBentUpSlopingLeft:
            shape.bend = p + DL_PointData(0.0, straight);
            shape.end = shape.bend + DL_PointData(-run, rise);
            shape.first = LineData(p, shape.bend);
            shape.second = LineData(shape.bend, shape.end);
            shape.calloutPoint = shape.second.GetPointAt(0.25);
            shape.calloutCode = kLeaderUpRight;
            break;
        case kBentDownSlopingLeft:
            shape.bend = p + DL_PointData(0.0, -straight);
            shape.end = shape.bend + DL_PointData(-run, -rise);
            shape.first = LineData(shape.bend, p);
            shape.second = LineData(shape.bend, shape.end);
            shape.calloutPoint = shape.first.GetPointAt(0.75);
            shape.calloutCode = kLeaderUpLeft;
            break;
        case kBentDownSlopingRight:
            shape.bend = p + DL_PointData(0.0, -straight);
            shape.end = shape.bend + DL_PointData(run, -rise);
            shape.first = LineData(p, shape.bend);
            shape.second = LineData(shape.end, shape.bend);
            shape.calloutPoint = shape.first.GetPointAt(0.25);
            shape.calloutCode = kLeaderUpRight;
            break;
        default:
            return std::nullopt;
    }
    return shape;
}

void BentBarSketch::BuildBar(const Shape& shape, const RebarItem& item,
                             const DL_StyleData& style, int scale) {
    const unsigned s = ScaleOf(scale);
    callout_ = Tam::Label_Sample(shape.calloutPoint, style, s, shape.calloutCode, item,
                                 kFixedCalloutLength);
    segmentLabels_ = {PieceLabel(shape.first, s, style), PieceLabel(shape.second, s, style)};
}

BentBarSketch::BentBarSketch(const DL_PointData& insertion, const std::vector<double>& lengths,
                             double rise, double run, int direction, const RebarItem& item,
                             const DL_StyleData& style, int scale) {
    if (!HasLengths(lengths, 2, "Bent bar sketch")) return;
    const std::optional<Shape> shape =
        ShapeOf(insertion, lengths, SlopeAngle(rise, run), direction);
    if (!shape) return;  // an unknown direction: an empty sketch
    BuildBar(*shape, item, style, scale);
    // The triangle's hypotenuse runs parallel to the sloped piece, under its middle.
    const bool rightward = RisesRightward(direction);
    const DL_PointData middle = (shape->bend + shape->end) * 0.5;
    const DL_PointData corner = middle + DL_PointData(rightward ? run / 2.0 : -run / 2.0, -rise);
    slopeMarks_.emplace_back(corner, rise, run, rightward ? kLegsUpLeft : kLegsUpRight, scale,
                             style);
}

BentBarSketch::BentBarSketch(const DL_PointData& insertion, const std::vector<double>& lengths,
                             double bendAngle, int direction, const RebarItem& item,
                             const DimStyleSettings& dimStyle, int scale) {
    if (!HasLengths(lengths, 2, "Bent bar sketch")) return;
    const std::optional<Shape> shape = ShapeOf(insertion, lengths, bendAngle, direction);
    if (!shape) return;  // an unknown direction: an empty sketch
    BuildBar(*shape, item, dimStyle.textStyle, scale);
    // The dimensioned angle opens counter-clockwise from the first line to the second.
    const LineData towardsStart(shape->bend, shape->start);
    const LineData towardsEnd(shape->bend, shape->end);
    const bool rightward = RisesRightward(direction);
    const LineData first = rightward ? towardsStart : towardsEnd;
    const LineData second = rightward ? towardsEnd : LineData(shape->start, shape->bend);
    angleDimensions_.emplace_back(first, second,
                                  kAngleRadiusPerScale * UnsignedToDouble(scale), dimStyle, "");
}

void BentBarSketch::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
                         const DL_Attributes& barLayer,
                         const DL_Attributes& annotationLayer) const {
    if (dw == nullptr) return;
    for (const LineLengthLabel& label : segmentLabels_) {
        label.Draw(dxf, dw, textLayer, barLayer, barLayer);
    }
    callout_.Draw(dxf, dw, annotationLayer, textLayer);
    for (const AngularDimension& dimension : angleDimensions_) {
        dimension.Draw(dxf, dw, annotationLayer);
    }
    for (const SlopeTriangle& mark : slopeMarks_) mark.Draw(dxf, dw, textLayer, annotationLayer);
}

// ---- HookedBarSketch ----

HookedBarSketch::HookedBarSketch(const DL_PointData& insertion,
                                 const std::vector<double>& lengths, int kind,
                                 const RebarItem& item, const DL_StyleData& style, int scale) {
    if (!HasLengths(lengths, 3, "Stirrup sketch")) return;
    if (kind != kLappedStirrup && kind != kHookedStirrup) return;  // an empty sketch
    const unsigned s = ScaleOf(scale);
    const DL_PointData& p = insertion;
    const double width = lengths[0];
    const double height = lengths[1];
    const double endLength = lengths[2];
    const DL_PointData bottomLeft = p + DL_PointData(0.0, -height);
    const DL_PointData bottomRight = p + DL_PointData(width, -height);
    sideLabels_ = {PieceLabel(LineData(p, bottomLeft), s, style),
                   PieceLabel(LineData(bottomLeft, bottomRight), s, style)};
    if (kind == kLappedStirrup) {
        BuildLappedEnds(p, width, height, endLength, style, s);
    } else {
        BuildHookedEnds(p, width, height, endLength, style, s);
    }
    const LineData& rightSide = lines_.front();
    callout_ = Tam::Label_Sample(rightSide.GetPointAt(kCalloutParameter), style, s,
                                 kLeaderUpRight, item, kFixedCalloutLength);
}

void HookedBarSketch::BuildLappedEnds(const DL_PointData& p, double width, double height,
                                      double endLength, const DL_StyleData& style,
                                      unsigned scale) {
    // Right side and top each run the end length on past the corner.
    lines_ = {LineData(p + DL_PointData(width, -height), p + DL_PointData(width, endLength)),
              LineData(p, p + DL_PointData(width + endLength, 0.0))};
    // The top's lapped end is labelled over its own stretch, its length in the default number
    // format; the stretch itself is drawn as part of the top.
    LineLengthLabel endLabel(LineData(p + DL_PointData(width + endLength, 0.0),
                                      p + DL_PointData(width, 0.0)),
                             scale, style, kMiddle, true, false, kCentimetresPerMillimetre);
    endLabel.Text().SetTextCentred(NumberToString(endLength * kCentimetresPerMillimetre));
    endLabel.MakeUpright();
    sideLabels_.push_back(endLabel);
}

void HookedBarSketch::BuildHookedEnds(const DL_PointData& p, double width, double height,
                                      double endLength, const DL_StyleData& style,
                                      unsigned scale) {
    const DL_PointData rightTop = p + DL_PointData(width, -kCornerRadius);
    const DL_PointData topRight = p + DL_PointData(width - kCornerRadius, 0.0);
    const LineData hookA(rightTop, kHookAngle, endLength);
    const LineData hookB(topRight, kHookAngle, endLength);
    lines_ = {LineData(p + DL_PointData(width, -height), rightTop), LineData(p, topRight), hookA,
              hookB};
    arcs_ = {ArcData(p + DL_PointData(width - kCornerRadius, -kCornerRadius), kCornerRadius, 0.0,
                     90.0)};

    // The hook length left of the hooks' ends, one text height below their middle; where
    // that would start left of the stirrup, under the hooks instead.
    const std::string text = NumberToString(endLength * kCentimetresPerMillimetre);
    const double s = static_cast<double>(scale);
    const double h = style.lastHeightUsed;
    const double w = EstimateTextWidth(text, h, style.widthFactor, scale);
    const DL_PointData ends = (hookA.GetEndPoint() + hookB.GetEndPoint()) * 0.5;
    DL_PointData at = ends + DL_PointData(-w, -h * s);
    if (at.x < p.x) {
        at = DL_PointData(hookB.GetEndPoint().x, hookA.GetEndPoint().y - kHookTextDrop * h * s);
    }
    texts_ = {TextEntity(at, text, scale, style, 0.0)};
}

void HookedBarSketch::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
                           const DL_Attributes& barLayer,
                           const DL_Attributes& annotationLayer) const {
    if (dw == nullptr) return;
    callout_.Draw(dxf, dw, annotationLayer, textLayer);
    for (const LineLengthLabel& label : sideLabels_) {
        label.Draw(dxf, dw, textLayer, barLayer, annotationLayer);
    }
    for (const LineData& line : lines_) line.Draw(dxf, dw, barLayer);
    for (const ArcData& arc : arcs_) arc.Draw(dxf, dw, barLayer);
    for (const TextEntity& text : texts_) text.Draw(dxf, dw, textLayer);
}

}  // namespace bridge
