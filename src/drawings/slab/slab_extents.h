// Where the parts of the slab sheet reach: the box round what each element writes, texts by
// their estimated widths (EstimateTextWidth, wider than any glyph a CAD program draws for them).
// The sheet places its views, sketches, tables and notes clear of one another by these boxes.
#pragma once

#include "annotation/dimension.h"
#include "annotation/hatch.h"
#include "annotation/label.h"
#include "annotation/symbol.h"
#include "annotation/table.h"
#include "annotation/text.h"
#include "geometry/corner_polyline.h"
#include "geometry/line_arc.h"
#include "geometry/point.h"
#include "geometry/polyline.h"
#include "members/bar_sketch.h"

#include <string>
#include <vector>

namespace bridge {

// An axis-aligned box; empty until a point is added.
struct SheetBox {
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    bool empty = true;

    void Add(const DL_PointData& point);
    void Add(const SheetBox& box);
    // Boxes that share more than a border, each grown by half the gap first: apart by less
    // than `gap`. Empty boxes overlap nothing.
    bool Overlaps(const SheetBox& other, double gap) const;
    SheetBox Moved(const DL_PointData& vector) const;
};

void AddTo(SheetBox& box, const TextEntity& text);
void AddTo(SheetBox& box, const LineData& line);
void AddTo(SheetBox& box, const PolyLine& polyline);
void AddTo(SheetBox& box, const std::vector<DL_VertexData>& vertices);
void AddTo(SheetBox& box, const CircleData& circle);
void AddTo(SheetBox& box, const ArcData& arc);
void AddTo(SheetBox& box, const SolidCircle& dot);
void AddTo(SheetBox& box, const AnchoredRectangle& rectangle);
void AddTo(SheetBox& box, const ViewTitle& title);
void AddTo(SheetBox& box, const CircledLabel& label);
void AddTo(SheetBox& box, const Arrowhead& arrow);
void AddTo(SheetBox& box, const Tam::Label_Sample& label);
void AddTo(SheetBox& box, const LabelRow& row);
void AddTo(SheetBox& box, const ArrowRebarMark& mark);
void AddTo(SheetBox& box, const FanRebarMark& mark);
void AddTo(SheetBox& box, const SectionMark& mark);
// The extension lines, the dimension line with its arrows and the text the CAD program writes
// (the text override, or the measured value) at the dimension style's height.
void AddTo(SheetBox& box, const LinearDimension& dimension);
void AddTo(SheetBox& box, const LineLengthLabel& label);
void AddTo(SheetBox& box, const SlopeTriangle& triangle);
void AddTo(SheetBox& box, const StraightBarSketch& sketch);
void AddTo(SheetBox& box, const LeggedBarSketch& sketch);
void AddTo(SheetBox& box, const BentBarSketch& sketch);
void AddTo(SheetBox& box, const HookedBarSketch& sketch);
void AddTo(SheetBox& box, const TitledTable& table);

template <typename Element>
void AddTo(SheetBox& box, const std::vector<Element>& elements) {
    for (const Element& element : elements) AddTo(box, element);
}

template <typename Element>
SheetBox ExtentOf(const Element& element) {
    SheetBox box;
    AddTo(box, element);
    return box;
}

// The notes' MTEXT: from its top-left corner, one line per text line (the heading first), each
// line 5/3 of the text height below the one before.
SheetBox NotesExtent(const DrawingNotes& notes, const std::vector<std::string>& lines,
                     double widthFactor);

}  // namespace bridge
