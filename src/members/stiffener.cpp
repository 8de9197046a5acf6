/*
 * Works out the outline of a stiffener plate standing against one face of a web under a sloping
 * flange, and the two closed outlines of a plate ring lining a diaphragm's opening. Both stiffener
 * constructors find the point U where the web face meets the flange line and leave the rest to
 * BuildOutline, which stores six vertices and the width dimension; the chamfer queries later pick
 * vertices from that outline by index. The ring takes its outer edge from the opening, offsets it
 * inward by the plate thickness and gets its mass from the area between the two.
 */
#include "members/stiffener.h"

#include <cmath>

#include "drawing/writers.h"
#include "geometry/corner_polyline.h"
#include "geometry/plane_geometry.h"
#include "geometry/polyline.h"
#include "geometry/section_properties.h"
#include "members/steel_mass.h"

namespace bridge::Tam {

// ---- WebVerticalStiffener ----

WebVerticalStiffener::WebVerticalStiffener(const DL_PointData& P, double slope,
                                           double webThickness, double width, double footWidth,
                                           double depth, double chamferHeight, double /*unused*/,
                                           double copeRadius, const std::string& /*material*/,
                                           const DimStyleSettings& style, bool onRight)
    : onRight_(onRight) {
    // The web face point on the flange line through P.
    const double half = webThickness / 2.0;
    // With webThickness 12 and slope 0.02, U is P + (6, 0.12) on the right and P - (6, 0.12) on
    // the left.
    const DL_PointData U = onRight ? P + DL_PointData(half, slope * half)
                                   : P - DL_PointData(half, slope * half);
    BuildOutline(U, slope, P.y, width, footWidth, depth, chamferHeight, copeRadius, style);
}

WebVerticalStiffener::WebVerticalStiffener(const DL_PointData& P, double leftSlope,
                                           double rightSlope, double flangeThickness,
                                           double webThickness, double width, double footWidth,
                                           double depth, double chamferHeight, double /*unused*/,
                                           double copeRadius, const std::string& /*material*/,
                                           const DimStyleSettings& style, bool onRight)
    : onRight_(onRight) {
    // The flange's underside corner lies o sideways of P: the web face meets the underside of
    // the slope on the stiffener's side.
    const double o = SlopeCornerOffset(leftSlope, rightSlope, flangeThickness);
    const double half = webThickness / 2.0;
    // The web faces come out at P.x - o ± half, so they stay webThickness apart whatever o is:
    // with half 6 and o 1 the run is 5 to the right and 7 to the left.
    if (onRight) {
        const double run = half - o;
        BuildOutline(P + DL_PointData(run, rightSlope * run), rightSlope, P.y, width, footWidth,
                     depth, chamferHeight, copeRadius, style);
    } else {
        const double run = half + o;
        BuildOutline(P - DL_PointData(run, leftSlope * run), leftSlope, P.y, width, footWidth,
                     depth, chamferHeight, copeRadius, style);
    }
}

void WebVerticalStiffener::BuildOutline(const DL_PointData& U, double slope, double webTopY,
                                        double width, double footWidth, double depth,
                                        double chamferHeight, double copeRadius,
                                        const DimStyleSettings& style) {
    const double theta = std::atan(slope);
    const double b = width;
    const double f = footWidth;
    const double r = copeRadius;
    // The foot is measured from P's level, not from U's, so stiffeners built on both faces with
    // the same P and depth end level even under a sloping flange.
    const double footY = webTopY - depth;
    // The cope: a clockwise arc of radius r about U between the flange line and the web face.
    const DL_PointData onFlange(r * std::cos(theta), r * std::sin(theta));
    std::vector<DL_VertexData> outline;
    // Both lists run counter-clockwise and close along the flange line. Their order is a contract:
    // the midpoint M below and ChamferStart and ChamferEnd address vertices by index, so a vertex
    // added or moved here means changing those indices too.
    if (onRight_) {
        // A bulge is the tangent of a quarter of the arc's sweep, negative when clockwise. The
        // right arc turns from θ to -90°, the left one from -90° to θ - 180°, so they sweep 90° +
        // θ and 90° - θ; under a level flange both bulges are tan(-22.5°), about -0.414.
        outline = {DL_VertexData(U + onFlange, std::tan((-kPi / 2.0 - theta) / 4.0)),
                   DL_VertexData(DL_PointData(U.x, U.y - r), 0.0),
                   DL_VertexData(DL_PointData(U.x, footY), 0.0),
                   DL_VertexData(DL_PointData(U.x + f, footY), 0.0),
                   DL_VertexData(DL_PointData(U.x + b, footY + chamferHeight), 0.0),
                   DL_VertexData(DL_PointData(U.x + b, U.y + slope * b), 0.0)};
    } else {
        // The mirror arrangement, listed from the outer edge.
        outline = {DL_VertexData(DL_PointData(U.x - b, U.y - slope * b), 0.0),
                   DL_VertexData(DL_PointData(U.x - b, footY + chamferHeight), 0.0),
                   DL_VertexData(DL_PointData(U.x - f, footY), 0.0),
                   DL_VertexData(DL_PointData(U.x, footY), 0.0),
                   DL_VertexData(DL_PointData(U.x, U.y - r), std::tan((theta - kPi / 2.0) / 4.0)),
                   DL_VertexData(U - onFlange, 0.0)};
    }
    SetOutline(outline);

    // The width, measured at the middle of the web-face edge below the cope.
    const DL_PointData M = onRight_ ? (outline[1] + outline[2]) * 0.5
                                    : (outline[3] + outline[4]) * 0.5;
    const DL_PointData across(b, 0.0);
    // The left-hand point is passed first on either side, so the dimension runs toward +x both
    // times.
    widthDimension_ = onRight_
                          ? LinearDimension(M, M + across, 0.0, style, kDimensionAbove, "")
                          : LinearDimension(M - across, M, 0.0, style, kDimensionAbove, "");
}

// Start and end follow the outline's order, so they swap roles: on the right the chamfer starts at
// the foot and ends at the outer edge, on the left the reverse.
DL_PointData WebVerticalStiffener::ChamferStart() const {
    const std::vector<DL_VertexData> outline = GetOutline();
    return onRight_ ? outline[3] : outline[1];
}

DL_PointData WebVerticalStiffener::ChamferEnd() const {
    const std::vector<DL_VertexData> outline = GetOutline();
    return onRight_ ? outline[4] : outline[2];
}

DL_PointData WebVerticalStiffener::CentrePoint() const {
    return (ChamferStart() + ChamferEnd()) * 0.5;
}

// With width 100, footWidth 60 and chamferHeight 30 the chamfer has legs of 40 and 30, so its
// length is 50 and the result 25, on either side.
double WebVerticalStiffener::HalfLength() const {
    return Distance(ChamferStart(), ChamferEnd()) / 2.0;
}

void WebVerticalStiffener::DrawDimension(DL_Dxf& dxf, DL_WriterA* dw,
                                         const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    widthDimension_.Draw(dxf, dw, layer);
}

// ---- RingSteelPlate ----

RingSteelPlate::RingSteelPlate(const DiaphragmPlate& diaphragm, double thickness, double length,
                               const std::string& material)
    : SteelPlate(thickness, material), reference_(0, 0, 0, 0), length_(length) {
    // The ring lines an opening: a diaphragm without one has nothing to line.
    if (!diaphragm.HasOpening()) return;
    // Must be set before BuildOutlines, which anchors the opening's rectangle on it.
    reference_ = DL_VertexData(diaphragm.GetOpeningCorner(), 0.0);
    BuildOutlines(diaphragm.GetOpeningWidth(), diaphragm.GetOpeningHeight(),
                  diaphragm.GetOpeningRadius());
    // The ring's cross-section is the difference of the two areas: a square-cornered 600 × 800
    // opening with thickness 10 gives 480000 - 580 × 780 = 27600 mm².
    massPerLength_ = MassPerLength(PolylineArea(outerOutline_) - PolylineArea(innerOutline_));
    totalMass_ = TotalMass(length_, massPerLength_);
}

void RingSteelPlate::BuildOutlines(double W, double H, double R) {
    // The opening's rectangle on its bottom-left corner: top-left, bottom-left, bottom-right,
    // top-right, counter-clockwise, so a positive offset moves inward.
    const std::vector<DL_VertexData> corners =
        AnchoredPlateRectangle(reference_, W, H, kAnchorBottomLeftCorner);
    PolyLine outline(CornerPolyLine(corners, R, kClosedPolyline));
    outerOutline_ = outline.GetVertices();
    // Offset changes the polyline in place, so the outer vertices have to be taken before it.
    outline.Offset(GetThickness());
    innerOutline_ = outline.GetVertices();
}

void RingSteelPlate::MoveTo(const DL_PointData& point) {
    const DL_PointData shift = point - reference_;
    for (DL_VertexData& v : outerOutline_) v.Move(shift);
    for (DL_VertexData& v : innerOutline_) v.Move(shift);
    reference_.Move(shift);
}

// The angle is absolute, so only the difference from the current one is applied: 30 followed by 45
// turns the ring by a further 15. The reference is the pivot and stays where it is.
void RingSteelPlate::RotateTo(double angle) {
    const DL_PointData centre(reference_.x, reference_.y, reference_.z);
    const double turn = angle - angle_;
    for (DL_VertexData& v : outerOutline_) v.Rotate(turn, centre);
    for (DL_VertexData& v : innerOutline_) v.Rotate(turn, centre);
    angle_ = angle;
}

void RingSteelPlate::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    WritePolyline(dxf, *dw, outerOutline_, kClosedPolyline, layer);
    WritePolyline(dxf, *dw, innerOutline_, kClosedPolyline, layer);
}

}  // namespace bridge::Tam
