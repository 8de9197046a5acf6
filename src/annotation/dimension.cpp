/*
 * Turns measured points, lines, arcs and circles into DXF dimension entities, and joins
 * neighbouring linear dimensions into chains. The constructors work out where the dimension line
 * and its text lie, and MakeRecord packs that into the record common to the kinds, beside a
 * smaller record for the geometry of one kind; Draw then passes both to dxflib. Text heights and
 * gaps are multiplied by the drawing scale, while measured points and offsets are used as given.
 * Aligned and angular dimensions whose geometry has no solution can still be constructed: they
 * remember it, and Draw reports them on the error stream instead of writing them.
 */
#include "annotation/dimension.h"

#include <algorithm>
#include <cmath>

#include <dl_dxf.h>

#include "geometry/number_text.h"
#include "geometry/plane_geometry.h"
#include "platform/console_streams.h"

namespace bridge {
namespace {

// The DIMENSION fields every dimension of the system shares.
constexpr int kAttachmentMiddleCentre = 8;  // text attached at its middle centre
constexpr int kLineSpacingAtLeast = 1;      // line spacing "at least" (2 would be exact)

// The fields of a style that place a dimension's text.
struct TextMetrics {
    double height;       // h: the text style's last-used height
    double widthFactor;  // wf
    double gap;          // the style's text gap
    double factor;       // F: linear factor
    double scale;        // s, the drawing scale taken as unsigned
    unsigned unsignedScale;
};

// Takes the text style's last-used height, not the dimension style's own textHeight. The scale
// comes in two forms from one setting: a double for coordinate arithmetic, and the unsigned value
// for EstimateTextWidth and TextEntity.
TextMetrics MetricsOf(const DimStyleSettings& style) {
    return {style.textStyle.lastHeightUsed, style.textStyle.widthFactor, style.textGap,
            style.linearFactor, UnsignedToDouble(style.drawingScale),
            static_cast<unsigned>(style.drawingScale)};
}

// The definition point means something different for each kind: a point on the dimension line for
// linear and aligned, a point on the arc for angular, the far end of the diameter for diametric,
// the centre for radial. An empty text makes a DXF reader show its own measurement, which it
// multiplies by the linear factor.
DimensionData MakeRecord(const DL_PointData& definition, const DL_PointData& textPoint, int type,
                         const std::string& text, const DimStyleSettings& style) {
    DimensionData record;
    record.definitionPoint = definition;
    record.textPoint = textPoint;
    record.type = type;
    record.attachmentPoint = kAttachmentMiddleCentre;
    record.lineSpacingStyle = kLineSpacingAtLeast;
    record.lineSpacingFactor = style.textGap;
    record.text = text;
    record.style = style.name;
    record.angle = 0.0;
    record.linearFactor = style.linearFactor;
    record.dimScale = UnsignedToDouble(style.drawingScale);
    return record;
}

// The left unit normal of the direction from a to b in the plane; (0, 0, 0) when the points
// coincide in x and y.
DL_PointData LeftNormal(const DL_PointData& a, const DL_PointData& b) {
    const double length = Distance(a, b);
    // Without this return, coinciding points would give 0/0 and put NaN into the coordinates. For
    // a = (0, 0) and b = (10, 0) the result is (0, 1).
    if (length == 0.0) return DL_PointData();
    return DL_PointData((a.y - b.y) / length, (b.x - a.x) / length, 0.0);
}

// Equal measured lengths within a relative 1e-12: the same spacing composed two ways differs
// by a few ulps and must still merge, while 100 and 100.0000001 must not.
bool SameChainLength(double a, double b) {
    // The comparison includes equality so that two zero lengths match, the tolerance being zero
    // there. At 100 the tolerance is 1e-10, far below the 1e-7 that separates 100 from
    // 100.0000001.
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

// The label of a merged run, such as 3×100 for three spacings of 100 at factor 1. The count and
// the spacing are written out, without the <> marker, because the merged dimension itself measures
// the whole run of 300.
std::string RunText(int count, const LinearDimension& first, double factor) {
    return NumberToString(count) + "×" + NumberToString(first.AxisLength() * factor);
}

// The caller passes the direction of the chain's first dimension, so one axis is used to test the
// whole chain.
bool TooWide(const LinearDimension& dimension, bool horizontalChain) {
    return horizontalChain ? dimension.TextTooWideX() : dimension.TextTooWideY();
}

}  // namespace

// Gives default-constructed dimensions something to initialise their style member with. Its scale
// and sizes are zero, so text metrics taken from it are zero too.
DimStyleSettings PlaceholderDimStyle() {
    return DimStyleSettings(0.0, 0.0, 0.0, 0.0, 0.0, "",
                            DL_StyleData("", 0, 0.0, 0.0, 0.0, 0, 0.0, "", ""), 0.0, 0, 0.0);
}

// ---- LinearDimension ----

LinearDimension::LinearDimension() : style_(PlaceholderDimStyle()) {
    record_.definitionPoint = DL_PointData();
    record_.textPoint = DL_PointData();
    // These defaults differ from what MakeRecord sets, for example attachment 1 instead of 8, so a
    // default-constructed dimension never equals one built from points.
    record_.type = 32;
    record_.attachmentPoint = 1;
    record_.lineSpacingStyle = 2;
    record_.lineSpacingFactor = 2.0;
    record_.text = " ";
    record_.style = "dim";
    record_.angle = 0.0;
    record_.linearFactor = 1.0;
    record_.dimScale = 1.0;
}

LinearDimension::LinearDimension(const DL_PointData& first, const DL_PointData& second,
                                 double offset, const DimStyleSettings& style, int code,
                                 const std::string& textOverride)
    : length_(Distance(first, second)),
      offset_(offset),
      style_(style),
      code_(code),
      first_(first, 0.0),
      second_(second, 0.0) {
    const TextMetrics m = MetricsOf(style);
    // Distance from the dimension line to the middle of the text, since the text is attached at
    // its middle centre. With height 3, gap 1 and scale 100 it is (1.5 + 1) * 100 = 250, which
    // leaves the lower edge of the text 100 off the line.
    const double g = (0.5 * m.height + m.gap) * m.scale;
    const double mx = (first.x + second.x) / 2.0;
    const double my = (first.y + second.y) / 2.0;
    const double d = offset;

    DL_PointData definition;
    DL_PointData textPoint;
    double rotation = 0.0;
    switch (code) {
    case kDimensionAbove: {
        // The offset counts from the higher point, so a positive one clears both: points at y = 0
        // and 5 with offset 10 put the line at 15.
        const double line = std::max(first.y, second.y) + d;
        definition = DL_PointData(second.x, line, 0.0);
        textPoint = DL_PointData(mx, line + g, 0.0);
        break;
    }
    case kDimensionBelow: {
        // The offset counts downward from the lower point, but the text still goes above the line,
        // which places it on the side of the measured points.
        const double line = std::min(first.y, second.y) - d;
        definition = DL_PointData(second.x, line, 0.0);
        textPoint = DL_PointData(mx, line + g, 0.0);
        break;
    }
    case kDimensionLeft: {
        const double line = std::min(first.x, second.x) - d;
        definition = DL_PointData(line, second.y, 0.0);
        // Vertical dimensions put their text to the left of the line, as seen when reading upward
        // along the rotated line. The same holds for the right-hand case, where left is the side
        // facing the points.
        textPoint = DL_PointData(line - g, my, 0.0);
        rotation = kPi / 2.0;
        break;
    }
    default: {  // kDimensionRight and every other code
        const double line = std::max(first.x, second.x) + d;
        definition = DL_PointData(line, second.y, 0.0);
        textPoint = DL_PointData(line - g, my, 0.0);
        rotation = kPi / 2.0;
        break;
    }
    }
    // Only the extent along the dimension line counts: from (0, 0) to (3, 4) a horizontal
    // dimension measures 3, while length_ holds the slanted 5.
    axisLength_ = IsHorizontal() ? DistanceX(first, second) : DistanceY(first, second);
    // The expected label, kept for estimating the text width. The record receives the override
    // instead, so that the DXF reader fills in the measurement itself when there is none.
    valueText_ = NumberToString(axisLength_ * m.factor);

    linear_.firstPoint = first;
    linear_.secondPoint = second;
    linear_.angle = rotation;
    linear_.oblique = 0.0;
    record_ = MakeRecord(definition, textPoint, kDimLinear, textOverride, style);
}

// Any code other than above or below counts as vertical, in agreement with the default case of the
// constructor.
bool LinearDimension::IsHorizontal() const {
    return code_ == kDimensionAbove || code_ == kDimensionBelow;
}

std::string LinearDimension::DisplayedText() const {
    const std::string& override = record_.text;
    if (override.empty()) return valueText_;
    std::string shown = override;
    // In DXF, <> inside an override stands for the measured value. Only the first marker is
    // replaced: with a value of 150, "L=<>" becomes "L=150".
    const size_t marker = shown.find("<>");
    if (marker != std::string::npos) shown.replace(marker, 2, valueText_);
    return shown;
}

double LinearDimension::TextWidth() const {
    const TextMetrics m = MetricsOf(style_);
    // Measures the text as a reader will see it, with the marker filled in; the bare override
    // would give a wrong width for the fit tests.
    return EstimateTextWidth(DisplayedText(), m.height, m.widthFactor, m.unsignedScale);
}

double LinearDimension::SpanX() const { return DistanceX(first_, second_); }
double LinearDimension::SpanY() const { return DistanceY(first_, second_); }

void LinearDimension::MoveTextOutside(int side) {
    // Set before the early returns, so a call with an unknown side or code still marks the text as
    // moved although its position stays. BuildDimensionChain reads this mark when it places the
    // next text.
    textMoved_ = true;
    const bool horizontal = IsHorizontal();
    const bool vertical = code_ == kDimensionLeft || code_ == kDimensionRight;
    if (!horizontal && !vertical) return;
    const TextMetrics m = MetricsOf(style_);
    const double w = TextWidth();
    // Half the text plus half the span brings the near edge of the text level with the end of the
    // dimension. For a span from 0 to 100 and a text 140 wide, the middle moves by 120 from 50 to
    // -70, and the text covers -140 to 0.
    const double along = horizontal ? w / 2.0 + SpanX() / 2.0 : w / 2.0 + SpanY() / 2.0;
    DL_PointData move;
    switch (side) {
    case kTextBeforeStart:
        // Before the start means towards smaller x or y, whichever point was given first, so a
        // chain has to run in the direction of growing coordinates for this to be its outer end.
        move = horizontal ? DL_PointData(-along, 0.0) : DL_PointData(0.0, -along);
        break;
    case kTextAfterEnd:
        move = horizontal ? DL_PointData(along, 0.0) : DL_PointData(0.0, along);
        break;
    case kTextShifted:
        // One scaled text height further from the dimension line, in the direction the text
        // already lies: up for horizontal dimensions, left for vertical ones.
        move = horizontal ? DL_PointData(0.0, m.scale * m.height)
                          : DL_PointData(-m.scale * m.height, 0.0);
        break;
    default:
        return;
    }
    // The move is added to the present position, so repeated calls accumulate.
    record_.textPoint += move;
}

bool LinearDimension::operator==(const LinearDimension& other) const {
    // Compares what goes into the drawing: points and angles after rounding, the other record
    // fields exactly. The style counts through its name and the values copied from it, and a text
    // moved by MoveTextOutside makes two otherwise equal dimensions differ.
    const DimensionData& a = record_;
    const DimensionData& b = other.record_;
    return PointsEqualRounded(linear_.firstPoint, other.linear_.firstPoint) &&
           PointsEqualRounded(linear_.secondPoint, other.linear_.secondPoint) &&
           PointsEqualRounded(a.definitionPoint, b.definitionPoint) &&
           PointsEqualRounded(a.textPoint, b.textPoint) &&
           RoundTo(linear_.angle, 3) == RoundTo(other.linear_.angle, 3) &&
           RoundTo(linear_.oblique, 3) == RoundTo(other.linear_.oblique, 3) &&
           a.type == b.type && a.attachmentPoint == b.attachmentPoint &&
           a.lineSpacingStyle == b.lineSpacingStyle &&
           a.lineSpacingFactor == b.lineSpacingFactor && a.text == b.text &&
           a.style == b.style && a.angle == b.angle && a.linearFactor == b.linearFactor &&
           a.dimScale == b.dimScale;
}

void LinearDimension::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    // The writer is dereferenced below, so without one nothing is written.
    if (dw == nullptr) return;
    writeDimLinear(dxf, *dw, record_, linear_, layer);
}

// ---- NotedDimension ----

NotedDimension::NotedDimension(const DL_PointData& first, const DL_PointData& second,
                               double offset, const DimStyleSettings& style, int code,
                               const std::string& textOverride, const std::string& note)
    : dimension_(first, second, offset, style, code, textOverride) {
    const TextMetrics m = MetricsOf(style);
    DL_PointData toLine;
    // Unit step from the measured points towards the dimension line; multiplied by the offset it
    // leads from their middle to the base of the note. Two points at y = 0 with offset 20 above
    // give a base at y = 20.
    switch (code) {
    case kDimensionAbove: toLine = DL_PointData(0.0, 1.0); break;
    case kDimensionLeft: toLine = DL_PointData(-1.0, 0.0); break;
    case kDimensionBelow: toLine = DL_PointData(0.0, -1.0); break;
    default: toLine = DL_PointData(1.0, 0.0); break;
    }
    const DL_PointData base =
        DL_PointData((first.x + second.x) / 2.0, (first.y + second.y) / 2.0) + toLine * offset;
    // The text is inserted at its left end, so half the estimated width is taken off to centre the
    // note. With height 3.5 and scale 100, its baseline lies 350 / 0.7 = 500 under the base.
    const double noteWidth = EstimateTextWidth(note, m.height, m.widthFactor, m.unsignedScale);
    // Baseline 1/0.7 text heights under the dimension line.
    const DL_PointData insertion =
        base + DL_PointData(-noteWidth / 2.0, -(m.scale * m.height) / 0.7);
    note_ = TextEntity(insertion, note, m.unsignedScale, style.textStyle, 0.0);
}

void NotedDimension::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    dimension_.Draw(dxf, dw, layer);
    note_.Draw(dxf, dw, layer);
}

// ---- BuildDimensionChain ----

std::vector<LinearDimension> BuildDimensionChain(const std::vector<LinearDimension>& dimensions,
                                                 bool firstOutside, bool lastOutside) {
    // Walks the chain once and closes a run when the length changes. Lengths 100, 100, 100, 250
    // give two dimensions: one labelled 3×100 over the first three, then the 250 by itself. The
    // input must be in order and without gaps, because a closed run ends at the first point of the
    // next dimension.
    std::vector<LinearDimension> result;
    const size_t n = dimensions.size();
    if (n == 0) return result;
    const bool horizontal = dimensions[0].IsHorizontal();
    if (n == 1) {
        LinearDimension single = dimensions[0];
        // A single dimension has no neighbours to make room for, so its text is shifted off the
        // line and the two outside flags play no part.
        if (TooWide(single, horizontal)) single.MoveTextOutside(kTextShifted);
        result.push_back(single);
        return result;
    }

    const double factor = dimensions[0].Style().linearFactor;
    size_t runStart = 0;
    int count = 1;
    for (size_t i = 1; i < n; ++i) {
        const LinearDimension& run = dimensions[runStart];
        const LinearDimension& previous = dimensions[i - 1];
        const LinearDimension& current = dimensions[i];
        const bool last = i == n - 1;
        // Compared with the first dimension of the run rather than the previous one, so that tiny
        // differences cannot add up along a long run.
        if (SameChainLength(current.AxisLength(), run.AxisLength())) {
            ++count;
            // No later turn would close this run, so it is written here.
            if (last) {
                // The closing run gets no width test.
                result.emplace_back(run.FirstPoint(), current.SecondPoint(), previous.Offset(),
                                    previous.Style(), previous.Code(),
                                    RunText(count, run, factor));
            }
            continue;
        }

        // A run of one is rebuilt as well, with an empty override, so it shows its measurement and
        // loses any override or moved text of the input. Offset, style and code come from the last
        // dimension of the run.
        LinearDimension merged(run.FirstPoint(), current.FirstPoint(), previous.Offset(),
                               previous.Style(), previous.Code(),
                               count == 1 ? std::string() : RunText(count, run, factor));
        if (TooWide(merged, horizontal)) {
            // An empty result means this is the first dimension of the chain, the only one with
            // free space before it. Later ones are shifted only if the text before them stayed in
            // place, so of three narrow dimensions in a row the middle one keeps its position and
            // the shifted texts do not run into each other.
            if (result.empty()) {
                merged.MoveTextOutside(firstOutside ? kTextBeforeStart : kTextShifted);
            } else if (!result.back().TextMoved()) {
                merged.MoveTextOutside(kTextShifted);
            }
        }
        result.push_back(merged);
        runStart = i;
        count = 1;

        // A last dimension that differs from the run before it forms a run that no later turn
        // would write. It is copied rather than rebuilt and so keeps its own override;
        // result.back() exists because the closed run was pushed just above.
        if (last) {
            LinearDimension alone = current;
            if (TooWide(alone, horizontal) && !result.back().TextMoved()) {
                alone.MoveTextOutside(lastOutside ? kTextAfterEnd : kTextShifted);
            }
            result.push_back(alone);
        }
    }
    return result;
}

// ---- AlignedDimension ----

AlignedDimension::AlignedDimension(const DL_PointData& first, const DL_PointData& second,
                                   double offset, const DimStyleSettings& style,
                                   const std::string& textOverride, bool textOutside)
    : textOutside_(textOutside),
      length_(Distance(first, second)),
      offset_(offset),
      style_(style),
      first_(first, 0.0),
      second_(second, 0.0) {
    const TextMetrics m = MetricsOf(style);
    valueText_ = NumberToString(length_ * m.factor);
    aligned_.firstPoint = first;
    aligned_.secondPoint = second;
    // Coincident points have no direction; the dimension would divide by a zero length.
    valid_ = !(RoundTo(first.x, 3) == RoundTo(second.x, 3) &&
               RoundTo(first.y, 3) == RoundTo(second.y, 3));
    // The validity test rounds to three places, so points 0.0001 apart at the origin already count
    // as coincident. The record is still filled for them, but Draw does not write it.
    if (valid_) {
        normal_ = LeftNormal(first, second);
        direction_ = DL_PointData((second.x - first.x) / length_, (second.y - first.y) / length_,
                                  0.0);
    }
    // The sign of the offset tells on which side of the measured line the dimension line lies,
    // positive being left of the direction from first to second. It keeps "outside" pointing away
    // from the measured line on both sides.
    const double sigma = offset < 0.0 ? -1.0 : 1.0;
    // With gap 1, height 3 and scale 100 this is 255. At offset 500 the text middle then lies 755
    // from the measured line when outside and 245 when inside; at offset -500 it lies at -755 and
    // -245.
    const double k = (1.05 * m.gap + 0.5 * m.height) * sigma * m.scale;
    const DL_PointData middle = (first + second) * 0.5;
    const DL_PointData definition = second + normal_ * offset;
    const DL_PointData textPoint = middle + normal_ * (textOutside ? offset + k : offset - k);
    record_ = MakeRecord(definition, textPoint, kDimAligned, textOverride, style);
}

void AlignedDimension::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    if (!valid_) {
        platform::Err() << "Aligned dimension between coincident points not written\n";
        return;
    }
    writeDimAligned(dxf, *dw, record_, aligned_, layer);
}

// ---- AngularDimension ----

AngularDimension::AngularDimension(const LineData& first, const LineData& second, double radius,
                                   const DimStyleSettings& style,
                                   const std::string& textOverride) {
    const TextMetrics m = MetricsOf(style);
    angular_.firstStart = first.GetStartPoint();
    angular_.firstEnd = first.GetEndPoint();
    angular_.secondStart = second.GetStartPoint();
    angular_.secondEnd = second.GetEndPoint();

    DL_PointData crossing;
    // The lines are extended without limit, so they need not touch. Parallel ones have no crossing
    // to centre the arc on; both points then keep their default values, and parallel_ stops Draw
    // from writing them.
    parallel_ = !IntersectLines(first, second, crossing, kInfiniteLines);
    DL_PointData arcPoint;
    DL_PointData textPoint;
    if (!parallel_) {
        DL_PointData firstDirection = first.GetDirection();
        DL_PointData secondDirection = second.GetDirection();
        // Dropping z keeps the bisector in the drawing plane.
        firstDirection.z = 0.0;
        secondDirection.z = 0.0;
        // The angle runs from the first line's direction to the second's, so reversing a line
        // selects a different sector. DirectedAngle works in radians and RotateVector in degrees:
        // for directions along x and then y, half of the sweep turns the bisector to 45 degrees.
        const double sweep = DirectedAngle(firstDirection, secondDirection);
        DL_PointData bisector = firstDirection;
        RotateVector(bisector, sweep / 2.0 * 180.0 / kPi);
        arcPoint = crossing + bisector * radius;
        // The text lies on the bisector outside the arc: at radius 500 with height 3, gap 1 and
        // scale 100, its middle is 750 from the crossing.
        textPoint = crossing + bisector * (radius + (0.5 * m.height + m.gap) * m.scale);
    }
    record_ = MakeRecord(arcPoint, textPoint, kDimAngular, textOverride, style);
}

void AngularDimension::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    if (parallel_) {
        platform::Err() << "Angular dimension between parallel lines not written\n";
        return;
    }
    writeDimAngular(dxf, *dw, record_, angular_, layer);
}

// ---- AngularDimension3P ----

AngularDimension3P::AngularDimension3P(const DL_PointData& first, const DL_PointData& second,
                                       const DL_PointData& vertex, double radius,
                                       const DimStyleSettings& style,
                                       const std::string& textOverride) {
    const TextMetrics m = MetricsOf(style);
    angular_.firstPoint = first;
    angular_.secondPoint = second;
    angular_.thirdPoint = vertex;

    // Both directions start at the given vertex, so no crossing has to be found and there is no
    // parallel case. The sector depends on the order of the two points, as the sweep goes from the
    // first to the second.
    DL_PointData firstDirection = LineData(vertex, first).GetDirection();
    DL_PointData secondDirection = LineData(vertex, second).GetDirection();
    firstDirection.z = 0.0;
    secondDirection.z = 0.0;
    const double sweep = DirectedAngle(firstDirection, secondDirection);
    DL_PointData bisector = firstDirection;
    RotateVector(bisector, sweep / 2.0 * 180.0 / kPi);
    const DL_PointData arcPoint = vertex + bisector * radius;
    const DL_PointData textPoint =
        vertex + bisector * (radius + (0.5 * m.height + m.gap) * m.scale);
    record_ = MakeRecord(arcPoint, textPoint, kDimAngular3P, textOverride, style);
}

void AngularDimension3P::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    writeDimAngular3P(dxf, *dw, record_, angular_, layer);
}

// ---- DiametricDimension ----

DiametricDimension::DiametricDimension(const CircleData& circle, double angle,
                                       const DimStyleSettings& style) {
    const TextMetrics m = MetricsOf(style);
    const DL_PointData centre = circle.GetCentre();
    // The angle is in degrees. The two ends of the diameter go to different records: this one to
    // the diametric data, the opposite one to the common record as its definition point.
    const DL_PointData a = PolarPoint(centre, angle, circle.GetRadius());
    const DL_PointData b = PolarPoint(centre, angle + 180.0, circle.GetRadius());
    // With height 3, gap 1 and scale 100 the text middle lies 300 from the centre. At angle 0 it
    // is above the diameter, at 180 below, because the normal follows the direction from b to a. A
    // zero radius has no normal and leaves the text at the centre.
    const double k = 0.5 * m.height + 1.5 * m.gap;
    // Beside the centre, off the diameter line.
    const DL_PointData textPoint = centre + LeftNormal(b, a) * (k * m.scale);
    diametric_.definitionPoint = a;
    diametric_.leader = 0.0;
    record_ = MakeRecord(b, textPoint, kDimDiametric, "", style);
}

void DiametricDimension::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    writeDimDiametric(dxf, *dw, record_, diametric_, layer);
}

// ---- RadialDimension ----

RadialDimension::RadialDimension(const ArcData& arc, const DimStyleSettings& style,
                                 const std::string& text, bool textPlaced)
    : text_(text), style_(style), textPlaced_(textPlaced) {
    radial_.leader = 1.0;
    // Fill reads text_, style_ and textPlaced_, so they have to be set before this call.
    Compute(arc);
}

RadialDimension::RadialDimension(const CircleData& circle, double angle,
                                 const DimStyleSettings& style, const std::string& text,
                                 bool textPlaced)
    : text_(text), style_(style), textPlaced_(textPlaced) {
    radial_.leader = 1.0;
    ComputeAt(circle, angle);
}

void RadialDimension::Compute(const ArcData& arc) {
    // The mid angle of an arc through 0° is taken on the arc itself.
    Fill(arc.centre, arc.radius, arc.GetMidPoint(), arc.GetMidAngle());
}

// The angle arrives in degrees, as PolarPoint takes it, and is converted because Fill passes it to
// std::cos.
void RadialDimension::ComputeAt(const CircleData& circle, double angle) {
    const DL_PointData centre = circle.GetCentre();
    Fill(centre, circle.GetRadius(), PolarPoint(centre, angle, circle.GetRadius()),
         angle * kPi / 180.0);
}

void RadialDimension::Fill(const DL_PointData& centre, double radius,
                           const DL_PointData& onCurve, double angle) {
    // Without a given text the label is the radius with a leading R, such as R250.
    valueText_ = text_.empty() ? "R" + NumberToString(radius) : text_;
    radial_.definitionPoint = onCurve;
    radial_.leader = 0.0;
    // When textPlaced_ is false no text position is worked out: the record gets a default point
    // and the type kDimRadialPlaced, whereas a position computed below goes with kDimRadial.
    if (!textPlaced_) {
        record_ = MakeRecord(centre, DL_PointData(), kDimRadialPlaced, "", style_);
        return;
    }
    const TextMetrics m = MetricsOf(style_);
    // The left normal of the radius points upward while the cosine is positive and downward when
    // it is negative, so the sign turns it back. At 180 degrees the normal is (0, -1) and the sign
    // -1, which puts the text above the radius, as at 0 degrees.
    const double sigma = std::cos(angle) < 0.0 ? -1.0 : 1.0;
    const double k = 0.5 * m.height + 1.5 * m.gap;
    // The middle of the radius, moved to its upper side.
    const DL_PointData textPoint =
        (centre + onCurve) * 0.5 + LeftNormal(centre, onCurve) * (sigma * k * m.scale);
    record_ = MakeRecord(centre, textPoint, kDimRadial, "", style_);
}

void RadialDimension::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    writeDimRadial(dxf, *dw, record_, radial_, layer);
}

}  // namespace bridge
