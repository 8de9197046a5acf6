// The arch-axis sheet: the left half of the catenary arch axis with its rib outline, the
// numbered sections, the span centre line, the half-span coordinate table, notes, the
// dimensions of one typical section and the coordinate-origin symbol at the crown.
//
// Arch values are in centimetres, x from the crown towards the springing, y downward; the
// drawing is in millimetres, so the arch point (x, y) is drawn at P + 10·(−x, −y), P being
// the crown. The constructor computes every entity (and saves the coordinate workbook); the
// write steps only emit what it stored.
#pragma once

#include "annotation/dimension.h"
#include "annotation/label.h"
#include "annotation/symbol.h"
#include "annotation/table.h"
#include "annotation/text.h"
#include "drawing/configuration.h"
#include "drawings/arch/arch_parameters.h"
#include "drawings/arch/arch_sections.h"
#include "geometry/polyline.h"

#include <dl_attributes.h>
#include <dl_entities.h>

#include <string>
#include <vector>

class DL_Dxf;
class DL_WriterA;

namespace bridge {

// The text styles the sheet takes, in this order in its style list.
enum ArchTextStyle : int {
    kArchTitleStyle = 0,     // view and table titles
    kArchSubtitleStyle = 1,  // scale texts of titles, notes
    kArchLabelStyle = 2,     // labels and table cells
};

class ArchAxis {
public:
    // `params` must have passed CheckSolvedArch. Of `dimensionStyle` only the drawing scale is
    // read; `styles` holds at least the three styles of ArchTextStyle.
    ArchAxis(const ArchAxisParams& params, const DL_PointData& insertion,
             const DimStyleSettings& dimensionStyle, const std::vector<DL_StyleData>& styles);

    // ---- write steps (DrawArchAxis calls them in the order of the sheet) ----

    void DrawCoordinateTable(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                             const DL_Attributes& firstUnderline, const DL_Attributes& secondUnderline,
                             const DL_Attributes& grid, const DL_Attributes& outline) const;
    void DrawNotes(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text) const;
    // The aligned dimensions, then the angular one.
    void DrawDimensions(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& line) const;
    void DrawCentreLineLabel(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                             const DL_Attributes& line) const;
    void DrawAxis(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& line) const;
    void DrawOutline(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& line) const;
    void DrawSectionLabels(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                           const DL_Attributes& line) const;
    void DrawOriginMarks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                         const DL_Attributes& line) const;
    void DrawViewTitles(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                        const DL_Attributes& firstUnderline,
                        const DL_Attributes& secondUnderline) const;

    // ---- what was built ----

    const std::vector<ArchSection>& Sections() const { return sections_; }
    // Six columns, each its header and then one text per section.
    const TextTable& Texts() const { return texts_; }
    // Whether the coordinate workbook was saved whole while the sheet was built.
    bool WorkbookSaved() const { return workbookSaved_; }
    const std::vector<DL_VertexData>& AxisVertices() const { return axisVertices_; }
    const PolyLine& Axis() const { return axis_; }
    const PolyLine& Outline() const { return outline_; }
    // One per section, then the normal line of the dimensioned section.
    const std::vector<LineLengthLabel>& SectionLabels() const { return sectionLabels_; }
    const std::vector<std::string>& NoteLines() const { return noteLines_; }
    const std::vector<AlignedDimension>& AlignedDimensions() const { return alignedDimensions_; }
    const std::vector<AngularDimension>& AngularDimensions() const { return angularDimensions_; }
    const TitledTable& CoordinateTable() const { return coordinateTable_; }
    const std::vector<ViewTitle>& ViewTitles() const { return viewTitles_; }
    const LineLengthLabel& CentreLineLabel() const { return centreLineLabel_; }
    // The section whose dimensions and normal line are drawn: ⌊n/2⌋.
    int DimensionedSection() const { return static_cast<int>(sections_.size() - 1) / 2; }

private:
    // The drawn point of the arch point (x, y).
    DL_PointData ArchPoint(double x, double y) const;
    DL_PointData TableTopLeft() const;
    void BuildAxisAndSectionLabels();
    void BuildOutline();
    void BuildViewTitle();
    void BuildCoordinateTable();
    void BuildNotes();
    void BuildDimensions();
    void BuildSectionNormal();
    void BuildOriginSymbol();

    ArchAxisParams params_;
    DL_PointData insertion_;
    unsigned scale_;
    std::vector<DL_StyleData> styles_;

    std::vector<ArchSection> sections_;
    TextTable texts_;
    bool workbookSaved_ = false;
    std::vector<DL_VertexData> axisVertices_;
    std::vector<std::string> noteLines_;
    std::vector<DrawingNotes> notes_;
    PolyLine axis_;
    PolyLine outline_;
    DL_PointData intradosSpringing_;  // B: where the half net span is measured from
    std::vector<LineLengthLabel> sectionLabels_;
    LineLengthLabel centreLineLabel_;
    std::vector<ViewTitle> viewTitles_;
    TitledTable coordinateTable_;
    std::vector<AlignedDimension> alignedDimensions_;
    std::vector<AngularDimension> angularDimensions_;
    std::vector<CoordinateAxesSymbol> originSymbols_;
};

}  // namespace bridge
