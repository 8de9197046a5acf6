// The steel box girder's longitudinal elevation ("立面图"): the girder outline, the support
// lines, the diaphragm marks ("G1" at supports and end diaphragms, "G2" at the other
// diaphragms, "G3" at the girder ends) and the web stiffener marks ("VS"), their leader
// labels, the thickened top and bottom plate zones around the interior supports, the
// dimensions of spans, gaps, panels, heights and total length, the section cut marks, the
// station labels, the view title and the notes.
//
// Lengths are millimetres, drawn at full size: x along the bridge from the start of the first
// span, y up. Symbol sizes are multiples of s, the drawing scale of the dimension style. The
// constructor computes everything; the write steps only emit what it stored.
//
// Names of the marks in this view: "G3" is a girder end and "G1" an end diaphragm or a
// support, so WriteG3Marks writes the girder ends (the plate plans name them otherwise).
#pragma once

#include "annotation/dimension.h"
#include "annotation/label.h"
#include "annotation/symbol.h"
#include "annotation/table.h"
#include "annotation/text.h"
#include "drawing/configuration.h"
#include "geometry/line_arc.h"
#include "geometry/point.h"

#include <dl_attributes.h>
#include <dl_entities.h>

#include <optional>
#include <string>
#include <vector>

class DL_Dxf;
class DL_WriterA;

namespace bridge {

// The text styles the elevation takes, in this order in its style list.
enum ElevationTextStyle : int {
    kElevationTitleStyle = 0,       // the view title
    kElevationSubtitleStyle = 1,    // the title's scale text and the notes
    kElevationAnnotationStyle = 2,  // marks, labels, station labels and section marks
};

class SteelBoxElevation {
public:
    // points: only the first (O, the start of the first span on the girder's top line) is
    // read. endGap: from each abutment line to the girder end. spanNotation: the span lengths;
    // diaphragmNotations: per span the diaphragm spacings from the span's first girder station
    // to its last; heightNotation: one girder height per girder station. textStyles: the three
    // of ElevationTextStyle. zoneBefore / zoneAfter: the thickened plate zone on either side of
    // each interior support; the two thicknesses are printed in the zone notes, the uniform one
    // for the top plate and, when uniformBottomThickness gives another, the bottom plate's
    // beside it. startStation: the first abutment line's station in metres.
    //
    // A view without a reference point, three text styles, a span or a height for every
    // girder station cannot be laid out: it is reported on standard error and stays empty.
    // Marks and labels that the inputs leave no place for are skipped and reported.
    SteelBoxElevation(const std::vector<DL_PointData>& points, double endGap,
                      const std::string& spanNotation,
                      const std::vector<std::string>& diaphragmNotations,
                      const std::string& heightNotation, const DimStyleSettings& dimStyle,
                      const std::vector<DL_StyleData>& textStyles, double zoneBefore,
                      double zoneAfter, double thickenedThickness, double uniformThickness,
                      const std::string& stationPrefix, double startStation,
                      std::optional<double> uniformBottomThickness = std::nullopt);

    // ---- write steps: each walks the lists it names, first to last; none with no writer ----

    // girderEndMarks.
    void WriteG3Marks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                      const DL_Attributes& line, const DL_Attributes& leader) const;
    void WriteDimensions(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;
    // supportMarks.
    void WriteSupportG1Marks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                             const DL_Attributes& line, const DL_Attributes& leader) const;
    void WriteStationLabels(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;
    void WriteNotes(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;
    void WriteSupportLineLabels(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& leaderLines,
                                const DL_Attributes& texts) const;
    void WriteSectionMarks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& strokes,
                           const DL_Attributes& labels) const;
    // diaphragmMarks span by span, then diaphragmLabels (leader on `leader`, texts on `text`).
    void WriteG2Marks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                      const DL_Attributes& line, const DL_Attributes& leader) const;
    // endDiaphragmMarks.
    void WriteEndDiaphragmG1Marks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                                  const DL_Attributes& line, const DL_Attributes& leader) const;
    void WriteSupportLines(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lines) const;
    // One closed LWPOLYLINE.
    void WriteOutline(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& outline) const;
    // bearingLines on `lines`, then bearingLabels.
    void WriteBearingLines(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& lines,
                           const DL_Attributes& leaderLines, const DL_Attributes& texts) const;
    // zoneLines, then zoneDimensions, all on the layer.
    void WriteThicknessZones(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;
    void WriteViewTitles(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                         const DL_Attributes& firstUnderline,
                         const DL_Attributes& secondUnderline) const;
    // stiffenerMarks span by span, then stiffenerLabels (leader on `leader`, texts on `text`).
    void WriteVSMarks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                      const DL_Attributes& line, const DL_Attributes& leader) const;

    // ---- what was built ----

    const std::vector<ViewTitle>& Titles() const { return titles_; }
    const std::vector<DrawingNotes>& Notes() const { return notes_; }
    const std::vector<std::string>& NoteLines() const { return noteLines_; }
    const std::vector<LinearDimension>& Dimensions() const { return dimensions_; }
    const std::vector<NotedDimension>& ZoneDimensions() const { return zoneDimensions_; }
    const std::vector<LineData>& ZoneLines() const { return zoneLines_; }
    const std::vector<Tam::Label_Sample>& SupportLineLabels() const { return supportLineLabels_; }
    const std::vector<Tam::Label_Sample>& BearingLabels() const { return bearingLabels_; }
    const std::vector<Tam::Label_Sample>& DiaphragmLabels() const { return diaphragmLabels_; }
    const std::vector<Tam::Label_Sample>& StiffenerLabels() const { return stiffenerLabels_; }
    const std::vector<SectionMark>& SectionMarks() const { return sectionMarks_; }
    const std::vector<LineData>& BearingLines() const { return bearingLines_; }
    const std::vector<std::vector<LineLengthLabel>>& StiffenerMarks() const { return stiffenerMarks_; }
    const std::vector<LineLengthLabel>& SupportMarks() const { return supportMarks_; }
    const std::vector<LineLengthLabel>& EndDiaphragmMarks() const { return endDiaphragmMarks_; }
    const std::vector<LineLengthLabel>& GirderEndMarks() const { return girderEndMarks_; }
    const std::vector<std::vector<LineLengthLabel>>& DiaphragmMarks() const { return diaphragmMarks_; }
    const std::vector<LineData>& SupportLines() const { return supportLines_; }
    const std::vector<DL_VertexData>& Outline() const { return outline_; }
    const std::vector<StationLabel>& StationLabels() const { return stationLabels_; }

    // The derived layout: the girder stations S0..Sn on the top line, and where the text of a
    // stiffener mark stands along its line.
    const std::vector<DL_PointData>& GirderStations() const { return stations_; }
    double StiffenerTextPosition() const { return stiffenerTextPosition_; }

private:
    // True when the inputs give a reference point, the three styles, a span and a height per
    // girder station; otherwise reported.
    bool CanLayOut(const std::vector<DL_PointData>& points,
                   const std::vector<DL_StyleData>& textStyles) const;
    // A mark of the view: a given text along a line drawn with text, leader and line, the
    // text perpendicular.
    LineLengthLabel Mark(const std::string& text, const DL_PointData& start, const DL_PointData& end,
                         double position, bool rightSide) const;
    Tam::Label_Sample Leader(const DL_PointData& base, unsigned code, const std::string& upper,
                             const std::string& lower, double length) const;
    DL_PointData Top(double x) const;  // the point of the top line at O.x + x

    void BuildZoneTexts(double thickenedThickness, double uniformThickness,
                        std::optional<double> uniformBottomThickness);
    void BuildSpansAndHeights();
    void BuildGirderStations();
    void BuildZoneBoundaries(double zoneBefore, double zoneAfter);
    void BuildSupportLinesAndGirderEndMarks();
    void BuildSupportMarks();
    void BuildOutline();
    void BuildSpans(const std::vector<std::string>& diaphragmNotations);
    void BuildSpan(size_t span, const std::vector<double>& spacings);
    void BuildBearingLines();
    void BuildLeaderLabels();
    void BuildDimensions();
    void BuildThicknessZones();
    void BuildStationLabels(const std::string& stationPrefix, double startStation);
    void BuildSupportLineLabels();
    void BuildSectionMarks();
    void AddSectionMark(const LineLengthLabel& mark, double rise, const std::string& letter);
    void BuildTitle();
    void BuildNotes();

    // ---- inputs and derived quantities ----
    DL_PointData origin_;       // O
    double endGap_ = 0.0;
    DimStyleSettings dimStyle_;
    std::vector<DL_StyleData> styles_;
    unsigned scale_ = 0;        // s as the annotation objects take it
    double s_ = 0.0;            // s as a number
    std::vector<double> spans_;    // L1..Ln
    double total_ = 0.0;           // T
    std::vector<double> heights_;  // h0..hn (and any further values given)
    double maxHeight_ = 0.0;       // H
    double stiffenerTextPosition_ = 0.0;  // q
    std::vector<DL_PointData> stations_;  // S0..Sn
    std::vector<DL_PointData> bottoms_;   // B0..Bn
    std::vector<DL_PointData> zoneBoundaries_;
    std::vector<std::vector<LinearDimension>> panelChains_;  // merged, per span
    std::string thickenedText_;
    std::string uniformText_;
    std::vector<std::string> noteLines_;

    // ---- the member lists the write steps read ----
    std::vector<ViewTitle> titles_;
    std::vector<DrawingNotes> notes_;
    std::vector<LinearDimension> dimensions_;
    std::vector<NotedDimension> zoneDimensions_;
    std::vector<LineData> zoneLines_;
    std::vector<Tam::Label_Sample> supportLineLabels_;
    std::vector<Tam::Label_Sample> bearingLabels_;
    std::vector<Tam::Label_Sample> diaphragmLabels_;
    std::vector<Tam::Label_Sample> stiffenerLabels_;
    std::vector<SectionMark> sectionMarks_;
    std::vector<LineData> bearingLines_;
    std::vector<std::vector<LineLengthLabel>> stiffenerMarks_;
    std::vector<LineLengthLabel> supportMarks_;
    std::vector<LineLengthLabel> endDiaphragmMarks_;
    std::vector<LineLengthLabel> girderEndMarks_;
    std::vector<std::vector<LineLengthLabel>> diaphragmMarks_;
    std::vector<LineData> supportLines_;
    std::vector<DL_VertexData> outline_;
    std::vector<StationLabel> stationLabels_;
};

}  // namespace bridge
