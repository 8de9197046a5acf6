#include "members/steel_profile.h"

#include <algorithm>
#include <cmath>

#include "drawing/writers.h"
#include "geometry/corner_polyline.h"
#include "geometry/line_arc.h"
#include "geometry/plane_geometry.h"
#include "geometry/section_properties.h"
#include "geometry/spacing_notation.h"
#include "members/steel_mass.h"

namespace bridge::Tam {
namespace {

// A quarter circle.
const double kQuarterBulge = std::tan(kPi / 8.0);
// A half circle.
constexpr double kHalfBulge = 1.0;

// Every bulb flat weighs as the 200 × 12 one, whose section and cut-out all of them take.
constexpr double kBulbFlatUnitWeight = 23.28;  // kg/m
constexpr char kDefaultBulbFlat[] = "200x12";

DL_VertexData Vertex(double x, double y, double bulge) { return DL_VertexData(x, y, 0.0, bulge); }

// The mirror image about the vertical line x = axis, traversed the other way, each arc kept on
// its own segment: the vertex that now starts a segment takes the bulge the segment had (the
// mirror and the reversal each negate it). The last vertex of the result has bulge 0 (an open
// list has no segment after it).
std::vector<DL_VertexData> MirroredReversed(const std::vector<DL_VertexData>& vertices,
                                            double axis) {
    std::vector<DL_VertexData> result;
    result.reserve(vertices.size());
    for (std::size_t i = vertices.size(); i-- > 0;) {
        const DL_VertexData& v = vertices[i];
        const double bulge = i > 0 ? vertices[i - 1].bulge : 0.0;
        result.emplace_back(2.0 * axis - v.x, v.y, v.z, bulge);
    }
    return result;
}

// The mirror image of a closed chain of corner points about x = axis, traversed the other
// way (so it runs in the same sense); the radii follow their corners.
void MirrorCorners(std::vector<DL_VertexData>& corners, std::vector<double>& radii, double axis) {
    std::reverse(corners.begin(), corners.end());
    for (DL_VertexData& c : corners) c.x = 2.0 * axis - c.x;
    std::reverse(radii.begin(), radii.end());
}

BulbFlatRow BulbFlatRowOf(const std::string& designation) {
    if (designation == kDefaultBulbFlat) return BulbFlatRow{40.0, 200.0, 12.0, 8.0, 2966.0};
    return BulbFlatRow{};
}

}  // namespace

// ---- BaseSteel ----

void BaseSteel::Translate(const DL_PointData& vector) {
    for (DL_VertexData& v : sectionOutline_) v.Move(vector);
    for (DL_VertexData& v : cutOutOutline_) v.Move(vector);
    insertion_.Move(vector);
}

void BaseSteel::Rotate(double angle, const DL_PointData& centre) {
    // A copy: the centre may be the insertion, which turns with the rest.
    const DL_PointData c(centre.x, centre.y, centre.z);
    angle_ += angle;
    for (DL_VertexData& v : sectionOutline_) v.Rotate(angle, c);
    for (DL_VertexData& v : cutOutOutline_) v.Rotate(angle, c);
    insertion_.Rotate(angle, c);
}

void BaseSteel::MoveTo(const DL_PointData& point) {
    Translate(point - insertion_);
}

void BaseSteel::RotateTo(double angle) {
    Rotate(angle - angle_, insertion_);
    angle_ = angle;
}

void BaseSteel::DrawSection(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    WritePolyline(dxf, *dw, sectionOutline_, kClosedPolyline, layer);
}

void BaseSteel::DrawWithCutOut(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& sectionLayer,
                               const DL_Attributes& cutOutLayer) const {
    if (dw == nullptr) return;
    WritePolyline(dxf, *dw, cutOutOutline_, kClosedPolyline, cutOutLayer);
    WritePolyline(dxf, *dw, sectionOutline_, kClosedPolyline, sectionLayer);
}

// ---- BulbFlatSteel ----

BulbFlatSteel::BulbFlatSteel(const DL_VertexData& insertion, const std::string& designation,
                             bool mirrored)
    : BaseSteel(insertion), mirrored_(mirrored), designation_(designation),
      row_(BulbFlatRowOf(designation)) {
    SetKind(kBulbFlat);
    SetUnitWeight(kBulbFlatUnitWeight);
    const double X = insertion.x;
    const double Y = insertion.y;

    // Bulb toward −x: the flat face at X + 6, the bulb's two corners filleted with radius 8.
    cornerPoints_ = {Vertex(X + 6, Y, 0), Vertex(X - 6, Y, 0), Vertex(X - 6, Y - 171.215, 0),
                     Vertex(X - 55.856, Y - 200, 0), Vertex(X + 6, Y - 200, 0)};
    cornerRadii_ = {0, 0, 8, 8, 0};
    std::vector<DL_VertexData> cutOut = {
        Vertex(X - 55, Y, 0),           Vertex(X - 55, Y - 193.4256, kQuarterBulge),
        Vertex(X - 25, Y - 223.4256, 0), Vertex(X + 6, Y - 223.4256, kHalfBulge),
        Vertex(X + 6, Y - 143.4256, 0), Vertex(X + 6, Y - 35, kQuarterBulge),
        Vertex(X + 41, Y, 0)};
    if (mirrored_) {
        MirrorCorners(cornerPoints_, cornerRadii_, X);
        cutOut = MirroredReversed(cutOut, X);
    }

    filletedSection_ = PolyLine(CornerPolyLine(cornerPoints_, cornerRadii_, kClosedPolyline));
    SetSectionOutline(filletedSection_.GetVertices());
    SetCutOutOutline(cutOut);
}

BulbFlatSteel::BulbFlatSteel(bool mirrored)
    : BulbFlatSteel(DL_VertexData(0, 0, 0, 0), kDefaultBulbFlat, mirrored) {}

// ---- SteelPlateSteel ----

SteelPlateSteel::SteelPlateSteel(const DL_VertexData& insertion, double width, double thickness,
                                 bool mirrored)
    : BaseSteel(insertion), mirrored_(mirrored), width_(width), thickness_(thickness) {
    SetKind(kFlatBar);
    SetUnitWeight(MassPerLength(width * thickness));
    const double X = insertion.x;
    const double Y = insertion.y;
    const double w = width;
    const double h = thickness / 2.0;
    const double a = footArcRadius_;
    const double c = straightFoot_;
    // An arc narrower than the bar cannot wrap its tip (the square root and the arcsine below
    // would have no value): it is never taken below half the thickness, where it becomes the
    // half circle over the tip.
    const double r = std::max(tipArcRadius_, std::fabs(h));

    SetSectionOutline({Vertex(X - h, Y, 0), Vertex(X + h, Y, 0), Vertex(X + h, Y + w, 0),
                       Vertex(X - h, Y + w, 0)});

    // The tip arc about (X, Y + w), from the bar's face at the depth where the circle meets
    // it, over the tip to the far side: 270° less the angle the half thickness subtends.
    const double faceRise = std::sqrt(r * r - h * h);
    const double subtended = std::asin(std::clamp(h / r, -1.0, 1.0)) * 180.0 / kPi;
    const double sweep = (270.0 - subtended) * kPi / 180.0;
    const std::vector<DL_VertexData> cutOut = {
        Vertex(X + h + a, Y, kQuarterBulge), Vertex(X + h, Y + a, 0),
        Vertex(X + h, Y + w - faceRise, std::tan(sweep / 4.0)), Vertex(X - r, Y + w, 0),
        Vertex(X - h - c, Y, 0)};
    SetCutOutOutline(mirrored_ ? MirroredReversed(cutOut, X) : cutOut);
}

SteelPlateSteel::SteelPlateSteel(bool mirrored)
    : SteelPlateSteel(DL_VertexData(0, 0, 0, 0), 120.0, 10.0, mirrored) {}

// ---- USteel ----

namespace {

// The cope of a U-rib's cut-out on its +x side, from the bottom up to the top corner: the
// diaphragm clears the rib's bottom by 30 and its web by 60, turns with radius 45 between the
// two, rises along the 60 line and swings over a circle of radius 25 (centred 35 out from the
// web, 100 above the lowered bottom line) back to the web face, which it then follows up to
// an arc of radius 30 about the top corner. Seven vertices, L1 … L7.
std::vector<DL_VertexData> URibCopeRightSide(const DL_PointData& insertion, double topWidth,
                                             double bottomWidth, double height, double alpha) {
    const double X = insertion.x;
    const double Y = insertion.y;
    const DL_PointData bottomCorner(X + bottomWidth / 2.0, Y - height);
    const DL_PointData topCorner(X + topWidth / 2.0, Y);
    // Both lines have their left normal towards the rib: +y for the bottom, −x for the web, so
    // negative offsets move out of the rib.
    const LineData bottom(DL_PointData(X - bottomWidth / 2.0, Y - height), bottomCorner);
    const LineData web(bottomCorner, topCorner);
    const DL_PointData up = web.GetDirection();
    const DL_PointData outward(std::cos(alpha), -std::sin(alpha));

    constexpr double kBottomClearance = 30.0;
    constexpr double kWebClearance = 60.0;
    constexpr double kCopeFillet = 45.0;
    constexpr double kCircleRise = 130.0;    // circle centre above the lowered bottom line
    constexpr double kCircleInset = 25.0;    // circle centre inside the cleared web line
    constexpr double kCircleRadius = 25.0;   // touches the cleared web line
    constexpr double kWebReturnDrop = 12.5;  // where the cope meets the web, below the centre
    constexpr double kWebReturnInset = 35.0; // back onto the web face
    constexpr double kTopArcRadius = 30.0;

    const DL_PointData corner =
        IntersectOffsetLines(bottom, -kBottomClearance, web, -kWebClearance);
    FilletTangents fillet;
    FilletPoints(corner - DL_PointData(1.0, 0.0), corner, corner + up, kCopeFillet, fillet);
    const double centreLine = -kBottomClearance + kCircleRise;
    const double centreWeb = -kWebClearance + kCircleInset;
    const DL_PointData centre = IntersectOffsetLines(bottom, centreLine, web, centreWeb);
    const DL_PointData webReturn = IntersectOffsetLines(
        bottom, centreLine - kWebReturnDrop, web, centreWeb + kWebReturnInset);
    const DL_PointData circleStart = centre + outward * kCircleRadius;
    // The first tangent point is the one the circle, run counter-clockwise, leaves towards
    // the web return.
    DL_PointData circleEnd;
    DL_PointData otherTangent;
    TangentPoints(webReturn, centre, kCircleRadius, circleEnd, otherTangent);
    const double circleSweep = DirectedAngle(circleStart - centre, circleEnd - centre);

    const DL_PointData webTop = topCorner - up * kTopArcRadius;
    return {DL_VertexData(fillet.first.x, fillet.first.y, 0.0, fillet.first.bulge),
            DL_VertexData(fillet.second.x, fillet.second.y, 0.0, 0.0),
            DL_VertexData(circleStart.x, circleStart.y, 0.0, std::tan(circleSweep / 4.0)),
            DL_VertexData(circleEnd.x, circleEnd.y, 0.0, 0.0),
            DL_VertexData(webReturn.x, webReturn.y, 0.0, 0.0),
            DL_VertexData(webTop.x, webTop.y, 0.0, std::tan((alpha + kPi / 2.0) / 4.0)),
            DL_VertexData(topCorner.x + kTopArcRadius, Y, 0.0, 0.0)};
}

}  // namespace

USteel::USteel(const DL_VertexData& insertion, double topWidth, double bottomWidth, double height,
               double thickness, double cornerRadius)
    : BaseSteel(insertion), topWidth_(topWidth), bottomWidth_(bottomWidth), height_(height),
      thickness_(thickness), cornerRadius_(cornerRadius) {
    SetKind(kURib);
    const double X = insertion.x;
    const double Y = insertion.y;
    const double T = topWidth;
    const double B = bottomWidth;
    const double H = height;
    const double t = thickness;
    const double R = cornerRadius;
    // The web's inclination from vertical, and half the bottom corner's outer angle: the inner
    // corners lie t/tan β in from the outer ones along the bottom. A rib without height has no
    // web to incline: its widths over no height would give 0 / 0 or a web lying flat, with
    // the inner bottom corners t / tan 0 away; it is taken with upright webs.
    const double alpha = H == 0.0 ? 0.0 : std::atan((T - B) / 2.0 / H);
    const double beta = (alpha + kPi / 2.0) / 2.0;

    cornerPoints_ = {Vertex(X - T / 2, Y, 0),
                     Vertex(X - B / 2, Y - H, 0),
                     Vertex(X + B / 2, Y - H, 0),
                     Vertex(X + T / 2, Y, 0),
                     Vertex(X + T / 2 - t / std::cos(alpha), Y, 0),
                     Vertex(X + B / 2 - t / std::tan(beta), Y - H + t, 0),
                     Vertex(X - B / 2 + t / std::tan(beta), Y - H + t, 0),
                     Vertex(X - T / 2 + t / std::cos(alpha), Y, 0)};
    cornerRadii_ = {0, R, R, 0, 0, R - t, R - t, 0};
    filletedSection_ = PolyLine(CornerPolyLine(cornerPoints_, cornerRadii_, kClosedPolyline));
    SetSectionOutline(filletedSection_.GetVertices());
    SetUnitWeight(MassPerLength(PolylineArea(GetSectionOutline())));

    // Symmetric about x = X: the +x side bottom to top, then its mirror image top to bottom.
    std::vector<DL_VertexData> cutOut = URibCopeRightSide(insertion, T, B, H, alpha);
    const std::vector<DL_VertexData> leftSide = MirroredReversed(cutOut, X);
    cutOut.insert(cutOut.end(), leftSide.begin(), leftSide.end());
    // Each mirrored vertex carries the bulge of the vertex before it in the +x list; for the
    // mirrored L1 that wraps round to L7 (straight).
    cutOut.back().bulge = cutOut[6].bulge;
    SetCutOutOutline(cutOut);
}

USteel::USteel() : USteel(DL_VertexData(0, 0, 0, 0), 300.0, 170.0, 280.0, 8.0, 40.0) {}

// ---- rows ----

std::vector<BaseSteel> ArrangeProfiles(const BaseSteel& profile, const std::string& spacing,
                                       const DL_VertexData& start, double slope, bool alongX) {
    const std::vector<double> distances = ParseSpacingNotation(spacing);
    BaseSteel placed = profile;
    placed.Rotate(std::atan(slope) * 180.0 / kPi, placed.GetInsertion());

    std::vector<BaseSteel> row;
    row.reserve(distances.size());
    double s = 0.0;
    for (double d : distances) {
        DL_PointData target;
        if (alongX) {
            s += d;
            target = start + DL_PointData(s, slope * s, 0.0);
        } else {
            s -= d;  // the row runs downward
            target = start + DL_PointData(slope * s, s, 0.0);
        }
        placed.MoveTo(target);
        row.push_back(placed);
    }
    return row;
}

std::vector<DL_VertexData> ConcatCutOutOutlines(const std::vector<BaseSteel>& profiles,
                                                bool reverse) {
    std::vector<DL_VertexData> joined;
    auto append = [&joined](const BaseSteel& profile) {
        const std::vector<DL_VertexData> cutOut = profile.GetCutOutOutline();
        joined.insert(joined.end(), cutOut.begin(), cutOut.end());
    };
    if (reverse) {
        std::for_each(profiles.rbegin(), profiles.rend(), append);
    } else {
        std::for_each(profiles.begin(), profiles.end(), append);
    }
    return joined;
}

void DrawProfileSections(const std::vector<BaseSteel>& profiles, DL_Dxf& dxf, DL_WriterA* dw,
                         const DL_Attributes& layer) {
    if (dw == nullptr) return;
    for (const BaseSteel& profile : profiles) profile.DrawSection(dxf, dw, layer);
}

void DrawProfilesWithCutOuts(const std::vector<BaseSteel>& profiles, DL_Dxf& dxf, DL_WriterA* dw,
                             const DL_Attributes& sectionLayer, const DL_Attributes& cutOutLayer) {
    if (dw == nullptr) return;
    for (const BaseSteel& profile : profiles) {
        profile.DrawWithCutOut(dxf, dw, sectionLayer, cutOutLayer);
    }
}

}  // namespace bridge::Tam
