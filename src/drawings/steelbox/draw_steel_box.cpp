#include "drawings/steelbox/draw_steel_box.h"

#include "bridgedraw.h"
#include "drawing/configuration.h"
#include "drawing/document.h"
#include "drawings/steelbox/camber_diagram.h"
#include "drawings/steelbox/steel_box_cross_section.h"
#include "drawings/steelbox/steel_box_elevation.h"
#include "drawings/steelbox/steel_box_input.h"
#include "drawings/steelbox/steel_box_plate_plan.h"
#include "drawings/steelbox/steel_box_samples.h"
#include "geometry/spacing_notation.h"
#include "members/steel_profile.h"
#include "platform/console_streams.h"
#include "platform/exported_routine.h"

#include <dl_dxf.h>

#include <iterator>

namespace bridge {
namespace {

// The girder: three spans of 25, 30 and 30 m, diaphragms every 2.5 m.
const char kSpans[] = "25000.0+30000.0+30000.0";
// Plain literals: loading the program allocates nothing that could fail before it can report.
constexpr const char* kDiaphragms[] = {"470+1000+9*2500+1000", "1000+11*2500+1500",
                                       "1500+10*2500+2000+1000+470"};
constexpr double kEndGap = 30.0;

std::vector<std::string> DiaphragmNotations() {
    return {std::begin(kDiaphragms), std::end(kDiaphragms)};
}

std::vector<DL_StyleData> GirderStyles(const TextStyles& styles) {
    return {styles.title, styles.subtitle, styles.annotation};
}

std::vector<DL_StyleData> SectionStyles(const TextStyles& styles) {
    return {styles.title, styles.subtitle, styles.annotation, styles.table};
}

}  // namespace

void WriteSteelBoxElevation(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& g) {
    const SteelBoxElevation elevation({DL_PointData(30000, 50000)}, kEndGap, kSpans,
                                      DiaphragmNotations(), "4*1700.0", g.dimStyles.Dim100,
                                      GirderStyles(g.styles), 3000.0, 3000.0, 20.0, 16.0, "EK",
                                      996.571);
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

namespace {

// One list per support, from the first girder end to the last.
BearingLayout PlanBearings() {
    BearingLayout layout;
    layout.bearings = {
        {Bearing("LSPZ2000DX", true), Bearing("LSPZ2000SX", true)},
        {Bearing("LSPZ2500GD", true), Bearing("LSPZ2500DX", false)},
        {Bearing("LSPZ2500DX", true), Bearing("LSPZ2500SX", true)},
        {Bearing("LSPZ2000DX", true), Bearing("LSPZ2000SX", true)},
    };
    layout.topWidth = 8500.0;
    layout.bottomWidth = 5500.0;
    return layout;
}

}  // namespace

void WriteSteelBoxPlatePlans(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& g) {
    const std::vector<std::string> stiffeners = {"5*300",         "325+7*300+325", "325+7*300+325",
                                                 "325+7*300+325", "325+7*300+325", "5*300"};
    const std::vector<std::string> bearingOffsets(4, "600+4300");
    const SteelBoxPlatePlan plans({DL_PointData(30000, 5000), DL_PointData(30000, -47000)}, kEndGap,
                                  100000.0, kSpans, DiaphragmNotations(), stiffeners, bearingOffsets,
                                  PlanBearings(), g.dimStyles.Dim100, GirderStyles(g.styles));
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

void BuildSteelBoxCamberDiagram(const StartupGlobals& g) {
    const std::vector<SpanCamber> camber = {
        {"500+1000+2000+8*2500+1500", "0.2+0.6+1.3+2.1+2.8+3.2+3.1+2.5+1.8+1.0+0.3+0.0"},
        {"1500+11*2500+1000", "0.4+1.5+2.6+3.7+4.4+4.7+4.5+3.9+2.9+1.8+0.8+0.2+0.0"},
        {"1000+11*2500+1000+500", "0.6+2.4+4.6+6.8+8.6+9.9+10.5+10.3+9.2+7.3+4.8+1.8+0.6+0.0"},
    };
    const CamberDiagram diagram(DL_PointData(30000, -10000), 200, g.styles.standard,
                                g.styles.standard, "25000+30000+30000", camber, 1000,
                                g.dimStyles.Dim50);
    (void)diagram;
}

void WriteSteelBoxCrossSections(DL_Dxf& dxf, DL_WriterA* dw, const StartupGlobals& g) {
    const DL_VertexData profileOrigin(0, 6000, 0, 0);
    Tam::SteelPlateSteel cantileverFlat(profileOrigin, 120, 10, false);
    cantileverFlat.RotateTo(180);
    const Tam::BulbFlatSteel bulb(DL_VertexData(0, 0, 0, 0), "200x12", false);
    const Tam::SteelPlateSteel bottomFlat(profileOrigin, 120, 10, false);
    Tam::SteelPlateSteel leftWebFlat(profileOrigin, 120, 10, false);
    leftWebFlat.RotateTo(-90);
    Tam::SteelPlateSteel innerWebFlat(profileOrigin, 120, 10, true);
    innerWebFlat.RotateTo(90);

    const SteelBoxInput input({DL_VertexData(0, 0, 0, 0), DL_VertexData(0, 6000, 0, 0),
                               DL_VertexData(15000, 6000, 0, 0), DL_VertexData(15000, 0, 0, 0)});
    const SteelBoxCrossSection sections(input, cantileverFlat, bulb, bulb, bottomFlat, leftWebFlat,
                                        innerWebFlat, g.dimStyles.Dim50, SectionStyles(g.styles));
    const LayerRecords& l = g.layers;
    sections.Draw(dxf, dw, l.tendon, l.text, l.dimension, l.text, l.tendon, l.dimension);
}

DrawingOutcome RunSteelBoxDrawing(const std::string& gbkFileName) {
    const StartupGlobals& globals = Globals();
    DL_Dxf dxf;
    DL_WriterA* dw = nullptr;
    if (!OpenDrawing(dxf, dw, gbkFileName)) return DrawingOutcome::kNotWritten;
    const UnclosedDrawingGuard unclosed(dw);

    RunSelfCheckAndSamples(dxf, dw);
    WriteSteelBoxElevation(dxf, dw, globals);
    WriteSteelBoxPlatePlans(dxf, dw, globals);
    BuildSteelBoxCamberDiagram(globals);
    WriteSteelBoxCrossSections(dxf, dw, globals);
    platform::Out() << "转完的的string:" << ToSpacingNotation(ParseSpacingNotation("320.5"), "×") << std::endl;

    if (!CloseDrawing(dxf, dw)) return DrawingOutcome::kNotWritten;
    platform::Out() << "钢箱梁出图完毕..." << std::endl;
    return DrawingOutcome::kWrittenWhole;
}

}  // namespace bridge

extern "C" void DrawSteelBox(const char* fileName) {
    bridge::platform::RunExportedRoutine("DrawSteelBox", fileName, bridge::RunSteelBoxDrawing);
}
