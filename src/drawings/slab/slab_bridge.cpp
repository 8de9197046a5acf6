// The slab bridge sheet's inputs and the order in which its constructor builds it.
#include "drawings/slab/slab_bridge.h"

#include "drawings/slab/slab_geometry.h"
#include "drawings/slab/slab_parameters.h"
#include "platform/console_streams.h"


namespace bridge {

SlabBridgeInputs FixedSlabBridgeInputs() {
    return SlabBridgeInputs{
        {6000, 5960, 20, 5000, 350, 300, 200, 120},
        {RebarType(25, kRibbedGrade), RebarType(10, kPlainGrade), RebarType(8, kPlainGrade),
         RebarType(12, kRibbedGrade), RebarType(12, kRibbedGrade), RebarType(12, kRibbedGrade),
         RebarType(10, kPlainGrade)},
        {40, 50, 50, 40},
        SlabLayout{100, 100, 100, 60, 30, 30, 50, "500+8*400+500", "13*100+130+20*150+130+13*100"},
        DL_PointData(20000, 2000, 0),
    };
}

SlabBridgeDrawing::SlabBridgeDrawing(const SlabDimensions& dimensions,
                                     const SlabBarTypes& barTypes, const SlabCovers& covers,
                                     const SlabLayout& layout, const DL_PointData& origin,
                                     const DimStyleSettings& dimensionStyle,
                                     const SlabTextStyles& textStyles)
    : SlabBridgeDrawing(dimensions, barTypes, covers, layout, origin, dimensionStyle, textStyles,
                        SlabSheetPlacement{}) {
    // The parts' boxes do not change as the parts move, so one build tells where each must
    // stand, and a second puts it there.
    if (!fixedSlab_ && !barItems_.empty()) {
        const SlabSheetPlacement placement = PlaceParts();
        if (!placement.MovesNothing()) {
            *this = SlabBridgeDrawing(dimensions, barTypes, covers, layout, origin, dimensionStyle,
                                      textStyles, placement);
        }
    }
    if (!barItems_.empty()) PrintQuantityReport();
}

SlabBridgeDrawing::SlabBridgeDrawing(const SlabDimensions& dimensions,
                                     const SlabBarTypes& barTypes, const SlabCovers& covers,
                                     const SlabLayout& layout, const DL_PointData& origin,
                                     const DimStyleSettings& dimensionStyle,
                                     const SlabTextStyles& textStyles,
                                     const SlabSheetPlacement& placement)
    : dimensions_(dimensions),
      barTypes_(barTypes),
      covers_(covers),
      layout_(layout),
      origin_(origin),
      dimensionStyle_(dimensionStyle),
      textStyles_(textStyles),
      scale_(static_cast<unsigned>(dimensionStyle.drawingScale)),
      fixedSlab_(IsFixedSlab(SlabBridgeInputs{dimensions, barTypes, covers, layout, origin})),
      placement_(placement) {
    BuildViewTitlesAndReferencePoints();
    BuildElevationOutlineAndAbutments();
    BuildSectionOutline();
    BuildSectionDots();
    if (!HoldsEndBars()) return;
    BuildTopBarPolyline();
    BuildUBarPolyline();
    BuildStirrupRectangles();
    BuildSectionRebarMarks();
    BuildStirrupTexts();
    BuildSectionDimensions();
    sectionDimensionCount_ = linearDimensions_.size();
    BuildElevationReinforcement();
    BuildElevationBarLines();
    BuildElevationMarks();
    BuildElevationDimensions();
    BuildSectionMark();
    BuildSchedule();
    LayOutBottomRow();
}

// Every part from the bar polylines on is placed on the end bars of the section's rows (each row
// keeps both ends of its line, so with any input each holds two bars at least). Without them
// the sheet is reported and left empty, the parts built so far too.
bool SlabBridgeDrawing::HoldsEndBars() {
    const std::optional<std::string> empty = EmptyRow({{"top left", &topLeftDots_},
                                                       {"top right", &topRightDots_},
                                                       {"left cantilever", &leftCantileverDots_},
                                                       {"right cantilever", &rightCantileverDots_},
                                                       {"bottom", &bottomDots_}});
    if (!empty) return true;
    platform::Err() << "Slab bridge: the " << *empty << " row of bars is empty: the sheet is not built\n";
    viewTitles_.clear();
    elevationOutline_ = PolyLine();
    sectionOutline_ = PolyLine();
    abutmentLines_.clear();
    leaderLabels_.clear();
    for (std::vector<SolidCircle>* row : {&topLeftDots_, &topMiddleDots_, &topRightDots_,
                                          &leftCantileverDots_, &rightCantileverDots_, &bottomDots_}) {
        row->clear();
    }
    return false;
}

double SlabBridgeDrawing::ScaleTimes(double k) const {
    return k * UnsignedToDouble(dimensionStyle_.drawingScale);
}

LinearDimension SlabBridgeDrawing::Dim(const DL_PointData& first, const DL_PointData& second,
                                       double offset, int code) const {
    return LinearDimension(first, second, offset, dimensionStyle_, code, "");
}

}  // namespace bridge
