// Small drawing symbols: the slope triangle and the slope label that show a gradient, the
// underlined station label, the section mark, the coordinate axes of a plan, and the bearing
// symbol with the bearing record behind it.
//
// Every symbol is computed completely by its constructor; Draw only emits. Arrowheads are the
// drawing scale in size; their tails are set as lengths, so a scale of 0 (no configuration)
// gives degenerate but finite symbols.
#pragma once

#include <string>
#include <vector>

#include <dl_attributes.h>
#include <dl_entities.h>

#include "annotation/hatch.h"
#include "annotation/label.h"
#include "annotation/text.h"
#include "geometry/line_arc.h"
#include "geometry/point.h"

class DL_Dxf;
class DL_WriterA;

namespace bridge {

// Which way the legs of a slope triangle run from its right-angle corner.
enum SlopeQuadrant : int {
    kLegsDownRight = 0,  // vertical leg down, horizontal leg right
    kLegsDownLeft = 1,   // vertical leg down, horizontal leg left
    kLegsUpLeft = 2,     // vertical leg up, horizontal leg left
    kLegsUpRight = 3,    // vertical leg up, horizontal leg right
};

// A right triangle showing a gradient: the slope line and its two legs, each labelled with its
// length in centimetres (the drawing's millimetres × 0.1).
class SlopeTriangle {
public:
    SlopeTriangle(const DL_PointData& corner, double rise, double run, int quadrant, int scale,
                  const DL_StyleData& style);

    void SetQuadrant(int quadrant);
    void MoveTo(const DL_PointData& corner);
    // Recomputes hypotenuse and leg labels from corner, rise, run and quadrant. A quadrant
    // outside 0 to 3 gives no corners: legs and hypotenuse are zero lines at the origin. A leg
    // of no length gets no label.
    void Rebuild();

    const DL_PointData& Corner() const { return corner_; }
    int Quadrant() const { return quadrant_; }
    const LineData& Hypotenuse() const { return hypotenuse_; }
    // The vertical leg's label first, then the horizontal leg's; each also draws its leg.
    const std::vector<LineLengthLabel>& LegLabels() const { return legLabels_; }

    // The hypotenuse on the line layer, then each leg label: its text on the text layer, its
    // leg on the line layer.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
              const DL_Attributes& lineLayer) const;

private:
    DL_PointData corner_;
    double rise_ = 0.0;
    double run_ = 0.0;
    int quadrant_ = 0;
    int scale_ = 0;
    DL_StyleData style_;
    LineData hypotenuse_;
    std::vector<LineLengthLabel> legLabels_;
};

// A percentage over an arrow that lies along the slope and points downhill.
class SlopeLabel {
public:
    // slope: rise over run; textOffset: distance of the text from the arrow, in paper units;
    // onLeft: the arrow lies on the left of (before) the base point rather than after it.
    SlopeLabel(const DL_PointData& base, const DL_StyleData& style, int scale, double slope,
               double textOffset, bool onLeft);

    const DL_PointData& BasePoint() const { return base_; }
    const Arrowhead& Arrow() const { return arrow_; }
    const TextEntity& Text() const { return text_; }

    // The arrow, then the text, both on the layer.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    DL_PointData base_;
    Arrowhead arrow_;
    TextEntity text_;
};

// An underlined chainage: prefix, kilometres, "+", metres with three whole digits and three
// decimals ("EK12+045.300"), or only "+" and the metres.
class StationLabel {
public:
    StationLabel(const DL_PointData& position, const std::string& prefix, double station,
                 unsigned scale, const DL_StyleData& style, bool metresOnly);

    // Builds text and underline from the station.
    void ComposeText();
    void SetMetresOnly(bool metresOnly);

    const DL_PointData& Position() const { return position_; }
    double Station() const { return station_; }
    bool MetresOnly() const { return metresOnly_; }
    int Kilometres() const { return kilometres_; }
    // False for a station that is not a number or lies 2^31 km or more from zero: such a
    // label has an empty text, writes nothing and reports it on standard error.
    bool HasChainage() const { return hasChainage_; }
    const TextEntity& Text() const { return text_; }
    const LineData& Underline() const { return underline_; }

    // The text, then the underline, both on the layer.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    DL_PointData position_;
    std::string prefix_;
    double station_ = 0.0;
    bool metresOnly_ = false;
    int kilometres_ = 0;
    bool hasChainage_ = true;
    TextEntity text_;
    LineData underline_;
    unsigned scale_ = 0;
    DL_StyleData style_;
};

// The way a section mark's strokes turn at their feet; any other code gives straight strokes
// without arrows.
enum SectionMarkDirection : int {
    kSectionArrowsLeft = 4,   // feet and arrows point to the left
    kSectionArrowsRight = 8,  // feet and arrows point to the right
};

// The two strokes that mark where a section is cut, the upper one rising from the position
// and the lower one from `distance` below it, each with the label beside it.
class SectionMark {
public:
    SectionMark(const DL_PointData& position, const std::string& label, const DL_StyleData& style,
                unsigned scale, double distance, int direction);

    const TextEntity& LowerLabel() const { return lowerLabel_; }
    const TextEntity& UpperLabel() const { return upperLabel_; }
    const std::vector<DL_VertexData>& LowerStroke() const { return lowerStroke_; }
    const std::vector<DL_VertexData>& UpperStroke() const { return upperStroke_; }
    const std::vector<Arrowhead>& Arrows() const { return arrows_; }

    // Lower and upper label on the text layer; lower and upper stroke, each an open
    // LWPOLYLINE, then the arrows, on the line layer.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lineLayer,
              const DL_Attributes& textLayer) const;

private:
    TextEntity lowerLabel_;
    TextEntity upperLabel_;
    std::vector<DL_VertexData> lowerStroke_;
    std::vector<DL_VertexData> upperStroke_;
    std::vector<Arrowhead> arrows_;
};

// Which way the two axes point; any other code acts as kAxesRightDown.
enum AxesQuadrant : int {
    kAxesRightUp = 0,    // x to +x, y to +y
    kAxesLeftUp = 1,     // x to −x, y to +y
    kAxesLeftDown = 2,   // x to −x, y to −y
    kAxesRightDown = 3,  // x to +x, y to −y
};

// A pair of coordinate axes with arrowheads and three labels: x, y and the origin's.
class CoordinateAxesSymbol {
public:
    CoordinateAxesSymbol(const DL_PointData& origin, double xLength, double yLength,
                         unsigned scale, int quadrant, const DL_StyleData& style,
                         const std::string& xLabel, const std::string& yLabel,
                         const std::string& originLabel);

    // Stays (0, 0, 0): the symbol's points are stored absolutely.
    const DL_PointData& Origin() const { return origin_; }
    const Arrowhead& XArrow() const { return xArrow_; }
    const Arrowhead& YArrow() const { return yArrow_; }
    // The x axis, then the y axis, each from its end back to the origin.
    const std::vector<LineData>& AxisLines() const { return axisLines_; }
    // x label, y label, origin label.
    const std::vector<TextEntity>& Labels() const { return labels_; }

    // Both axis lines, the x and then the y arrow on the line layer; the three labels on the
    // text layer.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
              const DL_Attributes& lineLayer) const;

private:
    DL_PointData origin_;
    Arrowhead xArrow_;
    Arrowhead yArrow_;
    std::vector<LineData> axisLines_;
    std::vector<TextEntity> labels_;
};

// How a bearing may move, read from the last two bytes of its model name.
enum BearingType : int {
    kBearingFreeBoth = 0,    // "SX": free in both directions
    kBearingFreeAcross = 1,  // free across the symbol's axis
    kBearingFreeAlong = 2,   // free along the symbol's axis
    kBearingFixed = 3,       // "GD": fixed
};

class Bearing {
public:
    // An empty name, type kBearingFreeBoth: the placeholder of a symbol built with a label angle.
    Bearing() = default;
    // "GD" gives kBearingFixed, "SX" kBearingFreeBoth (exact bytes, case-sensitive); any other
    // ending kBearingFreeAlong when `freeAlong` is set, else kBearingFreeAcross. A name shorter
    // than two bytes has no ending: it is reported on standard error and typed as any other.
    Bearing(const std::string& modelName, bool freeAlong);

    const std::string& ModelName() const { return modelName_; }
    int Type() const { return type_; }

private:
    std::string modelName_;
    int type_ = kBearingFreeBoth;
};

// A bearing in plan: a hatched circle, an arrow for each free direction and a leader label
// with the model name.
class BearingSymbol {
public:
    // The label's leader leaves at axisAngle + labelAngle (degrees).
    BearingSymbol(const DL_PointData& position, const Bearing& bearing, const DL_StyleData& style,
                  unsigned scale, double labelAngle, double axisAngle);
    // The label's leader runs at 45° into the corner of the direction code.
    BearingSymbol(const DL_PointData& position, const Bearing& bearing, const DL_StyleData& style,
                  unsigned scale, int direction, double axisAngle);

    const std::vector<Arrowhead>& Arrows() const { return arrows_; }
    const CircleData& Circle() const { return circle_; }
    const Hatch& Fill() const { return hatch_; }
    const Tam::Label_Sample& Label() const { return label_; }
    // The inputs, kept only by the direction-code constructor (zero and empty otherwise).
    const DL_PointData& Position() const { return position_; }
    double Angle() const { return angle_; }
    int Scale() const { return scale_; }
    const Bearing& BearingRecord() const { return bearing_; }

    // The circle, each arrow and the hatch on the symbol layer, then the label with its line
    // and text layers.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& symbolLayer,
              const DL_Attributes& labelLineLayer, const DL_Attributes& labelTextLayer) const;

private:
    void BuildSymbol(const DL_PointData& position, const Bearing& bearing, unsigned scale,
                     double axisAngle);

    std::vector<Arrowhead> arrows_;
    CircleData circle_;
    Hatch hatch_;
    Tam::Label_Sample label_;
    DL_PointData position_;
    double angle_ = 0.0;
    int scale_ = 0;
    Bearing bearing_;
};

}  // namespace bridge
