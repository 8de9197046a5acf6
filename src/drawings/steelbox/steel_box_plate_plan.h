// The two plan views of the steel box girder: the top plate plan and the bottom plate plan.
//
// The girder may be curved in plan: each view is drawn along its own axis, a circular arc of a
// signed radius (counter-clockwise for a positive one, a straight line along +x for 0) starting
// at the view's origin at the first girder end with its chord along +x. Everything across the
// girder is placed with N, the left unit normal of the direction of travel along the axis, so
// the views keep their layout relative to the girder for either sign of the radius.
//
// Lengths are millimetres in drawing units; s is the drawing scale of the dimension style.
// The constructor computes both views completely; the write steps only emit what it stored,
// each for both views, the top plan's list first.
#pragma once

#include "annotation/dimension.h"
#include "annotation/hatch.h"
#include "annotation/label.h"
#include "annotation/symbol.h"
#include "annotation/text.h"
#include "drawing/configuration.h"
#include "geometry/line_arc.h"
#include "geometry/point.h"
#include "geometry/polyline.h"

#include <dl_attributes.h>
#include <dl_entities.h>

#include <optional>
#include <string>
#include <vector>

class DL_Dxf;
class DL_WriterA;

namespace bridge {

// The bearing input of the plate plans.
struct BearingLayout {
    // One list per support, from the first girder end to the last; each in the order of the
    // bearing offsets along its support.
    std::vector<std::vector<Bearing>> bearings;
    double topWidth = 0.0;     // width of the top plate
    double bottomWidth = 0.0;  // width of the bottom plate; the webs stand at its edges
};

// The positions in the top plan's outline list; "left" is the side N points to.
enum TopOutline : int {
    kTopAxis = 0,        // the girder axis
    kTopPlateLeft = 1,   // top plate edge, +a
    kTopWebLeft = 2,     // web line, +b
    kTopPlateRight = 3,  // top plate edge, −a
    kTopWebRight = 4,    // web line, −b
};

// The positions in the bottom plan's outline list.
enum BottomOutline : int {
    kBottomAxis = 0,        // the girder axis
    kBottomPlateLeft = 1,   // bottom plate edge, +b
    kBottomPlateRight = 2,  // bottom plate edge, −b
};

// The text styles the plans take, in this order in their style list.
enum PlatePlanTextStyle : int {
    kPlateTitleStyle = 0,       // view titles
    kPlateSubtitleStyle = 1,    // the scale texts of the titles
    kPlateAnnotationStyle = 2,  // marks and bearing labels
};

class SteelBoxPlatePlan {
public:
    // origins: the top plan's origin first, the bottom plan's last. spanNotation: the spans
    // between abutment and pier lines; diaphragmNotations: per span, the diaphragm spacings
    // along the axis, the first from the first girder end, the last to the last girder end.
    // stiffenerNotations: the six spacing lists of the longitudinal stiffener lines;
    // bearingOffsetNotations: per support, the bearing offsets along the support from its
    // left end. Every dimension uses dimStyle, whose drawing scale is s.
    //
    // Inputs that cannot make a plan (no origin, fewer than three text styles, no span, a
    // girder no longer than its two end gaps, a radius, origin or plate width that is not a
    // finite number, a radius so small that the axis turns through no finite angle) are
    // reported on standard error and leave every list empty; a mark,
    // bearing or hatch whose input is missing is reported and left out.
    SteelBoxPlatePlan(const std::vector<DL_PointData>& origins, double endGap, double radius,
                      const std::string& spanNotation,
                      const std::vector<std::string>& diaphragmNotations,
                      const std::vector<std::string>& stiffenerNotations,
                      const std::vector<std::string>& bearingOffsetNotations,
                      BearingLayout bearingLayout, const DimStyleSettings& dimStyle,
                      const std::vector<DL_StyleData>& textStyles);

    // ---- write steps: each returns at once without a writer ----

    // The axis, plate and web edges: LWPOLYLINEs.
    void WriteOutlines(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& outlines) const;
    // One LINE per support station.
    void WriteSupportLines(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lines) const;
    // The girder-end marks.
    void WriteG4Marks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                      const DL_Attributes& line, const DL_Attributes& leader) const;
    // The interior support marks.
    void WriteG1Marks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                      const DL_Attributes& line, const DL_Attributes& leader) const;
    // The end diaphragm marks.
    void WriteG3Marks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                      const DL_Attributes& line, const DL_Attributes& leader) const;
    // The intermediate diaphragm marks, span by span.
    void WriteG2Marks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                      const DL_Attributes& line, const DL_Attributes& leader) const;
    void WriteStiffenerLines(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lines) const;
    // Linear (top, bottom), curve (top, bottom), then aligned (top, bottom) dimensions; a
    // girder has either linear or curve dimensions, never both.
    void WriteDimensions(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& dimensions) const;
    void WriteViewTitles(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                         const DL_Attributes& firstUnderline,
                         const DL_Attributes& secondUnderline) const;
    // Support by support; each symbol's circle, arrows and hatch before its label.
    void WriteBearingSymbols(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& symbol,
                             const DL_Attributes& labelLine, const DL_Attributes& labelText) const;
    void WriteHatches(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& hatch) const;

    // ---- what was built ----

    // The top plan's title, then the bottom plan's.
    const std::vector<ViewTitle>& Titles() const { return titles_; }
    // Diaphragm spacings along the axis: curve dimensions for a curved girder, linear ones for
    // a straight girder, merged span by span.
    const std::vector<CurveDimension>& TopCurveDimensions() const { return topCurveDimensions_; }
    const std::vector<CurveDimension>& BottomCurveDimensions() const {
        return bottomCurveDimensions_;
    }
    const std::vector<LinearDimension>& TopLinearDimensions() const { return topLinearDimensions_; }
    const std::vector<LinearDimension>& BottomLinearDimensions() const {
        return bottomLinearDimensions_;
    }
    // The top plan's cross dimensions at the first girder end (four partial, one total), the
    // same at the last end, then the bottom plan's total widths at the first and the last end.
    const std::vector<AlignedDimension>& TopAlignedDimensions() const {
        return topAlignedDimensions_;
    }
    // The bearing dimensions of the first and of the last support, then the bottom plan's
    // partial widths at the first and at the last end (two each).
    const std::vector<AlignedDimension>& BottomAlignedDimensions() const {
        return bottomAlignedDimensions_;
    }
    // "G1": interior supports; "G3": end diaphragms; "G2": intermediate diaphragms per span;
    // "G4": girder ends (first, last).
    const std::vector<LineLengthLabel>& TopSupportMarks() const { return topSupportMarks_; }
    const std::vector<LineLengthLabel>& TopEndDiaphragmMarks() const {
        return topEndDiaphragmMarks_;
    }
    const std::vector<std::vector<LineLengthLabel>>& TopDiaphragmMarks() const {
        return topDiaphragmMarks_;
    }
    const std::vector<LineLengthLabel>& BottomSupportMarks() const { return bottomSupportMarks_; }
    const std::vector<LineLengthLabel>& BottomEndDiaphragmMarks() const {
        return bottomEndDiaphragmMarks_;
    }
    const std::vector<std::vector<LineLengthLabel>>& BottomDiaphragmMarks() const {
        return bottomDiaphragmMarks_;
    }
    const std::vector<LineLengthLabel>& TopGirderEndMarks() const { return topGirderEndMarks_; }
    const std::vector<LineLengthLabel>& BottomGirderEndMarks() const {
        return bottomGirderEndMarks_;
    }
    // One line across the girder per support station; the first and the last on the abutment
    // lines, the end gap beyond the girder ends.
    const std::vector<LineData>& TopSupportLines() const { return topSupportLines_; }
    const std::vector<LineData>& BottomSupportLines() const { return bottomSupportLines_; }
    const std::vector<PolyLine>& TopStiffenerLines() const { return topStiffenerLines_; }
    const std::vector<PolyLine>& BottomStiffenerLines() const { return bottomStiffenerLines_; }
    // Top: the axis, then its offsets by +a, +b, −a and −b (plate edges at ±a, webs at ±b);
    // bottom: the axis, then its offsets by +b and −b (the plate edges), in TopOutline and
    // BottomOutline order. a and b are the half widths of the top and the bottom plate.
    const std::vector<PolyLine>& TopOutlines() const { return topOutlines_; }
    const std::vector<PolyLine>& BottomOutlines() const { return bottomOutlines_; }
    // One list per support (empty for a support left out).
    const std::vector<std::vector<BearingSymbol>>& BearingSymbols() const {
        return bearingSymbols_;
    }
    const std::vector<Hatch>& Hatches() const { return hatches_; }

private:
    // A place on an axis: the point and N, the left unit normal of the direction of travel.
    struct AxisStation {
        DL_PointData point;
        DL_PointData normal;
    };

    // What both views share in their construction: the axis, the half width of the view's
    // marks and dimension offsets, and the stations sorted out of the diaphragm stations.
    struct PlanView {
        PolyLine axis;
        double halfWidth = 0.0;  // a in the top plan, b in the bottom plan
        std::vector<AxisStation> supportStations;                // u0 … un
        std::vector<std::vector<AxisStation>> diaphragmStations;  // per span, as read
        std::vector<std::vector<AxisStation>> intermediateStations;  // per span
        // Per support 0 … n, the station whose mark line carries its bearings: the end
        // diaphragms at the two ends, the support itself in between. Missing when the
        // diaphragm notations did not give it.
        std::vector<std::optional<AxisStation>> bearingStations;
    };

    bool CheckInputs(const std::vector<DL_PointData>& origins) const;
    void ReadSpans(const std::string& spanNotation);
    void BuildAxesAndOutlines(const std::vector<DL_PointData>& origins);
    void LocateSupportStations();
    void BuildSupportLines();
    void BuildGirderEndMarks();
    void BuildDiaphragmStationsAndSpacings();
    void SortDiaphragmStations();
    void BuildDiaphragmMarks();
    void BuildStiffenerLines();
    void BuildTitles();
    void BuildBearings();
    void BuildBearingDimensions();
    void BuildCrossDimensions();
    void BuildHatch();

    // The station at axis length u; nothing when u lies off the axis.
    std::optional<AxisStation> StationAt(const PolyLine& axis, double u) const;
    // The line across the girder through the station, h to either side, ending on N's side.
    static LineData MarkLine(const AxisStation& station, double h);
    LineLengthLabel MakeMark(const std::string& text, const AxisStation& station, double h,
                             bool rightSide) const;
    bool IsCurved() const { return radius_ != 0.0; }
    // G: the spans less the two end gaps.
    double GirderLength() const;

    // ---- inputs kept for the build steps ----
    double endGap_;
    double radius_;
    std::vector<std::vector<double>> diaphragmSpacings_;  // per span
    std::vector<std::string> stiffenerNotations_;
    std::vector<std::string> bearingOffsetNotations_;
    BearingLayout bearingLayout_;
    DimStyleSettings dimStyle_;
    std::vector<DL_StyleData> textStyles_;
    unsigned scale_;  // the drawing scale, as the annotation objects take it
    double s_;        // the drawing scale as a number
    double a_ = 0.0;  // half width of the top plate
    double b_ = 0.0;  // half width of the bottom plate

    // ---- worked out by the build steps, read by later ones ----
    std::vector<double> spans_;
    std::vector<double> supportLengths_;  // u0 … un along the axes
    double totalSpan_ = 0.0;              // T, the sum of the spans
    PlanView top_;
    PlanView bottom_;
    // Per support: the points of its bearing dimensions, from the end of its mark line over
    // the bearings to the start.
    std::vector<std::vector<DL_PointData>> bearingDimensionPoints_;

    // ---- what the write steps emit ----
    std::vector<ViewTitle> titles_;
    std::vector<CurveDimension> topCurveDimensions_;
    std::vector<CurveDimension> bottomCurveDimensions_;
    std::vector<LinearDimension> topLinearDimensions_;
    std::vector<LinearDimension> bottomLinearDimensions_;
    std::vector<AlignedDimension> topAlignedDimensions_;
    std::vector<AlignedDimension> bottomAlignedDimensions_;
    std::vector<LineLengthLabel> topSupportMarks_;
    std::vector<LineLengthLabel> topEndDiaphragmMarks_;
    std::vector<std::vector<LineLengthLabel>> topDiaphragmMarks_;
    std::vector<LineLengthLabel> bottomSupportMarks_;
    std::vector<LineLengthLabel> bottomEndDiaphragmMarks_;
    std::vector<std::vector<LineLengthLabel>> bottomDiaphragmMarks_;
    std::vector<LineLengthLabel> topGirderEndMarks_;
    std::vector<LineLengthLabel> bottomGirderEndMarks_;
    std::vector<LineData> topSupportLines_;
    std::vector<LineData> bottomSupportLines_;
    std::vector<PolyLine> topStiffenerLines_;
    std::vector<PolyLine> bottomStiffenerLines_;
    std::vector<PolyLine> topOutlines_;
    std::vector<PolyLine> bottomOutlines_;
    std::vector<std::vector<BearingSymbol>> bearingSymbols_;
    std::vector<Hatch> hatches_;
};

}  // namespace bridge
