/*
 * Draws one steel box girder into a DXF file. A girder is read from the parameter file or taken
 * from the fixed one, a sheet layout is derived from it, and the elevation, plate plans and cross
 * sections are then written at their places in that layout. Each sheet function turns the girder
 * and the global styles into a short-lived sheet object and writes through the same dxf and dw
 * pair, so the drawing must be open before the first of them and closed after the last. A refused
 * girder skips the layout and sheets but still closes the drawing.
 */
#include "drawings/steelbox/draw_steel_box.h"

#include "bridgedraw.h"
#include "drawing/configuration.h"
#include "drawing/document.h"
#include "drawing/drawing_routine.h"
#include "drawing/parameter_file.h"
#include "drawings/steelbox/camber_diagram.h"
#include "drawings/steelbox/steel_box_cross_section.h"
#include "drawings/steelbox/steel_box_elevation.h"
#include "drawings/steelbox/steel_box_girder.h"
#include "drawings/steelbox/steel_box_layout.h"
#include "drawings/steelbox/steel_box_input.h"
#include "drawings/steelbox/steel_box_plate_plan.h"
#include "drawings/steelbox/steel_box_samples.h"
#include "geometry/spacing_notation.h"
#include "members/steel_profile.h"
#include "platform/console_streams.h"

#include <dl_dxf.h>

#include <iterator>
#include <memory>

namespace bridge {
namespace {

std::vector<DL_StyleData> GirderStyles(const TextStyles& styles) {
    return {styles.title, styles.subtitle, styles.annotation};
}

// The order is part of the contract: the cross sections pick their title and subtitle styles from
// this list by index, and report and draw nothing when it is too short to hold the subtitle.
std::vector<DL_StyleData> SectionStyles(const TextStyles& styles) {
    return {styles.title, styles.subtitle, styles.annotation, styles.table};
}

// The uniform zones' text shows one thickness when top and bottom plates are alike.
double UniformThickness(const SteelBoxGirder& girder) {
    // Needs at least one top thickness, since front() on an empty list is undefined.
    return girder.thicknesses.topThicknesses.front();
}

}  // namespace

void WriteSteelBoxElevation(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& g,
                            const SteelBoxGirder& girder, const SteelBoxSheetLayout& layout) {
    // Three thicknesses go in: the last top one, the first top one and the first bottom one. With
    // top thicknesses of 16 and 20, the elevation gets 20 first and then 16. Both lists must hold
    // at least one value.
    const SteelBoxElevation elevation(
        {layout.elevation}, girder.endGap, girder.spanNotation, girder.diaphragmNotations,
        girder.HeightNotation(), g.dimStyles.Dim100, GirderStyles(g.styles), girder.zoneBefore,
        girder.zoneAfter, girder.thicknesses.topThicknesses.back(), UniformThickness(girder),
        girder.stationPrefix, girder.startStation, girder.thicknesses.bottomThicknesses.front());
    const LayerRecords& l = g.layers;
    elevation.WriteOutline(dxf, dw, l.tendon);
    elevation.WriteBearingLines(dxf, dw, l.centreLine, l.dimension, l.text);
    elevation.WriteSupportLines(dxf, dw, l.centreLine);
    elevation.WriteG2Marks(dxf, dw, l.text, l.construction, l.dimension);
    elevation.WriteSupportG1Marks(dxf, dw, l.text, l.construction, l.dimension);
    elevation.WriteEndDiaphragmG1Marks(dxf, dw, l.text, l.construction, l.dimension);
    elevation.WriteVSMarks(dxf, dw, l.text, l.dashed, l.dimension);
    elevation.WriteG3Marks(dxf, dw, l.text, l.tendon, l.dimension);
    elevation.WriteDimensions(dxf, dw, l.dimension);
    elevation.WriteSupportLineLabels(dxf, dw, l.dimension, l.text);
    elevation.WriteSectionMarks(dxf, dw, l.tendon, l.text);
    elevation.WriteViewTitles(dxf, dw, l.text, l.tendon, l.dimension);
    elevation.WriteNotes(dxf, dw, l.text);
    elevation.WriteThicknessZones(dxf, dw, l.dimension);
    elevation.WriteStationLabels(dxf, dw, l.dimension);
}

void WriteSteelBoxPlatePlans(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& g,
                             const SteelBoxGirder& girder, const SteelBoxSheetLayout& layout) {
    // The plans draw the top plate's edges and the web lines: the bottom plan's plate is the box
    // between the web lines.
    BearingLayout bearings;
    bearings.bearings = girder.bearings;
    bearings.topWidth = girder.geometry.topWidth;
    // geometry.bottomWidth would not fit here: in the cross sections it is the full plate, which
    // starts one overhang outside the left web.
    bearings.bottomWidth = 2.0 * girder.HalfBox();
    const SteelBoxPlatePlan plans({layout.topPlan, layout.bottomPlan}, girder.endGap, girder.radius,
                                  girder.spanNotation, girder.diaphragmNotations,
                                  girder.planStiffenerNotations, girder.bearingOffsetNotations,
                                  bearings, g.dimStyles.Dim100, GirderStyles(g.styles));
    const LayerRecords& l = g.layers;
    plans.WriteOutlines(dxf, dw, l.tendon);
    plans.WriteSupportLines(dxf, dw, l.centreLine);
    plans.WriteG4Marks(dxf, dw, l.text, l.tendon, l.dimension);
    plans.WriteG1Marks(dxf, dw, l.text, l.construction, l.dimension);
    plans.WriteG3Marks(dxf, dw, l.text, l.construction, l.dimension);
    plans.WriteG2Marks(dxf, dw, l.text, l.construction, l.dimension);
    plans.WriteStiffenerLines(dxf, dw, l.dashed);
    plans.WriteDimensions(dxf, dw, l.dimension);
    plans.WriteViewTitles(dxf, dw, l.text, l.tendon, l.dimension);
    plans.WriteBearingSymbols(dxf, dw, l.tendon, l.dimension, l.text);
    plans.WriteHatches(dxf, dw, l.dimension);
}

void BuildSteelBoxCamberDiagram(const StartupGlobals& g, const SteelBoxGirder& girder,
                                const SteelBoxSheetLayout& layout) {
    const CamberDiagram diagram(layout.camber, 200, g.styles.standard, g.styles.standard,
                                girder.spanNotation, girder.camber, 1000, g.dimStyles.Dim50);
    (void)diagram;
}

void WriteSteelBoxCrossSections(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& g,
                                const SteelBoxGirder& girder, const SteelBoxSheetLayout& layout) {
    const DL_VertexData profileOrigin(0, 6000, 0, 0);
    // One flat size serves four places and differs by its turn: unrotated it stands on the bottom
    // plate, at 180 it hangs under the cantilevers, at -90 it points into the box from the left
    // web's right face, and at 90 it stands on the left faces of the centre and right webs.
    Tam::SteelPlateSteel cantileverFlat(profileOrigin, 120, 10, false);
    cantileverFlat.RotateTo(180);
    const Tam::BulbFlatSteel bulb(DL_VertexData(0, 0, 0, 0), "200x12", false);
    const Tam::SteelPlateSteel bottomFlat(profileOrigin, 120, 10, false);
    Tam::SteelPlateSteel leftWebFlat(profileOrigin, 120, 10, false);
    leftWebFlat.RotateTo(-90);
    Tam::SteelPlateSteel innerWebFlat(profileOrigin, 120, 10, true);
    innerWebFlat.RotateTo(90);

    // The sections need four origins and at least two top and two bottom thicknesses; with fewer,
    // the constructor reports the lack and builds nothing.
    SteelBoxInput input(layout.sections);
    input.geometry = girder.geometry;
    // The sections alternate between the first two entries of each plate list: D-D and B-B take
    // entry 0, C-C and A-A take entry 1.
    input.thicknesses = girder.thicknesses;
    input.stiffeners = girder.stiffeners;
    // The bulb goes in twice, once for the cantilever rows and once for the top plate rows inside
    // the box. The profiles are patterns: the constructor arranges rows of them along the plates
    // from the spacing texts.
    const SteelBoxCrossSection sections(input, cantileverFlat, bulb, bulb, bottomFlat, leftWebFlat,
                                        innerWebFlat, g.dimStyles.Dim50, SectionStyles(g.styles));
    const LayerRecords& l = g.layers;
    sections.Draw(dxf, dw, l.tendon, l.text, l.dimension, l.text, l.tendon, l.dimension);
}

namespace {

// The girder of the parameter file, read and checked before anything of it is built; its
// report, refusals and the keys that took a fixed or derived value printed afterwards, so that
// they stand together at the end of the self-check.
struct GirderReading {
    ParameterFile file;
    // Set by ReadGirder whatever the file's state, so ReportGirder may dereference it unchecked.
    std::unique_ptr<ParameterReads> reads;
    // Still the fixed girder when the file itself was refused, so test refused before drawing from
    // it.
    SteelBoxGirder girder;
    bool refused = false;
};

GirderReading ReadGirder() {
    // The fixed girder is the starting value, which is why an absent file needs no further work
    // and is no error.
    GirderReading r{ParameterFile::Read(kSteelBoxParameterFile), nullptr, FixedSteelBoxGirder(), false};
    r.reads = std::make_unique<ParameterReads>(r.file);
    switch (r.file.GetState()) {
        case ParameterFile::State::kAbsent:
            break;
        case ParameterFile::State::kRefused:
            r.refused = true;
            break;
        case ParameterFile::State::kRead:
            r.girder = ReadSteelBoxGirder(*r.reads);
            // Ask only after ReadSteelBoxGirder has run, because its reads are what can be
            // refused.
            r.refused = r.reads->Refused();
            break;
    }
    return r;
}

// The file's lines that could not be read, then what was refused or what took a fixed or
// derived value. True when a line was reported.
bool ReportGirder(const GirderReading& r) {
    // Printed first and kept for the end: unreadable lines alone do not stop the drawing, they
    // only lower its outcome.
    const bool linesReported = r.file.Report() > 0;
    if (r.refused) {
        r.reads->PrintRefusals();
        platform::Out() << "钢箱梁数据有误，未出图。" << std::endl;
    } else {
        r.reads->PrintTakenValues();
    }
    return linesReported;
}

}  // namespace

DrawingOutcome RunSteelBoxDrawing(const std::string& gbkFileName) {
    const StartupGlobals& globals = Globals();
    DL_Dxf dxf;
    DL_WriterA* dw = nullptr;
    if (!OpenDrawing(dxf, dw, gbkFileName)) return DrawingOutcome::kNotWritten;
    // Created only once the drawing is open, and named so that it lasts through every later return
    // or exception.
    const UnclosedDrawingGuard unclosed(dw);

    const GirderReading reading = ReadGirder();
    // The self-check does not depend on the girder: it prints for a refused one too, whose
    // drawing then holds no sample.
    RunSelfCheckAndSamples(dxf, reading.refused ? nullptr : dw);
    const bool linesReported = ReportGirder(reading);
    if (reading.refused) {
        // The result is not needed, as the outcome is kNotWritten either way.
        CloseDrawing(dxf, dw);
        return DrawingOutcome::kNotWritten;
    }
    const SteelBoxGirder& girder = reading.girder;
    const SteelBoxSheetLayout layout = LayOutSteelBoxSheet(girder, globals);
    // Each sheet is written as soon as it is built, so the order of these calls is also the order
    // of their entities in the file.
    WriteSteelBoxElevation(dxf, dw, globals, girder, layout);
    WriteSteelBoxPlatePlans(dxf, dw, globals, girder, layout);
    BuildSteelBoxCamberDiagram(globals, girder, layout);
    WriteSteelBoxCrossSections(dxf, dw, globals, girder, layout);
    platform::Out() << "转完的的string:" << ToSpacingNotation(ParseSpacingNotation("320.5"), "×") << std::endl;

    // A failed close means the file is not whole, so the closing message must wait for it.
    if (!CloseDrawing(dxf, dw)) return DrawingOutcome::kNotWritten;
    platform::Out() << "钢箱梁出图完毕..." << std::endl;
    return linesReported ? DrawingOutcome::kWrittenWithProblems : DrawingOutcome::kWrittenWhole;
}

}  // namespace bridge

// C linkage keeps the exported name unmangled, so callers can find it as DrawSteelBox.
extern "C" void DrawSteelBox(const char* fileName) {
    bridge::RunDrawingRoutine("DrawSteelBox", fileName, bridge::RunSteelBoxDrawing);
}
