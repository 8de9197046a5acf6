// Outlines defined by a few numbers: a chain of corner points with a fillet radius per corner
// (PolyLine's constructor from it draws the fillets as bulged segments), and an axis-parallel
// rectangle placed by one of its corners, alone or in rows given by spacing notation.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "geometry/point.h"
#include "geometry/polyline.h"

class DL_Dxf;
class DL_WriterA;
class DL_Attributes;

namespace bridge {

// Corner points (intersections of straight legs) with a fillet radius per corner. A closed
// chain has a corner at every point; an open one at points 1 … n − 2, corner i being point
// i + 1. Corner count: closed n; open n − 2 when n ≥ 3, else 0. A closed chain of fewer than 3
// points has no corners.
class CornerPolyLine {
public:
    // Every radius 0.
    CornerPolyLine(const std::vector<DL_VertexData>& points, int closed);
    // The same radius at every corner.
    CornerPolyLine(const std::vector<DL_VertexData>& points, double radius, int closed);
    // One radius per corner; missing radii count as 0, extra ones are ignored.
    CornerPolyLine(const std::vector<DL_VertexData>& points, const std::vector<double>& radii,
                   int closed);

    bool IsClosed() const { return closed_ == kClosedPolyline; }
    int GetCornerCount() const { return cornerCount_; }

    // Per corner, the angle between its two legs, radians in [0, π]. With no corner it prints
    // "交点数太少，无法求夹角..." on standard output and leaves the list empty.
    void ComputeCornerAngles();
    // Per corner, R / tan(a/2): corner point to each tangent point. 0 when R = 0, and for a
    // corner whose legs fold onto each other (a = 0), which no fillet fits and which the
    // filleted PolyLine keeps sharp.
    void ComputeTangentLengths();
    // Per corner, R / sin(a/2) − R: corner point to the middle of the fillet arc; 0 where the
    // tangent length is.
    void ComputeExternalDistances();

    const std::vector<double>& GetCornerAngles() const { return cornerAngles_; }
    const std::vector<double>& GetTangentLengths() const { return tangentLengths_; }
    const std::vector<double>& GetExternalDistances() const { return externalDistances_; }
    // One per corner (0 is a sharp corner).
    const std::vector<double>& GetRadii() const { return radii_; }
    const std::vector<DL_VertexData>& GetPoints() const { return points_; }

private:
    // Index of the point at which corner `corner` lies.
    std::size_t PointOfCorner(std::size_t corner) const;

    std::vector<double> cornerAngles_;
    std::vector<double> tangentLengths_;
    std::vector<double> externalDistances_;
    std::vector<double> radii_;
    std::vector<DL_VertexData> points_;
    int closed_ = kOpenPolyline;
    int cornerCount_ = 0;
};

// Which corner of an AnchoredRectangle its anchor is; any other value gives a degenerate
// outline at the origin.
enum AnchorMode : int {
    kAnchorTopRight = 0,     // the anchor is the top-right corner
    kAnchorTopLeft = 1,      // the anchor is the top-left corner
    kAnchorBottomLeft = 2,   // the anchor is the bottom-left corner
    kAnchorBottomRight = 3,  // the anchor is the bottom-right corner
};

// An axis-parallel rectangle placed by one of its corners. The outline is closed, four
// vertices with bulge 0: bottom-left, bottom-right, top-right, top-left, all at the anchor's z.
class AnchoredRectangle {
public:
    AnchoredRectangle(const DL_PointData& anchor, int mode, double width, double height);

    PolyLine GetOutline() const { return outline_; }
    DL_PointData GetAnchor() const { return anchor_; }
    int GetAnchorMode() const { return mode_; }

    // The outline as one closed LWPOLYLINE.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

    friend std::vector<AnchoredRectangle> MakeRectangleRow(const AnchoredRectangle& rectangle,
                                                           const std::string& spacing);

private:
    DL_PointData anchor_;
    int mode_;
    PolyLine outline_;
};

// The rectangle itself, then one copy per value of ParseSpacingNotation(spacing), each moved
// along +x by the running sum of the values so far.
std::vector<AnchoredRectangle> MakeRectangleRow(const AnchoredRectangle& rectangle,
                                                const std::string& spacing);

}  // namespace bridge
