#include "drawings/arch/draw_arch_axis.h"

#include "bridgedraw.h"
#include "drawing/configuration.h"
#include "drawing/document.h"
#include "drawing/drawing_routine.h"
#include "drawings/arch/arch_axis.h"
#include "drawings/arch/arch_parameters.h"
#include "drawings/arch/coordinate_workbook.h"
#include "platform/console_streams.h"
#include "platform/files.h"

#include <dl_dxf.h>


namespace bridge {
namespace {

// The banner points at the workbook only when it was saved whole.
void PrintCompletionBanner(bool workbookSaved) {
    const std::string rule(61, '*');
    platform::Out() << "拱轴线出图完毕..." << std::endl << std::endl;
    platform::Out() << rule << std::endl;
    platform::Out() << "  bridgedraw：桥梁施工图计算与绘制程序" << std::endl;
    platform::Out() << "  悬链线拱轴线：拱轴线坐标图、坐标表与坐标工作簿" << std::endl;
    platform::Out() << "  图纸见 Drawing 文件夹" << (workbookSaved ? "，坐标工作簿见 Doc 文件夹" : "")
                    << std::endl;
    platform::Out() << rule << std::endl;
}

// The sheet's parts in the order they are written, each on its layers.
void WriteArchAxis(const ArchAxis& arch, DL_Dxf& dxf, DL_WriterA* dw) {
    const LayerRecords& layers = Globals().layers;
    arch.DrawCoordinateTable(dxf, dw, layers.text, layers.tendon, layers.dimension, layers.dimension,
                             layers.tendon);
    arch.DrawNotes(dxf, dw, layers.text);
    arch.DrawDimensions(dxf, dw, layers.dimension);
    arch.DrawCentreLineLabel(dxf, dw, layers.text, layers.centreLine);
    arch.DrawAxis(dxf, dw, layers.centreLine);
    arch.DrawOutline(dxf, dw, layers.tendon);
    arch.DrawSectionLabels(dxf, dw, layers.text, layers.dimension);
    arch.DrawOriginMarks(dxf, dw, layers.dimension, layers.text);
    arch.DrawViewTitles(dxf, dw, layers.text, layers.tendon, layers.dimension);
}

}  // namespace

DrawingOutcome RunArchAxisDrawing(const std::string& gbkFileName) {
    const StartupGlobals& globals = Globals();
    DL_Dxf dxf;
    DL_WriterA* dw = nullptr;
    if (!OpenDrawing(dxf, dw, gbkFileName)) return DrawingOutcome::kNotWritten;
    const UnclosedDrawingGuard unclosed(dw);

    const TextStyles& styles = globals.styles;
    const std::vector<DL_StyleData> archStyles = {styles.title, styles.subtitle, styles.annotation,
                                                  styles.table};
    const DL_PointData crown(-20000, -800, 0);

    // Only a regular file is read: a FIFO would block the run, a device may never end.
    const ArchParamsReading reading =
        ReadArchAxisParamsFile(platform::PathFromGbk(kArchParameterFileName), kArchParameterFileName);
    if (!reading.params) {
        // A book of an earlier run stays beside the frame-only drawing: say that it is not this
        // run's.
        platform::Out() << reading.message << std::endl << NoWorkbookWrittenMessage() << std::endl;
        CloseDrawing(dxf, dw);
        return DrawingOutcome::kNotWritten;
    }

    const ArchAxis arch(*reading.params, crown, globals.dimStyles.Dim50u, archStyles);
    WriteArchAxis(arch, dxf, dw);
    // A drawing that could not be written whole is not reported as done: CloseDrawing's
    // message stands alone.
    if (!CloseDrawing(dxf, dw)) return DrawingOutcome::kNotWritten;
    PrintCompletionBanner(arch.WorkbookSaved());
    return arch.WorkbookSaved() ? DrawingOutcome::kWrittenWhole : DrawingOutcome::kNotWritten;
}

}  // namespace bridge

extern "C" void DrawArchAxis(const char* fileName) {
    bridge::RunDrawingRoutine("DrawArchAxis", fileName, bridge::RunArchAxisDrawing);
}
