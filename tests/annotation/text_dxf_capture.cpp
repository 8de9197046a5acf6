/*
 * Draws through a real dxflib writer into a temporary file and parses that file, so checks see the
 * group codes as they were written to disk.
 */
#include "annotation/text_dxf_capture.h"

#include <memory>

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include "support/temp_dir.h"

namespace bridge::test {

std::vector<Record> CaptureEntities(const DrawCalls& draw) {
    ScopedTempDir dir;
    const std::string path = (dir.Path() / "capture.dxf").string();
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> dw(dxf.out(path.c_str(), DL_Codes::AC1015));
    if (!dw) throw std::runtime_error("cannot open " + path);
    dw->sectionEntities();
    draw(dxf, dw.get());
    dw->sectionEnd();
    dw->dxfEOF();
    // Closing must come before the read below, or buffered output could be missing; `dir` has to
    // live until then, as it holds the file.
    dw->close();
    return ReadDxf(path).Entities();
}

std::vector<std::string> EntityTypes(const std::vector<Record>& entities) {
    std::vector<std::string> types;
    for (const Record& entity : entities) types.push_back(entity.type);
    return types;
}

DL_Attributes TestLayer(const std::string& name) {
    return DL_Attributes(name, 256, -1, "BYLAYER", 1.0);
}

DL_StyleData TestStyle(const std::string& name, double height, double widthFactor) {
    return DL_StyleData(name, 0, 0.0, widthFactor, 0.0, 0, height, "txt", "");
}

}  // namespace bridge::test
