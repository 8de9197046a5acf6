// The Draw operation of an arc segment: its arc, as one ARC entity.
#include "geometry/bulge_segment.h"

namespace bridge {

void ArcSegment::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    arc_.Draw(dxf, dw, layer);
}

}  // namespace bridge
