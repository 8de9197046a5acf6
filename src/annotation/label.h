// Labels of the drawings: circled labels and leader labels (with the rebar callout and the
// coordinate label), the bar-number marks of the reinforcement drawings (label rows, arrow
// marks, fan marks), and the texts written along linework (length labels, value labels,
// break lines and the text beside a break line).
//
// Every object is built completely by its constructor and only emitted by Draw. Placement
// uses, for a text style: h its last-used height, f its width factor, s the drawing scale as a
// number, and widths estimated from the GBK byte count (EstimateTextWidth at that scale).
// Nothing here divides by the scale, so a scale of 0 (configuration missing) gives degenerate
// but finite geometry.
#pragma once

#include <string>
#include <vector>

#include <dl_attributes.h>
#include <dl_entities.h>

#include "annotation/hatch.h"
#include "annotation/text.h"
#include "geometry/bulge_segment.h"
#include "geometry/line_arc.h"
#include "geometry/point.h"
#include "geometry/polyline.h"

class DL_Dxf;
class DL_WriterA;

namespace bridge {

class RebarItem;

// Direction codes of leader labels and marks, bit sets: 1 up, 2 down, 4 left, 8 right. Any
// other value acts as kLeaderDownLeft.
enum LeaderDirection : unsigned {
    kLeaderUpLeft = 5,     // up and to the left
    kLeaderDownLeft = 6,   // down and to the left
    kLeaderUpRight = 9,    // up and to the right
    kLeaderDownRight = 10, // down and to the right
};

// ---- circled and leader labels ----

// A short text centred on a point, with an optional circle of LabelTextWidth around it.
class CircledLabel {
public:
    CircledLabel() = default;
    CircledLabel(const DL_PointData& centre, const DL_StyleData& style, unsigned scale,
                 const std::string& text, bool drawCircle);

    // Moves centre, circle and text.
    void Move(const DL_PointData& vector);

    DL_PointData Centre() const { return centre_; }
    const CircleData& Circle() const { return circle_; }
    const TextEntity& Text() const { return text_; }
    bool DrawsCircle() const { return drawCircle_; }

    // The CIRCLE when drawn, then the TEXT (always, even an empty one).
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& circleLayer,
              const DL_Attributes& textLayer) const;

private:
    DL_PointData centre_;
    CircleData circle_;
    TextEntity text_;
    bool drawCircle_ = false;
};

namespace Tam {

// The leader label: a leader from the base point out to a horizontal landing, one text above
// and one below the landing (centred on it) and a circled "bubble" just beyond its end.
class Label_Sample {
public:
    // Empty: no leader, no texts; writes nothing.
    Label_Sample();
    // The leader leaves at `angle` degrees, length × s long; the landing runs to the side of
    // the leader's horizontal component (rightwards when the computed cosine is 0 or more).
    Label_Sample(const DL_PointData& base, const DL_StyleData& style, unsigned scale, double angle,
                 const std::string& upper, const std::string& lower, const std::string& bubble,
                 double length, bool drawCircle);
    // A 45° leader into the corner of the code, rising or falling by length × s. The code is
    // a plain unsigned (a LeaderDirection or any other value, which acts as
    // kLeaderDownLeft): were it the enumeration, an unsigned code would convert silently to
    // the angle of the constructor above.
    Label_Sample(const DL_PointData& base, const DL_StyleData& style, unsigned scale,
                 unsigned code, const std::string& upper, const std::string& lower,
                 const std::string& bubble, double length, bool drawCircle);
    // The rebar callout: count and diameter above, the single length below, the bar number in
    // a drawn circle.
    Label_Sample(const DL_PointData& base, const DL_StyleData& style, unsigned scale,
                 LeaderDirection code, RebarItem item, double length);
    // The coordinate label of the base point: "X=" above and "Y=" below ("%.3f"), no bubble
    // circle. Survey axes (plainAxes false) swap them: "X=" carries y and "Y=" carries x.
    Label_Sample(const DL_PointData& base, const DL_StyleData& style, unsigned scale, double angle,
                 double length, bool plainAxes);
    Label_Sample(const Label_Sample&) = default;
    Label_Sample& operator=(const Label_Sample&) = default;
    virtual ~Label_Sample() = default;

    DL_PointData BasePoint() const { return base_; }
    const DL_StyleData& Style() const { return style_; }
    const std::vector<DL_VertexData>& Leader() const { return leader_; }
    const CircledLabel& Bubble() const { return bubble_; }
    const std::vector<TextEntity>& UpperTexts() const { return upperTexts_; }
    const std::vector<TextEntity>& LowerTexts() const { return lowerTexts_; }

    // The leader as one open LWPOLYLINE on the line layer, the upper and then the lower texts
    // on the text layer, then the bubble (its circle on the line layer). An empty label
    // writes nothing.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lineLayer,
              const DL_Attributes& textLayer) const;
    // Lines and texts on the one layer.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    // Landing length and bubble radius, from the texts.
    struct Landing {
        double upperWidth;
        double lowerWidth;
        double length;
        double bubbleRadius;
    };
    Landing MeasureLanding(const std::string& upper, const std::string& lower,
                           const std::string& bubble, double length, unsigned scale) const;
    // Leader base → knee → landing end; bubble beyond the end on the landing's side σ; the
    // texts centred on the landing.
    void Place(const DL_PointData& knee, double side, const Landing& landing, unsigned scale,
               const std::string& upper, const std::string& lower, const std::string& bubble,
               bool drawCircle);

    DL_PointData base_;
    DL_StyleData style_;
    std::vector<DL_VertexData> leader_;  // base point, knee, landing end
    CircledLabel bubble_;
    std::vector<TextEntity> upperTexts_;
    std::vector<TextEntity> lowerTexts_;
};

}  // namespace Tam

// A circle with a leader label leaving it at 45° into the corner of the code; the text sits
// beyond the landing, without a circle of its own.
class CircleCallout {
public:
    CircleCallout(const DL_PointData& centre, double radius, const DL_StyleData& style,
                  unsigned scale, LeaderDirection code, const std::string& text, double length);

    const Tam::Label_Sample& Label() const { return label_; }
    const CircleData& Circle() const { return circle_; }

    // The label, then the circle as a CIRCLE on the line layer.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lineLayer,
              const DL_Attributes& textLayer) const;

private:
    Tam::Label_Sample label_;
    CircleData circle_;
};

// ---- bar-number marks ----

// A row of bars crossed by one leader: a tailed arrowhead at the first bar, tail-less
// arrowheads at the further bars along the leader, and circled numbers stacked beyond the
// tail, each touching the next.
//
// The leader leaves the first bar square to `direction` turned by `angle` degrees; its tail
// ends `distance` from the bar measured square to the direction, whatever the angle.
class LabelRow {
public:
    // The further bars at the distances of a spacing text ("2*50+70").
    LabelRow(const DL_PointData& firstBar, const std::string& spacing, const DL_StyleData& style,
             unsigned scale, const std::vector<std::string>& texts, double angle, double distance,
             const DL_PointData& direction);
    // The further bars at the cumulative sums of the listed distances.
    LabelRow(const DL_PointData& firstBar, const std::vector<double>& distances,
             const DL_StyleData& style, unsigned scale, const std::vector<std::string>& texts,
             double angle, double distance, const DL_PointData& direction);

    const std::vector<CircledLabel>& Labels() const { return labels_; }
    const std::vector<Arrowhead>& Arrows() const { return arrows_; }

    // Every arrow on the line layer, then every label (circles on the line layer).
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lineLayer,
              const DL_Attributes& textLayer) const;

private:
    std::vector<CircledLabel> labels_;
    std::vector<Arrowhead> arrows_;
};

// One bar pointed at by a tailed arrowhead whose tail ends at a circled number; the leader as
// for LabelRow.
class ArrowRebarMark {
public:
    ArrowRebarMark(const DL_PointData& bar, const DL_StyleData& style, unsigned scale,
                   const std::string& text, double angle, double distance,
                   const DL_PointData& direction);

    const CircledLabel& Label() const { return label_; }
    const Arrowhead& Arrow() const { return arrow_; }

    // The arrow on the line layer, then the label (its circle on the line layer).
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lineLayer,
              const DL_Attributes& textLayer) const;

private:
    CircledLabel label_;
    Arrowhead arrow_;
};

// Several bars tied to one number: parallel slanted leaders from the bars to a common line,
// which runs on beyond the last leader on the label's side to a circled number. For a row
// along +x, kLeaderUpLeft places the number up-left of the row, kLeaderDownLeft down-left,
// kLeaderUpRight up-right and kLeaderDownRight down-right; a single bar (or bars whose first
// and last points coincide) is taken as a row along +x.
class FanRebarMark {
public:
    // No bars: an empty mark that writes nothing.
    FanRebarMark(const std::vector<DL_PointData>& bars, const DL_StyleData& style,
                 unsigned scale, const std::string& text, double angle, double distance,
                 LeaderDirection code);

    const LineData& CommonLine() const { return commonLine_; }
    const std::vector<LineData>& Leaders() const { return leaders_; }
    const CircledLabel& Label() const { return label_; }
    LeaderDirection Code() const { return code_; }
    const std::vector<DL_PointData>& Bars() const { return bars_; }

    // The common line, then every leader, as LINEs on the line layer; then the label.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lineLayer,
              const DL_Attributes& textLayer) const;

private:
    LineData commonLine_;
    std::vector<LineData> leaders_;
    CircledLabel label_;
    LeaderDirection code_;
    std::vector<DL_PointData> bars_;
};

// ---- texts along linework ----
//
// For a line from start to end: D its unit direction, N its left normal (D turned +90°), L its
// length; w the label text's width.

// A given text or the measured length of a line, with an optional leader from the labelled
// point outward.
class LineLengthLabel {
public:
    // A given text at `position` along the line (0 start, 1 end), on the right (−N) or the
    // left side. Parallel texts read along the line, centred 0.1 × h × s past the point;
    // perpendicular texts read along −N and the leader runs from the point along the text to
    // its far end.
    LineLengthLabel(const std::string& text, const DL_PointData& start, const DL_PointData& end,
                    unsigned scale, const DL_StyleData& style, double position, bool rightSide,
                    bool drawText, bool drawLeader, bool drawLine, bool perpendicular);
    // "%.1f" of L × factor, centred on the point at `position`, on the right of the line,
    // reading from the end towards the start, its baseline 0.5 × s off the line; callers
    // then apply MakeUpright. No leader.
    LineLengthLabel(const LineData& line, unsigned scale, const DL_StyleData& style,
                    double position, bool drawText, bool drawLine, double factor);

    void MakeUpright() { text_.MakeUpright(); }
    LineData GetLine() const { return line_; }
    const TextEntity& Text() const { return text_; }
    TextEntity& Text() { return text_; }
    const LineData& Leader() const { return leader_; }

    // The text, the line and the leader, each when its flag is set, in this order.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
              const DL_Attributes& lineLayer, const DL_Attributes& leaderLayer) const;

private:
    TextEntity text_;
    LineData line_;
    LineData leader_;
    bool rightSide_ = false;
    bool drawText_ = false;
    bool drawLeader_ = false;
    bool drawLine_ = false;
    bool perpendicular_ = false;
};

// The arc length of a polyline segment, "%.1f" of length × factor, centred outside the arc's
// middle 0.5 × s off it.
class SegmentLengthLabel {
public:
    SegmentLengthLabel(const ArcSegment& segment, unsigned scale, const DL_StyleData& style,
                       bool drawText, bool drawSegment, double factor);

    void MakeUpright() { text_.MakeUpright(); }
    const TextEntity& Text() const { return text_; }
    const ArcSegment& Segment() const { return segment_; }

    // The text when drawn, then the arc as an ARC when drawn.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
              const DL_Attributes& segmentLayer) const;

private:
    ArcSegment segment_;
    TextEntity text_;
    bool drawText_ = false;
    bool drawSegment_ = false;
};

// "%.1f" of L × factor centred on the middle of a segment, on its left, reading along it.
class ValueLabel {
public:
    ValueLabel(const DL_PointData& start, const DL_PointData& end, unsigned scale,
               const DL_StyleData& style, double factor);

    const TextEntity& Text() const { return text_; }
    const LineData& Line() const { return line_; }

    // The text, then the line.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
              const DL_Attributes& lineLayer) const;

private:
    TextEntity text_;
    LineData line_;
};

// The length of every segment of a polyline in centimetres (its lengths in millimetres × 0.1),
// upright: the straight segments first, then the arcs.
class PolylineLengthLabels {
public:
    PolylineLengthLabels(const PolyLine& polyline, unsigned scale, const DL_StyleData& style,
                         bool drawLabels, bool drawPolyline);

    const std::vector<TextEntity>& Labels() const { return labels_; }

    // The polyline when drawn, then every label when drawn.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
              const DL_Attributes& polylineLayer) const;

private:
    PolyLine polyline_;
    std::vector<TextEntity> labels_;
    bool drawLabels_ = false;
    bool drawPolyline_ = false;
};

// A line interrupted by a zig-zag: the break, `gap` wide, centred at `position` along the
// line, its two spikes `height` up and down. The spikes are offset along the drawing's y axis
// whatever the line's direction (the bars it serves are horizontal). A break that does not fit
// between the ends leaves the line whole and no zig-zag.
class BreakLine {
public:
    BreakLine(const LineData& line, double position, double gap, double height);

    // From the start of the first piece to the end of the last.
    LineData Chord() const;
    const std::vector<DL_VertexData>& ZigZag() const { return zigZag_; }
    const std::vector<LineData>& Pieces() const { return pieces_; }

    // Every piece as a LINE on the line layer, then the zig-zag as one open LWPOLYLINE on the
    // polyline layer (none when there is no zig-zag).
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lineLayer,
              const DL_Attributes& polylineLayer) const;

private:
    std::vector<DL_VertexData> zigZag_;  // empty or four vertices
    std::vector<LineData> pieces_;       // one or two
};

// A text beside a break line's chord, centred at `position` along it, 0.7 × s off it: on the
// right reading against the chord, on the left reading along it.
class LineworkLabel {
public:
    LineworkLabel(const BreakLine& breakLine, const std::string& text, unsigned scale,
                  const DL_StyleData& style, double position, bool rightSide, bool drawText,
                  bool drawBreakLine);

    void MakeUpright() { text_.MakeUpright(); }
    const TextEntity& Text() const { return text_; }
    const BreakLine& Break() const { return breakLine_; }

    // The text on the text layer when drawn, then the break line when drawn.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lineLayer,
              const DL_Attributes& polylineLayer, const DL_Attributes& textLayer) const;

private:
    BreakLine breakLine_;
    TextEntity text_;
    bool drawText_ = false;
    bool drawBreakLine_ = false;
    bool rightSide_ = false;
};

}  // namespace bridge
