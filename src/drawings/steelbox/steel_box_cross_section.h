// The steel box girder's four cross sections ("D-D横断面", "C-C横断面", "B-B横断面",
// "A-A横断面"), each the box as built from plates: the sloped top plate with its two
// cantilevers, the bottom plate, three webs, the outer closing plates and the longitudinal
// stiffeners. The sections at diaphragms add the cantilever brackets with their sloping bottom
// plates and the diaphragms inside the box (full with plate grids on C-C, with a rounded
// opening, its ring plate and the plates beside it on B-B and A-A); D-D adds the web vertical
// stiffeners. The sheet carries each section's dimensions, two slope labels per section, the
// titles, two leader labels and a detail callout on D-D, and the notes.
//
// Lengths are millimetres in drawing units, y up. Offsets and symbols are multiples of s, the
// drawing scale of the dimension style. The constructor computes everything; the write steps
// only emit what it stored.
#pragma once

#include "annotation/dimension.h"
#include "annotation/label.h"
#include "annotation/symbol.h"
#include "annotation/table.h"
#include "annotation/text.h"
#include "drawing/configuration.h"
#include "drawings/steelbox/steel_box_input.h"
#include "geometry/point.h"
#include "members/diaphragm.h"
#include "members/steel_plate.h"
#include "members/steel_profile.h"
#include "members/stiffener.h"

#include <dl_attributes.h>
#include <dl_entities.h>

#include <array>
#include <string>
#include <vector>

class DL_Dxf;
class DL_WriterA;

namespace bridge {

// The text styles the cross sections read from their style list, by place.
enum CrossSectionTextStyle : int {
    kSectionTitleStyle = 0,     // the section titles
    kSectionSubtitleStyle = 1,  // the titles' scale texts and the notes
};

// The points of one section and its plate values. P is the top plate's upper surface at the
// left edge; T on the upper surface, U on the top plate's underside, F on the bottom plate's
// upper face and G on its lower face, at the left web (1), the crown (2) and the right web (3).
struct SectionPoints {
    DL_PointData P;
    DL_PointData T1, T2, T3, T4;  // upper surface: left web, crown, right web, right edge
    DL_PointData Q1, Q2;          // upper surface above the outer closing plates
    DL_PointData U0, U1, U2, U3;  // underside: below P, left web, crown, right web
    DL_PointData V1, V2;          // underside below Q1, Q2
    DL_PointData F1, F2, F3;      // bottom plate's upper face
    DL_PointData G1, G2, G3;      // bottom plate's lower face
    double topThickness = 0.0;        // tT
    double bottomThickness = 0.0;     // tB
    double leftClearHeight = 0.0;     // h1 = U1.y − F1.y
    double centreClearHeight = 0.0;   // h2 = U2.y − F2.y
    double rightClearHeight = 0.0;    // h3 = U3.y − F3.y
};

// One row of profiles per section.
using SectionRows = std::vector<std::vector<Tam::BaseSteel>>;

class SteelBoxCrossSection {
public:
    // Exactly four sections are built, at the first four origins of the input. The profiles
    // are copied into every row that uses them: cantileverFlat and cantileverBulb under both
    // cantilevers, topBulb under the top plate inside the box, bottomFlat on the bottom plate,
    // leftWebFlat on the left web, innerWebFlat on the centre and right webs. Every dimension
    // uses dimStyle; textStyles are read by CrossSectionTextStyle.
    //
    // An input with fewer than four origins or fewer than two values in a thickness list, or
    // fewer than two text styles, gives no sections: it is reported on standard error and the
    // object stays empty.
    SteelBoxCrossSection(const SteelBoxInput& input, const Tam::BaseSteel& cantileverFlat,
                         const Tam::BaseSteel& cantileverBulb, const Tam::BaseSteel& topBulb,
                         const Tam::BaseSteel& bottomFlat, const Tam::BaseSteel& leftWebFlat,
                         const Tam::BaseSteel& innerWebFlat, const DimStyleSettings& dimStyle,
                         const std::vector<DL_StyleData>& textStyles);

    // ---- write steps: each walks the lists it names, first to last; none with no writer ----

    // WritePlates (plates, cutOuts), WriteDimensions (dimensions), WriteSlopeLabels
    // (dimensions), the titles (texts, firstUnderline, secondUnderline), WriteLabels
    // (dimensions, texts), the notes (texts).
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& plates,
              const DL_Attributes& cutOuts, const DL_Attributes& dimensions,
              const DL_Attributes& texts, const DL_Attributes& firstUnderline,
              const DL_Attributes& secondUnderline) const;
    // The seven main plate lists; brackets; bracket plates; web stiffener outlines; the eight
    // plate rows (section D-D's outlines only, as it has no diaphragm to cut; the others with
    // their cut-outs); the web rows with cut-outs; diaphragms; ring plates; grids (turned
    // plates first); opening groups. Everything on `plates` but the cut-outs.
    void WritePlates(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& plates,
                     const DL_Attributes& cutOuts) const;
    // The linear dimensions, the grids' chains, then the web stiffeners' width dimensions.
    void WriteDimensions(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;
    void WriteSlopeLabels(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;
    // The leader labels, then the callouts.
    void WriteLabels(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& leaderLines,
                     const DL_Attributes& texts) const;

    // ---- spacing completers: the stiffener spacings over a dimensioned span, completed by
    // the gap to the next web or edge, with "×" for runs ----

    std::string PairedSpacingText() const;    // left cantilever: flats and bulbs, to the left web
    std::string HalfSpacingText() const;      // top plate, left half of the box
    std::string HalfSpacingText2() const;     // top plate, right half
    std::string PairedSpacingText2() const;   // right cantilever: bulbs and flats, to the edge
    std::string HalfSpacingDimText() const;   // bottom plate, left half, then "=<>"
    std::string HalfSpacingDimText2() const;  // bottom plate, right half, then "=<>"

    // ---- what was built ----

    const std::vector<SectionPoints>& Points() const { return points_; }
    const std::vector<DL_VertexData>& SectionOrigins() const { return sectionOrigins_; }
    const std::vector<LinearDimension>& Dimensions() const { return dimensions_; }
    const std::vector<SlopeLabel>& SlopeLabels() const { return slopeLabels_; }
    const std::vector<Tam::Label_Sample>& LeaderLabels() const { return leaderLabels_; }
    const std::vector<CircleCallout>& Callouts() const { return callouts_; }
    const std::vector<DrawingNotes>& Notes() const { return notes_; }
    const std::vector<std::string>& NoteLines() const { return noteLines_; }
    const std::vector<ViewTitle>& Titles() const { return titles_; }
    double GirderHeight() const { return girderHeight_; }
    double LeftWebHeight() const { return leftWebHeight_; }  // HL

    const std::vector<Tam::SteelPlate_Top>& TopPlates() const { return topPlates_; }
    const std::vector<Tam::SteelPlate_Bottom>& BottomPlates() const { return bottomPlates_; }
    const std::vector<Tam::SteelPlate_Web>& LeftWebs() const { return leftWebs_; }
    const std::vector<Tam::SteelPlate_Web>& CentreWebs() const { return centreWebs_; }
    const std::vector<Tam::SteelPlate_Web>& RightWebs() const { return rightWebs_; }
    const std::vector<Tam::SteelPlate_OuterClosed>& LeftOuterPlates() const {
        return leftOuterPlates_;
    }
    const std::vector<Tam::SteelPlate_OuterClosed>& RightOuterPlates() const {
        return rightOuterPlates_;
    }
    const std::vector<Tam::SteelPlate_BottomClosed>& LeftBracketPlates() const {
        return leftBracketPlates_;
    }
    const std::vector<Tam::SteelPlate_BottomClosed>& RightBracketPlates() const {
        return rightBracketPlates_;
    }
    const std::vector<Tam::DiaphragmPlate>& LeftBrackets() const { return leftBrackets_; }
    const std::vector<Tam::DiaphragmPlate>& RightBrackets() const { return rightBrackets_; }
    const std::vector<Tam::DiaphragmPlate>& LeftDiaphragms() const { return leftDiaphragms_; }
    const std::vector<Tam::DiaphragmPlate>& RightDiaphragms() const { return rightDiaphragms_; }
    const std::vector<Tam::WebVerticalStiffener>& LeftWebStiffeners() const {
        return leftWebStiffeners_;
    }
    const std::vector<Tam::WebVerticalStiffener>& CentreWebStiffeners() const {
        return centreWebStiffeners_;
    }
    const std::vector<Tam::WebVerticalStiffener>& RightWebStiffeners() const {
        return rightWebStiffeners_;
    }
    const SectionRows& LeftWebRows() const { return leftWebRows_; }
    const SectionRows& CentreWebRows() const { return centreWebRows_; }
    const SectionRows& RightWebRows() const { return rightWebRows_; }
    const SectionRows& LeftCantileverFlatRows() const { return leftCantileverFlatRows_; }
    const SectionRows& LeftCantileverBulbRows() const { return leftCantileverBulbRows_; }
    const SectionRows& RightCantileverBulbRows() const { return rightCantileverBulbRows_; }
    const SectionRows& RightCantileverFlatRows() const { return rightCantileverFlatRows_; }
    const SectionRows& TopLeftRows() const { return topLeftRows_; }
    const SectionRows& TopRightRows() const { return topRightRows_; }
    const SectionRows& BottomLeftRows() const { return bottomLeftRows_; }
    const SectionRows& BottomRightRows() const { return bottomRightRows_; }
    const std::vector<Tam::PlateGroup>& GridGroups() const { return gridGroups_; }
    const std::vector<Tam::RingSteelPlate>& RingPlates() const { return ringPlates_; }
    const std::vector<Tam::PlateGroup>& OpeningGroups() const { return openingGroups_; }

private:
    // The six profiles of the rows, as the constructor takes them.
    struct Profiles {
        const Tam::BaseSteel& cantileverFlat;
        const Tam::BaseSteel& cantileverBulb;
        const Tam::BaseSteel& topBulb;
        const Tam::BaseSteel& bottomFlat;
        const Tam::BaseSteel& leftWebFlat;
        const Tam::BaseSteel& innerWebFlat;
    };
    // The notations before the opening plates' (StiffenerSpacing 0 to 10) place the rows;
    // per notation, its text in each section.
    static constexpr size_t kRowNotationCount = kLeftOpeningLeftPlate;
    using SectionNotations = std::array<std::array<std::string, 4>, kRowNotationCount>;

    // True when the input and the styles hold what four sections read; otherwise reported.
    bool CanBuild(const SteelBoxInput& input, const std::vector<DL_StyleData>& textStyles) const;
    double HalfBox() const;  // between two web centre lines
    SectionNotations NotationsPerSection() const;

    void CopyInputs(const SteelBoxInput& input);
    void BuildPoints(const DL_VertexData& origin, double topThickness, double bottomThickness);
    void BuildPlates(const SectionPoints& p, const SteelBoxInput& input, bool atDiaphragm);
    void BuildStiffenerRows(size_t k, const SectionNotations& notations,
                            const Profiles& profiles, double webThickness);
    void BuildWebStiffeners(const SteelBoxInput& input);
    void BuildBrackets(const SteelBoxInput& input);
    void BuildDiaphragms(const SteelBoxInput& input);
    void BuildRingPlates(const SteelBoxInput& input);
    void BuildOpeningGroups();
    void BuildPlateGrids(double plateThickness);
    void BuildDimensions();
    void BuildSlopeLabels();
    void BuildTitles(const std::vector<DL_StyleData>& textStyles);
    void BuildLeaderLabels();
    void BuildCallout();
    void BuildNotes(const std::vector<DL_StyleData>& textStyles);

    // The cantilever completers: `first` and `second` both measured from the same start,
    // `second` completed to `span`.
    std::string PairedText(StiffenerSpacing first, StiffenerSpacing second, double span) const;
    // A box-half notation completed to the half box.
    std::string HalfText(StiffenerSpacing notation) const;

    // ---- inputs and derived quantities ----
    DimStyleSettings dimStyle_;
    double s_ = 0.0;       // s as a number
    unsigned scale_ = 0;   // s as the annotation objects take it
    std::vector<SectionPoints> points_;  // one per section
    std::vector<std::string> noteLines_;

    // ---- the member lists and copies the write steps and completers read ----
    std::vector<DL_VertexData> sectionOrigins_;
    std::vector<LinearDimension> dimensions_;
    std::vector<SlopeLabel> slopeLabels_;
    std::vector<Tam::Label_Sample> leaderLabels_;
    std::vector<CircleCallout> callouts_;
    std::vector<DrawingNotes> notes_;
    std::array<std::string, kStiffenerSpacingCount> spacings_;  // indexed by StiffenerSpacing
    double girderHeight_ = 0.0;
    double leftWebHeight_ = 0.0;
    double topWidth_ = 0.0;
    double leftCantilever_ = 0.0;
    double rightCantilever_ = 0.0;
    double bottomWidth_ = 0.0;
    double bracketDepthAtTip_ = 0.0;
    double bracketDepthAtWeb_ = 0.0;
    double outerPlateInset_ = 0.0;
    double bottomOverhang_ = 0.0;
    std::vector<Tam::SteelPlate_Top> topPlates_;
    std::vector<Tam::SteelPlate_Bottom> bottomPlates_;
    std::vector<Tam::SteelPlate_Web> leftWebs_;
    std::vector<Tam::SteelPlate_Web> centreWebs_;
    std::vector<Tam::SteelPlate_Web> rightWebs_;
    std::vector<Tam::SteelPlate_OuterClosed> leftOuterPlates_;
    std::vector<Tam::SteelPlate_OuterClosed> rightOuterPlates_;
    std::vector<Tam::SteelPlate_BottomClosed> leftBracketPlates_;
    std::vector<Tam::SteelPlate_BottomClosed> rightBracketPlates_;
    std::vector<Tam::DiaphragmPlate> leftBrackets_;
    std::vector<Tam::DiaphragmPlate> rightBrackets_;
    std::vector<Tam::DiaphragmPlate> leftDiaphragms_;
    std::vector<Tam::DiaphragmPlate> rightDiaphragms_;
    std::vector<Tam::WebVerticalStiffener> leftWebStiffeners_;
    std::vector<Tam::WebVerticalStiffener> centreWebStiffeners_;
    std::vector<Tam::WebVerticalStiffener> rightWebStiffeners_;
    SectionRows leftWebRows_;
    SectionRows centreWebRows_;
    SectionRows rightWebRows_;
    SectionRows leftCantileverFlatRows_;
    SectionRows leftCantileverBulbRows_;
    SectionRows rightCantileverBulbRows_;
    SectionRows rightCantileverFlatRows_;
    SectionRows topLeftRows_;
    SectionRows topRightRows_;
    SectionRows bottomLeftRows_;
    SectionRows bottomRightRows_;
    std::vector<Tam::PlateGroup> gridGroups_;
    std::vector<Tam::RingSteelPlate> ringPlates_;
    std::vector<Tam::PlateGroup> openingGroups_;
    std::vector<ViewTitle> titles_;
};

}  // namespace bridge
