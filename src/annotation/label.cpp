// Circled labels, leader labels and circle callouts.
#include "annotation/label.h"

#include <algorithm>
#include <cmath>

#include <dl_dxf.h>

#include "drawing/writers.h"
#include "geometry/number_text.h"
#include "geometry/plane_geometry.h"
#include "members/rebar.h"

namespace bridge {

namespace {

constexpr double kDegreesToRadians = kPi / 180.0;
constexpr double kQuarterPi = 0.7853981633974483;  // the 45° of a callout's leader start
// A wider text of 100 gives a landing of 120, which leaves 10 free at each end once the text is
// centred.
constexpr double kLandingMargin = 1.2;    // landing length over the wider text
constexpr double kTextClearance = 0.5;    // paper units between the landing and its texts

double Scale(unsigned scale) { return static_cast<double>(scale); }

double TextWidthAtScale(const std::string& text, const DL_StyleData& style, unsigned scale) {
    // Centring and landing length both rest on this one estimate, so a text centred on its landing
    // stays within it.
    return EstimateTextWidth(text, style.lastHeightUsed, style.widthFactor, scale);
}

// Signs of the corner a direction code points into: (x, y) each +1 or −1.
struct CornerSigns {
    double x;
    double y;
};

// Takes a plain unsigned so that values outside the enumeration can reach the default. Code 9
// gives (1, 1), while 12 falls through to (-1, -1).
CornerSigns SignsOf(unsigned code) {
    switch (code) {
        case kLeaderUpLeft: return {-1.0, 1.0};
        case kLeaderUpRight: return {1.0, 1.0};
        case kLeaderDownRight: return {1.0, -1.0};
        default: return {-1.0, -1.0};  // kLeaderDownLeft and every unlisted code
    }
}

// The library's style record has no default constructor.
DL_StyleData EmptyStyle() { return DL_StyleData("", 0, 0.0, 0.0, 0.0, 0, 0.0, "", ""); }

}  // namespace

// ---- CircledLabel ----

CircledLabel::CircledLabel(const DL_PointData& centre, const DL_StyleData& style,
                           unsigned scale, const std::string& text, bool drawCircle)
    : centre_(centre),
      circle_(centre, LabelTextWidth(text, style, scale)),
      drawCircle_(drawCircle) {
    // Centred on the point both ways: half the width back, half the height down.
    const DL_PointData offset(0.5 * TextWidthAtScale(text, style, scale),
                              0.5 * style.lastHeightUsed * Scale(scale), 0.0);
    // The text starts at its lower left corner. An estimated width of 20 and a height of 2.5 at
    // scale 4 put that start 10 left of and 5 below the centre.
    text_ = TextEntity(centre - offset, text, scale, style, 0.0);
}

// Circle and text hold absolute positions of their own, so all three must shift by the same vector
// or the label comes apart.
void CircledLabel::Move(const DL_PointData& vector) {
    centre_ += vector;
    circle_.Move(vector);
    text_.Translate(vector);
}

void CircledLabel::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& circleLayer,
                        const DL_Attributes& textLayer) const {
    if (drawCircle_) circle_.Draw(dxf, dw, circleLayer);
    text_.Draw(dxf, dw, textLayer);
}

// ---- Label_Sample ----

namespace Tam {

// The leader stays empty, which is how Draw recognises a label that was never placed.
Label_Sample::Label_Sample() : style_(EmptyStyle()) {}

// Reads style_, so the constructors set the style in their initialiser lists before calling this.
Label_Sample::Landing Label_Sample::MeasureLanding(const std::string& upper,
                                                   const std::string& lower,
                                                   const std::string& bubble, double length,
                                                   unsigned scale) const {
    Landing landing;
    landing.upperWidth = TextWidthAtScale(upper, style_, scale);
    landing.lowerWidth = TextWidthAtScale(lower, style_, scale);
    // Widths of 100 and 60 give a landing of 120: the wider text decides, and the shorter one is
    // centred on the same stretch.
    landing.length = kLandingMargin * std::max(landing.upperWidth, landing.lowerWidth);
    // Without texts the landing still shows, half the leader's length.
    if (landing.length == 0.0) landing.length = 0.5 * length * Scale(scale);
    // Must be the same call with the same arguments as CircledLabel uses for its circle, because
    // Place puts the bubble's centre this far beyond the landing. A different radius would leave a
    // gap or an overlap.
    landing.bubbleRadius = LabelTextWidth(bubble, style_, scale);
    return landing;
}

// Needs base_ and style_ already set, and side as +1 or -1. With the knee at (100, 50), side -1,
// landing 40 and bubble radius 8, the landing ends at (60, 50) and the bubble is centred at (52,
// 50).
void Label_Sample::Place(const DL_PointData& knee, double side, const Landing& landing,
                         unsigned scale, const std::string& upper, const std::string& lower,
                         const std::string& bubble, bool drawCircle) {
    const double s = Scale(scale);
    const DL_PointData end(knee.x + side * landing.length, knee.y, 0.0);
    leader_ = {DL_VertexData(base_, 0.0), DL_VertexData(knee, 0.0), DL_VertexData(end, 0.0)};

    // The bubble's circle touches the landing's end.
    bubble_ = CircledLabel(end + DL_PointData(side * landing.bubbleRadius, 0.0, 0.0), style_,
                           scale, bubble, drawCircle);

    // Working from the midpoint makes the text offsets below independent of the side the landing
    // runs to.
    const DL_PointData middle = (knee + end) * 0.5;
    // The upper text's baseline is half a paper unit above the landing. The lower one drops by its
    // own height as well: height 2.5 at scale 10 starts 30 below, so its top is 5 below the
    // landing.
    const DL_PointData upperAt(-0.5 * landing.upperWidth, kTextClearance * s, 0.0);
    const DL_PointData lowerAt(-0.5 * landing.lowerWidth,
                               -(style_.lastHeightUsed + kTextClearance) * s, 0.0);
    upperTexts_ = {TextEntity(middle + upperAt, upper, scale, style_, 0.0)};
    lowerTexts_ = {TextEntity(middle + lowerAt, lower, scale, style_, 0.0)};
}

Label_Sample::Label_Sample(const DL_PointData& base, const DL_StyleData& style, unsigned scale,
                           double angle, const std::string& upper, const std::string& lower,
                           const std::string& bubble, double length, bool drawCircle)
    : base_(base), style_(style) {
    const Landing landing = MeasureLanding(upper, lower, bubble, length, scale);
    const double a = angle * kDegreesToRadians;
    // Here the length is measured along the leader itself. Length 20 at scale 10 and 30° puts the
    // knee about 173.2 across and 100 up from the base.
    const double reach = length * Scale(scale);
    const DL_PointData knee(base.x + reach * std::cos(a), base.y + reach * std::sin(a), 0.0);
    // The sign of the computed cosine decides: 90° lands right (+6e-17), 270° left (−1.8e-16).
    const double side = std::cos(a) < 0.0 ? -1.0 : 1.0;
    Place(knee, side, landing, scale, upper, lower, bubble, drawCircle);
}

Label_Sample::Label_Sample(const DL_PointData& base, const DL_StyleData& style, unsigned scale,
                           unsigned code, const std::string& upper,
                           const std::string& lower, const std::string& bubble, double length,
                           bool drawCircle)
    : base_(base), style_(style) {
    const Landing landing = MeasureLanding(upper, lower, bubble, length, scale);
    // This is the distance along each axis, not along the leader. Length 20 at scale 10 moves the
    // knee 200 across and 200 up or down, so the leader is about 282.8 long.
    const double d = length * Scale(scale);
    const CornerSigns signs = SignsOf(code);
    const DL_PointData knee(base.x + signs.x * d, base.y + signs.y * d, 0.0);
    // The horizontal sign doubles as the landing's side, so the landing runs on outward and never
    // folds back over the leader.
    Place(knee, signs.x, landing, scale, upper, lower, bubble, drawCircle);
}

// The code promotes to unsigned, which overload resolution prefers to a conversion to double, so
// this delegates to the corner constructor and not to the angle one.
Label_Sample::Label_Sample(const DL_PointData& base, const DL_StyleData& style, unsigned scale,
                           LeaderDirection code, RebarItem item, double length)
    : Label_Sample(base, style, scale, code, item.CountText() + item.DiameterText(),
                   item.LengthText(), item.Number(), length, true) {}

namespace {

std::string CoordinateText(const char* axis, double value) {
    return std::string(axis) + FormatThreeDecimals(value);
}

}  // namespace

// With base (100, 200) and plainAxes false the upper text reads "X=200.000" and the lower
// "Y=100.000". Only the printed values are swapped; the leader still starts at the base as given.
Label_Sample::Label_Sample(const DL_PointData& base, const DL_StyleData& style, unsigned scale,
                           double angle, double length, bool plainAxes)
    : Label_Sample(base, style, scale, angle,
                   CoordinateText("X=", plainAxes ? base.x : base.y),
                   CoordinateText("Y=", plainAxes ? base.y : base.x), "", length, false) {}

void Label_Sample::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lineLayer,
                        const DL_Attributes& textLayer) const {
    // The writer is tested here because it is dereferenced on the next line.
    if (leader_.empty() || dw == nullptr) return;  // an empty label has nothing to show
    WritePolyline(dxf, *dw, leader_, kOpenPolyline, lineLayer);
    for (const TextEntity& text : upperTexts_) text.Draw(dxf, dw, textLayer);
    for (const TextEntity& text : lowerTexts_) text.Draw(dxf, dw, textLayer);
    bubble_.Draw(dxf, dw, lineLayer, textLayer);
}

void Label_Sample::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    Draw(dxf, dw, layer, layer);
}

}  // namespace Tam

// ---- CircleCallout ----

namespace {

// The point of the circle at 45° in the code's corner.
DL_PointData CalloutStart(const DL_PointData& centre, double radius, LeaderDirection code) {
    const CornerSigns signs = SignsOf(code);
    // Cosine and sine are equal at 45°, so one value serves both axes: radius 10 gives about 7.07
    // each. The corner leader also moves equally on both axes, so it continues the radius straight
    // outward.
    const double reach = radius * std::cos(kQuarterPi);
    return centre + DL_PointData(signs.x * reach, signs.y * reach, 0.0);
}

}  // namespace

// The text goes in as the bubble, with nothing above or below the landing, so MeasureLanding falls
// back to half the leader length. Length 20 at scale 10 gives a landing of 100.
CircleCallout::CircleCallout(const DL_PointData& centre, double radius, const DL_StyleData& style,
                             unsigned scale, LeaderDirection code, const std::string& text,
                             double length)
    : label_(CalloutStart(centre, radius, code), style, scale, code, "", "", text, length, false),
      circle_(centre, radius) {}

void CircleCallout::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lineLayer,
                         const DL_Attributes& textLayer) const {
    // The leader starts on the circumference, so the circle drawn next meets it without the line
    // crossing its inside.
    label_.Draw(dxf, dw, lineLayer, textLayer);
    circle_.Draw(dxf, dw, lineLayer);
}

}  // namespace bridge
