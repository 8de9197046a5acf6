// The Draw operations of lines, arcs and circles: one library entity each, checked whole for
// non-finite numbers before its first group.
#include "geometry/line_arc.h"

#include "drawing/writers.h"

#include <dl_dxf.h>

namespace bridge {

// A null writer means nothing is written or reported. The linetype scale is checked with the
// coordinates because it is a number handed to the library too, through the attributes.
void LineData::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    if (!AllFinite(start_) || !AllFinite(end_) || !AllFinite({layer.getLinetypeScale()})) {
        ReportNonFinite("LINE");
        return;
    }
    dxf.writeLine(*dw, DL_LineData(start_.x, start_.y, start_.z, end_.x, end_.y, end_.z), layer);
}

// The angles are passed on in degrees, the unit in which ArcData stores them and the library
// expects them, so no conversion belongs here.
void ArcData::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    if (!AllFinite(centre) || !AllFinite({radius, startAngle, endAngle, layer.getLinetypeScale()})) {
        ReportNonFinite("ARC");
        return;
    }
    dxf.writeArc(*dw, DL_ArcData(centre.x, centre.y, centre.z, radius, startAngle, endAngle), layer);
}

// Only finiteness is tested: a zero or negative radius still goes to the library.
void CircleData::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    if (!AllFinite(centre_) || !AllFinite({radius_, layer.getLinetypeScale()})) {
        ReportNonFinite("CIRCLE");
        return;
    }
    dxf.writeCircle(*dw, DL_CircleData(centre_.x, centre_.y, centre_.z, radius_), layer);
}

}  // namespace bridge
