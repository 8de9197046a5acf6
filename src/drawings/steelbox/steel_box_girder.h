// The steel box girder that the drawing set draws: its spans and plan curve, diaphragm rows,
// cross-section dimensions, plate thicknesses, stiffener layouts, bearings, stations and camber.
// Without a parameter file it is the fixed girder (three spans of 25, 30 and 30 m on a 100 m
// radius, an 8.5 m deck on a 1.7 m box); 钢箱梁数据.ini in the current directory gives another
// one, read strictly: what is left out is made to fit what is given, and what does not make a
// girder refuses it with every offending key.
#pragma once

#include "annotation/symbol.h"
#include "drawings/steelbox/camber_diagram.h"
#include "drawings/steelbox/steel_box_input.h"

#include <string>
#include <vector>

namespace bridge {

class ParameterReads;

inline constexpr char kSteelBoxParameterFile[] = "钢箱梁数据.ini";

struct SteelBoxGirder {
    std::string spanNotation;  // the spans between abutment and pier lines
    double endGap = 0.0;       // abutment line to girder end
    double radius = 0.0;       // signed plan radius of the axis; 0 for a straight girder
    // Per span, the diaphragm spacings from the span's first girder station to its last.
    std::vector<std::string> diaphragmNotations;

    // Cross-section dimensions and plate thicknesses as the sections take them; the thickness
    // lists hold the uniform plate, then the thickened one.
    SteelBoxDimensions geometry;
    SteelBoxThicknesses thicknesses;
    SteelBoxStiffenerLayout stiffeners;
    // The thickened top and bottom plate zone before and after each interior support.
    double zoneBefore = 0.0;
    double zoneAfter = 0.0;

    // The six stiffener line groups of the plate plans: left cantilever, left box half, right
    // box half (top plan), left and right box half (bottom plan), right cantilever.
    std::vector<std::string> planStiffenerNotations;
    // Per support, from the first girder end: the bearings and their offsets along the support.
    std::vector<std::vector<Bearing>> bearings;
    std::vector<std::string> bearingOffsetNotations;

    std::string stationPrefix;
    double startStation = 0.0;  // metres, at the first abutment line
    std::vector<SpanCamber> camber;  // per span; an empty pair for a span without one

    double HalfBox() const;  // between two web centre lines
    std::vector<double> Spans() const;
    // One girder height per girder station, as the elevation reads it.
    std::string HeightNotation() const;
};

// The girder fixed in the drawing set.
SteelBoxGirder FixedSteelBoxGirder();

// The girder of a read parameter file: every key given replaces the fixed or derived value,
// every refusal is kept in `reads`.
SteelBoxGirder ReadSteelBoxGirder(ParameterReads& reads);

// ---- the rules that make what is left out fit what is given ----

// A span's diaphragm spacings: at a girder end the end diaphragm 470 and a panel of 1000; after
// an interior support a first panel as long as the previous span's last (the rows mirror about
// every support); then panels of 2500 as many as leave at least 1000 for the last panel before
// the span's end. `length` is the span less the end gap where it meets a girder end;
// `firstPanel` is ignored for the first span. The last panel of the span, for the next span's
// first, goes to `lastPanel`.
std::string DiaphragmNotationFor(double length, bool firstSpan, bool lastSpan, double firstPanel,
                                 double* lastPanel);
// Every span's, in order.
std::vector<std::string> DiaphragmNotationsFor(const std::vector<double>& spans, double endGap);

// Per support of a girder of `spanCount` spans: the end pair at both girder ends, the fixed pair
// at the first interior support (at the first girder end for a single span), the free pair at
// every other interior support.
std::vector<std::vector<Bearing>> BearingsFor(size_t spanCount);
// Two bearings 600 inside the web lines of a box of that half width.
std::string BearingOffsetsFor(double halfBox);

}  // namespace bridge
