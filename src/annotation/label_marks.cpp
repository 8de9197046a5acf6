// Bar-number marks: label rows, arrow marks and fan marks.
#include "annotation/label.h"

#include <cmath>

#include "geometry/number_text.h"
#include "geometry/plane_geometry.h"
#include "geometry/spacing_notation.h"

namespace bridge {

namespace {

constexpr double kDegreesToRadians = kPi / 180.0;
constexpr double kRadiansToDegrees = 180.0 / kPi;

// The leader shared by the arrow mark and the label row.
struct MarkLeader {
    DL_PointData along;  // U′: from the bar out along the leader, unit
    double arrowAngle;   // θ, degrees: the arrow points back at the bar, along −U′
    double tailLength;   // b′: the tail ends `distance` from the bar across the direction
};

// A direction of no plane length has no unit vector: it gives the zero vector (and a
// degenerate mark) instead of 0/0.
DL_PointData UnitOf(const DL_PointData& direction) {
    const double length = VectorLength(direction);
    if (length == 0.0) return DL_PointData(0.0, 0.0, 0.0);
    return DL_PointData(direction.x / length, direction.y / length, 0.0);
}

MarkLeader LeaderOf(const DL_PointData& direction, double angle, double distance) {
    MarkLeader leader;
    leader.along = UnitOf(direction);
    RotateVector(leader.along, angle + 90.0);
    leader.arrowAngle = VectorAngle(leader.along) * kRadiansToDegrees + 180.0;
    leader.tailLength = distance / std::cos(angle * kDegreesToRadians);
    return leader;
}

// The tailed arrow at the bar. Its tail is set as a length: as a factor it would be the
// length divided by the arrow size, the drawing scale, which may be 0.
Arrowhead TailedArrow(const DL_PointData& bar, const MarkLeader& leader, unsigned scale) {
    return Arrowhead::WithTailLength(bar, leader.arrowAngle, static_cast<double>(scale),
                                     leader.tailLength);
}

// Circled numbers stacked along the leader from the tail's end, each touching the next.
std::vector<CircledLabel> StackedLabels(const DL_PointData& firstBar, const MarkLeader& leader,
                                        const DL_StyleData& style, unsigned scale,
                                        const std::vector<std::string>& texts) {
    std::vector<CircledLabel> labels;
    DL_PointData centre;
    double previousRadius = 0.0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const double radius = LabelTextWidth(texts[i], style, scale);
        centre = i == 0 ? firstBar + leader.along * (leader.tailLength + radius)
                        : centre + leader.along * (previousRadius + radius);
        labels.emplace_back(centre, style, scale, texts[i], true);
        previousRadius = radius;
    }
    return labels;
}

}  // namespace

// ---- LabelRow ----

LabelRow::LabelRow(const DL_PointData& firstBar, const std::string& spacing,
                   const DL_StyleData& style, unsigned scale,
                   const std::vector<std::string>& texts, double angle, double distance,
                   const DL_PointData& direction)
    : LabelRow(firstBar, ParseSpacingNotation(spacing), style, scale, texts, angle, distance,
               direction) {}

LabelRow::LabelRow(const DL_PointData& firstBar, const std::vector<double>& distances,
                   const DL_StyleData& style, unsigned scale,
                   const std::vector<std::string>& texts, double angle, double distance,
                   const DL_PointData& direction) {
    const MarkLeader leader = LeaderOf(direction, angle, distance);
    // The further arrows lie behind the first one, that is out along the leader.
    arrows_ = Arrowhead::MakeRow(TailedArrow(firstBar, leader, scale), distances);
    labels_ = StackedLabels(firstBar, leader, style, scale, texts);
}

void LabelRow::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lineLayer,
                    const DL_Attributes& textLayer) const {
    for (const Arrowhead& arrow : arrows_) arrow.Draw(dxf, dw, lineLayer);
    for (const CircledLabel& label : labels_) label.Draw(dxf, dw, lineLayer, textLayer);
}

// ---- ArrowRebarMark ----

ArrowRebarMark::ArrowRebarMark(const DL_PointData& bar, const DL_StyleData& style,
                               unsigned scale, const std::string& text, double angle,
                               double distance, const DL_PointData& direction) {
    const MarkLeader leader = LeaderOf(direction, angle, distance);
    arrow_ = TailedArrow(bar, leader, scale);
    const double radius = LabelTextWidth(text, style, scale);
    label_ = CircledLabel(bar + leader.along * (leader.tailLength + radius), style, scale, text,
                          true);
}

void ArrowRebarMark::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lineLayer,
                          const DL_Attributes& textLayer) const {
    arrow_.Draw(dxf, dw, lineLayer);
    label_.Draw(dxf, dw, lineLayer, textLayer);
}

// ---- FanRebarMark ----

namespace {

// Codes 5 and 6 put the label beyond the first bar of the row, codes 9 and 10 beyond the
// last; every unlisted code acts as 6.
bool LabelBeyondFirstBar(LeaderDirection code) {
    return code != kLeaderUpRight && code != kLeaderDownRight;
}

// Leaders turn clockwise from the row for codes 5 and 10, counter-clockwise for 6 and 9.
double LeaderTurn(LeaderDirection code, double angle) {
    return code == kLeaderUpLeft || code == kLeaderDownRight ? -angle : angle;
}

// c: the unit direction of the row, towards the label's end. Bars whose first and last points
// coincide (after the 3-decimal rounding of the system) have no row direction and are taken
// as a single bar, a row along +x.
DL_PointData RowDirection(const std::vector<DL_PointData>& bars, LeaderDirection code) {
    const DL_PointData span = bars.back() - bars.front();
    const double length = VectorLength(span);
    DL_PointData c = RoundTo(length, 3) == 0.0 ? DL_PointData(1.0, 0.0, 0.0)
                                               : DL_PointData(span.x / length, span.y / length, 0.0);
    if (LabelBeyondFirstBar(code)) c = Negate(c);
    return c;
}

}  // namespace

FanRebarMark::FanRebarMark(const std::vector<DL_PointData>& bars, const DL_StyleData& style,
                           unsigned scale, const std::string& text, double angle,
                           double distance, LeaderDirection code)
    : code_(code), bars_(bars) {
    if (bars.empty()) return;
    const DL_PointData c = RowDirection(bars, code);
    DL_PointData d = c;
    RotateVector(d, LeaderTurn(code, angle));
    const double reach = distance / std::cos(angle * kDegreesToRadians);
    const DL_PointData toLeaderEnd = d * reach;

    for (const DL_PointData& bar : bars) leaders_.emplace_back(bar, bar + toLeaderEnd);

    // Along the leader ends, then on by `distance` beyond the leader on the label's side.
    const DL_PointData& fromBar = LabelBeyondFirstBar(code) ? bars.back() : bars.front();
    const DL_PointData& toBar = LabelBeyondFirstBar(code) ? bars.front() : bars.back();
    commonLine_ = LineData(fromBar + toLeaderEnd, toBar + toLeaderEnd + c * distance);

    const double radius = LabelTextWidth(text, style, scale);
    label_ = CircledLabel(commonLine_.GetEndPoint() + c * radius, style, scale, text, true);
}

void FanRebarMark::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lineLayer,
                        const DL_Attributes& textLayer) const {
    if (bars_.empty()) return;
    commonLine_.Draw(dxf, dw, lineLayer);
    for (const LineData& leader : leaders_) leader.Draw(dxf, dw, lineLayer);
    label_.Draw(dxf, dw, lineLayer, textLayer);
}

}  // namespace bridge
