/*
 * Implements the measures and moves of lines, arcs and circles. A line's direction is derived from
 * its end points and cached, so code that changes an end point has to call UpdateDirection
 * afterwards unless the direction is meant to stay. Lengths come from PlaneLength, which ignores
 * z, and this one length also divides the z difference in directions and normals. Arcs keep
 * degrees and convert to radians only when a point or mean angle is asked for.
 */
#include "geometry/line_arc.h"

#include <cmath>
#include <utility>

#include "geometry/plane_geometry.h"

namespace bridge {
namespace {

double PlaneLength(const DL_PointData& start, const DL_PointData& end) {
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

LineData::LineData(const DL_PointData& start, const DL_PointData& end) : start_(start), end_(end) {
    UpdateDirection();
}

LineData::LineData(double x1, double y1, double z1, double x2, double y2, double z2)
    : LineData(DL_PointData(x1, y1, z1), DL_PointData(x2, y2, z2)) {}

LineData::LineData(const DL_PointData& start, double angle, double length)
    : LineData(start, start + UnitVector(angle) * length) {}

void LineData::UpdateDirection() {
    const double length = GetLength();
    if (length == 0.0) {
        // No plane direction: also when only z differs, since z enters no measure.
        direction_ = DL_PointData(0, 0, 0);
        return;
    }
    // The z part is a slope per unit of plane length, so the vector is a unit vector only in x and
    // y: (0, 0, 0) to (3, 4, 10) gives (0.6, 0.8, 2).
    direction_ = DL_PointData((end_.x - start_.x) / length, (end_.y - start_.y) / length,
                              (end_.z - start_.z) / length);
}

double LineData::GetLength() const { return PlaneLength(start_, end_); }

DL_PointData LineData::GetNormal() const {
    const double length = GetLength();
    if (length == 0.0) return DL_PointData(0, 0, 0);
    return DL_PointData((start_.y - end_.y) / length, (end_.x - start_.x) / length,
                        (end_.z - start_.z) / length);
}

// t is not limited to [0, 1]; values outside it give points on the line beyond its ends.
DL_PointData LineData::GetPointAt(double t) const { return start_ * (1.0 - t) + end_ * t; }

DL_PointData LineData::GetMidPoint() const { return (start_ + end_) * 0.5; }

double LineData::GetAngle() const { return PolarAngle(start_, end_); }

double LineData::GetAngleDegrees() const { return GetAngle() * 180.0 / kPi; }

// The absolute value drops the sense of the line, so directions of 30° and 150° both give 30°, in
// radians.
double LineData::GetAbsoluteAngle() const {
    const double length = GetLength();
    if (length == 0.0) return 0.0;
    // |dy| ≤ L holds in exact arithmetic; the clamp keeps asin defined after rounding.
    return std::asin(std::fmin(1.0, std::fabs(start_.y - end_.y) / length));
}

void LineData::Rotate(double angle) {
    // Length, midpoint and angle are all read before start_ and end_ are overwritten, since each
    // depends on the old end points.
    const double length = GetLength();
    const DL_PointData mid((start_.x + end_.x) / 2.0, (start_.y + end_.y) / 2.0, 0.0);
    const double phi = GetAngle() + angle * kPi / 180.0;
    const DL_PointData half(std::cos(phi) * length / 2.0, std::sin(phi) * length / 2.0, 0.0);
    start_ = mid - half;
    end_ = mid + half;
    UpdateDirection();
}

// A line from (0, 0) to (3, 4) extended by 5 ends at (6, 8). With a zero direction nothing moves.
// A negative distance shortens the line, and one beyond its length carries the end past the start
// while direction_ keeps its old sense.
void LineData::Extend(double distance) { end_ += direction_ * distance; }

void LineData::Reverse() {
    std::swap(start_, end_);
    UpdateDirection();
}

void LineData::Move(const DL_PointData& vector) {
    start_ += vector;
    end_ += vector;
    UpdateDirection();
}

void LineData::Move(double dx, double dy, double dz) { Move(DL_PointData(dx, dy, dz)); }

// The normal carries the line's z slope, so offsetting a line whose ends differ in z also shifts
// both z values.
void LineData::Offset(double distance) { Move(GetNormal() * distance); }

std::ostream& operator<<(std::ostream& stream, const LineData& line) {
    return stream << "Pt1:" << line.GetStartPoint() << " ; Pt2:" << line.GetEndPoint();
}

ArcData::ArcData(const DL_PointData& centre, double radius, double startAngle, double endAngle)
    : centre(centre), radius(radius), startAngle(startAngle), endAngle(endAngle) {}

ArcData::ArcData(double cx, double cy, double cz, double radius, double startAngle,
                 double endAngle)
    : ArcData(DL_PointData(cx, cy, cz), radius, startAngle, endAngle) {}

double ArcData::GetMidAngle() const {
    // An arc through 0° ends "after" 360°: without the turn the mean would lie opposite the arc.
    const double end = endAngle < startAngle ? endAngle + 360.0 : endAngle;
    // For 350° to 10° the end counts as 370° and the mean is 360°, returned as 2π: the result is
    // not reduced to [0, 2π). Equal angles get no added turn.
    return (startAngle + end) / 2.0 * kPi / 180.0;
}

DL_PointData ArcData::GetMidPoint() const {
    const double m = GetMidAngle();
    return centre + DL_PointData(radius * std::cos(m), radius * std::sin(m), 0.0);
}

CircleData::CircleData(const DL_PointData& centre, double radius) : centre_(centre), radius_(radius) {}

CircleData::CircleData(double cx, double cy, double cz, double radius)
    : CircleData(DL_PointData(cx, cy, cz), radius) {}

double CircleData::GetArea() const { return kPi * radius_ * radius_; }

double CircleData::GetPerimeter() const { return kTwoPi * radius_; }

double CircleData::GetMomentOfInertia() const {
    return radius_ * radius_ * radius_ * radius_ * 0.7853981633974483;
}

void CircleData::Move(const DL_PointData& vector) { centre_ += vector; }

void CircleData::Move(double dx, double dy, double dz) { centre_.Move(dx, dy, dz); }

void CircleData::Scale(double factor) { radius_ *= factor; }

std::ostream& operator<<(std::ostream& stream, const CircleData& circle) {
    return stream << "圆心坐标为:" << circle.GetCentre() << "," << "圆的半径为:" << circle.GetRadius();
}

}  // namespace bridge
