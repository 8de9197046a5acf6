/*
 * Derives fillet geometry from a chain of corner points and expands it into polyline vertices.
 * CornerPolyLine computes its results at construction, in vectors indexed by corner, not by point:
 * angles from the points, then tangent lengths and external distances from angles and radii.
 * PolyLine's constructor reads the radii and tangent lengths to decide whether a corner becomes
 * two vertices or stays one. Rectangles skip all that: four sharp vertices make the outline, and a
 * row is made of shifted copies.
 */
#include "geometry/corner_polyline.h"

#include <cmath>
#include <cstddef>

#include "geometry/plane_geometry.h"
#include "geometry/spacing_notation.h"
#include "platform/console_streams.h"

namespace bridge {
namespace {

// A closed chain needs three points to enclose a corner; an open one has a corner at every
// point but its two ends.
int CornerCountFor(std::size_t pointCount, bool closed) {
    // Keeps the count from going negative: one open point would give 1 − 2 = −1, which the callers
    // turn into a std::size_t.
    if (pointCount < 3) return 0;
    const int n = static_cast<int>(pointCount);
    return closed ? n : n - 2;
}

// A corner whose legs fold onto each other (angle 0) takes no fillet: its tangent points
// would lie at infinity. R = 0 is a sharp corner.
bool TakesFillet(double radius, double angle) {
    return radius != 0.0 && std::tan(angle / 2.0) != 0.0;
}

// Each known mode is reduced to the bottom-left corner, from which the other vertices follow. A
// top-right anchor (10, 5) with width 4 and height 3 gives left 6 and bottom 2. Sizes are not
// checked; one negative size reverses the counter-clockwise order.
std::vector<DL_VertexData> RectangleCorners(const DL_PointData& anchor, int mode, double width,
                                            double height) {
    double left = 0.0;
    double bottom = 0.0;
    switch (mode) {
        case kAnchorTopRight:
            left = anchor.x - width;
            bottom = anchor.y - height;
            break;
        case kAnchorTopLeft:
            left = anchor.x;
            bottom = anchor.y - height;
            break;
        case kAnchorBottomLeft:
            left = anchor.x;
            bottom = anchor.y;
            break;
        case kAnchorBottomRight:
            left = anchor.x - width;
            bottom = anchor.y;
            break;
        default:
            return std::vector<DL_VertexData>(4, DL_VertexData(0, 0, 0, 0));
    }
    const double z = anchor.z;
    return {DL_VertexData(left, bottom, z, 0), DL_VertexData(left + width, bottom, z, 0),
            DL_VertexData(left + width, bottom + height, z, 0),
            DL_VertexData(left, bottom + height, z, 0)};
}

}  // namespace

// ---- CornerPolyLine ----

CornerPolyLine::CornerPolyLine(const std::vector<DL_VertexData>& points, int closed)
    : CornerPolyLine(points, std::vector<double>(), closed) {}

CornerPolyLine::CornerPolyLine(const std::vector<DL_VertexData>& points, double radius, int closed)
    : CornerPolyLine(points,
                     std::vector<double>(CornerCountFor(points.size(), closed != kOpenPolyline), radius),
                     closed) {}

CornerPolyLine::CornerPolyLine(const std::vector<DL_VertexData>& points,
                               const std::vector<double>& radii, int closed)
    : radii_(radii),
      points_(points),
      closed_(closed != kOpenPolyline ? kClosedPolyline : kOpenPolyline),
      cornerCount_(CornerCountFor(points.size(), closed != kOpenPolyline)) {
    // From here on radii_ has exactly one entry per corner, so the loops below and PolyLine's
    // constructor index it without a bounds check.
    radii_.resize(static_cast<std::size_t>(cornerCount_), 0.0);
    // The angles must come first: the other two computations loop over cornerAngles_ and would
    // give empty lists without it.
    ComputeCornerAngles();
    ComputeTangentLengths();
    ComputeExternalDistances();
}

std::size_t CornerPolyLine::PointOfCorner(std::size_t corner) const {
    return IsClosed() ? corner : corner + 1;
}

void CornerPolyLine::ComputeCornerAngles() {
    cornerAngles_.clear();
    if (cornerCount_ == 0) {
        platform::Out() << "交点数太少，无法求夹角..." << std::endl;
        return;
    }
    const std::size_t n = points_.size();
    for (std::size_t corner = 0; corner < static_cast<std::size_t>(cornerCount_); ++corner) {
        const std::size_t at = PointOfCorner(corner);
        const DL_PointData& p = points_[at];
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero: corner
        // 0 of a closed chain of 4 gets point 3.
        const DL_PointData& a = points_[(at + n - 1) % n];
        const DL_PointData& b = points_[(at + 1) % n];
        double angle = std::fabs(PolarAngle(p, a) - PolarAngle(p, b));
        // Takes the smaller of the two angles between the legs: legs at 350° and 10° differ by
        // 340°, which becomes 20°.
        if (angle > kPi) angle = kTwoPi - angle;
        cornerAngles_.push_back(angle);
    }
}

void CornerPolyLine::ComputeTangentLengths() {
    tangentLengths_.clear();
    for (std::size_t i = 0; i < cornerAngles_.size(); ++i) {
        const double r = radii_[i];
        const double a = cornerAngles_[i];
        // For R = 10 and a right angle, tan(45°) = 1 puts the tangent points 10 from the corner;
        // the external distance is 10 / sin(45°) − 10 ≈ 4.14.
        tangentLengths_.push_back(TakesFillet(r, a) ? r / std::tan(a / 2.0) : 0.0);
    }
}

void CornerPolyLine::ComputeExternalDistances() {
    externalDistances_.clear();
    for (std::size_t i = 0; i < cornerAngles_.size(); ++i) {
        const double r = radii_[i];
        const double a = cornerAngles_[i];
        externalDistances_.push_back(TakesFillet(r, a) ? r / std::sin(a / 2.0) - r : 0.0);
    }
}

// ---- the filleted chain ----

PolyLine::PolyLine(const CornerPolyLine& corners)
    : closed_(corners.IsClosed() ? kClosedPolyline : kOpenPolyline) {
    const std::vector<DL_VertexData>& points = corners.GetPoints();
    const std::size_t n = points.size();
    const std::size_t cornerCount = static_cast<std::size_t>(corners.GetCornerCount());
    const std::vector<double>& radii = corners.GetRadii();
    const std::vector<double>& tangents = corners.GetTangentLengths();

    // A filleted corner gives its two tangent points, the first carrying the fillet's bulge;
    // a sharp one (or one no fillet fits) its point as stored.
    auto addCorner = [&](std::size_t corner, std::size_t at) {
        FilletTangents fillet;
        // The order matters: FilletPoints runs only for a corner that has a radius and a tangent
        // length, and fillet is read only when that call succeeds.
        if (radii[corner] != 0.0 && tangents[corner] != 0.0 &&
            FilletPoints(points[(at + n - 1) % n], points[at], points[(at + 1) % n], radii[corner],
                         fillet)) {
            vertices_.push_back(fillet.first);
            vertices_.push_back(fillet.second);
        } else {
            vertices_.push_back(points[at]);
        }
    };

    if (IsClosed()) {
        // Too few points for a corner: the points stay as they are.
        if (cornerCount == 0) vertices_ = points;
        for (std::size_t corner = 0; corner < cornerCount; ++corner) addCorner(corner, corner);
    } else if (n > 0) {
        vertices_.push_back(points.front());
        for (std::size_t corner = 0; corner < cornerCount; ++corner) addCorner(corner, corner + 1);
        // With a single point, front and back are the same vertex, which must not be added twice.
        if (n > 1) vertices_.push_back(points.back());
    }
    Rebuild();
}

// ---- AnchoredRectangle ----

AnchoredRectangle::AnchoredRectangle(const DL_PointData& anchor, int mode, double width,
                                     double height)
    : anchor_(anchor),
      mode_(mode),
      outline_(RectangleCorners(anchor, mode, width, height), kClosedPolyline) {}

std::vector<AnchoredRectangle> MakeRectangleRow(const AnchoredRectangle& rectangle,
                                                const std::string& spacing) {
    std::vector<AnchoredRectangle> row{rectangle};
    double offset = 0.0;
    for (double value : ParseSpacingNotation(spacing)) {
        offset += value;
        // Each copy starts from the original, so it takes the whole running sum: values 3, 3, 5
        // place copies at 3, 6 and 11. Anchor and outline must move by the same offset to stay in
        // step.
        AnchoredRectangle copy = rectangle;
        copy.anchor_.x += offset;
        copy.outline_.Translate(DL_PointData(offset, 0.0, 0.0));
        row.push_back(copy);
    }
    return row;
}

}  // namespace bridge
