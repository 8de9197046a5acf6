// Placing the parts of the slab sheet clear of one another. The elevation stands where the
// origin puts it; the other parts keep the places the sheet gives them unless their boxes
// (slab_extents.h) would come within one table row (5 × s) of a part placed before, and then
// move just far enough.
#include "drawings/slab/slab_bridge.h"
#include "drawings/slab/slab_geometry.h"

#include <algorithm>

namespace bridge {
namespace {

// Parts stand at least this many table rows apart, at the sheet's scale.
constexpr double kPartGapRows = 5.0;

// How far up `box` must move to stand `gap` above `below`; 0 when they do not overlap.
double LiftClearOf(const SheetBox& box, const SheetBox& below, double gap) {
    return box.Overlaps(below, gap) ? below.maxY + gap - box.minY : 0.0;
}

double DropClearOf(const SheetBox& box, const SheetBox& above, double gap) {
    return box.Overlaps(above, gap) ? box.maxY - (above.minY - gap) : 0.0;
}

double ShiftRightClearOf(const SheetBox& box, const SheetBox& left, double gap) {
    return box.Overlaps(left, gap) ? left.maxX + gap - box.minX : 0.0;
}

DL_PointData Up(double dy) { return DL_PointData(0, dy, 0); }

}  // namespace

bool SlabSheetPlacement::MovesNothing() const {
    return sectionLift == 0.0 && IsZero(sketchShift) && IsZero(notesShift) && tablesDrop == 0.0 &&
           std::all_of(sketchDrops.begin(), sketchDrops.end(), [](double d) { return d == 0.0; });
}

SheetBoxes SlabBridgeDrawing::PartExtents() const {
    SheetBoxes boxes;
    const auto dimensionsFrom = [&](size_t first, size_t end, SheetBox& box) {
        for (size_t i = first; i < end && i < linearDimensions_.size(); ++i) {
            AddTo(box, linearDimensions_[i]);
        }
    };

    SheetBox& e = boxes.elevation;
    AddTo(e, viewTitles_.front());
    AddTo(e, elevationOutline_);
    AddTo(e, abutmentLines_);
    AddTo(e, leaderLabels_);
    AddTo(e, elevationTopDots_);
    AddTo(e, elevationBottomDots_);
    AddTo(e, elevationBarLines_);
    AddTo(e, elevationStirrupLines_);
    AddTo(e, elevationFanMarks_);
    AddTo(e, elevationArrowMarks_);
    if (cantileverBarLabelRow_) AddTo(e, *cantileverBarLabelRow_);
    if (transverseBarLabelRow_) AddTo(e, *transverseBarLabelRow_);
    if (sectionMark_) AddTo(e, *sectionMark_);
    dimensionsFrom(sectionDimensionCount_, linearDimensions_.size(), e);

    SheetBox& s = boxes.section;
    AddTo(s, viewTitles_.back());
    AddTo(s, sectionOutline_);
    for (const std::vector<SolidCircle>* row : {&topLeftDots_, &topMiddleDots_, &topRightDots_,
                                                &leftCantileverDots_, &rightCantileverDots_, &bottomDots_}) {
        AddTo(s, *row);
    }
    AddTo(s, topBarPolyline_);
    AddTo(s, uBarPolyline_);
    AddTo(s, stirrupRectangles_);
    AddTo(s, sectionFanMarks_);
    AddTo(s, sectionArrowMarks_);
    AddTo(s, stirrupTexts_);
    dimensionsFrom(0, sectionDimensionCount_, s);

    size_t k = 0;
    for (const StraightBarSketch& sketch : straightSketches_) AddTo(boxes.sketches[k++], sketch);
    for (const LeggedBarSketch& sketch : leggedSketches_) AddTo(boxes.sketches[k++], sketch);
    for (const BentBarSketch& sketch : bentSketches_) AddTo(boxes.sketches[k++], sketch);
    for (const HookedBarSketch& sketch : hookedSketches_) AddTo(boxes.sketches[k++], sketch);

    AddTo(boxes.tables, quantityTables_);
    boxes.notes = NotesBox();
    return boxes;
}

SlabSheetPlacement SlabBridgeDrawing::PlaceParts() const {
    const SheetBoxes boxes = PartExtents();
    const double gap = ScaleTimes(kPartGapRows);
    SlabSheetPlacement placement;

    placement.sectionLift = LiftClearOf(boxes.section, boxes.elevation, gap);
    const SheetBox section = boxes.section.Moved(Up(placement.sectionLift));

    // Within their block each sketch moves down until it is clear of those placed before it.
    std::vector<SheetBox> placed;
    SheetBox sketches;
    for (size_t i = 0; i < boxes.sketches.size(); ++i) {
        double drop = 0.0;
        for (bool moved = true; moved;) {
            moved = false;
            for (const SheetBox& other : placed) {
                const double more = DropClearOf(boxes.sketches[i].Moved(Up(-drop)), other, gap);
                if (more > 0.0) {
                    drop += more;
                    moved = true;
                }
            }
        }
        placement.sketchDrops[i] = drop;
        placed.push_back(boxes.sketches[i].Moved(Up(-drop)));
        sketches.Add(placed.back());
    }
    // The block, above the elevation and right of the section.
    const double lift = LiftClearOf(sketches, boxes.elevation, gap);
    const double right = ShiftRightClearOf(sketches.Moved(Up(lift)), section, gap);
    placement.sketchShift = DL_PointData(right, lift, 0);

    placement.tablesDrop = DropClearOf(boxes.tables, boxes.elevation, gap);
    placement.notesShift = DL_PointData(ShiftRightClearOf(boxes.notes, boxes.elevation, gap), 0, 0);
    if (placement.notesShift.x != 0.0) {
        // From where the notes stood before the row was laid out.
        const DL_PointData own = origin_ + DL_PointData(1.1 * dimensions_[kSpan], -2000, 0);
        placement.notesShift.x += notes_.front().Position().x - own.x;
    }
    return placement;
}

}  // namespace bridge
