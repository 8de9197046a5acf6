// The system's own DXF writers for DIMENSION entities, the boundary and pattern parts of
// HATCH entities and light-weight polyline vertices, with the records they take.
//
// They are free functions named after the library writers whose output they replace; each
// takes the document (for its version) and the writer by reference, as the library's writers
// do. The records carry the system's points (bridge::DL_PointData / bridge::DL_VertexData); the
// library's own records are ::DL_PointData and the like.
//
// Nothing here writes a non-finite number: a writer whose values are not all finite writes
// nothing and reports on standard error. A value that is not finite is a fault where it arose;
// this is the last defence. Entities written in several calls (hatches, polylines) are checked
// whole by their callers with AllFinite before the first call, so no half entity is left.
#pragma once

#include "geometry/point.h"

#include <dl_attributes.h>
#include <dl_dxf.h>
#include <dl_entities.h>
#include <dl_writer_ascii.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace bridge {

// Dimension type codes (group 70): the kind in the low bits, 32 always set, 128 for a text at
// the given text point.
enum DimensionType : int {
    kDimLinear = 160,        // rotated (linear), text at the text point
    kDimAligned = 161,       // aligned, text at the text point
    kDimAngular = 162,       // two-line angular, text at the text point
    kDimDiametric = 163,     // diametric, text at the text point
    kDimRadial = 164,        // radial, text at the text point
    kDimAngular3P = 165,     // three-point angular, text at the text point
    kDimRadialPlaced = 36,   // radial whose text the CAD program places
};

// The DIMENSION record common to every kind.
struct DimensionData {
    DimensionData() = default;
    DimensionData(const DL_PointData& definitionPoint, const DL_PointData& textPoint, int type,
                  int attachmentPoint, int lineSpacingStyle, double lineSpacingFactor,
                  std::string text, std::string style, double angle, double linearFactor = 1.0,
                  double dimScale = 1.0);

    DL_PointData definitionPoint;     // 10/20/30 (two-line angular: 16/26)
    DL_PointData textPoint;           // 11/21, middle of the text
    int type = 0;                     // 70, written unsigned
    int attachmentPoint = 0;          // 71
    int lineSpacingStyle = 0;         // 72
    double lineSpacingFactor = 0.0;   // 41
    std::string text;                 // 1; empty: the measured value
    std::string style;                // 3, a dimension-style name
    double angle = 0.0;               // text angle, degrees: 53 (angular kinds: 42)
    double linearFactor = 1.0;        // DSTYLE 144
    double dimScale = 1.0;            // DSTYLE 40
};

struct DimLinearData {
    DL_PointData firstPoint;   // 13/23, first extension-line point
    DL_PointData secondPoint;  // 14/24
    double angle = 0.0;        // rotation, radians; 50 in degrees
    double oblique = 0.0;      // not written
};

struct DimAlignedData {
    DL_PointData firstPoint;   // 13/23
    DL_PointData secondPoint;  // 14/24
};

// Two-line angular: the angle between the lines first start → first end and second start →
// second end.
struct DimAngularData {
    DL_PointData firstStart;   // 13/23
    DL_PointData firstEnd;     // 14/24
    DL_PointData secondStart;  // 15/25
    DL_PointData secondEnd;    // 10/20/30 (x, y and z)
};

struct DimAngular3PData {
    DL_PointData firstPoint;   // 13/23
    DL_PointData secondPoint;  // 14/24
    DL_PointData thirdPoint;   // 15/25
};

struct DimDiametricData {
    DL_PointData definitionPoint;  // 15/25
    double leader = 0.0;           // 40
};

struct DimRadialData {
    DL_PointData definitionPoint;  // 15/25
    double leader = 0.0;           // 40
};

// Edge types of a hatch boundary (group 72 of an edge).
enum HatchEdgeType : int {
    kEdgePolyline = 0,    // the whole loop as a polyline with bulges
    kEdgeLine = 1,        // straight
    kEdgeCircleArc = 2,   // circular arc
    kEdgeEllipseArc = 3,  // elliptic arc
    kEdgeSpline = 4,      // spline
};

// One edge of a hatch boundary loop.
struct HatchEdgeData {
    // The default edge: not defined, a polyline edge without vertices, counter-clockwise.
    HatchEdgeData() = default;
    // The full-circle arc edge: from 0 to 2π, counter-clockwise.
    HatchEdgeData(const DL_PointData& centre, double radius);

    bool defined = false;
    int type = kEdgePolyline;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;  // line start and end
    double cx = 0.0, cy = 0.0;                        // arc / ellipse centre
    double radius = 0.0;
    double angle1 = 0.0, angle2 = 0.0;  // start and end angle, radians
    bool ccw = true;                    // counter-clockwise
    double mx = 0.0, my = 0.0;          // ellipse major-axis end
    double ratio = 0.0;                 // ellipse axis ratio
    unsigned int degree = 0;            // spline
    bool rational = false, periodic = false;
    unsigned int nKnots = 0;
    unsigned int nControl = 0;  // spline control points; also the vertex count of a polyline edge
    unsigned int nFit = 0;
    std::vector<std::vector<double>> controlPoints;  // (x, y)
    std::vector<double> knots;
    std::vector<double> weights;
    std::vector<std::vector<double>> fitPoints;      // (x, y)
    double startTangentX = 0.0, startTangentY = 0.0;
    double endTangentX = 0.0, endTangentY = 0.0;
    std::vector<DL_VertexData> polylineVertices;     // x, y and bulge written
    std::vector<std::vector<double>> coordinateVertices;  // left empty by the system
};

// Writes the group code as the writer pads integer codes, then `value` as an unsigned
// 32-bit number (−1 gives 4294967295).
void dxfUnsignedInt(DL_WriterA& dw, int gc, int value);

// Dimension writers: DIMENSION entities; false (nothing written, reported) for a non-finite
// value.
bool writeDimAligned(DL_Dxf& dxf, DL_WriterA& dw, const DimensionData& data,
                     const DimAlignedData& edata, const DL_Attributes& attrib);
bool writeDimLinear(DL_Dxf& dxf, DL_WriterA& dw, const DimensionData& data,
                    const DimLinearData& edata, const DL_Attributes& attrib);
bool writeDimRadial(DL_Dxf& dxf, DL_WriterA& dw, const DimensionData& data,
                    const DimRadialData& edata, const DL_Attributes& attrib);
bool writeDimDiametric(DL_Dxf& dxf, DL_WriterA& dw, const DimensionData& data,
                       const DimDiametricData& edata, const DL_Attributes& attrib);
// Two-line angular.
bool writeDimAngular(DL_Dxf& dxf, DL_WriterA& dw, const DimensionData& data,
                     const DimAngularData& edata, const DL_Attributes& attrib);
bool writeDimAngular3P(DL_Dxf& dxf, DL_WriterA& dw, const DimensionData& data,
                       const DimAngular3PData& edata, const DL_Attributes& attrib);

// A HATCH entity is written: the library's dxf.writeHatch1 (head, attributes); per loop
// writeHatchLoop1, writeHatchEdge per edge, the library's dxf.writeHatchLoop2; last
// writeHatch2. Check the hatch record and every edge with AllFinite first.
//
// The head of one boundary loop, whose flags and form follow its first edge.
void writeHatchLoop1(DL_Dxf& dxf, DL_WriterA& dw, const DL_HatchLoopData& loop,
                     const HatchEdgeData& firstEdge);
// false (nothing written, reported) for a non-finite value, as for writeHatch2 and writeVertex.
bool writeHatchEdge(DL_Dxf& dxf, DL_WriterA& dw, const HatchEdgeData& edge);
// The part after the loops: style, pattern definition ("ANSI31", "BRICK"), seed points, origin.
bool writeHatch2(DL_Dxf& dxf, DL_WriterA& dw, const DL_HatchData& hatch,
                 const HatchEdgeData& firstEdge);

// One polyline vertex, between the library's dxf.writePolyline and dxf.writePolylineEnd: of a
// light-weight polyline in AC1015, else a VERTEX entity. Check every vertex with AllFinite
// before writePolyline.
bool writeVertex(DL_Dxf& dxf, DL_WriterA& dw, const DL_VertexData& vertex);

// A whole polyline of `vertices` (one LWPOLYLINE): dxf.writePolyline with the vertex count and
// `flags` (1 closed, 0 open), writeVertex per vertex, dxf.writePolylineEnd. Nothing for an
// empty list; nothing, reported, when a value is not finite or too large. Every polyline of
// the system is written through it.
bool WritePolyline(DL_Dxf& dxf, DL_WriterA& dw, const std::vector<DL_VertexData>& vertices,
                   int flags, const DL_Attributes& layer);

// The non-finite guard. A value counts as finite when it is a number no larger in magnitude than
// kLargestDrawnReal: no drawing comes near it, and the library's own group-code writer formats
// a real into a fixed buffer that values beyond about 1e238 overflow.
constexpr double kLargestDrawnReal = 1e200;
bool AllFinite(std::initializer_list<double> values);
bool AllFinite(const DL_PointData& point);       // x, y, z
bool AllFinite(const DL_VertexData& vertex);     // x, y, z, bulge
bool AllFinite(const std::vector<DL_VertexData>& vertices);
bool AllFinite(const HatchEdgeData& edge);       // every number of the edge
bool AllFinite(const DL_HatchData& hatch);       // scale, angle, origin
// "<entity> not written: a value is not finite or too large" on standard error.
void ReportNonFinite(const std::string& entity);

}  // namespace bridge
