/*
 * Builds the section outlines of steel plates and derives their masses. A rectangle gets its
 * corners from an anchor code and its mass from areal mass times width. The sloped shapes first
 * construct the base with an empty outline, then work out their vertices and hand them to
 * AdoptOutline, which sets outline, length and masses together. Vertices are stored in drawing
 * coordinates, not relative to the reference, so MoveTo and RotateTo rewrite them; the masses stay
 * as they were.
 */
#include "members/steel_plate.h"

#include <cmath>

#include "drawing/writers.h"
#include "geometry/plane_geometry.h"
#include "geometry/polyline.h"
#include "geometry/section_properties.h"
#include "members/steel_mass.h"

namespace bridge::Tam {
namespace {

constexpr double kDefaultThickness = 12.0;  // mm
constexpr double kDefaultLength = 1000.0;   // mm

// The two parts of an anchor code: where the rectangle's left edge and bottom edge lie
// relative to the reference, in widths and thicknesses.
struct AnchorShift {
    double left;    // 0 left edge, −1 right edge, −1/2 centre
    double bottom;  // −1 top, 0 bottom, −1/2 middle
};

// The factors are scaled by width and thickness later, so one table serves all sizes. For
// kAnchorTopMiddle a 200 × 10 rectangle gets left = −0.5 × 200 = −100 and bottom = −1 × 10 = −10:
// it hangs centred below the reference.
AnchorShift ShiftOf(int anchor) {
    switch (anchor) {
        case kAnchorBottomLeftCorner: return {0.0, 0.0};
        case kAnchorLeftMiddle: return {0.0, -0.5};
        case kAnchorTopRightCorner: return {-1.0, -1.0};
        case kAnchorBottomRightCorner: return {-1.0, 0.0};
        case kAnchorRightMiddle: return {-1.0, -0.5};
        case kAnchorTopMiddle: return {-0.5, -1.0};
        case kAnchorBottomMiddle: return {-0.5, 0.0};
        case kAnchorCentre: return {-0.5, -0.5};
        case kAnchorTopLeftCorner:
        default: return {0.0, -1.0};
    }
}

DL_VertexData At(const DL_PointData& p, double dx, double dy) {
    return DL_VertexData(p.x + dx, p.y + dy, p.z, 0.0);
}

}  // namespace

std::vector<DL_VertexData> AnchoredPlateRectangle(const DL_PointData& reference, double width,
                                                  double thickness, int anchor) {
    return SteelPlatePro::BuildAnchoredRectangle(reference, width, thickness, anchor);
}

std::vector<DL_VertexData> SteelPlatePro::BuildAnchoredRectangle(const DL_PointData& reference,
                                                                 double width, double thickness,
                                                                 int anchor) {
    const AnchorShift shift = ShiftOf(anchor);
    const double left = shift.left * width;
    const double bottom = shift.bottom * thickness;
    return {At(reference, left, bottom + thickness), At(reference, left, bottom),
            At(reference, left + width, bottom), At(reference, left + width, bottom + thickness)};
}

// ---- SteelPlate ----

SteelPlate::SteelPlate() : SteelPlate(kDefaultThickness, kSteelGrade) {}

SteelPlate::SteelPlate(double thickness, const std::string& material)
    : thickness_(thickness), material_(material), arealMass_(ArealMass(thickness)) {}

// ---- SteelPlatePro ----

SteelPlatePro::SteelPlatePro() = default;

// The outline is the plate's face, so the thickness goes to AdoptOutline as the length. A 1000 ×
// 1000 face 10 mm thick gives 7850 kg/m × 0.010 m = 78.5 kg.
SteelPlatePro::SteelPlatePro(const DL_PointData& reference,
                             const std::vector<DL_VertexData>& outline, double thickness,
                             const std::string& material)
    : SteelPlate(thickness, material), reference_(reference, 0.0) {
    AdoptOutline(outline, thickness);
}

// The base is constructed first, so GetArealMass() is ready here, and totalMass_ relies on
// massPerLength_ being declared before it. A 200 × 10 plate 1000 long has 78.5 × 0.2 = 15.7 kg/m,
// hence 15.7 kg.
SteelPlatePro::SteelPlatePro(const DL_PointData& reference, double width, double thickness,
                             double length, const std::string& material, int anchor)
    : SteelPlate(thickness, material),
      reference_(reference, 0.0),
      length_(length),
      massPerLength_(GetArealMass() * width * 0.001),
      totalMass_(TotalMass(length, massPerLength_)),
      outline_(BuildAnchoredRectangle(reference, width, thickness, anchor)) {}

// Leaves thickness, areal mass, reference and angle as they are; the vertices must already be
// placed relative to the reference.
void SteelPlatePro::AdoptOutline(const std::vector<DL_VertexData>& outline, double length) {
    outline_ = outline;
    length_ = length;
    massPerLength_ = MassPerLength(std::fabs(PolylineArea(outline)));
    totalMass_ = TotalMass(length, massPerLength_);
}

void SteelPlatePro::MoveTo(const DL_PointData& point) {
    const DL_PointData shift = point - reference_;
    for (DL_VertexData& v : outline_) v.Move(shift);
    reference_.Move(shift);
}

// Applies the difference to the current angle: at 30°, RotateTo(90) turns by 60°, and a second
// RotateTo(90) by nothing. An outline set in between counts as already standing at angle_.
void SteelPlatePro::RotateTo(double angle) {
    const DL_PointData centre(reference_.x, reference_.y, reference_.z);
    const double turn = angle - angle_;
    for (DL_VertexData& v : outline_) v.Rotate(turn, centre);
    angle_ = angle;
}

void SteelPlatePro::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    WritePolyline(dxf, *dw, outline_, kClosedPolyline, layer);
}

// ---- plates of the girder ----

SteelPlate_Top::SteelPlate_Top(const DL_PointData& P, double leftWidth, double rightWidth,
                               double thickness, double leftSlope, double rightSlope,
                               double length, const std::string& material)
    : SteelPlatePro(P, {}, thickness, material) {
    const double t = thickness;
    const DL_PointData crown = P + DL_PointData(leftWidth, leftSlope * leftWidth);
    const DL_PointData right = crown + DL_PointData(rightWidth, rightSlope * rightWidth);
    // t square to a slope is t / cos(atan s) measured vertically.
    const double leftDrop = t / std::cos(std::atan(leftSlope));
    const double rightDrop = t / std::cos(std::atan(rightSlope));
    // Counter-clockwise from the upper left end. The underside corner comes from SlopeCornerPoint
    // because, with slopes of unequal steepness, leftDrop and rightDrop differ and neither one
    // below the crown would meet both undersides.
    AdoptOutline({At(P, 0, 0), At(P, 0, -leftDrop),
                  DL_VertexData(SlopeCornerPoint(crown, leftSlope, rightSlope, t), 0.0),
                  At(right, 0, -rightDrop), At(right, 0, 0), At(crown, 0, 0)},
                 length);
}

SteelPlate_Bottom::SteelPlate_Bottom(const DL_PointData& P, double width, double thickness,
                                     double length, const std::string& material)
    : SteelPlatePro(P, width, thickness, length, material, kAnchorTopLeftCorner) {}

SteelPlate_Web::SteelPlate_Web(const DL_PointData& P, double depth, double thickness,
                               double slope, double length, const std::string& material)
    : SteelPlatePro(P, {}, thickness, material) {
    // P lies on the top edge midway between the upper corners, so its vertex adds no area.
    // Thickness 16 and slope 0.02 give h = 8 and upper corners 0.16 below and above P.
    const double h = thickness / 2.0;
    AdoptOutline({At(P, 0, 0), At(P, -h, -slope * h), At(P, -h, -depth), At(P, h, -depth),
                  At(P, h, slope * h)},
                 length);
}

SteelPlate_Web::SteelPlate_Web(const DL_PointData& P, double depth, double width,
                               double flangeThickness, double leftSlope, double rightSlope,
                               double length, const std::string& material)
    : SteelPlatePro(P, {}, kDefaultThickness, material) {
    // A positive offset moves the strip left and keeps its width, since a + b = width: width 20
    // and o = 1 put 11 to the left of P and 9 to the right.
    const double o = SlopeCornerOffset(leftSlope, rightSlope, flangeThickness);
    const double a = width / 2.0 + o;
    const double b = width / 2.0 - o;
    AdoptOutline({At(P, 0, 0), At(P, -a, -leftSlope * a), At(P, -a, -depth), At(P, b, -depth),
                  At(P, b, rightSlope * b)},
                 length);
}

SteelPlate_OuterClosed::SteelPlate_OuterClosed(const DL_PointData& P, double depth, double width,
                                               double slope, double length,
                                               const std::string& material)
    : SteelPlatePro(P, {}, kDefaultThickness, material) {
    const double h = width / 2.0;
    AdoptOutline({At(P, -h, -slope * h), At(P, -h, -depth), At(P, h, -depth), At(P, h, slope * h)},
                 length);
}

SteelPlate_BottomClosed::SteelPlate_BottomClosed(const DL_PointData& P1, const DL_PointData& P2,
                                                 double leftDrop, double rightDrop,
                                                 double leftInset, double rightInset,
                                                 double thickness, double length,
                                                 const std::string& material)
    : SteelPlatePro(P1 + DL_PointData(leftInset / 2.0, -leftDrop), {}, thickness, material) {
    const DL_PointData A = P1 + DL_PointData(leftInset / 2.0, -leftDrop);
    const DL_PointData B = P2 + DL_PointData(-rightInset / 2.0, -rightDrop);
    // The base constructor has set the length to the thickness, and the early return below skips
    // AdoptOutline, so the length is set here.
    SetLength(length);
    // The ends are vertical cuts through a sloped plate: ends at one x have no plate between
    // them (and the slope no value).
    if (B.x == A.x) return;
    const double m = (A.y - B.y) / (B.x - A.x);
    const double c = std::cos(std::atan(m));
    const double t = thickness;
    // A vertical cut through the plate is t / c high, half of it on each side of the centre line.
    // With m = 0.75 and t = 16, c = 0.8, t / c = 20 and h = 10. The sign of m has no effect on the
    // cosine.
    const double h = t / (2.0 * c);
    AdoptOutline({At(A, 0, h), At(A, 0, h - t / c), At(B, 0, h - t / c), At(B, 0, h)}, length);
}

}  // namespace bridge::Tam
