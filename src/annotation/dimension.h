// Dimensions: the DXF DIMENSION kinds the drawings use (linear, aligned, two-line and
// three-point angular, diametric, radial), the chain builder that merges runs of equal linear
// dimensions, and the curve dimension that the system draws from its own entities along a
// polyline.
//
// Every DXF dimension computes its DIMENSION records completely when built; its Draw hands them
// unchanged to the system's dimension writer. A dimension written with an empty text shows the
// value the CAD program measures; the value text kept here is the system's copy of that value,
// used only to estimate how wide the shown text is.
#pragma once

#include <string>
#include <vector>

#include <dl_attributes.h>

#include "annotation/hatch.h"
#include "annotation/text.h"
#include "drawing/configuration.h"
#include "drawing/writers.h"
#include "geometry/line_arc.h"
#include "geometry/point.h"
#include "geometry/polyline.h"

class DL_Dxf;
class DL_WriterA;

namespace bridge {

// Where a linear dimension's line lies relative to its measured points; any other code is
// built like kDimensionRight.
enum LinearDimensionCode : int {
    kDimensionAbove = 0,  // horizontal, line above the points
    kDimensionLeft = 1,   // vertical, line left of the points
    kDimensionRight = 2,  // vertical, line right of the points
    kDimensionBelow = 3,  // horizontal, line below the points
};

// The style of placeholder dimensions: every number 0, empty names.
DimStyleSettings PlaceholderDimStyle();

// Moves of a dimension's text (LinearDimension::MoveTextOutside, CurveDimension::PlaceText).
enum DimensionTextMove : int {
    kTextBeforeStart = 0,  // just outside the first extension line
    kTextAfterEnd = 1,     // just outside the second extension line
    kTextShifted = 2,      // lifted one text height off the dimension line
};

// A horizontal or vertical dimension of the distance between two points.
class LinearDimension {
public:
    // A placeholder, assigned a built dimension before use.
    LinearDimension();
    LinearDimension(const DL_PointData& first, const DL_PointData& second, double offset,
                    const DimStyleSettings& style, int code, const std::string& textOverride);

    // The text the CAD program shows: the override (its "<>" replaced by the value text), or
    // the value text when there is no override.
    std::string DisplayedText() const;
    // EstimateTextWidth of the displayed text at the style's height, width factor and scale.
    double TextWidth() const;
    double SpanX() const;  // |x1 − x2|
    double SpanY() const;  // |y1 − y2|
    bool TextTooWideX() const { return TextWidth() > SpanX(); }
    bool TextTooWideY() const { return TextWidth() > SpanY(); }
    bool IsHorizontal() const;
    // Moves the text point as DimensionTextMove says and sets the text-moved flag; another side,
    // or a code outside 0 to 3, only sets the flag.
    void MoveTextOutside(int side);

    // Rounded points (3 decimals), rounded rotation and oblique angle, every other record field
    // exactly.
    bool operator==(const LinearDimension& other) const;
    bool operator!=(const LinearDimension& other) const { return !(*this == other); }

    double Length() const { return length_; }  // 2D distance of the measured points
    // What the dimension measures: |x1 − x2| for codes 0 and 3, |y1 − y2| otherwise.
    double AxisLength() const { return axisLength_; }
    double Offset() const { return offset_; }
    const std::string& ValueText() const { return valueText_; }
    const DimStyleSettings& Style() const { return style_; }
    int Code() const { return code_; }
    const DL_VertexData& FirstPoint() const { return first_; }
    const DL_VertexData& SecondPoint() const { return second_; }
    bool TextMoved() const { return textMoved_; }
    const DimLinearData& LinearRecord() const { return linear_; }
    const DimensionData& DimensionRecord() const { return record_; }

    // One DIMENSION through the system's linear-dimension writer.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    double length_ = 0.0;
    double axisLength_ = 0.0;
    double offset_ = 0.0;
    std::string valueText_;
    DimStyleSettings style_;
    int code_ = 0;
    DL_VertexData first_;
    DL_VertexData second_;
    bool textMoved_ = false;
    DimLinearData linear_;
    DimensionData record_;
};

// A linear dimension with a free note centred under (or beside) its dimension line.
class NotedDimension {
public:
    NotedDimension(const DL_PointData& first, const DL_PointData& second, double offset,
                   const DimStyleSettings& style, int code, const std::string& textOverride,
                   const std::string& note);

    const LinearDimension& Dimension() const { return dimension_; }
    const TextEntity& Note() const { return note_; }

    // The dimension, then the note, both on the layer.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    LinearDimension dimension_;
    TextEntity note_;
};

// The dimension chain to write for a row of consecutive linear dimensions: runs of equal
// measured lengths merged into one dimension reading "<count>×<length × factor>", texts too
// wide for their span moved outside (the first and the last, when the flags say so) or lifted,
// neighbouring lifted texts staggered.
std::vector<LinearDimension> BuildDimensionChain(const std::vector<LinearDimension>& dimensions,
                                                 bool firstOutside, bool lastOutside);

// The length along the line through two points. Two points that coincide (after rounding to 3
// decimals) give no line: such a dimension is invalid and writes nothing.
class AlignedDimension {
public:
    AlignedDimension(const DL_PointData& first, const DL_PointData& second, double offset,
                     const DimStyleSettings& style, const std::string& textOverride,
                     bool textOutside);

    bool IsValid() const { return valid_; }
    bool TextOutside() const { return textOutside_; }
    double Length() const { return length_; }
    double Offset() const { return offset_; }
    const std::string& ValueText() const { return valueText_; }
    const DimStyleSettings& Style() const { return style_; }
    const DL_VertexData& FirstPoint() const { return first_; }
    const DL_VertexData& SecondPoint() const { return second_; }
    const DL_PointData& Normal() const { return normal_; }
    const DL_PointData& Direction() const { return direction_; }
    const DimAlignedData& AlignedRecord() const { return aligned_; }
    const DimensionData& DimensionRecord() const { return record_; }

    // One DIMENSION through the system's aligned-dimension writer; nothing when invalid.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    bool valid_ = false;
    bool textOutside_ = false;
    double length_ = 0.0;
    double offset_ = 0.0;
    std::string valueText_;
    DimStyleSettings style_;
    DL_VertexData first_;
    DL_VertexData second_;
    DL_PointData normal_;
    DL_PointData direction_;
    DimAlignedData aligned_;
    DimensionData record_;
};

// The angle from the first line to the second, counter-clockwise about their crossing.
// Parallel lines have no crossing: both points stay at the origin and nothing is written.
class AngularDimension {
public:
    AngularDimension(const LineData& first, const LineData& second, double radius,
                     const DimStyleSettings& style, const std::string& textOverride);

    bool IsParallel() const { return parallel_; }
    const DimAngularData& AngularRecord() const { return angular_; }
    const DimensionData& DimensionRecord() const { return record_; }

    // One DIMENSION through the system's two-line angular writer; for parallel lines a
    // message on standard error instead.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    bool parallel_ = false;
    DimAngularData angular_;
    DimensionData record_;
};

// The angle at a vertex from the direction to the first point to that to the second.
class AngularDimension3P {
public:
    AngularDimension3P(const DL_PointData& first, const DL_PointData& second,
                       const DL_PointData& vertex, double radius, const DimStyleSettings& style,
                       const std::string& textOverride);

    const DimAngular3PData& AngularRecord() const { return angular_; }
    const DimensionData& DimensionRecord() const { return record_; }

    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    DimAngular3PData angular_;
    DimensionData record_;
};

// The diameter of a circle along the direction at `angle` degrees; the CAD program writes the
// measured value.
class DiametricDimension {
public:
    DiametricDimension(const CircleData& circle, double angle, const DimStyleSettings& style);

    const DimDiametricData& DiametricRecord() const { return diametric_; }
    const DimensionData& DimensionRecord() const { return record_; }

    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    DimDiametricData diametric_;
    DimensionData record_;
};

// The radius of an arc (at its mid angle) or of a circle (at a given angle). The written text
// is always empty so the CAD program shows its own radius text; the "R…" text stays here.
class RadialDimension {
public:
    RadialDimension(const ArcData& arc, const DimStyleSettings& style, const std::string& text,
                    bool textPlaced);
    RadialDimension(const CircleData& circle, double angle, const DimStyleSettings& style,
                    const std::string& text, bool textPlaced);

    // Fill the records for the arc's mid point / the circle's point at `angle` degrees.
    void Compute(const ArcData& arc);
    void ComputeAt(const CircleData& circle, double angle);

    const std::string& ValueText() const { return valueText_; }
    const DimStyleSettings& Style() const { return style_; }
    bool TextPlaced() const { return textPlaced_; }
    const DimRadialData& RadialRecord() const { return radial_; }
    const DimensionData& DimensionRecord() const { return record_; }

    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    // centre, point on the curve, and the point's angle in radians.
    void Fill(const DL_PointData& centre, double radius, const DL_PointData& onCurve,
              double angle);

    std::string text_;  // as given
    std::string valueText_;
    DimStyleSettings style_;
    bool textPlaced_ = false;
    DimRadialData radial_;
    DimensionData record_;
};

// How a curve dimension writes its measured length when it is given no label.
enum CurveLabelPrecision : int {
    kLengthStreamFormat = 0,    // six significant digits, no trailing zeros (any other value too)
    kLengthOneDecimal = 1,      // "%.1f"
    kLengthTwoDecimals = 2,     // "%.2f"
    kLengthThreeDecimals = 3,   // "%.3f"
};

// A length measured along a polyline between two of its points, drawn from the system's own
// entities: the measured stretch offset to a dimension line, an end line across each end, an
// arrowhead at each end pointing outward and the length text at the middle, turned along the
// line. A stretch that is not on the curve, or that is (or is offset to) a single point,
// leaves the dimension invalid: it writes nothing.
class CurveDimension {
public:
    // A placeholder, assigned a built dimension before use.
    CurveDimension();
    // offset: positive to the left of the curve's direction; inner / outer extension: how far
    // each end line reaches towards the curve / beyond the dimension line; textOffset: the
    // label's distance from the dimension line; otherSide: the label on the right, reading
    // the other way; an empty label shows the length formatted by `precision`.
    CurveDimension(const PolyLine& curve, const DL_VertexData& startVertex,
                   const DL_VertexData& endVertex, double offset, const DimStyleSettings& style,
                   double innerExtension, double outerExtension, double textOffset,
                   bool otherSide, int precision, const std::string& label);

    // Moves the label as DimensionTextMove says, by the stored (curve) length; any other mode
    // moves nothing.
    void PlaceText(int mode);

    bool IsValid() const { return valid_; }
    // EstimateTextWidth of the label text at the style's height, width factor and scale.
    double LabelWidth() const;

    const TextEntity& Label() const { return label_; }
    const PolyLine& DimensionLine() const { return dimensionLine_; }
    const LineData& FirstEndLine() const { return firstEndLine_; }
    const LineData& SecondEndLine() const { return secondEndLine_; }
    const Arrowhead& FirstEndMark() const { return firstEndMark_; }
    const Arrowhead& SecondEndMark() const { return secondEndMark_; }
    const DL_VertexData& StartVertex() const { return startVertex_; }
    const DL_VertexData& EndVertex() const { return endVertex_; }
    // Of the measured stretch along the curve, before offsetting.
    double Length() const { return length_; }
    double Offset() const { return offset_; }
    const PolyLine& Curve() const { return curve_; }
    const DimStyleSettings& Style() const { return style_; }
    double InnerExtension() const { return innerExtension_; }
    double OuterExtension() const { return outerExtension_; }
    double TextOffset() const { return textOffset_; }
    const std::string& LabelText() const { return labelText_; }
    // The left normal of the dimension line's direction at half its length, and that
    // direction.
    const DL_PointData& MidNormal() const { return midNormal_; }
    const DL_PointData& MidTangent() const { return midTangent_; }

    // Member by member: points rounded to 3 decimals, vertices with their bulges rounded too,
    // every other number, flag and text exactly.
    bool operator==(const CurveDimension& other) const;
    bool operator!=(const CurveDimension& other) const { return !(*this == other); }

    // The label, the dimension line, both end lines, then both end marks when the dimension
    // line is longer than the two arrowheads together; all on the layer. Nothing, reported on
    // standard error, for an invalid dimension.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    bool valid_ = false;
    TextEntity label_;
    PolyLine dimensionLine_;
    LineData firstEndLine_;
    LineData secondEndLine_;
    Arrowhead firstEndMark_;
    Arrowhead secondEndMark_;
    DL_VertexData startVertex_;
    DL_VertexData endVertex_;
    double length_ = 0.0;
    double offset_ = 0.0;
    PolyLine curve_;
    DimStyleSettings style_;
    double innerExtension_ = 0.0;
    double outerExtension_ = 0.0;
    double textOffset_ = 0.0;
    std::string labelText_;
    DL_PointData midNormal_;
    DL_PointData midTangent_;
};

// The chain of curve dimensions to write for a row of consecutive ones: runs of lengths equal
// at 3 decimals merged into one dimension labelled "<count>×<length>" (the plain length, no
// linear factor); a label wider than its length moved outside (the first and the last, when
// the flags say so) or sideways.
std::vector<CurveDimension> MergeEqualCurveDimensions(
    const std::vector<CurveDimension>& dimensions, bool firstOutside, bool lastOutside);

// The member comparisons of CurveDimension::operator==: points rounded to 3 decimals
// (PointsEqualRounded), vertices with their bulges (VerticesEqual), everything else exactly.
// Texts: points, text, style name, height, angle (the width factor is not compared; flags and
// justifications are 0 in every text).
bool MembersEqual(const TextEntity& a, const TextEntity& b);
// Arrowheads: tail line ends, outline vertices, fill.
bool MembersEqual(const Arrowhead& a, const Arrowhead& b);
// Hatches: the hatch record, the edge count of every loop, the first and further edges.
bool MembersEqual(const Hatch& a, const Hatch& b);
// Hatch edges: every field exactly, the polyline vertices by VerticesEqual.
bool MembersEqual(const HatchEdgeData& a, const HatchEdgeData& b);
bool MembersEqual(const LineData& a, const LineData& b);
// Polylines, in this order: corner angles; arc segments (vertices, arc angles, centres,
// radii); arcs; closed flag; corner count; segment lengths; straight segments; vertices.
bool MembersEqual(const PolyLine& a, const PolyLine& b);

}  // namespace bridge
