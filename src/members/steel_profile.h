// Steel profiles: the longitudinal stiffeners of a steel box girder seen in cross-section (a
// bulb flat, a flat bar and a U-rib). Each knows its section outline, the cut-out a diaphragm
// plate needs so that the profile can pass through it, an insertion vertex at which it is
// placed, its rotation and its unit weight. Rows of profiles along a plate are placed at the
// spacings of a spacing-notation text; diaphragm plates splice the cut-outs of a row into
// their own outline.
//
// Coordinates are drawing millimetres, angles degrees, unit weights kg/m.
#pragma once

#include <string>
#include <vector>

#include "geometry/point.h"
#include "geometry/polyline.h"

class DL_Dxf;
class DL_WriterA;
class DL_Attributes;

namespace bridge::Tam {

// What a profile is.
enum SteelKind : int {
    kNoProfile = 0,    // a default BaseSteel, no shape of its own
    kBulbFlat = 1,     // bulb flat (BulbFlatSteel)
    kFlatBar = 2,      // flat bar (SteelPlateSteel)
    kURib = 3,         // U-rib, a trough (USteel)
};

// What every profile has: the outlines, where it is and how it is turned. A profile copied
// into a BaseSteel (as in rows) keeps exactly this and nothing of its own kind.
class BaseSteel {
public:
    // Insertion (0, 0, 0) with bulge 0.
    BaseSteel() = default;
    explicit BaseSteel(const DL_VertexData& insertion) : insertion_(insertion) {}
    BaseSteel(const BaseSteel&) = default;
    BaseSteel& operator=(const BaseSteel&) = default;
    virtual ~BaseSteel() = default;

    int GetKind() const { return kind_; }
    DL_VertexData GetInsertion() const { return insertion_; }
    double GetAngle() const { return angle_; }
    double GetUnitWeight() const { return unitWeight_; }  // kg/m
    std::vector<DL_VertexData> GetSectionOutline() const { return sectionOutline_; }
    std::vector<DL_VertexData> GetCutOutOutline() const { return cutOutOutline_; }

    void SetKind(int kind) { kind_ = kind; }
    void SetUnitWeight(double unitWeight) { unitWeight_ = unitWeight; }
    void SetSectionOutline(const std::vector<DL_VertexData>& outline) { sectionOutline_ = outline; }
    void SetCutOutOutline(const std::vector<DL_VertexData>& outline) { cutOutOutline_ = outline; }

    // Both outlines and the insertion moved by the vector (x, y and z; bulges kept).
    void Translate(const DL_PointData& vector);
    // Both outlines and the insertion turned counter-clockwise about the centre by `angle`
    // degrees (x and y; bulges kept); the angle accumulates.
    void Rotate(double angle, const DL_PointData& centre);

    // Translates so that the insertion lands on the point.
    virtual void MoveTo(const DL_PointData& point);
    // Turns about the insertion to the absolute angle (degrees); afterwards GetAngle() is it.
    virtual void RotateTo(double angle);

    // The section outline as one closed LWPOLYLINE.
    void DrawSection(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;
    // The cut-out (also written closed: with the segment back to its start it is the hole's
    // whole edge) on its layer, then the section on its layer.
    void DrawWithCutOut(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& sectionLayer,
                        const DL_Attributes& cutOutLayer) const;

private:
    int kind_ = kNoProfile;
    DL_VertexData insertion_;
    double angle_ = 0.0;        // degrees, accumulated
    double unitWeight_ = 0.0;   // kg/m
    std::vector<DL_VertexData> sectionOutline_;  // closed; bulges give the arcs
    std::vector<DL_VertexData> cutOutOutline_;   // open
};

// The values a bulb-flat designation stands for. Only "200x12" has them; any other
// designation has all five at 0.
struct BulbFlatRow {
    double leadingValue = 0.0;   // stored with the row; nothing reads it
    double height = 0.0;         // mm
    double webThickness = 0.0;   // mm
    double filletRadius = 0.0;   // mm
    double area = 0.0;           // mm²
};

// A bulb flat hanging from its insertion (the middle of its flat top), 200 deep, the bulb at
// its foot. The section and cut-out are those of the 200 × 12 bulb flat whatever the
// designation; its unit weight is that of the 200 × 12 too.
class BulbFlatSteel : public BaseSteel {
public:
    // mirrored: the bulb toward +x; clear: toward −x.
    BulbFlatSteel(const DL_VertexData& insertion, const std::string& designation, bool mirrored);
    // At the origin, "200x12".
    explicit BulbFlatSteel(bool mirrored);

    // MoveTo with the target given as a vertex.
    void MoveToVertex(DL_VertexData target) { MoveTo(target); }

    bool IsMirrored() const { return mirrored_; }
    const std::string& GetDesignation() const { return designation_; }
    const BulbFlatRow& GetRow() const { return row_; }
    // Construction data: as built, not moved or turned with the profile.
    const std::vector<DL_VertexData>& GetCornerPoints() const { return cornerPoints_; }
    const std::vector<double>& GetCornerRadii() const { return cornerRadii_; }
    const PolyLine& GetFilletedSection() const { return filletedSection_; }

private:
    bool mirrored_;
    std::string designation_;
    BulbFlatRow row_;
    std::vector<DL_VertexData> cornerPoints_;
    std::vector<double> cornerRadii_;
    PolyLine filletedSection_;
};

// A flat bar standing on its insertion (the middle of its foot), `width` deep along +y and
// `thickness` thick. Its cut-out leaves a quarter circle at the foot on one side, runs up that
// face, wraps the tip with an arc about the middle of the tip, and returns straight to the
// foot line on the other side.
class SteelPlateSteel : public BaseSteel {
public:
    SteelPlateSteel(const DL_VertexData& insertion, double width, double thickness, bool mirrored);
    // At the origin, 120 × 10.
    explicit SteelPlateSteel(bool mirrored);

    void MoveToVertex(DL_VertexData target) { MoveTo(target); }

    bool IsMirrored() const { return mirrored_; }
    double GetWidth() const { return width_; }
    double GetThickness() const { return thickness_; }

private:
    bool mirrored_;
    double width_;       // depth along +y from the insertion, before turning
    double thickness_;
    double footArcRadius_ = 35.0;   // quarter circle at the bar's foot, on the arc side
    double tipArcRadius_ = 20.0;    // arc about the middle of the bar's tip
    double straightFoot_ = 35.0;    // foot of the straight side, from the bar's face
};

// A U-rib (trough) hanging from its insertion, the middle of its open top.
class USteel : public BaseSteel {
public:
    USteel(const DL_VertexData& insertion, double topWidth, double bottomWidth, double height,
           double thickness, double cornerRadius);
    // At the origin: 300 / 170 wide, 280 high, 8 thick, corner radius 40.
    USteel();

    void MoveToVertex(DL_VertexData target) { MoveTo(target); }

    double GetTopWidth() const { return topWidth_; }
    double GetBottomWidth() const { return bottomWidth_; }
    double GetHeight() const { return height_; }
    double GetThickness() const { return thickness_; }
    double GetCornerRadius() const { return cornerRadius_; }
    // Construction data: as built, not moved or turned with the profile.
    const std::vector<DL_VertexData>& GetCornerPoints() const { return cornerPoints_; }
    const std::vector<double>& GetCornerRadii() const { return cornerRadii_; }
    const PolyLine& GetFilletedSection() const { return filletedSection_; }

private:
    double topWidth_;
    double bottomWidth_;
    double height_;
    double thickness_;
    double cornerRadius_;
    std::vector<DL_VertexData> cornerPoints_;
    std::vector<double> cornerRadii_;
    PolyLine filletedSection_;
};

// ---- rows ----

// One plain BaseSteel copy of the profile per value of the spacing notation, each turned by
// atan(slope) more than the profile and placed at the running sum s of the values: at
// start + (s, slope × s) along x, or at start + (−slope × s, −s) down from the start.
std::vector<BaseSteel> ArrangeProfiles(const BaseSteel& profile, const std::string& spacing,
                                       const DL_VertexData& start, double slope, bool alongX);

// The cut-out vertex lists one after the other, first profile to last (or last to first when
// `reverse` is set), each in its own order.
std::vector<DL_VertexData> ConcatCutOutOutlines(const std::vector<BaseSteel>& profiles,
                                                bool reverse);

// DrawSection of every profile, first to last.
void DrawProfileSections(const std::vector<BaseSteel>& profiles, DL_Dxf& dxf, DL_WriterA* dw,
                         const DL_Attributes& layer);
// DrawWithCutOut of every profile, first to last.
void DrawProfilesWithCutOuts(const std::vector<BaseSteel>& profiles, DL_Dxf& dxf, DL_WriterA* dw,
                             const DL_Attributes& sectionLayer, const DL_Attributes& cutOutLayer);

}  // namespace bridge::Tam
