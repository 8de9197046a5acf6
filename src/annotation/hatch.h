// The filled shapes of the drawings: the arrowhead every arrow-bearing annotation uses (a
// solid triangle with an optional tail line), the hatch holder (a pattern or solid fill over
// one polyline boundary or over circles) and the filled disc of a reinforcing bar.
//
// All three are built completely by their constructors and only emitted by Draw. A HATCH is
// written as: the head, then per loop its head, its one edge and its end, then the pattern
// part; every loop of these hatches holds exactly one edge.
#pragma once

#include <string>
#include <vector>

#include <dl_attributes.h>
#include <dl_entities.h>

#include "drawing/writers.h"
#include "geometry/line_arc.h"
#include "geometry/point.h"

class DL_Dxf;
class DL_WriterA;

namespace bridge {

inline constexpr char kSolidPattern[] = "SOLID";    // solid fill: arrowheads, filled circles
inline constexpr char kAnsi31Pattern[] = "ANSI31";  // 45° single lines: plate zones, bearings
inline constexpr char kBrickPattern[] = "BRICK";    // brick courses: the steel box sample

// The polyline edge of a boundary: its vertices with their bulges. (The full-circle arc edge
// is HatchEdgeData's own constructor from a centre and a radius.)
HatchEdgeData MakePolylineHatchEdge(const std::vector<DL_VertexData>& vertices);

class Hatch {
public:
    // No loop at all: such a hatch writes nothing. Solid flag true, scale and angle 0, no
    // pattern name, the undefined first edge, a first loop of one edge.
    Hatch();
    // One loop over the boundary (a polyline edge); an empty boundary gives no loop. Only the
    // exact name "SOLID" makes the hatch solid. Angle in degrees.
    Hatch(const std::vector<DL_VertexData>& boundary, double scale, double angle,
          const std::string& pattern);

    // One loop: the circle.
    static Hatch FromCircle(const CircleData& circle, double scale, double angle,
                            const std::string& pattern);
    // The circle's loop first, then one loop per point, in list order: a circle centred on
    // the point whose radius is the vertex's bulge value.
    static Hatch FromCircles(const CircleData& circle, const std::vector<DL_VertexData>& points,
                             double scale, double angle, const std::string& pattern);

    const DL_HatchData& Data() const { return data_; }
    int LoopCount() const { return data_.numLoops; }
    const HatchEdgeData& FirstEdge() const { return firstEdge_; }
    const DL_HatchLoopData& FirstLoop() const { return firstLoop_; }
    const std::vector<HatchEdgeData>& FurtherEdges() const { return furtherEdges_; }
    const std::vector<DL_HatchLoopData>& FurtherLoops() const { return furtherLoops_; }

    // One HATCH entity; nothing for a hatch with no loop (a HATCH without a boundary is not
    // a valid entity).
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    Hatch(const HatchEdgeData& firstEdge, double scale, double angle, const std::string& pattern);
    void AddLoop(const HatchEdgeData& edge);
    bool IsFinite(const DL_Attributes& layer) const;

    DL_HatchData data_;
    HatchEdgeData firstEdge_;
    std::vector<HatchEdgeData> furtherEdges_;
    DL_HatchLoopData firstLoop_;
    std::vector<DL_HatchLoopData> furtherLoops_;
};

// A filled triangle 1.5 × size long with a half-angle of 9° at its tip, pointing along its
// angle, and an optional straight tail running back from the tip.
//
// Every change of tip, angle, size or tail must be followed by Rebuild before drawing.
class Arrowhead {
public:
    // Tip at the origin, angle 0, size 1, tail factor 1.5, not built: it writes nothing until
    // Set (or assigned a built arrowhead).
    Arrowhead() = default;
    // Angle in degrees; the tail is tailFactor × size long (0: no tail).
    Arrowhead(const DL_PointData& tip, double angle, double size, double tailFactor);
    // The tail given as a length, for callers whose tail does not scale with the size: a
    // factor worked out as length / size would divide by a size that may be 0.
    static Arrowhead WithTailLength(const DL_PointData& tip, double angle, double size,
                                    double tailLength);

    void Set(const DL_PointData& tip, double angle, double size, double tailFactor);
    // Recomputes tail end, outline, fill and tail line from tip, angle, size and tail.
    void Rebuild();
    // Moves the tip only; Rebuild must follow.
    void MoveTip(const DL_PointData& direction, double distance) { tip_.Move(direction, distance); }

    // A copy of `first` whose tail factor is replaced by `firstTailFactor`, followed by one
    // tail-less arrow per distance of the spacing text, each the distance further behind the
    // previous one (opposite to the direction in which the arrows point).
    static std::vector<Arrowhead> MakeRow(const Arrowhead& first, const std::string& spacing,
                                          double firstTailFactor);
    // `first` as it is, followed by the tail-less arrows at the distances.
    static std::vector<Arrowhead> MakeRow(const Arrowhead& first,
                                          const std::vector<double>& distances);

    DL_PointData Tip() const { return tip_; }
    DL_PointData TailEnd() const { return tailEnd_; }
    const LineData& TailLine() const { return tailLine_; }
    const std::vector<DL_VertexData>& Outline() const { return outline_; }
    const Hatch& Fill() const { return fill_; }
    double Angle() const { return angle_; }  // degrees
    double Size() const { return size_; }
    double TailFactor() const { return tailFactor_; }
    // The tail's length: the given length, or tail factor × size.
    double TailLength() const;
    bool HasTail() const;
    bool IsBuilt() const { return !outline_.empty(); }

    // The tail as a LINE when there is one, then the fill; nothing before the first build.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    DL_PointData tip_;
    DL_PointData tailEnd_;
    LineData tailLine_;
    std::vector<DL_VertexData> outline_;  // tip, corner A, corner B
    Hatch fill_;
    double angle_ = 0.0;  // degrees
    double size_ = 1.0;
    double tailFactor_ = 1.5;
    // Set by WithTailLength: the tail is tailLength_ long whatever the size.
    bool tailGivenAsLength_ = false;
    double tailLength_ = 0.0;
};

// A filled disc: the reinforcing-bar dot.
class SolidCircle {
public:
    explicit SolidCircle(const CircleData& circle);

    const CircleData& Circle() const { return circle_; }
    const HatchEdgeData& Edge() const { return edge_; }

    // One solid HATCH of one loop, the circle.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    CircleData circle_;
    HatchEdgeData edge_;
};

}  // namespace bridge
