/*
 * Turns dimension, hatch and polyline records into DXF group codes on the caller's writer,
 * choosing groups by the document's version. The writers that can refuse follow one pattern:
 * derive the numbers to be written, pass them through the finiteness test, and only then emit the
 * first group, so a refused record leaves no trace in the output. Dimensions share one head,
 * followed by the points of their kind. Hatches and single vertices come out in pieces, so their
 * callers must keep the order of calls and the announced counts true. No state is kept here
 * between calls.
 */
#include "drawing/writers.h"

#include "platform/console_streams.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace bridge {
namespace {

constexpr double kPi = 3.141592653589793;

// A vertex, bulge or tangent component counts as zero up to these.
constexpr double kZeroCoordinate = 1e-10;
// Far coarser than the coordinate limit, and tested per component: a spline tangent of (0.00005,
// 0) is left out, while (1, 0) is written as a pair.
constexpr double kZeroTangent = 1e-4;

// Boundary-path flags (group 92) of a loop by its first edge.
constexpr int kLoopExternal = 1;          // an arc loop, and (mended) a line loop
constexpr int kLoopExternalOutermost = 5;  // ellipse and spline loops
// 7 = 1 + 2 + 4. The 2 bit tells a DXF reader that bulge vertices follow instead of typed edges,
// so it has to agree with the form writeHatchLoop1 writes after it.
constexpr int kLoopPolyline = 7;          // external, polyline, derived: the polyline form

// An exact match, not "this version or later": the subclass markers, the style overrides and the
// light-weight vertex form all depend on it. Groups that older versions also take are tested
// against AC1009 instead.
bool IsAC1015(DL_Dxf& dxf) { return dxf.getVersion() == DL_Codes::AC1015; }

// π/2 gives 90. Callers convert before their finiteness test, because the product is what gets
// written.
double Degrees(double radians) { return radians / kPi * 180.0; }

// The coordinate of an (x, y) list; 0 for a list too short to hold it.
double Coordinate(const std::vector<double>& point, size_t index) {
    return index < point.size() ? point[index] : 0.0;
}

// For vectors already held, such as knots, weights and dashes; a braced list of doubles picks the
// initializer_list overload from the header. An empty vector passes, so an edge without knots is
// not refused.
bool AllFinite(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(),
                       [](double v) { return std::isfinite(v) && std::fabs(v) <= kLargestDrawnReal; });
}

// Has to stay below the overload for one vector, which the lambda calls for each point. Points of
// any length pass here; Coordinate fills in what is missing when they are written.
bool AllFinite(const std::vector<std::vector<double>>& points) {
    return std::all_of(points.begin(), points.end(),
                       [](const std::vector<double>& p) { return AllFinite(p); });
}

// The vertices a polyline edge writes: its count field, never more than it holds.
size_t PolylineEdgeVertexCount(const HatchEdgeData& edge) {
    // With nControl 5 and four vertices held this gives 4; with nControl left at 0 it gives 0,
    // however many vertices are held. Group 93 of the loop head and the vertex loop of
    // writeHatchEdge both use it, which keeps the announced count and the written vertices equal.
    return std::min<size_t>(edge.nControl, edge.polylineVertices.size());
}

// The caller chooses which point fills 10/20/30, because a two-line angular dimension puts a line
// end there, and which group takes the text angle: 53, or 42 for the angular kinds. Callers must
// have checked every value first, since nothing is tested here.
void WriteDimensionHead(DL_Dxf& dxf, DL_WriterA& dw, const DimensionData& data,
                        const DL_PointData& point10, const DL_Attributes& attrib, int angleCode) {
    dw.entity("DIMENSION");
    if (IsAC1015(dxf)) dw.dxfString(100, "AcDbEntity");
    dw.entityAttributes(attrib);
    if (IsAC1015(dxf)) dw.dxfString(100, "AcDbDimension");
    dw.dxfReal(10, point10.x);
    dw.dxfReal(20, point10.y);
    dw.dxfReal(30, point10.z);
    dw.dxfReal(11, data.textPoint.x);
    dw.dxfReal(21, data.textPoint.y);
    dw.dxfReal(31, 0.0);
    dxfUnsignedInt(dw, 70, data.type);
    // Wider than the marker test: a version between AC1009 and AC1015 gets the attachment and
    // line-spacing groups but no subclass markers.
    if (dxf.getVersion() > DL_Codes::AC1009) {
        dw.dxfInt(71, data.attachmentPoint);
        dw.dxfInt(72, data.lineSpacingStyle);
        dw.dxfReal(41, data.lineSpacingFactor);
    }
    dw.dxfReal(angleCode, data.angle);
    dw.dxfString(1, data.text);
    dw.dxfString(3, data.style);
}

// The system's own override block: the library's adds a 1070 279 pair to it.
void WriteDimStyleOverrides(DL_Dxf& dxf, DL_WriterA& dw, const DimensionData& data) {
    // Extended data closes a DXF entity, so callers write this block after every ordinary group.
    // Each override is a pair, a 1070 holding the group code of the dimension variable and a 1040
    // holding its value; the braces bound the list.
    if (!IsAC1015(dxf)) return;
    dw.dxfString(1001, "ACAD");
    dw.dxfString(1000, "DSTYLE");
    dw.dxfString(1002, "{");
    dw.dxfInt(1070, 144);
    dw.dxfReal(1040, data.linearFactor);
    dw.dxfInt(1070, 40);
    dw.dxfReal(1040, data.dimScale);
    dw.dxfString(1002, "}");
}

// Code 13 writes 13, 23 and 33. The third coordinate is 0 whatever the point holds, which is why
// callers leave the z of such points out of their checks.
void WritePoint(DL_WriterA& dw, int code, const DL_PointData& point) {
    dw.dxfReal(code, point.x);
    dw.dxfReal(code + 10, point.y);
    dw.dxfReal(code + 20, 0.0);
}

// The numbers every dimension head writes, and the attributes' line-type scale.
bool HeadFinite(const DimensionData& data, const DL_Attributes& attrib) {
    return AllFinite({data.textPoint.x, data.textPoint.y, data.lineSpacingFactor, data.angle,
                      data.linearFactor, data.dimScale, attrib.getLinetypeScale()});
}

// Reports and passes the verdict on, so a caller can return at once. It must come before the first
// group, as nothing already written can be taken back.
bool Guard(bool finite, const char* entity) {
    if (!finite) ReportNonFinite(entity);
    return finite;
}

// One line of a hatch pattern definition.
struct PatternLine {
    double angle;           // 53, degrees
    double baseX, baseY;    // 43, 44
    double offsetX, offsetY;  // 45, 46
    // Positive lengths are drawn, negative ones are gaps; an empty list is a continuous line.
    std::vector<double> dashes;  // 49 each; 79 the count
};

double SinDegrees(double degrees) { return std::sin(degrees * kPi / 180.0); }
double CosDegrees(double degrees) { return std::cos(degrees * kPi / 180.0); }

// The offset is the step to the next parallel line, 3.175 s at right angles to the line's own
// direction. For a = 0 and s = 1 the line runs at 45° and the step is about (-2.245, 2.245).
std::vector<PatternLine> Ansi31Lines(double a, double s) {
    return {{a + 45.0, 0.0, 0.0, -3.175 * s * SinDegrees(a + 45.0), 3.175 * s * CosDegrees(a + 45.0), {}}};
}

// The third line's base point turns with the pattern: (cos a, sin a) × 6.35 s, which at 0°
// is the unturned (6.35 s, 0).
std::vector<PatternLine> BrickLines(double a, double s) {
    // The step between upright joints, shared by the second and third lines. At a = 0 and s = 1 it
    // is (-12.7, 0), while the courses lie 6.35 apart. The second line draws its joints from 0 to
    // 6.35 and the third, based at x = 6.35, starts with a gap and draws from 6.35 to 12.7, so
    // joints alternate from course to course.
    const double offsetX = -12.7 * s * SinDegrees(a + 90.0);
    const double offsetY = 12.7 * s * CosDegrees(a + 90.0);
    return {
        {a, 0.0, 0.0, -6.35 * s * SinDegrees(a), 6.35 * s * CosDegrees(a), {}},
        {a + 90.0, 0.0, 0.0, offsetX, offsetY, {6.35 * s, -6.35 * s}},
        {a + 90.0, 6.35 * s * CosDegrees(a), 6.35 * s * SinDegrees(a), offsetX, offsetY,
         {-6.35 * s, 6.35 * s}},
    };
}

// Tests the computed numbers, since a scale that passes by itself can exceed the limit once
// multiplied: 1e200 × 6.35 does. An empty list passes, as for solid hatches.
bool AllFinite(const std::vector<PatternLine>& lines) {
    return std::all_of(lines.begin(), lines.end(), [](const PatternLine& l) {
        return AllFinite({l.angle, l.baseX, l.baseY, l.offsetX, l.offsetY}) && AllFinite(l.dashes);
    });
}

// Each count goes before what it counts: 78 before the lines, 79 before the dashes of a line. An
// empty list still writes 78 with 0.
void WritePatternLines(DL_WriterA& dw, const std::vector<PatternLine>& lines) {
    dw.dxfInt(78, static_cast<int>(lines.size()));
    for (const PatternLine& line : lines) {
        dw.dxfReal(53, line.angle);
        dw.dxfReal(43, line.baseX);
        dw.dxfReal(44, line.baseY);
        dw.dxfReal(45, line.offsetX);
        dw.dxfReal(46, line.offsetY);
        dw.dxfInt(79, static_cast<int>(line.dashes.size()));
        for (double dash : line.dashes) dw.dxfReal(49, dash);
    }
}

}  // namespace

DimensionData::DimensionData(const DL_PointData& definitionPoint, const DL_PointData& textPoint,
                             int type, int attachmentPoint, int lineSpacingStyle,
                             double lineSpacingFactor, std::string text, std::string style,
                             double angle, double linearFactor, double dimScale)
    : definitionPoint(definitionPoint),
      textPoint(textPoint),
      type(type),
      attachmentPoint(attachmentPoint),
      lineSpacingStyle(lineSpacingStyle),
      lineSpacingFactor(lineSpacingFactor),
      text(std::move(text)),
      style(std::move(style)),
      angle(angle),
      linearFactor(linearFactor),
      dimScale(dimScale) {}

// The end angle must be 2π and not 0: writeHatchEdge turns it into 360, so the arc runs from 0 to
// 360 degrees instead of having no length. Members not named here keep their defaults.
HatchEdgeData::HatchEdgeData(const DL_PointData& centre, double radius)
    : defined(true),
      type(kEdgeCircleArc),
      cx(centre.x),
      cy(centre.y),
      radius(radius),
      angle1(0.0),
      angle2(2.0 * kPi),
      ccw(true) {}

// Formatted here and sent as text, because the writer's integer call takes a signed value.
void dxfUnsignedInt(DL_WriterA& dw, int gc, int value) {
    dw.dxfString(gc, std::to_string(static_cast<std::uint32_t>(value)));
}

bool writeDimAligned(DL_Dxf& dxf, DL_WriterA& dw, const DimensionData& data,
                     const DimAlignedData& edata, const DL_Attributes& attrib) {
    // The z of the definition point is checked because the head writes it as group 30; the
    // extension points go out with z = 0, so only their x and y count.
    const bool finite = HeadFinite(data, attrib) && AllFinite(data.definitionPoint) &&
                        AllFinite({edata.firstPoint.x, edata.firstPoint.y, edata.secondPoint.x,
                                   edata.secondPoint.y});
    if (!Guard(finite, "DIMENSION")) return false;
    WriteDimensionHead(dxf, dw, data, data.definitionPoint, attrib, 53);
    if (IsAC1015(dxf)) dw.dxfString(100, "AcDbAlignedDimension");
    WritePoint(dw, 13, edata.firstPoint);
    WritePoint(dw, 14, edata.secondPoint);
    WriteDimStyleOverrides(dxf, dw, data);
    return true;
}

bool writeDimLinear(DL_Dxf& dxf, DL_WriterA& dw, const DimensionData& data,
                    const DimLinearData& edata, const DL_Attributes& attrib) {
    // Converted before the test so that the written number is the one checked: 1e199 radians is
    // within the limit, but about 5.7e200 degrees is not, and the dimension is refused.
    const double rotation = Degrees(edata.angle);
    const bool finite = HeadFinite(data, attrib) && AllFinite(data.definitionPoint) &&
                        AllFinite({edata.firstPoint.x, edata.firstPoint.y, edata.secondPoint.x,
                                   edata.secondPoint.y, rotation});
    if (!Guard(finite, "DIMENSION")) return false;
    WriteDimensionHead(dxf, dw, data, data.definitionPoint, attrib, 53);
    if (IsAC1015(dxf)) dw.dxfString(100, "AcDbAlignedDimension");
    WritePoint(dw, 13, edata.firstPoint);
    WritePoint(dw, 14, edata.secondPoint);
    dw.dxfReal(50, rotation);
    // A rotated dimension carries both markers: the aligned one opens the extension points and the
    // rotation, and this one follows them.
    if (IsAC1015(dxf)) dw.dxfString(100, "AcDbRotatedDimension");
    WriteDimStyleOverrides(dxf, dw, data);
    return true;
}

namespace {

// Radial and diametric dimensions differ only in their subclass marker.
bool WriteRadiusDimension(DL_Dxf& dxf, DL_WriterA& dw, const DimensionData& data,
                          const DL_PointData& chordPoint, double leader,
                          const DL_Attributes& attrib, const char* subclass) {
    // The chord point's z is not tested because WritePoint replaces it by 0; the leader length
    // goes out as group 40.
    const bool finite = HeadFinite(data, attrib) && AllFinite(data.definitionPoint) &&
                        AllFinite({chordPoint.x, chordPoint.y, leader});
    if (!Guard(finite, "DIMENSION")) return false;
    WriteDimensionHead(dxf, dw, data, data.definitionPoint, attrib, 53);
    if (IsAC1015(dxf)) dw.dxfString(100, subclass);
    WritePoint(dw, 15, chordPoint);
    dw.dxfReal(40, leader);
    WriteDimStyleOverrides(dxf, dw, data);
    return true;
}

}  // namespace

bool writeDimRadial(DL_Dxf& dxf, DL_WriterA& dw, const DimensionData& data,
                    const DimRadialData& edata, const DL_Attributes& attrib) {
    return WriteRadiusDimension(dxf, dw, data, edata.definitionPoint, edata.leader, attrib,
                                "AcDbRadialDimension");
}

bool writeDimDiametric(DL_Dxf& dxf, DL_WriterA& dw, const DimensionData& data,
                       const DimDiametricData& edata, const DL_Attributes& attrib) {
    return WriteRadiusDimension(dxf, dw, data, edata.definitionPoint, edata.leader, attrib,
                                "AcDbDiametricDimension");
}

bool writeDimAngular(DL_Dxf& dxf, DL_WriterA& dw, const DimensionData& data,
                     const DimAngularData& edata, const DL_Attributes& attrib) {
    // The roles are swapped against the other kinds: the second line's end fills 10/20/30, so its
    // z is checked, while the definition point goes through WritePoint and needs only x and y.
    const bool finite =
        HeadFinite(data, attrib) && AllFinite(edata.secondEnd) &&
        AllFinite({data.definitionPoint.x, data.definitionPoint.y, edata.firstStart.x,
                   edata.firstStart.y, edata.firstEnd.x, edata.firstEnd.y, edata.secondStart.x,
                   edata.secondStart.y});
    if (!Guard(finite, "DIMENSION")) return false;
    // The fourth point takes the definition point's groups; the definition point (the arc's
    // position) goes to 16/26.
    WriteDimensionHead(dxf, dw, data, edata.secondEnd, attrib, 42);
    if (IsAC1015(dxf)) dw.dxfString(100, "AcDb2LineAngularDimension");
    WritePoint(dw, 13, edata.firstStart);
    WritePoint(dw, 14, edata.firstEnd);
    WritePoint(dw, 15, edata.secondStart);
    WritePoint(dw, 16, data.definitionPoint);
    return true;
}

bool writeDimAngular3P(DL_Dxf& dxf, DL_WriterA& dw, const DimensionData& data,
                       const DimAngular3PData& edata, const DL_Attributes& attrib) {
    const bool finite =
        HeadFinite(data, attrib) && AllFinite(data.definitionPoint) &&
        AllFinite({edata.firstPoint.x, edata.firstPoint.y, edata.secondPoint.x,
                   edata.secondPoint.y, edata.thirdPoint.x, edata.thirdPoint.y});
    if (!Guard(finite, "DIMENSION")) return false;
    // The definition point keeps groups 10/20/30 here, unlike in the two-line kind; 42 for the
    // text angle is common to both.
    WriteDimensionHead(dxf, dw, data, data.definitionPoint, attrib, 42);
    if (IsAC1015(dxf)) dw.dxfString(100, "AcDb3PointAngularDimension");
    WritePoint(dw, 13, edata.firstPoint);
    WritePoint(dw, 14, edata.secondPoint);
    WritePoint(dw, 15, edata.thirdPoint);
    return true;
}

void writeHatchLoop1(DL_Dxf&, DL_WriterA& dw, const DL_HatchLoopData& loop,
                     const HatchEdgeData& firstEdge) {
    // The first edge decides for the whole loop, so polyline and edge forms cannot be mixed within
    // one loop.
    switch (firstEdge.type) {
        case kEdgePolyline: dw.dxfInt(92, kLoopPolyline); break;
        // A line loop is written in edge form, so it must not carry the polyline bit.
        case kEdgeLine: dw.dxfInt(92, kLoopExternal); break;
        case kEdgeCircleArc: dw.dxfInt(92, kLoopExternal); break;
        case kEdgeEllipseArc:
        case kEdgeSpline: dw.dxfInt(92, kLoopExternalOutermost); break;
        default: break;
    }
    // In polyline form the whole loop is one edge record: loop.numEdges is not used, and 93 counts
    // vertices.
    if (firstEdge.type == kEdgePolyline) {
        dw.dxfInt(72, 1);  // has bulges
        dw.dxfInt(73, 1);  // closed
        dw.dxfInt(93, static_cast<int>(PolylineEdgeVertexCount(firstEdge)));
    } else {
        // Taken from the loop record as it stands. The caller must follow with exactly this many
        // writeHatchEdge calls, or a reader loses its place in the boundary.
        dw.dxfInt(93, loop.numEdges);
    }
}

bool writeHatchEdge(DL_Dxf&, DL_WriterA& dw, const HatchEdgeData& edge) {
    // 2π gives 360. Both angles are computed before the guard, which tests them in radians as part
    // of the edge and again in degrees.
    const double angle1 = edge.angle1 / (2.0 * kPi) * 360.0;
    const double angle2 = edge.angle2 / (2.0 * kPi) * 360.0;
    if (!Guard(AllFinite(edge) && AllFinite({angle1, angle2}), "HATCH edge")) return false;

    if (edge.type > kEdgeSpline) platform::Out() << "WARNING: unsupported hatch edge type: " << edge.type;
    // A polyline loop has no edge type to give: its 72 was already written in the loop head, as
    // the bulge flag.
    if (edge.type != kEdgePolyline) dw.dxfInt(72, edge.type);
    switch (edge.type) {
        case kEdgePolyline:
            for (size_t i = 0; i < PolylineEdgeVertexCount(edge); ++i) {
                const DL_VertexData& v = edge.polylineVertices[i];
                dw.dxfReal(10, v.x);
                dw.dxfReal(20, v.y);
                // Written even when 0, because the loop head announced bulges for its vertices.
                dw.dxfReal(42, v.bulge);
            }
            break;
        case kEdgeLine:
            dw.dxfReal(10, edge.x1);
            dw.dxfReal(20, edge.y1);
            dw.dxfReal(11, edge.x2);
            dw.dxfReal(21, edge.y2);
            break;
        case kEdgeCircleArc:
            dw.dxfReal(10, edge.cx);
            dw.dxfReal(20, edge.cy);
            dw.dxfReal(40, edge.radius);
            dw.dxfReal(50, angle1);
            dw.dxfReal(51, angle2);
            dw.dxfInt(73, edge.ccw);
            break;
        case kEdgeEllipseArc:
            dw.dxfReal(10, edge.cx);
            dw.dxfReal(20, edge.cy);
            // DXF takes 11/21 of an ellipse edge as the end of the major axis relative to the
            // centre, not as a drawing coordinate.
            dw.dxfReal(11, edge.mx);
            dw.dxfReal(21, edge.my);
            dw.dxfReal(40, edge.ratio);
            dw.dxfReal(50, angle1);
            dw.dxfReal(51, angle2);
            dw.dxfInt(73, edge.ccw);
            break;
        case kEdgeSpline:
            dw.dxfInt(94, static_cast<int>(edge.degree));
            dw.dxfInt(73, edge.rational);
            dw.dxfInt(74, edge.periodic);
            // The counts come from the count fields, while the loops below write every element
            // held. Unlike for a polyline edge nothing is trimmed, so nKnots, nControl and a
            // nonzero nFit must equal the sizes of their lists.
            dw.dxfInt(95, static_cast<int>(edge.nKnots));
            dw.dxfInt(96, static_cast<int>(edge.nControl));
            for (double knot : edge.knots) dw.dxfReal(40, knot);
            for (const std::vector<double>& p : edge.controlPoints) {
                // A point with fewer than two numbers still yields a full 10/20 pair, which keeps
                // the number of points equal to the list's size.
                dw.dxfReal(10, Coordinate(p, 0));
                dw.dxfReal(20, Coordinate(p, 1));
            }
            // Depends on the list alone and not on the rational flag: an empty list writes no
            // weights.
            for (double weight : edge.weights) dw.dxfReal(42, weight);
            // With nFit at 0 neither the count nor any fit point is written, even if the list
            // holds some.
            if (edge.nFit != 0) {
                dw.dxfInt(97, static_cast<int>(edge.nFit));
                for (const std::vector<double>& p : edge.fitPoints) {
                    dw.dxfReal(11, Coordinate(p, 0));
                    dw.dxfReal(21, Coordinate(p, 1));
                }
            }
            // One component above the limit is enough to write both, so a reader never gets half a
            // vector.
            if (std::fabs(edge.startTangentX) > kZeroTangent ||
                std::fabs(edge.startTangentY) > kZeroTangent) {
                dw.dxfReal(12, edge.startTangentX);
                dw.dxfReal(22, edge.startTangentY);
            }
            if (std::fabs(edge.endTangentX) > kZeroTangent ||
                std::fabs(edge.endTangentY) > kZeroTangent) {
                dw.dxfReal(13, edge.endTangentX);
                dw.dxfReal(23, edge.endTangentY);
            }
            break;
        default: break;
    }
    return true;
}

bool writeHatch2(DL_Dxf&, DL_WriterA& dw, const DL_HatchData& hatch,
                 const HatchEdgeData& firstEdge) {
    // Built before the guard, since the angle and scale are worked into these numbers and the
    // products have to be tested too. For a solid hatch the list stays empty and the pattern name
    // is not looked at.
    std::vector<PatternLine> lines;
    bool knownPattern = true;
    if (!hatch.solid) {
        if (hatch.pattern == "ANSI31") {
            lines = Ansi31Lines(hatch.angle, hatch.scale);
        } else if (hatch.pattern == "BRICK") {
            lines = BrickLines(hatch.angle, hatch.scale);
        } else {
            knownPattern = false;
        }
    }
    if (!Guard(AllFinite(hatch) && AllFinite(lines), "HATCH")) return false;

    dw.dxfInt(75, 0);  // hatch style: odd parity
    dw.dxfInt(76, 1);  // predefined pattern
    if (!hatch.solid) {
        // The definition lines already contain this angle and scale; the two groups state them as
        // well, but do not alter the lines.
        dw.dxfReal(52, hatch.angle);
        dw.dxfReal(41, hatch.scale);
        dw.dxfInt(77, 0);  // not double
        // A pattern without definition lines here: an empty definition, and a warning.
        if (!knownPattern) {
            platform::Err() << "writeHatch2: no definition lines for the pattern \"" << hatch.pattern
                            << "\"\n";
        }
        WritePatternLines(dw, lines);
    }
    if (firstEdge.type == kEdgePolyline) dw.dxfReal(47, 2.0);  // pixel size
    dw.dxfInt(98, 0);  // no seed points
    // Extended data under its application name, so it must stay behind all other groups of the
    // hatch. It holds the pattern origin as one 3D point with z = 0.
    dw.dxfString(1001, "ACAD");
    dw.dxfReal(1010, hatch.originX);
    dw.dxfReal(1020, hatch.originY);
    dw.dxfInt(1030, 0);
    return true;
}

// A refusal here comes after the polyline head has announced its vertex count, so callers check
// the whole list beforehand, as WritePolyline does.
bool writeVertex(DL_Dxf& dxf, DL_WriterA& dw, const DL_VertexData& vertex) {
    if (!Guard(AllFinite(vertex), "polyline vertex")) return false;
    // Other versions write heavy polylines: a VERTEX entity on the layer of the polyline head,
    // which the document keeps to itself. Its own vertex writer writes exactly that form (0
    // VERTEX, a handle from an AC1015 writer, 8 layer, 10/20/30, 42 when not zero).
    if (!IsAC1015(dxf)) {
        // The leading :: selects the library's record; inside this namespace the bare name means
        // the system's own type.
        dxf.writeVertex(dw, ::DL_VertexData(vertex.x, vertex.y, vertex.z, vertex.bulge));
        return true;
    }
    dw.dxfReal(10, vertex.x);
    dw.dxfReal(20, vertex.y);
    if (std::fabs(vertex.z) > kZeroCoordinate) dw.dxfReal(30, vertex.z);
    // A vertex without 42 reads as bulge 0, a straight segment, so leaving it out loses nothing.
    if (std::fabs(vertex.bulge) > kZeroCoordinate) dw.dxfReal(42, vertex.bulge);
    return true;
}

bool WritePolyline(DL_Dxf& dxf, DL_WriterA& dw, const std::vector<DL_VertexData>& vertices,
                   int flags, const DL_Attributes& layer) {
    // An empty list returns false without a message; only the refusal below is reported.
    if (vertices.empty()) return false;
    // Every vertex is tested before the head is written. That is why the results of writeVertex
    // below can be ignored: none of those calls can refuse any more.
    if (!Guard(AllFinite(vertices) && AllFinite({layer.getLinetypeScale()}), "polyline")) return false;
    const int count = static_cast<int>(vertices.size());
    // The count announced here must match the vertices written next. The layer attributes go to
    // the head alone.
    dxf.writePolyline(dw, ::DL_PolylineData(count, 2, 2, flags), layer);
    for (const DL_VertexData& vertex : vertices) writeVertex(dxf, dw, vertex);
    dxf.writePolylineEnd(dw);
    return true;
}

// NaN, infinities and magnitudes above the limit fail, while exactly 1e200 passes. The overloads
// below come down to this test or to its twin for vectors.
bool AllFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(),
                       [](double v) { return std::isfinite(v) && std::fabs(v) <= kLargestDrawnReal; });
}

// The inner braces bind to the initializer_list overload, which ranks above building another
// point, so this does not call itself.
bool AllFinite(const DL_PointData& point) { return AllFinite({point.x, point.y, point.z}); }

bool AllFinite(const DL_VertexData& vertex) {
    return AllFinite({vertex.x, vertex.y, vertex.z, vertex.bulge});
}

// True for an empty list, so a caller that needs at least one vertex has to test for that itself.
bool AllFinite(const std::vector<DL_VertexData>& vertices) {
    return std::all_of(vertices.begin(), vertices.end(),
                       [](const DL_VertexData& v) { return AllFinite(v); });
}

// Checks every field whatever the edge type, so a NaN left in a spline tangent refuses even a
// straight edge. Fields the type does not use must keep their defaults or other finite values.
bool AllFinite(const HatchEdgeData& e) {
    return AllFinite({e.x1, e.y1, e.x2, e.y2, e.cx, e.cy, e.radius, e.angle1, e.angle2, e.mx,
                      e.my, e.ratio, e.startTangentX, e.startTangentY, e.endTangentX,
                      e.endTangentY}) &&
           AllFinite(e.controlPoints) && AllFinite(e.knots) && AllFinite(e.weights) &&
           AllFinite(e.fitPoints) && AllFinite(e.polylineVertices) &&
           AllFinite(e.coordinateVertices);
}

// Covers the record's own numbers only; the definition lines computed from them are tested
// separately in writeHatch2.
bool AllFinite(const DL_HatchData& hatch) {
    return AllFinite({hatch.scale, hatch.angle, hatch.originX, hatch.originY});
}

void ReportNonFinite(const std::string& entity) {
    platform::Err() << entity << " not written: a value is not finite or too large\n";
}

}  // namespace bridge
