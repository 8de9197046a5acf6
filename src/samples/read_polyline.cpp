#include "samples/read_polyline.h"

#include "bridgedraw.h"
#include "drawing/configuration.h"
#include "drawing/document.h"
#include "drawing/drawing_routine.h"
#include "geometry/line_arc.h"
#include "geometry/plane_geometry.h"
#include "geometry/polyline.h"
#include "platform/console_streams.h"
#include "platform/files.h"
#include "samples/dxf_reading.h"

#include <dl_dxf.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace bridge {
namespace {

// A console check of the line intersection: the infinite lines through (1.3, 0)–(0, 1) and
// (1.2, 0)–(1, −2) cross at (1.20714, 0.0714286).
void PrintIntersectionCheck() {
    const LineData first(DL_PointData(1.3, 0.0, 0.0), DL_PointData(0.0, 1.0, 0.0));
    const LineData second(DL_PointData(1.2, 0.0, 0.0), DL_PointData(1.0, -2.0, 0.0));
    DL_PointData crossing;
    IntersectLines(first, second, crossing, kInfiniteLines);
    platform::Out() << crossing.x << std::endl;
    platform::Out() << crossing.y << std::endl;
}

// The polylines of the drawing's model space, which are the entities after the last block
// definition, so those of the last record; `clean` when the file was read and nothing in it was
// left out.
struct ModelSpaceReading {
    std::vector<BlockPolyline> polylines;
    bool clean = false;
};

ModelSpaceReading ReadModelSpacePolylines(const std::string& gbkFileName) {
    platform::Out() << "Reading file " << gbkFileName << "...\n";
    DL_Dxf reader;  // never copied: a copy of a document that has read a file double-frees
    DL_CreationClass creation(reader);
    bool changed = false;
    const bool read = ReadDxfFile(platform::PathFromGbk(gbkFileName), reader, creation, &changed);
    if (!read) {
        platform::Err() << gbkFileName << (changed ? " changed while it was read; nothing was taken.\n"
                                             : " could not be opened.\n");
    }
    return {creation.Blocks().back().polylines, read && creation.EntitiesLeftOut() == 0};
}

// The entry as an open polyline (its closed flag is not used), reversed and moved so that its
// new first vertex, the last one read, lies at the origin; reported before and after.
PolyLine MovedToOrigin(const BlockPolyline& entry) {
    PolyLine polyline(entry.vertices, kOpenPolyline);
    platform::Out() << "Before moving..." << std::endl;
    polyline.Print();
    polyline.Reverse();
    polyline.Translate(Negate(polyline.GetVertices().front()));
    platform::Out() << "After moving..." << std::endl;
    polyline.Print();
    platform::Out() << "The total length is " << polyline.GetLength() << std::endl;
    return polyline;
}

// The last magenta polyline, moved; the empty polyline when there is none. `everyOneTaken` is
// false when a magenta polyline was left out.
struct WorkingPolyline {
    PolyLine polyline;
    bool everyOneTaken = true;
};

// Lists every polyline with its colour and takes each magenta one in turn. A magenta polyline
// without vertices has no first vertex to move to the origin: it is reported and not taken.
WorkingPolyline TakeWorkingPolyline(const std::vector<BlockPolyline>& polylines) {
    WorkingPolyline working;
    int count = 0;
    for (const BlockPolyline& entry : polylines) {
        ++count;
        const int colour = entry.attributes.getColor();
        platform::Out() << "The polyline " << count << " is: " << ",the color is: " << colour << std::endl;
        if (colour != kWorkingPolylineColour) continue;
        if (entry.vertices.empty()) {
            platform::Err() << "The polyline " << count << " has no vertices and is not taken.\n";
            working.everyOneTaken = false;
            continue;
        }
        working.polyline = MovedToOrigin(entry);
    }
    return working;
}

}  // namespace

DrawingOutcome RunReadPolyLine(const std::string& gbkFileName) {
    const StartupGlobals& globals = Globals();
    PrintIntersectionCheck();
    const ModelSpaceReading reading = ReadModelSpacePolylines(gbkFileName);
    const WorkingPolyline taken = TakeWorkingPolyline(reading.polylines);
    const PolyLine& working = taken.polyline;
    if (working.GetVertices().empty()) {
        platform::Err() << "No polyline of colour " << kWorkingPolylineColour << " was taken: "
                        << kPolylineDrawingFileName << " holds no polyline.\n";
    }

    DL_Dxf dxf;
    DL_WriterA* dw = nullptr;
    if (!OpenDrawing(dxf, dw, kPolylineDrawingFileName)) return DrawingOutcome::kNotWritten;
    const UnclosedDrawingGuard unclosed(dw);
    const bool drawn = working.Draw(dxf, dw, globals.layers.centreLine);
    if (!CloseDrawing(dxf, dw)) return DrawingOutcome::kNotWritten;
    // A polyline the writer refused is not reported as drawn; its refusal stands alone.
    if (!drawn && !working.GetVertices().empty()) return DrawingOutcome::kNotWritten;
    platform::Out() << "多段线出图完毕..." << std::endl;
    const bool readClean = reading.clean && taken.everyOneTaken && !working.GetVertices().empty();
    return readClean ? DrawingOutcome::kWrittenWhole : DrawingOutcome::kWrittenWithProblems;
}

}  // namespace bridge

extern "C" void ReadPolyLine(const char* fileName) {
    bridge::RunDrawingRoutine("ReadPolyLine", fileName, bridge::RunReadPolyLine);
}
