// The reinforced-concrete slab bridge sheet: the elevation "立面图" and the cross section
// "Ⅰ-Ⅰ" with their reinforcement, rebar-number marks, dimensions and leader labels, the bar
// shape sketches, three quantity tables and the notes.
//
// All lengths are millimetres, drawing units. The constructor computes every entity into the
// member lists (and prints the reinforcement quantities); the write steps only hand the lists
// to their writers, in list order, which is the order the elements were made in.
#pragma once

#include "annotation/dimension.h"
#include "annotation/hatch.h"
#include "annotation/label.h"
#include "annotation/symbol.h"
#include "annotation/table.h"
#include "annotation/text.h"
#include "drawing/configuration.h"
#include "geometry/corner_polyline.h"
#include "geometry/line_arc.h"
#include "geometry/point.h"
#include "geometry/polyline.h"
#include "members/bar_sketch.h"
#include "members/rebar.h"

#include <dl_attributes.h>
#include <dl_entities.h>

#include "drawings/slab/slab_extents.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class DL_Dxf;
class DL_WriterA;

namespace bridge {

// The slab dimensions, by index into SlabDimensions.
enum SlabDimension : int {
    kSpan = 0,                     // between the two abutment back lines
    kSlabLength = 1,               // of the slab itself
    kEndGap = 2,                   // at each end, between slab and back line
    kSlabWidth = 3,                // of the deck, cantilevers included
    kSlabThickness = 4,            // of the slab
    kCantileverLength = 5,         // of each cantilever
    kCantileverRootThickness = 6,  // of the cantilever where it meets the slab
    kCantileverTipThickness = 7,   // of the cantilever at its free edge
};
using SlabDimensions = std::array<double, 8>;

// The bar types of the slab, by index into SlabBarTypes.
enum SlabBar : int {
    kBottomMainBar = 0,            // longitudinal bars at the bottom
    kTopBar = 1,                   // longitudinal bars at the top
    kCantileverBottomBar = 2,      // longitudinal bars under the cantilevers
    kTopTransverseBar = 3,         // the bent transverse bar's run along the top
    kUBar = 4,                     // the U bar round the slab core
    kCantileverTransverseBar = 5,  // the bent bar's legs under the cantilevers
    kStirrup = 6,                  // the closed stirrups of the section
};
using SlabBarTypes = std::array<RebarType, 7>;

// The covers, by index into SlabCovers.
enum SlabCover : int {
    kTopCover = 0,
    kBottomCover = 1,
    kSideCover = 2,
    kCantileverBottomCover = 3,
};
using SlabCovers = std::array<double, 4>;

// The bar layout: spacings, limits and end covers, and the two spacing notations.
struct SlabLayout {
    double topSpacing = 0.0;         // top bars across the section
    double bottomSpacing = 0.0;      // bottom bars across the section
    double cantileverSpacing = 0.0;  // top bars over and bars under the cantilevers
    double smallestRemainder = 0.0;  // shortest remainder left at the end of a bar row
    double barEndCover = 0.0;        // top and bottom bars to the slab ends, elevation
    double cantileverBarEndCover = 0.0;  // cantilever bars to the slab ends, elevation
    double firstTransverseBar = 0.0;     // first transverse bar from the slab end
    std::string stirrupSpacing;          // stirrup positions across the section
    std::string transverseBarSpacing;    // transverse bar positions along the slab
};

// The text styles of the sheet, by index into SlabTextStyles.
enum SlabTextStyle : int {
    kSlabTitleStyle = 0,       // view titles and table titles
    kSlabSubtitleStyle = 1,    // scale texts, table cells, notes
    kSlabAnnotationStyle = 2,  // labels, marks, texts, section mark, straight-bar sketches
};
using SlabTextStyles = std::array<DL_StyleData, 3>;

// The lengths of the bar shape sketches, millimetres: the top transverse bar and its legs, the
// U bar and its legs, the cantilever bar's leg and sloping run with the slope it follows, the
// stirrup's width, height and lap.
struct SlabSketchLengths {
    double topBar;
    double topBarLeg;
    double uBar;
    double uBarLeg;
    double cantileverLeg;
    double cantileverRun;
    double cantileverRise;
    double cantileverRunLength;
    double stirrupWidth;
    double stirrupHeight;
    double stirrupLap;
};

// Where the sheet's parts stand when they must move from their own places to stay clear of one
// another; nothing moves for the fixed slab.
struct SlabSheetPlacement {
    double sectionLift = 0.0;        // the cross section, up
    DL_PointData sketchShift;        // the block of bar sketches
    std::array<double, 7> sketchDrops{};  // each sketch down within its block, N1 to N7
    double tablesDrop = 0.0;         // the three tables, down
    DL_PointData notesShift;         // the notes

    bool MovesNothing() const;
};

// The sheet's inputs apart from the styles.
struct SlabBridgeInputs {
    SlabDimensions dimensions;
    SlabBarTypes barTypes;
    SlabCovers covers;
    SlabLayout layout;
    DL_PointData origin;  // insertion point of the elevation's view title
};

// The slab the sheet draws: a 6 m span, 5 m wide slab of 350 mm with 300 mm cantilevers.
SlabBridgeInputs FixedSlabBridgeInputs();

// The boxes of the sheet's parts, as PlaceParts weighs them.
struct SheetBoxes {
    SheetBox elevation;
    SheetBox section;
    std::array<SheetBox, 7> sketches;  // N1 to N7
    SheetBox tables;
    SheetBox notes;
};

class SlabBridgeDrawing {
public:
    // Of the dimension style the drawing scale sizes texts and symbols; every dimension is
    // built with the style. Prints the reinforcement quantity report on standard output.
    SlabBridgeDrawing(const SlabDimensions& dimensions, const SlabBarTypes& barTypes,
                      const SlabCovers& covers, const SlabLayout& layout,
                      const DL_PointData& origin, const DimStyleSettings& dimensionStyle,
                      const SlabTextStyles& textStyles);

    // The placement of the sheet's parts (nothing moved for the fixed slab).
    const SlabSheetPlacement& Placement() const { return placement_; }

    // ---- write steps, in the order the slab routine calls them ----

    // Each writes nothing for a null writer.
    void DrawViewTitles(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                        const DL_Attributes& firstUnderline,
                        const DL_Attributes& secondUnderline) const;
    // The elevation outline, then the section outline.
    void DrawOutlines(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& elevation,
                      const DL_Attributes& section) const;
    void DrawLines(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& line) const;
    void DrawLabels(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& line,
                    const DL_Attributes& text) const;
    // Top-left, top-middle, top-right, left and right cantilever, then bottom dots.
    void DrawSectionRebarDots(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& bar) const;
    void DrawTopBarPolyline(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& bar) const;
    void DrawUBarPolyline(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& bar) const;
    void DrawRectangles(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& bar) const;
    void DrawSectionFanMarks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& line,
                             const DL_Attributes& text) const;
    void DrawSectionArrowMarks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& line,
                               const DL_Attributes& text) const;
    void DrawTexts(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text) const;
    // Top dots, bottom dots, bar lines, stirrup lines.
    void DrawElevationRebarDotsAndLines(DL_Dxf& dxf, DL_WriterA* dw,
                                        const DL_Attributes& bar) const;
    void DrawDimensions(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& dimension) const;
    void DrawElevationFanMarks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& line,
                               const DL_Attributes& text) const;
    // The arrow marks, the cantilever bar row, the transverse bar row.
    void DrawElevationArrowMarksAndLabelRows(DL_Dxf& dxf, DL_WriterA* dw,
                                             const DL_Attributes& line,
                                             const DL_Attributes& text) const;
    void DrawSectionMark(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& line,
                         const DL_Attributes& text) const;
    // Straight, legged, bent, then hooked sketches; each sketch gets (second, third, first).
    void DrawBarSketches(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& first,
                         const DL_Attributes& second, const DL_Attributes& third) const;
    // Each table gets (second, third, first, first, third) for its texts, first underline,
    // second underline, grid lines and outline.
    void DrawTables(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& first,
                    const DL_Attributes& second, const DL_Attributes& third) const;
    void DrawNotes(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text) const;

    // ---- what was built ----

    const SlabDimensions& Dimensions() const { return dimensions_; }
    const SlabBarTypes& BarTypes() const { return barTypes_; }
    const SlabCovers& Covers() const { return covers_; }
    const SlabLayout& Layout() const { return layout_; }
    const DL_PointData& Origin() const { return origin_; }
    // The left abutment back line at the level of the slab top.
    const DL_PointData& ElevationReference() const { return f_; }
    // The top-left corner of the cross section.
    const DL_PointData& SectionReference() const { return g_; }

    const std::vector<ViewTitle>& ViewTitles() const { return viewTitles_; }
    const PolyLine& ElevationOutline() const { return elevationOutline_; }
    const PolyLine& SectionOutline() const { return sectionOutline_; }
    const std::vector<LineData>& AbutmentLines() const { return abutmentLines_; }
    const std::vector<Tam::Label_Sample>& LeaderLabels() const { return leaderLabels_; }
    const std::vector<DrawingNotes>& Notes() const { return notes_; }
    const std::vector<LinearDimension>& LinearDimensions() const { return linearDimensions_; }
    const std::vector<SolidCircle>& TopLeftDots() const { return topLeftDots_; }
    const std::vector<SolidCircle>& LeftCantileverDots() const { return leftCantileverDots_; }
    const std::vector<SolidCircle>& TopMiddleDots() const { return topMiddleDots_; }
    const std::vector<SolidCircle>& BottomDots() const { return bottomDots_; }
    const std::vector<SolidCircle>& TopRightDots() const { return topRightDots_; }
    const std::vector<SolidCircle>& RightCantileverDots() const { return rightCantileverDots_; }
    const PolyLine& TopBarPolyline() const { return topBarPolyline_; }
    const PolyLine& UBarPolyline() const { return uBarPolyline_; }
    const std::vector<AnchoredRectangle>& StirrupRectangles() const { return stirrupRectangles_; }
    const std::vector<FanRebarMark>& SectionFanMarks() const { return sectionFanMarks_; }
    const std::vector<ArrowRebarMark>& SectionArrowMarks() const { return sectionArrowMarks_; }
    const std::vector<TextEntity>& StirrupTexts() const { return stirrupTexts_; }
    const std::vector<SolidCircle>& ElevationTopDots() const { return elevationTopDots_; }
    const std::vector<SolidCircle>& ElevationBottomDots() const { return elevationBottomDots_; }
    const std::vector<LineData>& ElevationBarLines() const { return elevationBarLines_; }
    const std::vector<LineData>& ElevationStirrupLines() const { return elevationStirrupLines_; }
    const std::vector<FanRebarMark>& ElevationFanMarks() const { return elevationFanMarks_; }
    const std::vector<ArrowRebarMark>& ElevationArrowMarks() const { return elevationArrowMarks_; }
    const std::optional<LabelRow>& CantileverBarLabelRow() const { return cantileverBarLabelRow_; }
    const std::optional<LabelRow>& TransverseBarLabelRow() const { return transverseBarLabelRow_; }
    const std::optional<SectionMark>& GetSectionMark() const { return sectionMark_; }
    const std::vector<StraightBarSketch>& StraightSketches() const { return straightSketches_; }
    const std::vector<LeggedBarSketch>& LeggedSketches() const { return leggedSketches_; }
    const std::vector<BentBarSketch>& BentSketches() const { return bentSketches_; }
    const std::vector<HookedBarSketch>& HookedSketches() const { return hookedSketches_; }
    const std::vector<TitledTable>& QuantityTables() const { return quantityTables_; }
    const std::vector<RebarItem>& BarItems() const { return barItems_; }
    // The concrete quantity of the tables' extra column, m³ as written.
    const std::string& ConcreteText() const { return concrete_; }
    const SlabSketchLengths& SketchLengths() const { return sketchLengths_; }

private:
    // The sheet with its parts where the placement puts them; prints nothing.
    SlabBridgeDrawing(const SlabDimensions& dimensions, const SlabBarTypes& barTypes,
                      const SlabCovers& covers, const SlabLayout& layout,
                      const DL_PointData& origin, const DimStyleSettings& dimensionStyle,
                      const SlabTextStyles& textStyles, const SlabSheetPlacement& placement);

    // ---- placing the parts (slab_layout.cpp) ----
    // Each part keeps its own place unless it would come within a gap of one placed before;
    // then it moves, whole, just clear of it: the section up off the elevation, each sketch
    // down off the sketches before it, the block of sketches up off the elevation and right
    // off the section, the tables down off the elevation, the notes right off the elevation.
    SlabSheetPlacement PlaceParts() const;
    SheetBoxes PartExtents() const;
    SheetBox NotesBox() const;

    // k × s, the drawing scale taken as unsigned: exact, and never a wrapped whole number.
    double ScaleTimes(double k) const;
    LinearDimension Dim(const DL_PointData& first, const DL_PointData& second, double offset,
                        int code) const;
    const DL_StyleData& AnnotationStyle() const { return textStyles_[kSlabAnnotationStyle]; }
    // rk: half the outer diameter of the bar type.
    double Radius(int bar) const { return barTypes_[bar].OuterDiameter() / 2.0; }

    // ---- build steps, in the order the constructor runs them ----
    void BuildViewTitlesAndReferencePoints();
    void BuildElevationOutlineAndAbutments();
    void BuildSectionOutline();
    void BuildSectionDots();
    // False, with a report, when a row of the section holds no bar (the sheet is then empty).
    bool HoldsEndBars();
    void BuildTopBarPolyline();
    void BuildUBarPolyline();
    void BuildStirrupRectangles();
    // Round two bottom bars, the bottom spacing apart.
    double StirrupWidth() const;
    void BuildSectionRebarMarks();
    void BuildStirrupTexts();
    void BuildSectionDimensions();
    void BuildElevationReinforcement();
    void BuildElevationBarLines();
    void BuildElevationMarks();
    void BuildElevationDimensions();
    void BuildSectionMark();
    void BuildSchedule();
    SlabSketchLengths MeasuredSketchLengths() const;
    std::vector<RebarItem> MeasuredBarItems(const SlabSketchLengths& lengths) const;
    std::string MeasuredConcrete() const;
    void BuildBarSketches();
    void PrintQuantityReport() const;
    void BuildQuantityTables();
    void BuildNotes();
    void LayOutBottomRow();

    // ---- inputs, as passed ----
    SlabDimensions dimensions_;
    SlabBarTypes barTypes_;
    SlabCovers covers_;
    SlabLayout layout_;
    DL_PointData origin_;
    DimStyleSettings dimensionStyle_;
    SlabTextStyles textStyles_;
    unsigned scale_;
    bool fixedSlab_;  // the fixed slab, whose schedule is the sheet's constants
    SlabSheetPlacement placement_;
    size_t sectionDimensionCount_ = 0;  // the section's dimensions lead linearDimensions_

    // ---- reference points and derived depths ----
    DL_PointData f_;  // F: left back line at the slab top
    DL_PointData g_;  // G: top-left corner of the section
    std::array<DL_PointData, 8> w_;  // W0 … W7: the section outline's corners
    std::array<DL_PointData, 4> h_;  // H0 … H3: the elevation outline's corners
    DL_PointData topBarA_, topBarH_, topBarI_, topBarJ_, topBarK_, topBarL_;
    DL_PointData uBarEj_, uBarEh_, uBarEi_, uBarEk_;
    double topRunDepth_ = 0.0;       // t_top: top bar below the slab top
    double bottomRunHeight_ = 0.0;   // t_bot: U bar's bottom run above the underside
    double cantileverTipDepth_ = 0.0;   // mw: cantilever bars below the top bars at the tip
    double cantileverRootDepth_ = 0.0;  // g4: the same at the root

    // ---- the sheet, in the order of the fields of the drawing ----
    std::vector<ViewTitle> viewTitles_;
    PolyLine elevationOutline_;
    PolyLine sectionOutline_;
    std::vector<LineData> abutmentLines_;
    std::vector<Tam::Label_Sample> leaderLabels_;
    std::vector<DrawingNotes> notes_;
    std::vector<LinearDimension> linearDimensions_;
    std::vector<SolidCircle> topLeftDots_;
    std::vector<SolidCircle> leftCantileverDots_;
    std::vector<SolidCircle> topMiddleDots_;
    std::vector<SolidCircle> bottomDots_;
    std::vector<SolidCircle> topRightDots_;
    std::vector<SolidCircle> rightCantileverDots_;
    PolyLine topBarPolyline_;
    PolyLine uBarPolyline_;
    std::vector<AnchoredRectangle> stirrupRectangles_;
    std::vector<FanRebarMark> sectionFanMarks_;
    std::vector<ArrowRebarMark> sectionArrowMarks_;
    std::vector<TextEntity> stirrupTexts_;
    std::vector<SolidCircle> elevationTopDots_;
    std::vector<SolidCircle> elevationBottomDots_;
    std::vector<LineData> elevationBarLines_;
    std::vector<LineData> elevationStirrupLines_;
    std::vector<FanRebarMark> elevationFanMarks_;
    std::vector<ArrowRebarMark> elevationArrowMarks_;
    std::optional<LabelRow> cantileverBarLabelRow_;
    std::optional<LabelRow> transverseBarLabelRow_;
    std::optional<SectionMark> sectionMark_;
    std::vector<StraightBarSketch> straightSketches_;
    std::vector<LeggedBarSketch> leggedSketches_;
    std::vector<BentBarSketch> bentSketches_;
    std::vector<HookedBarSketch> hookedSketches_;
    std::vector<TitledTable> quantityTables_;
    std::vector<RebarItem> barItems_;
    SlabSketchLengths sketchLengths_{};
    std::string concrete_;
};

}  // namespace bridge
