// The write steps of the cross sections: each emits the member lists it names, first to last.

#include "drawings/steelbox/steel_box_cross_section.h"

namespace bridge {
namespace {

// Works for any container whose elements have a const Draw(dxf, dw, layer), so one helper serves
// the plate, bracket, stiffener, ring and opening lists although their element types differ. An
// empty list emits nothing. The writer is passed on unchecked, so callers test it first.
template <typename Plates>
void DrawPlates(const Plates& plates, DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) {
    for (const auto& plate : plates) plate.Draw(dxf, dw, layer);
}

}  // namespace

// The call order here is the order in which the entities are emitted. Titles and notes have no
// write step of their own: a caller that runs the separate steps instead of Draw gets neither.
void SteelBoxCrossSection::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& plates,
                                const DL_Attributes& cutOuts, const DL_Attributes& dimensions,
                                const DL_Attributes& texts, const DL_Attributes& firstUnderline,
                                const DL_Attributes& secondUnderline) const {
    // Covers the title and note loops below, which use the writer directly. The write steps repeat
    // the test because they are public and can be called alone.
    if (dw == nullptr) return;
    WritePlates(dxf, dw, plates, cutOuts);
    WriteDimensions(dxf, dw, dimensions);
    WriteSlopeLabels(dxf, dw, dimensions);
    for (const ViewTitle& title : titles_) {
        title.Draw(dxf, dw, texts, firstUnderline, secondUnderline);
    }
    // The dimension attributes double as the leader line attributes, so leaders share the look of
    // the dimensions while their words follow the other texts.
    WriteLabels(dxf, dw, dimensions, texts);
    for (const DrawingNotes& block : notes_) block.Draw(dxf, dw, texts);
}

void SteelBoxCrossSection::WritePlates(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& plates,
                                       const DL_Attributes& cutOuts) const {
    if (dw == nullptr) return;
    DrawPlates(topPlates_, dxf, dw, plates);
    DrawPlates(bottomPlates_, dxf, dw, plates);
    DrawPlates(leftWebs_, dxf, dw, plates);
    DrawPlates(centreWebs_, dxf, dw, plates);
    DrawPlates(rightWebs_, dxf, dw, plates);
    DrawPlates(leftOuterPlates_, dxf, dw, plates);
    DrawPlates(rightOuterPlates_, dxf, dw, plates);
    DrawPlates(leftBrackets_, dxf, dw, plates);
    DrawPlates(rightBrackets_, dxf, dw, plates);
    DrawPlates(leftBracketPlates_, dxf, dw, plates);
    DrawPlates(rightBracketPlates_, dxf, dw, plates);
    // The stiffeners' outlines; their width dimensions go with the dimensions.
    DrawPlates(leftWebStiffeners_, dxf, dw, plates);
    DrawPlates(centreWebStiffeners_, dxf, dw, plates);
    DrawPlates(rightWebStiffeners_, dxf, dw, plates);
    // The first section has no diaphragm for its plate rows to pass: outlines only.
    for (const SectionRows* rows :
         {&leftCantileverFlatRows_, &leftCantileverBulbRows_, &rightCantileverBulbRows_,
          &rightCantileverFlatRows_, &topLeftRows_, &topRightRows_, &bottomLeftRows_,
          &bottomRightRows_}) {
        // The index is the section number, so every row list must be filled in section order, with
        // an empty row kept in place for a section without profiles. With four sections, k = 0
        // gets plain outlines and k = 1 to 3 get cut-outs.
        for (size_t k = 0; k < rows->size(); ++k) {
            if (k == 0) Tam::DrawProfileSections((*rows)[k], dxf, dw, plates);
            else Tam::DrawProfilesWithCutOuts((*rows)[k], dxf, dw, plates, cutOuts);
        }
    }
    // The web rows take cut-outs in every section, the first included, so no index is needed.
    for (const SectionRows* rows : {&leftWebRows_, &centreWebRows_, &rightWebRows_}) {
        for (const auto& row : *rows) Tam::DrawProfilesWithCutOuts(row, dxf, dw, plates, cutOuts);
    }
    DrawPlates(leftDiaphragms_, dxf, dw, plates);
    DrawPlates(rightDiaphragms_, dxf, dw, plates);
    DrawPlates(ringPlates_, dxf, dw, plates);
    // These groups are read again by WriteDimensions for their chains; this step alone leaves the
    // grids without dimensions.
    for (const Tam::PlateGroup& grid : gridGroups_) grid.DrawRotatedFirst(dxf, dw, plates);
    DrawPlates(openingGroups_, dxf, dw, plates);
}

void SteelBoxCrossSection::WriteDimensions(DL_Dxf& dxf, DL_WriterA* dw,
                                           const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    for (const LinearDimension& dimension : dimensions_) dimension.Draw(dxf, dw, layer);
    for (const Tam::PlateGroup& grid : gridGroups_) grid.DrawDimensions(dxf, dw, layer);
    // The list holds pointers so that the three vectors are not copied just to be looped over.
    for (const auto* stiffeners :
         {&leftWebStiffeners_, &centreWebStiffeners_, &rightWebStiffeners_}) {
        for (const Tam::WebVerticalStiffener& stiffener : *stiffeners) {
            stiffener.DrawDimension(dxf, dw, layer);
        }
    }
}

void SteelBoxCrossSection::WriteSlopeLabels(DL_Dxf& dxf, DL_WriterA* dw,
                                            const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    for (const SlopeLabel& label : slopeLabels_) label.Draw(dxf, dw, layer);
}

void SteelBoxCrossSection::WriteLabels(DL_Dxf& dxf, DL_WriterA* dw,
                                       const DL_Attributes& leaderLines,
                                       const DL_Attributes& texts) const {
    if (dw == nullptr) return;
    // Both attribute arguments have the same type, so swapping them would still compile: lines
    // come first, then texts.
    for (const Tam::Label_Sample& label : leaderLabels_) label.Draw(dxf, dw, leaderLines, texts);
    for (const CircleCallout& callout : callouts_) callout.Draw(dxf, dw, leaderLines, texts);
}

}  // namespace bridge
