/*
 * Computes the lines, arrows and texts of drawing symbols (slope triangles and labels, station
 * texts, section marks, axes, bearings) and writes them to a DXF drawing. The geometry is worked
 * out on construction, many sizes being paper units multiplied by the scale, and Draw only writes
 * the stored parts. A changed input therefore shows only after the parts are computed again, which
 * is why SlopeTriangle and StationLabel keep their inputs and recompute in their setters. Bearing
 * turns a model name into a type, and BearingSymbol picks its movement arrows from that type.
 */
#include "annotation/symbol.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <dl_dxf.h>

#include "drawing/configuration.h"
#include "drawing/writers.h"
#include "geometry/number_text.h"
#include "geometry/plane_geometry.h"
#include "geometry/polyline.h"
#include "platform/console_streams.h"

namespace bridge {
namespace {

constexpr double kDegreesPerRadian = 180.0 / kPi;
// Slope triangles label their legs in centimetres; the drawings measure in millimetres.
constexpr double kMillimetresToCentimetres = 0.1;
// Radius of a bearing circle in drawing units, whatever the scale.
constexpr double kBearingRadius = 250.0;
// Pattern angle of a bearing's hatch, degrees.
constexpr double kBearingHatchAngle = 30.0;
// Leader lengths of the bearing labels, in paper units.
constexpr double kBearingLabelLength = 15.0;
constexpr double kBearingCodeLabelLength = 10.0;
// Stations in metres stay below 2^31 km, the range of the kilometres' int.
constexpr double kLargestStation = 2147483647000.0;

// The second argument is the bulge; 0 makes the stroke that starts at this vertex straight.
DL_VertexData Vertex(const DL_PointData& point) { return DL_VertexData(point, 0.0); }

}  // namespace

// ---- SlopeTriangle ----

SlopeTriangle::SlopeTriangle(const DL_PointData& corner, double rise, double run, int quadrant,
                             int scale, const DL_StyleData& style)
    : corner_(corner), rise_(rise), run_(run), quadrant_(quadrant), scale_(scale), style_(style) {
    Rebuild();
}

void SlopeTriangle::SetQuadrant(int quadrant) {
    quadrant_ = quadrant;
    Rebuild();
}

void SlopeTriangle::MoveTo(const DL_PointData& corner) {
    corner_ = corner;
    Rebuild();
}

// Recomputes everything from the stored inputs. With corner (0,0), rise 100, run 200 and
// kLegsDownRight, a is (0,-100) and b is (200,0); the vertical leg runs from the corner to a, the
// horizontal one from b to the corner.
void SlopeTriangle::Rebuild() {
    // Old results go first: the labels are appended below, so a second call would otherwise double
    // them, and a quadrant outside the range must not keep the previous triangle. The range test
    // relies on the four codes being consecutive, with kLegsDownRight lowest and kLegsUpRight
    // highest.
    legLabels_.clear();
    hypotenuse_ = LineData();
    if (quadrant_ < kLegsDownRight || quadrant_ > kLegsUpRight) return;

    const bool down = quadrant_ == kLegsDownRight || quadrant_ == kLegsDownLeft;
    const bool right = quadrant_ == kLegsDownRight || quadrant_ == kLegsUpRight;
    const DL_PointData& p = corner_;
    const DL_PointData a = p + DL_PointData(0.0, down ? -rise_ : rise_);
    const DL_PointData b = p + DL_PointData(right ? run_ : -run_, 0.0);
    // The leg directions decide on which side the labels fall.
    const bool fromCorner = quadrant_ == kLegsDownRight || quadrant_ == kLegsUpLeft;
    // LineLengthLabel puts a measured text on the right of its line's direction. For
    // kLegsDownRight the vertical leg runs down, so its text falls to the left, and the horizontal
    // leg runs towards -x, so its text falls above: both outside the triangle. Reversing a leg
    // would move its text inside. This holds for positive rise and run.
    const LineData vertical = fromCorner ? LineData(p, a) : LineData(a, p);
    const LineData horizontal = fromCorner ? LineData(b, p) : LineData(p, b);
    hypotenuse_ = LineData(b, a);

    // The length is carried beside the leg because the text shows the stored rise or run with its
    // sign, while GetLength would give the distance between the end points.
    const struct {
        const LineData& leg;
        double length;
    } legs[] = {{vertical, rise_}, {horizontal, run_}};
    for (const auto& leg : legs) {
        // A leg of no length has no direction to put a label beside.
        if (leg.leg.GetLength() == 0.0) continue;
        // The two true flags make the label draw its text and also the leg itself, so a leg
        // skipped above is neither labelled nor drawn. The 0.5 places the text at the middle of
        // the leg.
        LineLengthLabel label(leg.leg, static_cast<unsigned>(scale_), style_, 0.5, true, true,
                              kMillimetresToCentimetres);
        label.MakeUpright();
        // Replaces the one-decimal text that the constructor measured. A rise of 1250 is passed on
        // as 125 centimetres.
        label.Text().SetTextCentred(NumberToString(leg.length * kMillimetresToCentimetres));
        legLabels_.push_back(label);
    }
}

void SlopeTriangle::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
                         const DL_Attributes& lineLayer) const {
    // Only the hypotenuse is drawn directly; the legs come out of their labels' Draw, on the same
    // line layer.
    hypotenuse_.Draw(dxf, dw, lineLayer);
    for (const LineLengthLabel& label : legLabels_) {
        label.Draw(dxf, dw, textLayer, lineLayer, lineLayer);
    }
}

// ---- SlopeLabel ----

SlopeLabel::SlopeLabel(const DL_PointData& base, const DL_StyleData& style, int scale,
                       double slope, double textOffset, bool onLeft)
    : base_(base) {
    const double s = UnsignedToDouble(scale);
    const double h = style.lastHeightUsed;
    // The slope is a ratio, not a percentage: 0.02 gives about 1.15 degrees here and a text of 2
    // percent below. The text drops the sign, so only the arrow and the tilt show which way it
    // falls.
    const double theta = std::atan(slope) * kDegreesPerRadian;
    const double arrowLength = 3.0 * h;  // in paper units
    const std::string text = FormatTwoDecimals(std::fabs(slope * 100.0)) + "%";
    const double w = EstimateTextWidth(text, h, style.widthFactor, static_cast<unsigned>(scale));

    // The arrow lies along P–Q and points downhill.
    const double along = onLeft ? theta + 180.0 : theta;
    // The far end of the arrow, uphill or downhill of the base depending on side and sign. With a
    // text height of 2.5 and a scale of 100 it lies 750 drawing units away.
    const DL_PointData q = PolarPoint(base, along, arrowLength * s);
    const bool rising = slope > 0.0;
    // The tip goes to the lower end. Rising to the right, or falling with the label on the left,
    // the base is lower; in the other two cases q is. A slope of 0 counts as not rising, so its
    // arrow points along +x.
    const DL_PointData& tip = onLeft == rising ? q : base;
    const double angle = rising ? theta + 180.0 : theta;
    // The tail is given as a factor of the arrow size s, so 3h here spans the same 3h × s as the
    // distance from the base to q.
    arrow_ = Arrowhead(tip, angle, s, arrowLength);

    // Centred over the middle of the arrow, textOffset × s above it, reading along θ.
    const DL_PointData insertion =
        onLeft ? PolarPointOffset(base, theta + 180.0, 0.5 * arrowLength * s + 0.5 * w,
                                  -textOffset * s)
               : PolarPointOffset(base, theta, 0.5 * arrowLength * s - 0.5 * w, textOffset * s);
    // On the left the insertion point is measured against the reading direction, so half the text
    // width is added, not subtracted: with an arrow of 750 and a text of 400 the text starts 575
    // from the base, against 175 on the right. The sideways offset is negated there because the
    // reversed direction also flips its normal. The width already contains the scale.
    text_ = TextEntity(insertion, text, static_cast<unsigned>(scale), style, theta);
}

void SlopeLabel::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    arrow_.Draw(dxf, dw, layer);
    text_.Draw(dxf, dw, layer);
}

// ---- StationLabel ----

StationLabel::StationLabel(const DL_PointData& position, const std::string& prefix,
                           double station, unsigned scale, const DL_StyleData& style,
                           bool metresOnly)
    : position_(position),
      prefix_(prefix),
      station_(station),
      metresOnly_(metresOnly),
      scale_(scale),
      style_(style) {
    ComposeText();
}

// The form of the text also decides the length of the underline, so both are composed again.
void StationLabel::SetMetresOnly(bool metresOnly) {
    metresOnly_ = metresOnly;
    ComposeText();
}

void StationLabel::ComposeText() {
    // The kilometres are kept as an int; a station beyond them, or one that is not a number,
    // has no chainage to write (and its thousandths would not fit the integer they are
    // counted in).
    hasChainage_ = std::isfinite(station_) && std::fabs(station_) < kLargestStation;
    // The kilometres are reset as well, so that they do not keep the value of an earlier
    // composition. Draw checks the flag and reports the station instead of writing the empty
    // parts.
    if (!hasChainage_) {
        kilometres_ = 0;
        underline_ = LineData(position_, position_);
        text_ = TextEntity(position_, "", scale_, style_, 0.0);
        return;
    }

    // Whole thousandths first, so that rounding the metres can carry into the kilometres
    // (12999.9996 is EK13+000.000) and the metres always have three whole digits.
    const long long thousandths = std::llround(station_ * 1000.0);
    // The sign is taken after rounding: -0.0004 rounds to 0 thousandths and gets no minus.
    // Splitting the magnitude keeps the remainders positive, since % on a negative number would
    // put a minus sign into the metres.
    const bool negative = thousandths < 0;
    const long long magnitude = std::llabs(thousandths);
    const long long km = magnitude / 1000000;
    const long long metreThousandths = magnitude % 1000000;
    // Fits an int even at the limit: a station just below kLargestStation can round up to at most
    // 2147483647 km.
    kilometres_ = static_cast<int>(negative ? -km : km);

    // 12345.678 gives 12345678 thousandths, so km is 12 and the remainder 345678 prints as
    // 345.678. The text is then the prefix followed by 12+345.678, or just +345.678 for metres
    // only.
    char metres[32];
    std::snprintf(metres, sizeof metres, "%03lld.%03lld", metreThousandths / 1000,
                  metreThousandths % 1000);
    const std::string text = metresOnly_ ? "+" + std::string(metres)
                                         : prefix_ + (negative ? "-" : "") +
                                               std::to_string(km) + "+" + metres;

    const double s = static_cast<double>(scale_);
    // An estimate of 5/7 of the text height per character, times the width factor. Twelve
    // characters of height 2.5 at scale 100 and width factor 1 give about 2143 drawing units.
    const double length = static_cast<double>(text.size()) * 0.5 / 0.7 * style_.lastHeightUsed *
                          style_.widthFactor * s;
    underline_ = LineData(position_, position_ + DL_PointData(length, 0.0));
    text_ = TextEntity(position_ + DL_PointData(0.0, 0.5 * s), text, scale_, style_, 0.0);
}

void StationLabel::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (!hasChainage_) {
        platform::Err() << "Station label of station " << station_ << " has no chainage: not written\n";
        return;
    }
    text_.Draw(dxf, dw, layer);
    underline_.Draw(dxf, dw, layer);
}

// ---- SectionMark ----

SectionMark::SectionMark(const DL_PointData& position, const std::string& label,
                         const DL_StyleData& style, unsigned scale, double distance,
                         int direction) {
    const double s = static_cast<double>(scale);
    const double h = style.lastHeightUsed;
    // The stroke length grows with the scale, whereas `distance` is used as given, in drawing
    // units.
    const double stroke = s * h;  // L
    const DL_PointData& p = position;
    const DL_PointData q = p - DL_PointData(0.0, distance);
    const DL_PointData up(0.0, stroke);
    const DL_PointData foot(stroke, 0.0);

    double labelShift = 0.0;
    switch (direction) {
    case kSectionArrowsLeft:
        // Each stroke is an L whose foot points left. The arrow tip sits at the end of the foot
        // and its tail, one stroke long, runs back over the foot to the corner.
        lowerStroke_ = {Vertex(q - foot), Vertex(q), Vertex(q + up)};
        upperStroke_ = {Vertex(p), Vertex(p + up), Vertex(p + up - foot)};
        arrows_ = {Arrowhead::WithTailLength(q - foot, 180.0, s, stroke),
                   Arrowhead::WithTailLength(p + up - foot, 180.0, s, stroke)};
        // A text starts at its insertion point, so its estimated width is added to make it end 0.2
        // strokes beyond the arrow tip. One character of height 2.5 at scale 100 and width factor
        // 1 is 175 wide and the stroke is 250, so the shift is -475.
        labelShift = -(0.7 * h * style.widthFactor * static_cast<double>(label.size()) * s +
                       1.2 * stroke);
        break;
    case kSectionArrowsRight:
        lowerStroke_ = {Vertex(q + up), Vertex(q), Vertex(q + foot)};
        upperStroke_ = {Vertex(p + up + foot), Vertex(p + up), Vertex(p)};
        arrows_ = {Arrowhead::WithTailLength(q + foot, 0.0, s, stroke),
                   Arrowhead::WithTailLength(p + up + foot, 0.0, s, stroke)};
        labelShift = 1.2 * stroke;
        break;
    // Other directions give plain vertical strokes without feet or arrows, so the labels can stand
    // close beside them.
    default:
        lowerStroke_ = {Vertex(q), Vertex(q + up)};
        upperStroke_ = {Vertex(p + up), Vertex(p)};
        labelShift = 0.2 * stroke;
        break;
    }
    const DL_PointData shift(labelShift, 0.0);
    upperLabel_ = TextEntity(p + shift, label, scale, style, 0.0);
    lowerLabel_ = TextEntity(q + shift, label, scale, style, 0.0);
}

void SectionMark::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lineLayer,
                       const DL_Attributes& textLayer) const {
    if (dw == nullptr) return;  // no drawing open: nothing to write the strokes to
    lowerLabel_.Draw(dxf, dw, textLayer);
    upperLabel_.Draw(dxf, dw, textLayer);
    WritePolyline(dxf, *dw, lowerStroke_, kOpenPolyline, lineLayer);
    WritePolyline(dxf, *dw, upperStroke_, kOpenPolyline, lineLayer);
    for (const Arrowhead& arrow : arrows_) arrow.Draw(dxf, dw, lineLayer);
}

// ---- CoordinateAxesSymbol ----

CoordinateAxesSymbol::CoordinateAxesSymbol(const DL_PointData& origin, double xLength,
                                           double yLength, unsigned scale, int quadrant,
                                           const DL_StyleData& style, const std::string& xLabel,
                                           const std::string& yLabel,
                                           const std::string& originLabel) {
    const double s = static_cast<double>(scale);
    const double h = style.lastHeightUsed;
    // An unlisted quadrant acts as right and down. The default branch of the switch below must
    // agree with these two tests, or the labels would not match the axes.
    const bool xPositive = quadrant != kAxesLeftUp && quadrant != kAxesLeftDown;
    const bool yPositive = quadrant == kAxesRightUp || quadrant == kAxesLeftUp;
    const DL_PointData xEnd = origin + DL_PointData(xPositive ? xLength : -xLength, 0.0);
    const DL_PointData yEnd = origin + DL_PointData(0.0, yPositive ? yLength : -yLength);

    // Tails 3 × size long.
    xArrow_.Set(xEnd, xPositive ? 0.0 : 180.0, s, 3.0);
    yArrow_.Set(yEnd, yPositive ? 90.0 : 270.0, s, 3.0);
    axisLines_ = {LineData(xEnd, origin), LineData(yEnd, origin)};

    // Label offsets in paper units, by quadrant: x label from the x end, y label from the y
    // end, origin label from the origin.
    const double wx = 0.35 * static_cast<double>(xLabel.size()) * h + 1.5;
    // Both widths are in paper units and leave out the style's width factor. One character of
    // height 2.5 gives 2.375 for wx and about 1.92 for w0.
    const double w0 = 0.35 * static_cast<double>(originLabel.size()) * h * 4.0 / 3.0 + 0.75;
    DL_PointData xOffset, yOffset, originOffset;
    // The axis labels are set back from the arrow tips towards the origin, the x label above its
    // axis and the y label to the right of its own. The origin label goes into the quadrant
    // opposite the axes, where no axis line crosses it.
    switch (quadrant) {
    case kAxesRightUp:
        xOffset = {-wx, 1.5};
        yOffset = {1.5, -1.5};
        originOffset = {-w0, -(h + 0.75)};
        break;
    case kAxesLeftUp:
        xOffset = {1.5, 1.5};
        yOffset = {1.5, -1.5};
        originOffset = {0.75, -(h + 0.75)};
        break;
    case kAxesLeftDown:
        xOffset = {1.5, 1.5};
        yOffset = {1.5, 1.5};
        originOffset = {0.75, 0.75};
        break;
    default:
        xOffset = {-wx, 1.5};
        yOffset = {1.5, 1.5};
        originOffset = {-w0, 0.75};
        break;
    }
    labels_ = {TextEntity(xEnd + xOffset * s, xLabel, scale, style, 0.0),
               TextEntity(yEnd + yOffset * s, yLabel, scale, style, 0.0),
               TextEntity(origin + originOffset * s, originLabel, scale, style, 0.0)};
}

void CoordinateAxesSymbol::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
                                const DL_Attributes& lineLayer) const {
    for (const LineData& line : axisLines_) line.Draw(dxf, dw, lineLayer);
    xArrow_.Draw(dxf, dw, lineLayer);
    yArrow_.Draw(dxf, dw, lineLayer);
    for (const TextEntity& label : labels_) label.Draw(dxf, dw, textLayer);
}

// ---- Bearing ----

Bearing::Bearing(const std::string& modelName, bool freeAlong)
    : modelName_(modelName), type_(freeAlong ? kBearingFreeAlong : kBearingFreeAcross) {
    // Without this guard size() - 2 would wrap around for a shorter name and substr would throw.
    // The type from the flag is already set, so returning here leaves a usable bearing.
    if (modelName.size() < 2) {
        platform::Err() << "Bearing model name \"" << modelName
                        << "\" has no two-letter ending; typed by its flag\n";
        return;
    }
    const std::string ending = modelName.substr(modelName.size() - 2);
    // The ending overrides the flag, and the comparison is case-sensitive; with other endings the
    // flag's type stays.
    if (ending == "GD") {
        type_ = kBearingFixed;
    } else if (ending == "SX") {
        type_ = kBearingFreeBoth;
    }
}

// ---- BearingSymbol ----

BearingSymbol::BearingSymbol(const DL_PointData& position, const Bearing& bearing,
                             const DL_StyleData& style, unsigned scale, double labelAngle,
                             double axisAngle) {
    BuildSymbol(position, bearing, scale, axisAngle);
    // The label angle is relative to the bearing's axis, so the label turns with the symbol.
    label_ = Tam::Label_Sample(position, style, scale, axisAngle + labelAngle,
                               bearing.ModelName(), "", "", kBearingLabelLength, false);
}

BearingSymbol::BearingSymbol(const DL_PointData& position, const Bearing& bearing,
                             const DL_StyleData& style, unsigned scale, int direction,
                             double axisAngle)
    : position_(position), angle_(axisAngle), scale_(static_cast<int>(scale)), bearing_(bearing) {
    BuildSymbol(position, bearing, scale, axisAngle);
    // Here the label's direction comes from a code and does not turn with axisAngle; only the
    // arrows do.
    label_ = Tam::Label_Sample(position, style, scale, static_cast<LeaderDirection>(direction),
                               bearing.ModelName(), "", "", kBearingCodeLabelLength, false);
}

// Shared by both constructors. It appends to arrows_, so it must run only once per symbol.
void BearingSymbol::BuildSymbol(const DL_PointData& position, const Bearing& bearing,
                                unsigned scale, double axisAngle) {
    circle_ = CircleData(position, kBearingRadius);
    // One pattern unit per ten of scale, in whole numbers; never 0, which a CAD program
    // cannot draw.
    const unsigned tenths = scale / 10;
    // The division drops the remainder: scale 25 gives 2, scale 100 gives 10, and scales below 10
    // fall back to 1.
    const double hatchScale = tenths == 0 ? 1.0 : static_cast<double>(tenths);
    hatch_ = Hatch::FromCircle(circle_, hatchScale, kBearingHatchAngle, kAnsi31Pattern);

    // Arrows of size s (1.5 × s long) whose tips lie 1.5 arrow lengths beyond the circle and
    // whose tails run back to the centre.
    const double s = static_cast<double>(scale);
    // At scale 100 the tip lies 475 from the centre and the head is 150 long, so the head starts
    // 75 outside the circle of radius 250.
    const double tipDistance = 2.25 * s + kBearingRadius;
    std::vector<double> directions;
    switch (bearing.Type()) {
    case kBearingFreeBoth: directions = {0.0, 90.0, 180.0, 270.0}; break;
    case kBearingFreeAcross: directions = {90.0, 270.0}; break;
    case kBearingFreeAlong: directions = {0.0, 180.0}; break;
    default: break;  // fixed
    }
    for (double phi : directions) {
        // The listed directions are relative to the bearing's axis: free across with an axis at 30
        // degrees gives arrows at 120 and 300. A fixed bearing has an empty list and gets no
        // arrows.
        const double angle = axisAngle + phi;
        arrows_.push_back(Arrowhead::WithTailLength(PolarPoint(position, angle, tipDistance),
                                                    angle, s, tipDistance));
    }
}

void BearingSymbol::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& symbolLayer,
                         const DL_Attributes& labelLineLayer,
                         const DL_Attributes& labelTextLayer) const {
    circle_.Draw(dxf, dw, symbolLayer);
    for (const Arrowhead& arrow : arrows_) arrow.Draw(dxf, dw, symbolLayer);
    hatch_.Draw(dxf, dw, symbolLayer);
    label_.Draw(dxf, dw, labelLineLayer, labelTextLayer);
}

}  // namespace bridge
