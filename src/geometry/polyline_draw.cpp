// The Draw operation of a polyline: its vertex list as one LWPOLYLINE.
#include "geometry/polyline.h"

#include "drawing/writers.h"

namespace bridge {

bool PolyLine::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return false;
    return WritePolyline(dxf, *dw, vertices_, closed_, layer);
}

}  // namespace bridge
