// The Draw operation of an anchored rectangle: its outline, one closed LWPOLYLINE.
#include "geometry/corner_polyline.h"

namespace bridge {

void AnchoredRectangle::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    outline_.Draw(dxf, dw, layer);
}

}  // namespace bridge
