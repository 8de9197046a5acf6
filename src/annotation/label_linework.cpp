// Texts along linework: length labels, segment and value labels, the labels of a polyline,
// break lines and the text beside a break line.
#include "annotation/label.h"

#include "drawing/writers.h"
#include "geometry/number_text.h"
#include "geometry/plane_geometry.h"

namespace bridge {

namespace {

constexpr double kRadiansToDegrees = 180.0 / kPi;
constexpr double kHalfPi = kPi / 2.0;
// Parallel given texts: on the right the baseline lies 10/7 of the text height off the line,
// leaving a clear gap of 3/7 above the text's top; on the left 2/7 below the baseline.
constexpr double kRightBaselineOffset = 1.4285714285714286;  // 10/7
constexpr double kLeftBaselineOffset = 0.28571428571428575;  // 2/7
constexpr double kLeaderStep = 0.1;   // of the text height: past the point, and leader overrun
constexpr double kMeasuredOffset = 0.5;  // paper units between a measured text and its line
constexpr double kBreakTextOffset = 0.7;  // paper units between a text and a break's chord
constexpr double kPolylineLabelFactor = 0.1;  // millimetres to centimetres

// D and N of a line in the x-y plane: its unit direction and left normal (zero for a line
// of no plane length).
struct Frame {
    DL_PointData along;
    DL_PointData left;
};

Frame FrameOf(const LineData& line) {
    const DL_PointData d = line.GetDirection();
    return Frame{DL_PointData(d.x, d.y, 0.0), DL_PointData(-d.y, d.x, 0.0)};
}

double Degrees(double radians) { return radians * kRadiansToDegrees; }

double TextWidthAtScale(const std::string& text, const DL_StyleData& style, unsigned scale) {
    return EstimateTextWidth(text, style.lastHeightUsed, style.widthFactor, scale);
}

}  // namespace

// ---- LineLengthLabel ----

LineLengthLabel::LineLengthLabel(const std::string& text, const DL_PointData& start,
                                 const DL_PointData& end, unsigned scale,
                                 const DL_StyleData& style, double position, bool rightSide,
                                 bool drawText, bool drawLeader, bool drawLine,
                                 bool perpendicular)
    : line_(start, end),
      rightSide_(rightSide),
      drawText_(drawText),
      drawLeader_(drawLeader),
      drawLine_(drawLine),
      perpendicular_(perpendicular) {
    const Frame f = FrameOf(line_);
    const DL_PointData p = Interpolate(start, end, position);
    const double hs = style.lastHeightUsed * static_cast<double>(scale);
    const double w = TextWidthAtScale(text, style, scale);
    const double step = kLeaderStep * hs;
    const double side = rightSide ? -1.0 : 1.0;  // the label's side as a multiple of N
    const DL_PointData leaderEnd = p + f.left * (side * (step + w));

    DL_PointData at;
    double angle = VectorAngle(Negate(f.left));
    if (!perpendicular) {
        const double off = rightSide ? kRightBaselineOffset : kLeftBaselineOffset;
        at = p + f.left * (side * off * hs) + f.along * (step - 0.5 * w);
        angle += kHalfPi;
    } else {
        // Reading along −N: on the right the text starts next to the line, on the left it
        // ends there.
        const double across = rightSide ? step : step + w;
        at = p + f.left * (side * across) + f.along * step;
    }
    leader_ = LineData(p, leaderEnd);
    text_ = TextEntity(at, text, scale, style, Degrees(angle));
}

LineLengthLabel::LineLengthLabel(const LineData& line, unsigned scale, const DL_StyleData& style,
                                 double position, bool drawText, bool drawLine, double factor)
    : line_(line), drawText_(drawText), drawLine_(drawLine) {
    const Frame f = FrameOf(line);
    const std::string text = FormatOneDecimal(line.GetLength() * factor);
    const double w = TextWidthAtScale(text, style, scale);
    const DL_PointData at = line.GetPointAt(position) -
                            f.left * (kMeasuredOffset * static_cast<double>(scale)) +
                            f.along * (0.5 * w);
    text_ = TextEntity(at, text, scale, style, Degrees(VectorAngle(Negate(f.along))));
}

void LineLengthLabel::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
                           const DL_Attributes& lineLayer, const DL_Attributes& leaderLayer) const {
    if (drawText_) text_.Draw(dxf, dw, textLayer);
    if (drawLine_) line_.Draw(dxf, dw, lineLayer);
    if (drawLeader_) leader_.Draw(dxf, dw, leaderLayer);
}

// ---- SegmentLengthLabel ----

SegmentLengthLabel::SegmentLengthLabel(const ArcSegment& segment, unsigned scale,
                                       const DL_StyleData& style, bool drawText,
                                       bool drawSegment, double factor)
    : segment_(segment), drawText_(drawText), drawSegment_(drawSegment) {
    const DL_PointData chord = segment.GetDirection();
    const DL_PointData along(chord.x, chord.y, 0.0);
    const DL_PointData outwards = segment.GetBulgeDirection();
    const DL_VertexData middle = segment.GetArcMidPoint();
    const std::string text = FormatOneDecimal(segment.GetArcLength() * factor);
    const double w = TextWidthAtScale(text, style, scale);
    const DL_PointData base =
        DL_PointData(middle.x, middle.y, middle.z) + outwards * (0.5 * static_cast<double>(scale));
    // A text stands on its baseline and extends to the left of its reading direction. Reading
    // against D keeps it outside an arc bulging to the right (positive bulge); an arc bulging
    // to the left (negative bulge) needs the text read along D, or it would cross the arc.
    const bool bulgesLeft = segment.GetSegment().start.bulge < 0.0;
    const DL_PointData reading = bulgesLeft ? along : Negate(along);
    text_ = TextEntity(base - reading * (0.5 * w), text, scale, style,
                       Degrees(VectorAngle(reading)));
}

void SegmentLengthLabel::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
                              const DL_Attributes& segmentLayer) const {
    if (drawText_) text_.Draw(dxf, dw, textLayer);
    if (drawSegment_) segment_.Draw(dxf, dw, segmentLayer);
}

// ---- ValueLabel ----

ValueLabel::ValueLabel(const DL_PointData& start, const DL_PointData& end, unsigned scale,
                       const DL_StyleData& style, double factor)
    : line_(start, end) {
    const Frame f = FrameOf(line_);
    const std::string text = FormatOneDecimal(line_.GetLength() * factor);
    const double w = TextWidthAtScale(text, style, scale);
    const DL_PointData at = (start + end) * 0.5 +
                            f.left * (kMeasuredOffset * static_cast<double>(scale)) -
                            f.along * (0.5 * w);
    text_ = TextEntity(at, text, scale, style, Degrees(VectorAngle(f.along)));
}

void ValueLabel::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
                      const DL_Attributes& lineLayer) const {
    text_.Draw(dxf, dw, textLayer);
    line_.Draw(dxf, dw, lineLayer);
}

// ---- PolylineLengthLabels ----

PolylineLengthLabels::PolylineLengthLabels(const PolyLine& polyline, unsigned scale,
                                           const DL_StyleData& style, bool drawLabels,
                                           bool drawPolyline)
    : polyline_(polyline), drawLabels_(drawLabels), drawPolyline_(drawPolyline) {
    for (const LineData& segment : polyline.GetStraightSegments()) {
        LineLengthLabel label(segment, scale, style, 0.5, true, true, kPolylineLabelFactor);
        label.MakeUpright();
        labels_.push_back(label.Text());
    }
    for (const ArcSegment& segment : polyline.GetArcSegments()) {
        SegmentLengthLabel label(segment, scale, style, true, false, kPolylineLabelFactor);
        label.MakeUpright();
        labels_.push_back(label.Text());
    }
}

void PolylineLengthLabels::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
                                const DL_Attributes& polylineLayer) const {
    if (drawPolyline_) polyline_.Draw(dxf, dw, polylineLayer);
    if (!drawLabels_) return;
    for (const TextEntity& label : labels_) label.Draw(dxf, dw, textLayer);
}

// ---- BreakLine ----

BreakLine::BreakLine(const LineData& line, double position, double gap, double height) {
    const DL_PointData q = line.GetPointAt(position);
    const double half = gap / 2.0;
    const DL_PointData start = line.GetStartPoint();
    const DL_PointData end = line.GetEndPoint();
    if (!(Distance(start, q) > half && Distance(end, q) > half)) {
        pieces_.push_back(line);  // the break does not fit: the line stays whole
        return;
    }
    const DL_PointData a = q - line.GetDirection() * half;
    const DL_PointData b = q + line.GetDirection() * half;
    const DL_PointData rise(0.0, height, 0.0);  // along the drawing's y axis
    zigZag_ = {DL_VertexData(a, 0.0), DL_VertexData(a + rise, 0.0), DL_VertexData(b - rise, 0.0),
               DL_VertexData(b, 0.0)};
    pieces_ = {LineData(start, a), LineData(b, end)};
}

LineData BreakLine::Chord() const {
    return LineData(pieces_.front().GetStartPoint(), pieces_.back().GetEndPoint());
}

void BreakLine::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lineLayer,
                     const DL_Attributes& polylineLayer) const {
    for (const LineData& piece : pieces_) piece.Draw(dxf, dw, lineLayer);
    // Nothing without a zig-zag: a polyline without vertices is not a valid entity.
    if (dw != nullptr) WritePolyline(dxf, *dw, zigZag_, kOpenPolyline, polylineLayer);
}

// ---- LineworkLabel ----

LineworkLabel::LineworkLabel(const BreakLine& breakLine, const std::string& text,
                             unsigned scale, const DL_StyleData& style, double position,
                             bool rightSide, bool drawText, bool drawBreakLine)
    : breakLine_(breakLine),
      drawText_(drawText),
      drawBreakLine_(drawBreakLine),
      rightSide_(rightSide) {
    const LineData chord = breakLine.Chord();
    const Frame f = FrameOf(chord);
    const double sigma = rightSide ? 1.0 : -1.0;
    const double w = TextWidthAtScale(text, style, scale);
    const DL_PointData at = chord.GetPointAt(position) -
                            f.left * (sigma * kBreakTextOffset * static_cast<double>(scale)) +
                            f.along * (sigma * 0.5 * w);
    text_ = TextEntity(at, text, scale, style, Degrees(VectorAngle(f.along * -sigma)));
}

void LineworkLabel::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lineLayer,
                         const DL_Attributes& polylineLayer,
                         const DL_Attributes& textLayer) const {
    if (drawText_) text_.Draw(dxf, dw, textLayer);
    if (drawBreakLine_) breakLine_.Draw(dxf, dw, lineLayer, polylineLayer);
}

}  // namespace bridge
