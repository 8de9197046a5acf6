// Curve dimensions, their chain, and the member comparisons behind their equality.
#include <cmath>

#include "annotation/dimension.h"
#include "geometry/number_text.h"
#include "geometry/plane_geometry.h"
#include "platform/console_streams.h"

namespace bridge {
namespace {

constexpr double kDegreesPerRadian = 180.0 / kPi;
// The arrowheads' tails reach the middle of their back edges.
constexpr double kEndMarkTailFactor = 1.5;
// Clear space an end line leaves before the curve it points at.
constexpr double kEndLineGap = 2.0;

struct LabelMetrics {
    double height;
    double widthFactor;
    unsigned scale;
};

LabelMetrics MetricsOf(const DimStyleSettings& style) {
    return {style.textStyle.lastHeightUsed, style.textStyle.widthFactor,
            static_cast<unsigned>(style.drawingScale)};
}

std::string FormatLength(double length, int precision) {
    switch (precision) {
    case kLengthOneDecimal: return FormatOneDecimal(length);
    case kLengthTwoDecimals: return FormatTwoDecimals(length);
    case kLengthThreeDecimals: return FormatThreeDecimals(length);
    default: return NumberToString(length);
    }
}

// The normal PointAndNormalAt gives points to the centre on an arc; along a clockwise arc
// (negative bulge of the segment the point lies on, which the point carries) that is the
// right-hand side, so it is turned round to the left normal of the line's direction.
DL_PointData LeftNormalAt(const PolyLine& line, double s, DL_VertexData& point) {
    DL_PointData normal;
    point = line.PointAndNormalAt(s, normal);
    if (point.bulge < 0.0) normal = Negate(normal);
    return normal;
}

// The inner part of an end line: as asked, but stopping kEndLineGap short of the curve.
double InnerPart(double asked, double gapToCurve) {
    const double room = gapToCurve - kEndLineGap;
    return asked > room ? std::max(0.0, room) : asked;
}

double AngleDegrees(const DL_PointData& v) { return VectorAngle(v) * kDegreesPerRadian; }

bool SameStyle(const DimStyleSettings& a, const DimStyleSettings& b) {
    const DL_StyleData& s = a.textStyle;
    const DL_StyleData& t = b.textStyle;
    return a.arrowSize == b.arrowSize && a.extensionBeyond == b.extensionBeyond &&
           a.originOffset == b.originOffset && a.textGap == b.textGap &&
           a.textHeight == b.textHeight && a.name == b.name && s.name == t.name &&
           s.flags == t.flags && s.fixedTextHeight == t.fixedTextHeight &&
           s.widthFactor == t.widthFactor && s.obliqueAngle == t.obliqueAngle &&
           s.textGenerationFlags == t.textGenerationFlags &&
           s.lastHeightUsed == t.lastHeightUsed && s.primaryFontFile == t.primaryFontFile &&
           s.bigFontFile == t.bigFontFile && s.bold == t.bold && s.italic == t.italic &&
           a.linearFactor == b.linearFactor && a.drawingScale == b.drawingScale &&
           a.fixedExtensionLength == b.fixedExtensionLength;
}

template <typename T, typename Equal>
bool ListsEqual(const std::vector<T>& a, const std::vector<T>& b, Equal equal) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!equal(a[i], b[i])) return false;
    }
    return true;
}

bool SameVertex(const DL_VertexData& a, const DL_VertexData& b) { return VerticesEqual(a, b); }

bool SameArc(const ArcData& a, const ArcData& b) {
    return a.startAngle == b.startAngle && a.endAngle == b.endAngle &&
           PointsEqualRounded(a.centre, b.centre) && a.radius == b.radius;
}

bool SameArcSegment(const ArcSegment& a, const ArcSegment& b) {
    const BulgeSegment sa = a.GetSegment();
    const BulgeSegment sb = b.GetSegment();
    return VerticesEqual(sa.start, sb.start) && VerticesEqual(sa.end, sb.end) &&
           SameArc(a.GetArc(), b.GetArc());
}

bool SameLoop(const DL_HatchLoopData& a, const DL_HatchLoopData& b) {
    return a.numEdges == b.numEdges;
}

bool SameLine(const LineData& a, const LineData& b) { return MembersEqual(a, b); }
bool SameEdge(const HatchEdgeData& a, const HatchEdgeData& b) { return MembersEqual(a, b); }

std::string RunText(int count, const CurveDimension& first) {
    return NumberToString(count) + "×" + NumberToString(first.Length());
}

bool SameRoundedLength(const CurveDimension& a, const CurveDimension& b) {
    return RoundTo(a.Length(), 3) == RoundTo(b.Length(), 3);
}

bool TooWide(const CurveDimension& dimension) {
    return dimension.LabelWidth() > dimension.Length();
}

// A dimension over another stretch of the same curve, built like `like`, with its label on
// the normal side.
CurveDimension Restretched(const CurveDimension& like, const DL_VertexData& start,
                           const DL_VertexData& end, const std::string& label) {
    return CurveDimension(like.Curve(), start, end, like.Offset(), like.Style(),
                          like.InnerExtension(), like.OuterExtension(), like.TextOffset(), false,
                          kLengthStreamFormat, label);
}

}  // namespace

// ---- CurveDimension ----

CurveDimension::CurveDimension() : style_(PlaceholderDimStyle()) {}

CurveDimension::CurveDimension(const PolyLine& curve, const DL_VertexData& startVertex,
                               const DL_VertexData& endVertex, double offset,
                               const DimStyleSettings& style, double innerExtension,
                               double outerExtension, double textOffset, bool otherSide,
                               int precision, const std::string& label)
    : startVertex_(startVertex),
      endVertex_(endVertex),
      offset_(offset),
      curve_(curve),
      style_(style),
      innerExtension_(innerExtension),
      outerExtension_(outerExtension),
      textOffset_(textOffset) {
    const std::vector<DL_VertexData> stretch = curve.VerticesBetween(startVertex, endVertex);
    // No stretch (a bound off the curve), or one vertex (both bounds at one point): no segment
    // to find the middle and the ends on, which would put label, end lines and marks at the
    // origin. The same holds for a dimension line offset to a single point, below.
    valid_ = stretch.size() >= 2;
    const PolyLine measured(stretch, kOpenPolyline);
    length_ = measured.GetLength();
    labelText_ = label.empty() ? FormatLength(length_, precision) : label;
    if (!valid_) return;

    dimensionLine_ = measured;
    dimensionLine_.Offset(offset);
    // An offset that shrinks the stretch to a point (an arc offset onto its centre) leaves
    // nothing to draw along.
    if (dimensionLine_.GetVertices().size() < 2) {
        valid_ = false;
        dimensionLine_ = PolyLine();
        return;
    }
    const double lineLength = dimensionLine_.GetLength();
    const LabelMetrics m = MetricsOf(style);
    const double s = UnsignedToDouble(style.drawingScale);

    // The label: centred on the normal through the middle, textOffset off the line.
    DL_VertexData middle;
    midNormal_ = LeftNormalAt(dimensionLine_, lineLength / 2.0, middle);
    midTangent_ = midNormal_;
    RotateVector(midTangent_, -90.0);
    const double w = LabelWidth();
    const DL_PointData& n = midNormal_;
    const DL_PointData& t = midTangent_;
    const DL_PointData insertion = otherSide
                                       ? middle - n * textOffset + t * (w / 2.0)
                                       : middle + n * textOffset - t * (w / 2.0);
    // Reads along t, or along −t on the other side.
    const double angle = RoundTo(VectorAngle(n) + (otherSide ? kPi / 2.0 : -kPi / 2.0), 3);
    label_ = TextEntity(insertion, labelText_, m.scale, style.textStyle,
                        angle * kDegreesPerRadian);

    // The end lines: from beyond the dimension line back towards the curve.
    DL_VertexData s0;
    DL_VertexData s1;
    const DL_PointData ns = LeftNormalAt(dimensionLine_, 0.0, s0);
    const DL_PointData ne = LeftNormalAt(dimensionLine_, lineLength, s1);
    const double e0 = InnerPart(innerExtension, Distance(startVertex, s0));
    const double e1 = InnerPart(innerExtension, Distance(endVertex, s1));
    const double sigma = offset < 0.0 ? -1.0 : 1.0;
    const DL_PointData start0 = s0;
    const DL_PointData start1 = s1;
    firstEndLine_ = LineData(start0 + ns * (sigma * outerExtension), start0 - ns * (sigma * e0));
    secondEndLine_ = LineData(start1 + ne * (sigma * outerExtension), start1 - ne * (sigma * e1));

    // The end marks point backward at the start and forward at the end.
    firstEndMark_.Set(start0, AngleDegrees(ns) + 90.0, s, kEndMarkTailFactor);
    secondEndMark_.Set(start1, AngleDegrees(ne) - 90.0, s, kEndMarkTailFactor);
}

double CurveDimension::LabelWidth() const {
    const LabelMetrics m = MetricsOf(style_);
    return EstimateTextWidth(labelText_, m.height, m.widthFactor, m.scale);
}

void CurveDimension::PlaceText(int mode) {
    const double w = LabelWidth();
    switch (mode) {
    case kTextBeforeStart: label_.Translate(midTangent_ * (-(length_ + w) / 2.0)); break;
    case kTextAfterEnd: label_.Translate(midTangent_ * ((length_ + w) / 2.0)); break;
    case kTextShifted: {
        const LabelMetrics m = MetricsOf(style_);
        label_.Translate(midNormal_ * (static_cast<double>(m.scale) * m.height));
        break;
    }
    default: break;
    }
}

bool CurveDimension::operator==(const CurveDimension& o) const {
    return valid_ == o.valid_ && MembersEqual(label_, o.label_) &&
           MembersEqual(dimensionLine_, o.dimensionLine_) &&
           MembersEqual(firstEndLine_, o.firstEndLine_) &&
           MembersEqual(secondEndLine_, o.secondEndLine_) &&
           MembersEqual(firstEndMark_, o.firstEndMark_) &&
           MembersEqual(secondEndMark_, o.secondEndMark_) &&
           VerticesEqual(startVertex_, o.startVertex_) &&
           VerticesEqual(endVertex_, o.endVertex_) && length_ == o.length_ &&
           offset_ == o.offset_ && MembersEqual(curve_, o.curve_) &&
           SameStyle(style_, o.style_) && innerExtension_ == o.innerExtension_ &&
           outerExtension_ == o.outerExtension_ && textOffset_ == o.textOffset_ &&
           labelText_ == o.labelText_ && PointsEqualRounded(midNormal_, o.midNormal_) &&
           PointsEqualRounded(midTangent_, o.midTangent_);
}

void CurveDimension::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    if (!valid_) {
        platform::Err() << "Curve dimension without a stretch of its curve to measure not written\n";
        return;
    }
    label_.Draw(dxf, dw, layer);
    dimensionLine_.Draw(dxf, dw, layer);
    firstEndLine_.Draw(dxf, dw, layer);
    secondEndLine_.Draw(dxf, dw, layer);
    // A line shorter than its two arrowheads has no room for them.
    const double arrows = 1.5 * firstEndMark_.Size() + 1.5 * secondEndMark_.Size();
    if (dimensionLine_.GetLength() > arrows) {
        firstEndMark_.Draw(dxf, dw, layer);
        secondEndMark_.Draw(dxf, dw, layer);
    }
}

// ---- MergeEqualCurveDimensions ----

std::vector<CurveDimension> MergeEqualCurveDimensions(
    const std::vector<CurveDimension>& dimensions, bool firstOutside, bool lastOutside) {
    std::vector<CurveDimension> result;
    const size_t n = dimensions.size();
    if (n == 0) return result;
    if (n == 1) {
        CurveDimension single = dimensions[0];
        if (TooWide(single)) single.PlaceText(kTextShifted);
        result.push_back(single);
        return result;
    }

    size_t runStart = 0;
    int count = 1;
    for (size_t i = 1; i < n; ++i) {
        const CurveDimension& run = dimensions[runStart];
        const CurveDimension& previous = dimensions[i - 1];
        const CurveDimension& current = dimensions[i];
        const bool last = i == n - 1;
        if (SameRoundedLength(current, run)) {
            ++count;
            // The closing run gets no width test.
            if (last) {
                result.push_back(Restretched(previous, run.StartVertex(), current.EndVertex(),
                                             RunText(count, run)));
            }
            continue;
        }

        // A lone dimension is rebuilt unlabelled: it shows its own length.
        CurveDimension merged =
            Restretched(previous, run.StartVertex(), current.StartVertex(),
                        count == 1 ? std::string() : RunText(count, run));
        if (TooWide(merged)) {
            // The result still being empty means this run began with the first dimension.
            merged.PlaceText(result.empty() && firstOutside ? kTextBeforeStart : kTextShifted);
        }
        result.push_back(merged);
        runStart = i;
        count = 1;

        if (last) {
            CurveDimension alone = current;
            if (TooWide(alone)) alone.PlaceText(lastOutside ? kTextAfterEnd : kTextShifted);
            result.push_back(alone);
        }
    }
    return result;
}

// ---- the member comparisons ----

bool MembersEqual(const TextEntity& a, const TextEntity& b) {
    return PointsEqualRounded(a.InsertionPoint(), b.InsertionPoint()) &&
           PointsEqualRounded(a.AlignmentPoint(), b.AlignmentPoint()) && a.Text() == b.Text() &&
           a.Style() == b.Style() && a.Height() == b.Height() && a.Angle() == b.Angle();
}

bool MembersEqual(const Arrowhead& a, const Arrowhead& b) {
    return MembersEqual(a.TailLine(), b.TailLine()) &&
           ListsEqual(a.Outline(), b.Outline(), SameVertex) && MembersEqual(a.Fill(), b.Fill());
}

bool MembersEqual(const Hatch& a, const Hatch& b) {
    const DL_HatchData& h = a.Data();
    const DL_HatchData& k = b.Data();
    return h.numLoops == k.numLoops && h.solid == k.solid && h.scale == k.scale &&
           h.angle == k.angle && h.pattern == k.pattern && h.originX == k.originX &&
           h.originY == k.originY && SameLoop(a.FirstLoop(), b.FirstLoop()) &&
           ListsEqual(a.FurtherLoops(), b.FurtherLoops(), SameLoop) &&
           MembersEqual(a.FirstEdge(), b.FirstEdge()) &&
           ListsEqual(a.FurtherEdges(), b.FurtherEdges(), SameEdge);
}

bool MembersEqual(const HatchEdgeData& a, const HatchEdgeData& b) {
    return a.defined == b.defined && a.type == b.type && a.x1 == b.x1 && a.y1 == b.y1 &&
           a.x2 == b.x2 && a.y2 == b.y2 && a.cx == b.cx && a.cy == b.cy &&
           a.radius == b.radius && a.angle1 == b.angle1 && a.angle2 == b.angle2 &&
           a.ccw == b.ccw && a.mx == b.mx && a.my == b.my && a.ratio == b.ratio &&
           a.degree == b.degree && a.rational == b.rational && a.periodic == b.periodic &&
           a.nKnots == b.nKnots && a.nControl == b.nControl && a.nFit == b.nFit &&
           a.controlPoints == b.controlPoints && a.knots == b.knots &&
           a.weights == b.weights && a.fitPoints == b.fitPoints &&
           a.startTangentX == b.startTangentX && a.startTangentY == b.startTangentY &&
           a.endTangentX == b.endTangentX && a.endTangentY == b.endTangentY &&
           ListsEqual(a.polylineVertices, b.polylineVertices, SameVertex) &&
           a.coordinateVertices == b.coordinateVertices;
}

bool MembersEqual(const LineData& a, const LineData& b) {
    return PointsEqualRounded(a.GetStartPoint(), b.GetStartPoint()) &&
           PointsEqualRounded(a.GetEndPoint(), b.GetEndPoint());
}

bool MembersEqual(const PolyLine& a, const PolyLine& b) {
    return a.GetCornerAngles() == b.GetCornerAngles() &&
           ListsEqual(a.GetArcSegments(), b.GetArcSegments(), SameArcSegment) &&
           ListsEqual(a.GetArcs(), b.GetArcs(), SameArc) && a.IsClosed() == b.IsClosed() &&
           a.GetCornerCount() == b.GetCornerCount() &&
           a.GetSegmentLengths() == b.GetSegmentLengths() &&
           ListsEqual(a.GetStraightSegments(), b.GetStraightSegments(), SameLine) &&
           ListsEqual(a.GetVertices(), b.GetVertices(), SameVertex);
}

}  // namespace bridge
