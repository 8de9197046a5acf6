#include "members/diaphragm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geometry/corner_polyline.h"
#include "geometry/line_arc.h"
#include "geometry/plane_geometry.h"
#include "geometry/polyline.h"
#include "geometry/spacing_notation.h"
#include "members/steel_mass.h"

namespace bridge::Tam {
namespace {

// The angle whose sine is component / length: an edge's inclination. Rounding can put the
// ratio a hair outside [−1, 1], and an edge of no length has no inclination (0).
double EdgeAngle(double component, double length) {
    if (length == 0.0) return 0.0;
    return std::asin(std::clamp(component / length, -1.0, 1.0));
}

struct PlateCorners {
    DL_PointData topRight, bottomRight, bottomLeft, topLeft;
};

struct EdgeAngles {
    double top, right, bottom, left;  // radians
};

// V1 … V8: each pair lies at distance r from its plate corner, one on each edge, the first of
// the pair carrying the arc about that corner, cut into the plate (the outline runs clockwise,
// each arc counter-clockwise).
std::vector<DL_VertexData> ScallopVertices(const PlateCorners& c, const EdgeAngles& a, double r) {
    const double aT = a.top, aR = a.right, aB = a.bottom, aL = a.left;
    const DL_PointData alongTop(std::cos(aT), std::sin(aT));
    const DL_PointData upRight(std::sin(aR), std::cos(aR));
    const DL_PointData alongBottom(std::cos(aB), std::sin(aB));
    const DL_PointData upLeft(-std::sin(aL), std::cos(aL));
    // Each bulge is tan(θ/4) of the angle between the corner's two edge directions, as seen
    // from the corner (π/2 at a square corner).
    return {DL_VertexData(c.topRight - alongTop * r, std::tan((kPi / 2 - aR - aT) / 4)),
            DL_VertexData(c.topRight - upRight * r, 0.0),
            DL_VertexData(c.bottomRight + upRight * r, std::tan((kPi / 2 + aR + aB) / 4)),
            DL_VertexData(c.bottomRight - alongBottom * r, 0.0),
            DL_VertexData(c.bottomLeft + alongBottom * r, std::tan((kPi / 2 + aL - aB) / 4)),
            DL_VertexData(c.bottomLeft + upLeft * r, 0.0),
            DL_VertexData(c.topLeft - upLeft * r, std::tan((kPi / 2 - aL + aT) / 4)),
            DL_VertexData(c.topLeft + alongTop * r, 0.0)};
}

// The profiles of both rows in the order they stand along the edge from `from` to `to`,
// whichever row each comes in; profiles at the same position keep the order given.
std::vector<BaseSteel> AlongEdge(const std::vector<BaseSteel>& firstRow,
                                 const std::vector<BaseSteel>& secondRow,
                                 const DL_PointData& from, const DL_PointData& to) {
    std::vector<BaseSteel> profiles = firstRow;
    profiles.insert(profiles.end(), secondRow.begin(), secondRow.end());
    const DL_PointData direction = to - from;
    auto position = [&](const BaseSteel& profile) {
        const DL_PointData offset = profile.GetInsertion() - from;
        return offset.x * direction.x + offset.y * direction.y;
    };
    std::stable_sort(profiles.begin(), profiles.end(),
                     [&](const BaseSteel& a, const BaseSteel& b) {
                         return position(a) < position(b);
                     });
    return profiles;
}

void Append(std::vector<DL_VertexData>& outline, const std::vector<DL_VertexData>& more) {
    outline.insert(outline.end(), more.begin(), more.end());
}

// A `width` × `thickness` plate whose reference is the middle of its left edge.
SteelPlatePro StripPlate(const DL_PointData& reference, double width, double thickness,
                         double length, const std::string& material) {
    return SteelPlatePro(reference, width, thickness, length, material, kAnchorLeftMiddle);
}

// The strip turned about its reference to `angle` degrees.
SteelPlatePro TurnedStrip(const DL_PointData& reference, double width, double thickness,
                          double length, const std::string& material, double angle) {
    SteelPlatePro plate = StripPlate(reference, width, thickness, length, material);
    plate.RotateTo(angle);
    return plate;
}

double Sum(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) sum += v;
    return sum;
}

// A multiple of the drawing scale, formed as a 32-bit whole number as the scale itself is.
double ScaleMultiple(const DimStyleSettings& style, std::uint32_t factor) {
    return static_cast<double>(factor * static_cast<std::uint32_t>(style.drawingScale));
}

}  // namespace

// ---- DiaphragmPlate ----

DiaphragmPlate::DiaphragmPlate(const DL_PointData& C0, const DL_PointData& P3,
                               const DL_PointData& C1, const DL_PointData& P2,
                               const std::vector<BaseSteel>& firstTopRow,
                               const std::vector<BaseSteel>& secondTopRow, double a, double b,
                               double r, double t, double e, double w1, double w2)
    : topLeft_(C0, 0.0), topRight_(C1, 0.0) {
    // The bottom corners lie on the centre line of the bracket's bottom plate: half its
    // thickness above its upper face, measured vertically along the plate's slope. Top corners
    // at the same x leave the bottom plate no run to slope over: it is taken as level (the
    // quotient would be infinite or NaN and carry into every corner).
    const double run = C1.x - C0.x;
    const double m = run == 0.0 ? 0.0 : ((C0.y - a) - (C1.y - b)) / run;
    const double h = (e / 2.0) / std::cos(std::atan(m));
    bottomLeft_ = DL_VertexData(P3 + DL_PointData(0.0, h - a), 0.0);
    bottomRight_ = DL_VertexData(P2 + DL_PointData(0.0, h - b), 0.0);
    BuildTwoRowOutline(firstTopRow, secondTopRow, r, t, w1, w2);
}

DiaphragmPlate::DiaphragmPlate(double g1, double g2, double g3, const DL_PointData& C0,
                               const DL_PointData& C1, const DL_PointData& C2,
                               const DL_PointData& C3, const std::vector<BaseSteel>& topRow,
                               const std::vector<BaseSteel>& bottomRow,
                               const std::vector<BaseSteel>& leftRow,
                               const std::vector<BaseSteel>& rightRow, double r,
                               const DL_PointData& A, double W, double H, double R, double ox,
                               double oy, double t, double o, double tt)
    : topLeft_(C0, 0.0), topRight_(C1, 0.0), bottomRight_(C2, 0.0), bottomLeft_(C3, 0.0),
      openingOffset_(oy), openingWidth_(W), openingHeight_(H), openingRadius_(R) {
    BuildFourRowOutline(g1, g2, g3, topRow, bottomRow, leftRow, rightRow, r, t, o, tt);
    BuildOpening(A, W, H, R, ox, oy, t);
}

DiaphragmPlate::DiaphragmPlate(double g1, double g2, double g3, const DL_PointData& C0,
                               const DL_PointData& C1, const DL_PointData& C2,
                               const DL_PointData& C3, const std::vector<BaseSteel>& topRow,
                               const std::vector<BaseSteel>& bottomRow,
                               const std::vector<BaseSteel>& leftRow,
                               const std::vector<BaseSteel>& rightRow, double r, double t,
                               double o, double tt)
    : topLeft_(C0, 0.0), topRight_(C1, 0.0), bottomRight_(C2, 0.0), bottomLeft_(C3, 0.0) {
    BuildFourRowOutline(g1, g2, g3, topRow, bottomRow, leftRow, rightRow, r, t, o, tt);
}

DL_PointData DiaphragmPlate::GetOpeningCorner() const {
    return hasOpening_ ? openingCorner_ : DL_PointData(0.0, 0.0, 0.0);
}

void DiaphragmPlate::BuildTwoRowOutline(const std::vector<BaseSteel>& firstRow,
                                        const std::vector<BaseSteel>& secondRow, double r,
                                        double t, double w1, double w2) {
    const LineData right(bottomRight_, topRight_);  // C2 → C1: its left is the panel
    const LineData top(topRight_, topLeft_);        // C1 → C0
    const LineData left(topLeft_, bottomLeft_);     // C0 → C3: its left is the panel
    PlateCorners corners;
    corners.topRight = IntersectOffsetLines(right, w2 / 2.0, top, 0.0);
    corners.bottomRight = bottomRight_ - DL_PointData(w2 / 2.0, 0.0);
    corners.bottomLeft = bottomLeft_ + DL_PointData(w1 / 2.0, 0.0);
    corners.topLeft = IntersectOffsetLines(left, w1 / 2.0, top, 0.0);

    EdgeAngles angles;
    angles.top = EdgeAngle(topRight_.y - topLeft_.y, Distance(topRight_, topLeft_));
    angles.right = EdgeAngle(topRight_.x - bottomRight_.x, Distance(topRight_, bottomRight_));
    angles.left = EdgeAngle(bottomLeft_.x - topLeft_.x, Distance(bottomLeft_, topLeft_));
    angles.bottom = EdgeAngle(bottomRight_.y - bottomLeft_.y,
                              Distance(corners.bottomRight, corners.bottomLeft));

    // Clockwise from the top right; the top edge runs from V8 (at C0's end) through the
    // cut-outs of both rows back to V1. The rows may come in either order along the edge (the
    // right bracket gives its flat bars, near the tip, before its bulbs), so their profiles are
    // taken by position: cut-outs out of order would send the edge back over itself.
    std::vector<DL_VertexData> outline = ScallopVertices(corners, angles, r);
    Append(outline, ConcatCutOutOutlines(AlongEdge(firstRow, secondRow, topLeft_, topRight_),
                                         false));
    plate_ = SteelPlatePro(outline.front(), outline, t, kSteelGrade);
}

void DiaphragmPlate::BuildFourRowOutline(double g1, double g2, double g3,
                                         const std::vector<BaseSteel>& topRow,
                                         const std::vector<BaseSteel>& bottomRow,
                                         const std::vector<BaseSteel>& leftRow,
                                         const std::vector<BaseSteel>& rightRow, double r,
                                         double t, double o, double tt) {
    // How far the top plate's underside corner lies sideways of its upper-face corner, at the
    // left and at the right reference corner.
    const double k1 = SlopeCornerOffset(g1, g2, tt);
    const double k2 = SlopeCornerOffset(g2, g3, tt);
    const LineData right(bottomRight_, topRight_);  // C2 → C1
    const LineData top(topRight_, topLeft_);        // C1 → C0
    const LineData left(topLeft_, bottomLeft_);     // C0 → C3
    const LineData bottom(bottomLeft_, bottomRight_);  // C3 → C2
    PlateCorners corners;
    corners.topRight = IntersectOffsetLines(right, o / 2.0 + k2, top, 0.0);
    corners.bottomRight = IntersectOffsetLines(right, o / 2.0, bottom, 0.0);
    corners.bottomLeft = IntersectOffsetLines(left, o / 2.0, bottom, 0.0);
    corners.topLeft = IntersectOffsetLines(left, o / 2.0 - k1, top, 0.0);

    EdgeAngles angles;
    angles.top = EdgeAngle(topRight_.y - topLeft_.y, Distance(topRight_, topLeft_));
    angles.right = EdgeAngle(topRight_.x - bottomRight_.x, Distance(topRight_, bottomRight_));
    angles.left = EdgeAngle(bottomLeft_.x - topLeft_.x, Distance(bottomLeft_, topLeft_));
    angles.bottom = EdgeAngle(bottomRight_.y - bottomLeft_.y, Distance(bottomRight_, bottomLeft_));

    // Clockwise from the top right, each edge carrying the cut-outs of the profiles standing
    // on it in the direction the outline runs.
    const std::vector<DL_VertexData> v = ScallopVertices(corners, angles, r);
    std::vector<DL_VertexData> outline = {v[0], v[1]};
    Append(outline, ConcatCutOutOutlines(rightRow, false));
    Append(outline, {v[2], v[3]});
    Append(outline, ConcatCutOutOutlines(bottomRow, true));
    Append(outline, {v[4], v[5]});
    Append(outline, ConcatCutOutOutlines(leftRow, true));
    Append(outline, {v[6], v[7]});
    Append(outline, ConcatCutOutOutlines(topRow, false));
    plate_ = SteelPlatePro(outline.front(), outline, t, kSteelGrade);
}

void DiaphragmPlate::BuildOpening(const DL_PointData& A, double W, double H, double R, double ox,
                                  double oy, double t) {
    const DL_PointData corner = A + DL_PointData(ox, oy);
    const std::vector<DL_VertexData> corners = {
        DL_VertexData(corner, 0.0), DL_VertexData(corner + DL_PointData(W, 0.0), 0.0),
        DL_VertexData(corner + DL_PointData(W, H), 0.0),
        DL_VertexData(corner + DL_PointData(0.0, H), 0.0)};
    // Eight vertices for R > 0, beginning with the tangent point R above the first corner.
    const std::vector<DL_VertexData> outline =
        PolyLine(CornerPolyLine(corners, R, kClosedPolyline)).GetVertices();
    opening_ = SteelPlatePro(outline.front(), outline, t, kSteelGrade);
    openingCorner_ = corner;
    hasOpening_ = true;
}

void DiaphragmPlate::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    plate_.Draw(dxf, dw, layer);
    if (hasOpening_) opening_.Draw(dxf, dw, layer);
}

// ---- PlateGroup ----

PlateGroup::PlateGroup(const DiaphragmPlate& diaphragm, double y, const std::string& leftNotation,
                       const std::string& rightNotation, double A, double t, double tr, double L,
                       const DimStyleSettings& /*style*/, const std::string& /*material*/) {
    // The plates are placed beside the opening: without one there is nowhere to put them.
    if (!diaphragm.HasOpening()) return;
    const std::vector<double> left = ParseSpacingNotation(leftNotation);
    const std::vector<double> right = ParseSpacingNotation(rightNotation);
    // Widths and positions from the same sums, so the ribs and the plate ends meet exactly.
    const double leftWidth = Sum(left);
    const double rightWidth = Sum(right);

    const DL_PointData K = diaphragm.GetOpeningCorner();
    const double lift = y - diaphragm.GetOpeningOffset();
    const DL_PointData leftStart = K + DL_PointData(-leftWidth, lift);
    const DL_PointData rightStart = K + DL_PointData(diaphragm.GetOpeningWidth(), lift);

    mainPlates_.push_back(StripPlate(leftStart, leftWidth, t, L, kSteelGrade));
    mainPlates_.push_back(StripPlate(rightStart, rightWidth, t, L, kSteelGrade));
    AddRibPairs(leftStart, left, A, t, tr, L);
    AddRibPairs(rightStart, right, A, t, tr, L);
}

void PlateGroup::AddRibPairs(const DL_PointData& start, const std::vector<double>& spacings,
                             double A, double t, double tr, double L) {
    double v = 0.0;
    for (std::size_t i = 0; i + 1 < spacings.size(); ++i) {
        v += spacings[i];
        // One stands on the plate's upper face, one hangs from its lower face.
        rotatedPlates_.push_back(
            TurnedStrip(start + DL_PointData(v, t / 2.0), A, tr, L, kSteelGrade, 90.0));
        rotatedPlates_.push_back(
            TurnedStrip(start + DL_PointData(v, -t / 2.0), A, tr, L, kSteelGrade, -90.0));
    }
}

PlateGroup::PlateGroup(const DL_PointData& G1, const DL_PointData& G2,
                       const std::string& verticalNotation, const std::string& horizontalNotation,
                       double T, double L, const DimStyleSettings& style,
                       const std::string& material) {
    const std::vector<double> heights = ParseSpacingNotation(verticalNotation);
    const std::vector<double> spans = ParseSpacingNotation(horizontalNotation);
    // The grid is measured from the first value of each list.
    if (heights.empty() || spans.empty()) return;

    // The width is the plain sum of the values after the first, the same sums that place the
    // vertical plates and the chain, so fractional values leave no gap at the plates' ends.
    const double x0 = spans.front();
    const double width = Sum(spans) - x0;
    const double gap = (G2.x - G1.x) - x0 - width;  // from the plates' right end to G2

    // Horizontal plates at the running sums of the heights.
    std::vector<double> levels;
    double c = 0.0;
    for (double u : heights) {
        c += u;
        levels.push_back(c);
        mainPlates_.push_back(StripPlate(G1 + DL_PointData(x0, c), width, T, L, material));
    }

    // The chain of the horizontal values and the closing gap, midway between the first and the
    // last plate; then the height of the first plate at the plates' right end.
    const double chainOffset = ScaleMultiple(style, 3);
    const DL_PointData base = G1 + DL_PointData(0.0, (heights.front() + levels.back()) / 2.0);
    double X = 0.0;
    for (double h : spans) {
        dimensions_.emplace_back(base + DL_PointData(X, 0.0), base + DL_PointData(X + h, 0.0),
                                 chainOffset, style, kDimensionAbove, "");
        X += h;
    }
    dimensions_.emplace_back(base + DL_PointData(X, 0.0), base + DL_PointData(X + gap, 0.0),
                             chainOffset, style, kDimensionAbove, "");
    dimensions_.emplace_back(G2 + DL_PointData(-gap, 0.0), G2 + DL_PointData(-gap, heights.front()),
                             ScaleMultiple(style, 2), style, kDimensionRight, "");

    // Vertical plates in each bay, bottom to top, standing on the lower plate's upper face and
    // reaching the upper plate's lower face, at the running sums of the inner values.
    for (std::size_t j = 0; j + 1 < heights.size(); ++j) {
        const double y = levels[j] + T / 2.0;
        double x = x0;
        for (std::size_t i = 1; i + 1 < spans.size(); ++i) {
            x += spans[i];
            rotatedPlates_.push_back(TurnedStrip(G1 + DL_PointData(x, y), heights[j + 1] - T, T,
                                                 L, material, 90.0));
        }
    }
}

void PlateGroup::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    for (const SteelPlatePro& plate : mainPlates_) plate.Draw(dxf, dw, layer);
    for (const SteelPlatePro& plate : rotatedPlates_) plate.Draw(dxf, dw, layer);
}

void PlateGroup::DrawRotatedFirst(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    for (const SteelPlatePro& plate : rotatedPlates_) plate.Draw(dxf, dw, layer);
    for (const SteelPlatePro& plate : mainPlates_) plate.Draw(dxf, dw, layer);
}

void PlateGroup::DrawDimensions(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    for (const LinearDimension& dimension : dimensions_) dimension.Draw(dxf, dw, layer);
}

void PlateGroup::EmptyDraw(DL_Dxf& /*dxf*/, DL_WriterA* /*dw*/,
                           const DL_Attributes& /*layer*/) const {}

}  // namespace bridge::Tam
