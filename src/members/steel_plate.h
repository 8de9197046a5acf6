// Steel plates of the steel box girder seen in the cross-section drawing: the outline is the
// plate's shape in the section plane (a rectangle, or a polygon that follows cross slopes), the
// length its extent perpendicular to the drawing. A plate knows its thickness, material, a
// reference vertex about which it is moved and turned, and its mass per metre and total mass.
//
// Coordinates and lengths are millimetres, angles degrees, slopes gradients (rise over run).
#pragma once

#include <string>
#include <vector>

#include "geometry/point.h"

class DL_Dxf;
class DL_WriterA;
class DL_Attributes;

namespace bridge::Tam {

// Which point of a width × thickness rectangle lies on the plate's reference vertex ("top" is
// +y, "left" −x). Each code is a horizontal part (4 left edge, 8 right edge, 12 centre) plus a
// vertical part (1 top, 2 bottom, 3 middle); any code not listed is taken as kAnchorTopLeftCorner.
enum PlateAnchor : int {
    kAnchorTopLeftCorner = 5,      // extends right by the width and down by the thickness
    kAnchorBottomLeftCorner = 6,   // extends right and up
    kAnchorLeftMiddle = 7,         // middle of the left edge
    kAnchorTopRightCorner = 9,     // extends left and down
    kAnchorBottomRightCorner = 10, // extends left and up
    kAnchorRightMiddle = 11,       // middle of the right edge
    kAnchorTopMiddle = 13,         // middle of the top edge
    kAnchorBottomMiddle = 14,      // middle of the bottom edge
    kAnchorCentre = 15,            // centre of the rectangle
};

// SteelPlatePro::BuildAnchoredRectangle, for members that place a rectangle of their own.
std::vector<DL_VertexData> AnchoredPlateRectangle(const DL_PointData& reference, double width,
                                                  double thickness, int anchor);

// Thickness, material and the mass per square metre that follows from them.
class SteelPlate {
public:
    // 12 mm, "Q345".
    SteelPlate();
    SteelPlate(double thickness, const std::string& material);
    SteelPlate(const SteelPlate&) = default;
    SteelPlate& operator=(const SteelPlate&) = default;
    virtual ~SteelPlate() = default;

    double GetThickness() const { return thickness_; }
    double GetArealMass() const { return arealMass_; }  // kg/m²
    const std::string& GetMaterial() const { return material_; }

private:
    double thickness_;
    std::string material_;
    double arealMass_;
};

// A plate with an outline, placed by its reference vertex.
class SteelPlatePro : public SteelPlate {
public:
    // 12 mm, "Q345", reference at the origin, 1000 long, no outline and no mass.
    SteelPlatePro();
    // A plate given by its face outline: one thickness long (deep), its mass per length from
    // the outline's area. The area is taken unsigned, so an outline running clockwise weighs
    // as much as the same outline counter-clockwise.
    SteelPlatePro(const DL_PointData& reference, const std::vector<DL_VertexData>& outline,
                  double thickness, const std::string& material);
    // The width × thickness rectangle placed by the anchor code (PlateAnchor); its mass per
    // length is the areal mass times the width.
    SteelPlatePro(const DL_PointData& reference, double width, double thickness, double length,
                  const std::string& material, int anchor);

    // The rectangle `width` wide along x and `thickness` high along y placed by the anchor
    // code: top-left, bottom-left, bottom-right, top-right, all with bulge 0
    // (counter-clockwise).
    static std::vector<DL_VertexData> BuildAnchoredRectangle(const DL_PointData& reference,
                                                             double width, double thickness,
                                                             int anchor);

    DL_VertexData GetReference() const { return reference_; }
    double GetLength() const { return length_; }
    double GetAngle() const { return angle_; }
    double GetMassPerLength() const { return massPerLength_; }  // kg/m
    double GetTotalMass() const { return totalMass_; }          // kg
    std::vector<DL_VertexData> GetOutline() const { return outline_; }

    // Each sets its own value only: the masses are not recomputed.
    void SetMassPerLength(double massPerLength) { massPerLength_ = massPerLength; }
    void SetLength(double length) { length_ = length; }
    void SetTotalMass(double totalMass) { totalMass_ = totalMass; }
    void SetOutline(const std::vector<DL_VertexData>& outline) { outline_ = outline; }

    // The outline and the reference moved so that the reference lands on the point.
    virtual void MoveTo(const DL_PointData& point);
    // The outline and the reference turned counter-clockwise about the reference to the
    // absolute angle (degrees); afterwards GetAngle() is it.
    virtual void RotateTo(double angle);

    // The outline as one closed LWPOLYLINE; nothing for a plate without an outline.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

protected:
    // The outline, the masses computed from its area and the given length.
    void AdoptOutline(const std::vector<DL_VertexData>& outline, double length);
    void SetReference(const DL_PointData& reference) { reference_ = DL_VertexData(reference, 0.0); }

private:
    DL_VertexData reference_;
    double length_ = 1000.0;        // perpendicular to the drawing
    double angle_ = 0.0;            // degrees
    double massPerLength_ = 0.0;    // kg/m
    double totalMass_ = 0.0;        // kg
    std::vector<DL_VertexData> outline_;  // closed
};

// The girder's top flange over two cross slopes meeting at the crown: P is its upper left end,
// the crown lies w1 further right, the right end w2 beyond it. The thickness t is measured
// square to each slope.
class SteelPlate_Top : public SteelPlatePro {
public:
    SteelPlate_Top(const DL_PointData& P, double leftWidth, double rightWidth, double thickness,
                   double leftSlope, double rightSlope, double length, const std::string& material);
};

// The bottom flange: the rectangle hanging right and down from its top-left corner P.
class SteelPlate_Bottom : public SteelPlatePro {
public:
    SteelPlate_Bottom(const DL_PointData& P, double width, double thickness, double length,
                      const std::string& material);
};

class SteelPlate_Web : public SteelPlatePro {
public:
    // A vertical strip t wide centred on P, its top following the slope through P, down to
    // `depth` below P.
    SteelPlate_Web(const DL_PointData& P, double depth, double thickness, double slope,
                   double length, const std::string& material);
    // The web under the crown: w wide, shifted sideways by the offset of the flange's underside
    // corner (flange thickness e between the slopes s1 and s2), its top on the two slopes.
    // The plate keeps the default thickness (none of the values is the plate's own).
    SteelPlate_Web(const DL_PointData& P, double depth, double width, double flangeThickness,
                   double leftSlope, double rightSlope, double length, const std::string& material);
};

// The outer closing plate: a band W wide centred on P between the sloped line through P and
// the level `depth` below P. The plate keeps the default thickness.
class SteelPlate_OuterClosed : public SteelPlatePro {
public:
    SteelPlate_OuterClosed(const DL_PointData& P, double depth, double width, double slope,
                           double length, const std::string& material);
};

// A sloped closing plate t thick between two points: its centre line runs from P1 lowered by d1
// and moved in by e1/2 to P2 lowered by d2 and moved in by e2/2; its ends are vertical cuts.
// Two ends at the same x leave no plate between them: no outline and no mass.
class SteelPlate_BottomClosed : public SteelPlatePro {
public:
    SteelPlate_BottomClosed(const DL_PointData& P1, const DL_PointData& P2, double leftDrop,
                            double rightDrop, double leftInset, double rightInset,
                            double thickness, double length, const std::string& material);
};

}  // namespace bridge::Tam
