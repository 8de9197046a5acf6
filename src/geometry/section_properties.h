// Area, centroid and second moment of area of an outline of straight and bulged segments.
//
// The vertex list is always read as a closed outline: the segment from the last vertex back
// to the first uses the last vertex's bulge. Results are signed: a counter-clockwise outline
// has a positive area, and a bulged segment adds its circular segment when its bulge is
// positive and subtracts it when negative.
#pragma once

#include <vector>

#include "geometry/point.h"

namespace bridge {

// Signed area between the chord and the arc of the segment p1 → p2; 0 when straight.
double SegmentArea(const DL_VertexData& p1, const DL_PointData& p2);
// 0 for fewer than 2 vertices.
double PolylineArea(const std::vector<DL_VertexData>& vertices);
// Centroid of the circular segment (on the side the arc bulges to), bulge 0; the chord
// midpoint when |b| ≤ kStraightBulgeTolerance.
DL_VertexData SegmentCentroid(const DL_VertexData& p1, const DL_PointData& p2);
// (Sx / A, Sy / A, 0), bulge 0; the origin when the area is 0.
DL_VertexData PolylineCentroid(const std::vector<DL_VertexData>& vertices);
// Second moment of the circular segment about the axis through its own centroid parallel
// to x, signed like b; 0 when straight.
double SegmentIx(const DL_VertexData& p1, const DL_PointData& p2);
// Second moment of the outline about the line y = 0 (each circular segment with its
// parallel-axis term); 0 for fewer than 2 vertices.
double PolylineIx(const std::vector<DL_VertexData>& vertices);

}  // namespace bridge
