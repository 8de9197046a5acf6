// Diaphragm plates and plate groups of the steel box girder seen in the cross-section drawing.
//
// A DiaphragmPlate is a transverse plate: one half of the diaphragm inside the box (between
// the top plate, two webs and the bottom plate), or a cantilever bracket. Its outline runs
// along the faces of the surrounding plates, has a quarter-circle scallop at each corner, and
// is notched wherever a longitudinal stiffener passes through it. It may have a manhole: a
// rectangular opening with rounded corners. A PlateGroup is a set of stiffening plates seen in
// section: the opening group (horizontal plates beside an opening with ribs standing on them)
// or the grid group (horizontal plates one above the other with vertical plates between them,
// and its dimension chain).
//
// Coordinates and lengths are millimetres, slopes gradients.
#pragma once

#include <string>
#include <vector>

#include "annotation/dimension.h"
#include "drawing/configuration.h"
#include "geometry/point.h"
#include "members/steel_plate.h"
#include "members/steel_profile.h"

class DL_Dxf;
class DL_WriterA;
class DL_Attributes;

namespace bridge::Tam {

class DiaphragmPlate {
public:
    // A cantilever bracket between the top plate (C0 at the first end, C1 at the second), the
    // plates at its two ends (w1 and w2 thick) and its bottom plate (e thick, whose upper
    // faces at the two ends lie a and b below the base points P3 and P2). The two rows are the
    // profiles under the top plate, in either order: the top edge takes their cut-outs in the
    // order the profiles stand from C0 to C1. No opening.
    DiaphragmPlate(const DL_PointData& C0, const DL_PointData& P3, const DL_PointData& C1,
                   const DL_PointData& P2, const std::vector<BaseSteel>& firstTopRow,
                   const std::vector<BaseSteel>& secondTopRow, double a, double b, double r,
                   double t, double e, double w1, double w2);
    // Half of the diaphragm inside the box, with a manhole: the panel C0 (top left), C1, C2,
    // C3 taken on the centre lines of the side plates (o thick) under a top plate (tt thick)
    // over the gradients g1, g2, g3; the opening W × H with corner radius R, its lower-left
    // corner at A + (ox, oy).
    DiaphragmPlate(double g1, double g2, double g3, const DL_PointData& C0,
                   const DL_PointData& C1, const DL_PointData& C2, const DL_PointData& C3,
                   const std::vector<BaseSteel>& topRow, const std::vector<BaseSteel>& bottomRow,
                   const std::vector<BaseSteel>& leftRow, const std::vector<BaseSteel>& rightRow,
                   double r, const DL_PointData& A, double W, double H, double R, double ox,
                   double oy, double t, double o, double tt);
    // The same without an opening.
    DiaphragmPlate(double g1, double g2, double g3, const DL_PointData& C0,
                   const DL_PointData& C1, const DL_PointData& C2, const DL_PointData& C3,
                   const std::vector<BaseSteel>& topRow, const std::vector<BaseSteel>& bottomRow,
                   const std::vector<BaseSteel>& leftRow, const std::vector<BaseSteel>& rightRow,
                   double r, double t, double o, double tt);

    bool HasOpening() const { return hasOpening_; }
    // The opening's values; 0 without an opening.
    double GetOpeningOffset() const { return openingOffset_; }
    double GetOpeningWidth() const { return openingWidth_; }
    double GetOpeningHeight() const { return openingHeight_; }
    double GetOpeningRadius() const { return openingRadius_; }
    // The opening's unrounded lower-left corner A + (ox, oy), which is the first vertex of its
    // outline moved down by R; the origin for a diaphragm without an opening.
    DL_PointData GetOpeningCorner() const;

    // The reference corners C0 … C3 (bulge 0).
    const DL_VertexData& GetTopLeft() const { return topLeft_; }
    const DL_VertexData& GetTopRight() const { return topRight_; }
    const DL_VertexData& GetBottomRight() const { return bottomRight_; }
    const DL_VertexData& GetBottomLeft() const { return bottomLeft_; }
    const SteelPlatePro& GetPlate() const { return plate_; }
    // The default plate (no outline) without an opening.
    const SteelPlatePro& GetOpening() const { return opening_; }

    // The plate's outline, then the opening's when there is one: closed LWPOLYLINEs.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    // The plate's outline from the plate corners and the reference edges: a scallop of radius
    // r at each corner, the cut-outs of the rows spliced into the edges they stand on; the
    // plate is t thick. The corners of a bracket lie w1/2 and w2/2 inside its end plates' centre
    // lines; those of a diaphragm inside the box o/2 inside the webs' centre lines, shifted at
    // the top by the offsets of the top plate's (tt thick) underside corners over g1, g2, g3.
    void BuildTwoRowOutline(const std::vector<BaseSteel>& firstRow,
                            const std::vector<BaseSteel>& secondRow, double r, double t,
                            double w1, double w2);
    void BuildFourRowOutline(double g1, double g2, double g3, const std::vector<BaseSteel>& topRow,
                             const std::vector<BaseSteel>& bottomRow,
                             const std::vector<BaseSteel>& leftRow,
                             const std::vector<BaseSteel>& rightRow, double r, double t, double o,
                             double tt);
    void BuildOpening(const DL_PointData& A, double W, double H, double R, double ox, double oy,
                      double t);

    DL_VertexData topLeft_;      // C0
    DL_VertexData topRight_;     // C1
    DL_VertexData bottomRight_;  // C2
    DL_VertexData bottomLeft_;   // C3
    double openingOffset_ = 0.0;  // oy
    double openingWidth_ = 0.0;   // W
    double openingHeight_ = 0.0;  // H
    double openingRadius_ = 0.0;  // R
    bool hasOpening_ = false;
    DL_PointData openingCorner_;  // A + (ox, oy)
    SteelPlatePro plate_;
    SteelPlatePro opening_;
};

class PlateGroup {
public:
    // The opening group: at height y above the opening's anchor point, a horizontal plate t
    // thick on each side of the diaphragm's opening, as wide as the sum of its notation, with a
    // pair of ribs (A high, tr thick, one rising and one hanging) at every running sum but the
    // last. Every plate is "Q345", L long. The dimension style and material are not read (the
    // group has no dimensions). A diaphragm without an opening gives an empty group.
    PlateGroup(const DiaphragmPlate& diaphragm, double y, const std::string& leftNotation,
               const std::string& rightNotation, double A, double t, double tr, double L,
               const DimStyleSettings& style, const std::string& material);
    // The grid group between the points G1 and G2: horizontal plates T thick at the running
    // sums of the vertical notation above G1, spanning the horizontal notation's values but the
    // first (the gap from G1); vertical plates in every bay at the running sums of the values
    // between the first and the last; a chain of the horizontal values and the gap to G2, and
    // one vertical dimension of the first plate's height. A notation without any value gives
    // an empty group.
    PlateGroup(const DL_PointData& G1, const DL_PointData& G2, const std::string& verticalNotation,
               const std::string& horizontalNotation, double T, double L,
               const DimStyleSettings& style, const std::string& material);

    const std::vector<SteelPlatePro>& GetRotatedPlates() const { return rotatedPlates_; }
    const std::vector<SteelPlatePro>& GetMainPlates() const { return mainPlates_; }
    const std::vector<LinearDimension>& GetDimensions() const { return dimensions_; }

    // The main plates, then the turned ones, first to last.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;
    // The turned plates, then the main ones.
    void DrawRotatedFirst(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;
    // The dimensions, first to last.
    void DrawDimensions(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;
    // Nothing: the dimension step of a group without dimensions.
    void EmptyDraw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    // The ribs of one side: a rising and a hanging one at every running sum but the last,
    // measured from the plate's left end `start`.
    void AddRibPairs(const DL_PointData& start, const std::vector<double>& spacings, double A,
                     double t, double tr, double L);

    std::vector<SteelPlatePro> rotatedPlates_;  // placed with RotateTo: ribs, vertical plates
    std::vector<SteelPlatePro> mainPlates_;     // the horizontal plates
    std::vector<LinearDimension> dimensions_;   // the grid's chain; empty for an opening group
};

}  // namespace bridge::Tam
