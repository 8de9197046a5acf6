/*
 * Builds filled shapes as boundary edges held in memory and writes each as one HATCH entity
 * through dxflib. A circle or vertex list becomes an edge, edges and their loop records gather in
 * a Hatch, and an arrowhead turns its tip, angle and size into a three-vertex Hatch plus a tail
 * line. Drawing first tests the numbers for finiteness, then writes head, loops and pattern part
 * in that order, with WriteLoop shared by Hatch and SolidCircle. Arrowhead geometry is cached, so
 * it must be rebuilt after its inputs change and before it is drawn or copied into a row.
 */
#include "annotation/hatch.h"

#include <cmath>

#include <dl_dxf.h>

#include "geometry/plane_geometry.h"
#include "geometry/spacing_notation.h"

namespace bridge {

namespace {

constexpr double kDegreesToRadians = kPi / 180.0;
constexpr double kArrowHalfAngle = 9.0;    // degrees at the tip
constexpr double kArrowLength = 1.5;       // along the axis, in arrow sizes
constexpr double kSolidFillScale = 1.0;
constexpr double kSolidFillAngle = 0.0;

// Point at `length` behind `tip` against the direction `angle` (degrees), z = 0.
DL_PointData Behind(const DL_PointData& tip, double angle, double length) {
    // With tip (5, 0), angle 0 and length 2 this gives (3, 0): the subtraction is what turns the
    // pointing direction into "behind".
    const double a = angle * kDegreesToRadians;
    return DL_PointData(tip.x - length * std::cos(a), tip.y - length * std::sin(a), 0.0);
}

// The three loop writes of one loop of one edge.
void WriteLoop(DL_Dxf& dxf, DL_WriterA& dw, const DL_HatchLoopData& loop,
               const HatchEdgeData& edge) {
    writeHatchLoop1(dxf, dw, loop, edge);
    writeHatchEdge(dxf, dw, edge);
    dxf.writeHatchLoop2(dw, loop);
}

}  // namespace

HatchEdgeData MakePolylineHatchEdge(const std::vector<DL_VertexData>& vertices) {
    HatchEdgeData edge;
    edge.defined = true;
    edge.type = kEdgePolyline;
    // The count must match the vertex list stored next to it, so both are taken from the same
    // vector here.
    edge.nControl = static_cast<unsigned>(vertices.size());
    edge.polylineVertices = vertices;
    return edge;
}

// ---- Hatch ----

Hatch::Hatch() : data_(0, true, 0.0, 0.0, ""), firstLoop_(1) {}

// The loop count starts at 1 for firstEdge_, which is held apart from the further edges; AddLoop
// counts up from there.
Hatch::Hatch(const HatchEdgeData& firstEdge, double scale, double angle,
             const std::string& pattern)
    : data_(1, pattern == kSolidPattern, scale, angle, pattern),
      firstEdge_(firstEdge),
      firstLoop_(1) {}

Hatch::Hatch(const std::vector<DL_VertexData>& boundary, double scale, double angle,
             const std::string& pattern)
    : Hatch(MakePolylineHatchEdge(boundary), scale, angle, pattern) {
    // The empty edge stays stored; the zero count alone is what makes Draw return early.
    if (boundary.empty()) data_.numLoops = 0;  // a loop without vertices bounds nothing
}

Hatch Hatch::FromCircle(const CircleData& circle, double scale, double angle,
                        const std::string& pattern) {
    return Hatch(HatchEdgeData(circle.GetCentre(), circle.GetRadius()), scale, angle,
                 pattern);
}

Hatch Hatch::FromCircles(const CircleData& circle, const std::vector<DL_VertexData>& points,
                         double scale, double angle, const std::string& pattern) {
    Hatch hatch = FromCircle(circle, scale, angle, pattern);
    // A vertex (10, 20) with bulge 8 becomes a circle of radius 8 around (10, 20). Three points
    // give four loops in all.
    for (const DL_VertexData& point : points) hatch.AddLoop(HatchEdgeData(point, point.bulge));
    return hatch;
}

// Both vectors must grow together, because Draw walks the loops and takes the edge at the same
// index. The count in data_ goes into the HATCH head, so it has to rise with them.
void Hatch::AddLoop(const HatchEdgeData& edge) {
    furtherEdges_.push_back(edge);
    furtherLoops_.push_back(DL_HatchLoopData(1));
    ++data_.numLoops;
}

bool Hatch::IsFinite(const DL_Attributes& layer) const {
    if (!AllFinite(data_) || !AllFinite(firstEdge_)) return false;
    // Of the layer's attributes only the linetype scale is tested here, as the floating-point
    // value that goes out with the entity.
    if (!AllFinite({layer.getLinetypeScale()})) return false;
    for (const HatchEdgeData& edge : furtherEdges_) {
        if (!AllFinite(edge)) return false;
    }
    return true;
}

void Hatch::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    // This comes before the finiteness test, so a hatch without loops is skipped silently even if
    // its scale or angle is not finite.
    if (data_.numLoops == 0 || dw == nullptr) return;
    // Checked whole before the head: a refused edge must not leave half an entity.
    if (!IsFinite(layer)) {
        ReportNonFinite("HATCH");
        return;
    }
    dxf.writeHatch1(*dw, data_, layer);
    WriteLoop(dxf, *dw, firstLoop_, firstEdge_);
    for (size_t i = 0; i < furtherLoops_.size(); ++i) {
        WriteLoop(dxf, *dw, furtherLoops_[i], furtherEdges_[i]);
    }
    writeHatch2(dxf, *dw, data_, firstEdge_);
}

// ---- Arrowhead ----

Arrowhead::Arrowhead(const DL_PointData& tip, double angle, double size, double tailFactor) {
    Set(tip, angle, size, tailFactor);
}

Arrowhead Arrowhead::WithTailLength(const DL_PointData& tip, double angle, double size,
                                    double tailLength) {
    // The default constructor builds nothing, so every input can be set first. The length flag
    // must be in place before Rebuild, which asks TailLength for the tail end.
    Arrowhead arrow;
    arrow.tip_ = tip;
    arrow.angle_ = angle;
    arrow.size_ = size;
    arrow.tailFactor_ = 0.0;
    arrow.tailGivenAsLength_ = true;
    arrow.tailLength_ = tailLength;
    arrow.Rebuild();
    return arrow;
}

void Arrowhead::Set(const DL_PointData& tip, double angle, double size, double tailFactor) {
    tip_ = tip;
    angle_ = angle;
    size_ = size;
    tailFactor_ = tailFactor;
    // Returns an arrow made by WithTailLength to a tail that scales with its size; otherwise the
    // new factor would be ignored.
    tailGivenAsLength_ = false;
    tailLength_ = 0.0;
    Rebuild();
}

double Arrowhead::TailLength() const {
    return tailGivenAsLength_ ? tailLength_ : tailFactor_ * size_;
}

bool Arrowhead::HasTail() const {
    // The size plays no part: a factor of 1.5 with size 0 still counts as a tail, of length 0.
    return tailGivenAsLength_ ? tailLength_ != 0.0 : tailFactor_ != 0.0;
}

void Arrowhead::Rebuild() {
    // The sides are as long as the axis divided by the cosine of the half-angle.
    const double side = kArrowLength / std::cos(kArrowHalfAngle * kDegreesToRadians) * size_;
    // Turning the direction by the half-angle either way swings the two sides apart. For size 2 at
    // the origin and angle 0 the corners are about (-3, 0.475) and (-3, -0.475).
    const DL_PointData cornerA = Behind(tip_, angle_ - kArrowHalfAngle, side);
    const DL_PointData cornerB = Behind(tip_, angle_ + kArrowHalfAngle, side);
    tailEnd_ = Behind(tip_, angle_, TailLength());
    // MakeRow rebuilds one arrow many times, and without this each pass would add three more
    // vertices to the outline.
    outline_.clear();
    outline_.push_back(DL_VertexData(tip_, 0.0));
    outline_.push_back(DL_VertexData(cornerA, 0.0));
    outline_.push_back(DL_VertexData(cornerB, 0.0));
    fill_ = Hatch(outline_, kSolidFillScale, kSolidFillAngle, kSolidPattern);
    tailLine_ = LineData(tip_, tailEnd_);
}

std::vector<Arrowhead> Arrowhead::MakeRow(const Arrowhead& first, const std::string& spacing,
                                          double firstTailFactor) {
    Arrowhead tailed = first;
    // The flag is cleared so that the new factor takes effect even when the first arrow was given
    // a tail length.
    tailed.tailGivenAsLength_ = false;
    tailed.tailFactor_ = firstTailFactor;
    tailed.Rebuild();
    return MakeRow(tailed, ParseSpacingNotation(spacing));
}

std::vector<Arrowhead> Arrowhead::MakeRow(const Arrowhead& first,
                                          const std::vector<double>& distances) {
    std::vector<Arrowhead> row{first};
    // One arrow is moved and copied in turn, starting from the first tip. Distances 50 and 70 put
    // arrows 50 and 120 behind the first, three in all.
    Arrowhead working = first;
    working.tailGivenAsLength_ = false;
    working.tailFactor_ = 0.0;
    const DL_PointData backwards = UnitVector(first.angle_ + 180.0);
    for (double distance : distances) {
        // The moves accumulate: each arrow lies the sum of the distances so far behind.
        working.MoveTip(backwards, distance);
        // Must precede the copy: MoveTip changes the tip alone, so the stored arrow would
        // otherwise keep the previous position's triangle.
        working.Rebuild();
        row.push_back(working);
    }
    return row;
}

void Arrowhead::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    // A default arrow has tail factor 1.5 and so reports a tail; without this test its unset tail
    // line would be drawn.
    if (!IsBuilt()) return;
    if (HasTail()) tailLine_.Draw(dxf, dw, layer);
    fill_.Draw(dxf, dw, layer);
}

// ---- SolidCircle ----

SolidCircle::SolidCircle(const CircleData& circle)
    : circle_(circle), edge_(HatchEdgeData(circle.GetCentre(), circle.GetRadius())) {}

void SolidCircle::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    // The same write sequence as Hatch::Draw, for a fixed count of one loop. Scale and angle are
    // constants, so only the edge and the linetype scale need testing below.
    const DL_HatchData data(1, true, kSolidFillScale, kSolidFillAngle, kSolidPattern, 0.0, 0.0);
    const DL_HatchLoopData loop(1);
    if (dw == nullptr) return;
    if (!AllFinite(edge_) || !AllFinite({layer.getLinetypeScale()})) {
        ReportNonFinite("HATCH");
        return;
    }
    dxf.writeHatch1(*dw, data, layer);
    WriteLoop(dxf, *dw, loop, edge_);
    writeHatch2(dxf, *dw, data, edge_);
}

}  // namespace bridge
