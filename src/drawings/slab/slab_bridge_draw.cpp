// The write steps of the slab bridge sheet. Each hands the lists it names to their writers in
// list order, with the layer records it is given; none computes anything.
#include "drawings/slab/slab_bridge.h"

#include <dl_dxf.h>

namespace bridge {
namespace {

// For elements that lie on a single layer, such as dots, lines, rectangles and notes. The number
// of layers passed picks the overload and the list gives the element type. An empty list writes
// nothing.
template <typename Element>
void DrawEach(const std::vector<Element>& elements, DL_Dxf& dxf, DL_WriterA* dw,
              const DL_Attributes& layer) {
    for (const Element& element : elements) element.Draw(dxf, dw, layer);
}

// For marks and labels, whose lines and text lie on separate layers. Both parameters have the same
// type, so swapped arguments would still compile and put the entities on the wrong layers.
template <typename Element>
void DrawEach(const std::vector<Element>& elements, DL_Dxf& dxf, DL_WriterA* dw,
              const DL_Attributes& line, const DL_Attributes& text) {
    for (const Element& element : elements) element.Draw(dxf, dw, line, text);
}

// Passes the three layers on by position, unchanged; a caller that needs another order must
// rearrange them itself, as DrawBarSketches does.
template <typename Element>
void DrawEach(const std::vector<Element>& elements, DL_Dxf& dxf, DL_WriterA* dw,
              const DL_Attributes& first, const DL_Attributes& second,
              const DL_Attributes& third) {
    for (const Element& element : elements) element.Draw(dxf, dw, first, second, third);
}

}  // namespace

void SlabBridgeDrawing::DrawViewTitles(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                                       const DL_Attributes& firstUnderline,
                                       const DL_Attributes& secondUnderline) const {
    // The pointer is handed on below without another test, so each write step returns here before
    // its first Draw call.
    if (dw == nullptr) return;
    for (const ViewTitle& title : viewTitles_) {
        title.Draw(dxf, dw, text, firstUnderline, secondUnderline);
    }
}

void SlabBridgeDrawing::DrawOutlines(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& elevation,
                                     const DL_Attributes& section) const {
    if (dw == nullptr) return;
    // Both outlines are single polylines, not lists, so Draw is called even for a sheet left
    // empty, where HoldsEndBars has reset them to default ones.
    elevationOutline_.Draw(dxf, dw, elevation);
    sectionOutline_.Draw(dxf, dw, section);
}

void SlabBridgeDrawing::DrawLines(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& line) const {
    if (dw == nullptr) return;
    // Only the abutment lines go here. The elevation's bar and stirrup lines are written with its
    // dots, so that they take the bar layer.
    DrawEach(abutmentLines_, dxf, dw, line);
}

void SlabBridgeDrawing::DrawLabels(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& line,
                                   const DL_Attributes& text) const {
    if (dw == nullptr) return;
    DrawEach(leaderLabels_, dxf, dw, line, text);
}

void SlabBridgeDrawing::DrawSectionRebarDots(DL_Dxf& dxf, DL_WriterA* dw,
                                             const DL_Attributes& bar) const {
    if (dw == nullptr) return;
    // The loop runs over pointers, so no list is copied. The order in the braces is the write
    // order, and it differs from the order in which the members are declared.
    for (const std::vector<SolidCircle>* dots :
         {&topLeftDots_, &topMiddleDots_, &topRightDots_, &leftCantileverDots_,
          &rightCantileverDots_, &bottomDots_}) {
        DrawEach(*dots, dxf, dw, bar);
    }
}

void SlabBridgeDrawing::DrawTopBarPolyline(DL_Dxf& dxf, DL_WriterA* dw,
                                           const DL_Attributes& bar) const {
    if (dw == nullptr) return;
    topBarPolyline_.Draw(dxf, dw, bar);
}

void SlabBridgeDrawing::DrawUBarPolyline(DL_Dxf& dxf, DL_WriterA* dw,
                                         const DL_Attributes& bar) const {
    if (dw == nullptr) return;
    uBarPolyline_.Draw(dxf, dw, bar);
}

void SlabBridgeDrawing::DrawRectangles(DL_Dxf& dxf, DL_WriterA* dw,
                                       const DL_Attributes& bar) const {
    if (dw == nullptr) return;
    DrawEach(stirrupRectangles_, dxf, dw, bar);
}

void SlabBridgeDrawing::DrawSectionFanMarks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& line,
                                            const DL_Attributes& text) const {
    if (dw == nullptr) return;
    // Section and elevation marks are kept in separate lists, which lets the routine write the
    // section's texts and the elevation's bars between them.
    DrawEach(sectionFanMarks_, dxf, dw, line, text);
}

void SlabBridgeDrawing::DrawSectionArrowMarks(DL_Dxf& dxf, DL_WriterA* dw,
                                              const DL_Attributes& line,
                                              const DL_Attributes& text) const {
    if (dw == nullptr) return;
    DrawEach(sectionArrowMarks_, dxf, dw, line, text);
}

void SlabBridgeDrawing::DrawTexts(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text) const {
    if (dw == nullptr) return;
    DrawEach(stirrupTexts_, dxf, dw, text);
}

void SlabBridgeDrawing::DrawElevationRebarDotsAndLines(DL_Dxf& dxf, DL_WriterA* dw,
                                                       const DL_Attributes& bar) const {
    if (dw == nullptr) return;
    // All four lists share one layer, so their order here affects only the order of entities in
    // the file.
    DrawEach(elevationTopDots_, dxf, dw, bar);
    DrawEach(elevationBottomDots_, dxf, dw, bar);
    DrawEach(elevationBarLines_, dxf, dw, bar);
    DrawEach(elevationStirrupLines_, dxf, dw, bar);
}

void SlabBridgeDrawing::DrawDimensions(DL_Dxf& dxf, DL_WriterA* dw,
                                       const DL_Attributes& dimension) const {
    if (dw == nullptr) return;
    // One list holds the dimensions of both views, the section's first, so this single step covers
    // the section and the elevation.
    DrawEach(linearDimensions_, dxf, dw, dimension);
}

void SlabBridgeDrawing::DrawElevationFanMarks(DL_Dxf& dxf, DL_WriterA* dw,
                                              const DL_Attributes& line,
                                              const DL_Attributes& text) const {
    if (dw == nullptr) return;
    DrawEach(elevationFanMarks_, dxf, dw, line, text);
}

void SlabBridgeDrawing::DrawElevationArrowMarksAndLabelRows(DL_Dxf& dxf, DL_WriterA* dw,
                                                            const DL_Attributes& line,
                                                            const DL_Attributes& text) const {
    if (dw == nullptr) return;
    DrawEach(elevationArrowMarks_, dxf, dw, line, text);
    // The label rows are optional because the constructor stops early when a row of section bars
    // is empty. They are then unset, and dereferencing them would be undefined behaviour.
    if (cantileverBarLabelRow_) cantileverBarLabelRow_->Draw(dxf, dw, line, text);
    if (transverseBarLabelRow_) transverseBarLabelRow_->Draw(dxf, dw, line, text);
}

void SlabBridgeDrawing::DrawSectionMark(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& line,
                                        const DL_Attributes& text) const {
    if (dw == nullptr) return;
    // Unset in the same early stop as the label rows, hence the test before the dereference.
    if (sectionMark_) sectionMark_->Draw(dxf, dw, line, text);
}

void SlabBridgeDrawing::DrawBarSketches(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& first,
                                        const DL_Attributes& second,
                                        const DL_Attributes& third) const {
    if (dw == nullptr) return;
    // The layers are rotated on the way through: called with dimension, text and tendon, a sketch
    // receives text, tendon and dimension. The sketches are grouped by shape because each shape is
    // a type with its own list.
    DrawEach(straightSketches_, dxf, dw, second, third, first);
    DrawEach(leggedSketches_, dxf, dw, second, third, first);
    DrawEach(bentSketches_, dxf, dw, second, third, first);
    DrawEach(hookedSketches_, dxf, dw, second, third, first);
}

void SlabBridgeDrawing::DrawTables(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& first,
                                   const DL_Attributes& second, const DL_Attributes& third) const {
    if (dw == nullptr) return;
    for (const TitledTable& table : quantityTables_) {
        // A table takes five layers, more than any DrawEach overload passes, so the loop is
        // written out. Three layers fill the five places, with first and third used twice.
        table.Draw(dxf, dw, second, third, first, first, third);
    }
}

void SlabBridgeDrawing::DrawNotes(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text) const {
    if (dw == nullptr) return;
    // Notes take one layer for everything, so they go through the same overload as the dots and
    // lines.
    DrawEach(notes_, dxf, dw, text);
}

}  // namespace bridge
