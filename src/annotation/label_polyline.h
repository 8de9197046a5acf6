// The open light-weight polyline that leader labels and break lines write through the
// library's polyline head and end and the system's vertex writer. Internal to the labels.
#pragma once

#include <vector>

#include <dl_attributes.h>

#include "geometry/point.h"

class DL_Dxf;
class DL_WriterA;

namespace bridge {

// One open LWPOLYLINE of the vertices (count and flags 0 in its head). Nothing for an empty
// list (a polyline without vertices is not a valid entity), and nothing, reported, when a
// vertex is not finite.
void WriteOpenPolyline(DL_Dxf& dxf, DL_WriterA* dw, const std::vector<DL_VertexData>& vertices,
                       const DL_Attributes& layer);

}  // namespace bridge
