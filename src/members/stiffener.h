// Two plates of the steel box cross-section shaped by their neighbours. A web vertical
// stiffener is welded to a web below the top flange: a polygon beside the web whose top follows
// the flange slope, with a cope arc where web and flange meet and a chamfered foot, and a
// horizontal dimension of its width. A ring plate lines the manhole of a diaphragm plate: its
// outer edge is the opening's rounded rectangle, its inner edge one plate thickness inside.
#pragma once

#include <string>
#include <vector>

#include "annotation/dimension.h"
#include "drawing/configuration.h"
#include "geometry/point.h"
#include "members/diaphragm.h"
#include "members/steel_plate.h"

class DL_Dxf;
class DL_WriterA;
class DL_Attributes;

namespace bridge::Tam {

// The stiffener keeps the default plate (reference at the origin, 12 mm, "Q345", 1000 long,
// no mass); only its outline is its own. Each constructor takes a material and one further
// value that it does not read, in the places the cross section passes them.
class WebVerticalStiffener : public SteelPlatePro {
public:
    // Below a flange of one slope s: P is the web's top point, tw its thickness; the stiffener
    // is b wide at its top, f at its foot, `depth` below P, its chamfer c high, its cope of
    // radius r. onRight: on the web's +x side.
    WebVerticalStiffener(const DL_PointData& P, double slope, double webThickness, double width,
                         double footWidth, double depth, double chamferHeight, double unused,
                         double copeRadius, const std::string& material,
                         const DimStyleSettings& style, bool onRight);
    // Below the crown, where the flange (e thick) changes from the slope s1 to s2: the web face
    // meets the flange's underside beside the underside corner.
    WebVerticalStiffener(const DL_PointData& P, double leftSlope, double rightSlope,
                         double flangeThickness, double webThickness, double width,
                         double footWidth, double depth, double chamferHeight, double unused,
                         double copeRadius, const std::string& material,
                         const DimStyleSettings& style, bool onRight);

    bool IsOnRight() const { return onRight_; }
    const LinearDimension& GetWidthDimension() const { return widthDimension_; }
    // The middle of the chamfer edge, and half its length.
    DL_PointData CentrePoint() const;
    double HalfLength() const;

    // The width dimension (the outline is written by SteelPlatePro::Draw).
    void DrawDimension(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    // The six vertices beside the web face point U under a flange of the given slope, and the
    // width dimension at the middle of the web-face edge below the cope.
    void BuildOutline(const DL_PointData& U, double slope, double webTopY, double width,
                      double footWidth, double depth, double chamferHeight, double copeRadius,
                      const DimStyleSettings& style);
    // The chamfer edge's two ends.
    DL_PointData ChamferStart() const;
    DL_PointData ChamferEnd() const;

    bool onRight_;
    LinearDimension widthDimension_;
};

// The ring plate of a diaphragm's opening.
class RingSteelPlate : public SteelPlate {
public:
    // Placed on the opening's lower-left corner, `length` long (perpendicular to the drawing),
    // `thickness` thick. A diaphragm without an opening gives a ring without outlines or mass.
    RingSteelPlate(const DiaphragmPlate& diaphragm, double thickness, double length,
                   const std::string& material);

    DL_VertexData GetReference() const { return reference_; }
    double GetLength() const { return length_; }
    double GetAngle() const { return angle_; }
    double GetMassPerLength() const { return massPerLength_; }  // kg/m
    double GetTotalMass() const { return totalMass_; }          // kg
    const std::vector<DL_VertexData>& GetOuterOutline() const { return outerOutline_; }
    const std::vector<DL_VertexData>& GetInnerOutline() const { return innerOutline_; }

    // Both outlines and the reference moved so that the reference lands on the point.
    virtual void MoveTo(const DL_PointData& point);
    // Both outlines turned counter-clockwise about the reference to the absolute angle
    // (degrees).
    virtual void RotateTo(double angle);

    // The outer outline, then the inner one: closed LWPOLYLINEs on the layer.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    // Outer: the W × H rectangle on the reference (its bottom-left corner) with radius R at
    // every corner; inner: that outline offset inward by the thickness.
    void BuildOutlines(double W, double H, double R);

    DL_VertexData reference_;
    double length_;
    double angle_ = 0.0;
    double massPerLength_ = 0.0;
    double totalMass_ = 0.0;
    std::vector<DL_VertexData> outerOutline_;  // closed, counter-clockwise
    std::vector<DL_VertexData> innerOutline_;  // closed, counter-clockwise
};

}  // namespace bridge::Tam
