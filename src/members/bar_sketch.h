// Bar shape sketches: the small drawing of one reinforcing bar that a reinforcement drawing
// places beside its schedule. Each shows the bar's outline to scale, the length of every
// straight piece in centimetres (the drawing's millimetres × 0.1) and the rebar callout that
// names the bar by number, count, grade, diameter and single length.
//
// Every sketch is built completely by its constructor and only emitted by Draw, which takes
// the text layer, the bar layer and the annotation layer in this order and writes nothing
// without a writer. A scale is the configuration's 32-bit integer, taken as unsigned where it
// sizes anything; nothing here divides by it, so a scale of 0 gives degenerate but finite
// sketches.
#pragma once

#include <optional>
#include <vector>

#include <dl_attributes.h>
#include <dl_entities.h>

#include "annotation/dimension.h"
#include "annotation/label.h"
#include "annotation/symbol.h"
#include "annotation/text.h"
#include "drawing/configuration.h"
#include "geometry/line_arc.h"
#include "geometry/point.h"
#include "members/rebar.h"

class DL_Dxf;
class DL_WriterA;

namespace bridge {

// A straight bar along +x from the insertion point. A bar longer than the longest drawn length
// is drawn that long, interrupted by a break symbol, with its full length written beside it.
class StraightBarSketch {
public:
    // length and maxDrawnLength in mm; the callout's leader rises leaderOffset × scale.
    StraightBarSketch(const DL_PointData& insertion, double length, const RebarItem& item,
                      const DL_StyleData& style, int scale, double maxDrawnLength,
                      double leaderOffset);

    // The insertion point.
    DL_PointData StartPoint() const { return bar_.GetStartPoint(); }
    // The bar's end, or for a shortened bar the end of the break line's chord.
    DL_PointData DrawnEndPoint() const;
    // Longer than maxDrawnLength (strictly): drawn shortened with a break line.
    bool IsShortened() const { return breakLine_.has_value(); }

    const Tam::Label_Sample& Callout() const { return callout_; }
    const LineLengthLabel& LengthLabel() const { return lengthLabel_; }
    // Only for a shortened bar.
    const std::optional<LineworkLabel>& BreakLabel() const { return breakLabel_; }
    const std::optional<BreakLine>& Break() const { return breakLine_; }
    const LineData& Bar() const { return bar_; }
    double MaxDrawnLength() const { return maxDrawnLength_; }

    // A bar drawn whole: the bar as a LINE on the bar layer, then its length TEXT on the text
    // layer. A shortened bar: the break line's pieces as LINEs on the bar layer and its
    // zig-zag on the annotation layer, then the length TEXT beside it on the text layer.
    // Last the callout: its leader on the annotation layer, its texts on the text layer.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
              const DL_Attributes& barLayer, const DL_Attributes& annotationLayer) const;

private:
    Tam::Label_Sample callout_;
    LineLengthLabel lengthLabel_;              // on the whole bar; only its text is drawn
    std::optional<LineworkLabel> breakLabel_;  // the length text along the break line
    std::optional<BreakLine> breakLine_;       // the shortened bar
    LineData bar_;                             // the bar at full length
    double maxDrawnLength_;
};

// A straight bar with a leg square to it at each end of the drawn bar, both up (+y) or both
// down (−y), each leg labelled with its length.
class LeggedBarSketch {
public:
    LeggedBarSketch(const DL_PointData& insertion, double length, double legLength,
                    const RebarItem& item, const DL_StyleData& style, int scale, bool legsUp,
                    double maxDrawnLength, double leaderOffset);

    const StraightBarSketch& Straight() const { return straight_; }
    // The leg at the start, then the leg at the drawn end.
    const std::vector<LineLengthLabel>& LegLabels() const { return legLabels_; }
    const std::vector<LineData>& Legs() const { return legs_; }
    bool LegsUp() const { return legsUp_; }

    // The straight bar's Draw, then every leg label: its TEXT on the text layer, its leg as a
    // LINE on the bar layer.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
              const DL_Attributes& barLayer, const DL_Attributes& annotationLayer) const;

private:
    StraightBarSketch straight_;
    std::vector<LineLengthLabel> legLabels_;
    std::vector<LineData> legs_;
    bool legsUp_;
};

// Which way a bent bar runs: a straight piece along y from the insertion point to the bend,
// then a piece sloped by the bend angle from the bend to the end.
enum BentBarDirection : int {
    kBentUpSlopingRight = 0,    // straight piece up, sloped piece rising to the right
    kBentUpSlopingLeft = 1,     // straight piece up, sloped piece rising to the left
    kBentDownSlopingLeft = 2,   // straight piece down, sloped piece falling to the left
    kBentDownSlopingRight = 3,  // straight piece down, sloped piece falling to the right
};

// A bar with one bend, its two pieces labelled with their lengths and its gradient shown either
// by a slope triangle or by an angular dimension of the bend. Only the first two values of
// the length list are read (the straight piece, then the sloped piece); a shorter list is
// reported on standard error and gives an empty sketch. A direction outside 0 to 3 gives an empty sketch: no
// pieces, no callout, nothing written.
class BentBarSketch {
public:
    // The bend angle is atan(rise / run); a slope triangle of that rise and run sits under the
    // sloped piece.
    BentBarSketch(const DL_PointData& insertion, const std::vector<double>& lengths,
                  double rise, double run, int direction, const RebarItem& item,
                  const DL_StyleData& style, int scale);
    // The bend angle in radians, dimensioned with the dimension style; the texts take the
    // style's text style.
    BentBarSketch(const DL_PointData& insertion, const std::vector<double>& lengths,
                  double bendAngle, int direction, const RebarItem& item,
                  const DimStyleSettings& dimStyle, int scale);

    bool IsEmpty() const { return segmentLabels_.empty(); }
    const Tam::Label_Sample& Callout() const { return callout_; }
    // The first piece, then the second; each draws its piece.
    const std::vector<LineLengthLabel>& SegmentLabels() const { return segmentLabels_; }
    // One in the slope-mark form, none in the angle form.
    const std::vector<SlopeTriangle>& SlopeMarks() const { return slopeMarks_; }
    // One in the angle form, none in the slope-mark form.
    const std::vector<AngularDimension>& AngleDimensions() const { return angleDimensions_; }

    // Every segment label (TEXT on the text layer, the piece as a LINE on the bar layer), the
    // callout (leader on the annotation layer, texts on the text layer), every angular
    // dimension on the annotation layer, then every slope triangle (texts on the text layer,
    // lines on the annotation layer).
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
              const DL_Attributes& barLayer, const DL_Attributes& annotationLayer) const;

private:
    struct Shape;
    // The shape for a direction code; none for a code outside 0 to 3.
    static std::optional<Shape> ShapeOf(const DL_PointData& insertion,
                                        const std::vector<double>& lengths, double bendAngle,
                                        int direction);
    // The callout and both segment labels.
    void BuildBar(const Shape& shape, const RebarItem& item, const DL_StyleData& style,
                  int scale);

    Tam::Label_Sample callout_;
    std::vector<LineLengthLabel> segmentLabels_;
    std::vector<SlopeTriangle> slopeMarks_;
    std::vector<AngularDimension> angleDimensions_;
};

// How the ends of a stirrup close it at its top right corner.
enum StirrupKind : int {
    kLappedStirrup = 0,  // straight ends, each running on past the corner
    kHookedStirrup = 1,  // a rounded corner and two hooks bent inwards at 135 degrees
};

// A closed rectangular stirrup drawn from its top left corner (the insertion point): width,
// height and end-piece length are the first three values of the length list; a shorter list
// is reported on standard error and gives an empty sketch. The left side and the bottom carry their lengths;
// the ends at the top right corner follow the kind. Any other kind gives an empty sketch that
// writes nothing.
class HookedBarSketch {
public:
    HookedBarSketch(const DL_PointData& insertion, const std::vector<double>& lengths, int kind,
                    const RebarItem& item, const DL_StyleData& style, int scale);

    bool IsEmpty() const { return sideLabels_.empty(); }
    const Tam::Label_Sample& Callout() const { return callout_; }
    // Left side, bottom, and for a lapped stirrup the top end (its text only).
    const std::vector<LineLengthLabel>& SideLabels() const { return sideLabels_; }
    // Right side and top; for a hooked stirrup then the hook from the right side and the hook
    // from the top.
    const std::vector<LineData>& Lines() const { return lines_; }
    const std::vector<ArcData>& Arcs() const { return arcs_; }
    // The hook length of a hooked stirrup.
    const std::vector<TextEntity>& Texts() const { return texts_; }

    // The callout (leader on the annotation layer, texts on the text layer), every side label
    // (TEXT on the text layer, its side as a LINE on the bar layer when drawn), every line and
    // arc on the bar layer, then every text on the text layer.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
              const DL_Attributes& barLayer, const DL_Attributes& annotationLayer) const;

private:
    void BuildLappedEnds(const DL_PointData& p, double width, double height, double endLength,
                         const DL_StyleData& style, unsigned scale);
    void BuildHookedEnds(const DL_PointData& p, double width, double height, double endLength,
                         const DL_StyleData& style, unsigned scale);

    Tam::Label_Sample callout_;
    std::vector<LineLengthLabel> sideLabels_;
    std::vector<LineData> lines_;
    std::vector<ArcData> arcs_;
    std::vector<TextEntity> texts_;
};

}  // namespace bridge
