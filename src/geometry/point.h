// The system's point and vector type, and the polyline vertex (a point with a bulge).
//
// These carry the names of the DXF library's own point and vertex records; inside `bridge`
// the unqualified names are the system's types and the library's are `::DL_PointData` and
// `::DL_VertexData`.
#pragma once

#include <ostream>

namespace bridge {

class DL_PointData {
public:
    DL_PointData() = default;
    DL_PointData(double x, double y, double z = 0.0) : x(x), y(y), z(z) {}
    DL_PointData(const DL_PointData&) = default;
    DL_PointData& operator=(const DL_PointData&) = default;

    virtual ~DL_PointData() = default;
    // this += direction × distance; the direction is not normalised.
    virtual void Move(const DL_PointData& direction, double distance);
    virtual void Move(double dx, double dy, double dz);
    virtual DL_PointData& operator+=(const DL_PointData& other);
    // Counter-clockwise rotation about `centre` in the x-y plane, angle in degrees.
    virtual void Rotate(double angle, const DL_PointData& centre);
    virtual DL_PointData& operator*=(double factor);

    // Negates this point itself and returns it: meant for temporaries. Everywhere else use
    // Negate(), which leaves its operand alone.
    DL_PointData& operator-();
    DL_PointData& operator-=(const DL_PointData& other);
    DL_PointData& operator/=(double divisor);

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

DL_PointData operator+(const DL_PointData& a, const DL_PointData& b);
DL_PointData operator-(const DL_PointData& a, const DL_PointData& b);
DL_PointData operator*(const DL_PointData& point, double k);
DL_PointData operator*(double k, const DL_PointData& point);
DL_PointData Negate(const DL_PointData& point);
// "X=<x>, Y=<y>" in the stream's number format; no z, no line end.
std::ostream& operator<<(std::ostream& stream, const DL_PointData& point);

// A polyline vertex: the bulge belongs to the segment from this vertex to the next one,
// tan(θ/4) of its signed central angle θ (positive counter-clockwise, 0 straight).
class DL_VertexData : public DL_PointData {
public:
    DL_VertexData() = default;
    DL_VertexData(double x, double y, double z, double bulge) : DL_PointData(x, y, z), bulge(bulge) {}
    DL_VertexData(const DL_PointData& point, double bulge) : DL_PointData(point), bulge(bulge) {}
    DL_VertexData(const DL_VertexData&) = default;
    DL_VertexData& operator=(const DL_VertexData&) = default;
    // Takes the point's coordinates; the bulge becomes 0.
    DL_VertexData& operator=(const DL_PointData& point);
    ~DL_VertexData() override = default;

    void SetBulge(double value) { bulge = value; }

    using DL_PointData::Move;
    // x, y, z += offset; the bulge is kept.
    void Move(DL_PointData offset);
    // Rotates x and y counter-clockwise about `centre` (degrees); z and the bulge are kept.
    void Rotate(double angle, const DL_PointData& centre) override;

    double bulge = 0.0;
};

// The vertex moved by `offset`, keeping its bulge.
DL_VertexData operator+(const DL_VertexData& vertex, const DL_PointData& offset);
// "X=<x>,Y=<y> ;Bugle=<bulge>" in the stream's number format, no line end.
std::ostream& operator<<(std::ostream& stream, const DL_VertexData& vertex);

}  // namespace bridge
