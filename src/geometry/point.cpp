/*
 * Supplies the arithmetic of points and polyline vertices. Member operators and moves change the
 * object in place, while the free operators build a new value. Coordinates are handled alike for
 * both types; what differs is the bulge, which moving, rotating and adding an offset keep and
 * assigning a plain point clears.
 */
#include "geometry/point.h"

#include <cmath>

namespace bridge {
namespace {
// Has the same value as bridge::kPi; including plane_geometry.h here would make the unqualified
// name ambiguous.
constexpr double kPi = 3.141592653589793;
}

void DL_PointData::Move(const DL_PointData& direction, double distance) {
    x += direction.x * distance;
    y += direction.y * distance;
    z += direction.z * distance;
}

void DL_PointData::Move(double dx, double dy, double dz) {
    x += dx;
    y += dy;
    z += dz;
}

DL_PointData& DL_PointData::operator+=(const DL_PointData& other) {
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
}

void DL_PointData::Rotate(double angle, const DL_PointData& centre) {
    const double a = angle * kPi / 180.0;
    // A copy: the centre may be this very point, which the first move would shift to the
    // origin.
    const DL_PointData c(centre.x, centre.y, centre.z);
    *this += Negate(c);
    // Both coordinates are computed before either is stored, since each needs the old x and y.
    const double rx = std::cos(a) * x - std::sin(a) * y;
    const double ry = std::cos(a) * y + std::sin(a) * x;
    x = rx;
    y = ry;
    *this += c;
}

DL_PointData& DL_PointData::operator*=(double factor) {
    x *= factor;
    y *= factor;
    z *= factor;
    return *this;
}

DL_PointData& DL_PointData::operator-() {
    x = -x;
    y = -y;
    z = -z;
    return *this;
}

DL_PointData& DL_PointData::operator-=(const DL_PointData& other) {
    x -= other.x;
    y -= other.y;
    z -= other.z;
    return *this;
}

// A zero divisor is not intercepted: the coordinates become infinite or NaN.
DL_PointData& DL_PointData::operator/=(double divisor) {
    x /= divisor;
    y /= divisor;
    z /= divisor;
    return *this;
}

DL_PointData operator+(const DL_PointData& a, const DL_PointData& b) {
    return DL_PointData(a.x + b.x, a.y + b.y, a.z + b.z);
}

// Two vertices can be subtracted too, but the result is a plain point without a bulge.
DL_PointData operator-(const DL_PointData& a, const DL_PointData& b) {
    return DL_PointData(a.x - b.x, a.y - b.y, a.z - b.z);
}

DL_PointData operator*(const DL_PointData& point, double k) {
    return DL_PointData(point.x * k, point.y * k, point.z * k);
}

DL_PointData operator*(double k, const DL_PointData& point) { return point * k; }

DL_PointData Negate(const DL_PointData& point) { return point * -1.0; }

std::ostream& operator<<(std::ostream& stream, const DL_PointData& point) {
    return stream << "X=" << point.x << ", Y=" << point.y;
}

// To move a vertex and keep its arc, assign the sum of vertex and offset, which is itself a
// vertex, not a plain point.
DL_VertexData& DL_VertexData::operator=(const DL_PointData& point) {
    x = point.x;
    y = point.y;
    z = point.z;
    bulge = 0.0;
    return *this;
}

void DL_VertexData::Move(DL_PointData offset) {
    x += offset.x;
    y += offset.y;
    z += offset.z;
}

void DL_VertexData::Rotate(double angle, const DL_PointData& centre) {
    const double a = angle * kPi / 180.0;
    // Taking the differences first also makes a vertex rotated about itself stay put without
    // copying the centre. The bulge needs no change, as a rotation leaves the central angle as it
    // was.
    const double dx = x - centre.x;
    const double dy = y - centre.y;
    x = std::cos(a) * dx - std::sin(a) * dy + centre.x;
    y = std::sin(a) * dx + std::cos(a) * dy + centre.y;
}

// Chosen whenever the left operand is a vertex, so adding two vertices keeps the left one's bulge.
DL_VertexData operator+(const DL_VertexData& vertex, const DL_PointData& offset) {
    return DL_VertexData(vertex.x + offset.x, vertex.y + offset.y, vertex.z + offset.z, vertex.bulge);
}

std::ostream& operator<<(std::ostream& stream, const DL_VertexData& vertex) {
    return stream << "X=" << vertex.x << ",Y=" << vertex.y << " ;Bugle=" << vertex.bulge;
}

}  // namespace bridge
