/*
 * Wraps a drawing callback between opening and closing, and scans parsed groups for real values
 * that are not finite. Failures are reported through non-fatal expectations, so the calling test
 * goes on.
 */
#include "support/test_drawing.h"

#include "drawing/document.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bridge::test {
namespace {

// The group codes whose values are reals (DXF reference ranges).
bool IsRealCode(int code) {
    // Code 40 is checked, while code 1, a text, is not: a text may well read "nan".
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) ||
           (code >= 210 && code <= 239) || (code >= 460 && code <= 469) ||
           (code >= 1010 && code <= 1059);
}

}  // namespace

std::filesystem::path WriteTestDrawing(const std::string& gbkName,
                                       const std::function<void(DL_Dxf&, DL_WriterA*)>& draw) {
    DL_Dxf dxf;
    DL_WriterA* dw = nullptr;
    EXPECT_TRUE(OpenDrawing(dxf, dw, gbkName)) << gbkName;
    // The expectation above does not stop the function, and draw needs a writer.
    if (dw == nullptr) return {};
    draw(dxf, dw);
    EXPECT_TRUE(CloseDrawing(dxf, dw)) << gbkName;
    return platform::CurrentDirectory() / "Drawing" / platform::PathFromGbk(gbkName);
}

void ExpectOnlyFiniteNumbers(const DxfFile& file) {
    for (const Group& group : file.groups) {
        if (!IsRealCode(group.code)) continue;
        size_t used = 0;
        double value = NAN;
        try {
            // "nan" and "inf" parse and are caught by isfinite; "" and "x" throw, as does a number
            // too large for a double.
            value = std::stod(group.value, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        EXPECT_TRUE(used > 0 && std::isfinite(value)) << "group " << group.code << ": " << group.value;
    }
}

}  // namespace bridge::test
