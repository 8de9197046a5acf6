// The simple curve records: a line segment that keeps its own unit direction, a circular arc
// given by centre, radius and two angles in degrees, and a circle.
//
// Every length, angle and normal is measured in the x-y plane; z is carried along.
// The Draw operations write one DXF entity each; they live in line_arc_draw.cpp, the only
// place these records meet the DXF library.
#pragma once

#include <ostream>

#include "geometry/point.h"

class DL_Dxf;
class DL_WriterA;
class DL_Attributes;

namespace bridge {

// A segment from `start` to `end`. The stored direction is
// ((x2 − x1)/L, (y2 − y1)/L, (z2 − z1)/L) with L the length in the x-y plane, or (0, 0, 0)
// when L = 0; every operation that moves an end point recomputes it, except Extend.
class LineData {
public:
    LineData() = default;
    LineData(const DL_PointData& start, const DL_PointData& end);
    LineData(double x1, double y1, double z1, double x2, double y2, double z2);
    // end = start + UnitVector(angle) × length (angle in degrees); the end takes the start's z.
    LineData(const DL_PointData& start, double angle, double length);

    LineData Copy() const { return *this; }
    DL_PointData GetStartPoint() const { return start_; }
    DL_PointData GetEndPoint() const { return end_; }
    DL_PointData GetDirection() const { return direction_; }

    // Length in the x-y plane.
    double GetLength() const;
    // The direction turned by +90°: ((y1 − y2)/L, (x2 − x1)/L, (z2 − z1)/L); (0, 0, 0) for a
    // line of no plane length.
    DL_PointData GetNormal() const;
    // start × (1 − t) + end × t, z included.
    DL_PointData GetPointAt(double t) const;
    DL_PointData GetMidPoint() const;

    // Direction angle in radians, [0, 2π); 0 for a line of no plane length.
    double GetAngle() const;
    double GetAngleDegrees() const;
    // Angle to the horizontal in radians, [0, π/2]; 0 for a line of no plane length.
    double GetAbsoluteAngle() const;

    // Turns the line about its midpoint by `angle` degrees counter-clockwise; length and
    // midpoint are kept, both z become 0.
    void Rotate(double angle);
    // end += direction × distance with the stored direction, which is not recomputed.
    void Extend(double distance);
    void Reverse();
    void Move(const DL_PointData& vector);
    void Move(double dx, double dy, double dz);
    // Both end points moved by GetNormal() × distance: a positive distance moves to the left.
    void Offset(double distance);

    // One LINE entity.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    void UpdateDirection();

    DL_PointData start_;
    DL_PointData end_;
    DL_PointData direction_;
};

// "Pt1:X=<x1>, Y=<y1> ; Pt2:X=<x2>, Y=<y2>", no line end.
std::ostream& operator<<(std::ostream& stream, const LineData& line);

// A circular arc running counter-clockwise from the start angle to the end angle (degrees,
// stored as given, never reduced to a range), as a DXF ARC does. An end angle below the start
// angle is an arc through 0°.
class ArcData {
public:
    ArcData() = default;
    ArcData(const DL_PointData& centre, double radius, double startAngle, double endAngle);
    ArcData(double cx, double cy, double cz, double radius, double startAngle, double endAngle);

    ArcData Copy() const { return *this; }
    // Mean of the two angles in radians; for an arc through 0° the end angle is taken + 360°
    // so that the mean lies on the arc.
    double GetMidAngle() const;
    // centre + radius × (cos m, sin m, 0) with m = GetMidAngle().
    DL_PointData GetMidPoint() const;

    // One ARC entity with the angles as stored.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

    DL_PointData centre;
    double radius = 0.0;
    double startAngle = 0.0;  // degrees
    double endAngle = 0.0;    // degrees
};

class CircleData {
public:
    CircleData() = default;
    CircleData(const DL_PointData& centre, double radius);
    CircleData(double cx, double cy, double cz, double radius);

    DL_PointData GetCentre() const { return centre_; }
    double GetRadius() const { return radius_; }
    double GetArea() const;       // π r²
    double GetPerimeter() const;  // 2π r
    // r⁴ π/4: the second moment of the disc about a diameter.
    double GetMomentOfInertia() const;

    void Move(const DL_PointData& vector);
    void Move(double dx, double dy, double dz);
    // radius × factor; the centre stays.
    void Scale(double factor);

    // One CIRCLE entity.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    DL_PointData centre_;
    double radius_ = 0.0;
};

// "圆心坐标为:X=<x>, Y=<y>,圆的半径为:<r>", no line end.
std::ostream& operator<<(std::ostream& stream, const CircleData& circle);

}  // namespace bridge
